// A multicast event of an outside service, as the services' own libraries offer them: handlers
// subscribe, the service raises. Raised on the main thread unless the service's header says
// otherwise; handlers run in the order they subscribed. A handler must stay callable for as long
// as the object raising the event may raise it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace lw {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  Event& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  void Raise(Args... args) const {
    // A copy, so that a handler may subscribe more without invalidating the walk.
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(args...);
  }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace lw

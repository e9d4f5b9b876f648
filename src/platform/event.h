// A multicast event, as the outside services' own libraries offer them and as a lower game folder
// tells a higher one that something changed: handlers subscribe, the owner raises. Raised on the
// main thread unless the owner's header says otherwise; handlers run in the order they subscribed.
// A handler given to Subscribe must stay callable for as long as the owner may raise the event;
// a listener that may go first takes a Subscription from Listen instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scoped_handle.h"

namespace lw {

// Ends a Listen when it goes. Safe in either order of going: once the event itself is gone,
// ending the subscription does nothing.
using Subscription = ScopedHandle;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy starts with the same handlers in a list of its own.
  Event(const Event& other)
      : handlers_(std::make_shared<std::vector<Entry>>(*other.handlers_)), lastId_(other.lastId_) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      *handlers_ = *other.handlers_;
      lastId_ = other.lastId_;
    }
    return *this;
  }

  void Subscribe(Handler handler) { handlers_->push_back({0, std::move(handler)}); }
  Event& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  // The handler runs until the returned subscription ends.
  [[nodiscard]] Subscription Listen(Handler handler) {
    const std::uint64_t id = ++lastId_;
    handlers_->push_back({id, std::move(handler)});
    return Subscription([weak = std::weak_ptr<std::vector<Entry>>(handlers_), id] {
      if (auto handlers = weak.lock()) std::erase_if(*handlers, [id](const Entry& e) { return e.id == id; });
    });
  }
  void Raise(Args... args) const {
    // A copy, so that a handler may subscribe more without invalidating the walk.
    const auto handlers = *handlers_;
    for (const auto& entry : handlers) entry.handler(args...);
  }
  std::size_t size() const { return handlers_->size(); }

 private:
  struct Entry {
    std::uint64_t id;  // 0: subscribed for good
    Handler handler;
  };
  std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
  std::uint64_t lastId_ = 0;
};

}  // namespace lw

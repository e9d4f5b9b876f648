// Scoped attachments: a service pointed at from the scene's table and an event's listener both
// end with their handle, in whatever order the handle and what it is attached to go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/services.h"
#include "platform/url_opener.h"

namespace lw {
namespace {

class NoUrls final : public UrlOpener {
 public:
  void Open(const std::string& /*address*/) override {}
};

TEST(ServicesAttach, TheSlotGetsBackWhatItHeldWhenTheHandleGoes) {
  Services services;
  NoUrls first, second;
  {
    const ScopedHandle outer = services.Attach(&Services::urls, &first);
    EXPECT_EQ(services.urls, &first);
    {
      const ScopedHandle inner = services.Attach(&Services::urls, &second);
      EXPECT_EQ(services.urls, &second);
    }
    EXPECT_EQ(services.urls, &first);
  }
  EXPECT_EQ(services.urls, nullptr);
}

TEST(ServicesAttach, AnEarlyEndLeavesWhatWasAttachedOverIt) {
  Services services;
  NoUrls first, second;
  ScopedHandle outer = services.Attach(&Services::urls, &first);
  const ScopedHandle inner = services.Attach(&Services::urls, &second);
  outer.reset();
  EXPECT_EQ(services.urls, &second);
}

TEST(ServicesAttach, AMovedHandleEndsOnceAndAHandleThatOutlivesTheTableDoesNothing) {
  NoUrls urls;
  ScopedHandle kept;
  {
    auto services = std::make_unique<Services>();
    ScopedHandle first = services->Attach(&Services::urls, &urls);
    kept = std::move(first);
    first.reset();  // moved from: ends nothing
    EXPECT_EQ(services->urls, &urls);
  }
  kept.reset();  // the table is gone: a write here is a use after free, which the sanitizers catch
}

TEST(EventListen, AListenerRunsUntilItsSubscriptionEnds) {
  Event<int> event;
  std::vector<int> heard;
  event.Subscribe([&heard](int v) { heard.push_back(v); });
  {
    const Subscription listening = event.Listen([&heard](int v) { heard.push_back(v * 10); });
    event.Raise(1);
  }
  event.Raise(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
  EXPECT_EQ(event.size(), 1u);
}

TEST(EventListen, ASubscriptionThatOutlivesItsEventEndsQuietly) {
  Subscription listening;
  {
    auto event = std::make_unique<Event<>>();
    listening = event->Listen([] {});
    EXPECT_EQ(event->size(), 1u);
  }
  listening.reset();  // as above: ending it must not reach the freed event
}

TEST(EventListen, ACopyKeepsItsOwnHandlers) {
  Event<> original;
  int calls = 0;
  original.Subscribe([&calls] { ++calls; });
  Event<> copy = original;
  copy.Subscribe([&calls] { calls += 100; });
  original.Raise();
  EXPECT_EQ(calls, 1);
  copy.Raise();
  EXPECT_EQ(calls, 102);
}

}  // namespace
}  // namespace lw

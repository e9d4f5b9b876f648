// The offline analytics: one JSON object a line in the data folder, written off the main thread.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "backends/local/background_writer.h"
#include "backends/local/local_analytics.h"
#include "platform/main_thread_queue.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

// Covers the path from an event to a line on disk, and the queue that brings work back to the main
// thread. The analytics object keeps recent events for TakeEvents and passes its lines to a
// background writer, so a file is complete only after the writer has been flushed or destroyed;
// the tests read it after that point. The queue works the other way: jobs posted from any thread
// wait until RunPending runs them on its caller. Lines() parses each line separately, and a
// malformed one throws and fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(LocalAnalyticsTest, EveryEventAndAttributeIsOneJsonLineInOrder) {
  TempFolder folder;
  const auto file = folder.path() / local::LocalAnalytics::kFileName;
  {
    local::BackgroundWriter writer;
    // Declared after the writer it refers to, so it is destroyed first and never outlives it.
    local::LocalAnalytics analytics(writer, file);
    analytics.LogEvent("LoginToGoogle", "TimesLogin", 1);
    analytics.CustomEvent("Score", {{"playerScore", std::int32_t{12}}});
    analytics.SetUserBirthYear(1990);
    const auto recent = analytics.TakeEvents();
    ASSERT_EQ(recent.size(), 2u);  // attributes are not events
    EXPECT_EQ(
        recent[0],
        (nlohmann::json{{"service", "counter"}, {"name", "LoginToGoogle"}, {"param", "TimesLogin"}, {"value", 1}}));
    EXPECT_EQ(recent[1], (nlohmann::json{{"service", "custom"}, {"name", "Score"}, {"params", {{"playerScore", 12}}}}));
    // Taking the events also empties the list, so a second call returns nothing.
    EXPECT_TRUE(analytics.TakeEvents().empty());
  }  // the writer finishes before it goes
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "LoginToGoogle");
  EXPECT_EQ(lines[1]["params"]["playerScore"], 12);
  EXPECT_EQ(lines[2]["attribute"], "birthYear");
  // The time stamp exists only in the file: the events compared exactly above carry no such field.
  for (const auto& line : lines) EXPECT_TRUE(line["at"].is_string());
}

TEST(LocalAnalyticsTest, ALaterSessionAppends) {
  TempFolder folder;
  const auto file = folder.path() / local::LocalAnalytics::kFileName;
  for (int session = 0; session < 2; ++session) {
    // A new writer for each pass closes the previous session completely. Truncating on opening
    // would leave one line instead of two.
    local::BackgroundWriter writer;
    local::LocalAnalytics analytics(writer, file);
    analytics.LogEvent("Share_Score", "Times_Shared_NoSS", 1);
  }
  EXPECT_EQ(Lines(file).size(), 2u);
}

TEST(BackgroundWriterTest, ReplaceLeavesTheLastContentsAndFlushWaitsForThem) {
  TempFolder folder;
  // The folder "sub" does not exist yet, so the writer has to create it.
  const auto file = folder.path() / "sub" / "state.json";
  local::BackgroundWriter writer;
  for (int i = 0; i < 50; ++i) writer.Replace(file, std::to_string(i));
  writer.Flush();
  std::ifstream in(file);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "49");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sub" / "state.json.tmp"));
}

TEST(MainThreadQueueTest, JobsFromOtherThreadsRunOnTheCallerInTheirOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;  // touched only by this thread, inside RunPending
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&queue, &ran, t] {
      // The value holds both thread and job: 203 is job 3 of thread 2. With fewer than 1000 jobs a
      // thread, dividing by 1000 and taking the remainder recover the two parts.
      for (int i = 0; i < 100; ++i) queue.Post([&ran, t, i] { ran.push_back(t * 1000 + i); });
    });
  // All threads must have finished first, or RunPending could miss jobs and the count of 400 would
  // vary.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(queue.RunPending(), 400u);
  ASSERT_EQ(ran.size(), 400u);
  // Starts at -1 so that job 0 passes the strict comparison. Jobs of different threads may
  // interleave freely; only the order within a thread is checked.
  std::vector<int> last(4, -1);
  for (int value : ran) {
    EXPECT_GT(value % 1000, last[value / 1000]);  // each thread's jobs keep their order
    last[value / 1000] = value % 1000;
  }
}

TEST(MainThreadQueueTest, AJobPostedWhileRunningWaitsForTheNextRun) {
  MainThreadQueue queue;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // The job posts itself again while the queue is running it. RunPending must take only the jobs
    // present when it began, or this call would never return.
    queue.Post(again);
  };
  queue.Post(again);
  EXPECT_EQ(queue.RunPending(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.pending(), 1u);
  queue.Clear();
  EXPECT_EQ(queue.RunPending(), 0u);
}

}  // namespace
}  // namespace lw::testing

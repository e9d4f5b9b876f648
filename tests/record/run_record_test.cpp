// The run record: what the game keeps of each run plays again, on a scene of its own, to the
// score, coins, catches and last frame the game saw, whatever the session did before the run and
// however the player steered; and a record that is damaged, edited or hostile is refused or plays
// to another outcome, never to the one it claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/bot.h"
#include "app/run_keeper.h"
#include "record/run_record.h"
#include "support/scenario.h"
#include "verify/play_record.h"

namespace lw::testing {
namespace {

// Lets a bot play runs in a session, takes the record kept of each, and plays those records again
// outside the session to compare the ends. PlayAndKeep supplies such records to the first three
// tests, which replay them as they are, on several threads, or with one part edited. The other
// tests start from hand-made input: steering lists and texts, a small record whose JSON is altered
// one field at a time, and a folder of made-up record files. The tests hand nothing on to one
// another.
std::vector<RunRecord> PlayAndKeep(AppOptions options, int runs, BotStyle style) {
  Scenario s(options);
  Bot bot(s.session(), style);
  std::vector<RunRecord> records;
  for (int run = 1; run <= runs; ++run) {
    std::string error;
    const auto line = bot.PlayRun(run, error);
    EXPECT_TRUE(line) << error;
    // EXPECT notes a failure and goes on, and ASSERT cannot be used in a function that returns a
    // value, so the loop leaves by hand before `*line` is read. The caller gets a shorter list,
    // which its own size check reports.
    if (!line) break;
    const auto& kept = s.session().runs().lastRecord();
    EXPECT_TRUE(kept) << "run " << run << " left no record";
    if (!kept) break;
    EXPECT_EQ(kept->end.score, (*line)["score"].get<int>());
    EXPECT_EQ(kept->end.coins, (*line)["coins"].get<int>());
    records.push_back(*kept);
  }
  return records;
}

// A missing outcome becomes "(none)", so it can be compared with the JSON of an end without being
// dereferenced, and never equals one.
std::string Show(const std::optional<RunOutcome>& o) { return o ? o->ToJson().dump() : "(none)"; }

TEST(RunRecord, EveryRunOfASessionPlaysAgainAloneToWhatTheGameSaw) {
  struct Case {
    const char* what;
    InputMethod input;
    std::uint32_t seed;
    BotStyle style;
  };
  const std::vector<Case> cases{
      {"mouse, normal pace", InputMethod::MouseInput, 3, {.maxScore = 60}},
      {"touch, fast mode", InputMethod::TouchInput, 11, {.maxScore = 60, .fast = true}},
      {"keyboard, one car a frame", InputMethod::KeyboardInput, 8, {.maxScore = 40}},
  };
  for (const Case& c : cases) {
    AppOptions o;
    o.inputType = c.input;
    o.seed = c.seed;
    const auto records = PlayAndKeep(o, 3, c.style);
    ASSERT_EQ(records.size(), 3u) << c.what;
    for (const RunRecord& r : records) {
      // Through the text, as a file or a request brings it.
      const RunRecordParse parsed = ParseRunRecord(WriteRunRecord(r));
      ASSERT_TRUE(parsed.record) << c.what << ": " << parsed.error;
      EXPECT_EQ(*parsed.record, r) << c.what;
      const RecordPlay play = PlayRecord(*parsed.record, RecordAssets());
      ASSERT_TRUE(play.outcome) << c.what << ": " << play.error;
      EXPECT_EQ(*play.outcome, r.end) << c.what << ": played " << Show(play.outcome) << ", kept "
                                      << r.end.ToJson().dump();
    }
    // Later runs start later on the clock and from seeds of their own.
    EXPECT_NE(records[0].seed, records[1].seed) << c.what;
    EXPECT_LT(records[0].startFrame, records[1].startFrame) << c.what;
  }
}

TEST(RunRecord, PlaysOnManyThreadsAtOnceToTheSameOutcomes) {
  AppOptions o;
  o.seed = 21;
  const auto records = PlayAndKeep(o, 2, {.maxScore = 80});
  ASSERT_EQ(records.size(), 2u);
  // Sized before the first thread starts, so the vector does not move while eight threads write to
  // it, each to the slot of its own index. They take `i` by value because the loop goes on
  // changing it, and they share the records: even indexes play records[0], odd ones records[1].
  std::vector<std::optional<RunOutcome>> played(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < played.size(); ++i)
    threads.emplace_back([&, i] { played[i] = PlayRecord(records[i % 2], RecordAssets()).outcome; });
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < played.size(); ++i) EXPECT_EQ(Show(played[i]), records[i % 2].end.ToJson().dump());
}

TEST(RunRecord, AnEditedRecordPlaysToWhatItsSteeringDoesNotToWhatItClaims) {
  AppOptions o;
  o.seed = 4;
  const auto records = PlayAndKeep(o, 1, {.maxScore = 60});
  ASSERT_EQ(records.size(), 1u);
  const RunRecord& honest = records[0];
  ASSERT_GE(honest.steers[0].size(), 3u);

  RunRecord inflated = honest;
  inflated.end.score *= 10;
  // The claimed end alone was changed. Playing has to ignore it, so the outcome is still the
  // honest end.
  EXPECT_EQ(Show(PlayRecord(inflated, RecordAssets()).outcome), honest.end.ToJson().dump());

  RunRecord otherSeed = honest;
  otherSeed.seed += 1;
  // A record that cannot be played shows as "(none)", so this holds for a refusal as well as for
  // another outcome; the two edits below are judged the same way.
  EXPECT_NE(Show(PlayRecord(otherSeed, RecordAssets()).outcome), honest.end.ToJson().dump());

  // A slide left out: the left car stays where the bot had moved it out of a block's way.
  RunRecord lessSteering = honest;
  lessSteering.steers[0].erase(lessSteering.steers[0].begin() + 1);
  const RecordPlay cut = PlayRecord(lessSteering, RecordAssets());
  EXPECT_NE(Show(cut.outcome), honest.end.ToJson().dump()) << cut.error;

  RunRecord otherLanes = honest;
  otherLanes.lanes[1] = 1 - otherLanes.lanes[1];
  EXPECT_NE(Show(PlayRecord(otherLanes, RecordAssets()).outcome), honest.end.ToJson().dump());
}

TEST(RunRecord, SteeringRoundTripsAndSpellsEachListOneWay) {
  // In the fourth list the steps from frame to frame are 127, 1, 16383 and 1, among them the
  // largest numbers of 7 and of 14 bits. The empty list and kMaxRunFrames on its own must be
  // accepted too.
  const std::vector<std::vector<std::uint32_t>> lists{
      {}, {1}, {1, 19, 37}, {127, 128, 16511, 16512}, {kMaxRunFrames}, {5, 300000, 300018}};
  for (const auto& frames : lists) {
    std::string error;
    const std::string text = EncodeSteers(frames);
    const auto back = DecodeSteers(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, frames);
  }
  struct Bad {
    const char* what;
    std::string text;
    const char* says;
  };
  // The text past the longest run comes from EncodeSteers itself, so it is decoding that has to
  // enforce the limit.
  const std::vector<Bad> bad{
      {"not base64", "ab+/", "not URL-safe base64"},
      {"a lone character", "A", "not URL-safe base64"},
      {"stray low bits", "Bf", "not URL-safe base64"},
      {"a gap of zero frames", "AA", "does not rise"},
      {"a number padded with a zero byte", "gAA", "does not rise"},
      {"cut in a number", "gA", "cut off"},
      {"past the longest run", EncodeSteers({kMaxRunFrames, kMaxRunFrames + 1}), "longest run"},
      {"a gap wider than 32 bits", "________", "longer than a run"},
  };
  for (const Bad& b : bad) {
    std::string error;
    EXPECT_FALSE(DecodeSteers(b.text, error)) << b.what;
    EXPECT_NE(error.find(b.says), std::string::npos) << b.what << ": " << error;
  }
}

TEST(RunRecord, RefusesWhatItWouldHaveToGuessAbout) {
  RunRecord r;
  r.seed = 9;
  r.startFrame = 40;
  r.steers[0] = {5, 30};
  r.end = {100, 3, 1, 2, "left"};
  const nlohmann::json good = nlohmann::json::parse(WriteRunRecord(r));
  // The unedited JSON must parse; otherwise the cases below could be refused whatever their edit.
  ASSERT_TRUE(ParseRunRecordJson(good).record);
  // Works on a copy of `good`, so edits do not add up from case to case. A discarded value is the
  // sign to erase the key: with("end", gone) gives a record without "end", while other values
  // replace what was there.
  auto with = [&](const char* key, nlohmann::json value) {
    nlohmann::json doc = good;
    if (value.is_discarded())
      doc.erase(key);
    else
      doc[key] = value;
    return doc;
  };
  const nlohmann::json gone = nlohmann::json::value_t::discarded;
  struct Case {
    const char* what;
    nlohmann::json doc;
    const char* says;
  };
  nlohmann::json badEnd = good;
  badEnd["end"]["half"] = "middle";
  nlohmann::json hugeScore = good;
  hugeScore["end"]["score"] = 1ull << 40;
  const std::vector<Case> cases{
      {"another version", with("lanewise-run", 1), "simulation version 1"},
      {"a later version", with("lanewise-run", 3), "simulation version 3"},
      {"no version", with("lanewise-run", gone), "not a Lanewise run record"},
      {"a text version", with("lanewise-run", "2"), "not a Lanewise run record"},
      {"an array", nlohmann::json::array({1, 2}), "not a Lanewise run record"},
      {"a negative seed", with("seed", -1), "\"seed\" out of range"},
      {"a seed past 32 bits", with("seed", 1ull << 32), "\"seed\" out of range"},
      {"track 5", with("track", 5), "\"track\" out of range"},
      {"track 0", with("track", 0), "\"track\" out of range"},
      {"a fractional track", with("track", 1.5), "no whole number \"track\""},
      {"a start past a week", with("start", kMaxStartFrame + 1), "\"start\" out of range"},
      {"an unknown mode", with("mode", "turbo"), "\"mode\""},
      {"three cars", with("lanes", {0, 1, 0}), "two cars"},
      {"lane 2", with("lanes", {0, 2}), "lane other than 0 or 1"},
      {"one car's steering", with("steers", {"AA"}), "two cars"},
      {"numbers for steering", with("steers", {1, 2}), "two cars"},
      {"no end", with("end", gone), "no \"end\""},
      {"an end in the middle", badEnd, "\"half\""},
      {"a score past 32 bits", hugeScore, "\"score\" out of range"},
      {"a ticket that is text", with("ticket", "abc"), "\"ticket\""},
      {"a long game name", with("game", std::string(100, 'x')), "\"game\""},
  };
  for (const Case& c : cases) {
    const RunRecordParse p = ParseRunRecordJson(c.doc);
    EXPECT_FALSE(p.record) << c.what;
    EXPECT_NE(p.error.find(c.says), std::string::npos) << c.what << ": " << p.error;
  }
  // These go in as text, because their trouble lies in the text and not in a field: an unclosed
  // object, one byte over kMaxRecordBytes, 100000 open brackets. The reason for the refusal is not
  // compared.
  EXPECT_FALSE(ParseRunRecord("{\"lanewise-run\": 2").record) << "cut off";
  EXPECT_FALSE(ParseRunRecord(std::string(kMaxRecordBytes + 1, ' ')).record) << "too large";
  EXPECT_FALSE(ParseRunRecord(std::string(100000, '[')).record) << "nested deep";
}

TEST(RunRecord, TheFolderKeepsTheLatestHundredAndTheTenBest) {
  TempFolder folder;
  // 130 runs, one a second; the scores rise and fall so that the best are old ones.
  for (int i = 0; i < 130; ++i) {
    // Runs 0 to 19 score 1000 to 1019, the rest their own number, 20 to 129. The latest hundred
    // are 30 to 129; of the thirty older ones the ten best are 10 to 19, so 0 to 9 and 20 to 29
    // have to go.
    const int score = i < 20 ? 1000 + i : i;
    std::ofstream(folder.path() /
                  ("run-" + std::to_string(1000 + i) + "-0000000039-" + std::to_string(score) + ".json"))
        << "{}";
  }
  std::ofstream(folder.path() / "notes.txt") << "not a record";
  RunKeeper::Prune(folder.path(), RunKeeper::kLatestKept, RunKeeper::kBestKept);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) left.push_back(e.path().filename());
  EXPECT_EQ(left.size(), 111u);  // 100 latest, 10 best of the older ones, and the other file
  // Must spell the name just as the loop above does; if the two drift apart, the checks that files
  // are gone pass without proving anything.
  auto has = [&](int i, int score) {
    const std::string name = "run-" + std::to_string(1000 + i) + "-0000000039-" + std::to_string(score) + ".json";
    return std::find(left.begin(), left.end(), name) != left.end();
  };
  for (int i = 30; i < 130; ++i) EXPECT_TRUE(has(i, i)) << "latest " << i;
  for (int i = 10; i < 20; ++i) EXPECT_TRUE(has(i, 1000 + i)) << "best " << i;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(has(i, 1000 + i)) << "neither latest nor best " << i;
  for (int i = 20; i < 30; ++i) EXPECT_FALSE(has(i, i)) << "neither latest nor best " << i;
  EXPECT_NE(std::find(left.begin(), left.end(), "notes.txt"), left.end());
}

}  // namespace
}  // namespace lw::testing

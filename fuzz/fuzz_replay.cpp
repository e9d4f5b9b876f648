// The replay reader on any bytes: it either refuses them with a reason or reads a replay that,
// written out again, reads back as the same replay.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

#include "app/replay_format.h"

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameInput(const lw::InputState& a, const lw::InputState& b) {
  if (a.keysDown != b.keysDown || a.pointerDown != b.pointerDown || a.pointerHeld != b.pointerHeld ||
      a.pointerUp != b.pointerUp || a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight ||
      a.touches.size() != b.touches.size())
    return false;
  // A NaN is read back as some NaN; its payload is not part of any input a player makes.
  auto same = [](float x, float y) { return SameBits(x, y) || (x != x && y != y); };
  if (!same(a.pointerX, b.pointerX) || !same(a.pointerY, b.pointerY)) return false;
  for (std::size_t i = 0; i < a.touches.size(); ++i)
    if (a.touches[i].id != b.touches[i].id || a.touches[i].phase != b.touches[i].phase ||
        !same(a.touches[i].x, b.touches[i].x) || !same(a.touches[i].y, b.touches[i].y))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lw::ReplayParse parsed = lw::ParseReplay(text);
  if (!parsed.replay) {
    if (parsed.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const lw::Replay& replay = *parsed.replay;
  std::ostringstream out;
  lw::ReplayWriter writer(out, replay);
  for (const lw::ReplayEvent& event : replay.events) {
    if (event.kind == lw::ReplayEvent::Kind::Set) writer.Set(event.name, event.value);
    if (event.kind == lw::ReplayEvent::Kind::Press) writer.Press(event.name);
    if (event.kind == lw::ReplayEvent::Kind::Service) writer.Service(event.words);
    if (event.kind == lw::ReplayEvent::Kind::Frames && event.count <= 4096)
      for (std::uint64_t i = 0; i < event.count; ++i) writer.Frame(event.input);
  }
  writer.End(replay.stateDigest);
  const lw::ReplayParse again = lw::ParseReplay(out.str());
  if (!again.replay || again.replay->seed != replay.seed || again.replay->prefs != replay.prefs ||
      again.replay->game != replay.game || again.replay->stateDigest != replay.stateDigest)
    std::abort();
  // Frames are compared where every frame was written out again.
  bool whole = true;
  for (const lw::ReplayEvent& event : replay.events) whole = whole && event.count <= 4096;
  if (whole) {
    std::vector<lw::InputState> a, b;
    for (const lw::ReplayEvent& e : replay.events)
      if (e.kind == lw::ReplayEvent::Kind::Frames)
        for (std::uint64_t i = 0; i < e.count; ++i) a.push_back(e.input);
    for (const lw::ReplayEvent& e : again.replay->events)
      if (e.kind == lw::ReplayEvent::Kind::Frames)
        for (std::uint64_t i = 0; i < e.count; ++i) b.push_back(e.input);
    if (a.size() != b.size()) std::abort();
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!SameInput(a[i], b[i])) std::abort();
  }
  return 0;
}

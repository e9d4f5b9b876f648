/*
 * Turns browser key codes and gamepad snapshots into the game's own keys and button presses. The
 * key lookup is a plain table search without state. Sample() compares each pad with what `held_`
 * remembers of the previous sample, queues the buttons that are newly down, and then replaces
 * `held_` with the new snapshot.
 */
#include "backends/web/page_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace lw::web {

namespace {
struct PageKey {
  std::string_view code;
  Key key;
};
constexpr PageKey kPageKeys[] = {{"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"Space", Key::Space},
                                 {"Escape", Key::Escape},  {"Enter", Key::Enter},      {"NumpadEnter", Key::Enter},
                                 {"KeyP", Key::P}};

// The standard layout's button numbers (w3c.github.io/gamepad, "standard" mapping).
struct PadIndex {
  int button;
  PadButton pad;
};
constexpr PadIndex kPadButtons[] = {
    {0, PadButton::A},    {1, PadButton::B},     {4, PadButton::LeftShoulder}, {5, PadButton::RightShoulder},
    {8, PadButton::Back}, {9, PadButton::Start}, {14, PadButton::DpadLeft},    {15, PadButton::DpadRight}};

// PadButton values must stay below the bit width of unsigned for this shift.
unsigned Bit(PadButton button) { return 1u << static_cast<unsigned>(button); }
}  // namespace

std::optional<Key> PageKeyOf(std::string_view code) {
  const auto* found = std::find_if(std::begin(kPageKeys), std::end(kPageKeys),
                                   [code](const PageKey& k) { return k.code == code; });
  if (found == std::end(kPageKeys)) return std::nullopt;
  return found->key;
}

void PageGamepads::Sample(InputQueue& queue) {
  // A failed sample leaves `held_` as it was, so a button held throughout is not pressed again
  // afterwards.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  std::vector<Pad> now;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent state{};
    // A pad skipped here drops out of `held_`; if it comes back with a button down, that counts as
    // a press.
    if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
    if (std::strcmp(state.mapping, "standard") != 0) continue;
    Pad pad{state.index, 0};
    for (const PadIndex& b : kPadButtons)
      if (b.button < state.numButtons && state.digitalButton[b.button]) pad.pressed |= Bit(b.pad);
    const auto before = std::find_if(held_.begin(), held_.end(), [&](const Pad& p) { return p.index == pad.index; });
    const unsigned was = before == held_.end() ? 0u : before->pressed;
    // With A held before and A and Start held now, only Start is queued.
    for (const PadIndex& b : kPadButtons)
      if ((pad.pressed & Bit(b.pad)) && !(was & Bit(b.pad))) queue.PadDown(b.pad);
    now.push_back(pad);
  }
  held_ = std::move(now);
}

}  // namespace lw::web

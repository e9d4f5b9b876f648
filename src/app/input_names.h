// The names of keys and gamepad buttons as the console and the replay file spell them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/input_state.h"

namespace lw {

std::string_view KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);
// "A", "B", "Back", "Start", "LeftShoulder", "RightShoulder", "DpadLeft", "DpadRight".
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonNamed(std::string_view name);

// Every name of the kind, separated by `separator` ("Left|Right|..."), for usage lines.
std::string KeyNames(std::string_view separator);
std::string PadButtonNames(std::string_view separator);

}  // namespace lw

/*
 * Translates keys and gamepad buttons to and from the words the console reads. Two constant tables
 * hold the pairs, and three templates search or list either one, so an added row is at once
 * readable, printable and listed in error messages. The usage strings in app/console_commands.cpp
 * spell the names out separately and need the same change.
 */
#include "app/input_names.h"

#include <array>
#include <string>
#include <utility>

namespace lw {

namespace {
// The size must match the rows: a larger one leaves entries with an empty name, which an empty
// word would then match.
constexpr std::array<std::pair<Key, std::string_view>, 6> kKeys{{{Key::Left, "Left"},
                                                                 {Key::Right, "Right"},
                                                                 {Key::Space, "Space"},
                                                                 {Key::Escape, "Escape"},
                                                                 {Key::Enter, "Enter"},
                                                                 {Key::P, "P"}}};

constexpr std::array<std::pair<PadButton, std::string_view>, 8> kPadButtons{
    {{PadButton::A, "A"},
     {PadButton::B, "B"},
     {PadButton::Back, "Back"},
     {PadButton::Start, "Start"},
     {PadButton::LeftShoulder, "LeftShoulder"},
     {PadButton::RightShoulder, "RightShoulder"},
     {PadButton::DpadLeft, "DpadLeft"},
     {PadButton::DpadRight, "DpadRight"}}};

// A value without a row gives "?", which no row uses, so it cannot be read back. The views point
// at string literals and stay valid throughout the run.
template <class Table, class T>
std::string_view NameIn(const Table& table, T value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return "?";
}

// Matching is exact and case-sensitive: "left" gives nullopt, not Key::Left.
template <class Table>
auto ValueIn(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::first_type> {
  for (const auto& [v, n] : table)
    if (n == name) return v;
  return std::nullopt;
}

template <class Table>
std::string Joined(const Table& table, std::string_view separator) {
  std::string out;
  for (const auto& entry : table) {
    // Skips the separator before the first name, so ", " gives "Left, Right, Space, Escape, Enter,
    // P".
    if (!out.empty()) out += separator;
    out += entry.second;
  }
  return out;
}
}  // namespace

std::string_view KeyName(Key key) { return NameIn(kKeys, key); }
std::optional<Key> KeyNamed(std::string_view name) { return ValueIn(kKeys, name); }
std::string_view PadButtonName(PadButton button) { return NameIn(kPadButtons, button); }
std::optional<PadButton> PadButtonNamed(std::string_view name) { return ValueIn(kPadButtons, name); }
std::string KeyNames(std::string_view separator) { return Joined(kKeys, separator); }
std::string PadButtonNames(std::string_view separator) { return Joined(kPadButtons, separator); }

}  // namespace lw

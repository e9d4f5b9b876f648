// Floats as text and back, the shortest text that reads back to the same bits. The standard's
// to_chars / from_chars for floats do this, but the browser toolchain's libc++ has only their
// integer forms; there the C library's printf and strtof give the same round trip (the text
// may be spelled differently, "1e+02" for "100", and reads back to the same float).
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace lw {

inline std::string FloatText(float value) {
#if defined(__cpp_lib_to_chars)
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  char buffer[64];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value || value != value) break;
  }
  return buffer;
#endif
}

// Reads the whole of `word` as a float; false when it is not one (or only begins with one).
inline bool ParseFloat(std::string_view word, float& value) {
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
#else
  // from_chars' grammar: no leading space or '+', no "0x"; strtof would take all three.
  if (word.empty() || word.front() == ' ' || word.front() == '+' || word.front() == '\t') return false;
  const std::string_view digits = word.front() == '-' ? word.substr(1) : word;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  const std::string text(word);
  char* end = nullptr;
  errno = 0;
  const float read = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  value = read;
  return true;
#endif
}

}  // namespace lw

/*
 * Splits text into lines by draining a LineCursor, and reads 16-bit and 32-bit decimals through
 * one shared template.
 */
#include "base/text.h"

#include <charconv>

namespace velmora {
namespace {

template <typename T>
bool ParseDecimal(std::string_view text, T& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '+') {  // from_chars takes "-" but not "+"
    ++i;
    // A digit must follow the "+", or "+-5" would pass as -5.
    if (i == text.size() || text[i] < '0' || text[i] > '9') return false;
  }
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  if (first == last) return false;
  T parsed{};
  const auto [end, error] = std::from_chars(first, last, parsed);
  // Refuses a number out of range, as 40000 for 16 bits, and leftovers, as in "12a"; value is
  // still untouched here.
  if (error != std::errc{} || end != last) return false;
  value = parsed;
  return true;
}

}  // namespace

// The lines are views into bytes, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  LineCursor cursor(bytes);
  std::string_view line;
  while (cursor.Next(line)) lines.push_back(line);
  return lines;
}

bool ParseInt16(std::string_view text, std::int16_t& value) { return ParseDecimal(text, value); }
bool ParseInt32(std::string_view text, std::int32_t& value) { return ParseDecimal(text, value); }

}  // namespace velmora

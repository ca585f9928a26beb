/*
 * Turns arbitrary bytes into text that shows on one line. EscapedForMessage walks the input one
 * UTF-8 sequence at a time: Utf8Sequence decodes and validates it, and the code point then decides
 * whether it is escaped or copied.
 */
#include "records/message_text.h"

namespace velmora {
namespace {

constexpr char Hex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char b) {
  out += "\\x";
  out += Hex[b >> 4];
  out += Hex[b & 15];
}

void AppendCodePoint(std::string& out, char32_t c) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(c >> shift) & 15];
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at text[i] (1 to 4) and its code point, or 0.
std::size_t Utf8Sequence(std::string_view text, std::size_t i, char32_t& c) {
  // i must be below text.size(). When 0 is returned, c may hold a partial value and must not be
  // used.
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, which excludes overlong and
  unsigned char high = 0xBF; // surrogate forms and code points past U+10FFFF
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  if (b1 < low || b1 > high) return 0;
  // Each continuation byte adds six bits: E2 80 A8 goes from 0x2 to 0x80 to 0x2028.
  c = (c << 6) | (b1 & 0x3F);
  for (std::size_t k = 2; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if (!IsContinuation(b)) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  return length;
}

}  // namespace

std::string EscapedForMessage(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = Utf8Sequence(text, i, c);
    if (length == 0) {
      AppendHexByte(out, static_cast<unsigned char>(text[i]));
      // Skips just one byte, so that valid text right after a broken lead survives: E3 followed by
      // "A" gives "\xe3A".
      ++i;
      continue;
    }
    // The three named controls must be tested before the range below 0x20, which includes them.
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      AppendHexByte(out, static_cast<unsigned char>(c));
    } else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
      AppendCodePoint(out, c);
    } else {
      // Copies the original bytes, so printable characters of any length come through unchanged.
      out.append(text, i, length);
    }
    i += length;
  }
  return out;
}

}  // namespace velmora

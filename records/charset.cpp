/*
 * Sorts charset names into four kinds and, where no usable name is given, judges the kind from the
 * bytes. DetectSgfCharset cuts the name out of the first "CA[", and CharsetKindFromName normalises
 * it and looks it up in the tables. Whenever a step of that fails, control falls through to
 * DetectLineRecordCharset, which rests on IsValidUtf8 alone. The RecordCharset that comes out then
 * answers IsLeadByte from its kind.
 */
#include "records/charset.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

// Longest CA value that can still be a charset name; anything longer is text.
constexpr std::size_t MaxCharsetNameBytes = 40;

// Upper case, without "-", "_" and blanks: "Shift_JIS", "shift-jis" and "SHIFTJIS" meet.
std::string NormalisedName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ' || c == '\t') continue;
    // Plain ASCII arithmetic, independent of the locale; bytes of 0x80 and above pass unchanged.
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

template <std::size_t N>
bool OneOf(std::string_view s, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names) {
    if (s == n) return true;
  }
  return false;
}

// Entries of these tables must be in the form NormalisedName produces: one with a lower-case
// letter, "-" or "_" would never match.
constexpr std::array<std::string_view, 8> ShiftJisNames{
    "SHIFTJIS", "SJIS", "XSJIS", "CP932", "MS932", "WINDOWS31J", "MSKANJI", "CSSHIFTJIS"};
constexpr std::array<std::string_view, 21> DoubleByteNames{
    "GB2312", "GBK",    "GB18030", "CP936",   "MS936",      "WINDOWS936", "EUCCN",
    "BIG5",   "CSBIG5", "BIG5HKSCS", "CP950", "MS950",      "WINDOWS950", "EUCKR",
    "UHC",    "CP949",  "MS949",   "WINDOWS949", "KSC5601", "KSC56011987", "XGBK"};
constexpr std::array<std::string_view, 13> SingleByteNames{
    "ASCII", "USASCII", "ANSIX3.41968", "ISO646US", "EUCJP", "EUCTW", "TIS620",
    "CP437", "CP850",   "CP866",        "IBM437",   "MACINTOSH", "MACROMAN"};
constexpr std::array<std::string_view, 5> SingleBytePrefixes{"ISO8859", "LATIN", "WINDOWS125",
                                                             "CP125", "KOI8"};

// Length of the well-formed UTF-8 sequence at p (at most n bytes available), 0 when there is none.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t n) {
  // Reads p[0] unchecked, so n must be at least 1. 0x80..0xC1 cannot start a sequence: they are
  // continuation bytes or, for 0xC0 and 0xC1, overlong forms of ASCII.
  const unsigned char b = p[0];
  if (b < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;  // bounds of the second byte, narrowed against overlongs and surrogates
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    // E0 9F BF would be U+07FF, which fits in two bytes, and ED A0 80 would be the surrogate
    // U+D800.
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    // F4 90 80 80 would be U+110000, one past the last code point.
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Must come before p[1] is read; a sequence cut off by the end of the bytes counts as malformed.
  if (n < len) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 2; i < len; ++i) {
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  }
  return len;
}

}  // namespace

bool RecordCharset::IsLeadByte(unsigned char b) const {
  switch (Kind) {
    case CharsetKind::ShiftJis:
      return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case CharsetKind::DoubleByte:
      return b >= 0x81 && b <= 0xFE;
    // Bytes after a UTF-8 lead are 0x80 or above, so none can look like "]" or "\" and no pairing
    // is needed.
    case CharsetKind::Utf8:
    case CharsetKind::SingleByte:
      break;
  }
  return false;
}

bool CharsetKindFromName(std::string_view name, CharsetKind& kind) {
  const std::string n = NormalisedName(name);
  if (n == "UTF8") {
    kind = CharsetKind::Utf8;
  } else if (OneOf(n, ShiftJisNames)) {
    kind = CharsetKind::ShiftJis;
  } else if (OneOf(n, DoubleByteNames)) {
    kind = CharsetKind::DoubleByte;
  } else if (OneOf(n, SingleByteNames)) {
    kind = CharsetKind::SingleByte;
  } else {
    for (std::string_view prefix : SingleBytePrefixes) {
      // Something must follow the prefix: "ISO-8859-1" becomes "ISO88591" and matches, a bare
      // "ISO-8859" does not.
      if (StartsWith(n, prefix) && n.size() > prefix.size()) {
        kind = CharsetKind::SingleByte;
        return true;
      }
    }
    // kind is left as the caller set it.
    return false;
  }
  return true;
}

std::string_view CharsetNameForKind(CharsetKind kind) {
  switch (kind) {
    case CharsetKind::Utf8:
      return "UTF-8";
    case CharsetKind::ShiftJis:
      return "Shift_JIS";
    case CharsetKind::DoubleByte:
      return "GBK";
    case CharsetKind::SingleByte:
      break;
  }
  return "ISO-8859-1";
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  while (n > 0) {
    // Records are mostly ASCII: skip eight plain bytes at a time.
    if (n >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      // Tests the top bit of all eight bytes at once, whatever the byte order; memcpy allows p to
      // be unaligned.
      if ((word & 0x8080808080808080ull) == 0) {
        p += 8;
        n -= 8;
        continue;
      }
    }
    // Steps over one sequence, after which the eight-byte test is tried again from the new
    // position.
    const std::size_t len = Utf8SequenceLength(p, n);
    if (len == 0) return false;
    p += len;
    n -= len;
  }
  return true;
}

RecordCharset DetectSgfCharset(std::string_view bytes) {
  RecordCharset charset;
  const std::size_t at = bytes.find("CA[");
  if (at != std::string_view::npos) {
    const std::size_t start = at + 3;
    const std::size_t end = bytes.find(']', start);
    // The limit applies to the raw value, before blanks are dropped. When this first value is
    // unusable, no later "CA[" is tried.
    if (end != std::string_view::npos && end - start <= MaxCharsetNameBytes) {
      // The reader drops blanks and line breaks inside values; so does the name.
      std::string name;
      for (char c : bytes.substr(start, end - start)) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') name += c;
      }
      if (!name.empty() && CharsetKindFromName(name, charset.Kind)) {
        // Keeps the file's own spelling: "CA[Shift_JIS ]" gives "Shift_JIS", though the lookup
        // compared "SHIFTJIS".
        charset.DeclaredName = name;
        return charset;
      }
    }
  }
  return DetectLineRecordCharset(bytes);
}

RecordCharset DetectLineRecordCharset(std::string_view bytes) {
  RecordCharset charset;
  // Empty and pure ASCII input is valid UTF-8 and so gets Utf8.
  charset.Kind = IsValidUtf8(bytes) ? CharsetKind::Utf8 : CharsetKind::ShiftJis;
  return charset;
}

}  // namespace velmora

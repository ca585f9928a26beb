#include "records/charset.h"

#include <uchardet.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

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

// The charsets the choice tells apart, each with the bytes it allows.
enum class Family : std::uint8_t { Utf8, Ascii, SingleByte, EucJp, Cp932, Gbk, Big5, Uhc };

constexpr std::array<std::string_view, 8> ShiftJisNames{
    "SHIFTJIS", "SJIS", "XSJIS", "CP932", "MS932", "WINDOWS31J", "MSKANJI", "CSSHIFTJIS"};
constexpr std::array<std::string_view, 8> GbNames{"GB2312", "GBK",        "GB18030", "CP936",
                                                  "MS936",  "WINDOWS936", "EUCCN",   "XGBK"};
constexpr std::array<std::string_view, 6> Big5Names{"BIG5",  "CSBIG5", "BIG5HKSCS",
                                                    "CP950", "MS950",  "WINDOWS950"};
constexpr std::array<std::string_view, 7> KoreanNames{
    "EUCKR", "UHC", "CP949", "MS949", "WINDOWS949", "KSC5601", "KSC56011987"};
constexpr std::array<std::string_view, 4> AsciiNames{"ASCII", "USASCII", "ANSIX3.41968",
                                                     "ISO646US"};
constexpr std::array<std::string_view, 8> SingleByteNames{
    "EUCTW", "TIS620", "CP437", "CP850", "CP866", "IBM437", "MACINTOSH", "MACROMAN"};
constexpr std::array<std::string_view, 5> SingleBytePrefixes{"ISO8859", "LATIN", "WINDOWS125",
                                                             "CP125", "KOI8"};

bool FamilyFromName(std::string_view name, Family& family) {
  const std::string n = NormalisedName(name);
  if (n == "UTF8") {
    family = Family::Utf8;
  } else if (OneOf(n, ShiftJisNames)) {
    family = Family::Cp932;
  } else if (OneOf(n, GbNames)) {
    family = Family::Gbk;
  } else if (OneOf(n, Big5Names)) {
    family = Family::Big5;
  } else if (OneOf(n, KoreanNames)) {
    family = Family::Uhc;
  } else if (n == "EUCJP") {
    family = Family::EucJp;
  } else if (OneOf(n, AsciiNames)) {
    family = Family::Ascii;
  } else if (OneOf(n, SingleByteNames)) {
    family = Family::SingleByte;
  } else {
    for (std::string_view prefix : SingleBytePrefixes) {
      if (StartsWith(n, prefix) && n.size() > prefix.size()) {
        family = Family::SingleByte;
        return true;
      }
    }
    return false;
  }
  return true;
}

CharsetKind KindOf(Family family) {
  switch (family) {
    case Family::Utf8:
      return CharsetKind::Utf8;
    case Family::Cp932:
      return CharsetKind::ShiftJis;
    case Family::Gbk:
    case Family::Big5:
    case Family::Uhc:
      return CharsetKind::DoubleByte;
    case Family::Ascii:
    case Family::SingleByte:
    case Family::EucJp:
      break;
  }
  return CharsetKind::SingleByte;
}

// Length of the well-formed UTF-8 sequence at p (at most n bytes available), 0 when there is none.
[[gnu::always_inline]] inline std::size_t Utf8SequenceLength(const unsigned char* p,
                                                             std::size_t n) {
  const unsigned char b = p[0];
  if (b < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;  // bounds of the second byte, narrowed against overlongs and surrogates
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (n < len) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 2; i < len; ++i) {
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  }
  return len;
}

// The number of plain (ASCII) bytes that p[0..n) starts with. Records are mostly ASCII: they
// are passed 64 bytes at a step where the processor has vectors of 16, eight elsewhere.
std::size_t PlainPrefix(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 64 <= n; i += 64) {
    const auto* v = reinterpret_cast<const __m128i*>(p + i);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                     _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
    if (_mm_movemask_epi8(any) != 0) break;
  }
#endif
  constexpr std::uint64_t High = 0x8080808080808080ull;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    const std::uint64_t highBits = word & High;
    if (highBits == 0) continue;
    return i + static_cast<std::size_t>((std::endian::native == std::endian::little
                                             ? std::countr_zero(highBits)
                                             : std::countl_zero(highBits)) /
                                        8);
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

// Whether the bytes are valid UTF-8, and in high whether they hold a byte above 0x7F.
bool CheckUtf8(std::string_view bytes, bool& high) {
  high = false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  while (n > 0) {
    if (*p < 0x80) {
      const std::size_t plain = PlainPrefix(p, n);
      p += plain;
      n -= plain;
      continue;
    }
    high = true;
    // Runs of three-byte characters (the CJK ones) without the lead bytes that narrow the
    // second byte: the continuation bits checked at once.
    while (n >= 3 && p[0] >= 0xE1 && p[0] <= 0xEF && p[0] != 0xED &&
           ((p[1] ^ 0x80) | (p[2] ^ 0x80)) < 0x40) {
      p += 3;
      n -= 3;
    }
    if (n == 0 || *p < 0x80) continue;
    const std::size_t len = Utf8SequenceLength(p, n);
    if (len == 0) return false;
    p += len;
    n -= len;
  }
  return true;
}

// True when the n bytes at p (1..3) begin a well-formed UTF-8 sequence that they end before
// its last byte.
bool IsCutUtf8Sequence(const unsigned char* p, std::size_t n) {
  if (n == 0 || n > 3) return false;
  // The missing bytes as the lowest that may stand there.
  const unsigned char second = p[0] == 0xE0 ? 0xA0 : p[0] == 0xF0 ? 0x90 : 0x80;
  unsigned char whole[4] = {p[0], second, 0x80, 0x80};
  std::memcpy(whole, p, n);
  return Utf8SequenceLength(whole, 4) > n;
}

// True when the values of an SGF file are valid UTF-8, but for a character cut by the end of
// its value (as writers leave that cut a name at a number of bytes).
bool Utf8ValuesValid(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return true;  // quick, and mostly so
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned char* const open =
        static_cast<const unsigned char*>(std::memchr(p, '[', static_cast<std::size_t>(end - p)));
    if (open == nullptr) return true;
    const unsigned char* q = open + 1;
    while (q != end && *q != ']') q += *q == '\\' && q + 1 != end ? 2 : 1;
    const unsigned char* v = open + 1;
    while (v != q) {
      const auto left = static_cast<std::size_t>(q - v);
      const std::size_t len = Utf8SequenceLength(v, left);
      if (len == 0) {
        if (!IsCutUtf8Sequence(v, left)) return false;
        break;
      }
      v += len;
    }
    p = q == end ? end : q + 1;
  }
  return true;
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// EUC-JP: 0x8E and a half-width katakana, 0x8F and two bytes of 0xA1..0xFE, or two such bytes.
bool IsValidEucJp(std::string_view bytes) {
  const auto in = [](unsigned char b, unsigned char lo, unsigned char hi) {
    return b >= lo && b <= hi;
  };
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned char b = *p++;
    if (b < 0x80) continue;
    std::size_t trail = 1;
    unsigned char hi = 0xFE;
    if (b == 0x8E) {
      hi = 0xDF;
    } else if (b == 0x8F) {
      trail = 2;
    } else if (!in(b, 0xA1, 0xFE)) {
      return false;
    }
    if (static_cast<std::size_t>(end - p) < trail) return false;
    for (std::size_t i = 0; i < trail; ++i) {
      if (!in(*p++, 0xA1, hi)) return false;
    }
  }
  return true;
}

// The lead bytes of a charset of two-byte characters, as a record without CA is checked: those
// of CP932 leave out its unassigned rows and its rows for the user's own characters
// (0xF0..0xF9), which such a record hardly holds and GB2312's characters often begin with.
bool IsLead(Family family, unsigned char b) {
  if (family != Family::Cp932) return b >= 0x81 && b <= 0xFE;
  return (b >= 0x81 && b <= 0x84) || (b >= 0x87 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) ||
         b == 0xED || b == 0xEE || (b >= 0xFA && b <= 0xFC);
}

bool IsTrail(Family family, unsigned char lead, unsigned char b) {
  switch (family) {
    case Family::Cp932:
      return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
    case Family::Gbk:
      return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
    case Family::Big5:
      return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
    case Family::Uhc:
      if (lead >= 0xC7) return b >= 0xA1 && b <= 0xFE;
      return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
    default:
      break;
  }
  return false;
}

bool IsBlankByte(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// True when what follows a "]" (from p on) can only follow the end of a value: after blanks,
// the identifier of the next property and its "["; a ";" and then a property, a node or a
// game tree's bracket; a "(" and its first node; or a ")" followed by nothing, "(" or ")".
bool EndsValue(const unsigned char* p, const unsigned char* end) {
  const auto skipBlanks = [&] {
    while (p != end && IsBlankByte(*p)) ++p;
  };
  const auto property = [&] {
    if (p == end || *p < 'A' || *p > 'Z') return false;
    while (p != end && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))) ++p;
    skipBlanks();
    return p != end && *p == '[';
  };
  skipBlanks();
  if (p == end) return false;
  if (*p >= 'A' && *p <= 'Z') return property();
  const unsigned char c = *p++;
  skipBlanks();
  switch (c) {
    case ';':
      return p != end && (*p == ';' || *p == '(' || *p == ')' || property());
    case '(':
      return p != end && *p == ';';
    case ')':
      return p == end || *p == '(' || *p == ')';
    default:
      break;
  }
  return false;
}

// How the bytes read in a charset of two-byte characters.
struct DoubleByteReading {
  bool Possible = true;   // every character is valid, and no value loses its closing "]"
  bool Extended = false;  // GB18030's four-byte characters, or UHC's beyond EUC-KR
};

// Reads the values of an SGF file as the reader does ("\" escapes, a lead byte takes the byte
// after it), or all the bytes of a line record, in a charset of two-byte characters.
DoubleByteReading ReadInDoubleBytes(std::string_view bytes, Family family, bool sgf) {
  DoubleByteReading reading;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  bool inValue = !sgf;
  while (p != end) {
    unsigned char c = *p++;
    if (!inValue) {
      inValue = c == '[';
      continue;
    }
    if (sgf && c == ']') {
      inValue = false;
      continue;
    }
    if (sgf && c == '\\') {
      if (p == end) break;
      c = *p++;
    }
    if (c < 0x80) continue;
    if (!IsLead(family, c)) {
      // Of the single bytes above 0x7F only CP932's half-width katakana are characters.
      if (family == Family::Cp932 && c >= 0xA1 && c <= 0xDF) continue;
      reading.Possible = false;
      return reading;
    }
    if (p == end) break;  // a file cut inside a character says nothing of its charset
    const unsigned char t = *p++;
    if (family == Family::Gbk && t >= 0x30 && t <= 0x39) {
      if (end - p < 2 || p[0] < 0x81 || p[0] > 0xFE || p[1] < 0x30 || p[1] > 0x39) {
        reading.Possible = false;
        return reading;
      }
      p += 2;
      reading.Extended = true;
      continue;
    }
    if (!IsTrail(family, c, t) || (sgf && t == ']' && EndsValue(p, end))) {
      reading.Possible = false;
      return reading;
    }
    if (family == Family::Uhc && (c < 0xA1 || t < 0xA1)) reading.Extended = true;
  }
  return reading;
}

// Whether the bytes of an SGF file can be in the charset it names. UTF-8, ASCII and EUC-JP
// leave few byte strings valid, and bytes of another charset belie them. The charsets of
// two-byte characters take nearly any bytes, so their names are taken as given: a file's word
// that no check could refute is worth more than a guess, and a file saved here that names the
// charset it was read in must read back the same.
bool ValidInDeclared(std::string_view bytes, Family family) {
  switch (family) {
    case Family::Utf8:
      return Utf8ValuesValid(bytes);
    case Family::Ascii:
      return IsAscii(bytes);
    case Family::EucJp:
      return IsValidEucJp(bytes);
    case Family::SingleByte:
    case Family::Cp932:
    case Family::Gbk:
    case Family::Big5:
    case Family::Uhc:
      break;
  }
  return true;
}

std::string_view NameOf(Family family, bool extended) {
  switch (family) {
    case Family::Utf8:
      return "UTF-8";
    case Family::Cp932:
      return "Shift_JIS";
    case Family::Gbk:
      return extended ? "GB18030" : "GBK";
    case Family::Big5:
      return "Big5";
    case Family::Uhc:
      return extended ? "CP949" : "EUC-KR";
    case Family::EucJp:
      return "EUC-JP";
    case Family::Ascii:
    case Family::SingleByte:
      break;
  }
  return "ISO-8859-1";
}

RecordCharset Chosen(Family family, bool certain, bool extended = false) {
  RecordCharset charset;
  charset.Kind = KindOf(family);
  charset.DetectedName = NameOf(family, extended);
  charset.Certain = certain;
  return charset;
}

// The text of an SGF file that the detector reads: the values that hold a byte above 0x7F,
// each on a line of its own (a value ends at every "]" that no "\" escapes). The syntax and
// the moves around them only thin the text out: on short records (two names and a result) the
// detector is sure of EUC-KR half as often again when it reads the values alone, and as often
// on the other charsets.
std::string DetectorText(std::string_view bytes) {
  std::string text;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const auto* open =
        static_cast<const unsigned char*>(std::memchr(p, '[', static_cast<std::size_t>(end - p)));
    if (open == nullptr) break;
    const unsigned char* q = open + 1;
    bool high = false;
    while (q != end && *q != ']') {
      high = high || *q >= 0x80;
      q += *q == '\\' && q + 1 != end ? 2 : 1;
    }
    if (high) {
      text.append(reinterpret_cast<const char*>(open + 1), static_cast<std::size_t>(q - open - 1));
      text += '\n';
    }
    p = q == end ? end : q + 1;
  }
  return text;
}

// The detector's name for the charset of the text; empty when it names none.
std::string DetectorAnswer(std::string_view text) {
  uchardet_t detector = uchardet_new();
  if (detector == nullptr) return {};
  std::string answer;
  if (uchardet_handle_data(detector, text.data(), text.size()) == 0) {
    uchardet_data_end(detector);
    answer = uchardet_get_charset(detector);
  }
  uchardet_delete(detector);
  return answer;
}

// Step 5: bytes that are not UTF-8, in one of the East Asian charsets.
RecordCharset EastAsianCharset(std::string_view bytes, bool sgf) {
  constexpr std::array<Family, 4> Candidates{Family::Cp932, Family::Gbk, Family::Big5, Family::Uhc};
  std::array<std::optional<DoubleByteReading>, 4> readings;
  const auto reading = [&](std::size_t i) -> const DoubleByteReading& {
    if (!readings[i]) readings[i] = ReadInDoubleBytes(bytes, Candidates[i], sgf);
    return *readings[i];
  };
  const std::string text = sgf ? DetectorText(bytes) : std::string();
  Family answer = Family::Ascii;
  if (FamilyFromName(DetectorAnswer(sgf ? std::string_view(text) : bytes), answer)) {
    for (std::size_t i = 0; i < Candidates.size(); ++i) {
      if (Candidates[i] == answer && reading(i).Possible)
        return Chosen(answer, true, reading(i).Extended);
    }
  }
  for (std::size_t i = 0; i < Candidates.size(); ++i) {
    if (reading(i).Possible) return Chosen(Candidates[i], false, reading(i).Extended);
  }
  return Chosen(Family::Cp932, false);
}

// Steps 3 to 5. A UTF-8 mark before bytes that are not UTF-8 says nothing: the bytes decide,
// as they will when the file is read again without it.
RecordCharset UndeclaredCharset(std::string_view bytes, ByteOrderMark mark, bool sgf) {
  bool high = false;
  if (CheckUtf8(bytes, high)) return Chosen(Family::Utf8, high || mark == ByteOrderMark::Utf8);
  if (mark == ByteOrderMark::Utf8 && sgf && Utf8ValuesValid(bytes))
    return Chosen(Family::Utf8, true);
  return EastAsianCharset(bytes, sgf);
}

RecordCharset DecodedFromUtf16() {
  RecordCharset charset = Chosen(Family::Utf8, true);
  charset.FromUtf16 = true;
  return charset;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 code units (without the byte-order mark) as UTF-8 in out; false when they are not
// well-formed.
bool Utf16ToUtf8(std::string_view units, bool littleEndian, std::string& out) {
  if (units.size() % 2 != 0) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(units.data());
  const std::size_t n = units.size() / 2;
  const auto unit = [&](std::size_t i) -> std::uint32_t {
    const std::uint32_t a = p[2 * i];
    const std::uint32_t b = p[2 * i + 1];
    return littleEndian ? (a | (b << 8)) : ((a << 8) | b);
  };
  out.clear();
  out.reserve(units.size() + units.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t cp = unit(i);
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 1 == n) return false;
      const std::uint32_t low = unit(++i);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
  }
  return true;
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
  Family family = Family::Utf8;
  if (!FamilyFromName(name, family)) return false;
  kind = KindOf(family);
  return true;
}

std::string DisplayCharsetName(std::string_view name) {
  Family family = Family::Utf8;
  if (FamilyFromName(name, family)) {
    switch (family) {
      case Family::Utf8:
        return "UTF-8";
      case Family::Cp932:
        return "windows-31j";
      case Family::Gbk:
        return "GB18030";
      case Family::Uhc:
        return "windows-949";
      case Family::Big5:
        return NormalisedName(name) == "BIG5HKSCS" ? "Big5-HKSCS" : "Big5";
      case Family::Ascii:
      case Family::SingleByte:
      case Family::EucJp:
        break;
    }
  }
  return std::string(name);
}

bool IsValidUtf8(std::string_view bytes) {
  bool high = false;
  return CheckUtf8(bytes, high);
}

RecordBytes DecodedRecordBytes(std::string_view bytes, std::string& storage) {
  RecordBytes out;
  out.Bytes = bytes;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    out.Bytes = bytes.substr(3);
    out.Mark = ByteOrderMark::Utf8;
    return out;
  }
  const std::string_view mark = bytes.substr(0, 2);
  const bool little = mark == "\xFF\xFE";
  if (!little && mark != "\xFE\xFF") return out;
  out.Mark = ByteOrderMark::Utf16;
  if (Utf16ToUtf8(bytes.substr(2), little, storage)) {
    out.Bytes = storage;
  } else {
    storage.clear();
    out.Bytes = {};
    out.Malformed = true;
  }
  return out;
}

namespace {

// Where the value of the first CA property of the game trees begins (the byte after its "["),
// found by the grammar with every byte taken alone: text before the first "(" and a "CA[" inside
// another value (a comment) name nothing, as a save leaves the one out and keeps the other a
// text. npos when there is none.
std::size_t FirstCharsetValue(std::string_view bytes) {
  std::size_t depth = 0;
  std::string upper;     // the upper-case letters of the identifier being read
  bool letters = false;  // an identifier is being read
  bool ended = false;    // a blank followed it: a letter now begins another
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (depth == 0) {
      if (c == '(') depth = 1;
      continue;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      if (!letters || ended) upper.clear();
      letters = true;
      ended = false;
      if (c >= 'A' && c <= 'Z') upper += c;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ended = letters;
      continue;
    }
    if (c == '[') {
      if (letters && upper == "CA") return i + 1;
      // Past the value (a value after a value belongs to the same property): a "\" takes the
      // byte after it.
      for (++i; i < bytes.size() && bytes[i] != ']'; ++i)
        if (bytes[i] == '\\') ++i;
      ended = letters;  // a letter after the value begins another identifier
      continue;
    }
    letters = ended = false;
    upper.clear();
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
  return std::string_view::npos;
}

}  // namespace

RecordCharset DetectSgfCharset(std::string_view bytes, ByteOrderMark mark) {
  if (mark == ByteOrderMark::Utf16) return DecodedFromUtf16();
  // The CA property that the grammar finds; else (a double-byte character that ends in "\" or
  // "]" can hide it from a scan that takes every byte alone) the first "CA[" after the first "(".
  std::size_t start = FirstCharsetValue(bytes);
  if (start == std::string_view::npos) {
    const std::size_t tree = bytes.find('(');
    const std::size_t raw = tree == std::string_view::npos ? tree : bytes.find("CA[", tree);
    if (raw != std::string_view::npos) start = raw + 3;
  }
  if (start != std::string_view::npos) {
    const std::size_t end = bytes.find(']', start);
    if (end != std::string_view::npos && end - start <= MaxCharsetNameBytes) {
      // The reader drops blanks and line breaks inside values; so does the name.
      std::string name;
      for (char c : bytes.substr(start, end - start)) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') name += c;
      }
      Family family = Family::Utf8;
      if (!name.empty() && FamilyFromName(name, family) && ValidInDeclared(bytes, family)) {
        RecordCharset charset;
        charset.Kind = KindOf(family);
        charset.DeclaredName = name;
        charset.DetectedName = name;
        charset.Certain = true;
        return charset;
      }
    }
  }
  return UndeclaredCharset(bytes, mark, true);
}

RecordCharset DetectLineRecordCharset(std::string_view bytes, ByteOrderMark mark) {
  if (mark == ByteOrderMark::Utf16) return DecodedFromUtf16();
  return UndeclaredCharset(bytes, mark, false);
}

}  // namespace velmora

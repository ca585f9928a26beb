// Character sets of record files. The reader works on bytes; the charset decides only which
// bytes belong together, so that the second byte of a double-byte character is never taken for
// "]" or "\".
#pragma once

#include <string>
#include <string_view>

namespace velmora {

enum class CharsetKind {
  Utf8,
  ShiftJis,      // Shift_JIS, SJIS, CP932, Windows-31J: lead bytes 0x81..0x9F and 0xE0..0xFC
  DoubleByte,    // GB2312, GBK, GB18030, CP936, Big5, CP950, EUC-KR, UHC, CP949: leads 0x81..0xFE
  SingleByte,    // every other named charset (EUC-JP, ISO-8859-x, ASCII, ...): byte by byte
};

struct RecordCharset {
  CharsetKind Kind = CharsetKind::ShiftJis;
  // The CA value the file declared, spaces removed, when it names a charset we know; empty when
  // the file declared none or a name we do not know (the kind then comes from the bytes).
  std::string DeclaredName;

  // True when byte b starts a two-byte character in this charset.
  bool IsLeadByte(unsigned char b) const;
};

// The kind of a charset name as written in CA[] (case, "-", "_" and blanks do not matter);
// false when the name is not one we know.
bool CharsetKindFromName(std::string_view name, CharsetKind& kind);

// The name the writer declares for a charset that the record itself did not name.
std::string_view CharsetNameForKind(CharsetKind kind);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Chooses the charset of an SGF file once, before its stream is read: the value of the first
// "CA[" in the bytes when it names a charset; otherwise UTF-8 when the whole file is valid
// UTF-8; otherwise Shift-JIS.
RecordCharset DetectSgfCharset(std::string_view bytes);

// The charset of an IG1 or UGF file, which cannot declare one: UTF-8 when the whole file is
// valid UTF-8 (as files written on this platform are), otherwise Shift-JIS.
RecordCharset DetectLineRecordCharset(std::string_view bytes);

}  // namespace velmora

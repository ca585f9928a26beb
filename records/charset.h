// Character sets of record files. The reader works on bytes; the charset decides only which
// bytes belong together, so that the second byte of a double-byte character is never taken for
// "]" or "\".
//
// The choice, made once per file before its stream is read:
// 1. A UTF-16 file (its byte-order mark FF FE or FE FF first) is decoded into UTF-8 before
//    anything else reads it (DecodedRecordBytes): UTF-8, certain.
// 2. SGF only: the first CA value after the first "(", when it names a charset we know and the
// bytes can be in it:
//    CA[UTF-8], CA[US-ASCII] and CA[EUC-JP] on bytes that are not valid in them are lies, and
//    the steps below decide (a character cut by the end of its value, as writers leave that
//    cut names at a number of bytes, does not belie UTF-8). Names of charsets of two-byte
//    characters are taken as given: nearly any bytes are valid in them.
// 3. A UTF-8 byte-order mark (EF BB BF, which the readers never see) before values that are
//    UTF-8: UTF-8, certain.
// 4. Bytes that are valid UTF-8: UTF-8, certain when they hold a byte above 0x7F.
// 5. Otherwise one of the East Asian charsets: CP932 (Shift_JIS), GBK/GB18030, Big5, EUC-KR
//    (read as its superset UHC). A charset is possible when the bytes are valid in it and no
//    value, read in it, has a double-byte character whose second byte is the "]" that ends the
//    value: a "]" followed by what can only be the next property, node or game tree. The
//    detector (uchardet, fed the values that hold bytes above 0x7F, or a line record whole)
//    names the charset; its answer is certain when it is one of these and possible. Otherwise
//    the choice is not certain: CP932 when it is possible, else the first possible of GBK, Big5
//    and EUC-KR, else CP932.
// A save declares (CA) only a charset that the file named or that is certain, and a guess only
// where the file would otherwise read back as another record; values are never re-encoded.
#pragma once

#include <cstdint>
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
  // The CA value the file declared, spaces removed, when it names a charset we know and the
  // bytes are valid in it; empty when the file declared none, a name we do not know, or one its
  // bytes belie (the kind then comes from the bytes).
  std::string DeclaredName;
  // The charset the bytes are read in, by the name a save declares for it: the declared name;
  // "UTF-8"; "Shift_JIS", "GBK" (or "GB18030" when the bytes hold its four-byte characters),
  // "Big5", "EUC-KR" (or "CP949" when they hold UHC's characters beyond EUC-KR). Empty for a
  // new game.
  std::string DetectedName;
  // True when the choice is sure enough to be declared: a CA the bytes are valid in, a
  // byte-order mark, valid UTF-8 with a byte above 0x7F, or the detector's answer.
  bool Certain = false;
  // The file was UTF-16: the readers read it decoded into UTF-8, and a save writes UTF-8.
  bool FromUtf16 = false;

  // True when byte b starts a two-byte character in this charset.
  bool IsLeadByte(unsigned char b) const;
};

// The kind of a charset name as written in CA[] (case, "-", "_" and blanks do not matter);
// false when the name is not one we know.
bool CharsetKindFromName(std::string_view name, CharsetKind& kind);

// The charset that decodes the texts of a record in the charset name (a CA value or a detected
// name) for display, as decoders name it: the widest of its family ("GB18030" for GB2312, GBK
// and CP936, "windows-949" for EUC-KR and UHC, "windows-31j" for Shift_JIS, "Big5" for CP950);
// any other name as it is.
std::string DisplayCharsetName(std::string_view name);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// What a record file starts with.
enum class ByteOrderMark : std::uint8_t { None, Utf8, Utf16 };

// A record's bytes as the readers read them.
struct RecordBytes {
  std::string_view Bytes;  // without a byte-order mark; UTF-8 when the file was UTF-16
  ByteOrderMark Mark = ByteOrderMark::None;
  // A UTF-16 file with an odd number of bytes or a surrogate without its pair: no record
  // (Bytes is empty).
  bool Malformed = false;
};

// The bytes the readers read from a file's bytes: the bytes themselves when they start with no
// byte-order mark, the bytes after a UTF-8 one, and for UTF-16 (little or big endian) the text
// decoded into UTF-8 in storage. Both readers call it first, so they read the same stream.
RecordBytes DecodedRecordBytes(std::string_view bytes, std::string& storage);

// Chooses the charset of an SGF file (bytes as DecodedRecordBytes gives them, mark what it
// found) once, before its stream is read: steps 1 to 5 above.
RecordCharset DetectSgfCharset(std::string_view bytes, ByteOrderMark mark = ByteOrderMark::None);

// The charset of an IG1 or UGF file, which cannot declare one: steps 1 and 3 to 5.
RecordCharset DetectLineRecordCharset(std::string_view bytes,
                                      ByteOrderMark mark = ByteOrderMark::None);

}  // namespace velmora

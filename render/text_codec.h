// Texts between the engine's bytes and the windows. Engine strings and file names are UTF-8;
// the program's own files hold CP932; record texts are decoded for display only, in the
// charset the record declared or the reader detected (DisplayCharsetName: GB18030 for GB2312
// and GBK, CP949 for EUC-KR, CP932 for Shift_JIS) when its bytes decode cleanly in it, else
// as UTF-8 when they are valid UTF-8, else as CP932.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "records/charset.h"

namespace velmora {

inline QString FromUtf8(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// CP932 to text; bytes that are not CP932 become replacement characters.
QString DecodeCp932(std::string_view bytes);
// Text to CP932; false in ok when a character has no CP932 form.
std::string EncodeCp932(const QString& text, bool* ok = nullptr);

// A record's text for display: declared or detected charset, then UTF-8, then CP932.
QString DecodeRecordText(std::string_view bytes, const RecordCharset& charset);

// Text typed for a record, as bytes in the charset its texts are read in: the declared or
// detected charset (CP932 for the Shift_JIS family, the charset itself rather than the wider one
// its texts are displayed in), UTF-8 for UTF-8 records and those read from UTF-16, and by the
// kind of charset for a new game. False in ok when a character has no form in it, or when the
// bytes would not display as the text again.
std::string EncodeRecordText(const QString& text, const RecordCharset& charset, bool* ok = nullptr);

}  // namespace velmora

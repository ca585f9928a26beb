#include "render/text_codec.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace velmora {
namespace {

constexpr const char* Cp932Name = "windows-31j";

QByteArrayView View(std::string_view bytes) {
  return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The text when every byte decodes in the named charset; false otherwise.
bool DecodeCleanly(const char* charsetName, std::string_view bytes, QString& out) {
  // Stateless: a character cut at the end of the bytes is an error, not a pending half.
  QStringDecoder decoder(charsetName, QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) return false;
  out = decoder.decode(View(bytes));
  return !decoder.hasError();
}

// The charset record texts are written in, by the name the decoders know it by; empty for UTF-8.
std::string EncodingCharsetName(const RecordCharset& charset) {
  if (charset.FromUtf16) return {};
  const std::string& name =
      charset.DeclaredName.empty() ? charset.DetectedName : charset.DeclaredName;
  if (name.empty()) {
    switch (charset.Kind) {
      case CharsetKind::Utf8:
        return {};
      case CharsetKind::ShiftJis:
        return Cp932Name;
      case CharsetKind::DoubleByte:
        return "GBK";
      case CharsetKind::SingleByte:
        return "ISO-8859-1";
    }
  }
  CharsetKind kind;
  if (CharsetKindFromName(name, kind)) {
    if (kind == CharsetKind::Utf8) return {};
    if (kind == CharsetKind::ShiftJis) return Cp932Name;
  }
  // A GB2312 record is written in GB2312, not in the GB18030 it is displayed in; a name the
  // encoders do not know, in the charset it is displayed in.
  if (QStringEncoder(name.c_str()).isValid()) return name;
  return DisplayCharsetName(name);
}

}  // namespace

QString DecodeCp932(std::string_view bytes) {
  QStringDecoder decoder(Cp932Name, QStringConverter::Flag::Stateless);
  return decoder.decode(View(bytes));
}

std::string EncodeCp932(const QString& text, bool* ok) {
  QStringEncoder encoder(Cp932Name);
  const QByteArray bytes = encoder.encode(text);
  if (ok) *ok = !encoder.hasError();
  return bytes.toStdString();
}

QString DecodeRecordText(std::string_view bytes, const RecordCharset& charset) {
  QString text;
  const std::string& name =
      charset.DeclaredName.empty() ? charset.DetectedName : charset.DeclaredName;
  if (!name.empty() && DecodeCleanly(DisplayCharsetName(name).c_str(), bytes, text)) return text;
  if (DecodeCleanly("UTF-8", bytes, text)) return text;
  return DecodeCp932(bytes);
}

std::string EncodeRecordText(const QString& text, const RecordCharset& charset, bool* ok) {
  const std::string name = EncodingCharsetName(charset);
  std::string bytes;
  bool written = true;
  if (name.empty()) {
    bytes = ToUtf8(text);
  } else {
    QStringEncoder encoder(name.c_str());
    if (!encoder.isValid()) encoder = QStringEncoder(QStringConverter::Utf8);
    const QByteArray encoded = encoder.encode(text);
    bytes = encoded.toStdString();
    written = !encoder.hasError();
  }
  // An encoder may put a stand-in for a character it has no form for without saying so.
  if (ok) *ok = written && DecodeRecordText(bytes, charset) == text;
  return bytes;
}

}  // namespace velmora

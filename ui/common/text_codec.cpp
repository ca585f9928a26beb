#include "ui/common/text_codec.h"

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

}  // namespace velmora

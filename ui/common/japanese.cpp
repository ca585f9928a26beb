/*
 * Builds fonts from the desktop's general font or from a family name. FontFromName and NameOfFont
 * form a pair around the name "System", so a setting stored that way follows whatever font the
 * desktop has when it is read.
 */
#include "ui/common/japanese.h"

#include <QFontDatabase>

namespace velmora {

QFont SystemFont(int pointSize) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(pointSize);
  return font;
}

QFont SystemFontPixels(int pixelSize) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(pixelSize);
  return font;
}

QFont MonospacedJapaneseFont(int pixelSize) {
  QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
  // Where the named family is not installed, these two steer Qt's substitution towards another
  // fixed-width font.
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(pixelSize);
  return font;
}

QFont FontFromName(const QString& name, int pointSize) {
  if (name == QLatin1String("System")) return SystemFont(pointSize);
  QFont font(name);
  font.setPointSize(pointSize);
  return font;
}

QString NameOfFont(const QFont& font) {
  // Only the family is compared; the size is not part of the name.
  if (font.family() == QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
    return QStringLiteral("System");
  return font.family();
}

}  // namespace velmora

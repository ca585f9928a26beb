// The fonts the windows name: the desktop's own, and a monospaced Japanese font.
#pragma once

#include <QFont>
#include <QString>

namespace velmora {

// "System": the desktop's default user-interface font at the given size in points.
QFont SystemFont(int pointSize);
// The same font at a size in pixels.
QFont SystemFontPixels(int pixelSize);
// "ＭＳ ゴシック": a monospaced Japanese font at a size in pixels.
QFont MonospacedJapaneseFont(int pixelSize);

// The font a name of the settings file stands for: "System" is the desktop's font.
QFont FontFromName(const QString& name, int pointSize);
// The name stored for a font: "System" while it is the desktop's font family.
QString NameOfFont(const QFont& font);

}  // namespace velmora

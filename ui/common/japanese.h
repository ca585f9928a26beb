// The Japanese face of the program: the toolkit's own texts (standard buttons, file dialogs)
// in Japanese, and the two fonts the windows name.
#pragma once

#include <QFont>
#include <QString>

class QCoreApplication;

namespace velmora {

// Loads the toolkit's Japanese translations into the application; false when they are not
// installed (the standard buttons then keep the toolkit's English texts).
bool InstallJapaneseTranslations(QCoreApplication& app);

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

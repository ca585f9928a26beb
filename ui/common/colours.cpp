/*
 * Converts between the integers of the settings file and Qt colours. Negative integers are looked
 * up in the application's current palette, others are split into bytes. The way back yields only
 * the byte form, so a system colour that is stored again becomes a fixed one.
 */
#include "ui/common/colours.h"

#include <QApplication>
#include <QPalette>
#include <array>

namespace velmora {

QColor ColourFromStored(std::int32_t stored) {
  if (stored < 0) {
    // The system colours in their traditional order, as the desktop palette offers them.
    using R = QPalette::ColorRole;
    static constexpr std::array<R, 21> Roles{
        R::Button,    R::Window,      R::Highlight,       R::Mid,        R::Window,
        R::Base,      R::WindowText,  R::WindowText,      R::Text,       R::HighlightedText,
        R::Button,    R::Button,      R::Dark,            R::Highlight,  R::HighlightedText,
        R::Button,    R::Dark,        R::PlaceholderText, R::ButtonText, R::Text,
        R::Light};
    // -1 gives index 0 and -21 gives 20, the last role; -22 gives 21 and ends as yellow.
    const int index = -stored - 1;
    if (index < static_cast<int>(Roles.size()))
      return QApplication::palette().color(Roles[static_cast<std::size_t>(index)]);
    return QColor(255, 255, 0);
  }
  return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

std::int32_t StoredFromColour(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

}  // namespace velmora

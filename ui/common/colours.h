// Colours as the settings file stores them: red + green*256 + blue*65536, a palette-relative
// value (0x01xxxxxx, 0x02xxxxxx) whose low three bytes are red, green and blue, or -1..-21 for
// the 21 system colours of the desktop (scroll bar, desktop, active caption, ...).
#pragma once

#include <QColor>
#include <cstdint>

namespace velmora {

QColor ColourFromStored(std::int32_t stored);
std::int32_t StoredFromColour(const QColor& colour);

}  // namespace velmora

// Window places as the settings file keeps them: Top and Left of the frame, Width and Height of
// the window without its frame.
#pragma once

#include "settings/settings_file.h"

class QWidget;

namespace velmora {

WindowPlace PlaceOf(const QWidget& window);
void ApplyPlace(QWidget& window, const WindowPlace& place);
// place when its top strip lies on one of the screens, else fallback: a window moved to a
// screen that is no longer attached would otherwise open where nobody can see it.
WindowPlace VisiblePlace(const WindowPlace& place, const WindowPlace& fallback);

}  // namespace velmora

// Window places as the settings file keeps them: Top and Left of the frame, Width and Height of
// the window without its frame.
#pragma once

#include "settings/settings_file.h"

class QRect;
class QWidget;

namespace velmora {

WindowPlace PlaceOf(const QWidget& window);
void ApplyPlace(QWidget& window, const WindowPlace& place);
// A place from the settings file: fitted to the available area of the screen its top strip
// lies on, else fallback. A window moved to a screen that is no longer attached would open
// where nobody can see it, and one of 32767 x 32767 pixels from a hand-edited file would take
// gigabytes for its picture.
WindowPlace VisiblePlace(const WindowPlace& place, const WindowPlace& fallback);
// place made no larger than area and then moved, as little as it takes, into area.
WindowPlace FitPlaceToArea(const WindowPlace& place, const QRect& area);
// The largest width or height of a screen: what a picture of a window can ever show.
int LargestScreenSide();

}  // namespace velmora

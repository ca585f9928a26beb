/*
 * Carries window positions and sizes between widgets and the settings' WindowPlace, and brings a
 * stored place back onto a screen. VisiblePlace picks the screen and FitPlaceToArea does the
 * fitting.
 */
#include "ui/common/window_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velmora {
namespace {

// A plain cast would wrap 40000 to -25536; this gives 32767.
std::int16_t Clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

WindowPlace PlaceOf(const QWidget& window) {
  return {Clamp16(window.y()), Clamp16(window.x()), Clamp16(window.width()),
          Clamp16(window.height())};
}

void ApplyPlace(QWidget& window, const WindowPlace& place) {
  window.move(place.Left, place.Top);
  window.resize(place.Width, place.Height);
}

WindowPlace FitPlaceToArea(const WindowPlace& place, const QRect& area) {
  if (area.isEmpty()) return place;
  // The size is limited first, so that the upper bounds for left and top never fall below the
  // lower ones. In an area 1920 wide from 0, Left 1800 with Width 540 becomes 1380.
  const int width = std::clamp<int>(place.Width, 1, area.width());
  const int height = std::clamp<int>(place.Height, 1, area.height());
  const int left = std::clamp<int>(place.Left, area.left(), area.left() + area.width() - width);
  const int top = std::clamp<int>(place.Top, area.top(), area.top() + area.height() - height);
  return {Clamp16(top), Clamp16(left), Clamp16(width), Clamp16(height)};
}

WindowPlace VisiblePlace(const WindowPlace& place, const WindowPlace& fallback) {
  // At least this much of the caption strip must be on a screen to reach the window.
  constexpr int MinVisibleWidth = 40;
  constexpr int MinVisibleHeight = 10;
  const QRect strip(place.Left, place.Top, place.Width, std::min<int>(place.Height, 30));
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = strip.intersected(screen->geometry());
    // The first screen that shows enough wins. A place under 40 pixels wide or 10 high never
    // passes and gets fallback.
    if (common.width() >= MinVisibleWidth && common.height() >= MinVisibleHeight)
      return FitPlaceToArea(place, screen->availableGeometry());
  }
  return fallback;
}

// Returns 0 when there is no screen.
int LargestScreenSide() {
  int side = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QSize size = screen->geometry().size();
    side = std::max({side, size.width(), size.height()});
  }
  return side;
}

}  // namespace velmora

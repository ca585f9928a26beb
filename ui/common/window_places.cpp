#include "ui/common/window_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velmora {
namespace {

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

WindowPlace VisiblePlace(const WindowPlace& place, const WindowPlace& fallback) {
  // At least this much of the caption strip must be on a screen to reach the window.
  constexpr int MinVisibleWidth = 40;
  constexpr int MinVisibleHeight = 10;
  const QRect strip(place.Left, place.Top, place.Width, std::min<int>(place.Height, 30));
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = strip.intersected(screen->geometry());
    if (common.width() >= MinVisibleWidth && common.height() >= MinVisibleHeight) return place;
  }
  return fallback;
}

}  // namespace velmora

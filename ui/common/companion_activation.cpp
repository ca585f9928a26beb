/*
 * Watches the application's focus changes and calls back when the focus reaches the watched window
 * directly from one of its companions. The program's last focused window is remembered between
 * changes for this comparison.
 */
#include "ui/common/companion_activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace velmora {

CompanionActivation::CompanionActivation(QWidget& window, Companions companions,
                                         std::function<void()> activated)
    : QObject(&window), window_(window), companions_(std::move(companions)),
      activated_(std::move(activated)) {
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
          &CompanionActivation::FocusWindowChanged);
}

void CompanionActivation::FocusWindowChanged(QWindow* now) {
  if (!now) return;  // the program lost the focus: the last of its windows still counts
  // Worked out before last_ is overwritten. After a visit to another program last_ is still this
  // window, and last_ != now keeps that return from counting.
  const bool cameFromCompanion =
      now == window_.windowHandle() && last_ != now && IsCompanion(last_);
  last_ = now;
  if (cameFromCompanion) activated_();
}

bool CompanionActivation::IsCompanion(const QWindow* window) const {
  // Without this test a null window would match a companion whose windowHandle() is still null.
  if (!window) return false;
  for (const QWidget* w : companions_())
    if (w && w->windowHandle() == window) return true;
  return false;
}

}  // namespace velmora

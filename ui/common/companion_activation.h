// The activation of a window from another of the program's windows. The board window and the
// search window act when the user comes to them from a companion window; a message box or one
// of the toolkit's standard dialogs handing the focus back does not count, nor does the program
// getting the focus back from another program (its last window still counts as the one before).
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;
class QWindow;

namespace velmora {

class CompanionActivation final : public QObject {
 public:
  using Companions = std::function<std::vector<const QWidget*>()>;

  // Owned by window. activated runs whenever window becomes the focus window straight from one
  // of companions() (asked at that moment; null entries stand for windows not made yet).
  CompanionActivation(QWidget& window, Companions companions, std::function<void()> activated);

 private:
  void FocusWindowChanged(QWindow* now);
  bool IsCompanion(const QWindow* window) const;

  QWidget& window_;
  Companions companions_;
  std::function<void()> activated_;
  QPointer<QWindow> last_;
};

}  // namespace velmora

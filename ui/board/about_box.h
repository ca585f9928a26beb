// AboutBox: the version box of the Help menu, shown modally.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;

namespace velmora {

// The version text of the digits "348": "3.48".
QString VersionText();

class AboutBox final : public QDialog {
  Q_OBJECT
 public:
  AboutBox();
  // OK hides the box; then the board window comes to the front.
  void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
  void Dismiss();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void()> onClosed_;
};

}  // namespace velmora

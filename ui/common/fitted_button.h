// A push button of a fixed size whose caption may be wider than the button (a translation, a
// large font): the caption is drawn in a font just small enough to fit, so that none of it is
// cut. text() is always the whole caption.
#pragma once

#include <QPushButton>

namespace velmora {

class FittedButton final : public QPushButton {
  Q_OBJECT
 public:
  FittedButton(const QString& caption, QWidget* parent);

  // The font the caption is drawn in: the button's own, or a smaller one where that is too wide.
  QFont ShownFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmora

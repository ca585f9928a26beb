// A label of one line for a counter or a short status: a text that the window's font makes
// wider than the label is drawn in a font just small enough to fit, so that no part of it is
// cut; the label grows to the font's line height, never below the height it was laid out with.
// text() is always the whole text.
#pragma once

#include <QFont>
#include <QLabel>

namespace velmora {

// font, or a smaller size of it in which text is at most room pixels wide.
QFont FontToFit(const QFont& font, const QString& text, double room);

class FittedLabel final : public QLabel {
  Q_OBJECT
 public:
  explicit FittedLabel(QWidget* parent = nullptr);

  // The font the text is drawn in: the label's own, or a smaller one where that is too wide.
  QFont ShownFont() const;
  // The height that holds a line of the label's font.
  int LineHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitHeight();

  int layoutHeight_ = 0;  // the height it was first given
};

}  // namespace velmora

// The search window's run status label: the file a run reads, or how the run ended. A path too
// long for the label's lines loses its beginning to "…", so that the file name and "検索中" at
// its end stay readable; text() is always the whole text.
#pragma once

#include <QLabel>

namespace velmora {

class RunStatusLabel final : public QLabel {
  Q_OBJECT
 public:
  explicit RunStatusLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmora

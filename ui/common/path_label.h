// A label that shows a folder path. A path wider than the label loses its beginning to "…", so
// that the last folders stay readable; the whole path is the tool tip.
#pragma once

#include <QLabel>

namespace velmora {

class PathLabel final : public QLabel {
  Q_OBJECT
 public:
  explicit PathLabel(QWidget* parent = nullptr);

  void SetPath(const QString& path);
  // The whole path, whatever part of it the label shows.
  const QString& Path() const { return path_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Elide();

  QString path_;
};

}  // namespace velmora

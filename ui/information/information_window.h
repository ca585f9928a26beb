// InformationWindow: the information window beside the board window. ListBox1 shows the information
// list of the record shown, ListBox2 (at the same place) the scoring result and the search hit
// information; exactly one of them is visible. Below them memComment shows the comment of the
// move on the board. The hidden Memo2 is the work area of the clipboard exports. Rows, and the
// comment's least height, follow the window's font.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "settings/settings_file.h"

class QListWidget;
class QPlainTextEdit;

namespace velmora {

struct RecordViews;

class InformationWindow final : public QWidget {
  Q_OBJECT
 public:
  // FormCreate: the window's place comes from the settings file's line when the file existed.
  explicit InformationWindow(const SettingsData& settings);

  QListWidget* ListBox1() const { return recordList_; }
  QListWidget* ListBox2() const { return secondList_; }
  QPlainTextEdit* Memo2() const { return copiedText_; }
  QPlainTextEdit* MoveComment() const { return comment_; }

  // The information list visible, the second list emptied and hidden.
  void ShowRecordList();
  // The second list visible, the information list hidden.
  void ShowSecondList();
  // ListBox1 := the information list of the views; the file name line is shown as the path it
  // is, the record's lines in the record's charset.
  void SetRecordLines(const RecordViews& views);
  // The comment of the move on the board; the text shown stays (and keeps its scrolling)
  // while it does not change.
  void ShowComment(const QString& text);
  // Puts the window beside another: the same top, its left edge at the other's right edge.
  void PlaceBeside(const QWidget& window);
  // Called when the user closes the window: it is hidden and the board window comes to front.
  void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void LayOut();

  QListWidget* recordList_;
  QListWidget* secondList_;
  QPlainTextEdit* copiedText_;
  QPlainTextEdit* comment_;
  std::function<void()> onClosed_;
};

}  // namespace velmora

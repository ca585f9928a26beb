// InformationWindow: the information window beside the board window. Its record list shows
// the information lines of the record shown; the second list, at the same place, the scoring
// result and what the search shows of a hit; exactly one of them is visible. Below them the
// comment of the move on the board. A hidden text keeps the lines of the last clipboard export.
// Rows, and the comment's least height, follow the window's font. The other windows tell it what
// to show through the functions below; its widgets are its own.
#pragma once

#include <QStringList>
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
  // The window's place comes from the settings file's line when the file existed.
  explicit InformationWindow(const SettingsData& settings);

  // The record list visible, the second list emptied and hidden.
  void ShowRecordList();
  // The record list := the information list of the views; the file name line is shown as the
  // path it is, the record's lines in the record's charset. Which list is visible stays.
  void SetRecordLines(const RecordViews& views);
  void ClearRecordLines();
  // What a read of the search leaves: both lists empty, the record list visible. Only what
  // differs is changed, since a run reads thousands of records.
  void ClearForRead();

  // The second list visible, the record list hidden.
  void ShowSecondList();
  void ClearSecondList();
  // The second list visible with the lines of a scoring, in place of what it held.
  void ShowScoreLines(const QStringList& lines);
  // Back from scoring: the record list visible again; the second list keeps its lines, hidden.
  void HideScoreLines();

  // The comment of the move on the board; the text shown stays (and keeps its scrolling)
  // while it does not change.
  void ShowComment(const QString& text);
  // The lines of the last clipboard export, kept in the hidden text.
  void KeepCopiedLines(const QStringList& lines);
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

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
#include <optional>
#include <string>

#include "settings/settings_file.h"

class QListWidget;
class QPlainTextEdit;

namespace velmora {

class InformationLines;
struct RecordCharset;
struct RecordViews;

class InformationWindow final : public QWidget {
  Q_OBJECT
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window's place comes from the settings file's line when the file existed.
  explicit InformationWindow(const SettingsData& settings);

  // The record list visible, the second list emptied and hidden.
  void ShowRecordList();
  // The record list := the game information of the views' information list: the file name
  // line, shown as the path it is, the header lines and the properties of the game, in the
  // record's charset; comments are no part of it (the comment below shows the move's). The
  // comment below is emptied, and cannot be edited until the board window says so. Which list
  // is visible stays.
  void SetRecordLines(const RecordViews& views);
  // The same from lines given in place of the views' list.
  void SetRecordLines(const InformationLines& lines, const RecordCharset& charset);
  void ClearRecordLines();
  // What a read of the search leaves: both lists empty, the record list visible. Only what
  // differs is changed, since a run reads thousands of records.
  void ClearForRead();

  // The second list visible, the record list hidden.
  void ShowSecondList();
  void ClearSecondList();
  // The second list visible with the lines of a scoring, in place of what it held.
  void ShowScoreLines(const QStringList& lines);
  // Back from scoring: the record list visible again; the score goes with the scoring, so that
  // no other window shows it in the second list later.
  void HideScoreLines();

  // The comment of the move on the board; the text shown stays (and keeps its scrolling)
  // while it does not change. An edit not yet taken is dropped.
  void ShowComment(const QString& text);
  // Whether the comment can be edited (the board window's record), or only read.
  void SetCommentEditable(bool editable);
  // The comment as edited since it was shown, once: none when it was not edited. The board
  // window takes it before it leaves the move, and when the comment loses the focus
  // (CommentEdited).
  std::optional<QString> TakeEditedComment();
  // The lines of the last clipboard export, kept in the hidden text.
  void KeepCopiedLines(const QStringList& lines);
  // Puts the window beside another: the same top, its left edge at the other's right edge.
  void PlaceBeside(const QWidget& window);
  // Called when the user closes the window: it is hidden and the board window comes to front.
  void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

 signals:
  // The comment was edited and lost the focus: TakeEditedComment has the text.
  void CommentEdited();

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
  QString shownComment_;  // the text last shown, which an edit departs from
  std::function<void()> onClosed_;
};

}  // namespace velmora

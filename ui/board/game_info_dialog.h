// GameInfoDialog: the game information of a game's root node (players and ranks, date, event,
// result, komi, handicap, rules and the rest), one line each. The values come as the record's
// bytes and go back as bytes in its charset: a field left as it was shown keeps its bytes,
// whatever they were; a field typed in is written in the record's charset.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "records/charset.h"
#include "records/game_info_fields.h"

class QLineEdit;

namespace velmora {

class Dialogs;

class GameInfoDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit GameInfoDialog(Dialogs& dialogs, QWidget* parent = nullptr);

  // Shows values (in charset's texts) modally through the dialogs: the new values on OK, none on
  // キャンセル.
  std::optional<GameInfoValues> Edit(const GameInfoValues& values, const RecordCharset& charset);

  // The steps of Edit, for a dialog that is shown without waiting: the fields filled from values;
  // OK, which closes with Accepted and keeps the values typed, or names the first field typed
  // in that cannot stand (komi or handicap that is no such number, a character the charset has
  // no form for) and stays open with that field focused; the values set, or those of the OK.
  void SetValues(const GameInfoValues& values, const RecordCharset& charset);
  void Confirm();
  const GameInfoValues& Values() const { return confirmed_; }

 private:
  QString ProblemText(std::size_t field, const std::string& problem) const;

  Dialogs& dialogs_;
  std::array<QLineEdit*, GameInfoFields.size()> edits_{};
  std::array<QString, GameInfoFields.size()> labels_;
  GameInfoValues shown_;                                   // the bytes the fields were filled from
  std::array<QString, GameInfoFields.size()> shownTexts_;  // and their texts as shown
  RecordCharset charset_;
  GameInfoValues confirmed_;
};

}  // namespace velmora

// The game against the computer on the board window: the game information a new game writes in
// its root (the players' names, komi, rules, handicap and date), free handicap stones placed by
// Black's presses before the first move, two passes in a row that end the game in scoring, and
// a resignation, by the person (対局 → 投了) or the engine, that writes the result.
#include <QDate>

#include "core/replay.h"
#include "core/scoring.h"
#include "records/edited_record.h"
#include "records/game_walk.h"
#include "ui/board/board_window.h"
#include "ui/board/engine_messages.h"
#include "ui/board/game_tree_panel.h"
#include "ui/common/dialogs.h"
#include "ui/common/text_codec.h"

namespace velmora {

void BoardWindow::WriteNewGameInformation() {
  if (newGame_.KomiText.isEmpty()) return;  // a bare new record
  // Names, date and komi are the fixed layout's; the rules and the handicap join them in the
  // root; they belong to the new game and are no edit to undo.
  views_.GameInfo[PB] = EncodeRecordText(newGame_.BlackName, views_.Charset);
  views_.GameInfo[PW] = EncodeRecordText(newGame_.WhiteName, views_.Charset);
  views_.GameInfo[DT] = QDate::currentDate().toString(Qt::ISODate).toStdString();
  views_.GameInfo[KM] = newGame_.KomiText.toStdString();
  walk_ = WalkOf(TreeOfRecord(record_, views_));
  std::vector<std::pair<std::string, std::string>> more{
      {"RU", newGame_.Rules == GameRules::Chinese ? "Chinese" : "Japanese"}};
  if (newGame_.HandicapCount >= 2) more.emplace_back("HA", std::to_string(newGame_.HandicapCount));
  SetProperties(walk_.Tree, RootNode, more, walk_.Current);
  recordLine_.clear();
  SetUpTreePosition();
  if (treePanel_) {
    treePanel_->SetTree(&walk_.Tree, record_.BoardSize);
    treePanel_->SetCurrent(walk_.Current, walk_.Line);
  }
}

GameRules BoardWindow::RulesOfRecord() const {
  if (walk_.Tree.Nodes.empty()) return GameRules::Japanese;
  const auto rules = NodeValue(walk_.Tree, RootNode, "RU");
  if (!rules) return GameRules::Japanese;
  const QString text = FromUtf8(std::string(*rules)).trimmed().toLower();
  return text.startsWith(QStringLiteral("chinese")) || text.startsWith(QStringLiteral("cn"))
             ? GameRules::Chinese
             : GameRules::Japanese;
}

void BoardWindow::PlaceHandicapStone(int x, int y) {
  if (modes_.HandicapToPlace <= 0 || position_.Board[x][y] != Empty) return;
  // No move has been played yet: the new game is set up again with one stone more.
  record_.HandicapStones += static_cast<char>('a' + x - 1);
  record_.HandicapStones += static_cast<char>('a' + y - 1);
  record_.HandicapCount = static_cast<Int16>(record_.HandicapStones.size() / 2);
  --modes_.HandicapToPlace;
  ResetBoard();
  SetStartPosition(record_, position_);
  TakeTree();
  WriteNewGameInformation();
  modes_.RecordModified = false;
  ShowTreeInformation();
  RefreshActions();
  PaintBoard(false);
  ShowStatusLine(QString());
  // With the last stone White has the move: the computer playing White answers at once.
  if (modes_.HandicapToPlace == 0 && modes_.ComputerSides == 1) ComputerReply();
  ShowCurrentMove();
}

bool BoardWindow::EndedByPasses() {
  if (modes_.ComputerSides == 0 && !modes_.GameEnded) return false;
  const int k = position_.CurrentMove;
  if (k < 2 || record_.MoveY[static_cast<std::size_t>(k)] != 0 ||
      record_.MoveY[static_cast<std::size_t>(k - 1)] != 0)
    return false;
  passesEnded_ = true;
  resultEdits_ = 0;
  ScorePosition();  // the engine's dead stones are asked for there
  return true;
}

void BoardWindow::WriteScoredResult() {
  if (!passesEnded_ || !modes_.ScoringMode) return;
  const int komi = KomiOfRecord().value_or(Komi{}).Hundredths;
  const ScoreTotals totals = RulesOfRecord() == GameRules::Chinese
                                 ? AreaTotalsOf(scoring_, record_.BoardSize)
                                 : TotalsOf(scoring_);
  const int lead = WhiteLeadWithKomi(totals, Komi{komi});
  const std::string result = lead == 0  ? std::string("0")
                             : lead > 0 ? "W+" + PointsText(lead)
                                        : "B+" + PointsText(-lead);
  // The result of the count before is replaced, not kept as an edit of its own.
  if (resultEdits_ != 0 && walk_.Edits == resultEdits_) velmora::UndoEdit(walk_);
  std::optional<TreeChange> change =
      SetProperties(walk_.Tree, RootNode, {{"RE", result}}, walk_.Current);
  if (change) KeepEdit(walk_, std::move(*change));
  resultEdits_ = walk_.Edits;
  if (treePanel_) treePanel_->Refresh();
  MarkRecordModified();
  ShowTreeInformation();
}

void BoardWindow::WriteResult(const std::string& result) {
  modes_.GameEnded = true;
  ApplyEdit(SetProperties(walk_.Tree, RootNode, {{"RE", result}}, walk_.Current));
  RefreshActions();
}

void BoardWindow::Resign() {
  if (modes_.ComputerSides != 1 || modes_.GameEnded || modes_.ScoringMode) return;
  StopComputerThinking();  // the person resigns also while the computer thinks
  const Int16 colour = modes_.BlackPlayer == Player::Person ? Black : White;
  TakeCommentEdit();
  WriteResult(colour == Black ? "W+R" : "B+R");
  ShowStatusLine(ResignMessage(colour));
  dialogs_.Information(this, ResignMessage(colour));
}

}  // namespace velmora

// End-of-game scoring on the board window: 終局処理 counts the position shown, presses mark dead
// chains and count again, 対局画面に戻る returns to the game where it stood. The count works on
// a copy of the board; the game's position is never changed. With an engine running, its
// judgement of the dead stones is asked for in the background and marks them first.
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "core/replay.h"
#include "records/record_texts.h"
#include "ui/board/board_window.h"
#include "ui/board/engine_host.h"
#include "ui/board/game_texts.h"
#include "ui/board/score_canvas.h"
#include "ui/common/board_image.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {

void BoardWindow::ScorePosition() {
  ShowInformationWindow();                    // the result goes there
  const bool entering = !modes_.ScoringMode;  // not a rerun after a marking
  if (entering) {
    StopComputerThinking();
    engineDeadLabels_.clear();
  }
  modes_.ScoringMode = true;
  // Every scoring offers the way back, its button over the row of tool buttons.
  modes_.BackToGame = WayBack::Offered;
  backToGameButton_->move(backToGameButton_->x(), 8);
  RefreshActions();
  backToGameButton_->raise();
  // Every count starts from a fresh picture of the board as scored, so that no mark of a point
  // that is no longer territory stays on the screen.
  PrepareScoreBoard(record_, position_, scoring_);
  DrawScoredPosition();
  ScoreCanvas marks(canvas_, *boardImage_);
  RunScoring(record_, position_, scoring_, marks);
  ShowScoreResult();
  WriteScoredResult();
  if (entering) RequestDeadStones();
  boardImage_->RepaintNow();
}

void BoardWindow::MarkDeadChainAt(int x, int y) {
  // A chain the engine marked dead comes back at a press: that is how its judgement is corrected.
  const auto engineMarked =
      std::find(engineDeadLabels_.begin(), engineDeadLabels_.end(), position_.BoardMoveNo[x][y]);
  if (engineMarked != engineDeadLabels_.end() &&
      ReviveDeadChain(record_, position_, scoring_, x, y)) {
    engineDeadLabels_.erase(engineMarked);
    ScorePosition();
    return;
  }
  ScoreCanvas marks(canvas_, *boardImage_);
  if (!MarkDeadChain(record_, position_, scoring_, x, y, marks)) return;  // empty, or dead
  ScorePosition();
}

// With an engine that judges dead stones, 終局処理 asks it about the position scored; its
// answer marks those chains as a press would.
void BoardWindow::RequestDeadStones() {
  if (!engine_ || engine_->State() != EngineHost::Status::Ready ||
      !engine_->Identity().Features.FinalStatusList)
    return;
  asked_.Asked = PositionShown();
  BeginThinking(ComputerRequest::Kind::DeadStones, engine_->RequestDeadStones(asked_.Asked));
}

void BoardWindow::OnDeadStones(int request, const gtp::DeadStonesAnswer& answer) {
  if (asked_.What != ComputerRequest::Kind::DeadStones || request != asked_.Number) return;
  const gtp::EnginePosition asked = std::move(asked_.Asked);
  EndThinking();
  RestoreStatusLine();
  if (!modes_.ScoringMode || asked != PositionShown()) return;
  if (answer.Error) {
    // An engine without the judgement leaves the marking to the person, as without an engine.
    if (answer.Error.Kind != gtp::ErrorKind::Unsupported)
      ComputerFault(answer.Error, DeadStonesTimeLimit(engine_->TimeLimit()));
    return;
  }
  ScoreCanvas marks(canvas_, *boardImage_);
  bool marked = false;
  for (const BoardPoint& stone : answer.Stones) {
    const Int16 label = position_.BoardMoveNo[stone.x][stone.y];
    if (!MarkDeadChain(record_, position_, scoring_, stone.x, stone.y, marks)) continue;
    engineDeadLabels_.push_back(label);
    marked = true;
  }
  if (marked) ScorePosition();
}

// The board as scored: the game's stones without the chains marked dead, the last move's mark
// on its stone while that stone counts, and no markup or next moves, which the territory marks
// would cover.
void BoardWindow::DrawScoredPosition() {
  const auto scored = std::make_unique<Position>(position_);
  const int n = record_.BoardSize;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (scoring_.ScoreBoard[x][y] == Empty) scored->Board[x][y] = Empty;
  canvas_.DrawBoardPicture(record_, *scored, BoardMarks{});
}

std::optional<Komi> BoardWindow::KomiOfRecord() const {
  // The root's komi, as a new game or the game information sets it.
  std::string komiText(KomiText(views_));
  if (!walk_.Tree.Nodes.empty())
    if (const auto root = NodeValue(walk_.Tree, RootNode, "KM")) komiText = *root;
  return ParseKomi(komiText, record_.BoardSize);
}

void BoardWindow::ShowScoreResult() {
  QStringList lines = ScoreLinesText(scoring_);
  QString boardResult = lines.back();
  // A record that gives its komi gets the result with komi after the board's.
  const std::optional<Komi> komi = KomiOfRecord();
  if (komi) lines.push_back(KomiResultText(scoring_, *komi));
  // Chinese rules count the stones on the board with the territory: that count decides.
  if (RulesOfRecord() == GameRules::Chinese) {
    lines += AreaLinesText(scoring_, record_.BoardSize, komi);
    boardResult = lines.back();
  }
  if (informationWindow_) {
    informationWindow_->ShowScoreLines(lines);
    informationWindow_->PlaceBeside(*this);
  }
  ShowStatusLine(boardResult);
}

void BoardWindow::RestoreScoringPicture() {
  if (!modes_.ScoringMode) return;
  DrawScoredPosition();
  ScoreCanvas marks(canvas_, *boardImage_);
  DrawTerritoryMarks(record_, position_, scoring_, marks);
  ShowStatusLine(BoardResultText(scoring_));
  boardImage_->RepaintNow();
}

void BoardWindow::LeaveScoring() {
  StopComputerThinking();  // the dead stones are no longer asked for
  if (informationWindow_) informationWindow_->HideScoreLines();
  modes_.ScoringMode = false;
  passesEnded_ = false;
  modes_.BackToGame = WayBack::Chosen;
  scoring_.DeadStonesMarked = false;
  engineDeadLabels_.clear();
  RefreshActions();
  // The whole board from Board: the marks go, the stones marked dead come back.
  RedrawBoard();
  boardImage_->RepaintNow();
}

}  // namespace velmora

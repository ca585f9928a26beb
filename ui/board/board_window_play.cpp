// Play mode: a left press on the board plays a move after the node shown (or, with a tool of the
// menu 編集, sets up a stone or a mark there), a right press takes back the move last played by
// hand, パス plays a pass. A move the record already has at the node shown is followed; another
// move starts a new variation there, and the line it leaves stays as it was. The computer
// player's reply to a press is in board_window_computer.cpp; Black's free handicap stones and
// the end of a game in board_window_game.cpp.
#include "core/replay.h"
#include "ui/board/board_press.h"
#include "ui/board/board_window.h"
#include "ui/common/board_image.h"

namespace velmora {

void BoardWindow::PressBoard(Qt::MouseButton button, QPoint pos) {
  if (button == Qt::RightButton) {
    // A request to the engine is cancelled: while it thinks about its move, the person's move is
    // taken back with it; during scoring, its judgement of the dead stones is not waited for.
    const bool scoring = modes_.ScoringMode;
    StopComputerThinking();
    if (scoring) return;
    // A move played here goes with its node; a move of the file is only stepped back from.
    const NodeId node = walk_.Current;
    if (PlayedByHand(walk_, node) && walk_.Tree.Nodes[node].Children.empty()) {
      TakeCommentEdit();
      ApplyEdit(velmora::DeleteBranch(walk_.Tree, node, node));
    } else {
      PreviousMove();
    }
    return;
  }
  if (button != Qt::LeftButton) return;
  const std::optional<BoardPoint> point =
      PressedPoint(canvas_.View(), record_.BoardSize, pos.x(), pos.y());
  if (!point) return;
  if (modes_.ScoringMode) {
    MarkDeadChainAt(point->x, point->y);
    return;
  }
  if (tool_ != EditTool::Play) {
    TakeCommentEdit();
    StopComputerThinking();
    EditAt(point->x, point->y);
    return;
  }
  if (modes_.HandicapToPlace > 0) {  // Black's free handicap stones come first
    PlaceHandicapStone(point->x, point->y);
    return;
  }
  if (ComputerThinking()) return;  // the computer has the move
  // No ko and no suicide rule: an occupied point is the only move refused.
  if (position_.Board[point->x][point->y] != Empty) return;
  // A press on the next move of a variation goes there, whichever colour plays it.
  for (NodeId child : walk_.Tree.Nodes[walk_.Current].Children) {
    const std::optional<NodeMove> move = MoveOfNode(walk_.Tree, child, record_.BoardSize);
    if (move && !move->IsPass() && move->X == point->x && move->Y == point->y) {
      GoToNode(child);
      if (modes_.ComputerSides == 1) ComputerReply();
      RefreshActions();
      ShowCurrentMove();
      return;
    }
  }
  if (!AppendMove(static_cast<Int16>(point->x), static_cast<Int16>(point->y))) return;
  if (modes_.ComputerSides == 1) ComputerReply();
  RefreshActions();
  ShowCurrentMove();
}

bool BoardWindow::AppendMove(Int16 x, Int16 y) {
  // A record at its last possible move has no entry for another.
  if (position_.CurrentMove >= MaxMoves) return false;
  TakeCommentEdit();
  const NodeMove move{static_cast<Int16>(position_.LastColor == Black ? White : Black), x, y};
  MoveEdit edit = velmora::PlayMove(walk_.Tree, walk_.Current, move, record_.BoardSize);
  if (edit.Change) {
    ApplyEdit(std::move(edit.Change), true);
  } else {
    GoToNode(edit.Node);
  }
  return true;
}

// The computer answers a pass as any move, unless it ends the game: after a pass, a pass ends a
// game against the computer in scoring.
void BoardWindow::Pass() {
  if (ComputerThinking() || modes_.HandicapToPlace > 0) return;
  if (!AppendMove(1, 0)) return;  // row 0 is a pass
  if (!EndedByPasses() && modes_.ComputerSides == 1) ComputerReply();
  RefreshActions();
  ShowCurrentMove();
}

}  // namespace velmora

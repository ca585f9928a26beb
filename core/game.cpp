/*
 * Puts a board into its start state and checks that a position agrees with its own bookkeeping.
 * The InitGO for separate grids does the work, and the one for Game adds the scoring flags.
 * CheckInvariants changes nothing; it relies on the ring InitGO draws and on LastColor flipping
 * with every move.
 */
#include "core/game.h"

#include <algorithm>

namespace velmora {

const std::array<std::string_view, MaxBoardSize> RowLabels{
    "１", "２", "３", "４", "５", "６", "７", "８", "９", "10",
    "11", "12", "13", "14", "15", "16", "17", "18", "19"};
const std::array<std::string_view, MaxBoardSize> ColumnLabels{
    "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｊ", "Ｋ",
    "Ｌ", "Ｍ", "Ｎ", "Ｏ", "Ｐ", "Ｑ", "Ｒ", "Ｓ", "Ｔ"};

void InitGO(BoardGrid& board, BoardGrid& boardMoveNo, Int16& boardSize, Int16& lastColor,
            Int16& currentMove, Int16& blackPrisoners, Int16& whitePrisoners) {
  lastColor = White;  // so that Black plays first
  currentMove = 0;
  for (int x = 0; x < GridSpan; ++x) {
    for (int y = 1; y <= MaxBoardSize; ++y) {
      board[x][y] = Empty;
      boardMoveNo[x][y] = 0;
    }
  }
  // The ring lies on lines 0 and N+1; sizes outside 2..19 never reach here (the reader refuses
  // them), but the bound keeps the writes inside the arrays whatever the caller holds.
  const int n = std::clamp<int>(boardSize, 1, MaxBoardSize);
  for (int i = 0; i <= n + 1; ++i) {
    board[i][0] = OffBoard;
    board[0][i] = OffBoard;
    board[i][n + 1] = OffBoard;
    board[n + 1][i] = OffBoard;
  }
  blackPrisoners = 0;
  whitePrisoners = 0;
}

void InitGO(Game& game) {
  game.ScoringMode = false;
  game.DeadStonesMarked = false;
  InitGO(game.Board, game.BoardMoveNo, game.BoardSize, game.LastColor, game.CurrentMove,
         game.BlackPrisoners, game.WhitePrisoners);
}

std::string CheckInvariants(const Game& g) {
  const int n = g.BoardSize;
  // First, because n bounds the indexes below: n + 1 is at most 20.
  if (n < MinBoardSize || n > MaxBoardSize) return "board size out of range";
  for (int i = 0; i <= n + 1; ++i) {
    if (g.Board[i][0] != OffBoard || g.Board[0][i] != OffBoard || g.Board[i][n + 1] != OffBoard ||
        g.Board[n + 1][i] != OffBoard)
      return "off-board ring broken at line " + std::to_string(i);
  }
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const Int16 c = g.Board[x][y];
      if (c != Black && c != White && c != Empty)
        return "bad colour at " + std::to_string(x) + "," + std::to_string(y);
      if ((c == Empty) != (g.BoardMoveNo[x][y] == 0))
        return "label and colour disagree at " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  // Also keeps k inside CaptureCount in the loop below.
  if (g.CurrentMove < 0 || g.CurrentMove > g.MoveCount || g.MoveCount > MaxMoves)
    return "move numbers out of range";
  int logged = 0;
  int byBlack = 0;
  int byWhite = 0;
  // The colour of move k follows from LastColor, which flips with every move, passes included.
  for (int k = 1; k <= g.CurrentMove; ++k) {
    logged += g.CaptureCount[k];
    // With CurrentMove 5 and LastColor Black, moves 5, 3 and 1 are Black's, 4 and 2 White's.
    const bool sameParityAsCurrent = (g.CurrentMove - k) % 2 == 0;
    const Int16 colour = sameParityAsCurrent ? g.LastColor : static_cast<Int16>(-g.LastColor);
    (colour == Black ? byBlack : byWhite) += g.CaptureCount[k];
  }
  if (logged != g.CaptureLogLength) return "capture log length does not match the counts";
  if (byBlack != g.BlackPrisoners || byWhite != g.WhitePrisoners)
    return "prisoners do not match the capture counts";
  return {};
}

}  // namespace velmora

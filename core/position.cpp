#include "core/position.h"

#include <algorithm>

namespace velmora {

void ResetPosition(Position& p, Int16 boardSize) {
  p.LastColor = White;  // so that Black plays first
  p.CurrentMove = 0;
  for (int x = 0; x < GridSpan; ++x) {
    for (int y = 1; y <= MaxBoardSize; ++y) {
      p.Board[x][y] = Empty;
      p.BoardMoveNo[x][y] = 0;
    }
  }
  // The ring lies on lines 0 and N+1; sizes outside 2..19 never reach here (the reader refuses
  // them), but the bound keeps the writes inside the arrays whatever the caller holds.
  const int n = std::clamp<int>(boardSize, 1, MaxBoardSize);
  for (int i = 0; i <= n + 1; ++i) {
    p.Board[i][0] = OffBoard;
    p.Board[0][i] = OffBoard;
    p.Board[i][n + 1] = OffBoard;
    p.Board[n + 1][i] = OffBoard;
  }
  p.BlackPrisoners = 0;
  p.WhitePrisoners = 0;
}

std::string CheckInvariants(const Record& r, const Position& p) {
  const int n = r.BoardSize;
  if (n < MinBoardSize || n > MaxBoardSize) return "board size out of range";
  for (int i = 0; i <= n + 1; ++i) {
    if (p.Board[i][0] != OffBoard || p.Board[0][i] != OffBoard || p.Board[i][n + 1] != OffBoard ||
        p.Board[n + 1][i] != OffBoard)
      return "off-board ring broken at line " + std::to_string(i);
  }
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const Int16 c = p.Board[x][y];
      if (c != Black && c != White && c != Empty)
        return "bad colour at " + std::to_string(x) + "," + std::to_string(y);
      if ((c == Empty) != (p.BoardMoveNo[x][y] == 0))
        return "label and colour disagree at " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  if (p.CurrentMove < 0 || p.CurrentMove > r.MoveCount || r.MoveCount > MaxMoves)
    return "move numbers out of range";
  int logged = 0;
  int byBlack = 0;
  int byWhite = 0;
  for (int k = 1; k <= p.CurrentMove; ++k) {
    logged += p.CaptureCount[k];
    (ColorOfMove(r, k) == Black ? byBlack : byWhite) += p.CaptureCount[k];
  }
  if (logged != p.CaptureLogLength) return "capture log length does not match the counts";
  if (byBlack != p.BlackPrisoners || byWhite != p.WhitePrisoners)
    return "prisoners do not match the capture counts";
  return {};
}

}  // namespace velmora

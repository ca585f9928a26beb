#include "core/replay.h"

#include "core/notation.h"
#include "core/rules.h"

namespace velmora {

void DrawStones(const Record& r, const Position& p, BoardPainter& painter) {
  for (int x = 1; x <= r.BoardSize; ++x)
    for (int y = 1; y <= r.BoardSize; ++y)
      if (p.Board[x][y] != Empty)
        painter.DrawPoint(r, p, static_cast<Int16>(x), static_cast<Int16>(y), StoneMode, 0);
}

void SetStartPosition(const Record& r, Position& p, BoardPainter& painter) {
  p.CaptureLogLength = 0;
  int label = FirstFreeLabel;
  const std::string& stones = r.HandicapStones;
  if (!stones.empty()) {
    for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
      const auto [x, y] = PointOfLetters(stones[i], stones[i + 1]);
      if (!OnBoard(r.BoardSize, x, y)) continue;  // a stone off this board is not placed
      p.Board[x][y] = Black;
      p.BoardMoveNo[x][y] = static_cast<Int16>(label);
      ++label;
      if (label >= 32000) {  // a list far longer than the board: keep the labels in range
        p.ChainLabelCounter = static_cast<Int16>(label);
        CompactChainLabels(p, r.BoardSize);
        label = p.ChainLabelCounter + 1;
      }
    }
    p.LastColor = Black;
  } else {
    p.LastColor = White;
  }
  p.ChainLabelCounter = static_cast<Int16>(label);
  DrawStones(r, p, painter);
}

void BoardPainter::WriteMoveStatus(const Record& r, const Position& p) {
  WriteStatusLine(StatusLineText(r, p));
}

std::string StatusLineText(const Record& r, const Position& p) {
  std::string text = p.LastColor == Black ? "黒" : "白";
  text += std::to_string(p.CurrentMove);
  text += "手目  ";
  text += PointDisplayText(r.MoveX[p.CurrentMove], r.MoveY[p.CurrentMove]);
  text += "     ハマ黒";
  text += std::to_string(p.BlackPrisoners);
  text += "子：白";
  text += std::to_string(p.WhitePrisoners);
  text += "子";
  return text;
}

namespace {

// Move CurrentMove + 1. With skipDrawing (SkipDrawing, set only by the jump to the last move) the
// rules still erase the stones they capture, but nothing else is drawn and the status line stays.
void Advance(const Record& r, Position& p, BoardPainter& painter, bool skipDrawing) {
  if (p.CurrentMove >= r.MoveCount) return;
  ++p.CurrentMove;
  p.LastColor = static_cast<Int16>(-p.LastColor);
  const int k = p.CurrentMove;
  const int x = r.MoveX[k];
  const int y = r.MoveY[k];
  // DecodeMoves and play mode only store passes and points of the board; anything else is a pass.
  if (y != 0 && OnBoard(r.BoardSize, x, y)) {
    p.Board[x][y] = p.LastColor;  // whatever the point held
    ApplyMove(r, p, painter);
    if (skipDrawing) return;
    painter.DrawPoint(r, p, static_cast<Int16>(x), static_cast<Int16>(y), StoneMode, 1);
    if (k > 1) {
      const int px = r.MoveX[k - 1];
      const int py = r.MoveY[k - 1];
      // After a pass the previous point (1, 0) is on the ring: the older mark stays.
      if (p.Board[px][py] != Empty && p.Board[px][py] != OffBoard)
        painter.DrawPoint(r, p, static_cast<Int16>(px), static_cast<Int16>(py), StoneMode, 0);
    }
  } else {
    p.CaptureCount[k] = 0;
    if (skipDrawing) return;
  }
  painter.WriteMoveStatus(r, p);
}

}  // namespace

void StepForward(const Record& r, Position& p, BoardPainter& painter) {
  Advance(r, p, painter, false);
}

void StepBack(const Record& r, Position& p, BoardPainter& painter) {
  if (p.CurrentMove <= 0) return;
  const int k = p.CurrentMove;
  const int x = r.MoveX[k];
  const int y = r.MoveY[k];
  if (y == 0 || !OnBoard(r.BoardSize, x, y)) {  // a pass: nothing on the board changes
    --p.CurrentMove;
    p.LastColor = static_cast<Int16>(-p.LastColor);
    return;
  }
  const Int16 label = p.BoardMoveNo[x][y];
  p.Board[x][y] = Empty;
  p.BoardMoveNo[x][y] = 0;
  painter.DrawPoint(r, p, static_cast<Int16>(x), static_cast<Int16>(y), EraseMode, 0);
  UnapplyMove(r, p, label, painter);
  --p.CurrentMove;
  if (p.CurrentMove > 0) {
    const int px = r.MoveX[p.CurrentMove];
    const int py = r.MoveY[p.CurrentMove];
    if (py != 0)
      painter.DrawPoint(r, p, static_cast<Int16>(px), static_cast<Int16>(py), StoneMode, 1);
  }
  p.LastColor = static_cast<Int16>(-p.LastColor);
  painter.WriteMoveStatus(r, p);
}

void StepForwardTen(const Record& r, Position& p, BoardPainter& painter) {
  for (int i = 0; i < 10; ++i) StepForward(r, p, painter);
}

void StepBackTen(const Record& r, Position& p, BoardPainter& painter) {
  for (int i = 0; i < 10; ++i) StepBack(r, p, painter);
}

void JumpToLastMove(const Record& r, Position& p, BoardPainter& painter) {
  while (p.CurrentMove < r.MoveCount - 1) Advance(r, p, painter, true);
  DrawStones(r, p, painter);
  StepForward(r, p, painter);
}

}  // namespace velmora

#include "core/replay.h"

#include "core/notation.h"
#include "core/rules.h"

namespace velmora {

void DrawStones(const Game& g, BoardPainter& painter) {
  for (int x = 1; x <= g.BoardSize; ++x)
    for (int y = 1; y <= g.BoardSize; ++y)
      if (g.Board[x][y] != Empty)
        painter.DrawPoint(g, static_cast<Int16>(x), static_cast<Int16>(y), StoneMode, 0);
}

void SetStartPosition(Game& g, BoardPainter& painter) {
  g.CaptureLogLength = 0;
  int label = FirstFreeLabel;
  const std::string& stones = g.HandicapStones;
  if (!stones.empty()) {
    for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
      const int x = LetterValue(stones[i]) - 64;
      const int y = LetterValue(stones[i + 1]) - 64;
      if (!OnBoard(g.BoardSize, x, y)) continue;  // a stone off this board is not placed
      g.Board[x][y] = Black;
      g.BoardMoveNo[x][y] = static_cast<Int16>(label);
      ++label;
      if (label >= 32000) {  // a list far longer than the board: keep the labels in range
        g.ChainLabelCounter = static_cast<Int16>(label);
        CompactChainLabels(g);
        label = g.ChainLabelCounter + 1;
      }
    }
    g.LastColor = Black;
  } else {
    g.LastColor = White;
  }
  g.ChainLabelCounter = static_cast<Int16>(label);
  DrawStones(g, painter);
}

std::string StatusLineText(const Game& g) {
  std::string text = g.LastColor == Black ? "黒" : "白";
  text += std::to_string(g.CurrentMove);
  text += "手目  ";
  text += GyakuhenkanMain(g.MoveX[g.CurrentMove], g.MoveY[g.CurrentMove]);
  text += "     ハマ黒";
  text += std::to_string(g.BlackPrisoners);
  text += "子：白";
  text += std::to_string(g.WhitePrisoners);
  text += "子";
  return text;
}

void StepForward(Game& g, BoardPainter& painter) {
  if (g.CurrentMove >= g.MoveCount) return;
  ++g.CurrentMove;
  g.LastColor = static_cast<Int16>(-g.LastColor);
  const int k = g.CurrentMove;
  const int x = g.MoveX[k];
  const int y = g.MoveY[k];
  // Henkan and play mode only store passes and points of the board; anything else is a pass.
  if (y != 0 && OnBoard(g.BoardSize, x, y)) {
    g.Board[x][y] = g.LastColor;  // whatever the point held
    ApplyMove(g, painter);
    if (g.SkipDrawing) return;
    painter.DrawPoint(g, static_cast<Int16>(x), static_cast<Int16>(y), StoneMode, 1);
    if (k > 1) {
      const int px = g.MoveX[k - 1];
      const int py = g.MoveY[k - 1];
      // After a pass the previous point (1, 0) is on the ring: the older mark stays.
      if (g.Board[px][py] != Empty && g.Board[px][py] != OffBoard)
        painter.DrawPoint(g, static_cast<Int16>(px), static_cast<Int16>(py), StoneMode, 0);
    }
  } else {
    g.CaptureCount[k] = 0;
    if (g.SkipDrawing) return;
  }
  painter.WriteStatusLine(StatusLineText(g));
}

void StepBack(Game& g, BoardPainter& painter) {
  if (g.CurrentMove <= 0) return;
  const int k = g.CurrentMove;
  const int x = g.MoveX[k];
  const int y = g.MoveY[k];
  if (y == 0 || !OnBoard(g.BoardSize, x, y)) {  // a pass: nothing on the board changes
    --g.CurrentMove;
    g.LastColor = static_cast<Int16>(-g.LastColor);
    return;
  }
  const Int16 label = g.BoardMoveNo[x][y];
  g.Board[x][y] = Empty;
  g.BoardMoveNo[x][y] = 0;
  painter.DrawPoint(g, static_cast<Int16>(x), static_cast<Int16>(y), EraseMode, 0);
  UnapplyMove(g, label, painter);
  --g.CurrentMove;
  if (g.CurrentMove > 0) {
    const int px = g.MoveX[g.CurrentMove];
    const int py = g.MoveY[g.CurrentMove];
    if (py != 0) painter.DrawPoint(g, static_cast<Int16>(px), static_cast<Int16>(py), StoneMode, 1);
  }
  g.LastColor = static_cast<Int16>(-g.LastColor);
  painter.WriteStatusLine(StatusLineText(g));
}

void StepForwardTen(Game& g, BoardPainter& painter) {
  for (int i = 0; i < 10; ++i) StepForward(g, painter);
}

void StepBackTen(Game& g, BoardPainter& painter) {
  for (int i = 0; i < 10; ++i) StepBack(g, painter);
}

void JumpToLastMove(Game& g, BoardPainter& painter) {
  g.SkipDrawing = true;
  while (g.CurrentMove < g.MoveCount - 1) StepForward(g, painter);
  DrawStones(g, painter);
  g.SkipDrawing = false;
  StepForward(g, painter);
}

}  // namespace velmora

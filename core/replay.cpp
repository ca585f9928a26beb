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

namespace {

// Puts down, or takes away, the stones set up once move k stands, logging what each replaced.
// With skipDrawing (the jump to the last move) only the points emptied are erased, as the rules
// erase the stones they capture; the jump draws every stone once at its end.
void ApplySetup(const Record& r, Position& p, int k, BoardPainter* painter,
                bool skipDrawing = false) {
  std::size_t from = 0;
  std::size_t to = 0;
  SetupRangeAfterMove(r, k, from, to);
  for (std::size_t i = from; i < to; ++i) {
    const SetupStone& s = r.Setup[i];
    if (!OnBoard(r.BoardSize, s.X, s.Y) || p.SetupLogLength >= MaxSetupStones) continue;
    p.SetupLog[static_cast<std::size_t>(p.SetupLogLength++)] = {
        EncodeCapturePoint(s.X, s.Y), p.Board[s.X][s.Y], p.BoardMoveNo[s.X][s.Y]};
    p.Board[s.X][s.Y] = s.Color;
    p.BoardMoveNo[s.X][s.Y] = s.Color == Empty ? Int16{0} : NextChainLabel(p, r.BoardSize);
    if (painter != nullptr && (s.Color == Empty || !skipDrawing))
      painter->DrawPoint(r, p, s.X, s.Y, s.Color == Empty ? EraseMode : StoneMode, 0);
  }
}

// Restores what the stones set up after move k replaced, in reverse order.
void UndoSetup(const Record& r, Position& p, int k, BoardPainter& painter) {
  std::size_t from = 0;
  std::size_t to = 0;
  SetupRangeAfterMove(r, k, from, to);
  for (std::size_t i = to; i > from; --i) {
    const SetupStone& s = r.Setup[i - 1];
    if (!OnBoard(r.BoardSize, s.X, s.Y) || p.SetupLogLength <= 0) continue;
    const Position::Replaced& was = p.SetupLog[static_cast<std::size_t>(--p.SetupLogLength)];
    int x = 0;
    int y = 0;
    DecodeCapturePoint(was.Point, x, y);
    p.Board[x][y] = was.Color;
    p.BoardMoveNo[x][y] = was.Label;
    painter.DrawPoint(r, p, static_cast<Int16>(x), static_cast<Int16>(y),
                      was.Color == Empty ? EraseMode : StoneMode, 0);
  }
}

}  // namespace

void SetStartPosition(const Record& r, Position& p, BoardPainter& painter) {
  p.CaptureLogLength = 0;
  p.SetupLogLength = 0;
  int label = FirstFreeLabel;
  const std::string& stones = r.HandicapStones;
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
  p.ChainLabelCounter = static_cast<Int16>(label);
  ApplySetup(r, p, 0, nullptr);
  p.LastColor = ColorBeforeFirstMove(r);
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
  const int k = p.CurrentMove;
  p.LastColor = ColorOfMove(r, k);
  const int x = r.MoveX[k];
  const int y = r.MoveY[k];
  // DecodeMoves and play mode only store passes and points of the board; anything else is a pass.
  if (y != 0 && OnBoard(r.BoardSize, x, y)) {
    p.Board[x][y] = p.LastColor;  // whatever the point held
    ApplyMove(r, p, painter);
    ApplySetup(r, p, k, &painter, skipDrawing);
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
    ApplySetup(r, p, k, &painter, skipDrawing);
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
  UndoSetup(r, p, k, painter);
  const int x = r.MoveX[k];
  const int y = r.MoveY[k];
  const bool pass = y == 0 || !OnBoard(r.BoardSize, x, y);
  if (!pass) {
    const Int16 label = p.BoardMoveNo[x][y];
    p.Board[x][y] = Empty;
    p.BoardMoveNo[x][y] = 0;
    painter.DrawPoint(r, p, static_cast<Int16>(x), static_cast<Int16>(y), EraseMode, 0);
    UnapplyMove(r, p, label, painter);
  }
  --p.CurrentMove;
  p.LastColor = p.CurrentMove > 0 ? ColorOfMove(r, p.CurrentMove) : ColorBeforeFirstMove(r);
  if (pass) return;  // a pass: nothing on the board changed
  if (p.CurrentMove > 0) {
    const int px = r.MoveX[p.CurrentMove];
    const int py = r.MoveY[p.CurrentMove];
    if (py != 0 && OnBoard(r.BoardSize, px, py) && p.Board[px][py] != Empty)
      painter.DrawPoint(r, p, static_cast<Int16>(px), static_cast<Int16>(py), StoneMode, 1);
  }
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

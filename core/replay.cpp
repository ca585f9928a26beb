/*
 * Moves a Position along a Record one move at a time, each step forward leaving what the matching
 * step back needs. Captured points go to one log; points changed by setup stones go to another,
 * with the colour and label they held. Both logs are used as stacks, so steps must be undone in
 * the reverse order they were made. The longer jumps and the replay are loops over the single
 * step, which expects a position already reset and given its start.
 */
#include "core/replay.h"

#include "core/notation.h"
#include "core/rules.h"

namespace velmora {

namespace {

// Puts down, or takes away, the stones set up once move k stands, logging what each replaced.
void ApplySetup(const Record& r, Position& p, int k) {
  std::size_t from = 0;
  std::size_t to = 0;
  SetupRangeAfterMove(r, k, from, to);
  for (std::size_t i = from; i < to; ++i) {
    const SetupStone& s = r.Setup[i];
    if (!OnBoard(r.BoardSize, s.X, s.Y) || p.SetupLogLength >= MaxSetupStones) continue;
    // The old colour and label are saved before the point is overwritten. A stone off the board
    // writes no entry, and UndoSetup passes over it too, popping none.
    p.SetupLog[static_cast<std::size_t>(p.SetupLogLength++)] = {
        EncodeCapturePoint(s.X, s.Y), p.Board[s.X][s.Y], p.BoardMoveNo[s.X][s.Y]};
    p.Board[s.X][s.Y] = s.Color;
    p.BoardMoveNo[s.X][s.Y] = s.Color == Empty ? Int16{0} : NextChainLabel(p, r.BoardSize);
  }
}

// Restores what the stones set up after move k replaced, in reverse order.
void UndoSetup(const Record& r, Position& p, int k) {
  std::size_t from = 0;
  std::size_t to = 0;
  SetupRangeAfterMove(r, k, from, to);
  // Last in, first out: if an empty point was set to Black and then cleared, the log holds empty,
  // then Black; popping Black first ends at empty, as before.
  for (std::size_t i = to; i > from; --i) {
    const SetupStone& s = r.Setup[i - 1];
    if (!OnBoard(r.BoardSize, s.X, s.Y) || p.SetupLogLength <= 0) continue;
    const Position::Replaced& was = p.SetupLog[static_cast<std::size_t>(--p.SetupLogLength)];
    int x = 0;
    int y = 0;
    DecodeCapturePoint(was.Point, x, y);
    p.Board[x][y] = was.Color;
    p.BoardMoveNo[x][y] = was.Label;
  }
}

}  // namespace

void SetStartPosition(const Record& r, Position& p) {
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
  // The counter ends one past the last label used: after two stones it is FirstFreeLabel + 2, and
  // the next label handed out is one more. ApplySetup draws from it, so it must be set first.
  p.ChainLabelCounter = static_cast<Int16>(label);
  ApplySetup(r, p, 0);
  p.LastColor = ColorBeforeFirstMove(r);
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

bool StepForward(const Record& r, Position& p) {
  if (p.CurrentMove >= r.MoveCount) return false;
  ++p.CurrentMove;
  const int k = p.CurrentMove;
  p.LastColor = ColorOfMove(r, k);
  const int x = r.MoveX[k];
  const int y = r.MoveY[k];
  // DecodeMoves and play mode only store passes and points of the board; anything else is a pass.
  if (y != 0 && OnBoard(r.BoardSize, x, y)) {
    p.Board[x][y] = p.LastColor;  // whatever the point held
    ApplyMove(r, p);
  } else {
    p.CaptureCount[k] = 0;
  }
  ApplySetup(r, p, k);
  return true;
}

bool StepBack(const Record& r, Position& p) {
  if (p.CurrentMove <= 0) return false;
  const int k = p.CurrentMove;
  // The setup stones went down last and may cover the move's own point, so they come off before
  // its label is read below.
  UndoSetup(r, p, k);
  const int x = r.MoveX[k];
  const int y = r.MoveY[k];
  if (y != 0 && OnBoard(r.BoardSize, x, y)) {
    // The label need not be k: when a later move that extended this chain was undone, the
    // remaining stones got a new one. UnapplyMove finds the rest of the chain by it, so it is read
    // before the point is cleared.
    const Int16 label = p.BoardMoveNo[x][y];
    p.Board[x][y] = Empty;
    p.BoardMoveNo[x][y] = 0;
    UnapplyMove(r, p, label);
  }
  --p.CurrentMove;
  p.LastColor = p.CurrentMove > 0 ? ColorOfMove(r, p.CurrentMove) : ColorBeforeFirstMove(r);
  return true;
}

int StepForwardTen(const Record& r, Position& p) {
  int steps = 0;
  while (steps < 10 && StepForward(r, p)) ++steps;
  return steps;
}

int StepBackTen(const Record& r, Position& p) {
  int steps = 0;
  while (steps < 10 && StepBack(r, p)) ++steps;
  return steps;
}

int JumpToLastMove(const Record& r, Position& p) {
  int steps = 0;
  while (StepForward(r, p)) ++steps;
  return steps;
}

void ReplayTo(const Record& r, Position& p, int k) {
  ResetPosition(p, r.BoardSize);
  SetStartPosition(r, p);
  while (p.CurrentMove < k && StepForward(r, p)) {
  }
}

}  // namespace velmora

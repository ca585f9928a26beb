#include "core/rules.h"

#include <array>

namespace velmora {
namespace {

// Working storage of one operation. A point is marked when it is pushed, so no point enters the
// stack twice and the 441 points of the arrays can never overflow it.
struct Flood {
  std::array<std::array<bool, GridSpan>, GridSpan> Marked{};
  std::array<Int16, 501> StackX{};
  std::array<Int16, 501> StackY{};
  int Top = 0;

  void Push(int x, int y) {
    StackX[Top] = static_cast<Int16>(x);
    StackY[Top] = static_cast<Int16>(y);
    ++Top;
  }
  void Pop(int& x, int& y) {
    --Top;
    x = StackX[Top];
    y = StackY[Top];
  }
  bool Empty() const { return Top == 0; }
};

// Labels near this value trigger a renumbering before more are handed out; at most 361 labels
// are in use at a time, so the renumbered range stays far below the 16-bit limit.
constexpr int LabelCompactionThreshold = 32000;

Int16 NextLabel(Position& p, int n) {
  if (p.ChainLabelCounter >= LabelCompactionThreshold) CompactChainLabels(p, static_cast<Int16>(n));
  ++p.ChainLabelCounter;
  return p.ChainLabelCounter;
}

// Every flagged point gets the label of its 4-connected flagged piece; pieces are found in scan
// order (x from 1 to N, y from 1 to N for each x) and each takes a new label.
void LabelFlaggedPieces(Position& p, int n,
                        std::array<std::array<bool, GridSpan>, GridSpan>& flagged) {
  Flood flood;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (!flagged[x][y]) continue;
      const Int16 label = NextLabel(p, n);
      flagged[x][y] = false;
      flood.Push(x, y);
      while (!flood.Empty()) {
        int px = 0;
        int py = 0;
        flood.Pop(px, py);
        p.BoardMoveNo[px][py] = label;
        for (const Direction& d : Neighbours) {
          const int qx = px + d.dx;
          const int qy = py + d.dy;
          if (qx < 1 || qx > n || qy < 1 || qy > n || !flagged[qx][qy]) continue;
          flagged[qx][qy] = false;
          flood.Push(qx, qy);
        }
      }
    }
  }
}

}  // namespace

Int16 NextChainLabel(Position& p, Int16 boardSize) { return NextLabel(p, boardSize); }

Int16 CountLiberties(const BoardGrid& board, int x, int y) {
  const Int16 c = board[x][y];
  if (c == Empty || c == OffBoard) return -1;
  Flood flood;
  Int16 liberties = 0;
  flood.Push(x, y);
  flood.Marked[x][y] = true;
  while (!flood.Empty()) {
    int px = 0;
    int py = 0;
    flood.Pop(px, py);
    for (const Direction& d : Neighbours) {
      const int qx = px + d.dx;
      const int qy = py + d.dy;
      if (flood.Marked[qx][qy]) continue;
      if (board[qx][qy] == c) {
        flood.Marked[qx][qy] = true;
        flood.Push(qx, qy);
      } else if (board[qx][qy] == Empty) {
        flood.Marked[qx][qy] = true;
        ++liberties;
      }
    }
  }
  return liberties;
}

MoveEffect ApplyMove(const Record& r, Position& p) {
  const int k = p.CurrentMove;
  MoveEffect effect;
  effect.LogStart = p.CaptureLogLength;
  const int sx = r.MoveX[k];
  const int sy = r.MoveY[k];
  const Int16 c = p.LastColor;
  p.CaptureCount[k] = 0;

  // The new stone and every stone now connected to it carry the label k.
  Flood flood;
  flood.Push(sx, sy);
  flood.Marked[sx][sy] = true;
  while (!flood.Empty()) {
    int px = 0;
    int py = 0;
    flood.Pop(px, py);
    p.BoardMoveNo[px][py] = static_cast<Int16>(k);
    for (const Direction& d : Neighbours) {
      const int qx = px + d.dx;
      const int qy = py + d.dy;
      if (p.Board[qx][qy] == c && !flood.Marked[qx][qy]) {
        flood.Marked[qx][qy] = true;
        flood.Push(qx, qy);
      }
    }
  }

  // Remove every opponent chain next to the stone that has no liberty left. A chain reached
  // again from a later direction is already gone.
  for (const Direction& d : Neighbours) {
    const int nx = sx + d.dx;
    const int ny = sy + d.dy;
    if (p.Board[nx][ny] != -c || CountLiberties(p.Board, nx, ny) != 0) continue;
    flood.Push(nx, ny);
    while (!flood.Empty()) {
      int px = 0;
      int py = 0;
      flood.Pop(px, py);
      if (p.Board[px][py] != -c) continue;  // pushed twice from two directions before removal
      ++p.CaptureCount[k];
      if (p.CaptureLogLength < CaptureLogCapacity)
        p.CaptureLog[p.CaptureLogLength++] = EncodeCapturePoint(px, py);
      p.BoardMoveNo[px][py] = 0;
      p.Board[px][py] = Empty;
      if (c == Black) {
        ++p.BlackPrisoners;
      } else {
        ++p.WhitePrisoners;
      }
      for (const Direction& e : Neighbours) {
        const int qx = px + e.dx;
        const int qy = py + e.dy;
        if (p.Board[qx][qy] == -c && !flood.Marked[qx][qy]) {
          flood.Marked[qx][qy] = true;
          flood.Push(qx, qy);
        }
      }
    }
  }
  effect.Stones = p.CaptureCount[k];
  effect.Logged = static_cast<Int16>(p.CaptureLogLength - effect.LogStart);
  return effect;
}

MoveEffect UnapplyMove(const Record& r, Position& p, Int16 label) {
  const int n = r.BoardSize;
  std::array<std::array<bool, GridSpan>, GridSpan> flagged{};

  // What is left of the chain that lost the stone falls apart into pieces with new labels.
  // Label 0 means the stone had already been covered by a later move onto its point: there is
  // no chain to split (and 0 would flag every empty point).
  if (label != 0) {
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) flagged[x][y] = p.BoardMoveNo[x][y] == label;
    LabelFlaggedPieces(p, n, flagged);
  }

  // Captured stones return in reverse order of their removal.
  const int k = p.CurrentMove;
  MoveEffect effect;
  const Int16 logEnd = p.CaptureLogLength;
  for (int i = 0; i < p.CaptureCount[k] && p.CaptureLogLength > 0; ++i) {
    --p.CaptureLogLength;
    int x = 0;
    int y = 0;
    DecodeCapturePoint(p.CaptureLog[p.CaptureLogLength], x, y);
    p.Board[x][y] = static_cast<Int16>(-p.LastColor);
    flagged[x][y] = true;
    ++effect.Stones;
    if (p.LastColor == Black) {
      --p.BlackPrisoners;
    } else {
      --p.WhitePrisoners;
    }
  }
  LabelFlaggedPieces(p, n, flagged);
  effect.LogStart = p.CaptureLogLength;
  effect.Logged = static_cast<Int16>(logEnd - p.CaptureLogLength);
  return effect;
}

void CompactChainLabels(Position& p, Int16 boardSize) {
  const int n = boardSize;
  // old label -> new label; labels from FirstFreeLabel on are at most 32768 - FirstFreeLabel
  // distinct values.
  std::array<Int16, 32768 - FirstFreeLabel> renamed{};
  Int16 next = FirstFreeLabel - 1;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const Int16 old = p.BoardMoveNo[x][y];
      if (old < FirstFreeLabel) continue;
      Int16& slot = renamed[static_cast<std::size_t>(old - FirstFreeLabel)];
      if (slot == 0) slot = ++next;
      p.BoardMoveNo[x][y] = slot;
    }
  }
  p.ChainLabelCounter = next;
}

}  // namespace velmora

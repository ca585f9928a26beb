/*
 * Turns rows of text into a board position and back, so that a test can state a board the way it
 * looks. Building resets the position to the size given by the number of rows, sets the stones,
 * then scans the board and floods each chain that has no label yet.
 */
#include "tests/core/board_text.h"

#include "core/notation.h"

namespace velmora::testing {

namespace {

// Gives the chain of the stone at (x, y) the label, as the rules would.
void LabelChain(Position& p, int x, int y, Int16 label) {
  const Int16 colour = p.Board[x][y];
  std::vector<BoardPoint> stack{{x, y}};
  p.BoardMoveNo[x][y] = label;
  while (!stack.empty()) {
    const BoardPoint q = stack.back();
    stack.pop_back();
    for (const Direction& d : Neighbours) {
      const int nx = q.x + d.dx;
      const int ny = q.y + d.dy;
      // A label other than 0 doubles as the visited mark, so labels must start at 1 on a grid of
      // zeros. The off-board ring matches neither colour and stops the fill at the edge.
      if (p.Board[nx][ny] != colour || p.BoardMoveNo[nx][ny] != 0) continue;
      p.BoardMoveNo[nx][ny] = label;
      stack.push_back({nx, ny});
    }
  }
}

}  // namespace

Played GameFromRows(const std::vector<std::string>& rows) {
  Played g;
  g.record.BoardSize = static_cast<Int16>(rows.size());
  Position& p = g.position;
  ResetPosition(p, g.record.BoardSize);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size() && c < rows.size(); ++c) {
      const char ch = rows[r][c];
      if (ch == 'X' || ch == 'O') p.Board[c + 1][r + 1] = ch == 'X' ? Black : White;
    }
  }
  Int16 label = 1;
  for (int x = 1; x <= g.record.BoardSize; ++x)
    for (int y = 1; y <= g.record.BoardSize; ++y)
      if (p.Board[x][y] != Empty && p.BoardMoveNo[x][y] == 0) LabelChain(p, x, y, label++);
  return g;
}

std::vector<std::string> RowsOf(const Played& g) {
  const BoardGrid& board = g.position.Board;
  std::vector<std::string> rows;
  for (int y = 1; y <= g.record.BoardSize; ++y) {
    std::string row;
    for (int x = 1; x <= g.record.BoardSize; ++x)
      row += board[x][y] == Black ? 'X' : board[x][y] == White ? 'O' : '.';
    rows.push_back(row);
  }
  return rows;
}

void SetMoves(Record& r, const std::vector<std::string>& pairs) {
  r.MoveCount = static_cast<Int16>(pairs.size());
  // Move 1 sits at index 1. BoardSize must be set before this, because decoding ends the record at
  // a point off that board.
  for (std::size_t i = 0; i < pairs.size(); ++i) r.MoveText[i + 1].Assign(pairs[i]);
  DecodeMoves(r);
}

}  // namespace velmora::testing

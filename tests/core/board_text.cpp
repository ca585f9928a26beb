#include "tests/core/board_text.h"

#include "core/notation.h"

namespace velmora::testing {

Game GameFromRows(const std::vector<std::string>& rows) {
  Game g;
  g.BoardSize = static_cast<Int16>(rows.size());
  InitGO(g);
  Int16 label = 1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size() && c < rows.size(); ++c) {
      const char ch = rows[r][c];
      if (ch != 'X' && ch != 'O') continue;
      const int x = static_cast<int>(c) + 1;
      const int y = static_cast<int>(r) + 1;
      g.Board[x][y] = ch == 'X' ? Black : White;
      g.BoardMoveNo[x][y] = label++;
    }
  }
  return g;
}

std::vector<std::string> RowsOf(const Game& g) {
  std::vector<std::string> rows;
  for (int y = 1; y <= g.BoardSize; ++y) {
    std::string row;
    for (int x = 1; x <= g.BoardSize; ++x)
      row += g.Board[x][y] == Black ? 'X' : g.Board[x][y] == White ? 'O' : '.';
    rows.push_back(row);
  }
  return rows;
}

void SetMoves(Game& g, const std::vector<std::string>& pairs) {
  g.MoveCount = static_cast<Int16>(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) g.MoveText[i + 1].Assign(pairs[i]);
  Henkan(g.MoveText, g.MoveCount, g.MoveX, g.MoveY, g.BoardSize);
}

}  // namespace velmora::testing

#include "records/exports.h"

#include <algorithm>

#include "core/notation.h"

namespace velmora {

std::vector<std::string> MoveListLines(Game& game) {
  GyakuHenkan(game);
  std::vector<std::string> lines{"#COMMENT", "", "INT " + std::to_string(game.BoardSize) + " " +
                                                     std::to_string(game.HandicapCount),
                                 "MOV"};
  const int count = std::clamp<int>(game.MoveCount, 0, MaxMoves);
  const int rest = ((count - 1) % 19) + 1;  // 0 for an empty record
  const int full = (count - rest) / 19;
  auto cells = [&game](int first, int n) {
    std::string line;
    for (int j = 0; j < n; ++j) {
      line += ' ';
      line += game.MoveText[static_cast<std::size_t>(first + j)].View();
    }
    return line;
  };
  for (int i = 0; i < full; ++i) lines.push_back(cells(i * 19 + 1, 19));
  std::string last = cells(full * 19 + 1, rest);
  if (rest == 19) {
    lines.push_back(std::move(last));
    lines.emplace_back(" -");
  } else {
    lines.push_back(last + " -");
  }
  return lines;
}

std::vector<std::string> TextDiagramLines(const Game& game) {
  const int n = std::clamp<int>(game.BoardSize, 1, MaxBoardSize);
  std::array<std::array<std::string_view, GridSpan>, GridSpan> cells{};  // DiagramCells
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const bool edgeX = x == 1 || x == n;
      const bool edgeY = y == 1 || y == n;
      cells[x][y] = edgeX && edgeY ? "・" : edgeX ? "｜" : edgeY ? "－" : "＋";
    }
  }
  if (n == 19 || n == 13) {
    for (int x : {4, 10, 16}) {
      for (int y : {4, 10, 16}) {
        if (x <= n && y <= n) cells[x][y] = "・";
      }
    }
  } else if (n == 9) {
    cells[5][5] = "・";
  }
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (game.Board[x][y] == Black) cells[x][y] = "●";
      if (game.Board[x][y] == White) cells[x][y] = "○";
    }
  }
  // The current move; at move 0 and after a pass its point lies off the board.
  const int current = std::clamp<int>(game.CurrentMove, 0, MaxMoves);
  const int mx = game.MoveX[static_cast<std::size_t>(current)];
  const int my = game.MoveY[static_cast<std::size_t>(current)];
  Int16 colour = Empty;
  if (mx >= 1 && mx <= n && my >= 1 && my <= n) colour = game.Board[mx][my];
  if (colour == Black) cells[mx][my] = "◆";
  if (colour == White) cells[mx][my] = "◇";

  std::string summary;
  if (colour == Black || colour == White) {
    summary = colour == Black ? "黒" : "白";
    summary += std::to_string(game.CurrentMove) + "手";
    summary += ColumnLabels[static_cast<std::size_t>(mx - 1)];
    if (colour == Black) summary += "-";
    summary += RowLabels[static_cast<std::size_t>(my - 1)];
  }
  summary += "まで　ハマ黒" + std::to_string(game.BlackPrisoners) + "子　白" +
             std::to_string(game.WhitePrisoners) + "子";

  std::vector<std::string> lines{std::move(summary)};
  std::string header = "  ";
  for (int x = 1; x <= n; ++x) header += ColumnLabels[static_cast<std::size_t>(x - 1)];
  lines.push_back(std::move(header));
  for (int y = 1; y <= n; ++y) {
    std::string row(RowLabels[static_cast<std::size_t>(y - 1)]);
    for (int x = 1; x <= n; ++x) row += cells[x][y];
    row += ' ';
    lines.push_back(std::move(row));
  }
  return lines;
}

}  // namespace velmora

#include "records/exports.h"

#include <algorithm>

#include "base/text.h"
#include "core/notation.h"
#include "records/writer.h"

namespace velmora {

std::vector<std::string> MoveListLines(const Record& record) {
  // The move list always begins with an empty comment header; from "INT" on it is the IG1
  // writer's own layout.
  std::vector<std::string> lines{"#COMMENT", ""};
  // IG1 has no colours: when one side plays twice, or White begins without handicap stones, a
  // header line names the colour of every move so that the list does not mislead.
  if (!ColorsAlternateAsIg1ReadsThem(record)) {
    std::string turns = "#手番 ";
    for (int k = 1; k <= record.MoveCount; ++k)
      turns += ColorOfMove(record, k) == Black ? 'B' : 'W';
    lines.insert(lines.begin() + 1, std::move(turns));
  }
  const std::string moves = Ig1MoveLines(record);
  LineCursor cursor(moves);
  std::string_view line;
  while (cursor.Next(line)) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> TextDiagramLines(const Record& record, const Position& position) {
  // Bounds every index below. Cells count from 1, like the board, while the label tables count
  // from 0.
  const int n = std::clamp<int>(record.BoardSize, 1, MaxBoardSize);
  std::array<std::array<std::string_view, GridSpan>, GridSpan> cells{};  // DiagramCells
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const bool edgeX = x == 1 || x == n;
      const bool edgeY = y == 1 || y == n;
      cells[x][y] = edgeX && edgeY ? "・" : edgeX ? "｜" : edgeY ? "－" : "＋";
    }
  }
  // Size 19 gets nine points; at 13 the bound drops 16 and leaves four.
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
      if (position.Board[x][y] == Black) cells[x][y] = "●";
      if (position.Board[x][y] == White) cells[x][y] = "○";
    }
  }
  // The current move; at move 0 and after a pass its point lies off the board.
  const int current = std::clamp<int>(position.CurrentMove, 0, MaxMoves);
  const int mx = record.MoveX[static_cast<std::size_t>(current)];
  const int my = record.MoveY[static_cast<std::size_t>(current)];
  Int16 colour = Empty;
  // Stays Empty when no stone stands on the point; then neither a mark nor a move text is written.
  if (mx >= 1 && mx <= n && my >= 1 && my <= n) colour = position.Board[mx][my];
  if (colour == Black) cells[mx][my] = "◆";
  if (colour == White) cells[mx][my] = "◇";

  std::string summary;
  if (colour == Black || colour == White) {
    summary = colour == Black ? "黒" : "白";
    summary += std::to_string(position.CurrentMove) + "手";
    // Only Black's move has "-" between column and row.
    summary += ColumnLabels[static_cast<std::size_t>(mx - 1)];
    if (colour == Black) summary += "-";
    summary += RowLabels[static_cast<std::size_t>(my - 1)];
  }
  summary += "まで　ハマ黒" + std::to_string(position.BlackPrisoners) + "子　白" +
             std::to_string(position.WhitePrisoners) + "子";

  std::vector<std::string> lines{std::move(summary)};
  std::string header = "  ";
  for (int x = 1; x <= n; ++x) header += ColumnLabels[static_cast<std::size_t>(x - 1)];
  lines.push_back(std::move(header));
  // Rows run over y, but cells is indexed column first. Size 19 gives 21 lines in all.
  for (int y = 1; y <= n; ++y) {
    std::string row(RowLabels[static_cast<std::size_t>(y - 1)]);
    for (int x = 1; x <= n; ++x) row += cells[x][y];
    row += ' ';
    lines.push_back(std::move(row));
  }
  return lines;
}

}  // namespace velmora

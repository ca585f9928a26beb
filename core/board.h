// The board and its limits: points, colours and chain labels, the arrays of 21 x 21 entries
// with the off-board ring around lines 1..N, the four neighbour directions and the coordinate
// names of the labels and the text diagram.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora {

using Int16 = std::int16_t;

inline constexpr int MaxMoves = 10000;              // a record holds at most 10,000 moves
inline constexpr int MoveArraySize = MaxMoves + 1;  // entry k is move k; entry 0 holds (0, 0)
// Stones a record puts down or takes away outside its moves (AB, AW and AE after the start):
// at most this many in one record.
inline constexpr int MaxSetupStones = 10000;
inline constexpr int GridSpan = 21;                 // board arrays run 0..20: lines 1..N and a ring
inline constexpr int MaxBoardSize = 19;
inline constexpr int MinBoardSize = 2;

// Colours of Board; OffBoard marks the ring around lines 1..N.
inline constexpr Int16 Black = 1;
inline constexpr Int16 White = -1;
inline constexpr Int16 Empty = 0;
inline constexpr Int16 OffBoard = -2;

// Labels 1..MaxMoves are move numbers; handicap and setup stones and the chains that a take-back
// leaves behind get labels from MaxMoves + 1 on, so the two kinds never meet.
inline constexpr Int16 FirstFreeLabel = MaxMoves + 1;

// Every captured stone is a stone that was put down before: by a move, as one of at most 361
// handicap stones, or as a setup stone. A line of play can therefore never log more removals.
inline constexpr int CaptureLogCapacity = MaxMoves + MaxSetupStones + MaxBoardSize * MaxBoardSize;

using BoardGrid = std::array<std::array<Int16, GridSpan>, GridSpan>;  // [x][y], x the column
using MoveCoords = std::array<Int16, MoveArraySize>;
using MoveColors = std::array<std::int8_t, MoveArraySize>;

// A point (x, y): x the column (1 at the left edge), y the row (1 at the top edge).
struct BoardPoint {
  int x;
  int y;
  friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

inline bool OnBoard(int size, int x, int y) { return x >= 1 && x <= size && y >= 1 && y <= size; }

// The four orthogonal directions, in the order every chain search and the territory count use.
struct Direction {
  int dx;
  int dy;
};
inline constexpr std::array<Direction, 4> Neighbours{{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};

// Coordinate names of the board labels and of the text diagram, each two bytes wide on screen:
// full-width digits for rows 1..9, then "10".."19"; full-width letters without I for columns.
inline constexpr std::array<std::string_view, MaxBoardSize> RowLabels{
    "１", "２", "３", "４", "５", "６", "７", "８", "９", "10",
    "11", "12", "13", "14", "15", "16", "17", "18", "19"};
inline constexpr std::array<std::string_view, MaxBoardSize> ColumnLabels{
    "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｊ", "Ｋ",
    "Ｌ", "Ｍ", "Ｎ", "Ｏ", "Ｐ", "Ｑ", "Ｒ", "Ｓ", "Ｔ"};

// Point encoding of CaptureLog; the factor is 19 for every board size.
inline constexpr Int16 EncodeCapturePoint(int x, int y) { return static_cast<Int16>(x * 19 + y); }
inline constexpr void DecodeCapturePoint(int v, int& x, int& y) {
  y = (v - 1) % 19 + 1;
  x = (v - y) / 19;
}

}  // namespace velmora

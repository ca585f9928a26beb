// The position pattern: a rectangle of the 19-line board with each of its points black, white,
// empty or any, its eight variants as sets of points (variant t moves every point by T_t on 19
// lines, 20 - c mirroring line c, as the sequence pattern's variants do), and the variants that
// map the pattern onto itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/board_bits.h"

namespace velmora {

// AnyPoint is 0: points outside the rectangle, and a fresh pattern, hold anything.
enum class PointContent : std::uint8_t { AnyPoint = 0, BlackPoint, WhitePoint, EmptyPoint };

struct PositionPattern {
  Int16 PatternLeft = 1;  // the rectangle's top-left point (1..19)
  Int16 PatternTop = 1;
  Int16 PatternWidth = 0;  // its columns and rows; 0 while there is no rectangle
  Int16 PatternHeight = 0;
  std::array<std::array<PointContent, GridSpan>, GridSpan> Points{};  // [x][y]
};

bool InPatternRectangle(const PositionPattern& pattern, int x, int y);
// The rectangle holds at least one black or white point.
bool HasPatternStone(const PositionPattern& pattern);

// Reads "COLROW:ROW/ROW/...": COLROW the top-left point, two letters a..s, column first; each
// ROW the points of one row, left to right, X black, O white, . empty, * any; rows of one
// length, inside the board, at least one stone. On success sets pattern and returns an empty
// string; otherwise returns what is wrong and leaves pattern alone.
std::string ParsePositionPattern(std::string_view text, PositionPattern& pattern);
// The text that ParsePositionPattern reads; empty while there is no rectangle.
std::string PositionPatternText(const PositionPattern& pattern);

// The edges of the board that the rectangle touches, 0 to 4.
int PatternEdges(const PositionPattern& pattern);
// Whether a sliding search moves the rectangle: it touches at most one edge. One that touches
// no edge goes anywhere on the board, one on an edge slides along it; one that touches two (a
// corner, or two opposite edges) stays where it is drawn.
bool PatternSlides(const PositionPattern& pattern);

// A place of the rectangle: its top-left point moved by (Dx, Dy), in the pattern's orientation.
struct PatternShift {
  Int16 Dx = 0;
  Int16 Dy = 0;
};
// The places a search tries, by their top-left point in (column, row) order: only the drawn one
// when fixed or when the rectangle cannot move (PatternSlides), else every one that keeps the
// rectangle on the board and, for one on an edge, on that edge.
std::vector<PatternShift> PatternShifts(const PositionPattern& pattern, bool fixed);

// Variant t of the pattern: where its points lie on the board, by their content.
struct PositionVariant {
  BoardBits BlackPoints;
  BoardBits WhitePoints;
  BoardBits EmptyPoints;
  BoardBits Region;  // every point of the rectangle's image, "any" points included
  int FirstWord = 0;  // the words of BoardBits that the three sets of content touch
  int LastWord = -1;
};

struct PositionVariants {
  std::array<PositionVariant, 8> Variants;
  // Bit t of Watched[x * GridSpan + y]: (x, y) is a black, white or empty point of variant t;
  // of InRegion[x * GridSpan + y]: it lies in variant t's region.
  std::array<std::uint8_t, GridSpan * GridSpan> Watched{};
  std::array<std::uint8_t, GridSpan * GridSpan> InRegion{};
  // Bit s: variant s maps the rectangle and the content of every point onto itself (bit 0 is
  // always set).
  std::uint8_t Symmetries = 1;
};

void BuildPositionVariants(const PositionPattern& pattern, PositionVariants& variants);

// The point of the pattern that stands for p among its images under the pattern's symmetries:
// the first of them in (column, row) order.
BoardPoint FoldPatternPoint(const PositionVariants& variants, BoardPoint p);

}  // namespace velmora

/*
 * Turns the text form of a position pattern into a rectangle of point contents and back, and
 * derives from the rectangle what a search needs: the places it can slide to, its eight images as
 * bit sets, and which of them equal the original. Parsing fills a local pattern and hands it over
 * only when its checks have passed. The variants are a snapshot, so a changed pattern needs
 * BuildPositionVariants again before FoldPatternPoint uses them. Columns and rows count from 1,
 * and a width or height of 0 means no rectangle.
 */
#include "search/position_pattern.h"

#include <vector>

#include "core/notation.h"
#include "core/symmetry.h"

namespace velmora {

bool InPatternRectangle(const PositionPattern& p, int x, int y) {
  return x >= p.PatternLeft && x < p.PatternLeft + p.PatternWidth && y >= p.PatternTop &&
         y < p.PatternTop + p.PatternHeight;
}

bool HasPatternStone(const PositionPattern& p) {
  for (int x = p.PatternLeft; x < p.PatternLeft + p.PatternWidth; ++x)
    for (int y = p.PatternTop; y < p.PatternTop + p.PatternHeight; ++y) {
      const PointContent c = p.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (c == PointContent::BlackPoint || c == PointContent::WhitePoint) return true;
    }
  return false;
}

namespace {

// a to s are 19 letters with i among them, one for each line of the board; capitals are refused.
bool IsLineLetter(char c) { return c >= 'a' && c <= 's'; }

// Bytes of the text as a message shows them: printable ASCII as it is, any other byte as \xNN.
std::string Shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, a byte above 0x7f would be negative without the cast, and b >> 4 would
    // index hex outside its 16 digits.
    const auto b = static_cast<unsigned char>(c);
    // The range starts at 0x21, so that a space shows as \x20 instead of vanishing in the message.
    if (b >= 0x21 && b <= 0x7e) {
      out += c;
    } else {
      static const char* hex = "0123456789abcdef";
      out += std::string("\\x") + hex[b >> 4] + hex[b & 15];
    }
  }
  return out;
}

std::string Quoted(char c) { return "'" + Shown(std::string_view(&c, 1)) + "'"; }

// On false content is left as it was, so a caller may read it only after true.
bool ContentOf(char c, PointContent& content) {
  switch (c) {
    case 'X': content = PointContent::BlackPoint; return true;
    case 'O': content = PointContent::WhitePoint; return true;
    case '.': content = PointContent::EmptyPoint; return true;
    case '*': content = PointContent::AnyPoint; return true;
    default: return false;
  }
}

char CharOf(PointContent c) {
  switch (c) {
    case PointContent::BlackPoint: return 'X';
    case PointContent::WhitePoint: return 'O';
    case PointContent::EmptyPoint: return '.';
    case PointContent::AnyPoint: break;
  }
  return '*';
}

// n slashes give n + 1 rows, empty ones included: "X.//" gives "X." and two empty rows, which the
// parser then refuses by number. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> SplitRows(std::string_view rows) {
  std::vector<std::string_view> out;
  for (;;) {
    const std::size_t slash = rows.find('/');
    out.push_back(rows.substr(0, slash));
    if (slash == std::string_view::npos) return out;
    rows.remove_prefix(slash + 1);
  }
}

}  // namespace

std::string ParsePositionPattern(std::string_view text, PositionPattern& pattern) {
  if (text.empty()) return "the pattern is empty";
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    return "the pattern needs its top-left point, a colon and its rows, as in pa:..../.O../X...";
  const std::string_view corner = text.substr(0, colon);
  if (corner.size() != 2 || !IsLineLetter(corner[0]) || !IsLineLetter(corner[1]))
    return "the top-left point \"" + Shown(corner) +
           "\" is not two letters a to s (column, then row)";
  const std::string_view body = text.substr(colon + 1);
  if (body.empty()) return "the pattern has no rows after the colon";
  const std::vector<std::string_view> rows = SplitRows(body);
  PositionPattern parsed;
  const BoardPoint topLeft = PointOfLetters(corner[0], corner[1]);
  parsed.PatternLeft = static_cast<Int16>(topLeft.x);
  parsed.PatternTop = static_cast<Int16>(topLeft.y);
  const std::size_t width = rows[0].size();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string row = "row " + std::to_string(r + 1);
    // Tested before the width: an empty row 1 makes width 0 and would pass that comparison.
    if (rows[r].empty()) return row + " is empty";
    if (rows[r].size() != width)
      return row + " has " + std::to_string(rows[r].size()) + " points, row 1 has " +
             std::to_string(width) + ": the rows are of one length";
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      PointContent content;
      if (!ContentOf(rows[r][i], content))
        return row + " has " + Quoted(rows[r][i]) + " at point " + std::to_string(i + 1) +
               ": a point is X (black), O (white), . (empty) or * (any)";
      const std::size_t x = static_cast<std::size_t>(topLeft.x) + i;
      const std::size_t y = static_cast<std::size_t>(topLeft.y) + r;
      // The fit on the board is tested only after this loop, so a row may run past the 19th line
      // here; the bound keeps such points from being written outside the array.
      if (x <= MaxBoardSize && y <= MaxBoardSize) parsed.Points[x][y] = content;
    }
  }
  // The corner is itself the first column, hence the - 1: corner p (16) with 4 points ends at
  // column 19 and just fits.
  const int right = topLeft.x + static_cast<int>(width) - 1;
  const int bottom = topLeft.y + static_cast<int>(rows.size()) - 1;
  if (right > MaxBoardSize)
    return "the rows are " + std::to_string(width) + " points long: from column " + corner[0] +
           " they reach column " + std::to_string(right) + ", past the 19th line";
  if (bottom > MaxBoardSize)
    return "there are " + std::to_string(rows.size()) + " rows: from row " + corner[1] +
           " they reach row " + std::to_string(bottom) + ", past the 19th line";
  // Both are at most 19 by now, so the narrowing keeps their values. HasPatternStone reads them
  // and would find no stone if they were still 0.
  parsed.PatternWidth = static_cast<Int16>(width);
  parsed.PatternHeight = static_cast<Int16>(rows.size());
  if (!HasPatternStone(parsed)) return "the pattern has no stone: at least one point is X or O";
  pattern = parsed;
  return {};
}

std::string PositionPatternText(const PositionPattern& p) {
  if (p.PatternWidth <= 0 || p.PatternHeight <= 0) return {};
  const std::array<char, 2> corner = LettersOfPoint(p.PatternLeft, p.PatternTop);
  std::string text(corner.data(), corner.size());
  text += ':';
  for (int y = p.PatternTop; y < p.PatternTop + p.PatternHeight; ++y) {
    if (y != p.PatternTop) text += '/';
    for (int x = p.PatternLeft; x < p.PatternLeft + p.PatternWidth; ++x)
      text += CharOf(p.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
  }
  return text;
}

// Each comparison adds 0 or 1: a rectangle 4 wide and 3 high at (16, 1) touches the top and right
// edges and gives 2, the full board gives 4.
int PatternEdges(const PositionPattern& p) {
  if (p.PatternWidth <= 0 || p.PatternHeight <= 0) return 0;
  return (p.PatternLeft == 1) + (p.PatternTop == 1) +
         (p.PatternLeft + p.PatternWidth - 1 == MaxBoardSize) +
         (p.PatternTop + p.PatternHeight - 1 == MaxBoardSize);
}

bool PatternSlides(const PositionPattern& p) {
  // PatternEdges also answers 0 when there is no rectangle, so the size has to be tested here as
  // well.
  return p.PatternWidth > 0 && p.PatternHeight > 0 && PatternEdges(p) <= 1;
}

std::vector<PatternShift> PatternShifts(const PositionPattern& p, bool fixed) {
  if (fixed || !PatternSlides(p)) return {PatternShift{}};
  // The top-left point's columns and rows: all that keep the rectangle on the board, but the
  // one line of a side the rectangle touches.
  const int right = p.PatternLeft + p.PatternWidth - 1;
  const int bottom = p.PatternTop + p.PatternHeight - 1;
  int fromX = 1;
  // A rectangle 4 wide and 3 high that touches no edge gets columns 1 to 16 and rows 1 to 17,
  // which makes 272 places.
  int toX = MaxBoardSize - p.PatternWidth + 1;
  int fromY = 1;
  int toY = MaxBoardSize - p.PatternHeight + 1;
  // At most one of these two conditions holds, since PatternSlides has refused a second edge; the
  // other direction keeps its full range.
  if (p.PatternLeft == 1 || right == MaxBoardSize) fromX = toX = p.PatternLeft;
  if (p.PatternTop == 1 || bottom == MaxBoardSize) fromY = toY = p.PatternTop;
  std::vector<PatternShift> shifts;
  // Columns outside and rows inside give the (column, row) order. Shifts count from the drawn
  // corner, so places to the left or above are negative and the drawn one is (0, 0).
  for (int x = fromX; x <= toX; ++x)
    for (int y = fromY; y <= toY; ++y)
      shifts.push_back(
          {static_cast<Int16>(x - p.PatternLeft), static_cast<Int16>(y - p.PatternTop)});
  return shifts;
}

// Files the image of each point under its content, once per variant. A variant is a symmetry when
// each image lands in the rectangle on a point of equal content; one direction is enough, because
// different points have different images.
void BuildPositionVariants(const PositionPattern& p, PositionVariants& out) {
  out = PositionVariants{};
  out.Symmetries = 0;
  for (int t = 0; t < 8; ++t) {
    PositionVariant& v = out.Variants[static_cast<std::size_t>(t)];
    bool selfMap = true;
    for (int x = p.PatternLeft; x < p.PatternLeft + p.PatternWidth; ++x) {
      for (int y = p.PatternTop; y < p.PatternTop + p.PatternHeight; ++y) {
        const BoardPoint q = PatternVariant(t, x, y);
        const PointContent c = p.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        const auto bit = static_cast<std::uint8_t>(1u << t);
        v.Region.Set(q.x, q.y);
        const auto at = static_cast<std::size_t>(q.x * GridSpan + q.y);
        out.InRegion[at] |= bit;
        // A stone on an "any" point cannot change whether the variant matches, so such points are
        // in the region but not watched.
        if (c != PointContent::AnyPoint)
          out.Watched[at] |= bit;
        if (c == PointContent::BlackPoint) v.BlackPoints.Set(q.x, q.y);
        if (c == PointContent::WhitePoint) v.WhitePoints.Set(q.x, q.y);
        if (c == PointContent::EmptyPoint) v.EmptyPoints.Set(q.x, q.y);
        // Points outside the rectangle hold AnyPoint too, so the contents alone would accept an
        // "any" point that the variant moves out of the rectangle.
        if (!InPatternRectangle(p, q.x, q.y) ||
            p.Points[static_cast<std::size_t>(q.x)][static_cast<std::size_t>(q.y)] != c)
          selfMap = false;
      }
    }
    if (selfMap) out.Symmetries = static_cast<std::uint8_t>(out.Symmetries | (1u << t));
    for (int w = 0; w < BoardBitWords; ++w) {
      const auto k = static_cast<std::size_t>(w);
      if ((v.BlackPoints.Words[k] | v.WhitePoints.Words[k] | v.EmptyPoints.Words[k]) == 0) continue;
      // LastWord is -1 until the first word with a point is found. Words between the two may be
      // empty, and a variant without content keeps 0 and -1, an empty range.
      if (v.LastWord < 0) v.FirstWord = w;
      v.LastWord = w;
    }
  }
  out.Symmetries |= 1;  // an empty rectangle maps onto itself too
}

BoardPoint FoldPatternPoint(const PositionVariants& variants, BoardPoint p) {
  return FirstVariant(variants.Symmetries, p);
}

}  // namespace velmora

// The search board: a 19-line board in a square picture that grows with the window. At its
// least the picture is 313 x 313 pixels, lines lie at 30 + 14 (k - 1) and stones have a radius
// of 7; a larger picture has larger cells and margins in proportion, and its stones, letters,
// crosses and frame grow with the cells. Each point owns the C x C pixels centred on its
// crossing. Column letters run across the top and row numbers down the left, as the board
// window names its lines.
#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

#include "core/board.h"
#include "core/symmetry.h"

namespace velmora {

class BoardImage;

inline constexpr int SearchBoardLines = 19;  // whatever the size of the records searched
inline constexpr int SearchImageSize = 313;  // the least side of the picture

struct SearchBoardGeometry {
  int Side = SearchImageSize;  // the picture is Side x Side pixels
  int Margin = 15;             // M: the board's square runs from M to the last line + M
  int Cell = 14;               // C: from line to line
  int Radius = 7;              // R = C / 2: neighbouring stones touch
};

// The layout of a picture of side pixels: cells of an even size, 14 at the least side and as
// large as the side allows, the margin 15/14 of a cell and at least 15 (smaller sides take the
// least).
SearchBoardGeometry SearchGeometryForSide(int side);

// The pixel of line k (1..19), in either direction.
constexpr int SearchLinePixel(const SearchBoardGeometry& g, int k) {
  return 2 * g.Margin + (k - 1) * g.Cell;
}

// The point a click at pixel (x, y) enters: clamped to the stones of the edge points (2M - R to
// the last line + R - 1), so that a click beyond the edge lines counts for the nearest edge
// point.
BoardPoint SearchPointAtPixel(const SearchBoardGeometry& g, int x, int y);

inline constexpr Int16 EraseMode = -1;  // DrawPoint mode: the empty point, grid and star
inline constexpr Int16 StoneMode = 1;   // DrawPoint mode: a stone

// The drawing of the search board on its picture. What the board shows since the last
// DrawEmpty is kept as a list of strokes, so that a new size or pixel ratio draws it all again
// as it was.
class SearchBoard final {
 public:
  // Draws on image in boardColour, which the caller keeps current.
  SearchBoard(BoardImage& image, const QColor& boardColour);

  const SearchBoardGeometry& Geometry() const { return geometry_; }
  // Lays the board out for a picture of side pixels with labels in font (made smaller where
  // the cells leave less room); when either changed, what the board shows is drawn again.
  void SetLayout(int side, const QFont& font);
  // Draws again what the board shows (the widget moved to a screen of another pixel ratio).
  void Redraw();
  // The ink rectangle of every coordinate label of the last empty board.
  const std::vector<QRect>& LabelRects() const { return labelRects_; }

  // The empty board: white ground, board colour, thick edge lines, grid, nine star points and
  // the coordinate labels.
  void DrawEmpty();
  // Draws at the screen point (p, q): a stone of colour (1 Black, -1 White) in mode 1, or in
  // mode -1 the empty point with its two grid segments (ending at the centre on the edge lines,
  // thick there) and its star point. Points off the 19 lines are not drawn.
  void DrawPoint(int p, int q, Int16 mode, Int16 colour);
  // The position pattern's marks, at screen points of the 19 lines: the frame around the
  // points (p1..p2, q1..q2) and the small cross of an "any" point.
  void DrawFrame(int p1, int q1, int p2, int q2);
  void DrawCross(int p, int q);
  // A continuation's letter on the empty screen point (p, q), in the colour of the side to
  // play (1 Black, -1 White): the grid under it gives way to the board colour, and a white
  // letter has a black edge, so that either reads on any board colour.
  void DrawMark(int p, int q, QChar letter, Int16 colour);

 private:
  enum class StrokeKind { Point, Frame, Cross, Mark };
  struct Stroke {
    StrokeKind Kind = StrokeKind::Point;
    int P = 0;  // the point, or the frame's first corner
    int Q = 0;
    int P2 = 0;  // the frame's other corner
    int Q2 = 0;
    Int16 Mode = 0;
    Int16 Colour = 0;
    QChar Letter;
  };
  void PaintEmpty();
  void Paint(const Stroke& stroke);

  BoardImage& image_;
  const QColor& boardColour_;
  SearchBoardGeometry geometry_;
  QFont font_;
  QFont labelFont_;
  std::vector<QRect> labelRects_;
  bool drawn_ = false;  // DrawEmpty has begun what strokes_ holds
  std::vector<Stroke> strokes_;
};

}  // namespace velmora

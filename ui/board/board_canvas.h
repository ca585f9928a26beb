// The drawing of the board window's picture on its canvas, always whole and from the state: the
// empty board (ground, frame, grid, star points, labels), kept as an image for the geometry,
// colour, font and view it was drawn in, then every stone of the position, the move numbers, the
// last-move mark, the markup and the next moves over it. Stones and marks are antialiased.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <functional>
#include <string>
#include <QImage>
#include <optional>
#include <vector>

#include "core/board_marks.h"
#include "core/position.h"
#include "core/record.h"
#include "ui/board/board_view.h"

class QPainter;

namespace velmora {

class BoardImage;

// The number of the move that put the stone on record point (x, y): the last move up to the
// current one played there. 0 for a handicap stone and an empty point.
int StoneMoveNumber(const Record& record, const Position& position, int x, int y);

// The point that carries the last-move mark: the stone of move CurrentMove; none at move 0,
// after a pass, or when that stone is no longer on the board.
std::optional<BoardPoint> LastMovePoint(const Record& record, const Position& position);

class BoardCanvas final {
 public:
  // Draws on image in boardColour, which the caller keeps current.
  BoardCanvas(BoardImage& image, const QColor& boardColour);

  const QColor& BoardColour() const { return boardColour_; }
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  // The largest width or height of the ink of any coordinate label in the font: the label
  // strips must hold it, or the room of the cell (LabelRoom) where that is less.
  int LabelExtent() const { return labelExtent_; }
  // The ink rectangle of every coordinate label that the last DrawLabels drew.
  const std::vector<QRect>& LabelRects() const { return labelRects_; }
  // Every stone carries the number of its move (StoneMoveNumber); the last move's mark then
  // becomes a red disc that carries the number.
  void SetMoveNumbers(bool on) { moveNumbers_ = on; }
  bool MoveNumbers() const { return moveNumbers_; }

  // The view the picture is drawn in; the board window lays it out.
  BoardView& View() { return view_; }
  const BoardView& View() const { return view_; }

  // The whole picture with the geometry of the view (BoardMargin, StoneRadius, CellSize): white
  // ground, board, frame, grid, star points, labels, every stone with its number when numbers
  // are on, the last-move mark (LastMovePoint), the markup and the next moves of marks.
  void DrawBoardPicture(const Record& record, const Position& position, const BoardMarks& marks);
  // Record point (x, y) drawn empty over what the picture shows there: the board, its grid
  // segments and star dot (the scoring's dead stones).
  void DrawEmptyPoint(const Record& record, Int16 x, Int16 y);

  // The points the last picture put a last-move mark on (at most one), for checks of the
  // picture.
  const std::vector<BoardPoint>& LastMoveMarks() const { return lastMoveMarks_; }

  // The pixel centre of record point (x, y) of a board of boardSize lines in the current view.
  QPoint PointCentre(int boardSize, int x, int y) const;
  // The cell of a point centred at centre: the 2R x 2R pixels its stone covers.
  QRect CellAt(QPoint centre) const;

 private:
  // What the empty board was drawn for: it is drawn again when any of it changes.
  struct EmptyBoardKey {
    int Lines = 0;
    BoardView View;
    QRgb Colour = 0;
    QString Font;
    QSize Pixels;
    qreal Ratio = 0;
    bool operator==(const EmptyBoardKey& o) const {
      return Lines == o.Lines && View.ViewSymmetry == o.View.ViewSymmetry &&
             View.BoardMargin == o.View.BoardMargin && View.StoneRadius == o.View.StoneRadius &&
             View.CellSize == o.View.CellSize && Colour == o.Colour && Font == o.Font &&
             Pixels == o.Pixels && Ratio == o.Ratio;
    }
  };
  // Ground, board, frame, grid, star points and labels on the canvas.
  void DrawEmptyBoard(int boardSize);
  // The coordinate labels of the current view on a board of boardSize lines, each centred on
  // its line and clear of the edge stones.
  void DrawLabels(QPainter& painter, int boardSize);
  // The empty screen point (p, q) within its cell: board, grid segments, star dot.
  void PaintEmptyPoint(QPainter& painter, QPoint centre, int p, int q, int lines) const;
  // The number on the stone of colour at centre, the last move's red disc under it (mark 1).
  void PaintMoveNumber(QPainter& painter, QPoint centre, int number, Int16 colour, Int16 mark);
  // The font of the coordinate labels for the current cell: the font, or a smaller size of it in
  // which every label's ink fits LabelRoom.
  const QFont& LabelFont();
  // The number on the stone of colour at centre, the last move's red disc under it (marked).
  void PaintMoveNumber(QPainter& painter, QPoint centre, int number, Int16 colour, bool marked);
  // The markup of one point, in a colour that stands out from what lies there.
  void PaintMark(QPainter& painter, const Position& position, int boardSize, const PointMark& mark);
  // A next move of a variation at its point, in the style given.
  void PaintNextMove(QPainter& painter, const Position& position, int boardSize,
                     const NextMoveMark& next, NextMoveStyle style);
  // A candidate of the engine: a disc over the point with its value and visits.
  void PaintCandidate(QPainter& painter, int boardSize, const CandidateMark& candidate);
  // A stone of a principal variation: faint, with its number, on an empty point only.
  void PaintVariationStone(QPainter& painter, const Position& position, int boardSize,
                           const VariationStone& stone);
  // Text centred on its ink at centre, in the font fitted to the stones for text of that
  // length; over a patch in background where that is valid.
  void PaintPointText(QPainter& painter, QPoint centre, const QString& text, const QColor& ink,
                      const QColor* background);
  // The font of numbers of `digits` digits for the current radius; none when the stones are
  // too small for numbers that can be read.
  const QFont* NumberFont(int digits);
  // The ink of number's digits in its font, kept for the radius the fonts were made for.
  const QRectF& NumberInk(int number, const QFont& font);
  // The stones of the current radius and pixel ratio, drawn once: a black and a white one.
  void PrepareStones(qreal ratio);

  BoardImage& image_;
  BoardView view_;
  const QColor& boardColour_;
  QFont font_;
  int labelExtent_ = 0;
  QFont labelFont_;
  int labelFontRoom_ = -1;  // the room labelFont_ was made for
  std::vector<QRect> labelRects_;
  bool moveNumbers_ = false;
  QFont numberFonts_[2];       // up to two digits, and three
  int numberFontRadius_ = -1;  // the radius numberFonts_ were made for
  std::vector<QRectF> numberInks_;  // by number; empty where not yet measured
  QImage stones_[2];                // black, white: 2R x 2R with the disc antialiased
  int stonesRadius_ = -1;
  qreal stonesRatio_ = 0;
  QImage emptyBoard_;  // the canvas with the empty board, for emptyBoardKey_
  EmptyBoardKey emptyBoardKey_;
  std::vector<BoardPoint> lastMoveMarks_;
};

}  // namespace velmora

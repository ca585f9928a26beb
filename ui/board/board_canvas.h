// The drawing of the board window's picture on its canvas: the whole board (grid, star
// points, labels, stones) and single points (a stone, the last-move mark, an erased point with
// its grid segments and star point restored), in the view the canvas holds. Stones and marks
// are antialiased; a point is always repainted whole within its cell, so its pixels never
// depend on what was drawn there before.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "core/painter.h"
#include "ui/board/board_view.h"

class QPainter;

namespace velmora {

class BoardImage;

// The number of the move that put the stone on record point (x, y): the last move up to the
// current one played there. 0 for a handicap stone and an empty point.
int StoneMoveNumber(const Record& record, const Position& position, int x, int y);

class BoardCanvas final : public BoardPainter {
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
  // Where the status line goes; the receiver shows the text at once.
  void SetStatusLine(std::function<void(const std::string&)> receiver) {
    statusLine_ = std::move(receiver);
  }

  // The view the picture is drawn in; the board window lays it out.
  BoardView& View() { return view_; }
  const BoardView& View() const { return view_; }

  // The whole picture with the geometry of the view (BoardMargin, StoneRadius, CellSize):
  // white ground, board, frame, grid, star points, labels and every stone.
  void DrawBoardPicture(const Record& record, const Position& position);
  // The coordinate labels of the current view on a board of boardSize lines, each centred on
  // its line and clear of the edge stones.
  void DrawLabels(int boardSize);

  void DrawPoint(const Record& record, const Position& position, Int16 x, Int16 y, Int16 mode,
                 Int16 mark) override;
  void WriteStatusLine(const std::string& text) override;
  // The status line in the language of the windows (MoveStatusText).
  void WriteMoveStatus(const Record& record, const Position& position) override;

  // The pixel centre of record point (x, y) of a board of boardSize lines in the current view.
  QPoint PointCentre(int boardSize, int x, int y) const;
  // The cell of a point centred at centre: the 2R x 2R pixels its stone covers.
  QRect CellAt(QPoint centre) const;

 private:
  // The empty screen point (p, q) within its cell: board, grid segments, star dot.
  void PaintEmptyPoint(QPainter& painter, QPoint centre, int p, int q, int lines) const;
  // The number on the stone of colour at centre, the last move's red disc under it (mark 1).
  void PaintMoveNumber(QPainter& painter, QPoint centre, int number, Int16 colour, Int16 mark);
  // The font of the coordinate labels for the current cell: the font, or a smaller size of it in
  // which every label's ink fits LabelRoom.
  const QFont& LabelFont();
  // The font of numbers of `digits` digits for the current radius; none when the stones are
  // too small for numbers that can be read.
  const QFont* NumberFont(int digits);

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
  std::function<void(const std::string&)> statusLine_;
};

}  // namespace velmora

// The drawing of the board picture on the canvas of imgGOBAN: the whole board (grid, star
// points, labels, stones) and single points (a stone, the last-move mark, an erased point with
// its grid segments and star point restored), in the view the canvas holds. Stones and marks
// are antialiased; a point is always repainted whole within its cell, so its pixels never
// depend on what was drawn there before.
#pragma once

#include <QColor>
#include <QFont>
#include <functional>
#include <string>

#include "core/painter.h"
#include "ui/board/board_view.h"

class QPainter;

namespace velmora {

class BoardImage;

class BoardCanvas final : public BoardPainter {
 public:
  // Draws on image in boardColour, which the caller keeps current.
  BoardCanvas(BoardImage& image, const QColor& boardColour);

  const QColor& BoardColour() const { return boardColour_; }
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  // The largest width or height of the ink of any coordinate label in the font: the label
  // strips must hold it.
  int LabelExtent() const { return labelExtent_; }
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

  // The pixel centre of record point (x, y) of a board of boardSize lines in the current view.
  QPoint PointCentre(int boardSize, int x, int y) const;
  // The cell of a point centred at centre: the 2R x 2R pixels its stone covers.
  QRect CellAt(QPoint centre) const;

 private:
  // The empty screen point (p, q) within its cell: board, grid segments, star dot.
  void PaintEmptyPoint(QPainter& painter, QPoint centre, int p, int q, int lines) const;

  BoardImage& image_;
  BoardView view_;
  const QColor& boardColour_;
  QFont font_;
  int labelExtent_ = 0;
  std::function<void(const std::string&)> statusLine_;
};

}  // namespace velmora

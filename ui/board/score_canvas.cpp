/*
 * Draws the scoring's marks into the board picture: an erased stone goes through the canvas as an
 * empty point, and a territory mark is a small disc whose area is then reported as damaged.
 */
#include "ui/board/score_canvas.h"

#include <QPainter>

#include "ui/board/board_canvas.h"
#include "ui/common/board_image.h"
#include "ui/common/point_drawing.h"

namespace velmora {

void ScoreCanvas::DrawScoreMark(const Record& record, const Position&, Int16 x, Int16 y, Int16 kind,
                                Int16 colour) {
  if (!OnBoard(record.BoardSize, x, y)) return;
  if (kind == ScoreMarkErase) {
    // The disc, the grid segments and the star dot.
    canvas_.DrawEmptyPoint(record, x, y);
    return;
  }
  if (kind != ScoreMarkTerritory) return;
  const int r = canvas_.View().StoneRadius / 2;
  if (r < 1) return;
  const QPoint centre = canvas_.PointCentre(record.BoardSize, x, y);
  {
    QPainter p(&image_.Canvas());
    SmoothDisc(p, centre, r, colour == Black ? Qt::black : Qt::white, Qt::black);  // as stones are
  }
  // One pixel more on each side: a stone radius of 11 gives r = 5 and a square 13 wide.
  image_.Damage(QRect(centre.x() - r - 1, centre.y() - r - 1, 2 * r + 3, 2 * r + 3));
}

}  // namespace velmora

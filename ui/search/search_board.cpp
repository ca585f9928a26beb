#include "ui/search/search_board.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/common/board_image.h"
#include "ui/common/point_drawing.h"

namespace velmora {
namespace {

constexpr int FirstLine = SearchLinePixel(1);                   // 30
constexpr int LastLine = SearchLinePixel(19);                   // 282
constexpr int SquareEnd = LastLine + SearchMargin;              // 297: the board's square ends here
constexpr int ClickLow = 2 * SearchMargin - SearchStoneRadius;  // 23
constexpr int ClickHigh = 18 * SearchCellSize + 2 * SearchMargin + SearchStoneRadius - 1;  // 288

// The centre of the screen point (p, q); false for a point off the 19 lines.
bool PointCentre(int p, int q, QPoint& centre) {
  if (p < 1 || p > SearchBoardLines || q < 1 || q > SearchBoardLines) return false;
  centre = {SearchLinePixel(p), SearchLinePixel(q)};
  return true;
}

// What drawing at centre changes: the stone's square with its outline.
QRect PointDamage(QPoint centre) {
  const int r = SearchStoneRadius;
  return {centre.x() - r - 2, centre.y() - r - 2, 2 * r + 5, 2 * r + 5};
}

}  // namespace

BoardPoint SearchPointAtPixel(int x, int y) {
  x = std::clamp(x, ClickLow, ClickHigh);
  y = std::clamp(y, ClickLow, ClickHigh);
  return {(x - ClickLow) / SearchCellSize + 1, (y - ClickLow) / SearchCellSize + 1};
}

void DrawEmptySearchBoard(BoardImage& image, const QColor& boardColour) {
  QPainter p(&image.Canvas());
  const QRect square(SearchMargin, SearchMargin, SquareEnd - SearchMargin,
                     SquareEnd - SearchMargin);
  p.fillRect(square, Qt::white);
  p.fillRect(square, boardColour);
  p.setPen(LinePen(Qt::black, 2));
  p.drawLine(FirstLine, FirstLine, FirstLine, LastLine);
  p.drawLine(LastLine, FirstLine, LastLine, LastLine);
  p.drawLine(FirstLine, FirstLine, LastLine, FirstLine);
  p.drawLine(FirstLine, LastLine, LastLine, LastLine);
  p.setPen(LinePen(Qt::black, 1));
  for (int i = 1; i <= 17; ++i) {
    const int at = FirstLine + SearchCellSize * i;
    p.drawLine(at, FirstLine, at, LastLine);
    p.drawLine(FirstLine, at, LastLine, at);
  }
  for (int c : {4, 10, 16})
    for (int r : {4, 10, 16})
      Disc(p, {SearchLinePixel(c), SearchLinePixel(r)}, StarPointRadius, Qt::black, Qt::black);
  image.Damage(QRect(0, 0, SearchImageSize, SearchImageSize));
}

void DrawSearchPoint(BoardImage& image, const QColor& boardColour, int p, int q, Int16 mode,
                     Int16 colour) {
  QPoint centre;
  if (!PointCentre(p, q, centre)) return;
  const int r = SearchStoneRadius;
  QPainter painter(&image.Canvas());
  if (mode == 1) {
    Disc(painter, centre, r, colour == -1 ? Qt::white : Qt::black, Qt::black);
  } else {
    EraseIntersection(painter, centre, r, p, q, SearchBoardLines, boardColour);
  }
  image.Damage(PointDamage(centre));
}

void DrawSearchMark(BoardImage& image, const QColor& boardColour, int p, int q, QChar letter,
                    Int16 colour) {
  QPoint centre;
  if (!PointCentre(p, q, centre)) return;
  const int r = SearchStoneRadius;
  QPainter painter(&image.Canvas());
  Disc(painter, centre, r, boardColour, boardColour);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(2 * r - 1);
  QPainterPath path;
  path.addText(0, 0, font, QString(letter));
  const QRectF box = path.boundingRect();
  path.translate(centre.x() - box.center().x(), centre.y() - box.center().y());
  if (colour == -1) {
    painter.strokePath(path, QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::white);
  } else {
    painter.fillPath(path, Qt::black);
  }
  image.Damage(PointDamage(centre));
}

void DrawSearchFrame(BoardImage& image, int p1, int q1, int p2, int q2) {
  const int half = SearchCellSize / 2;
  const QRect frame(QPoint(SearchLinePixel(p1) - half, SearchLinePixel(q1) - half),
                    QPoint(SearchLinePixel(p2) + half, SearchLinePixel(q2) + half));
  QPainter painter(&image.Canvas());
  painter.setPen(LinePen(QColor(200, 0, 0), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  image.Damage(frame.adjusted(-2, -2, 2, 2));
}

void DrawSearchCross(BoardImage& image, int p, int q) {
  if (p < 1 || p > SearchBoardLines || q < 1 || q > SearchBoardLines) return;
  const QPoint c(SearchLinePixel(p), SearchLinePixel(q));
  const int r = SearchStoneRadius - 3;
  QPainter painter(&image.Canvas());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(LinePen(QColor(200, 0, 0), 2));
  painter.drawLine(c + QPoint(-r, -r), c + QPoint(r, r));
  painter.drawLine(c + QPoint(-r, r), c + QPoint(r, -r));
  image.Damage(QRect(c.x() - r - 2, c.y() - r - 2, 2 * r + 5, 2 * r + 5));
}

}  // namespace velmora

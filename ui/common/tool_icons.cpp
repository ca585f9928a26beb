/*
 * Draws the program's icons with painter strokes on transparent pixmaps, so no image files are
 * loaded. Tool pictures use fixed coordinates in a 20 x 20 square, while the program's icon is
 * laid out in a 64-unit square and scaled to the size asked for. The functions need a running GUI
 * application, since they create pixmaps.
 */
#include "ui/common/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace velmora {
namespace {

// DrawPicture's coordinates are written for this size and nothing scales them: a larger value
// alone would leave the pictures in the top left corner.
constexpr int IconSize = 20;
const QColor Ink(30, 30, 30);
const QColor BoardYellow(232, 190, 90);

// (x, y) is the top left corner of the box around the triangle, whichever way it points; the tip
// lies at half the height.
void Triangle(QPainter& p, double x, double y, double w, double h, bool pointsRight) {
  QPolygonF t;
  if (pointsRight)
    t << QPointF(x, y) << QPointF(x + w, y + h / 2) << QPointF(x, y + h);
  else
    t << QPointF(x + w, y) << QPointF(x, y + h / 2) << QPointF(x + w, y + h);
  p.drawPolygon(t);
}

// Spans y 5 to 15, the height of the triangles drawn beside it.
void Bar(QPainter& p, double x) { p.drawRect(QRectF(x, 5, 2.5, 10)); }

// Leaves the white brush set, so a caller sets its own before drawing on the page.
void Sheet(QPainter& p) {
  QPolygonF page;
  page << QPointF(4, 2) << QPointF(12, 2) << QPointF(16, 6) << QPointF(16, 18) << QPointF(4, 18);
  p.setBrush(Qt::white);
  p.drawPolygon(page);
  p.drawLine(QPointF(12, 2), QPointF(12, 6));
  p.drawLine(QPointF(12, 6), QPointF(16, 6));
}

void DrawPicture(QPainter& p, ToolPicture picture) {
  // Every picture starts with this pen and brush; a case changes them only where it differs.
  p.setPen(QPen(Ink, 1.2));
  p.setBrush(Ink);
  switch (picture) {
    case ToolPicture::NewGame:
      Sheet(p);
      p.setBrush(BoardYellow);
      p.drawEllipse(QPointF(10, 12), 3.5, 3.5);
      break;
    case ToolPicture::Open:
      p.setBrush(QColor(240, 200, 80));
      p.drawRect(QRectF(2, 5, 14, 11));
      p.setBrush(QColor(250, 225, 130));
      p.drawPolygon(QPolygonF() << QPointF(4, 9) << QPointF(19, 9) << QPointF(16, 16)
                                << QPointF(2, 16));
      break;
    case ToolPicture::Save:
      p.setBrush(QColor(60, 90, 170));
      p.drawRect(QRectF(3, 3, 14, 14));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 3, 8, 5));
      p.drawRect(QRectF(5.5, 11, 9, 6));
      break;
    case ToolPicture::Search:
      p.setBrush(QColor(200, 230, 255));
      p.setPen(QPen(Ink, 2));
      // The lens edge crosses the diagonal at about 11.5, so the handle from 12 meets it.
      p.drawEllipse(QPointF(8, 8), 5, 5);
      p.drawLine(QPointF(12, 12), QPointF(17.5, 17.5));
      break;
    case ToolPicture::First:
      // First and Last mirror each other about x = 10: the bar covers 3 to 5.5 here and 14.5 to 17
      // there.
      Bar(p, 3);
      Triangle(p, 5.5, 5, 6, 10, false);
      Triangle(p, 11, 5, 6, 10, false);
      break;
    case ToolPicture::TenBack:
      Triangle(p, 3, 5, 7, 10, false);
      Triangle(p, 10, 5, 7, 10, false);
      break;
    case ToolPicture::Back:
      Triangle(p, 6, 4, 8, 12, false);
      break;
    case ToolPicture::Forward:
      Triangle(p, 6, 4, 8, 12, true);
      break;
    case ToolPicture::TenForward:
      Triangle(p, 3, 5, 7, 10, true);
      Triangle(p, 10, 5, 7, 10, true);
      break;
    case ToolPicture::Last:
      Triangle(p, 3, 5, 6, 10, true);
      Triangle(p, 8.5, 5, 6, 10, true);
      Bar(p, 14.5);
      break;
    case ToolPicture::Clipboard:
      p.setBrush(QColor(190, 150, 100));
      p.drawRect(QRectF(3, 3, 14, 15));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(5, 6, 10, 10));
      p.setPen(QPen(Ink, 1));
      // The values split the sheet's height, 6 to 16, into quarters; v - 1 gives 7.5, 10 and 12.5,
      // the quarters of its width from 5 to 15.
      for (double v : {8.5, 11.0, 13.5}) {
        p.drawLine(QPointF(5, v), QPointF(15, v));
        p.drawLine(QPointF(v - 1, 6), QPointF(v - 1, 16));
      }
      p.setBrush(Ink);
      p.drawRect(QRectF(7, 1.5, 6, 3));
      break;
    case ToolPicture::Help: {
      p.setBrush(QColor(60, 140, 60));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
      QFont font = p.font();
      // A size in pixels keeps the sign within the disc whatever the screen's resolution.
      font.setPixelSize(14);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
}

}  // namespace

QIcon ToolIcon(ToolPicture picture) {
  QPixmap pixmap(IconSize, IconSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  DrawPicture(p, picture);
  return QIcon(pixmap);
}

QPixmap ProgramPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Pen widths scale as well: at size 32 the factor is 0.5 and the 1.6 grid line is drawn 0.8
  // wide.
  p.scale(size / 64.0, size / 64.0);
  p.setPen(Qt::NoPen);
  p.setBrush(BoardYellow);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 6, 6);
  p.setPen(QPen(Ink, 1.6));
  for (int i = 0; i < 4; ++i) {
    // Gives lines at 12, 25.3, 38.6 and 51.9; the stones below sit on crossings of the second and
    // third.
    const double v = 12 + i * 13.3;
    p.drawLine(QPointF(v, 12), QPointF(v, 52));
    p.drawLine(QPointF(12, v), QPointF(52, v));
  }
  p.setPen(QPen(Ink, 1.2));
  p.setBrush(Ink);
  p.drawEllipse(QPointF(25.3, 25.3), 6.2, 6.2);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(38.6, 38.6), 6.2, 6.2);
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  // Each size is drawn afresh, so small icons are not shrunk from a large one.
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(ProgramPixmap(size));
  return icon;
}

QIcon InformationIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Ink, 1.5));
  p.setBrush(BoardYellow);
  p.drawRoundedRect(QRectF(4, 2, 24, 28), 3, 3);
  // The lines lie at y 9, 14.5, 20 and 25.5, inside the sheet that ends at 30.
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(9, 9 + i * 5.5), QPointF(23, 9 + i * 5.5));
  return QIcon(pixmap);
}

}  // namespace velmora

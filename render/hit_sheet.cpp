/*
 * Lays out board diagrams in a grid over as many pages as they need, with a title and page number
 * on top and a few lines of text under each diagram. PaintHitSheet drives it: BeginPages yields
 * the drawing area, HitSheetCell computes each diagram's place from its index, and
 * PaintSheetDiagram paints the whole board or an enlarged part of it. HitSheetPdf runs the same
 * painting on the device that A4Pdf supplies.
 */
#include "render/hit_sheet.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "core/symmetry.h"
#include "render/printed_game.h"

namespace velmora {
namespace {

// The page is laid out in tenths of a millimetre, as the printed games are (BeginPages).
constexpr int HeaderPixels = 34;
constexpr double HeaderHeight = 80;  // the header's line, the rule under it and the gap after
constexpr int TextPixels = 26;
constexpr double LineHeight = 40;
// Sets both the height reserved under a diagram, 3 * 40 = 120, and how many of its lines are
// drawn; further ones are left out.
constexpr int LinesUnder = 3;
constexpr double Gap = 40;  // between the cells, and between a diagram and its lines

QFont SheetFont(int pixels) {
  QFont font(QString::fromLatin1(PageFontFamily));
  font.setPixelSize(pixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

// The picture painted so that the crop's lines, with one more line of the board on every side
// that has one, fill the middle of square. The rest of the board is clipped away.
void PaintCropped(QPainter& painter, const QRectF& square, const SheetDiagram& diagram,
                  const PictureStyle& style) {
  const BoardPicture& picture = diagram.Picture;
  const int n = picture.Lines;
  // Crop must be set; PaintSheetDiagram checks it. It counts lines of the view: Left 5 and Width 7
  // cover 5 to 11, so left is 4 and right 12. At the board's edge the clamp drops the extra line.
  const SheetCrop& crop = *diagram.Crop;
  const int left = std::clamp(crop.Left - 1, 1, n);
  const int top = std::clamp(crop.Top - 1, 1, n);
  const int right = std::clamp(crop.Left + std::max(crop.Width, 1), 1, n);
  const int bottom = std::clamp(crop.Top + std::max(crop.Height, 1), 1, n);
  // Where the view's points lie in a picture painted into a reference square.
  const QRectF reference(0, 0, 1000, 1000);
  const auto centre = [&](int p, int q) {
    // The view point goes back to a record point because PicturePointCentre applies the view
    // itself; diagram and style must therefore name the same view.
    const BoardPoint r = InverseViewMap(diagram.ViewSymmetry, n, p, q);
    return PicturePointCentre(reference, picture, style, r.x, r.y);
  };
  const double half = n > 1 ? (centre(2, 1) - centre(1, 1)).manhattanLength() / 2 : 0;
  const QRectF box(centre(left, top) - QPointF(half, half),
                   centre(right, bottom) + QPointF(half, half));
  if (box.width() <= 0 || box.height() <= 0) return;
  const double scale = std::min(square.width() / box.width(), square.height() / box.height());
  const QSizeF shown(box.width() * scale, box.height() * scale);
  // Centred sideways but aligned with the top of the square, so a wide, low crop leaves its spare
  // room below.
  const QRectF placed(QPointF(square.center().x() - shown.width() / 2, square.top()), shown);
  // Placed so that the box's corner lands on placed's corner. The target usually extends beyond
  // the square, which is why the clip is needed.
  const QRectF target(placed.topLeft() - box.topLeft() * scale,
                      QSizeF(reference.width() * scale, reference.height() * scale));
  painter.save();
  painter.setClipRect(placed);
  PaintBoardPicture(painter, target, picture, style);
  painter.restore();
}

void PaintHeader(QPainter& painter, const QString& title, int page, int pages, double width) {
  const QFont font = SheetFont(HeaderPixels);
  const QFontMetricsF metrics(font);
  const QString number = HitSheetTexts::PageNumber(page, pages);
  // The page number is measured first; the title is shortened to the width it leaves.
  const double numberWidth = metrics.horizontalAdvance(number);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double baseline = metrics.ascent();
  painter.drawText(QPointF(0, baseline),
                   metrics.elidedText(title, Qt::ElideRight, width - numberWidth - Gap));
  painter.drawText(QPointF(width - numberWidth, baseline), number);
  const double rule = metrics.height() + Gap / 4;
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(QPointF(0, rule), QPointF(width, rule));
}

}  // namespace

QString HitSheetTexts::PageNumber(int page, int pages) {
  return tr("%1 / %2 ページ").arg(page).arg(pages);
}

int HitSheetPages(const HitSheet& sheet) {
  const int diagrams = static_cast<int>(sheet.Diagrams.size());
  // Rounds up, so one diagram too many for a page starts another. An empty sheet still has one
  // page, with the header alone.
  return std::max(1, (diagrams + DiagramsPerPage - 1) / DiagramsPerPage);
}

SheetCell HitSheetCell(int k, double width, double height) {
  // k counts through the whole sheet; the remainder is the place on its page, filled row by row
  // from the left.
  const int at = k % DiagramsPerPage;
  const double cellWidth = width / SheetColumns;
  const double cellHeight = (height - HeaderHeight) / SheetRows;
  const QPointF corner((at % SheetColumns) * cellWidth,
                       HeaderHeight + (at / SheetColumns) * cellHeight);
  const double textHeight = LinesUnder * LineHeight;
  // In a cell of 600 x 800 the side is min(560, 800 - 80 - 120) = 560, and the text starts 20
  // below the diagram. A cell too small gives 0, not a negative side.
  const double side = std::max(0.0, std::min(cellWidth - Gap, cellHeight - 2 * Gap - textHeight));
  SheetCell cell;
  cell.Diagram = QRectF(corner.x() + (cellWidth - side) / 2, corner.y(), side, side);
  cell.Text =
      QRectF(corner.x() + Gap / 2, corner.y() + side + Gap / 2, cellWidth - Gap, textHeight);
  return cell;
}

void PaintSheetDiagram(QPainter& painter, const QRectF& square, const SheetDiagram& diagram) {
  PictureStyle style;  // white ground, no labels: the diagrams are small
  // The mask keeps the view within 0 to 7.
  style.ViewSymmetry = diagram.ViewSymmetry & 7;
  style.Labels = false;
  style.FontFamily = QString::fromLatin1(PageFontFamily);
  if (diagram.Crop) {
    PaintCropped(painter, square, diagram, style);
  } else {
    PaintBoardPicture(painter, square, diagram.Picture, style);
  }
}

bool PaintHitSheet(QPagedPaintDevice& device, const HitSheet& sheet) {
  QPainter painter;
  const std::optional<QSizeF> area = BeginPages(painter, device);
  if (!area) return false;
  const double width = area->width();
  const double height = area->height();

  const QFont text = SheetFont(TextPixels);
  const QFontMetricsF metrics(text);
  const int pages = HitSheetPages(sheet);
  for (int page = 0; page < pages; ++page) {
    // The painter already starts on the first page, so only later ones are requested.
    if (page > 0) device.newPage();
    PaintHeader(painter, sheet.Title, page + 1, pages, width);
    const std::size_t first = static_cast<std::size_t>(page) * DiagramsPerPage;
    const std::size_t end = std::min(sheet.Diagrams.size(), first + DiagramsPerPage);
    for (std::size_t k = first; k < end; ++k) {
      const SheetDiagram& diagram = sheet.Diagrams[k];
      const SheetCell cell = HitSheetCell(static_cast<int>(k), width, height);
      PaintSheetDiagram(painter, cell.Diagram, diagram);
      // Set again for each diagram, because PaintHeader leaves its larger font in the painter.
      painter.setFont(text);
      painter.setPen(Qt::black);
      for (int i = 0; i < std::min<int>(LinesUnder, diagram.Lines.size()); ++i)
        painter.drawText(
            QPointF(cell.Text.left(), cell.Text.top() + i * LineHeight + metrics.ascent()),
            metrics.elidedText(diagram.Lines[i], Qt::ElideRight, cell.Text.width()));
    }
  }
  painter.end();
  return true;
}

QByteArray HitSheetPdf(const HitSheet& sheet) {
  // The sheet is captured by reference, so the function passed must not be kept beyond this call.
  return A4Pdf([&sheet](QPagedPaintDevice& device) { return PaintHitSheet(device, sheet); });
}

}  // namespace velmora

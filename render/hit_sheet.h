// A sheet of search hits: one small diagram a hit, with three lines of text under it (the
// players, the date and the result), twelve to an A4 page in three columns and four rows, each
// page headed by the pattern searched and its page number. A diagram is the whole board, or only
// a rectangle of it (a position hit's region) with a line of the board around it. The window
// prepares the pictures and the texts; this paints them on any paged device: a printer, the
// print preview, a PDF file.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "render/board_picture.h"

class QPagedPaintDevice;
class QPainter;

namespace velmora {

// A rectangle of the board as the diagram shows it, in the lines of the view (after its
// ViewSymmetry): columns Left .. Left + Width - 1 from the left, rows Top .. from the top.
struct SheetCrop {
  int Left = 1;
  int Top = 1;
  int Width = 0;
  int Height = 0;
};

struct SheetDiagram {
  BoardPicture Picture;
  int ViewSymmetry = 0;           // 0..7, as PictureStyle's
  std::optional<SheetCrop> Crop;  // none: the whole board
  QStringList Lines;              // under the diagram, each cut to the diagram's width
};

struct HitSheet {
  QString Title;  // the header of every page, before its number
  std::vector<SheetDiagram> Diagrams;
};

inline constexpr int SheetColumns = 3;
inline constexpr int SheetRows = 4;
inline constexpr int DiagramsPerPage = SheetColumns * SheetRows;

struct HitSheetTexts {
  Q_DECLARE_TR_FUNCTIONS(velmora::HitSheetTexts)
 public:
  // "1 / 2 ページ"; in English "Page 1 of 2".
  static QString PageNumber(int page, int pages);
};

// The pages the sheet takes: one for every twelve diagrams, and one for none.
int HitSheetPages(const HitSheet& sheet);

// The place of diagram k on its page, in tenths of a millimetre from the top left of the page's
// paint rectangle of width x height: the square of its board picture (the crop fitted into it)
// and the box of its lines below.
struct SheetCell {
  QRectF Diagram;
  QRectF Text;
};
SheetCell HitSheetCell(int k, double width, double height);

// One diagram painted into square, as the sheet paints it: the whole board, or its crop centred
// across the square and from its top, and nothing outside the square.
void PaintSheetDiagram(QPainter& painter, const QRectF& square, const SheetDiagram& diagram);

// Paints the sheet on device, from its current page on. False when the device cannot be painted
// on.
bool PaintHitSheet(QPagedPaintDevice& device, const HitSheet& sheet);

// The sheet as a PDF document on A4 pages, the same bytes for the same sheet.
QByteArray HitSheetPdf(const HitSheet& sheet);

}  // namespace velmora

// Pictures of a board position outside the windows: the same board as the board window draws it
// (grid, star points, coordinate labels of the view, stones, markup, the last-move mark, move
// numbers when asked), painted at any size on any paint device: an image, an SVG document, a
// printed page. Everything is drawn in a fixed geometry of units and scaled to the target, in
// the fixed font PictureFontFamily, so that the same input always gives the same picture.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "core/board.h"
#include "core/board_marks.h"
#include "core/position.h"
#include "core/record.h"
#include "records/figures.h"

class QPainter;

namespace velmora {

// The font of the texts of the pictures (fonts-noto-cjk).
inline constexpr const char* PictureFontFamily = "Noto Sans CJK JP";

// A stone of a picture, in the record's coordinates; Number 0 draws it without a number.
struct PictureStone {
  Int16 X = 0;
  Int16 Y = 0;
  Int16 Color = Black;
  int Number = 0;
};

// What a picture shows.
struct BoardPicture {
  int Lines = 19;
  std::vector<PictureStone> Stones;
  std::vector<PointMark> Marks;        // TR, SQ, CR, MA and LB (Text in UTF-8)
  std::optional<BoardPoint> LastMove;  // the red mark, on the stone's number when it has one
};

// How it is drawn.
struct PictureStyle {
  // The board in its colour (the board window's), or white as printed figures are.
  bool BoardGround = false;
  QColor BoardColour{255, 255, 0};
  int ViewSymmetry = 0;  // 0..7, numbered as the board window's rotation menu
  bool Labels = true;    // the coordinate labels left of and above the board
  // The font of the labels and numbers.
  QString FontFamily = QString::fromLatin1(PictureFontFamily);
};

// The position of a replay: every stone, the markup, the last-move mark (as the board window
// places it). numbersFrom K >= 1: every stone played by move K or later carries the record's
// number of its move (0: no numbers).
BoardPicture PictureOfPosition(const Record& record, const Position& position,
                               const std::vector<PointMark>& marks, int numbersFrom);

// A figure of a printed game: the stones of its start without numbers, its moves with theirs.
BoardPicture PictureOfFigure(const Figure& figure, int lines);

// The picture painted into the square of side min(width, height) centred in target.
void PaintBoardPicture(QPainter& painter, const QRectF& target, const BoardPicture& picture,
                       const PictureStyle& style);

// The centre of record point (x, y) in a picture painted into target as PaintBoardPicture paints
// it.
QPointF PicturePointCentre(const QRectF& target, const BoardPicture& picture,
                           const PictureStyle& style, int x, int y);

// The picture as an image of pixels x pixels on a white ground; a PNG file of it; an SVG
// document of it pixels wide and high.
QImage PictureImage(const BoardPicture& picture, const PictureStyle& style, int pixels);
QByteArray PicturePng(const BoardPicture& picture, const PictureStyle& style, int pixels);
QByteArray PictureSvg(const BoardPicture& picture, const PictureStyle& style, int pixels);

enum class PictureFormat { Svg, Png };
// The format a file name asks for by its extension (.svg, .png, in any case); none for another.
std::optional<PictureFormat> PictureFormatOfName(const QString& fileName);

// The default size of PNG pictures, in pixels.
inline constexpr int DefaultPicturePixels = 800;

// The shape of a mark (triangle, square, circle or cross; nothing for a label) around c, for a
// stone of radius r, in the painter's pen: the board window and the pictures draw them alike.
void PaintMarkShape(QPainter& p, MarkKind kind, QPointF c, double r);

}  // namespace velmora

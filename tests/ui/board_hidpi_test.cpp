// The board picture and the search board on a screen of twice the pixels: ctest runs these
// cases with QT_SCALE_FACTOR=2, as a HiDPI screen shows the program.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>

#include "tests/ui/ui_support.h"
#include "ui/common/board_image.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_board.h"

namespace velmora {
namespace {

QRgb Device(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

TEST(HiDpiBoard, ThePictureHasTheScreensPixelsAndSmoothStones) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
  ProgramFolder folder;
  StartedProgram program(folder);
  program.Dialogs.ThenOpen(FromUtf8(folder.Write("game.sgf", QuietSgf(20))));
  BoardWindow& board = program.Board();
  board.OpenRecord();
  const QImage& canvas = board.Image()->Canvas();
  ASSERT_EQ(canvas.devicePixelRatio(), 2.0);
  ASSERT_GE(canvas.width(), 2 * board.Image()->width());

  // Black's first stone, (1, 1), in device pixels.
  const int r = board.View().StoneRadius;
  const QPoint c = 2 * board.Canvas().PointCentre(19, 1, 1);
  ASSERT_GE(r, 5);
  const QRgb board_ = board.Canvas().BoardColour().rgb() & 0xFFFFFF;
  // Around the stone's edge the device pixels blend stone into board: shades between the two,
  // and 2 x 2 blocks whose pixels differ, which a picture of half the pixels enlarged could not
  // have.
  int shades = 0;
  int splitBlocks = 0;
  const QRect box(c - QPoint(2 * r, 2 * r), QSize(4 * r, 4 * r));
  for (int y = box.top(); y <= box.bottom(); y += 2)
    for (int x = box.left(); x <= box.right(); x += 2) {
      const QRgb p = Device(canvas, x, y);
      shades += p != 0 && p != board_;
      splitBlocks += p != Device(canvas, x + 1, y) || p != Device(canvas, x, y + 1) ||
                     p != Device(canvas, x + 1, y + 1);
    }
  EXPECT_GE(shades, 2 * r);
  EXPECT_GE(splitBlocks, 2 * r);
  // A grid line stays sharp: one logical pixel is two device pixels of full black.
  const QPoint line = 2 * board.Canvas().PointCentre(19, 10, 10) + QPoint(0, 2 * r + 4);
  EXPECT_EQ(Device(canvas, line.x() - 1, line.y()), board_);
  EXPECT_EQ(Device(canvas, line.x(), line.y()), 0u);
  EXPECT_EQ(Device(canvas, line.x() + 1, line.y()), 0u);
  EXPECT_EQ(Device(canvas, line.x() + 2, line.y()), board_);

  // The widget shows the canvas pixel for pixel, all of it.
  board.Image()->RepaintNow();
  const QImage shown = board.Image()->grab().toImage();
  ASSERT_EQ(shown.size(), 2 * board.Image()->size());
  const QRect whole(QPoint(0, 0), shown.size());
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
            canvas.copy(whole).convertToFormat(QImage::Format_RGB32));
}

TEST(HiDpiSearchBoard, MarksAreDrawnAtTheScreensPixelsAtEverySize) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
  const QColor yellow(255, 255, 0);
  for (const int side : {313, 640}) {
    SCOPED_TRACE(side);
    BoardImage image;
    SearchBoard board(image, yellow);
    board.SetLayout(side, image.font());
    board.DrawEmpty();
    board.DrawMark(10, 10, QChar(u'A'), White);
    board.DrawMark(4, 4, QChar(u'B'), Black);
    board.DrawCross(16, 16);
    const SearchBoardGeometry& g = board.Geometry();
    const QImage& canvas = image.Canvas();
    ASSERT_EQ(canvas.devicePixelRatio(), 2.0);
    ASSERT_GE(canvas.width(), 2 * side);
    // Within a mark's cell, in device pixels: a white letter keeps its black edge, and the
    // letters' and the cross's strokes have 2 x 2 blocks whose pixels differ, which a picture of
    // half the pixels enlarged could not have.
    const auto look = [&](int p, int q, int& white, int& black, int& split) {
      white = black = split = 0;
      const QPoint c = 2 * QPoint(SearchLinePixel(g, p), SearchLinePixel(g, q));
      const int r = 2 * g.Radius - 2;
      for (int y = c.y() - r; y < c.y() + r; y += 2)
        for (int x = c.x() - r; x < c.x() + r; x += 2) {
          const QRgb px = Device(canvas, x, y);
          white += px == 0xFFFFFFu;
          black += px == 0u;
          split += px != Device(canvas, x + 1, y) || px != Device(canvas, x, y + 1) ||
                   px != Device(canvas, x + 1, y + 1);
        }
    };
    int white = 0, black = 0, split = 0;
    look(10, 10, white, black, split);
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
    EXPECT_GE(split, g.Radius);
    look(4, 4, white, black, split);
    EXPECT_EQ(white, 0);
    EXPECT_GT(black, 0);
    EXPECT_GE(split, g.Radius);
    look(16, 16, white, black, split);
    EXPECT_GE(split, g.Radius);
    // The letter fills as much of its cell at either size.
    const QPoint c = 2 * QPoint(SearchLinePixel(g, 4), SearchLinePixel(g, 4));
    int inked = 0;
    for (int y = c.y() - 2 * g.Radius; y < c.y() + 2 * g.Radius; ++y)
      for (int x = c.x() - 2 * g.Radius; x < c.x() + 2 * g.Radius; ++x)
        inked += Device(canvas, x, y) == 0u;
    EXPECT_GE(inked, g.Cell * g.Cell / 2);
  }
}

}  // namespace
}  // namespace velmora

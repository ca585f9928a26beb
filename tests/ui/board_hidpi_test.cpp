// The board picture on a screen of twice the pixels: ctest runs these cases with
// QT_SCALE_FACTOR=2, as a HiDPI screen shows the program.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>

#include "tests/ui/ui_support.h"
#include "ui/common/board_image.h"
#include "ui/common/text_codec.h"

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

}  // namespace
}  // namespace velmora

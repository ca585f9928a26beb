// The board picture: layout, labels, and the pixels of stones, marks and erased points in
// several views; replay repaints only the points that changed.
#include <gtest/gtest.h>

#include <QRegion>

#include "core/replay.h"
#include "core/symmetry.h"
#include "tests/ui/ui_support.h"
#include "ui/board/board_canvas.h"
#include "ui/board/board_geometry.h"
#include "ui/common/board_image.h"

namespace velmora {
namespace {

constexpr QRgb BlackPixel = 0x000000;
constexpr QRgb WhitePixel = 0xFFFFFF;
constexpr QRgb RedPixel = 0xFF0000;
constexpr QRgb Yellow = 0xFFFF00;

TEST(BoardGeometry, FollowsTheWindowAndFitsIt) {
  // Client 600 x 700 with panels of 40 and 43 pixels.
  const BoardGeometry g = ComputeBoardGeometry(600, 700, 40, 43, 19, 0);
  EXPECT_EQ(g.DrawingSize, 600);
  EXPECT_EQ(g.Margin, 15);
  EXPECT_EQ(g.Radius, 15);
  EXPECT_EQ(g.Cell, 30);
  EXPECT_EQ(g.LastLine, 570);
  EXPECT_TRUE(g.FitsWindow);
  EXPECT_EQ(g.FitClientWidth, 600);
  EXPECT_EQ(g.FitClientHeight, 668);

  struct Case {
    int width, height, size, previousMargin;
    int s, m, r;
    bool fits;
  };
  const Case cases[] = {
      {522, 520, 19, 0, 437, 15, 10, true},   // the window as it opens
      {800, 500, 13, 15, 417, 20, 14, false},  // height decides; 13 lines keep the window
      {400, 900, 9, 15, 400, 25, 20, false},
      {600, 700, 7, 25, 600, 25, 43, false},  // other sizes keep the margin they had
  };
  for (const Case& c : cases) {
    const BoardGeometry h = ComputeBoardGeometry(c.width, c.height, 40, 43, c.size, c.previousMargin);
    EXPECT_EQ(h.DrawingSize, c.s) << c.size;
    EXPECT_EQ(h.Margin, c.m) << c.size;
    EXPECT_EQ(h.Radius, c.r) << c.size;
    EXPECT_EQ(h.Cell, 2 * c.r);
    EXPECT_EQ(h.FitsWindow, c.fits);
  }
}

TEST(BoardLabels, NameTheRecordLineEachScreenLineShows) {
  const int n = 19;
  // The eight views, written out as the labels' own table: the left edge's label of screen row
  // i and the top edge's label of screen column i.
  auto row = [&](int i) { return RowLabels[static_cast<std::size_t>(i - 1)]; };
  auto col = [&](int i) { return ColumnLabels[static_cast<std::size_t>(i - 1)]; };
  for (int i = 1; i <= n; ++i) {
    const int j = n + 1 - i;
    const std::string_view expected[8][2] = {
        {row(i), col(i)}, {row(j), col(i)}, {row(i), col(j)}, {row(j), col(j)},
        {col(i), row(i)}, {col(j), row(i)}, {col(i), row(j)}, {col(j), row(j)}};
    for (int k = 0; k < 8; ++k) {
      const BoardLabelTexts labels = LabelsForView(k, n);
      EXPECT_EQ(labels.Left[static_cast<std::size_t>(i - 1)], expected[k][0]) << k << " " << i;
      EXPECT_EQ(labels.Top[static_cast<std::size_t>(i - 1)], expected[k][1]) << k << " " << i;
    }
  }
  // Turned right, the top label of the last column names row 1.
  EXPECT_EQ(LabelsForView(6, 19).Top[18], "１");
  EXPECT_EQ(LabelsForView(0, 9).Left[8], "９");
  EXPECT_EQ(LabelsForView(3, 13).Top[0], "Ｎ");
}

// A canvas with a game of n lines drawn at the given geometry, without a window.
struct Picture {
  explicit Picture(int n, int symmetry = 0, int margin = 15, int radius = 15)
      : canvas(image, colour) {
    image.resize(700, 700);
    record.BoardSize = static_cast<Int16>(n);
    InitGO(position, record.BoardSize);
    BoardView& view = canvas.View();
    view.ViewSymmetry = static_cast<Int16>(symmetry);
    view.BoardMargin = static_cast<Int16>(margin);
    view.StoneRadius = static_cast<Int16>(radius);
    view.CellSize = static_cast<Int16>(2 * radius);
    SetStartPosition(record, position, canvas);
    canvas.DrawBoardPicture(record, position);
  }
  // The centre of screen point (p, q).
  QPoint Screen(int p, int q) const {
    const BoardView& v = canvas.View();
    return {2 * v.BoardMargin + (p - 1) * v.CellSize, 2 * v.BoardMargin + (q - 1) * v.CellSize};
  }
  QRgb At(QPoint p, int dx = 0, int dy = 0) const {
    return PixelAt(image.Canvas(), p + QPoint(dx, dy));
  }
  void Play(std::initializer_list<BoardPoint> moves) {
    for (const BoardPoint& m : moves) {
      ++record.MoveCount;
      record.MoveX[record.MoveCount] = static_cast<Int16>(m.x);
      record.MoveY[record.MoveCount] = static_cast<Int16>(m.y);
      StepForward(record, position, canvas);
    }
  }
  int BlackPixelsAcross(QPoint centre, int dy) const {
    int count = 0;
    for (int dx = -2; dx <= 2; ++dx) count += At(centre, dx, dy) == BlackPixel;
    return count;
  }
  int BlackPixelsDown(QPoint centre, int dx) const {
    int count = 0;
    for (int dy = -2; dy <= 2; ++dy) count += At(centre, dx, dy) == BlackPixel;
    return count;
  }

  BoardImage image;
  const QColor colour{255, 255, 0};
  BoardCanvas canvas;
  Record record;
  Position position;
};

TEST(BoardPicture, EmptyBoardHasFrameGridAndStarPoints) {
  Picture p19(19);
  EXPECT_EQ(PixelAt(p19.image.Canvas(), {5, 300}), WhitePixel);   // the label strip
  EXPECT_EQ(PixelAt(p19.image.Canvas(), {20, 20}), Yellow);       // the board's margin
  EXPECT_EQ(p19.BlackPixelsAcross(p19.Screen(1, 10), 6), 2);      // the frame is 2 wide
  EXPECT_EQ(p19.BlackPixelsAcross(p19.Screen(2, 10), 6), 1);      // the grid 1
  for (int i : {4, 10, 16})
    for (int j : {4, 10, 16}) EXPECT_EQ(p19.At(p19.Screen(i, j), 1, 1), BlackPixel) << i << j;
  EXPECT_EQ(p19.At(p19.Screen(3, 4), 1, 1), Yellow);

  Picture p13(13, 0, 20, 10);
  int stars = 0;
  for (int i = 1; i <= 13; ++i)
    for (int j = 1; j <= 13; ++j) stars += p13.At(p13.Screen(i, j), 1, 1) == BlackPixel;
  EXPECT_EQ(stars, 4);
  EXPECT_EQ(p13.At(p13.Screen(10, 4), 1, 1), BlackPixel);

  Picture p9(9, 0, 25, 12);
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 9; ++j) EXPECT_NE(p9.At(p9.Screen(i, j), 1, 1), BlackPixel);
}

TEST(BoardPicture, StonesAndTheLastMoveMarkStandWhereTheViewPutsThem) {
  struct Case {
    int symmetry;
    BoardPoint screenOfCorner;  // where record point (1, 1) appears
  };
  const Case cases[] = {{0, {1, 1}}, {1, {1, 19}}, {3, {19, 19}}, {5, {1, 19}}, {6, {19, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symmetry);
    Picture p(19, c.symmetry);
    p.Play({{1, 1}, {10, 4}});
    const QPoint black = p.Screen(c.screenOfCorner.x, c.screenOfCorner.y);
    const BoardPoint w = ViewMap(c.symmetry, 19, 10, 4);
    const QPoint white = p.Screen(w.x, w.y);
    EXPECT_EQ(p.At(black), BlackPixel);   // no mark any more: plain black
    EXPECT_EQ(p.At(white), RedPixel);     // the last move's mark
    EXPECT_EQ(p.At(white, 7, 0), WhitePixel);
    EXPECT_EQ(p.At(white, 14, 0), BlackPixel);  // the stone's outline
    EXPECT_EQ(p.At(white, -15, 0), BlackPixel);
    EXPECT_EQ(p.At(white, 0, 17), BlackPixel);  // the grid line beyond the stone
  }
}

TEST(BoardPicture, ErasingRestoresGridSegmentsAndStarPoint) {
  Picture p(19);
  // Black on (1, 7), (4, 4) and (10, 1): an edge point, a star point and a top-edge point.
  p.Play({{1, 7}, {19, 19}, {4, 4}, {18, 19}, {10, 1}});
  for (int i = 0; i < 5; ++i) StepBack(p.record, p.position, p.canvas);

  const QPoint edge = p.Screen(1, 7);
  EXPECT_EQ(p.At(edge, -6, 0), Yellow);          // no stub beyond the edge
  EXPECT_EQ(p.At(edge, 6, 0), BlackPixel);       // the row runs on to the right
  EXPECT_EQ(p.BlackPixelsAcross(edge, 6), 2);    // the edge line, 2 pixels wide
  EXPECT_EQ(p.BlackPixelsDown(edge, 6), 1);      // the row line, 1 pixel
  EXPECT_EQ(p.At(edge, 6, 6), Yellow);

  const QPoint star = p.Screen(4, 4);
  EXPECT_EQ(p.At(star, 1, 1), BlackPixel);
  EXPECT_EQ(p.At(star, 6, 6), Yellow);

  const QPoint top = p.Screen(10, 1);
  EXPECT_EQ(p.At(top, 0, 6), BlackPixel);
  EXPECT_EQ(p.At(top, 0, -6), Yellow);
  EXPECT_EQ(p.BlackPixelsDown(top, 6), 2);       // the top edge, 2 pixels high
  EXPECT_EQ(p.BlackPixelsAcross(top, 6), 1);

  // The erased picture equals a freshly drawn empty board.
  Picture fresh(19);
  EXPECT_EQ(p.image.Canvas(), fresh.image.Canvas());
}

TEST(BoardPicture, ErasingOnNineLinesPutsTheDotOfTheLargerBoards) {
  Picture p(9, 0, 25, 12);
  p.Play({{4, 4}});
  StepBack(p.record, p.position, p.canvas);
  EXPECT_EQ(p.At(p.Screen(4, 4), 1, 1), BlackPixel);
}

TEST(BoardPicture, APassDrawsNothing) {
  Picture p(19);
  p.image.ClearDamageLog();
  const QImage before = p.image.Canvas();
  p.canvas.DrawPoint(p.record, p.position, 1, 0, StoneMode, 1);
  EXPECT_TRUE(p.image.DamageLog().empty());
  EXPECT_EQ(p.image.Canvas(), before);
}

TEST(BoardPicture, AStepRepaintsOnlyThePointsThatChanged) {
  Picture p(19, 2);
  // White's stone on (2, 1) is captured by Black's move at (3, 1) after (1, 1) and (2, 2).
  p.Play({{1, 1}, {2, 1}, {2, 2}, {15, 15}});
  p.image.ClearDamageLog();
  const QImage before = p.image.Canvas();
  p.Play({{3, 1}});
  // The new stone, the mark taken off the previous move and the captured stone.
  QRegion expected;
  for (BoardPoint r : {BoardPoint{3, 1}, BoardPoint{15, 15}, BoardPoint{2, 1}}) {
    const BoardPoint s = ViewMap(2, 19, r.x, r.y);
    expected += QRect(p.Screen(s.x, s.y) - QPoint(20, 20), QSize(41, 41));
  }
  ASSERT_EQ(p.image.DamageLog().size(), 3u);
  QRegion damaged;
  for (const QRect& r : p.image.DamageLog()) damaged += r;
  EXPECT_EQ((damaged - expected), QRegion());
  for (BoardPoint r : {BoardPoint{3, 1}, BoardPoint{15, 15}, BoardPoint{2, 1}}) {
    const BoardPoint s = ViewMap(2, 19, r.x, r.y);
    EXPECT_TRUE(damaged.contains(p.Screen(s.x, s.y))) << r.x << "," << r.y;
  }
  // Every pixel that changed lies inside the damaged parts.
  const QImage& after = p.image.Canvas();
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) {
        ASSERT_TRUE(damaged.contains(QPoint(x, y))) << x << "," << y;
      }
  EXPECT_EQ(p.position.BlackPrisoners, 1);
}

}  // namespace
}  // namespace velmora

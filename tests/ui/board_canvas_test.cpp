// The board picture: layout, labels, and the pixels of stones, the last-move mark, the markup
// and the next moves in several views; the picture always shows the position it is drawn from.
#include "ui/board/board_canvas.h"

#include <gtest/gtest.h>

#include <QRegion>
#include <cstring>

#include "core/board_marks.h"
#include "core/replay.h"
#include "core/symmetry.h"
#include "tests/ui/ui_support.h"
#include "ui/board/board_geometry.h"
#include "ui/board/board_press.h"
#include "ui/common/board_image.h"

namespace velmora {
namespace {

constexpr QRgb BlackPixel = 0x000000;
constexpr QRgb WhitePixel = 0xFFFFFF;
constexpr QRgb RedPixel = 0xFF0000;
constexpr QRgb Yellow = 0xFFFF00;

// Black or nearly so: the inside of an antialiased outline or dot.
bool Dark(QRgb c) { return qRed(c) < 0x40 && qGreen(c) < 0x40 && qBlue(c) < 0x40; }

// The largest ink of the labels in the default font, and in a 14-point one.
constexpr int DefaultLabels = 16;
constexpr int LargeLabels = 23;

TEST(BoardGeometry, FollowsTheWindowAndFitsIt) {
  // Client 600 x 700 with panels of 40 and 43 pixels, labels needing no room.
  const BoardGeometry g = ComputeBoardGeometry(600, 700, 40, 43, 19, 0, 0);
  EXPECT_EQ(g.DrawingSize, 600);
  EXPECT_EQ(g.Margin, 15);
  EXPECT_EQ(g.Radius, 15);
  EXPECT_EQ(g.Cell, 30);
  EXPECT_EQ(g.LastLine, 570);
  EXPECT_TRUE(g.FitsWindow);
  EXPECT_EQ(g.FitClientWidth, 600);
  EXPECT_EQ(g.FitClientHeight, 668);

  struct Case {
    int width, height, size, previousBase, labels;
    int s, m, r;
    bool fits;
  };
  const Case cases[] = {
      {522, 520, 19, 0, DefaultLabels, 437, 15, 10, true},    // the window as it opens
      {800, 500, 13, 15, DefaultLabels, 417, 20, 14, false},  // height decides; 13 lines keep
      {400, 900, 9, 15, DefaultLabels, 400, 25, 20, false},   // the window as it is
      // Stones larger than the margin widen it, three quarters of a pixel per pixel of cell.
      {888, 980, 19, 0, DefaultLabels, 888, 26, 22, true},
      {600, 700, 9, 0, DefaultLabels, 600, 34, 31, false},
      {600, 700, 19, 0, DefaultLabels, 600, 16, 15, true},  // "10" would touch the A stones
      // Labels larger than the margin widen it and the stones give way.
      {888, 980, 19, 0, 40, 888, 32, 22, true},
      // Labels wider than the cells leave are drawn smaller (LabelRoom), and the margin is the
      // one for those: 14-point labels on the window as it opens take no more than 18 pixels.
      {522, 520, 19, 0, LargeLabels, 437, 15, 10, true},
      {300, 383, 19, 0, 40, 300, 15, 7, true},
      // Other sizes keep the base margin they had, and widen it as the others do.
      {600, 700, 7, 25, 0, 600, 45, 38, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                 std::to_string(c.size));
    const BoardGeometry h =
        ComputeBoardGeometry(c.width, c.height, 40, 43, c.size, c.previousBase, c.labels);
    EXPECT_EQ(h.DrawingSize, c.s);
    EXPECT_EQ(h.Margin, c.m);
    EXPECT_EQ(h.Radius, c.r);
    EXPECT_EQ(h.Cell, 2 * c.r);
    EXPECT_EQ(h.FitsWindow, c.fits);
  }
}

TEST(BoardGeometry, EveryStoneAndLabelStaysWholeAtEverySize) {
  for (int n : {9, 13, 19}) {
    for (int labels : {0, DefaultLabels, LargeLabels, 40}) {
      SCOPED_TRACE(std::to_string(n) + " lines, labels " + std::to_string(labels));
      int lastRadius = 0;
      for (int s = 60; s <= 1800; s += 7) {
        const BoardGeometry g = ComputeBoardGeometry(s, s + 83, 40, 43, n, 0, labels);
        ASSERT_EQ(g.DrawingSize, s);
        // A larger window never gives smaller stones.
        ASSERT_GE(g.Radius, lastRadius) << s;
        lastRadius = g.Radius;
        if (g.Radius == 0) continue;  // too small to draw a board
        const int m = g.Margin;
        const int r = g.Radius;
        const int e = g.LastLine;
        ASSERT_LE(3 * m + (n - 1) * g.Cell, s) << s;  // the board square, labels and all
        ASSERT_LE(r, m) << s;  // the edge stones, from 2M - R to E + R, stay on [M, E + M]
        // A label's ink, as large as the cells leave room for, ends before the edge stones.
        const int ink = std::min(labels, LabelRoom(g.Cell));
        ASSERT_LT(ink, 2 * m - r) << s;
        // Where the base margin holds all that, the geometry is the one the board always had.
        const int base = n == 19 ? 15 : n == 13 ? 20 : 25;
        const int classic = (s - 3 * base) / (2 * n - 2);
        if (classic <= base && std::min(labels, LabelRoom(2 * classic)) < 2 * base - classic) {
          ASSERT_TRUE(m == base && r == classic) << s;
        }
        if (n == 19) {
          // The window fitted to the board lays the board out the same way again.
          const BoardGeometry fitted =
              ComputeBoardGeometry(g.FitClientWidth, g.FitClientHeight, 40, 43, n, 0, labels);
          ASSERT_EQ(fitted.Margin, m) << s;
          ASSERT_EQ(fitted.Radius, r) << s;
          ASSERT_EQ(g.FitClientHeight - 83, e + m) << s;  // the picture's bottom edge
        }
        // A press anywhere on a stone finds its point: the press mapping inverts the drawing.
        BoardView view;
        view.BoardMargin = static_cast<Int16>(m);
        view.StoneRadius = static_cast<Int16>(r);
        view.CellSize = static_cast<Int16>(g.Cell);
        for (int i = 1; i <= n; ++i) {
          const int centre = LinePixel(g, i);
          for (int d : {-r, 0, r - 1}) {
            const std::optional<BoardPoint> at = PressedPoint(view, n, centre + d, centre);
            ASSERT_TRUE(at.has_value());
            ASSERT_EQ(at->x, i) << s << " line " << i << " offset " << d;
            ASSERT_EQ(at->y, i);
          }
        }
      }
    }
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
    ResetPosition(position, record.BoardSize);
    BoardView& view = canvas.View();
    view.ViewSymmetry = static_cast<Int16>(symmetry);
    view.BoardMargin = static_cast<Int16>(margin);
    view.StoneRadius = static_cast<Int16>(radius);
    view.CellSize = static_cast<Int16>(2 * radius);
    SetStartPosition(record, position);
    Draw();
  }
  void Draw() { canvas.DrawBoardPicture(record, position, marks); }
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
      StepForward(record, position);
    }
    Draw();
  }
  void Back(int steps) {
    for (int i = 0; i < steps; ++i) StepBack(record, position);
    Draw();
  }
  // The pixels of the cell of record point (x, y) in the current view.
  QImage Cell(int x, int y) const {
    const int r = canvas.View().StoneRadius;
    const QPoint c = canvas.PointCentre(record.BoardSize, x, y);
    return image.Canvas().copy(QRect(c - QPoint(r, r), QSize(2 * r, 2 * r)));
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
  BoardMarks marks;
};

TEST(BoardPicture, EmptyBoardHasFrameGridAndStarPoints) {
  Picture p19(19);
  EXPECT_EQ(PixelAt(p19.image.Canvas(), {5, 300}), WhitePixel);   // the label strip
  EXPECT_EQ(PixelAt(p19.image.Canvas(), {20, 20}), Yellow);       // the board's margin
  EXPECT_EQ(p19.BlackPixelsAcross(p19.Screen(1, 10), 6), 2);      // the frame is 2 wide
  EXPECT_EQ(p19.BlackPixelsAcross(p19.Screen(2, 10), 6), 1);      // the grid 1
  for (int i : {4, 10, 16})
    for (int j : {4, 10, 16}) EXPECT_TRUE(Dark(p19.At(p19.Screen(i, j), 1, 1))) << i << j;
  EXPECT_EQ(p19.At(p19.Screen(3, 4), 1, 1), Yellow);

  Picture p13(13, 0, 20, 10);
  int stars = 0;
  for (int i = 1; i <= 13; ++i)
    for (int j = 1; j <= 13; ++j) stars += Dark(p13.At(p13.Screen(i, j), 1, 1));
  EXPECT_EQ(stars, 4);
  EXPECT_TRUE(Dark(p13.At(p13.Screen(10, 4), 1, 1)));

  Picture p9(9, 0, 25, 12);
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 9; ++j) EXPECT_FALSE(Dark(p9.At(p9.Screen(i, j), 1, 1)));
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
    EXPECT_TRUE(Dark(p.At(white, 14, 0)));  // the stone's outline
    EXPECT_TRUE(Dark(p.At(white, -15, 0)));
    EXPECT_EQ(p.At(white, 15, 1), Yellow);   // and ends there
    EXPECT_EQ(p.At(white, 0, 17), BlackPixel);  // the grid line beyond the stone
  }
}

TEST(BoardPicture, ErasingRestoresGridSegmentsAndStarPoint) {
  Picture p(19);
  // Black on (1, 7), (4, 4) and (10, 1): an edge point, a star point and a top-edge point.
  p.Play({{1, 7}, {19, 19}, {4, 4}, {18, 19}, {10, 1}});
  p.Back(5);

  const QPoint edge = p.Screen(1, 7);
  EXPECT_EQ(p.At(edge, -6, 0), Yellow);          // no stub beyond the edge
  EXPECT_EQ(p.At(edge, 6, 0), BlackPixel);       // the row runs on to the right
  EXPECT_EQ(p.BlackPixelsAcross(edge, 6), 2);    // the edge line, 2 pixels wide
  EXPECT_EQ(p.BlackPixelsDown(edge, 6), 1);      // the row line, 1 pixel
  EXPECT_EQ(p.At(edge, 6, 6), Yellow);

  const QPoint star = p.Screen(4, 4);
  EXPECT_TRUE(Dark(p.At(star, 1, 1)));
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

TEST(BoardPicture, NineLinesTakenBackShowTheEmptyBoardAgain) {
  Picture p(9, 0, 25, 12);
  p.Play({{4, 4}});
  p.Back(1);
  EXPECT_FALSE(Dark(p.At(p.Screen(4, 4), 1, 1)));  // no star points on nine lines
  Picture fresh(9, 0, 25, 12);
  EXPECT_EQ(p.image.Canvas(), fresh.image.Canvas());
}

TEST(BoardPicture, OnlyTheStoneOfTheCurrentMoveCarriesTheMark) {
  Picture p(19);
  EXPECT_TRUE(p.canvas.LastMoveMarks().empty());  // move 0
  p.Play({{4, 4}});
  EXPECT_EQ(p.canvas.LastMoveMarks(), (std::vector<BoardPoint>{{4, 4}}));
  // After a pass no stone carries it, nor does the stone before the pass.
  p.Play({{1, 0}});
  EXPECT_TRUE(p.canvas.LastMoveMarks().empty());
  EXPECT_EQ(p.At(p.Screen(4, 4)), BlackPixel);
  p.Play({{10, 10}});
  EXPECT_EQ(p.canvas.LastMoveMarks(), (std::vector<BoardPoint>{{10, 10}}));
  EXPECT_EQ(p.At(p.Screen(10, 10)), RedPixel);
  EXPECT_EQ(p.At(p.Screen(4, 4)), BlackPixel);
  // Back over the pass, move 1's stone has it again.
  p.Back(2);
  EXPECT_EQ(p.canvas.LastMoveMarks(), (std::vector<BoardPoint>{{4, 4}}));
  EXPECT_EQ(p.At(p.Screen(4, 4)), RedPixel);
}

TEST(BoardPicture, AStepChangesOnlyThePointsThatChangedAndMatchesAFreshPicture) {
  Picture p(19, 2);
  // White's stone on (2, 1) is captured by Black's move at (3, 1) after (1, 1) and (2, 2).
  p.Play({{1, 1}, {2, 1}, {2, 2}, {15, 15}});
  const QImage before = p.image.Canvas().copy();
  p.Play({{3, 1}});
  // The new stone, the mark taken off the previous move and the captured stone.
  QRegion changedCells;
  for (BoardPoint r : {BoardPoint{3, 1}, BoardPoint{15, 15}, BoardPoint{2, 1}}) {
    const QPoint c = p.canvas.PointCentre(19, r.x, r.y);
    changedCells += QRect(c - QPoint(15, 15), QSize(30, 30));
  }
  const QImage& after = p.image.Canvas();
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) {
        ASSERT_TRUE(changedCells.contains(QPoint(x, y))) << x << "," << y;
      }
  for (BoardPoint r : {BoardPoint{3, 1}, BoardPoint{15, 15}, BoardPoint{2, 1}}) {
    const QPoint c = p.canvas.PointCentre(19, r.x, r.y);
    const QRect cell = p.canvas.CellAt(c);
    EXPECT_NE(p.Cell(r.x, r.y), before.copy(cell)) << r.x << "," << r.y;
  }
  EXPECT_EQ(p.position.BlackPrisoners, 1);

  // A canvas that drew other pictures before shows the same as one that draws only this one:
  // the empty board it keeps is drawn again for another view, and holds no stones.
  p.canvas.View().ViewSymmetry = 5;
  p.Draw();
  Picture fresh(19, 5);
  fresh.record = p.record;
  ReplayTo(fresh.record, fresh.position, p.position.CurrentMove);
  fresh.Draw();
  EXPECT_EQ(p.image.Canvas(), fresh.image.Canvas());
}

TEST(BoardMarks, MarkupIsDrawnOnTheTurnedPointInAColourThatStandsOut) {
  struct Case {
    MarkKind kind;
    const char* text;
  };
  const Case kinds[] = {{MarkKind::Triangle, ""}, {MarkKind::Square, ""}, {MarkKind::Circle, ""},
                        {MarkKind::Cross, ""},    {MarkKind::Label, "a"}, {MarkKind::Label, "12"}};
  // A black stone on (3, 4), a white one on (16, 5) and the empty point (10, 17).
  const BoardPoint black{3, 4};
  const BoardPoint white{16, 5};
  const BoardPoint empty{10, 17};
  for (int symmetry = 0; symmetry < 8; ++symmetry) {
    Picture p(19, symmetry);
    p.Play({{black.x, black.y}, {white.x, white.y}, {1, 0}});  // a pass: no last-move mark
    const QImage plain = p.image.Canvas().copy();
    for (const Case& c : kinds) {
      for (const BoardPoint at : {black, white, empty}) {
        SCOPED_TRACE(std::to_string(symmetry) + " kind " + std::to_string(int(c.kind)) + " at " +
                     std::to_string(at.x) + "," + std::to_string(at.y));
        p.marks.Marks = {{c.kind, static_cast<Int16>(at.x), static_cast<Int16>(at.y), c.text}};
        p.Draw();
        const QImage& marked = p.image.Canvas();
        const QPoint centre = p.canvas.PointCentre(19, at.x, at.y);
        const QRect cell = p.canvas.CellAt(centre);
        // Within the turned point's cell only, and in white on black, dark elsewhere.
        int changed = 0;
        int light = 0;
        int dark = 0;
        for (int y = 0; y < plain.height(); ++y) {
          // Rows the mark left alone are passed over whole.
          if (std::memcmp(marked.constScanLine(y), plain.constScanLine(y),
                          static_cast<std::size_t>(plain.bytesPerLine())) == 0)
            continue;
          for (int x = 0; x < plain.width(); ++x) {
            const QRgb now = marked.pixel(x, y) & 0xFFFFFF;
            if (now == (plain.pixel(x, y) & 0xFFFFFF)) continue;
            ASSERT_TRUE(cell.contains(QPoint(x, y))) << x << "," << y;
            ++changed;
            light += qRed(now) > 0xA0 && qBlue(now) > 0xA0;
            dark += Dark(now);
          }
        }
        EXPECT_GT(changed, 4);
        if (at == black) {
          EXPECT_GT(light, 0);
        } else {
          EXPECT_GT(dark, 0);
        }
      }
    }
  }
}

TEST(BoardMarks, NextMovesShowAsLettersOrFaintStonesOrNotAtAll) {
  const BoardPoint a{4, 15};
  const BoardPoint b{17, 3};
  for (int symmetry : {0, 3, 6}) {
    SCOPED_TRACE(symmetry);
    Picture p(19, symmetry);
    const QImage plain = p.image.Canvas().copy();
    p.marks.NextMoves = {{static_cast<Int16>(a.x), static_cast<Int16>(a.y), Black, 'A'},
                         {static_cast<Int16>(b.x), static_cast<Int16>(b.y), White, 'B'}};
    const int r = p.canvas.View().StoneRadius;

    p.marks.Style = NextMoveStyle::Letters;
    p.Draw();
    for (const BoardPoint at : {a, b}) {
      const QPoint centre = p.canvas.PointCentre(19, at.x, at.y);
      int blue = 0;
      int black = 0;
      for (int dy = -r / 4; dy <= r / 4; ++dy)
        for (int dx = -r / 4; dx <= r / 4; ++dx) {
          const QRgb c = p.At(centre, dx, dy);
          blue += qBlue(c) > 0x90 && qRed(c) < 0x80;
          black += c == BlackPixel;
        }
      EXPECT_GT(blue, 0) << at.x << "," << at.y;
      EXPECT_EQ(black, 0) << at.x << "," << at.y;  // the grid under the letter is cleared
    }
    EXPECT_NE(p.Cell(a.x, a.y), p.Cell(b.x, b.y));  // A and B differ

    p.marks.Style = NextMoveStyle::FaintStones;
    p.Draw();
    const QRgb faintBlack = p.At(p.canvas.PointCentre(19, a.x, a.y), r / 2, r / 2);
    const QRgb faintWhite = p.At(p.canvas.PointCentre(19, b.x, b.y), r / 2, r / 2);
    EXPECT_LT(qGreen(faintBlack), qGreen(Yellow));  // darker than the board, yet no stone
    EXPECT_NE(faintBlack, BlackPixel);
    EXPECT_GT(qBlue(faintWhite), 0);  // lighter than the board, yet no stone
    EXPECT_NE(faintWhite, WhitePixel);

    p.marks.Style = NextMoveStyle::Hidden;
    p.Draw();
    EXPECT_EQ(p.image.Canvas(), plain);
  }
}

TEST(MoveNumbers, AStoneCarriesTheNumberOfTheLastMovePlayedThere) {
  Picture p(19);
  p.record.HandicapStones = "jj";
  ResetPosition(p.position, 19);
  SetStartPosition(p.record, p.position);
  // White moves first. Black's corner stone of move 2 is captured by move 5, and White plays
  // the corner at move 7.
  p.Play({{5, 5}, {1, 1}, {2, 1}, {9, 9}, {1, 2}, {10, 12}, {1, 1}});
  ASSERT_EQ(p.position.Board[1][1], White);
  EXPECT_EQ(StoneMoveNumber(p.record, p.position, 1, 1), 7);
  EXPECT_EQ(StoneMoveNumber(p.record, p.position, 2, 1), 3);
  EXPECT_EQ(StoneMoveNumber(p.record, p.position, 1, 2), 5);
  EXPECT_EQ(StoneMoveNumber(p.record, p.position, 10, 10), 0);  // the handicap stone
  EXPECT_EQ(StoneMoveNumber(p.record, p.position, 3, 3), 0);    // empty
  p.Back(3);
  ASSERT_EQ(p.position.Board[1][1], Black);
  EXPECT_EQ(StoneMoveNumber(p.record, p.position, 1, 1), 2);  // Black's stone is back
}

TEST(MoveNumbers, NumbersAreDrawnOnTheStonesAndTheLastMoveKeepsItsMark) {
  // The cell of screen point (q, q) around its centre.
  auto cell = [](const Picture& p, int q) {
    const int r = p.canvas.View().StoneRadius;
    return p.image.Canvas().copy(QRect(p.Screen(q, q) - QPoint(r, r), QSize(2 * r, 2 * r)));
  };
  for (bool numbers : {false, true}) {
    SCOPED_TRACE(numbers);
    Picture p(19);
    p.canvas.SetMoveNumbers(numbers);
    // Black's 1st and 3rd moves on the diagonal, White's 2nd and 4th beside them.
    p.Play({{3, 3}, {4, 3}, {6, 6}, {7, 6}});
    const int r = p.canvas.View().StoneRadius;
    // Two black stones with different numbers look different, with numbers only.
    EXPECT_EQ(cell(p, 3) != cell(p, 6), numbers);
    // A black stone's number is white, and stays within the stone.
    int light = 0;
    const QImage black = cell(p, 3);
    for (int y = r / 2; y < 3 * r / 2; ++y)
      for (int x = r / 2; x < 3 * r / 2; ++x) light += qGreen(black.pixel(x, y)) > 0xC0;
    EXPECT_EQ(light > 0, numbers);
    EXPECT_TRUE(Dark(p.At(p.Screen(3, 3), -r + 2, 0)));
    // The last move's mark stays: with numbers a red disc that carries the number.
    const QPoint last = p.Screen(7, 6);
    EXPECT_EQ(p.At(last, 0, 3 * r / 4 - 1) == RedPixel, numbers);
    EXPECT_EQ(p.At(last, 0, -3 * r / 4 + 1) == RedPixel, numbers);
    if (!numbers) {
      EXPECT_EQ(p.At(last), RedPixel);
    }
    EXPECT_EQ(p.At(last, r - 3, 1), WhitePixel);  // the white stone around it
  }
}

}  // namespace
}  // namespace velmora

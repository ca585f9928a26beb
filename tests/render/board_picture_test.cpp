// The board pictures: every stone of a corpus position at its point in the PNG and in the SVG
// (rendered back to pixels), the move numbers from a chosen move on, the view's orientation, and
// the same bytes for the same position.
#include "render/board_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>
#include <vector>

#include "core/replay.h"
#include "records/exports.h"
#include "render/text_codec.h"
#include "tests/render/render_support.h"

namespace velmora {
namespace {

using testing::CorpusFile;
using testing::EnsureGuiApplication;
using testing::ReadGameAt;

const QColor Ground(0xFF, 0xCC, 0x66);

// What the picture shows at a point, read a little off its centre (away from the grid, the
// last-move mark and the numbers): 'X' black, 'O' white, '.' the board.
char PointAt(const QImage& image, QPointF centre, double radius) {
  const QColor c = image.pixelColor((centre + QPointF(0.5 * radius, 0.62 * radius)).toPoint());
  if (c.red() < 60 && c.green() < 60 && c.blue() < 60) return 'X';
  if (c.red() > 230 && c.green() > 230 && c.blue() > 230) return 'O';
  if (std::abs(c.red() - Ground.red()) < 20 && std::abs(c.green() - Ground.green()) < 20 &&
      std::abs(c.blue() - Ground.blue()) < 20)
    return '.';
  return '?';
}

// The points of the text diagram, rows from the top: 'X', 'O' or '.'.
std::vector<std::string> DiagramPoints(const Record& record, const Position& position) {
  const std::vector<std::string> lines = TextDiagramLines(record, position);
  std::vector<std::string> rows;
  const int n = record.BoardSize;
  for (std::size_t i = 2; i < lines.size() && static_cast<int>(rows.size()) < n; ++i) {
    const QString line = FromUtf8(lines[i]).trimmed();
    std::string row;
    // ● and ○, and the last move's ◆ and ◇.
    for (const QChar c : line.right(n)) {
      const char16_t u = c.unicode();
      row += u == 0x25CF || u == 0x25C6 ? 'X' : u == 0x25CB || u == 0x25C7 ? 'O' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> PicturePoints(const QImage& image, const BoardPicture& picture,
                                       const PictureStyle& style) {
  const QRectF area(0, 0, image.width(), image.height());
  const double radius = (PicturePointCentre(area, picture, style, 2, 1).x() -
                         PicturePointCentre(area, picture, style, 1, 1).x()) /
                        2;
  std::vector<std::string> rows;
  for (int y = 1; y <= picture.Lines; ++y) {
    std::string row;
    for (int x = 1; x <= picture.Lines; ++x)
      row += PointAt(image, PicturePointCentre(area, picture, style, x, y), radius);
    rows.push_back(row);
  }
  return rows;
}

QImage RenderedSvg(const QByteArray& svg, int pixels) {
  QSvgRenderer renderer(svg);
  QImage image(pixels, pixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  renderer.render(&p, QRectF(0, 0, pixels, pixels));
  return image;
}

TEST(BoardPictures, EveryStoneOfTheDiagramIsAtItsPointInThePngAndTheSvg) {
  const std::string path = CorpusFile("classic/Mehin-21-2.sgf");
  if (path.empty()) GTEST_SKIP() << "no corpus at " << VELMORA_CORPUS;
  EnsureGuiApplication();
  const auto game = ReadGameAt(path, 100);
  ASSERT_TRUE(game);
  ASSERT_EQ(game->position.CurrentMove, 100);
  const std::vector<std::string> expected = DiagramPoints(game->record, game->position);
  ASSERT_EQ(expected.size(), 19u);
  int stones = 0;
  for (const std::string& row : expected)
    stones += std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; });
  ASSERT_GT(stones, 80);

  PictureStyle style;
  style.BoardGround = true;
  style.BoardColour = Ground;
  const BoardPicture picture = PictureOfPosition(game->record, game->position, {}, 0);
  const int pixels = 640;
  const QImage png = QImage::fromData(PicturePng(picture, style, pixels), "PNG");
  ASSERT_EQ(png.size(), QSize(pixels, pixels));
  EXPECT_EQ(PicturePoints(png, picture, style), expected);
  EXPECT_EQ(PicturePoints(RenderedSvg(PictureSvg(picture, style, pixels), pixels), picture, style),
            expected);

  // Turned as the board window's view turns it, each stone goes to its turned point.
  PictureStyle turned = style;
  turned.ViewSymmetry = 5;
  const QImage turnedImage = PictureImage(picture, turned, pixels);
  std::vector<std::string> seen(19, std::string(19, ' '));
  const QRectF area(0, 0, pixels, pixels);
  const double radius = (PicturePointCentre(area, picture, style, 2, 1).x() -
                         PicturePointCentre(area, picture, style, 1, 1).x()) /
                        2;
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y)
      seen[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] =
          PointAt(turnedImage, PicturePointCentre(area, picture, turned, x, y), radius);
  EXPECT_EQ(seen, expected);
  EXPECT_NE(PicturePoints(turnedImage, picture, style), expected);
}

TEST(BoardPictures, TheSamePositionGivesTheSameBytes) {
  const std::string path = CorpusFile("classic/Honinbo-51-5.sgf");
  if (path.empty()) GTEST_SKIP() << "no corpus at " << VELMORA_CORPUS;
  EnsureGuiApplication();
  const auto game = ReadGameAt(path, 150);
  ASSERT_TRUE(game);
  const std::vector<PointMark> marks = {{MarkKind::Triangle, 4, 4, ""},
                                        {MarkKind::Label, 10, 10, "a"}};
  const BoardPicture picture = PictureOfPosition(game->record, game->position, marks, 120);
  const PictureStyle style;
  const QByteArray svg = PictureSvg(picture, style, 500);
  EXPECT_EQ(svg, PictureSvg(picture, style, 500));
  EXPECT_EQ(PicturePng(picture, style, 500), PicturePng(picture, style, 500));
  EXPECT_TRUE(svg.startsWith("<?xml")) << svg.left(80).toStdString();
  EXPECT_TRUE(svg.contains("Noto Sans CJK JP"));
}

// Stones played from move K on carry the record's number of their move; a stone played on a
// point where another was taken carries the number of the later move; the last move is marked.
TEST(BoardPictures, StonesFromTheChosenMoveOnCarryTheirNumbers) {
  // 1 B aa, 2 W ba, 3 B ee, 4 W ab takes aa, 5 W aa: White plays where Black's stone was taken.
  Record record;
  record.BoardSize = 9;
  const std::pair<int, int> moves[] = {{1, 1}, {2, 1}, {5, 5}, {1, 2}, {1, 1}};
  const Int16 colours[] = {Black, White, Black, White, White};
  record.MoveCount = 5;
  for (std::size_t k = 1; k <= 5; ++k) {
    record.MoveX[k] = static_cast<Int16>(moves[k - 1].first);
    record.MoveY[k] = static_cast<Int16>(moves[k - 1].second);
    record.MoveColor[k] = static_cast<std::int8_t>(colours[k - 1]);
  }
  Position position;
  ReplayTo(record, position, 4);
  ASSERT_EQ(position.Board[1][1], Empty);
  struct Case {
    int At;
    int NumbersFrom;
    std::vector<std::pair<int, int>> Numbered;  // (number, colour) of the stones, column by column
  };
  const Case cases[] = {
      {4, 0, {{0, White}, {0, White}, {0, Black}}},
      {4, 1, {{4, White}, {2, White}, {3, Black}}},
      {4, 3, {{4, White}, {0, White}, {3, Black}}},
      {5, 4, {{5, White}, {4, White}, {0, White}, {0, Black}}},
      {5, 5, {{5, White}, {0, White}, {0, White}, {0, Black}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "move " << c.At << ", numbers from " << c.NumbersFrom);
    ReplayTo(record, position, c.At);
    const BoardPicture picture = PictureOfPosition(record, position, {}, c.NumbersFrom);
    std::vector<std::pair<int, int>> numbered;
    for (const PictureStone& s : picture.Stones) numbered.push_back({s.Number, s.Color});
    EXPECT_EQ(numbered, c.Numbered);
    ASSERT_TRUE(picture.LastMove);
    EXPECT_EQ(*picture.LastMove, (BoardPoint{moves[c.At - 1].first, moves[c.At - 1].second}));
  }
}

// Each mark and the last move's red mark are drawn in the cell of their point and nowhere else,
// on a stone and on an empty point, in the view the picture is turned to.
TEST(BoardPictures, MarksAreDrawnInTheCellsOfTheirPoints) {
  EnsureGuiApplication();
  BoardPicture plain;
  plain.Lines = 9;
  plain.Stones = {{3, 3, Black, 0}, {7, 2, White, 0}};
  struct Case {
    const char* Name;
    PointMark Mark;
  };
  const Case cases[] = {
      {"triangle on a stone", {MarkKind::Triangle, 3, 3, ""}},
      {"square on a white stone", {MarkKind::Square, 7, 2, ""}},
      {"circle on an empty point", {MarkKind::Circle, 5, 8, ""}},
      {"cross", {MarkKind::Cross, 1, 9, ""}},
      {"label", {MarkKind::Label, 9, 1, "あ"}},
  };
  const int pixels = 450;
  for (int view : {0, 3}) {
    PictureStyle style;
    style.ViewSymmetry = view;
    const QImage before = PictureImage(plain, style, pixels);
    const QRectF area(0, 0, pixels, pixels);
    const double r = (PicturePointCentre(area, plain, PictureStyle{}, 2, 1).x() -
                      PicturePointCentre(area, plain, PictureStyle{}, 1, 1).x()) /
                     2;
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.Name << ", view " << view);
      BoardPicture marked = plain;
      marked.Marks = {c.Mark};
      const QImage after = PictureImage(marked, style, pixels);
      const QPointF centre = PicturePointCentre(area, plain, style, c.Mark.X, c.Mark.Y);
      const QRectF cell(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
      int inside = 0;
      int outside = 0;
      for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
          if (before.pixel(x, y) != after.pixel(x, y))
            ++(cell.contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside);
      EXPECT_GT(inside, 10);
      EXPECT_EQ(outside, 0);
    }
    // The last move's mark: red at the centre of its stone.
    BoardPicture last = plain;
    last.LastMove = BoardPoint{7, 2};
    const QColor red = PictureImage(last, style, pixels)
                           .pixelColor(PicturePointCentre(area, plain, style, 7, 2).toPoint());
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
  }
}

TEST(BoardPictures, TheFormatComesFromTheExtension) {
  EXPECT_EQ(PictureFormatOfName(QStringLiteral("/a/b.svg")), PictureFormat::Svg);
  EXPECT_EQ(PictureFormatOfName(QStringLiteral("b.PNG")), PictureFormat::Png);
  EXPECT_EQ(PictureFormatOfName(QStringLiteral("b.pdf")), std::nullopt);
  EXPECT_EQ(PictureFormatOfName(QStringLiteral("png")), std::nullopt);
}

}  // namespace
}  // namespace velmora

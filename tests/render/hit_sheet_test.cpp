// The sheet of hits: thirteen diagrams take two pages, every text under a diagram and every
// page's header read back from the PDF on the page of its diagram, the same bytes every time;
// the cells of a page stay apart and inside it; a cropped diagram shows its rectangle, in the
// view's orientation, and paints nothing outside its square.
#include "render/hit_sheet.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

#include "core/symmetry.h"
#include "tests/render/render_support.h"

namespace velmora {
namespace {

using testing::EnsureGuiApplication;

constexpr const char* PdfToText = "/usr/bin/pdftotext";

// The text of one page of a PDF as pdftotext reads it, every blank left out; the characters of
// the font that read back as their compatibility forms (the Kangxi radical for 白) read as
// the ideographs they stand for.
QString TextOfPage(const QByteArray& pdf, int page) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
  file.close();
  QProcess run;
  const QString at = QString::number(page);
  run.start(QString::fromLatin1(PdfToText),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), at,
             QStringLiteral("-l"), at, path, QStringLiteral("-")});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
  QString text =
      QString::fromUtf8(run.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

int PagesOf(const QByteArray& pdf) {
  return static_cast<int>(
      QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// Diagram k (from 1): a stone or two, and its three lines with names of its own.
SheetDiagram Diagram(int k) {
  SheetDiagram diagram;
  diagram.Picture.Stones = {{4, 4, Black, 1}, {16, static_cast<Int16>(k % 19 + 1), White, 2}};
  const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
  diagram.Lines = {QStringLiteral("黒 Kuro%1 5段").arg(n), QStringLiteral("白 Shiro%1 3段").arg(n),
                   QStringLiteral("2001-02-%1 B+R").arg(n)};
  if (k % 2 == 0) diagram.Crop = SheetCrop{1, 1, 6, 5};
  return diagram;
}

TEST(HitSheets, ThirteenHitsTakeTwoPagesWithTheirTextsOnThePageOfTheirDiagram) {
  EnsureGuiApplication();
  HitSheet sheet;
  sheet.Title = QStringLiteral("手順 pdddpp");
  for (int k = 1; k <= 13; ++k) sheet.Diagrams.push_back(Diagram(k));
  EXPECT_EQ(HitSheetPages(sheet), 2);
  const QByteArray pdf = HitSheetPdf(sheet);
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(PagesOf(pdf), 2);
  EXPECT_EQ(pdf, HitSheetPdf(sheet));  // no time of making in the bytes

  if (!std::filesystem::exists(PdfToText))
    GTEST_SKIP() << PdfToText << " is missing (poppler-utils)";
  const QString first = TextOfPage(pdf, 1);
  const QString second = TextOfPage(pdf, 2);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_TRUE(first.contains(QStringLiteral("手順pdddpp"))) << first.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("1/2ページ"))) << first.toStdString();
  EXPECT_TRUE(second.contains(QStringLiteral("手順pdddpp"))) << second.toStdString();
  EXPECT_TRUE(second.contains(QStringLiteral("2/2ページ"))) << second.toStdString();
  for (int k = 1; k <= 13; ++k) {
    const QString& page = k <= DiagramsPerPage ? first : second;
    const QString& other = k <= DiagramsPerPage ? second : first;
    for (QString line : Diagram(k).Lines) {
      line.remove(QLatin1Char(' '));
      EXPECT_TRUE(page.contains(line)) << k << " " << line.toStdString();
      EXPECT_FALSE(other.contains(line)) << k << " " << line.toStdString();
    }
  }
  // The lines of a diagram read in their order, under it: black, white, then date and result.
  const qsizetype black = first.indexOf(QStringLiteral("黒Kuro05"));
  const qsizetype white = first.indexOf(QStringLiteral("白Shiro05"));
  const qsizetype date = first.indexOf(QStringLiteral("2001-02-05B+R"));
  EXPECT_LT(black, white);
  EXPECT_LT(white, date);
}

TEST(HitSheets, AnEmptySheetIsOnePageWithItsHeader) {
  EnsureGuiApplication();
  HitSheet sheet;
  sheet.Title = QStringLiteral("局面");
  EXPECT_EQ(HitSheetPages(sheet), 1);
  EXPECT_EQ(PagesOf(HitSheetPdf(sheet)), 1);
}

TEST(HitSheets, TheCellsOfAPageStayApartInsideItInThreeColumnsAndFourRows) {
  const double width = 1800;
  const double height = 2670;
  const QRectF page(0, 0, width, height);
  for (int k = 0; k < DiagramsPerPage; ++k) {
    const SheetCell cell = HitSheetCell(k, width, height);
    EXPECT_TRUE(page.contains(cell.Diagram)) << k;
    EXPECT_TRUE(page.contains(cell.Text)) << k;
    EXPECT_GT(cell.Diagram.width(), 350) << k;  // 35 mm at least
    EXPECT_DOUBLE_EQ(cell.Diagram.width(), cell.Diagram.height());
    EXPECT_GE(cell.Text.top(), cell.Diagram.bottom()) << k;
    for (int j = 0; j < k; ++j) {
      const SheetCell other = HitSheetCell(j, width, height);
      EXPECT_FALSE(cell.Diagram.intersects(other.Diagram)) << k << " " << j;
      EXPECT_FALSE(cell.Text.intersects(other.Diagram)) << k << " " << j;
      EXPECT_FALSE(cell.Text.intersects(other.Text)) << k << " " << j;
    }
  }
  // Left to right, then down; the thirteenth starts the next page where the first stands.
  EXPECT_LT(HitSheetCell(0, width, height).Diagram.left(),
            HitSheetCell(1, width, height).Diagram.left());
  EXPECT_EQ(HitSheetCell(0, width, height).Diagram.top(),
            HitSheetCell(2, width, height).Diagram.top());
  EXPECT_LT(HitSheetCell(2, width, height).Diagram.top(),
            HitSheetCell(3, width, height).Diagram.top());
  EXPECT_EQ(HitSheetCell(12, width, height).Diagram, HitSheetCell(0, width, height).Diagram);
  EXPECT_GT(HitSheetCell(0, width, height).Diagram.top(), 0);  // below the header
}

bool DarkAt(const QImage& image, QPointF at) { return qGray(image.pixel(at.toPoint())) < 80; }

TEST(HitSheets, ACroppedDiagramShowsItsRectangleInTheViewAndNothingOutsideItsSquare) {
  EnsureGuiApplication();
  // The top-left 5 x 5 of the view, with the line beyond its right and lower sides: six lines
  // across the square, a cell of 400 / 6 pixels.
  const double cell = 400.0 / 6;
  const auto at = [&](int p, int q) {
    return QPointF(200 + (p - 0.5) * cell, 200 + (q - 0.5) * cell);
  };
  for (const int view : {0, 1, 5}) {
    SheetDiagram diagram;
    diagram.ViewSymmetry = view;
    diagram.Crop = SheetCrop{1, 1, 5, 5};
    const BoardPoint stone = InverseViewMap(view, 19, 3, 2);  // shown at (3, 2) of the view
    const BoardPoint far = InverseViewMap(view, 19, 12, 12);  // far outside the rectangle
    diagram.Picture.Stones = {{static_cast<Int16>(stone.x), static_cast<Int16>(stone.y), Black, 0},
                              {static_cast<Int16>(far.x), static_cast<Int16>(far.y), Black, 0}};
    QImage image(800, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      PaintSheetDiagram(painter, QRectF(200, 200, 400, 400), diagram);
    }
    EXPECT_TRUE(DarkAt(image, at(3, 2))) << view;
    EXPECT_FALSE(DarkAt(image, at(2, 3) + QPointF(cell / 4, cell / 4))) << view;  // empty
    EXPECT_FALSE(DarkAt(image, at(4, 4) + QPointF(cell / 4, cell / 4))) << view;
    // Not a pixel outside the square: the rest of the board is clipped away.
    int outside = 0;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2)
        if (!QRect(200, 200, 400, 400).contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
          ++outside;
    EXPECT_EQ(outside, 0) << view;
  }
}

}  // namespace
}  // namespace velmora

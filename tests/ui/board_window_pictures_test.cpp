// The board window's pictures and printed figures: 画像を保存... writes the board shown as SVG
// or PNG by the name's extension, クリップボードに画像をコピー puts it on the clipboard, and the
// line shown prints as figures (印刷..., 印刷プレビュー... through the print host,
// PDFに書き出す...).
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <filesystem>

#include "render/board_picture.h"
#include "render/printed_game.h"
#include "tests/ui/ui_support.h"
#include "ui/common/print_host.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// Paints what the window prints on a PDF of its own, and counts the calls; shows nothing.
class RecordingPrintHost final : public PrintHost {
 public:
  // Hands back what the painter returned, so the window sees a failed paint as a failed print;
  // Preview has no result and drops it.
  bool Print(QWidget*, const PagePainter& paint) override {
    ++Prints;
    return PaintInto(paint);
  }
  void Preview(QWidget*, const PagePainter& paint) override {
    ++Previews;
    PaintInto(paint);
  }
  int Prints = 0;
  int Previews = 0;
  // The PDF of the latest call alone: PaintInto empties it first, so a test must look at the pages
  // of one call before it makes the next.
  QByteArray Pages;

 private:
  bool PaintInto(const PagePainter& paint) {
    Pages.clear();
    // The buffer is declared before the writer and so outlives it: the writer is destroyed first
    // and can still put its last bytes into Pages.
    QBuffer buffer(&Pages);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    return paint(pdf);
  }
};

// A file that can't be opened gives no bytes, so a comparison with a real picture fails instead of
// stopping the test.
QByteArray Bytes(const std::string& path) {
  QFile file(FromUtf8(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Is the picture black a little off the centre of record point (x, y)?
bool BlackAt(const QImage& image, const BoardWindow& board, int x, int y) {
  const BoardPicture picture = board.CurrentPicture();
  const PictureStyle style = board.CurrentPictureStyle();
  const QRectF area(0, 0, image.width(), image.height());
  const QPointF centre = PicturePointCentre(area, picture, style, x, y);
  // A neighbour in the same row, on the board even for x = 1, where 2 is taken instead of 0.
  const QPointF next = PicturePointCentre(area, picture, style, x == 1 ? 2 : x - 1, y);
  // One cell's width under any view: a quarter turn moves the step from x to y, but one of the two
  // differences stays zero, so the sum is the distance.
  const double r = std::abs(next.x() - centre.x()) + std::abs(next.y() - centre.y());
  // About 0.39 of a cell from the centre and off both grid lines, so the black line through an
  // empty crossing isn't taken for a stone.
  const QColor c = image.pixelColor((centre + QPointF(0.25 * r, 0.3 * r)).toPoint());
  return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

TEST(BoardWindowPictures, SavePictureWritesTheFormatOfTheNamesExtension) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  PlayMoves(board, {"dd", "pp", "qd"});
  program.Action("K902")->trigger();  // the picture is turned as the board is
  ASSERT_EQ(board.CurrentPictureStyle().ViewSymmetry, 6);
  // Taken after the turn, since the expected bytes below are drawn from these two.
  const BoardPicture picture = board.CurrentPicture();
  const PictureStyle style = board.CurrentPictureStyle();
  struct Case {
    const char* Chosen;
    const char* Written;  // empty: nothing is written, the error box says why
    std::optional<PictureFormat> Format;
  };
  // The extension counts in either case and the name keeps its spelling; a name with none gets
  // .png, and an unknown one is refused, not replaced.
  const Case cases[] = {
      {"board.svg", "board.svg", PictureFormat::Svg},
      {"board.PNG", "board.PNG", PictureFormat::Png},
      {"plain", "plain.png", PictureFormat::Png},
      {"board.txt", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Chosen);
    program.Dialogs.Clear();
    // The answer has to be waiting before the action is triggered, because the dialog asks for it
    // during the call.
    program.Dialogs.ThenSave(FromUtf8(folder.PathOf(c.Chosen)));
    program.Action("mnuSavePicture")->trigger();
    ASSERT_FALSE(program.Dialogs.Calls().empty());
    EXPECT_EQ(program.Dialogs.Calls()[0].File.Filter, QStringLiteral("PNG (*.png);;SVG (*.svg)"));
    if (!c.Format) {
      EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("Save Error"));
      EXPECT_FALSE(std::filesystem::exists(folder.PathOf(c.Chosen)));
      continue;
    }
    EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("Save"));
    const QByteArray bytes = Bytes(folder.PathOf(c.Written));
    EXPECT_EQ(bytes, *c.Format == PictureFormat::Svg ? PictureSvg(picture, style, 800)
                                                     : PicturePng(picture, style, 800));
  }
  // The bytes above only match the renderer's own output; these pixels show that the stones are
  // really in the file. The points are record points: dd is (4, 4), qd is (17, 4) and pp is (16,
  // 16).
  const QImage png = QImage::fromData(Bytes(folder.PathOf("board.PNG")), "PNG");
  ASSERT_EQ(png.size(), QSize(800, 800));
  EXPECT_TRUE(BlackAt(png, board, 4, 4));
  EXPECT_TRUE(BlackAt(png, board, 17, 4));
  EXPECT_FALSE(BlackAt(png, board, 16, 16));  // White's stone
  EXPECT_FALSE(BlackAt(png, board, 10, 10));
}

TEST(BoardWindowPictures, TheClipboardGetsThePictureWithTheMoveNumbersShown) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  PlayMoves(board, {"dd", "pp", "qd"});
  for (const PictureStone& stone : board.CurrentPicture().Stones) EXPECT_EQ(stone.Number, 0);
  program.Action("mnuTesuu")->trigger();  // 手数表示 numbers the stones of the picture too
  std::vector<int> numbers;
  for (const PictureStone& stone : board.CurrentPicture().Stones) numbers.push_back(stone.Number);
  // Sorted, so the test doesn't depend on the order in which the picture lists its stones.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));

  // Emptied first, so an image left from before can't pass for the copy.
  QGuiApplication::clipboard()->clear();
  program.Action("mnuCopyPicture")->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(800, 800));
  // The clipboard may hand the image back in another pixel format, so it is converted before the
  // comparison.
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
            PictureImage(board.CurrentPicture(), board.CurrentPictureStyle(), 800));
  EXPECT_EQ(board.GameRecord().MoveCount, 3);
}

TEST(BoardWindowPrinting, PrintPreviewAndPdfShowTheLineAsFigures) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  program.Dialogs.ThenOpen(FromUtf8(folder.Write("game.sgf", QuietSgf(30, "PB[Kitani]PW[Go]"))));
  board.OpenRecord();
  RecordingPrintHost host;
  board.SetPrintHost(&host);

  const PrintedGame game = board.GameToPrint();
  ASSERT_EQ(game.Figures.size(), 1u);  // 50 moves a figure
  EXPECT_EQ(game.Figures[0].LastMove, 30);
  EXPECT_EQ(game.Heading.Black, "Kitani");
  // The setting is read at each call: 30 moves at 10 a figure make three. It stays in force for
  // the printing and the PDF below.
  program.State().More.SetText(MovesPerFigureKey, "10");
  EXPECT_EQ(board.GameToPrint().Figures.size(), 3u);

  program.Action("mnuPrint")->trigger();
  EXPECT_EQ(host.Prints, 1);
  EXPECT_TRUE(host.Pages.startsWith("%PDF"));
  program.Action("mnuPrintPreview")->trigger();
  EXPECT_EQ(host.Previews, 1);

  program.Dialogs.Clear();
  // No name stands for a cancelled dialog, which must leave no file behind.
  program.Dialogs.ThenSave(std::nullopt);
  program.Action("mnuExportPdf")->trigger();
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("game.pdf")));
  program.Dialogs.ThenSave(FromUtf8(folder.PathOf("game")));
  program.Action("mnuExportPdf")->trigger();
  // Both dialogs, the cancelled one and the answered one, as the calls weren't cleared between
  // them; neither led to an error box.
  EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("Save Save"));
  // The name offered comes from the record's own, game.sgf.
  EXPECT_EQ(program.Dialogs.Calls()[0].File.FileName, QStringLiteral("game.pdf"));
  // "game" was chosen without an extension, so .pdf was added. The comparison needs the same game
  // to give the same bytes each time it is written.
  EXPECT_EQ(Bytes(folder.PathOf("game.pdf")), PrintedGamePdf(board.GameToPrint()));
}

}  // namespace
}  // namespace velmora

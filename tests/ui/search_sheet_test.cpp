// The sheet of hits from the search window's menu: a run's hits written to a PDF through the
// file dialog with the players, ranks, dates and results of their games; a record gone since
// the run is said and the other hits still written; the print goes through the print host; a
// position run's sheet too.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "tests/ui/search_support.h"
#include "ui/common/board_image.h"
#include "ui/common/print_host.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

constexpr const char* PdfToText = "/usr/bin/pdftotext";

// The text of a PDF file's bytes as pdftotext reads it, every blank left out, the compatibility
// forms the font's characters read back as (the Kangxi radical for 白) read as their ideographs.
QString TextOfPdf(const QByteArray& pdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
  file.close();
  QProcess run;
  run.start(QString::fromLatin1(PdfToText),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
  QString text =
      QString::fromUtf8(run.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

QByteArray Bytes(const std::string& path) {
  QFile file(FromUtf8(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paints what the window prints on a PDF of its own; shows nothing.
class RecordingPrintHost final : public PrintHost {
 public:
  bool Print(QWidget*, const PagePainter& paint) override {
    ++Prints;
    Pages.clear();
    QBuffer buffer(&Pages);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    return paint(pdf);
  }
  void Preview(QWidget*, const PagePainter&) override {}
  int Prints = 0;
  QByteArray Pages;
};

// A run with two hits in games of named players.
struct WithNamedHits : SearchProgram {
  WithNamedHits() {
    a = Record("a.sgf", Sgf("pdddpp", "PB[Kitani]BR[7d]PW[Segoe]WR[9d]DT[1939-09-28]RE[W+R]"));
    b = Record("b.sgf", Sgf("pdddppas", "PB[Sakata]PW[Takagawa]DT[1952-05-01]RE[B+3.5]"));
    EnterPattern("pdddpp");
    Button("cmdKensaku")->click();
    Dialogs().Clear();
  }
  std::string a;
  std::string b;
};

TEST(HitSheet, TheHitsOfARunGoToAPdfWithTheirPlayersDatesAndResults) {
  SearchProgram empty;
  EXPECT_FALSE(empty.Item("mnuPrintHits")->isEnabled());
  EXPECT_FALSE(empty.Item("mnuExportHitsPdf")->isEnabled());

  WithNamedHits s;
  ASSERT_TRUE(s.Item("mnuPrintHits")->isEnabled());
  ASSERT_TRUE(s.Item("mnuExportHitsPdf")->isEnabled());
  const std::string pdf = s.folder.PathOf("sheet.pdf");
  // A name without its extension is given one.
  s.Dialogs().ThenSave(FromUtf8(s.folder.PathOf("sheet")));
  s.Item("mnuExportHitsPdf")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save"));
  EXPECT_EQ(s.Dialogs().Calls()[0].File.Filter, QStringLiteral("PDF (*.pdf)"));
  const QByteArray bytes = Bytes(pdf);
  ASSERT_TRUE(bytes.startsWith("%PDF"));

  // The same hits give the same bytes.
  const std::string again = s.folder.PathOf("again.pdf");
  s.Dialogs().Clear();
  s.Dialogs().ThenSave(FromUtf8(again));
  s.Item("mnuExportHitsPdf")->trigger();
  EXPECT_EQ(Bytes(again), bytes);

  if (!std::filesystem::exists(PdfToText))
    GTEST_SKIP() << PdfToText << " is missing (poppler-utils)";
  const QString text = TextOfPdf(bytes);
  for (const char* expected : {"手順検索pdddpp", "1/1ページ", "黒Kitani7d", "白Segoe9d",
                               "1939-09-28W+R", "黒Sakata", "白Takagawa", "1952-05-01B+3.5"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
  // In the hits' order.
  EXPECT_LT(text.indexOf(QStringLiteral("Kitani")), text.indexOf(QStringLiteral("Sakata")));
}

TEST(HitSheet, ARecordGoneSinceTheRunIsSaidAndTheOtherHitsAreWritten) {
  WithNamedHits s;
  std::filesystem::remove(s.b);
  const std::string pdf = s.folder.PathOf("sheet.pdf");
  s.Dialogs().ThenSave(FromUtf8(pdf));
  s.Item("mnuExportHitsPdf")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save Error"));
  EXPECT_TRUE(s.Dialogs().Calls()[1].Text.contains(FromUtf8(s.b)))
      << s.Dialogs().Calls()[1].Text.toStdString();
  EXPECT_FALSE(s.Dialogs().Calls()[1].Text.contains(FromUtf8(s.a)));
  const QByteArray bytes = Bytes(pdf);
  ASSERT_TRUE(bytes.startsWith("%PDF"));
  // A target that cannot be written is said, and nothing else.
  s.Dialogs().Clear();
  s.Dialogs().ThenSave(FromUtf8(s.folder.PathOf("no/such/folder/sheet.pdf")));
  s.Item("mnuExportHitsPdf")->trigger();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Save Error"));
  EXPECT_TRUE(s.Dialogs().Calls()[1].Text.contains(QStringLiteral("保存できません")));

  if (!std::filesystem::exists(PdfToText))
    GTEST_SKIP() << PdfToText << " is missing (poppler-utils)";
  const QString text = TextOfPdf(bytes);
  EXPECT_TRUE(text.contains(QStringLiteral("Kitani"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Sakata"))) << text.toStdString();
}

TEST(HitSheet, ThePrintGoesThroughThePrintHost) {
  WithNamedHits s;
  RecordingPrintHost host;
  s.Search().SetPrintHost(&host);
  s.Item("mnuPrintHits")->trigger();
  EXPECT_EQ(host.Prints, 1);
  EXPECT_EQ(s.Dialogs().Trace(), QString());  // no file dialog, nothing to say
  ASSERT_TRUE(host.Pages.startsWith("%PDF"));
  s.Search().SetPrintHost(nullptr);
  if (!std::filesystem::exists(PdfToText))
    GTEST_SKIP() << PdfToText << " is missing (poppler-utils)";
  const QString text = TextOfPdf(host.Pages);
  EXPECT_TRUE(text.contains(QStringLiteral("Kitani"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Takagawa"))) << text.toStdString();
}

TEST(HitSheet, APositionRunsSheetNamesItsPattern) {
  SearchProgram s;
  s.Record("a.sgf", "(;SZ[19]PB[Honda]PW[Fujisawa]RE[B+R];B[pd];W[qc];B[pc])");
  QCheckBox* toggle = s.Search().findChild<QCheckBox*>(QStringLiteral("chkPosition"));
  ASSERT_NE(toggle, nullptr);
  toggle->click();
  BoardImage* image = s.Search().Image();
  const SearchBoardGeometry& g = s.Search().BoardLayout();
  const auto pixel = [&](int c, int r) {
    return QPoint(SearchLinePixel(g, c), SearchLinePixel(g, r));
  };
  QTest::mousePress(image, Qt::LeftButton, {}, pixel(16, 1));
  QTest::mouseRelease(image, Qt::LeftButton, {}, pixel(19, 4));
  for (const auto& [c, r] : {std::pair{16, 4}, std::pair{17, 3}, std::pair{17, 3}}) {
    QTest::mousePress(image, Qt::LeftButton, {}, pixel(c, r));
    QTest::mouseRelease(image, Qt::LeftButton, {}, pixel(c, r));
  }
  s.Button("cmdKensaku")->click();
  ASSERT_EQ(s.Search().Hits().size(), 1u);
  s.Dialogs().Clear();
  const std::string pdf = s.folder.PathOf("position.pdf");
  s.Dialogs().ThenSave(FromUtf8(pdf));
  s.Item("mnuExportHitsPdf")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save"));
  if (!std::filesystem::exists(PdfToText))
    GTEST_SKIP() << PdfToText << " is missing (poppler-utils)";
  const QString text = TextOfPdf(Bytes(pdf));
  const QString pattern = FromUtf8(s.Search().Hits()[0].PatternText);
  EXPECT_TRUE(text.contains(QStringLiteral("局面検索") + pattern)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("黒Honda"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("B+R"))) << text.toStdString();
}

}  // namespace
}  // namespace velmora

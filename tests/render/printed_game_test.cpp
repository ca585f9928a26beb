// The printed figures of a game: the PDF of a corpus game holds its heading, every figure's
// caption and notes, as its text read back by pdftotext shows; the texts of captions and notes;
// the same bytes for the same game.
#include "render/printed_game.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/render/render_support.h"

namespace velmora {
namespace {

using testing::CorpusFile;
using testing::EnsureGuiApplication;
using testing::ReadGameAt;

constexpr const char* PdfToText = "/usr/bin/pdftotext";

PrintedGame PrintedOf(const testing::ReadGame& game, const FigureOptions& options) {
  PrintedGame printed;
  printed.Heading = HeadingOfTree(game.tree);
  printed.Charset = game.views.Charset;
  printed.Lines = game.record.BoardSize;
  printed.Figures = SplitIntoFigures(
      game.record,
      CommentsOfLine(game.tree, LineThrough(game.tree, RootNode), game.record.BoardSize), options);
  return printed;
}

// The text of a PDF as pdftotext reads it, every blank left out (lines break where the page
// wraps them); the wave dash the font shares with the full-width tilde read as the tilde.
QString TextOfPdf(const QByteArray& pdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("game.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
  file.close();
  QProcess run;
  run.start(QString::fromLatin1(PdfToText),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
  QString text = QString::fromUtf8(run.readAllStandardOutput());
  text.replace(QChar(0x301C), QChar(0xFF5E));
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

QString WithoutBlanks(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

TEST(PrintedGames, ThePdfHoldsTheHeadingEveryFigureAndItsNotes) {
  if (!std::filesystem::exists(PdfToText))
    GTEST_SKIP() << PdfToText << " is missing (poppler-utils)";
  const std::string path = CorpusFile("classic/Honinbo-51-5.sgf");
  if (path.empty()) GTEST_SKIP() << "no corpus at " << VELMORA_CORPUS;
  EnsureGuiApplication();
  const auto game = ReadGameAt(path, 0);
  ASSERT_TRUE(game);
  ASSERT_GT(game->record.MoveCount, 200);
  const PrintedGame printed = PrintedOf(*game, {});
  ASSERT_EQ(printed.Figures.size(), 6u);  // 268 moves, 50 a figure

  const QByteArray pdf = PrintedGamePdf(printed);
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(pdf, PrintedGamePdf(printed));  // no time of making in the bytes
  const QString text = TextOfPdf(pdf);
  ASSERT_FALSE(text.isEmpty());
  for (const char* expected :
       {"ChoChikun9dan", "RyuShikun9dan", "51stHoninbo5(final)", "コミ5.5", "W+2.5", "1996-08"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  int notes = 0;
  for (std::size_t i = 0; i < printed.Figures.size(); ++i) {
    const Figure& figure = printed.Figures[i];
    const QString caption = PrintedGameTexts::Caption(figure, static_cast<int>(i) + 1);
    EXPECT_TRUE(text.contains(WithoutBlanks(caption))) << caption.toStdString();
    if (figure.Notes.empty()) continue;
    ++notes;
    const QString line = PrintedGameTexts::Notes(figure);
    EXPECT_TRUE(text.contains(WithoutBlanks(line))) << line.toStdString();
  }
  EXPECT_GE(notes, 3);  // the game has ko fights: moves played where numbers stand
  EXPECT_TRUE(text.contains(QStringLiteral("第6譜251～268")));
}

TEST(PrintedGames, CaptionsNotesAndCommentsInTheProgramsLanguage) {
  Figure figure;
  figure.FirstMove = 51;
  figure.LastMove = 100;
  figure.Notes = {{FigureNoteKind::AtMove, 57, Black, 53, 3, 3},
                  {FigureNoteKind::AtStone, 64, White, 0, 4, 16},
                  {FigureNoteKind::Pass, 99, Black, 0, 0, 0}};
  EXPECT_EQ(PrintedGameTexts::Caption(figure, 2), QStringLiteral("第2譜 51～100"));
  EXPECT_EQ(PrintedGameTexts::Notes(figure),
            QStringLiteral("57（53の所）、64（Ｄ16の所）、99 パス"));
  Figure none;
  none.FirstMove = 1;
  none.LastMove = 0;
  EXPECT_EQ(PrintedGameTexts::Caption(none, 1), QStringLiteral("第1譜"));
  RecordCharset utf8;
  utf8.Kind = CharsetKind::Utf8;
  EXPECT_EQ(PrintedGameTexts::Comment({12, "a good move\n"}, utf8),
            QStringLiteral("12手  a good move"));
  GameHeading heading;
  heading.Black = "Kitani";
  heading.BlackRank = "7 dan";
  heading.White = "Go";
  heading.Result = "W+R";
  EXPECT_EQ(PrintedGameTexts::HeadingLines(heading, utf8),
            QStringList({QStringLiteral("黒 Kitani 7 dan"), QStringLiteral("白 Go"),
                         QStringLiteral("結果 W+R")}));
}

}  // namespace
}  // namespace velmora

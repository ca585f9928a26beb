// The clipboard exports of the board window, read back from the system clipboard: the move list
// and the text diagram, from the menu, the shortcut and the tool button.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "tests/ui/ui_support.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

QString CrLfLines(std::initializer_list<const char*> lines) {
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + QStringLiteral("\r\n");
  return text;
}

TEST(Clipboard, MoveListHoldsTheWholeRecordWithCrLfLines) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  PlayMoves(board, {"dd", "pp", "tt"});
  board.PreviousMove();
  board.PreviousMove();  // shown at move 1: all moves are copied all the same
  QGuiApplication::clipboard()->clear();
  program.Action("K25")->trigger();
  EXPECT_EQ(Clipboard(), CrLfLines({"#COMMENT", "", "INT 19 0", "MOV", " D04 Q16 A00 -"}));
  EXPECT_EQ(CopiedText(*program.Windows->Information)->toPlainText(),
            QStringLiteral("#COMMENT\n\nINT 19 0\nMOV\n D04 Q16 A00 -"));
  EXPECT_EQ(board.GamePosition().CurrentMove, 1);
  EXPECT_EQ(board.GameRecord().MoveCount, 3);
}

TEST(Clipboard, TextDiagramOfANineLineBoardFromTheToolButton) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  board.SetUpNewGame(9, 0);
  PlayMoves(board, {"dd"});
  QGuiApplication::clipboard()->clear();
  board.findChild<QToolButton*>(QStringLiteral("SpeedButton10"))->click();
  EXPECT_EQ(Clipboard(),
            CrLfLines({"黒1手Ｄ-４まで　ハマ黒0子　白0子", "  ＡＢＣＤＥＦＧＨＪ",
                       "１・－－－－－－－・ ", "２｜＋＋＋＋＋＋＋｜ ", "３｜＋＋＋＋＋＋＋｜ ",
                       "４｜＋＋◆＋＋＋＋｜ ", "５｜＋＋＋・＋＋＋｜ ", "６｜＋＋＋＋＋＋＋｜ ",
                       "７｜＋＋＋＋＋＋＋｜ ", "８｜＋＋＋＋＋＋＋｜ ", "９・－－－－－－－・ "}));
  EXPECT_EQ(board.GameRecord().MoveCount, 1);
}

TEST(Clipboard, TextDiagramIgnoresTheViewAndMarksNoMoveAfterAPass) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  PlayMoves(board, {"ba", "pp"});
  program.Action("K27")->trigger();
  const QString upright = Clipboard();
  const QStringList lines = upright.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 22);  // 21 lines, each ended by CR LF
  EXPECT_EQ(lines[0], QStringLiteral("白2手Ｑ16まで　ハマ黒0子　白0子"));
  EXPECT_EQ(lines[2], QStringLiteral("１・●－－－－－－－－－－－－－－－－・ "));
  EXPECT_EQ(lines[17], QStringLiteral("16｜＋＋・＋＋＋＋＋・＋＋＋＋＋◇＋＋｜ "));
  EXPECT_EQ(lines[21], QString());

  // Turned a quarter to the right and copied with Ctrl+C: the record's own orientation.
  program.Action("K902")->trigger();
  board.activateWindow();
  VELMORA_WAIT_FOR(QGuiApplication::focusWindow() == board.windowHandle());
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&board, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), upright);

  program.Action("K22")->trigger();  // Black passes
  program.Action("K27")->trigger();
  const QString afterPass = Clipboard();
  EXPECT_TRUE(afterPass.startsWith(QStringLiteral("まで　ハマ黒0子　白0子\r\n")));
  EXPECT_FALSE(afterPass.contains(u'◆'));
  EXPECT_FALSE(afterPass.contains(u'◇'));
  EXPECT_TRUE(afterPass.contains(QStringLiteral("16｜＋＋・＋＋＋＋＋・＋＋＋＋＋○＋＋｜ ")));
}

}  // namespace
}  // namespace velmora

// The companions of the board window and the pieces every window shares: the game settings
// dialog, the information window, record texts for display, dialog filters, colours and the
// Japanese standard buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QTextBrowser>
#include <functional>

#include "records/reader.h"
#include "tests/ui/ui_support.h"
#include "ui/board/new_game_dialog.h"
#include "ui/common/colours.h"
#include "ui/common/help_viewer.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

// Re-encodes a UTF-8 literal as GBK bytes for building test records. encode() hands back a lazy
// object that refers to its argument, so it is turned into a QByteArray within the same statement,
// while the temporary QString still lives.
std::string Gbk(const char* text) {
  QStringEncoder encoder("GBK");
  return QByteArray(encoder.encode(QString::fromUtf8(text))).toStdString();
}

// Each row passes two texts through ParseNewGameChoice. A good pair must give both numbers; a
// refused one must leave the result empty and fill the message.
TEST(GameSettingsDialog, ChoicesAreReadFromTheTextsOrRefusedWithAReason) {
  struct Case {
    const char* size;
    const char* handicap;
    int boardSize;  // 0: refused
    int handicapCount;
  };
  // The highest handicap depends on the board: 9 stones go with 19 lines, but 5 on 9 lines and 12
  // on 13 lines are refused. One stone is refused even on 19. A leading space or a missing suffix
  // is accepted, while 199 must not pass as 19.
  const Case cases[] = {
      {"19路盤", "0子", 19, 0}, {" 9路盤", "4子", 9, 4},  {"13路盤", "2子", 13, 2},
      {"19路盤", "9子", 19, 9}, {"9路盤", "0子", 9, 0},   {"13", "3", 13, 3},
      {"15路盤", "0子", 0, 0},  {"路盤", "0子", 0, 0},    {"", "0子", 0, 0},
      {"199路盤", "0子", 0, 0}, {"19路盤", "子", 0, 0},   {"19路盤", "1子", 0, 0},
      {"9路盤", "5子", 0, 0},   {"13路盤", "12子", 0, 0},
  };
  for (const Case& c : cases) {
    QString message;
    const auto choice =
        ParseNewGameChoice(QString::fromUtf8(c.size), QString::fromUtf8(c.handicap), message);
    SCOPED_TRACE(std::string(c.size) + " " + c.handicap);
    if (c.boardSize == 0) {
      EXPECT_FALSE(choice);
      EXPECT_FALSE(message.isEmpty());
    } else {
      ASSERT_TRUE(choice);
      EXPECT_EQ(choice->BoardSize, c.boardSize);
      EXPECT_EQ(choice->HandicapCount, c.handicapCount);
    }
  }
}

// Works on the program's own settings dialog, so the choice left behind by the cancelled run can
// be read at the end from the same combo box.
TEST(GameSettingsDialog, ControlsFollowTheBoardSizeAndAColourKeepsItsPerson) {
  ProgramFolder folder;
  StartedProgram program(folder);
  NewGameDialog& dialog = *program.Windows->GameSettings;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("対局の設定"));
  EXPECT_EQ(dialog.size(), QSize(317, 419));
  auto* size = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
  auto* handicap = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
  EXPECT_EQ(size->currentText(), QStringLiteral("19路盤"));
  EXPECT_EQ(size->itemText(2), QStringLiteral(" 9路盤"));
  EXPECT_EQ(handicap->count(), 9);

  // Index 1 is a board that allows at most four stones: 0, 2, 3 and 4 make four entries, so item 3
  // reads 4子. On 19 lines, 0 and 2 to 9 make nine.
  size->setCurrentIndex(1);
  EXPECT_EQ(handicap->count(), 4);
  EXPECT_EQ(handicap->itemText(3), QStringLiteral("4子"));
  EXPECT_EQ(handicap->currentText(), QStringLiteral("0子"));
  size->setCurrentIndex(0);
  EXPECT_EQ(handicap->count(), 9);

  auto* you = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
  auto* computer = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox4"));
  dialog.show();
  // Without an engine the person cannot be cleared: a colour always has its player.
  QTest::mouseClick(you, Qt::LeftButton);
  EXPECT_TRUE(you->isChecked());
  EXPECT_FALSE(computer->isEnabled());
  EXPECT_EQ(computer->text(), QStringLiteral("Lunetta"));
  dialog.hide();

  // Cancel leaves the record, the caption and the board as they were.
  const std::string record = folder.Write("r.sgf", QuietSgf(8));
  program.Dialogs.ThenOpen(FromUtf8(record));
  program.Board().OpenRecord();
  const QString caption = program.Caption();
  // Answers are queued before the command that asks for them. This one acts as the user: it picks
  // another size, clicks Cancel and passes back the dialog's result.
  program.Dialogs.ThenExec([](QDialog& d) {
    d.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    return d.result();
  });
  program.Board().NewGame();
  EXPECT_EQ(program.Caption(), caption);
  EXPECT_EQ(program.Board().GameRecord().BoardSize, 19);
  EXPECT_EQ(program.Board().GamePosition().CurrentMove, 8);
  // It keeps the choice for the next showing.
  EXPECT_EQ(size->currentText(), QStringLiteral(" 9路盤"));
}

TEST(GameSettingsDialog, HelpOpensTheGameSettingsTopicAboveTheDialog) {
  HelpViewer help(HelpFileCandidates());
  ScriptedDialogs dialogs;
  ProgramFolder folder;
  StartedProgram program(folder);
  // Built by hand, on a viewer and scripted dialogs the test can inspect. It is declared last and
  // so destroyed first, before the board, the dialogs and the viewer it was given.
  NewGameDialog dialog(program.Board(), dialogs, help);
  dialog.show();
  dialog.ShowHelp();
  ASSERT_NE(help.LastShown(), nullptr);
  EXPECT_EQ(help.LastShown()->Browser()->source().fragment(), QStringLiteral("ctx1012"));
  EXPECT_TRUE(dialogs.Calls().empty());
}

TEST(InformationWindow, ListsAndTheCommentFillTheWindowAndItSitsBesideTheBoard) {
  SettingsData settings;
  InformationWindow info(settings);
  EXPECT_EQ(info.windowTitle(), QStringLiteral("情報window"));
  EXPECT_EQ(info.pos(), QPoint(489, 48));
  EXPECT_EQ(info.size(), QSize(321, 462));
  info.show();
  // The lists at (11, 16) with 8 pixels of margin at the right, the comment below them with
  // two fifths of the height and 8 pixels between and beneath.
  EXPECT_EQ(RecordList(info)->geometry(), QRect(11, 16, 302, 258));
  // Of the 462 pixels of height, 16 above, 8 between and 8 beneath leave 430. Two fifths are 172
  // for the comment and 258 for the lists, so the comment starts at 16 + 258 + 8 = 282. The width
  // is 321 - 11 - 8 = 302.
  EXPECT_EQ(CommentBox(info)->geometry(), QRect(11, 282, 302, 172));
  info.resize(info.width() + 100, info.height() + 100);
  // At a height of 562 there are 530 pixels to share: 212 for the comment and 318 for the lists.
  // Both lists have the same rectangle because they take turns in it.
  EXPECT_EQ(RecordList(info)->geometry(), QRect(11, 16, 402, 318));
  EXPECT_EQ(SecondList(info)->geometry(), QRect(11, 16, 402, 318));
  EXPECT_EQ(CommentBox(info)->geometry(), QRect(11, 342, 402, 212));
  EXPECT_TRUE(CommentBox(info)->isReadOnly());
  EXPECT_TRUE(SecondList(info)->isHidden());
  EXPECT_TRUE(CopiedText(info)->isHidden());
  EXPECT_EQ(CopiedText(info)->toPlainText(), QStringLiteral("Memo1"));
  // QFontInfo tells the family really in use, while font() gives back the one asked for, so this
  // check needs the font to be installed.
  EXPECT_EQ(QFontInfo(CopiedText(info)->font()).family(), QStringLiteral("Noto Sans Mono CJK JP"));
  EXPECT_EQ(CopiedText(info)->font().pixelSize(), 13);

  info.ShowSecondList();
  SecondList(info)->addItem(QStringLiteral("黒地 3"));
  info.ShowRecordList();
  EXPECT_EQ(SecondList(info)->count(), 0);
  EXPECT_FALSE(RecordList(info)->isHidden());

  QWidget board;
  board.setGeometry(40, 50, 400, 500);
  info.PlaceBeside(board);
  // The width of the frame counts, not just that of the area inside it, so the board's border does
  // not cover the information window.
  EXPECT_EQ(info.pos(), QPoint(40 + board.frameGeometry().width(), 50));

  // Its lines come from the settings file's line when there was one.
  settings.FileExisted = true;
  // The four numbers are top, left, width and height, so 100, 200 puts the window at x 200, y 100.
  // The window above was built before FileExisted was set and took the default place, hence a
  // second one here.
  settings.Information = {100, 200, 300, 400};
  InformationWindow placed(settings);
  EXPECT_EQ(placed.geometry(), QRect(200, 100, 300, 400));
}

TEST(InformationWindow, RowsAndTheCommentFollowTheFontsMetrics) {
  SettingsData settings;
  InformationWindow info(settings);
  info.show();
  RecordViews views;
  views.InformationList.Add(InformationKind::FileName, "/kifu/game.sgf");
  views.InformationList.Add(InformationKind::PB, "gyp");
  views.InformationList.Add(InformationKind::C, "a comment of the game");
  views.InformationList.Add(InformationKind::GC, "first\nsecond\r\nthird");
  // Put there first, so that the empty box below proves that SetRecordLines clears an earlier
  // comment.
  info.ShowComment(QStringLiteral("the comment of the last record"));
  info.SetRecordLines(views);
  // The game information only, no comment; a value with line breaks is one row like the others.
  ASSERT_EQ(RecordList(info)->count(), 3);
  // Each line break turns into one space, and \r\n counts as a single break. GC was added fourth
  // but is row 2, because the C entry gets no row.
  EXPECT_EQ(RecordList(info)->item(2)->text(), QStringLiteral("GC : first second third"));
  EXPECT_EQ(CommentBox(info)->toPlainText(), QString());
  // A writer may ask for rows of the window's first font: 18 pixels.
  for (const char* line : {"黒地 3", "白地 2"})
    (new QListWidgetItem(QString::fromUtf8(line), SecondList(info)))->setSizeHint(QSize(0, 18));
  EXPECT_EQ(RecordList(info)->visualItemRect(RecordList(info)->item(0)).height(), 18);
  for (int points : {14, 24}) {
    SCOPED_TRACE(points);
    QFont large = info.font();
    large.setPointSize(points);
    info.setFont(large);
    // At this height the usual share of the comment would be two fifths of 200 - 32 = 168, about
    // 67 pixels. Four lines of a large font need more, and that minimum must win.
    info.resize(321, 200);
    const QFontMetrics metrics(large);
    // The rows of the second list carry a hint of 18 pixels, too low for these fonts, so both
    // lists must take their row height from the metrics instead.
    for (QListWidget* list : {RecordList(info), SecondList(info)}) {
      list->show();
      const QRect row = list->visualItemRect(list->item(0));
      EXPECT_GE(row.height(), metrics.height() + 2);  // descenders and all
      EXPECT_LE(row.height(), metrics.height() + 4);  // and one line
      // QRect's bottom() is the last pixel inside it, so + 1 means that the rows touch without a
      // gap or an overlap.
      EXPECT_EQ(list->visualItemRect(list->item(1)).top(), row.bottom() + 1);
    }
    // A low window still shows four lines of comment, the lists giving way.
    EXPECT_GE(CommentBox(info)->height(), 4 * metrics.lineSpacing());
    EXPECT_EQ(CommentBox(info)->geometry().bottom(), 200 - 8 - 1);
  }
}

TEST(InformationWindow, ComesBackFromTheMenuAndWithARecordOrTheScoring) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  InformationWindow& info = *program.Windows->Information;
  const std::string file = folder.Write("game.sgf", QuietSgf(3));
  // The order counts. The second entry opens the file that the third expects first among the
  // recent ones, and the last switches to scoring, which the loop leaves again.
  const std::function<void()> reopeners[] = {
      [&] { program.Action("mnuZyouhou")->trigger(); },
      [&] {
        program.Dialogs.ThenOpen(FromUtf8(file));
        board.OpenRecord();
      },
      [&] { board.OpenRecentFile(0); },
      [&] { program.Action("mnuSyukyoku")->trigger(); },
  };
  for (const auto& reopen : reopeners) {
    // Moved away first, so the position checked below shows that reopening also puts the window
    // beside the board again.
    info.move(0, 0);
    info.close();
    ASSERT_TRUE(info.isHidden());
    reopen();
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.pos(), QPoint(board.x() + board.frameGeometry().width(), board.y()));
    if (board.Modes().ScoringMode) program.Action("mnuTaikyokuGamen")->trigger();
  }
  EXPECT_EQ(program.Action("mnuZyouhou")->text(), QStringLiteral("情報window"));
}

TEST(InformationWindow, TheCommentFollowsTheMoveOnTheBoard) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  const QPlainTextEdit& comment = *CommentBox(*program.Windows->Information);
  // A first node with two comments, in Shift-JIS without CA, and moves that have their own.
  const std::string sgf = "(;GM[1]SZ[19]C[" + EncodeCp932(QStringLiteral("黒番：本因坊")) +
                          "]C[second];B[pd]C[one];W[dd]C[two];B[pp])";
  program.Dialogs.ThenOpen(FromUtf8(folder.Write("game.sgf", sgf)));
  board.OpenRecord();
  const QString start = QStringLiteral("黒番：本因坊\nsecond");
  struct Step {
    void (BoardWindow::*command)();
    int move;
    QString text;
  };
  // The first row checks the state after opening: the last move, which has no comment. TenForward
  // from 0 stops at move 3 and TenBack from 3 stops at 0, as the record has just three moves.
  const Step steps[] = {
      {nullptr, 3, QString()},
      {&BoardWindow::FirstMove, 0, start},
      {&BoardWindow::NextMove, 1, QStringLiteral("one")},
      {&BoardWindow::NextMove, 2, QStringLiteral("two")},
      {&BoardWindow::PreviousMove, 1, QStringLiteral("one")},
      {&BoardWindow::PreviousMove, 0, start},
      {&BoardWindow::TenForward, 3, QString()},
      {&BoardWindow::TenBack, 0, start},
      {&BoardWindow::LastMove, 3, QString()},
  };
  for (const Step& s : steps) {
    if (s.command) (board.*s.command)();
    // Each step starts where the one before it ended, so a wrong move number ends the test.
    ASSERT_EQ(board.GamePosition().CurrentMove, s.move);
    EXPECT_EQ(comment.toPlainText(), s.text) << s.move;
  }
  PressPoint(board, 3, 3, Qt::RightButton);  // back to move 2
  // Each right click takes back one move, so these two go from move 2 to the start.
  PressPoint(board, 3, 3, Qt::RightButton);
  PressPoint(board, 3, 3, Qt::RightButton);
  EXPECT_EQ(comment.toPlainText(), start);

  // An IG1 record's header comments its start.
  const std::string ig1 = "#COMMENT\r\n" + EncodeCp932(QStringLiteral("名局")) +
                          "\r\nINT 19 0\r\nMOV\r\n D04 -\r\n";
  program.Dialogs.ThenOpen(FromUtf8(folder.Write("game.ig1", ig1)));
  board.OpenRecord();
  EXPECT_EQ(comment.toPlainText(), QString());
  // The record opens at its last move, where the box is empty. The header's text appears at the
  // start, with its \r\n shown as plain line breaks and without the INT line.
  board.FirstMove();
  EXPECT_EQ(comment.toPlainText(), QStringLiteral("#COMMENT\n名局"));
  // A new game has none.
  board.SetUpNewGame(9, 0);
  EXPECT_EQ(comment.toPlainText(), QString());
}

TEST(InformationWindow, RecordTextsAreShownInTheRecordsCharset) {
  ProgramFolder folder;
  StartedProgram program(folder);
  // A Shift-JIS record without CA, a UTF-8 one, and one declaring GBK.
  const std::string sjis =
      folder.Write("sjis.sgf", "(;PB[" + EncodeCp932(QStringLiteral("本因坊")) + "];B[pd])");
  const std::string utf8 = folder.Write("名局.sgf", "(;PB[本因坊];B[pd])");
  const std::string gb = folder.Write("gb.sgf", "(;CA[GBK]PB[" + Gbk("骊龙") + "];B[pd])");
  // Records that name no charset, or one their bytes belie, and UTF-16.
  const auto fixture = [&](const std::string& name) {
    // The program opens a copy in its own folder rather than the fixture itself.
    return folder.Write(name, FileText(std::string(VELMORA_RECORD_FIXTURES) + "/" + name));
  };
  const std::pair<std::string, QString> cases[] = {
      {sjis, QStringLiteral("PB : 本因坊")},
      {utf8, QStringLiteral("PB : 本因坊")},
      {gb, QStringLiteral("PB : 骊龙")},
      {fixture("gb_undeclared.sgf"), QStringLiteral("PB : 柯洁")},
      {fixture("big5_undeclared.sgf"), QStringLiteral("PW : 許皓鋐")},
      {fixture("euckr_undeclared.sgf"), QStringLiteral("PB : 이세돌")},
      {fixture("sjis_declared_utf8.sgf"), QStringLiteral("PW : ゾ余")},
      {fixture("utf16le_bom.sgf"), QStringLiteral("PW : 井上幻庵因碩")}};
  for (const auto& [file, line] : cases) {
    program.Dialogs.ThenOpen(FromUtf8(file));
    program.Board().OpenRecord();
    QListWidget* list = RecordList(*program.Windows->Information);
    ASSERT_GE(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), FromUtf8(file));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    // The place of a player's line depends on what else the record holds, so it may be in any row.
    // On failure all rows are printed.
    EXPECT_TRUE(lines.contains(line)) << lines.join(u'|').toStdString();
  }
}

TEST(RecordText, DecodesInTheDeclaredOrDetectedCharsetThenUtf8ThenCp932) {
  RecordCharset none;
  RecordCharset utf8;
  utf8.DeclaredName = "UTF-8";
  RecordCharset gb;
  gb.DeclaredName = "GBK";
  RecordCharset gb2312;
  gb2312.DeclaredName = "GB2312";
  // Builds a charset known by detection, with DeclaredName left alone, so these rows differ from
  // the declared ones in where the name came from.
  const auto detected = [](const char* name) {
    RecordCharset charset;
    charset.DetectedName = name;
    return charset;
  };
  const RecordCharset gbk = detected("GBK");
  const RecordCharset big5 = detected("Big5");
  const RecordCharset korean = detected("EUC-KR");
  const RecordCharset sjis = detected("Shift_JIS");
  struct Case {
    std::string bytes;
    const RecordCharset* charset;
    QString text;
  };
  // Some rows have 5C as a second byte, as in 81 5C for 乗. Alone that byte is a backslash, but
  // here it must stay part of its character.
  const Case cases[] = {
      // Each in the widest charset of its family: GBK under the name GB2312, UHC's 똠 beyond
      // EUC-KR, CP932's ① beyond Shift_JIS.
      {"\xbf\xc2\xbd\xe0", &gbk, QStringLiteral("柯洁")},
      {"\x81\x5c", &gb2312, QStringLiteral("乗")},
      {"\xb3\x5c\xa5\x5c", &big5, QStringLiteral("許功")},
      {"\xc0\xcc\x8c\x63", &korean, QStringLiteral("이똠")},
      {"\x87\x40\x8d\x95", &sjis, QStringLiteral("①黒")},
      {"\xe9\xaa\x8a\xe9\xbe\x99", &utf8, QStringLiteral("骊龙")},
      {"\xe9\xaa\x8a\xe9\xbe\x99", &none, QStringLiteral("骊龙")},
      {EncodeCp932(QStringLiteral("あ～①")), &none, QStringLiteral("あ～①")},
      {Gbk("骊龙"), &gb, QStringLiteral("骊龙")},
      // Declared UTF-8 but cut inside a character: not UTF-8, so read as CP932.
      {"\xe8\x88\x9e\xe8\x80", &utf8, DecodeCp932("\xe8\x88\x9e\xe8\x80")},
      {"plain", &gb, QStringLiteral("plain")},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeRecordText(c.bytes, *c.charset), c.text);
  bool ok = false;
  EXPECT_EQ(EncodeCp932(QStringLiteral("ＭＳ ゴシック"), &ok),
            "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
  EXPECT_TRUE(ok);
  // 骊 has no place in CP932. ok still holds true from the call above, so false proves that this
  // call wrote it.
  EncodeCp932(QStringLiteral("骊"), &ok);
  EXPECT_FALSE(ok);
}

TEST(DialogFilters, ListEveryPatternInBothCasesAndMatchFilesEitherWay) {
  EXPECT_EQ(ToolkitFilter(QStringLiteral("igo File|*.SGF")), QStringLiteral("igo File (*.SGF *.sgf)"));
  const QString open = ToolkitFilter(QStringLiteral("igo File|*.IG1;*.SGF;*.MGT;*.UGF"));
  EXPECT_EQ(open, QStringLiteral("igo File (*.IG1 *.ig1 *.SGF *.sgf *.MGT *.mgt *.UGF *.ugf)"));
  ProgramFolder folder;
  for (const char* name : {"a.sgf", "b.SGF", "c.ig1", "d.UGF", "e.txt", "f.mgt"})
    folder.Write(name, "");
  // section() takes the text after the opening bracket and chopped(1) drops the closing one, which
  // leaves patterns parted by spaces for QDir.
  const QString patterns = open.section(u'(', 1).chopped(1);
  const QStringList found =
      QDir(FromUtf8(folder.Path())).entryList(patterns.split(u' '), QDir::Files, QDir::Name);
  EXPECT_EQ(found.join(u' '), QStringLiteral("a.sgf b.SGF c.ig1 d.UGF f.mgt"));
}

TEST(Colours, StoredValuesAreRedGreenBlueFromTheLowByte) {
  EXPECT_EQ(ColourFromStored(65535), QColor(255, 255, 0));
  EXPECT_EQ(ColourFromStored(255), QColor(255, 0, 0));
  // From the low byte up, 00 is red, 80 is green (128) and FF is blue (255); the top byte 02 does
  // not count.
  EXPECT_EQ(ColourFromStored(0x02FF8000), QColor(0, 128, 255));
  EXPECT_EQ(StoredFromColour(QColor(0, 0, 255)), 16711680);
  EXPECT_EQ(StoredFromColour(ColourFromStored(0x123456)), 0x123456);
  EXPECT_TRUE(ColourFromStored(-6).isValid());  // a system colour of the desktop
  EXPECT_TRUE(ColourFromStored(-21).isValid());
}

TEST(JapaneseTexts, StandardButtonsReadInJapanese) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // contains() leaves room for a shortcut letter beside the word on the button.
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")));
  EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
  EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
}

}  // namespace
}  // namespace velmora

// The file commands with scripted answers: open, cancel, save, save as, new game and closing,
// the questions about a modified record, the recent files, the settings file and the display of
// a search hit.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>

#include "base/paths.h"
#include "platform/file_io.h"
#include "tests/ui/ui_support.h"
#include "ui/common/board_image.h"
#include "ui/common/folder_chooser.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_places.h"
#include "ui/information/information_window.h"
#include "ui/search/search_window.h"

namespace velmora {
namespace {

const QString NamedQuestion = QStringLiteral(" は手順が変更されています。保存しますか?");
const QString FixedQuestion = QStringLiteral("手順が変更されています。保存しますか?");

// A program showing a.sgf (three moves) with a change not yet saved, and b.sgf (five moves)
// beside it.
struct ModifiedRecordSetup {
  ModifiedRecordSetup()
      : program(folder),
        a(folder.Write("a.sgf", QuietSgf(3))),
        b(folder.Write("b.sgf", QuietSgf(5))) {
    program.Dialogs.ThenOpen(FromUtf8(a));
    Board().OpenRecord();
    Board().PreviousMove();
    // A change as play mode makes it: another third move, a variation beside the file's.
    Board().AppendMove(10, 10);
    program.Dialogs.Clear();
    aBytes = FileText(a);
  }
  BoardWindow& Board() { return program.Board(); }
  QString CaptionOf(const std::string& f) const {
    return QStringLiteral("Velmora（") + FromUtf8(f) + QStringLiteral("）");
  }
  // The record is still a.sgf with its change.
  void ExpectUnchanged() {
    EXPECT_EQ(Board().RecordFileName(), a);
    EXPECT_EQ(program.Caption(), CaptionOf(a) + u'*');
    EXPECT_TRUE(Board().Modes().RecordModified);
    EXPECT_TRUE(program.Action("K4")->isEnabled());
    EXPECT_EQ(Board().GameRecord().MoveCount, 3);
    EXPECT_EQ(Board().GameRecord().MoveX[3], 10);
    EXPECT_EQ(Board().CurrentFileName(), "");
    EXPECT_EQ(FileText(a), aBytes);
  }

  ProgramFolder folder;
  StartedProgram program;
  std::string a;
  std::string b;
  std::string aBytes;
};
struct ModifiedRecord : ::testing::Test, ModifiedRecordSetup {};

TEST_F(ModifiedRecord, OpeningAnotherFileAsksWithTheOldFilesName) {
  struct Case {
    Answer answer;
    bool replaced;
    bool saved;
  };
  for (const Case c : {Case{Answer::Cancel, false, false}, Case{Answer::No, true, false},
                       Case{Answer::Yes, true, true}}) {
    ModifiedRecordSetup fresh;
    fresh.program.Dialogs.ThenOpen(FromUtf8(fresh.b)).ThenAnswer(c.answer);
    fresh.Board().OpenRecord();
    ASSERT_EQ(fresh.program.Dialogs.Trace(), QStringLiteral("Open YesNoCancel"));
    EXPECT_EQ(fresh.program.Dialogs.Calls()[1].Text, QStringLiteral("a.sgf") + NamedQuestion);
    if (!c.replaced) {
      fresh.ExpectUnchanged();
      continue;
    }
    EXPECT_EQ(fresh.Board().RecordFileName(), fresh.b);
    EXPECT_EQ(fresh.program.Caption(), fresh.CaptionOf(fresh.b));
    EXPECT_FALSE(fresh.Board().Modes().RecordModified);
    EXPECT_FALSE(fresh.program.Action("K4")->isEnabled());
    EXPECT_EQ(fresh.Board().GamePosition().CurrentMove, 5);
    // Yes wrote the changed record over a.sgf: its own third move stays the main line, the
    // new one a variation beside it.
    EXPECT_EQ(FileText(fresh.a) != fresh.aBytes, c.saved);
    if (c.saved) {
      EXPECT_EQ(FileText(fresh.a), "(;SZ[19];B[aa];W[as]\r\n(;B[ba])\r\n(;B[jj]))\r\n");
    }
  }
}

TEST_F(ModifiedRecord, CancellingTheOpenDialogChangesNothing) {
  program.Dialogs.ThenOpen(std::nullopt);
  Board().OpenRecord();
  EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("Open"));
  const FileDialogRequest& r = program.Dialogs.Calls()[0].File;
  EXPECT_EQ(r.Title, QStringLiteral("囲碁ファイルを開く"));
  EXPECT_EQ(r.Filter, QStringLiteral("igo File (*.IG1 *.ig1 *.SGF *.sgf *.MGT *.mgt *.UGF *.ugf)"));
  EXPECT_EQ(r.Folder, FromUtf8(FolderOf(a)));  // the folder of the record read last
  ExpectUnchanged();
  // A later save still writes to the record's own file.
  ASSERT_TRUE(Board().Save());
  EXPECT_NE(FileText(a), aBytes);
}

TEST_F(ModifiedRecord, AFileThatCannotBeOpenedChangesNothing) {
  const std::string missing = folder.PathOf("gone.sgf");
  const std::string folderName = folder.PathOf("kifu.sgf");
  QDir().mkdir(FromUtf8(folderName));
  for (const std::string& name : {missing, folderName}) {
    program.Dialogs.Clear();
    program.Dialogs.ThenOpen(FromUtf8(name)).ThenAnswer(Answer::No);
    Board().OpenRecord();
    ASSERT_EQ(program.Dialogs.Trace(), QStringLiteral("Open YesNoCancel Error"));
    const QString message = program.Dialogs.Calls()[2].Text;
    EXPECT_TRUE(message.contains(FromUtf8(name))) << message.toStdString();
    EXPECT_TRUE(message.contains(name == missing ? QStringLiteral("見つかりません")
                                                 : QStringLiteral("フォルダです")))
        << message.toStdString();
    ExpectUnchanged();
  }
  // The save that follows goes to a.sgf, not to the file that failed.
  ASSERT_TRUE(Board().Save());
  EXPECT_NE(FileText(a), aBytes);
  EXPECT_FALSE(RegularFileExists(missing));
}

// A name's line break or escape sequence shows written out: the message keeps its own lines.
TEST(FileMessages, NamesShowTheirControlCharactersEscaped) {
  ProgramFolder folder;
  StartedProgram program(folder);
  const std::string odd = folder.Write("two\nlines\x1b[2J.sgf", QuietSgf(3));
  program.Dialogs.ThenOpen(FromUtf8(odd));
  program.Board().OpenRecord();
  program.Board().MarkRecordModified();
  program.Dialogs.ThenOpen(FromUtf8(folder.PathOf("gone\r.sgf"))).ThenAnswer(Answer::No);
  program.Board().OpenRecord();
  ASSERT_EQ(program.Dialogs.Trace(), QStringLiteral("Open Open YesNoCancel Error"));
  EXPECT_EQ(program.Dialogs.Calls()[2].Text,
            QStringLiteral("two\\nlines\\x1b[2J.sgf") + NamedQuestion);
  EXPECT_EQ(program.Dialogs.Calls()[3].Text,
            QStringLiteral("ファイル「") + FromUtf8(folder.PathOf("gone\\r.sgf")) +
                QStringLiteral("」を開けません。\nファイルまたはフォルダが見つかりません。"));
}

TEST_F(ModifiedRecord, YesThenCancellingTheSaveAsDialogStopsEveryReplacingCommand) {
  // A new game that has no file yet: Yes needs the save-as dialog, which the user cancels.
  program.Dialogs.ThenExec([](QDialog& d) {
    d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    return d.result();
  });
  Board().Modes().RecordModified = false;
  Board().NewGame();
  Board().AppendMove(4, 4);
  const QString caption = program.Caption();
  ASSERT_EQ(caption, QStringLiteral("Velmora*"));
  program.Dialogs.Clear();

  program.Dialogs.ThenOpen(FromUtf8(b)).ThenAnswer(Answer::Yes).ThenSave(std::nullopt);
  Board().OpenRecord();
  program.Dialogs.ThenAnswer(Answer::Yes).ThenSave(std::nullopt);
  Board().OpenRecentFile(1);  // b.sgf is not in the list yet; a.sgf is entry 0
  Board().OpenRecentFile(0);
  program.Dialogs.ThenAnswer(Answer::Yes).ThenSave(std::nullopt);
  Board().NewGame();
  program.Dialogs.ThenAnswer(Answer::Yes).ThenSave(std::nullopt);
  EXPECT_FALSE(Board().close());
  EXPECT_EQ(program.Dialogs.Trace(),
            QStringLiteral("Open YesNoCancel Save YesNoCancel Save YesNoCancel Save "
                           "YesNoCancel Save"));
  // A record without a file is named as the new record it is.
  EXPECT_EQ(program.Dialogs.Calls()[1].Text, QStringLiteral("「新規の棋譜」") + NamedQuestion);
  EXPECT_EQ(program.Dialogs.Calls()[3].Text, QStringLiteral("「新規の棋譜」") + NamedQuestion);
  EXPECT_EQ(program.Dialogs.Calls()[5].Text, FixedQuestion);
  EXPECT_TRUE(program.Dialogs.Unexpected().isEmpty())
      << program.Dialogs.Unexpected().join(u'\n').toStdString();
  EXPECT_EQ(program.Caption(), caption);
  EXPECT_TRUE(Board().Modes().RecordModified);
  EXPECT_EQ(Board().GameRecord().MoveCount, 1);
  EXPECT_EQ(Board().RecordFileName(), "");
  EXPECT_TRUE(Board().BoardReady());
  EXPECT_TRUE(Board().isVisible());
  EXPECT_FALSE(RegularFileExists(SettingsFilePath(folder.Path())));  // the program stayed open
}

TEST_F(ModifiedRecord, YesOnANewGameSavesThroughTheSaveAsDialog) {
  Board().Modes().RecordModified = false;
  program.Dialogs.ThenExec([](QDialog& d) {
    d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    return d.result();
  });
  Board().NewGame();
  Board().AppendMove(4, 4);
  program.Dialogs.Clear();
  const std::string saved = folder.PathOf("new game.sgf");
  program.Dialogs.ThenOpen(FromUtf8(b)).ThenAnswer(Answer::Yes).ThenSave(FromUtf8(saved));
  Board().OpenRecord();
  EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("Open YesNoCancel Save"));
  EXPECT_EQ(program.Dialogs.Calls()[2].File.Filter, QStringLiteral("igo File (*.SGF *.sgf)"));
  EXPECT_NE(FileText(saved).find(";B[dd])"), std::string::npos);
  EXPECT_EQ(Board().RecordFileName(), b);
}

TEST_F(ModifiedRecord, SaveAsWritesTheFormOfTheTypedName) {
  const std::string ig1 = folder.PathOf("copy.IG1");
  program.Dialogs.ThenSave(std::nullopt);
  EXPECT_FALSE(Board().SaveAs());
  ExpectUnchanged();
  // IG1 holds one line, the main line (the file's own moves): the variation is asked about, and
  // a No writes nothing.
  program.Dialogs.ThenSave(FromUtf8(ig1)).ThenAnswerYesNo(false);
  EXPECT_FALSE(Board().SaveAs());
  EXPECT_FALSE(RegularFileExists(ig1));
  program.Dialogs.ThenSave(FromUtf8(ig1)).ThenAnswerYesNo(true);
  ASSERT_TRUE(Board().SaveAs());
  EXPECT_EQ(program.Dialogs.Calls().back().Text,
            QStringLiteral("IG1形式には本譜だけが保存され、変化図は保存されません。保存しますか?"));
  const std::string text = FileText(ig1);
  EXPECT_NE(text.find("INT 19 0\r\nMOV\r\n A01 A19 B01 -\r\n"), std::string::npos) << text;
  EXPECT_EQ(Board().RecordFileName(), ig1);
  EXPECT_EQ(program.Caption(), CaptionOf(ig1));
  EXPECT_FALSE(program.Action("K4")->isEnabled());
  EXPECT_FALSE(Board().Modes().RecordModified);
  EXPECT_EQ(program.State().Settings.RecentRecordFiles[0], ig1);
}

TEST_F(ModifiedRecord, AFailedSaveSaysWhyAndKeepsTheChange) {
  // One handicap stone cannot be written as IG1: a black stone set up at the start.
  Board().FirstMove();
  Board().ChooseTool(EditTool::BlackStone);
  PressPoint(Board(), 4, 4);
  Board().ChooseTool(EditTool::Play);
  Board().LastMove();
  ASSERT_EQ(Board().GameRecord().HandicapStones, "dd");
  program.Dialogs.ThenSave(FromUtf8(folder.PathOf("x.ig1")))
      .ThenAnswerYesNo(true)
      .ThenSave(FromUtf8(folder.PathOf("no such folder/x.sgf")));
  EXPECT_FALSE(Board().SaveAs());
  EXPECT_FALSE(Board().SaveAs());
  ASSERT_EQ(program.Dialogs.Trace(), QStringLiteral("Save YesNo Information Save Error"));
  EXPECT_EQ(program.Dialogs.Calls()[2].Text,
            QStringLiteral("この置き碁はIG1形式には変換できません"));
  EXPECT_TRUE(program.Dialogs.Calls()[4].Text.contains(QStringLiteral("no such folder/x.sgf")));
  EXPECT_FALSE(RegularFileExists(folder.PathOf("x.ig1")));
  ExpectUnchanged();
}

TEST_F(ModifiedRecord, ClosingAsksAndCancelKeepsTheWindowWorking) {
  program.Dialogs.ThenAnswer(Answer::Cancel);
  EXPECT_FALSE(Board().close());
  EXPECT_EQ(program.Dialogs.Calls()[0].Text, FixedQuestion);
  EXPECT_TRUE(Board().BoardReady());
  ExpectUnchanged();
  const int radius = Board().View().StoneRadius;
  Board().resize(Board().width() + 100, Board().height() + 100);
  VELMORA_WAIT_FOR(Board().View().StoneRadius > radius);

  bool closed = false;
  QObject::connect(&Board(), &BoardWindow::Closed, [&] { closed = true; });
  program.Dialogs.ThenAnswer(Answer::Yes);
  EXPECT_TRUE(Board().close());
  EXPECT_TRUE(closed);
  EXPECT_NE(FileText(a), aBytes);  // saved to its own file
  const SettingsData settings = LoadSettings(SettingsFilePath(folder.Path()));
  EXPECT_TRUE(settings.FileExisted);
  EXPECT_EQ(settings.Folder, FolderOf(a));
  EXPECT_EQ(settings.RecentRecordFiles[0], a);
}

// A drag of the given URLs (text when empty) onto the board window.
QMimeData* DragOf(const QList<QUrl>& urls) {
  auto* mime = new QMimeData;
  if (urls.isEmpty()) {
    mime->setText(QStringLiteral("(;B[pd])"));
  } else {
    mime->setUrls(urls);
  }
  return mime;
}
QUrl FileUrl(const std::string& path) { return QUrl::fromLocalFile(FromUtf8(path)); }

bool DragAccepted(BoardWindow& board, const QList<QUrl>& urls) {
  const std::unique_ptr<QMimeData> mime(DragOf(urls));
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, mime.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QCoreApplication::sendEvent(&board, &enter);
  return enter.isAccepted();
}

// A drag of path that enters the board window and is dropped there.
void Drop(BoardWindow& board, const std::string& path) {
  ASSERT_TRUE(DragAccepted(board, {FileUrl(path)}));
  const std::unique_ptr<QMimeData> mime(DragOf({FileUrl(path)}));
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&board, &drop);
  EXPECT_TRUE(drop.isAccepted()) << path;
}

TEST_F(ModifiedRecord, ADroppedRecordFileIsOpenedAsTheOpenCommandDoes) {
  const std::string ig1 = folder.Write("c.IG1", "INT 19 0\r\nMOV\r\n D04 Q16 -\r\n");
  const std::string text = folder.Write("notes.txt", "(;B[pd])");
  const std::string kifu = folder.PathOf("kifu.sgf");
  QDir().mkdir(FromUtf8(kifu));
  EXPECT_TRUE(DragAccepted(Board(), {FileUrl(b)}));
  EXPECT_TRUE(DragAccepted(Board(), {FileUrl(ig1)}));
  EXPECT_FALSE(DragAccepted(Board(), {FileUrl(b), FileUrl(ig1)}));  // one file at a time
  EXPECT_FALSE(DragAccepted(Board(), {FileUrl(text)}));
  EXPECT_FALSE(DragAccepted(Board(), {FileUrl(kifu)}));  // a folder
  EXPECT_FALSE(DragAccepted(Board(), {FileUrl(folder.PathOf("gone.sgf"))}));
  EXPECT_FALSE(DragAccepted(Board(), {QUrl(QStringLiteral("https://example.org/b.sgf"))}));
  EXPECT_FALSE(DragAccepted(Board(), {}));  // text
  EXPECT_TRUE(program.Dialogs.Calls().empty());

  // The modified record is asked about after the drop; Cancel keeps it.
  program.Dialogs.ThenAnswer(Answer::Cancel);
  Drop(Board(), b);
  VELMORA_WAIT_FOR(program.Dialogs.Exhausted());
  EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("YesNoCancel"));
  EXPECT_EQ(program.Dialogs.Calls()[0].Text, QStringLiteral("a.sgf") + NamedQuestion);
  ExpectUnchanged();
  program.Dialogs.ThenAnswer(Answer::No);
  Drop(Board(), ig1);
  VELMORA_WAIT_FOR(Board().RecordFileName() == ig1);
  EXPECT_EQ(program.Caption(), CaptionOf(ig1));
  EXPECT_EQ(Board().GamePosition().CurrentMove, 2);
  EXPECT_FALSE(Board().Modes().RecordModified);
  EXPECT_EQ(program.State().Settings.RecentRecordFiles[0], ig1);
}

TEST(CommandLine, TheFileIsOpenedWhenStartUpCompletes) {
  ProgramFolder folder;
  const std::string file = folder.Write("名局 (1).sgf", QuietSgf(7));
  // velmora [FILE]: a name relative to the folder the program starts in is made absolute.
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(FromUtf8(folder.Path())));
  QCommandLineParser parser;
  AddStartOptions(parser);
  ASSERT_TRUE(parser.parse({QStringLiteral("velmora"), QStringLiteral("名局 (1).sgf")}));
  const StartOptions options = ReadStartOptions(parser);
  QDir::setCurrent(started);
  ASSERT_EQ(options.RecordFile, file);
  QCommandLineParser none;
  AddStartOptions(none);
  ASSERT_TRUE(none.parse({QStringLiteral("velmora")}));
  EXPECT_EQ(ReadStartOptions(none).RecordFile, std::nullopt);

  ScriptedDialogs dialogs;
  const auto windows = CreateVelmoraWindows(folder.Path(), dialogs, {}, options);
  BoardWindow& board = *windows->Board;
  EXPECT_EQ(board.RecordFileName(), "");
  VELMORA_WAIT_FOR(board.BoardReady());  // the start-up timer opens it
  EXPECT_EQ(board.RecordFileName(), file);
  EXPECT_EQ(board.windowTitle(),
            QStringLiteral("Velmora（") + FromUtf8(file) + QStringLiteral("）"));
  EXPECT_EQ(board.GamePosition().CurrentMove, 7);
  EXPECT_TRUE(windows->Information->isVisible());
  EXPECT_TRUE(dialogs.Calls().empty());

  // A file that cannot be opened says why, and the empty board stays.
  StartedProgram missing(folder, /*runTimer=*/false);
  missing.Board().OpenAtStartUp(folder.PathOf("gone.sgf"));
  VELMORA_WAIT_FOR(missing.Board().BoardReady());
  ASSERT_EQ(missing.Dialogs.Trace(), QStringLiteral("Error"));
  EXPECT_TRUE(missing.Dialogs.Calls()[0].Text.contains(QStringLiteral("gone.sgf")));
  EXPECT_EQ(missing.Board().RecordFileName(), "");
  EXPECT_EQ(missing.Caption(), QStringLiteral("Velmora"));
}

TEST(RecentFiles, MenuShowsTheLastFiveMostRecentFirstAndOpensThem) {
  ProgramFolder folder;
  StartedProgram program(folder);
  std::map<char, std::string> files;
  for (char c : std::string("ABCDEF"))
    files[c] = folder.Write(std::string(1, c) + " & co.sgf", QuietSgf(c - 'A' + 1));
  auto open = [&](char c) {
    program.Dialogs.ThenOpen(FromUtf8(files[c]));
    program.Board().OpenRecord();
  };
  auto menu = [&] {
    QStringList captions;
    for (int i = 0; i < 5; ++i) {
      QAction* item = program.Action(("mnuFile" + std::to_string(i)).c_str());
      if (item->isVisible()) captions << QFileInfo(item->text()).fileName();
    }
    return captions.join(u' ');
  };
  for (char c : std::string("ABCA")) open(c);
  EXPECT_EQ(menu(), QStringLiteral("A && co.sgf C && co.sgf B && co.sgf"));
  for (char c : std::string("DEF")) open(c);
  EXPECT_EQ(menu(), QStringLiteral("F && co.sgf E && co.sgf D && co.sgf A && co.sgf C && co.sgf"));

  program.Action("mnuFile3")->trigger();  // A, one move
  EXPECT_EQ(program.Board().RecordFileName(), files['A']);
  EXPECT_EQ(program.Board().GamePosition().CurrentMove, 1);
  EXPECT_EQ(menu(), QStringLiteral("A && co.sgf F && co.sgf E && co.sgf D && co.sgf C && co.sgf"));

  // An entry whose file has gone does nothing and stays in the list.
  QFile::remove(FromUtf8(files['C']));
  program.Board().MarkRecordModified();
  program.Action("mnuFile4")->trigger();
  EXPECT_TRUE(program.Dialogs.Calls().size() == 7u);  // no question was asked
  EXPECT_EQ(program.Board().RecordFileName(), files['A']);
  EXPECT_TRUE(program.Action("mnuFile4")->isVisible());

  // A modified record is asked about with its file name.
  program.Dialogs.ThenAnswer(Answer::Cancel);
  program.Action("mnuFile1")->trigger();
  EXPECT_EQ(program.Dialogs.Calls().back().Text, QStringLiteral("A & co.sgf") + NamedQuestion);
  EXPECT_EQ(program.Board().RecordFileName(), files['A']);
}

TEST(SettingsOfTheWindows, PlacesFontColourFolderAndRecentFilesComeBack) {
  ProgramFolder folder;
  const std::string record = folder.Write("r.sgf", QuietSgf(4));
  {
    StartedProgram first(folder);
    first.Dialogs.ThenOpen(FromUtf8(record));
    first.Board().OpenRecord();
    first.Board().move(70, 90);
    first.Board().resize(500, 600);
    ASSERT_TRUE(first.Board().close());
  }
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(SettingsFilePath(folder.Path()), bytes));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 17);
  EXPECT_EQ(bytes.rfind("frmKensaku,75,94,1010,460,\r\n", std::string::npos) != std::string::npos,
            true);

  StartedProgram second(folder, /*runTimer=*/false);
  const SettingsData& s = second.State().Settings;
  EXPECT_EQ(second.Board().pos(), QPoint(s.Board.Left, s.Board.Top));
  EXPECT_EQ(second.State().OpenDialogFolder, FolderOf(record));
  QAction* recent = second.Action("mnuFile0");
  EXPECT_TRUE(recent->isVisible());
  EXPECT_EQ(recent->text(), FromUtf8(record));
  // Beside the board window the information window may reach past a small screen's edge; the
  // file's place comes back fitted into the screen.
  const WindowPlace information =
      FitPlaceToArea(s.Information, QGuiApplication::primaryScreen()->availableGeometry());
  EXPECT_EQ(second.Windows->Information->pos(), QPoint(information.Left, information.Top));
}

// Written as they are, such names made the file 18 lines long and the recent list read back as
// two wrong names.
TEST(SettingsOfTheWindows, NamesWithLineBreaksAreNotWrittenIntoTheSettingsFile) {
  ProgramFolder folder;
  const std::string plain = folder.Write("r.sgf", QuietSgf(4));
  QDir().mkdir(FromUtf8(folder.PathOf("two\nlines")));
  const std::string odd = folder.Write("two\nlines/a\rb.sgf", QuietSgf(4));
  {
    StartedProgram first(folder);
    for (const std::string& name : {plain, odd}) {
      first.Dialogs.ThenOpen(FromUtf8(name));
      first.Board().OpenRecord();
    }
    ASSERT_EQ(first.Board().RecordFileName(), odd);
    ASSERT_TRUE(first.Board().close());
  }
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(SettingsFilePath(folder.Path()), bytes));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 17);
  const SettingsData s = ParseSettings(bytes);
  EXPECT_EQ(s.RecentRecordFiles, (RecentFiles{plain, "", "", "", ""}));
  EXPECT_EQ(s.Folder, ToUtf8(QDir::currentPath()));  // the record's folder cannot be written
}

TEST(SettingsOfTheWindows, TheSecondSettingsFileComesBackBesideTheSeventeenLines) {
  ProgramFolder folder;
  folder.Write("Velmora.conf", "from.a.newer.version=kept\r\n");
  {
    StartedProgram first(folder);
    EXPECT_EQ(first.State().More.Text("from.a.newer.version"), "kept");
    first.State().More.SetText("search.folder", "/home/kim/kifu");
    QAction* numbers = first.Action("mnuTesuu");
    EXPECT_FALSE(numbers->isChecked());
    numbers->trigger();  // 鑑賞 → 手数表示
    EXPECT_TRUE(first.Board().Canvas().MoveNumbers());
    ASSERT_TRUE(first.Board().close());
  }
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(SettingsFilePath(folder.Path()), bytes));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 17);
  ASSERT_FALSE(ReadWholeFile(MoreSettingsFilePath(folder.Path()), bytes));
  EXPECT_NE(bytes.find("view.moveNumbers=1\r\n"), std::string::npos);
  StartedProgram second(folder, /*runTimer=*/false);
  EXPECT_EQ(second.State().More.Text("search.folder"), "/home/kim/kifu");
  EXPECT_EQ(second.State().More.Text("from.a.newer.version"), "kept");
  EXPECT_TRUE(second.Action("mnuTesuu")->isChecked());
  EXPECT_TRUE(second.Board().Canvas().MoveNumbers());
  second.Action("mnuTesuu")->trigger();
  EXPECT_FALSE(second.Board().Canvas().MoveNumbers());
  EXPECT_FALSE(second.State().More.Flag("view.moveNumbers", true));
}

TEST(SettingsOfTheWindows, APlaceOffEveryScreenGivesTheDefault) {
  ProgramFolder folder;
  folder.Write("Velmo348.ini",
               "frmGOBAN,20000,20000,428,534,\r\n\r\nfrmZyouhou,-9000,5,300,300,\r\nFont,System,"
               "\r\nColor,999999999,\r\n");
  StartedProgram program(folder, /*runTimer=*/false);
  EXPECT_EQ(program.Board().pos(), QPoint(61, 48));
  EXPECT_EQ(program.Board().size(), QSize(428, 534));
  EXPECT_EQ(program.Windows->Information->pos(), QPoint(489, 48));
  EXPECT_EQ(program.Board().Canvas().BoardColour(), QColor(255, 255, 0));
}

TEST(SettingsOfTheWindows, APlaceIsFittedIntoTheScreenArea) {
  const QRect area(0, 30, 1920, 1050);  // below a panel of 30 pixels
  struct Case {
    WindowPlace place;
    WindowPlace fitted;
  };
  const Case cases[] = {
      {{48, 61, 428, 534}, {48, 61, 428, 534}},        // inside: as it is
      {{0, 0, 32767, 32767}, {30, 0, 1920, 1050}},     // the whole area, no more
      {{900, 1800, 428, 534}, {546, 1492, 428, 534}},  // moved back in, size kept
      {{-20, -500, 600, 700}, {30, 0, 600, 700}},
      {{500, 100, 4000, 300}, {500, 0, 1920, 300}},
      {{-32768, -32768, 32767, 32767}, {30, 0, 1920, 1050}},
  };
  for (const Case& c : cases) {
    const WindowPlace got = FitPlaceToArea(c.place, area);
    EXPECT_EQ(got, c.fitted) << c.place.Top << "," << c.place.Left << "," << c.place.Width << ","
                             << c.place.Height << " gave " << got.Top << "," << got.Left << ","
                             << got.Width << "," << got.Height;
  }
  // A second screen to the left of the first.
  EXPECT_EQ(FitPlaceToArea({100, -1500, 600, 700}, QRect(-1280, 0, 1280, 1024)),
            (WindowPlace{100, -1280, 600, 700}));
}

// A hand-edited file with windows of 32767 x 32767 pixels made the program grow to 8 GB within
// seconds, and wrote the sizes back on exit.
TEST(SettingsOfTheWindows, HugeSizesFromTheFileAreFittedToTheScreen) {
  ProgramFolder folder;
  folder.Write("Velmo348.ini",
               "frmGOBAN,0,0,32767,32767,\r\nfrmKensaku,32767,32767,32767,32767,\r\n"
               "frmZyouhou,0,0,32767,32767,\r\nFont,System,10,\r\nColor,65535,\r\n"
               "frmDir,0,0,32767,32767,\r\n");
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  // The picture is never smaller than the 1,000 pixels that a board has always fitted into.
  const int largest = std::max({screen->geometry().width(), screen->geometry().height(), 1000});
  {
    StartedProgram program(folder);
    const std::vector<const QWidget*> windows{&program.Board(), program.Windows->Information.get(),
                                              program.Windows->Chooser.get()};
    for (const QWidget* w : windows) {
      EXPECT_LE(w->width(), area.width()) << w->objectName().toStdString();
      EXPECT_LE(w->height(), area.height()) << w->objectName().toStdString();
      EXPECT_TRUE(area.contains(w->pos())) << w->objectName().toStdString();
    }
    EXPECT_TRUE(area.contains(program.Windows->Search->pos()));
    EXPECT_LE(program.Board().Image()->Canvas().width(), largest);
    EXPECT_LE(program.Board().Image()->Canvas().height(), largest);
    ASSERT_TRUE(program.Board().close());
  }
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(SettingsFilePath(folder.Path()), bytes));
  EXPECT_EQ(bytes.find("32767"), std::string::npos) << bytes;
}

TEST(SearchHit, AHitIsShownAtItsMoveInTheHitsView) {
  ProgramFolder folder;
  StartedProgram program(folder);
  const std::string hit = folder.Write("hit.sgf", QuietSgf(30));
  EXPECT_TRUE(program.Board().ShowHit(hit, 0, 5));
  EXPECT_TRUE(program.Dialogs.Calls().empty());  // an unmodified record is not asked about
  EXPECT_EQ(program.Board().GamePosition().CurrentMove, 0);
  EXPECT_TRUE(program.Action("K901")->isChecked());
  EXPECT_EQ(program.Caption(), QStringLiteral("Velmora（") + FromUtf8(hit) + QStringLiteral("）"));
  EXPECT_FALSE(program.Board().Modes().RecordModified);
  EXPECT_FALSE(program.Action("K4")->isEnabled());
  EXPECT_TRUE(program.Board().ShowHit(hit, 7, 2));
  EXPECT_EQ(program.Board().GamePosition().CurrentMove, 7);
  EXPECT_TRUE(program.Action("K14")->isChecked());
  EXPECT_EQ(program.StatusLine(), QStringLiteral("黒7手目  D01     ハマ黒0子：白0子"));
  EXPECT_EQ(RecordList(*program.Windows->Information)->item(0)->text(), FromUtf8(hit));
}

TEST(NewGame, TheDialogSetsUpTheGameOnlyWhenItsTextsAreRight) {
  ProgramFolder folder;
  StartedProgram program(folder);
  const std::string record = folder.Write("r.sgf", QuietSgf(120, "PB[黒 さん]"));
  program.Dialogs.ThenOpen(FromUtf8(record));
  program.Board().OpenRecord();
  auto choose = [&](const QString& size, const QString& handicap) {
    program.Dialogs.ThenExec([=](QDialog& d) {
      d.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(size);
      d.findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setEditText(handicap);
      d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
      const int result = d.result();
      if (d.isVisible()) d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
      return result;
    });
    program.Board().NewGame();
  };
  // A size other than 19, 13 or 9, or a handicap that is no number or none the list offers.
  const std::pair<const char*, const char*> refused[] = {
      {"15路盤", "0子"}, {"路盤", "0子"}, {"19路盤", "x子"}, {"13路盤", "5子"}, {"19路盤", "1子"}};
  for (const auto& [size, handicap] : refused) {
    program.Dialogs.Clear();
    choose(QString::fromUtf8(size), QString::fromUtf8(handicap));
    ASSERT_EQ(program.Dialogs.Trace(), QStringLiteral("Exec Information")) << size << handicap;
    EXPECT_EQ(program.Board().RecordFileName(), record);
    EXPECT_EQ(program.Board().GameRecord().MoveCount, 120);
    EXPECT_EQ(program.Board().GameRecord().BoardSize, 19);
    EXPECT_EQ(RecordList(*program.Windows->Information)->count(), 3);
  }
  program.Dialogs.Clear();
  choose(QStringLiteral("13路盤"), QStringLiteral("2子"));
  const BoardGame g(program.Board());
  EXPECT_EQ(g.record.BoardSize, 13);
  EXPECT_EQ(g.record.HandicapCount, 2);
  EXPECT_EQ(g.record.HandicapStones, "djjd");
  EXPECT_EQ(g.record.MoveCount, 0);
  EXPECT_EQ(g.position.LastColor, 1);  // White plays first after the handicap stones
  EXPECT_EQ(g.modes.ComputerSides, 0);
  EXPECT_EQ(program.Caption(), QStringLiteral("Velmora"));
  EXPECT_EQ(program.Board().RecordFileName(), "");
  // Only what the new game holds: the date played and the komi (no names were typed).
  EXPECT_EQ(RecordList(*program.Windows->Information)->count(), 2);
  program.Board().NextMove();
  EXPECT_EQ(g.position.CurrentMove, 0);  // the new game has no moves yet
  choose(QStringLiteral(" 9路盤"), QStringLiteral("0子"));
  EXPECT_EQ(g.record.BoardSize, 9);
  EXPECT_EQ(g.record.HandicapStones, "");
}

TEST(NewGame, StartsInTheStandardOrientationWhateverTheViewBefore) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  const std::string hit = folder.Write("hit.sgf", QuietSgf(30));
  const BoardGame g(board);
  // A search hit in a mirrored view, and a view chosen from the menu.
  for (const std::function<void()>& turn :
       std::vector<std::function<void()>>{[&] { ASSERT_TRUE(board.ShowHit(hit, 12, 4)); },
                                          [&] { program.Action("N1801")->trigger(); }}) {
    turn();
    ASSERT_NE(g.view.ViewSymmetry, 0);
    if (g.modes.RecordModified) program.Dialogs.ThenAnswer(Answer::No);  // the move played last
    program.Dialogs.ThenExec([](QDialog& d) {
      d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
      return d.result();
    });
    board.NewGame();
    ASSERT_EQ(g.record.MoveCount, 0);
    EXPECT_EQ(g.view.ViewSymmetry, 0);
    for (const char* item : {"K12", "K13", "K14", "N1801", "Ky1x1", "K901", "K902", "Kyx1"})
      EXPECT_EQ(program.Action(item)->isChecked(), item == std::string("K12")) << item;
    // A press where the standard board shows D3 plays D3.
    const int m = g.view.BoardMargin;
    const int c = g.view.CellSize;
    PressPixel(board, {2 * m + 3 * c, 2 * m + 2 * c});
    ASSERT_EQ(g.record.MoveCount, 1);
    EXPECT_EQ(g.record.MoveX[1], 4);
    EXPECT_EQ(g.record.MoveY[1], 3);
  }
}

TEST(NewGame, StartsWithoutTheOldRecordsInformationCommentsAndCharset) {
  ProgramFolder folder;
  StartedProgram program(folder);
  const std::string old = folder.Write(
      "old.sgf",
      "(;SZ[19]CA[UTF-8]GN[対局]PB[黒さん]PW[White]KM[6.5]C[前の棋譜の評];B[pd]C[a move];W[dd])");
  program.Dialogs.ThenOpen(FromUtf8(old));
  program.Board().OpenRecord();
  ASSERT_EQ(program.Board().Views().GameInfo[PB], "黒さん");
  program.Dialogs.ThenExec([](QDialog& d) {
    d.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral(" 9路盤"));
    d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    return d.result();
  });
  program.Board().NewGame();
  PlayMoves(program.Board(), {"ee"});
  const std::string saved = folder.PathOf("new.sgf");
  program.Dialogs.ThenSave(FromUtf8(saved));
  ASSERT_TRUE(program.Board().SaveAs());
  // Nothing of the old record: only the new game's date, komi and rules, no comments, no
  // charset named.
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
  EXPECT_EQ(FileText(saved),
            "(;SZ[9]GN[]GC[]DT[" + today + "]PC[]PB[]BR[]PW[]WR[]KM[6.5]RU[Japanese];B[ee])\r\n");
}

}  // namespace
}  // namespace velmora

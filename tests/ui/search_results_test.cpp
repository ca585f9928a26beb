// Results files from the search window's menu: saves with their questions and refusals, opens in
// place and in addition, the recent results, a malformed line, the full clear, files written by
// velmora-cli, and the settings lines of the search windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "platform/file_io.h"
#include "search/results_file.h"
#include "tests/ui/search_support.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

std::string Bytes(const std::string& path) {
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(path, bytes)) << path;
  return bytes;
}

QString Named(const std::string& name, bool modified = false) {
  return QStringLiteral("検索碁盤（") + FromUtf8(name) + QStringLiteral("）") +
         (modified ? QStringLiteral("*") : QString());
}

// A program with two hits (two games) from a run, not yet saved.
struct WithHits : SearchProgram {
  WithHits() {
    a = Record("a.sgf", Sgf("pdddpp"));
    b = Record("b.sgf", Sgf("pdddppas"));
    EnterPattern("pdddpp");
    Button("cmdKensaku")->click();
    Dialogs().Clear();
  }
  std::string Results(const std::string& name, const std::string& bytes) {
    return folder.Write(name, bytes);
  }
  std::string a;
  std::string b;
};

TEST(ResultsSave, SaveAsWritesTheHitsAndNamesTheWindow) {
  WithHits s;
  const std::string file = s.folder.PathOf("hits.vel");
  s.Dialogs().ThenSave(FromUtf8(file));
  s.Item("nmuSave2")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save"));
  EXPECT_EQ(s.Dialogs().Calls()[0].File.Filter, QStringLiteral("検索結果 (*.VEL *.vel)"));
  EXPECT_FALSE(s.Dialogs().Calls()[0].File.ConfirmOverwrite);  // the window asks its own
  EXPECT_EQ(Bytes(file), s.a + ",0,1,3,pdddpp\r\n" + s.b + ",0,1,3,pdddpp\r\n");
  EXPECT_EQ(s.Caption(), Named(file));
  EXPECT_FALSE(s.Item("nmuSave1")->isEnabled());
  EXPECT_EQ(s.State().Settings.RecentResultFiles[0], file);
  EXPECT_EQ(s.Item("mnuFile0")->text(), FromUtf8(file));
  EXPECT_TRUE(s.Item("mnuFile0")->isVisible());

  // An existing file is asked about; only Yes writes over it.
  for (const Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
    const std::string other = s.Results("other.vel", "old\r\n");
    s.Dialogs().Clear();
    s.Dialogs().ThenSave(FromUtf8(other)).ThenAnswer(answer);
    EXPECT_EQ(s.Search().SaveResultsAs(), answer == Answer::Yes);
    ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save YesNoCancel"));
    EXPECT_EQ(s.Dialogs().Calls()[1].Text, QStringLiteral("ファイルが存在します。上書きしますか?"));
    EXPECT_EQ(Bytes(other) == "old\r\n", answer != Answer::Yes);
    EXPECT_EQ(s.Caption(), Named(answer == Answer::Yes ? other : file));
  }
}

TEST(ResultsSave, RefusedNamesAndFailedWritesAreToldAndChangeNothing) {
  WithHits s;
  for (const char* name : {"hits.txt", "hits.Vel", "hits"}) {
    SCOPED_TRACE(name);
    s.Dialogs().Clear();
    s.Dialogs().ThenSave(FromUtf8(s.folder.PathOf(name)));
    EXPECT_FALSE(s.Search().SaveResultsAs());
    ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save Information"));
    EXPECT_TRUE(s.Dialogs().Calls()[1].Text.contains(QStringLiteral(".vel または .VEL")));
    EXPECT_FALSE(RegularFileExists(s.folder.PathOf(name)));
    EXPECT_EQ(s.Caption(), QStringLiteral("検索碁盤*"));
  }
  // A folder that does not exist: the failure is reported, the hits stay unsaved.
  s.Dialogs().Clear();
  s.Dialogs().ThenSave(FromUtf8(s.folder.PathOf("no/such/folder/hits.vel")));
  EXPECT_FALSE(s.Search().SaveResultsAs());
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Save Error"));
  EXPECT_EQ(s.Caption(), QStringLiteral("検索碁盤*"));
  EXPECT_TRUE(s.Item("nmuSave1")->isEnabled());
  EXPECT_TRUE(s.Search().State().ResultsModified);
  // The overwrite save without a name goes to the save-as dialog.
  s.Dialogs().Clear();
  s.Dialogs().ThenSave(std::nullopt);
  s.Item("nmuSave1")->trigger();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Save"));
}

TEST(ResultsOpen, InPlaceReplacesTheHitsAndInAdditionAppendsThem) {
  WithHits s;
  const std::string file = s.Results("k.vel", "/k/A.SGF,2,10,14,pdqc\r\n/k/dir,x/B.sgf,0,1,1,aa\r\n");
  // In addition: no question about the changed hits.
  s.Dialogs().ThenOpen(FromUtf8(file));
  s.Item("nmuOpen2")->trigger();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Open"));
  EXPECT_EQ(s.Dialogs().Calls()[0].File.Filter, QStringLiteral("検索結果 (*.VEL *.vel)"));
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,1,3,\nb.sgf,0,1,3,\nA.SGF,2,10,14,\nB.sgf,0,1,1,"));
  EXPECT_EQ(s.Search().Hits()[3].Path, "/k/dir,x/B.sgf");
  EXPECT_EQ(LongHitEntry(s.Search().Hits()[2]), "/k/A.SGF,2,10,14,pdqc");
  EXPECT_EQ(s.Caption(), QStringLiteral("検索碁盤*"));  // no current file: it keeps none
  EXPECT_EQ(s.State().Settings.RecentResultFiles[0], file);
  // The counter tells the hits the file brought, as it tells those a run found.
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 2"));

  // Saved under a name; another file added keeps that name and puts "*" after the bracket.
  const std::string mine = s.folder.PathOf("mine.vel");
  s.Dialogs().ThenSave(FromUtf8(mine));
  ASSERT_TRUE(s.Search().SaveResultsAs());
  s.Dialogs().ThenOpen(FromUtf8(file));
  s.Search().OpenResults(ResultsOpen::InAddition);
  EXPECT_EQ(s.HitRows(), 6);
  EXPECT_EQ(s.Caption(), Named(mine, true));
  EXPECT_TRUE(s.Item("nmuSave1")->isEnabled());

  // In place, answering No: the file's hits replace the list.
  s.Dialogs().Clear();
  s.Dialogs().ThenOpen(FromUtf8(file)).ThenAnswer(Answer::No);
  s.Item("nmuOpen1")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Open YesNoCancel"));
  EXPECT_EQ(s.Dialogs().Calls()[1].Text, QStringLiteral("mine.vel は検索結果が変更されています。保存しますか?"));
  EXPECT_EQ(s.HitTexts(), QStringLiteral("A.SGF,2,10,14,\nB.sgf,0,1,1,"));
  EXPECT_EQ(s.Caption(), Named(file));
  EXPECT_FALSE(s.Item("nmuSave1")->isEnabled());
  EXPECT_EQ(s.Button("cmdAny")->text(), QStringLiteral("Any"));
  EXPECT_TRUE(s.Button("cmdClear")->isEnabled());
  EXPECT_TRUE(s.Button("btnAllClear")->isEnabled());

  // An empty file empties the list and names the window.
  const std::string empty = s.Results("empty.vel", "");
  s.Dialogs().ThenOpen(FromUtf8(empty));
  s.Search().OpenResults(ResultsOpen::InPlace);
  EXPECT_EQ(s.HitRows(), 0);
  EXPECT_EQ(s.Caption(), Named(empty));
}

TEST(ResultsOpen, TheQuestionBeforeAnOpenInPlace) {
  struct Case {
    Answer answer;
    bool opened;
    bool saved;
  };
  for (const Case c : {Case{Answer::Cancel, false, false}, Case{Answer::Yes, true, true}}) {
    WithHits s;
    const std::string mine = s.folder.PathOf("mine.vel");
    s.Dialogs().ThenSave(FromUtf8(mine));
    ASSERT_TRUE(s.Search().SaveResultsAs());
    s.HitList()->setCurrentItem(s.HitList()->topLevelItem(0));
    s.Dialogs().ThenAnswerYesNo(true);
    s.Search().DeleteSelectedHit();  // one hit fewer than the file
    const std::string file = s.Results("k.vel", "/k/A.SGF,2,10,14,pdqc\r\n");
    s.Dialogs().Clear();
    s.Dialogs().ThenOpen(FromUtf8(file)).ThenAnswer(c.answer);
    s.Search().OpenResults(ResultsOpen::InPlace);
    EXPECT_EQ(Bytes(mine).size() < 2 * s.b.size(), c.saved);  // saved with one hit left
    EXPECT_EQ(s.HitRows(), 1);
    EXPECT_EQ(s.Caption(), c.opened ? Named(file) : Named(mine, true));
    // The overwrite save still writes to the window's file.
    EXPECT_EQ(s.Search().State().ResultsFileName, c.opened ? file : mine);
  }
  // Cancelling the open dialog changes nothing.
  WithHits s;
  const std::string mine = s.folder.PathOf("mine.vel");
  s.Dialogs().ThenSave(FromUtf8(mine)).ThenOpen(std::nullopt);
  ASSERT_TRUE(s.Search().SaveResultsAs());
  s.Search().OpenResults(ResultsOpen::InPlace);
  EXPECT_EQ(s.Caption(), Named(mine));
  EXPECT_EQ(s.Search().State().ResultsFileName, mine);
  EXPECT_EQ(s.HitRows(), 2);
}

TEST(ResultsOpen, RefusedMissingAndMalformedFiles) {
  WithHits s;
  const std::string mine = s.folder.PathOf("mine.vel");
  s.Dialogs().ThenSave(FromUtf8(mine));
  ASSERT_TRUE(s.Search().SaveResultsAs());
  // A name that is not a results file: told, and only the recent list changes.
  const std::string text = s.Results("hits.txt", "/k/A.SGF,2,10,14,pdqc\r\n");
  s.Dialogs().Clear();
  s.Dialogs().ThenOpen(FromUtf8(text));
  s.Search().OpenResults(ResultsOpen::InPlace);
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Open Information"));
  EXPECT_TRUE(s.Dialogs().Calls()[1].Text.contains(QStringLiteral(".vel または .VEL")));
  EXPECT_EQ(s.HitRows(), 2);
  EXPECT_EQ(s.Caption(), Named(mine));
  EXPECT_EQ(s.Search().State().ResultsFileName, mine);
  EXPECT_EQ(s.State().Settings.RecentResultFiles[0], text);
  // A file that cannot be read: told, nothing changes.
  const std::string huge = s.Results("huge.vel", "");
  std::filesystem::resize_file(huge, MaxRecordFileBytes + 1);
  struct Unreadable {
    std::string name;
    QString says;
  };
  for (const Unreadable& u : {Unreadable{s.folder.PathOf("gone.vel"), QStringLiteral("見つかりません")},
                              Unreadable{huge, QStringLiteral("大きすぎて検索結果ファイルではありません")}}) {
    s.Dialogs().Clear();
    s.Dialogs().ThenOpen(FromUtf8(u.name));
    s.Search().OpenResults(ResultsOpen::InPlace);
    ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Open Error"));
    EXPECT_TRUE(s.Dialogs().Calls()[1].Text.contains(u.says)) << s.Dialogs().Calls()[1].Text.toStdString();
    EXPECT_EQ(s.HitRows(), 2);
    EXPECT_EQ(s.Search().State().ResultsFileName, mine);
  }

  // Blank lines hold no hit and stop nothing.
  const std::string blanks = s.Results("blanks.vel", "\r\n/k/A.SGF,2,10,14,pdqc\r\n\r\n");
  s.Dialogs().Clear();
  s.Dialogs().ThenOpen(FromUtf8(blanks));
  s.Search().OpenResults(ResultsOpen::InPlace);
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Open"));
  EXPECT_EQ(s.HitTexts(), QStringLiteral("A.SGF,2,10,14,"));
  EXPECT_EQ(s.Caption(), Named(blanks));

  // A malformed line stops the load; the hits before it stay. The window does not take the
  // file's name, so a save cannot drop the lines after that one.
  const std::string brokenBytes =
      "/k/A.SGF,2,10,14,pdqc\r\n/k/B.SGF,x,1,1,aa\r\n/k/C.SGF,0,1,1,aa\r\n";
  const std::string broken = s.Results("broken.vel", brokenBytes);
  s.Dialogs().Clear();
  s.Dialogs().ThenOpen(FromUtf8(broken));
  s.Search().OpenResults(ResultsOpen::InPlace);
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Open Error"));
  const QString report = s.Dialogs().Calls()[1].Text;
  EXPECT_TRUE(report.contains(FromUtf8(broken)));
  EXPECT_TRUE(report.contains(QStringLiteral("2 行目")));
  EXPECT_TRUE(report.contains(QStringLiteral("向きの欄「x」が整数ではありません"))) << report.toStdString();
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 1"));
  EXPECT_EQ(s.HitTexts(), QStringLiteral("A.SGF,2,10,14,"));
  EXPECT_EQ(s.HitPaths().size(), 1u);
  EXPECT_EQ(s.HitLines().size(), 1u);
  EXPECT_EQ(s.Caption(), QStringLiteral("検索碁盤*"));
  EXPECT_EQ(s.Search().State().ResultsFileName, "");
  s.Dialogs().Clear();
  s.Dialogs().ThenSave(std::nullopt);
  s.Item("nmuSave1")->trigger();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Save"));
  EXPECT_EQ(Bytes(broken), brokenBytes);
  // Every reason in the window's own words.
  const struct {
    const char* line;
    const char* says;
  } reasons[] = {
      {"/k/B.SGF,1,2", "カンマで区切られた欄が4つありません"},
      {"/k/B.SGF,1,2.5,3,pd", "最初の一致手の欄「2.5」が整数ではありません"},
      {"/k/B.SGF,1,2,99999,pd", "最後の一致手の欄「99999」が整数ではありません"},
  };
  for (const auto& r : reasons) {
    const std::string bad = s.Results("bad.vel", std::string(r.line) + "\r\n");
    s.Dialogs().Clear();
    s.Dialogs().ThenOpen(FromUtf8(bad)).ThenAnswer(Answer::No);  // the hits read before go
    s.Search().OpenResults(ResultsOpen::InPlace);
    ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Open YesNoCancel Error"));
    EXPECT_TRUE(s.Dialogs().Calls()[2].Text.contains(QString::fromUtf8(r.says)))
        << s.Dialogs().Calls()[2].Text.toStdString();
  }
}

TEST(ResultsOpen, FilesWrittenByTheCommandLineOpen) {
  WithHits s;
  const std::string file = s.folder.PathOf("cli.vel");
  const std::string command = std::string(VELMORA_CLI) + " search --jobs 1 -o '" + file + "' '" +
                              s.TreeRoot() + "' pdddpp";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  s.Dialogs().ThenOpen(FromUtf8(file)).ThenAnswer(Answer::No);
  s.Search().OpenResults(ResultsOpen::InPlace);
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,1,3,\nb.sgf,0,1,3,"));
  EXPECT_EQ(s.HitPaths(), (std::vector<std::string>{s.a, s.b}));
  // Saved again from the window, the file is the same to the byte.
  const std::string before = Bytes(file);
  s.Dialogs().ThenSave(FromUtf8(s.folder.PathOf("again.vel")));
  ASSERT_TRUE(s.Search().SaveResultsAs());
  EXPECT_EQ(Bytes(s.folder.PathOf("again.vel")), before);
}

TEST(RecentResults, TheLastFiveMostRecentFirstAndTheirQuestion) {
  WithHits s;
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i)
    files.push_back(s.Results("r" + std::to_string(i) + ".vel", "/k/R" + std::to_string(i) + ".sgf,0,1,1,aa\r\n"));
  s.Dialogs().ThenAnswer(Answer::No);  // the run's hits are not kept
  for (int i = 0; i < 6; ++i) {
    s.Dialogs().ThenOpen(FromUtf8(files[static_cast<std::size_t>(i)]));
    s.Search().OpenResults(ResultsOpen::InPlace);
  }
  auto recent = [&] {
    QStringList names;
    for (int k = 0; k < 5; ++k) names << s.Item(("mnuFile" + std::to_string(k)).c_str())->text();
    return names.join(u' ');
  };
  auto name = [&](int i) { return FromUtf8(files[static_cast<std::size_t>(i)]); };
  EXPECT_EQ(recent(), QStringList({name(5), name(4), name(3), name(2), name(1)}).join(u' '));
  // The third moves to the front; it opens in place.
  s.Item("mnuFile2")->trigger();
  EXPECT_EQ(recent(), QStringList({name(3), name(5), name(4), name(2), name(1)}).join(u' '));
  EXPECT_EQ(s.HitTexts(), QStringLiteral("R3.sgf,0,1,1,"));
  EXPECT_EQ(s.Caption(), Named(files[3]));
  // Changed hits are asked about with the recent list's question; Cancel keeps them.
  s.HitList()->setCurrentItem(s.HitList()->topLevelItem(0));
  s.Dialogs().Clear();
  s.Dialogs().ThenAnswerYesNo(true).ThenAnswer(Answer::Cancel);
  s.Search().DeleteSelectedHit();
  s.Item("mnuFile1")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("YesNo YesNoCancel"));
  EXPECT_EQ(s.Dialogs().Calls()[1].Text, QStringLiteral("r3.vel は結果が変更されています。保存しますか?"));
  EXPECT_EQ(s.HitRows(), 0);
  // A recent file that has gone does nothing.
  std::remove(files[5].c_str());
  s.Dialogs().Clear();
  s.Item("mnuFile1")->trigger();
  EXPECT_TRUE(s.Dialogs().Calls().empty());
  EXPECT_EQ(s.Caption(), Named(files[3], true));
}

TEST(FullClear, AsksAboutChangedHitsThenClearsPatternAndHits) {
  WithHits s;
  s.Dialogs().ThenAnswer(Answer::Cancel);
  s.Button("btnAllClear")->click();
  EXPECT_EQ(s.Dialogs().Calls()[0].Text, QStringLiteral(" は結果が変更されています。保存しますか?"));
  EXPECT_EQ(s.HitRows(), 2);
  s.Dialogs().ThenAnswer(Answer::No);
  s.Button("btnAllClear")->click();
  EXPECT_EQ(s.HitRows(), 0);
  EXPECT_TRUE(s.Search().Hits().empty());
  EXPECT_EQ(s.Caption(), QStringLiteral("検索碁盤"));
  EXPECT_FALSE(s.Item("nmuSave1")->isEnabled());
  EXPECT_FALSE(s.Button("btnAllClear")->isEnabled());
  EXPECT_EQ(s.Search().State().Pattern.PatternEntryCount, 0);
  s.Click(4, 4);  // entering again
  EXPECT_EQ(s.Search().State().Pattern.PatternEntryCount, 1);
}

TEST(SearchSettings, PlacesAndRecentResultsComeBack) {
  ProgramFolder folder;
  const std::string results = folder.Write("r.vel", "");
  {
    StartedProgram first(folder);
    first.Windows->Search->move(200, 150);
    first.Windows->Chooser->move(30, 40);
    first.Windows->Chooser->resize(500, 300);
    first.Dialogs.ThenOpen(FromUtf8(results));
    first.Windows->Search->OpenResults(ResultsOpen::InPlace);
    ASSERT_TRUE(first.Board().close());
  }
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(SettingsFilePath(folder.Path()), bytes));
  EXPECT_NE(bytes.find("\r\nfrmKensaku,150,200,1010,460,\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nfrmDir,40,30,500,300,\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n" + results + "\r\n\r\n\r\n\r\n\r\n"), std::string::npos);

  // The window grows: a larger size comes back, a smaller one (from before it could grow) gives
  // way to the size at creation.
  const std::size_t line1 = bytes.find("frmKensaku,150,200,1010,460,");
  bytes.replace(line1, 28, "frmKensaku,150,200,1100,520,");
  folder.Write("Velmo348.ini", bytes);
  {
    StartedProgram larger(folder, /*runTimer=*/false);
    EXPECT_EQ(larger.Windows->Search->size(), QSize(1100, 520));
    ASSERT_TRUE(larger.Board().close());
  }
  ASSERT_FALSE(ReadWholeFile(SettingsFilePath(folder.Path()), bytes));
  const std::size_t kept = bytes.find("frmKensaku,150,200,1100,520,");
  ASSERT_NE(kept, std::string::npos) << bytes;
  bytes.replace(kept, 28, "frmKensaku,150,200,541,460,");
  folder.Write("Velmo348.ini", bytes);
  StartedProgram second(folder, /*runTimer=*/false);
  EXPECT_EQ(second.Windows->Search->pos(), QPoint(200, 150));
  EXPECT_EQ(second.Windows->Search->size(), QSize(1010, 460));
  EXPECT_EQ(second.Windows->Chooser->pos(), QPoint(30, 40));
  EXPECT_EQ(second.Windows->Chooser->size(), QSize(500, 300));
  second.Windows->Search->RefreshWindow();
  auto* recent = second.Windows->Search->findChild<QAction*>(QStringLiteral("mnuFile0"));
  EXPECT_EQ(recent->text(), FromUtf8(results));
  EXPECT_TRUE(recent->isVisible());
}

TEST(RecentResults, MoveToTheFrontAndTheOldestDropsOut) {
  SearchProgram s;
  RecentFiles& recent = s.State().Settings.RecentResultFiles;
  recent = {"/r/5.vel", "/r/4.vel", "/r/3.vel", "/r/2.vel", "/r/1.vel"};
  s.Search().AddRecentResultFile("/r/3.vel");
  EXPECT_EQ(recent, (RecentFiles{"/r/3.vel", "/r/5.vel", "/r/4.vel", "/r/2.vel", "/r/1.vel"}));
  s.Search().AddRecentResultFile("/r/6.vel");
  EXPECT_EQ(recent, (RecentFiles{"/r/6.vel", "/r/3.vel", "/r/5.vel", "/r/4.vel", "/r/2.vel"}));
  s.Search().AddRecentResultFile("/r/6.VEL");
  EXPECT_EQ(recent[0], "/r/6.VEL");
  EXPECT_EQ(recent[1], "/r/6.vel");
  EXPECT_EQ(s.Item("mnuFile0")->text(), QStringLiteral("/r/6.VEL"));  // the menu follows
}

// The two exports of the menu: the games of the shown hits as one SGF collection and the table
// of the hits, each to the file the dialog names; a hit whose file went away is told.
TEST(HitExports, WriteTheShownHitsToTheChosenFiles) {
  SearchProgram empty;
  EXPECT_FALSE(empty.Item("mnuExportSgf")->isEnabled());
  EXPECT_FALSE(empty.Item("mnuExportReport")->isEnabled());

  WithHits s;
  ASSERT_TRUE(s.Item("mnuExportSgf")->isEnabled());
  ASSERT_TRUE(s.Item("mnuExportReport")->isEnabled());
  const std::string sgf = s.folder.PathOf("hits.sgf");
  s.Dialogs().ThenSave(FromUtf8(sgf));
  s.Item("mnuExportSgf")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save"));
  EXPECT_EQ(s.Dialogs().Calls()[0].File.Filter, QStringLiteral("SGF棋譜 (*.SGF *.sgf)"));
  const std::string game = "GM[1]SZ[19];B[pd];W[dd];B[pp])\r\n";
  const std::string gameB = "GM[1]SZ[19];B[pd];W[dd];B[pp];W[as])\r\n";
  EXPECT_EQ(Bytes(sgf), "(;C[" + s.a + "]" + game + "(;C[" + s.b + "]" + gameB);

  const std::string tsv = s.folder.PathOf("hits.tsv");
  s.Dialogs().Clear();
  s.Dialogs().ThenSave(FromUtf8(tsv));
  s.Item("mnuExportReport")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save"));
  const std::string header =
      "path\tgame\tblack\tblack rank\twhite\twhite rank\tdate\tresult\tfirst move\tnext move\n";
  EXPECT_EQ(Bytes(tsv),
            header + s.a + "\t1\t\t\t\t\t\t\t1\tend\n" + s.b + "\t1\t\t\t\t\t\t\t1\tas\n");

  // A record gone since the run: the other game is written, and the window says which.
  std::filesystem::remove(s.b);
  s.Dialogs().Clear();
  s.Dialogs().ThenSave(FromUtf8(sgf));
  s.Item("mnuExportSgf")->trigger();
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Save Error"));
  EXPECT_TRUE(s.Dialogs().Calls()[1].Text.contains(FromUtf8(s.b)))
      << s.Dialogs().Calls()[1].Text.toStdString();
  EXPECT_EQ(Bytes(sgf), "(;C[" + s.a + "]" + game);
  // A target that cannot be written, and a dialog cancelled: nothing more.
  s.Dialogs().Clear();
  s.Dialogs().ThenSave(FromUtf8(s.folder.PathOf("no/such/folder/hits.tsv"))).ThenSave(std::nullopt);
  s.Item("mnuExportReport")->trigger();
  s.Item("mnuExportReport")->trigger();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Save Error Save"));
  EXPECT_TRUE(s.Dialogs().Calls()[1].Text.contains(QStringLiteral("保存できません")));
}

}  // namespace
}  // namespace velmora

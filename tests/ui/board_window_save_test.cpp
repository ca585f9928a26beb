// A save never damages a record: the game tree kept, nothing carried over from another record,
// charsets declared, records the window cannot hold refused, spaces kept, IG1 unchanged.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <cstdlib>
#include <filesystem>

#include "platform/file_io.h"
#include "tests/ui/ui_support.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

std::string FixtureBytes(const std::string& name) {
  return FileText(std::string(VELMORA_RECORD_FIXTURES) + "/" + name);
}

QString CaptionOf(const std::string& path) {
  return QStringLiteral("Velmora（") + FromUtf8(path) + QStringLiteral("）");
}

struct Program {
  ProgramFolder folder;
  StartedProgram program{folder};
  BoardWindow& Board() { return program.Board(); }
  void Open(const std::string& path) {
    program.Dialogs.ThenOpen(FromUtf8(path));
    Board().OpenRecord();
  }
  QStringList InformationLines() const {
    QStringList lines;
    const QListWidget* list = RecordList(*program.Windows->Information);
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
};

// Played on the board at move 10 and saved with Ctrl+S: the file keeps its main line and holds
// the new moves as a variation beside move 10; opened again it shows the main line, and the new
// line is there to walk into.
TEST(SaveTree, APressAtMoveTenIsSavedAsAVariationAndTheMainLineStays) {
  Program p;
  const std::string path = p.folder.Write("game.sgf", FixtureBytes("variations.sgf"));
  p.Open(path);
  ASSERT_EQ(p.Board().GameRecord().MoveCount, 19);
  EXPECT_EQ(p.Board().MoveComment(15), QStringLiteral("move 15, a softline break"));
  p.Board().FirstMove();
  for (int i = 0; i < 9; ++i) p.Board().NextMove();
  PlayMoves(p.Board(), {"aa", "ba"});
  ASSERT_EQ(p.program.Caption(), CaptionOf(path) + u'*');
  EXPECT_EQ(p.Board().GameRecord().MoveCount, 11);  // the line shown is the new one
  EXPECT_EQ(p.Board().MoveComment(9), QString());  // qh has none
  EXPECT_EQ(p.Board().MoveComment(5), QStringLiteral("main line, move 5"));
  EXPECT_EQ(p.Board().MoveComment(10), QString());
  ASSERT_TRUE(p.Board().Save());
  const std::string saved = FileText(path);
  EXPECT_NE(saved.find(";B[qh]\r\n(;W[qc];B[pc];W[qd];B[pe];W[re];B[rd]C[move 15"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("(;W[sc]C[a variation at move 18]))\r\n(;W[aa];B[ba]))"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("(;B[cc]C[a variation at move 5];W[dc];B[cd]))"), std::string::npos);

  Program again;
  again.Open(path);
  const Record& r = again.Board().GameRecord();
  ASSERT_EQ(r.MoveCount, 19);
  EXPECT_EQ(again.InformationLines().mid(1, 3),
            (QStringList{QStringLiteral("SZ : 19"), QStringLiteral("PB : Kitani Minoru"),
                         QStringLiteral("PW : Go Seigen")}));
  EXPECT_EQ(again.Board().MoveComment(1), QStringLiteral("move one"));
  // The new line: at move 9, the next variation of move 10.
  again.Board().FirstMove();
  for (int i = 0; i < 10; ++i) again.Board().NextMove();
  again.Board().NextVariation();
  EXPECT_EQ(r.MoveCount, 11);
  EXPECT_EQ(r.MoveX[10], 1);
  EXPECT_EQ(r.MoveY[10], 1);
  EXPECT_EQ(r.MoveX[11], 2);
}

// The command line's convert is the board window's save of the record unchanged, to the byte.
TEST(SaveTree, ConvertWritesWhatTheWindowsSaveWrites) {
  Program p;
  for (const char* name : {"variations.sgf", "sjis_undeclared.sgf", "gbk_declared.sgf"}) {
    const std::string path = p.folder.Write(name, FixtureBytes(name));
    p.Open(path);
    const std::string window = p.folder.PathOf(std::string("window-") + name);
    p.program.Dialogs.ThenSave(FromUtf8(window));
    ASSERT_TRUE(p.Board().SaveAs()) << name;
    const std::string cli = p.folder.PathOf(std::string("cli-") + name);
    const std::string command = std::string(VELMORA_CLI) + " convert '" + path + "' '" + cli + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(FileText(cli), FileText(window)) << name;
  }
}

TEST(SaveTree, NothingOfTheRecordOpenedBeforeGoesIntoTheNextSave) {
  Program p;
  const std::string a = p.folder.Write(
      "a.sgf", "(;SZ[19]DT[1957-04-14]BR[9 dan]WR[8 dan]KM[6.5]PB[Kitani]C[first game];B[pd])");
  const std::string b = p.folder.Write("b.sgf", "(;SZ[19]PB[Go Seigen];B[dd];W[pp])");
  p.Open(a);
  p.Open(b);
  EXPECT_EQ(p.InformationLines(), (QStringList{FromUtf8(b), QStringLiteral("SZ : 19"),
                                               QStringLiteral("PB : Go Seigen")}));
  const std::string saved = p.folder.PathOf("saved.sgf");
  p.program.Dialogs.ThenSave(FromUtf8(saved));
  ASSERT_TRUE(p.Board().SaveAs());
  EXPECT_EQ(FileText(saved), "(;SZ[19]PB[Go Seigen];B[dd];W[pp])\r\n");
}

// A Shift-JIS record, then a UTF-8 one: the save holds the second record's bytes only, in one
// charset, and says which.
TEST(SaveTree, TheSavedFileHoldsOneCharsetAndNamesIt) {
  Program p;
  const std::string sjis = p.folder.Write("sjis.sgf", FixtureBytes("sjis_undeclared.sgf"));
  const std::string utf8 =
      p.folder.Write("utf8.sgf", "(;GN[]PB[黒 さん]PW[白];B[pd];W[dp])");  // no CA
  p.Open(sjis);
  ASSERT_EQ(p.Board().Views().Charset.Kind, CharsetKind::ShiftJis);
  p.Open(utf8);
  PlayMoves(p.Board(), {"pp"});
  const std::string saved = p.folder.PathOf("saved.sgf");
  p.program.Dialogs.ThenSave(FromUtf8(saved));
  ASSERT_TRUE(p.Board().SaveAs());
  EXPECT_EQ(FileText(saved), "(;CA[UTF-8]GN[]PB[黒 さん]PW[白];B[pd];W[dp];B[pp])\r\n");
  // The Shift-JIS record saved unchanged keeps its bytes; its charset, only guessed from two
  // names, is not declared, so another program guesses for itself.
  p.Open(sjis);
  ASSERT_FALSE(p.Board().Views().Charset.Certain);
  const std::string copy = p.folder.PathOf("copy.sgf");
  p.program.Dialogs.ThenSave(FromUtf8(copy));
  ASSERT_TRUE(p.Board().SaveAs());
  const std::string text = FileText(copy);
  EXPECT_EQ(text.find("CA["), std::string::npos) << text;
  EXPECT_NE(text.find("PB[\x83\x5c\x8f\x5c]"), std::string::npos) << text;
  EXPECT_FALSE(IsValidUtf8(text));
}

// A record read from UTF-16 is saved as the UTF-8 it was read as, and says so.
TEST(SaveTree, AUtf16RecordIsSavedInUtf8) {
  Program p;
  const std::string utf16 = p.folder.Write("utf16.sgf", FixtureBytes("utf16be_bom.sgf"));
  p.Open(utf16);
  ASSERT_EQ(p.Board().GameRecord().MoveCount, 4);
  const std::string saved = p.folder.PathOf("saved.sgf");
  p.program.Dialogs.ThenSave(FromUtf8(saved));
  ASSERT_TRUE(p.Board().SaveAs());
  EXPECT_EQ(FileText(saved),
            "(;CA[UTF-8]GM[1]FF[4]SZ[19]PB[本因坊秀策]PW[井上幻庵因碩]C[耳赤の一局 𠮷]\r\n"
            ";B[pd];W[dp];B[pp];W[dd])\r\n");
}

// Such records would open as an empty board under their name, and the next save would write the
// empty record over them.
TEST(SaveTree, ARecordTheBoardCannotHoldIsRefusedAndItsFileIsNeverWritten) {
  std::string tooLong = "(;SZ[19]";
  for (int i = 0; i <= MaxMoves; ++i) tooLong += i % 2 ? ";W[dd]" : ";B[pd]";
  tooLong += ")";
  // A stone set up and taken away again, node after node, after move 1.
  std::string setUp = "(;SZ[19];B[pd]";
  for (int i = 0; i <= MaxSetupStones; ++i) setUp += i % 2 ? ";AE[aa]" : ";AW[aa]";
  setUp += ")";
  struct Case {
    std::string name;
    std::string bytes;
    QString reason;
    int game = 1;  // the game asked for
  };
  const Case cases[] = {
      {"long.sgf", tooLong, QStringLiteral("手数が10000手を超えています")},
      {"setup.sgf", setUp, QStringLiteral("配置する石が10000個を超えています")},
      {"games.sgf", "(;SZ[19]GN[one];B[pd])",
       QStringLiteral("第2局はありません（このファイルの対局は1局です）"), 2},
      {"big.sgf", "(;SZ[25];B[pd])", QStringLiteral("盤の大きさが使えません")},
      {"nul.sgf", std::string(1000, '\0'), QStringLiteral("棋譜ではありません")},
      {"text.ig1", "just a note\r\n", QStringLiteral("棋譜ではありません")},
  };
  for (const Case& c : cases) {
    Program p;
    const std::string shown = p.folder.Write("shown.sgf", "(;SZ[19];B[dd];W[pp])");
    const std::string bad = p.folder.Write(c.name, c.bytes);
    p.Open(shown);
    PlayMoves(p.Board(), {"qq"});
    p.program.Dialogs.Clear();
    // Game 1 by the open command, another game as the search window asks for it.
    if (c.game == 1) {
      p.program.Dialogs.ThenOpen(FromUtf8(bad)).ThenAnswer(Answer::No);
      p.Board().OpenRecord();
    } else {
      p.program.Dialogs.ThenAnswer(Answer::No);
      p.Board().OpenRecordFile(bad, c.game);
    }
    const QString asked = c.game == 1 ? QStringLiteral("Open ") : QString();
    ASSERT_EQ(p.program.Dialogs.Trace(), asked + QStringLiteral("YesNoCancel Error")) << c.name;
    EXPECT_EQ(
        p.program.Dialogs.Calls().back().Text,
        QStringLiteral("「") + FromUtf8(c.name) + QStringLiteral("」は開けません: ") + c.reason);
    // The record shown before stays, with its caption, its change and its file.
    EXPECT_EQ(p.program.Caption(), CaptionOf(shown) + u'*') << c.name;
    EXPECT_EQ(p.Board().GameRecord().MoveCount, 3) << c.name;
    EXPECT_EQ(p.Board().RecordFileName(), shown) << c.name;
    EXPECT_EQ(p.program.State().Settings.RecentRecordFiles[0], bad) << c.name;
    ASSERT_TRUE(p.Board().Save()) << c.name;
    EXPECT_EQ(FileText(bad), c.bytes) << c.name;
    EXPECT_NE(FileText(shown).find(";B[qq]"), std::string::npos) << c.name;
  }
  // Opened first thing, the refused record leaves the empty board without a file: a save asks
  // for a name.
  Program p;
  const std::string bad = p.folder.Write("long.sgf", tooLong);
  p.Open(bad);
  EXPECT_EQ(p.program.Caption(), QStringLiteral("Velmora"));
  p.program.Dialogs.ThenSave(std::nullopt);
  EXPECT_FALSE(p.Board().Save());
  EXPECT_EQ(p.program.Dialogs.Trace(), QStringLiteral("Open Error Save"));
  EXPECT_EQ(FileText(bad), tooLong);
}

// A record that ends early is shown as far as it goes, with a notice, and is not bound to the
// file: the save asks for a name.
TEST(SaveTree, ARecordThatEndsEarlyIsShownButNotBoundToItsFile) {
  Program p;
  const std::string cut = p.folder.Write("cut.sgf", "(;SZ[19];B[pd];W[dp];B[pp];W[d");
  p.Open(cut);
  ASSERT_EQ(p.program.Dialogs.Trace(), QStringLiteral("Open Information"));
  EXPECT_EQ(p.program.Dialogs.Calls()[1].Text,
            QStringLiteral("「cut.sgf」は途中で終わっています: 読めた3手を表示します。"
                           "このファイルには上書きしません"));
  EXPECT_EQ(p.Board().GamePosition().CurrentMove, 3);
  EXPECT_EQ(p.program.Caption(), QStringLiteral("Velmora"));
  const std::string copy = p.folder.PathOf("copy.sgf");
  p.program.Dialogs.ThenSave(FromUtf8(copy));
  ASSERT_TRUE(p.Board().Save());
  EXPECT_EQ(FileText(copy), "(;SZ[19];B[pd];W[dp];B[pp];)\r\n");
  EXPECT_EQ(FileText(cut), "(;SZ[19];B[pd];W[dp];B[pp];W[d");
}

TEST(SaveTree, NamesAndCommentsKeepTheirSpaces) {
  Program p;
  const std::string path = p.folder.Write(
      "names.sgf", "(;SZ[19]PB[Kitani Minoru]BR[9 dan]PC[Tokyo, Japan]KM[ 6.5 ]C[a  b];B[p d])");
  p.Open(path);
  EXPECT_EQ(
      p.InformationLines(),
      (QStringList{FromUtf8(path), QStringLiteral("SZ : 19"), QStringLiteral("PB : Kitani Minoru"),
                   QStringLiteral("BR : 9 dan"), QStringLiteral("PC : Tokyo, Japan"),
                   QStringLiteral("KM : 6.5")}));
  EXPECT_EQ(p.Board().Views().GameInfo[PB], "Kitani Minoru");
  EXPECT_EQ(p.Board().MoveComment(0), QStringLiteral("a  b"));
  // Saved as IG1, the header holds the names as they are, and no file name line.
  const std::string ig1 = p.folder.PathOf("names.ig1");
  p.program.Dialogs.ThenSave(FromUtf8(ig1));
  ASSERT_TRUE(p.Board().SaveAs());
  EXPECT_EQ(FileText(ig1),
            "#COMMENT\r\n\r\nSZ : 19\r\nPB : Kitani Minoru\r\nBR : 9 dan\r\nPC : Tokyo, Japan\r\n"
            "KM : 6.5\r\nC : a  b\r\nINT 19 0\r\nMOV\r\n Q04 -\r\n");
}

TEST(SaveTree, AnIg1RecordSavedUnchangedIsTheSameFile) {
  Program p;
  const std::string bytes = FixtureBytes("handicap.ig1");
  const std::string path = p.folder.Write("handicap.ig1", bytes);
  p.Open(path);
  ASSERT_EQ(p.Board().GameRecord().MoveCount, 20);
  p.Board().findChild<QAction*>(QStringLiteral("K4"))->setEnabled(true);  // Ctrl+S, unchanged
  p.Board().findChild<QAction*>(QStringLiteral("K4"))->trigger();
  EXPECT_EQ(FileText(path), bytes);
  EXPECT_TRUE(p.program.Dialogs.Unexpected().isEmpty());
}

// One stone is no handicap IG1 can state: the IG1 message belongs to IG1 targets only.
TEST(SaveTree, TheIg1HandicapMessageOnlyForIg1Targets) {
  Program p;
  const std::string path = p.folder.Write("one.sgf", "(;SZ[19]AB[dd];W[pp])");
  p.Open(path);
  PlayMoves(p.Board(), {"qq"});
  p.program.Dialogs.Clear();
  p.program.Dialogs.ThenSave(FromUtf8(p.folder.PathOf("copy.sgf")))
      .ThenSave(FromUtf8(p.folder.PathOf("copy.ig1")));
  EXPECT_TRUE(p.Board().SaveAs());
  EXPECT_EQ(p.program.Dialogs.Trace(), QStringLiteral("Save"));
  PlayMoves(p.Board(), {"rr"});
  EXPECT_FALSE(p.Board().SaveAs());
  EXPECT_EQ(p.program.Dialogs.Trace(), QStringLiteral("Save Save Information"));
  EXPECT_EQ(p.program.Dialogs.Calls()[2].Text,
            QStringLiteral("この置き碁はIG1形式には変換できません"));
}

// IG1 writes no colours: a record where Black plays twice is not saved as IG1, and says why;
// as SGF it keeps its colours.
TEST(SaveTree, ARecordOutOfTurnIsNotSavedAsIg1) {
  Program p;
  const std::string path = p.folder.Write("twice.sgf", "(;SZ[19];B[pd];B[dp];W[dd])");
  p.Open(path);
  p.program.Dialogs.Clear();
  p.program.Dialogs.ThenSave(FromUtf8(p.folder.PathOf("twice.ig1")));
  EXPECT_FALSE(p.Board().SaveAs());
  EXPECT_EQ(p.program.Dialogs.Trace(), QStringLiteral("Save Information"));
  EXPECT_EQ(p.program.Dialogs.Calls()[1].Text,
            QStringLiteral("手番が交互でない手や途中で置かれた石は、IG1形式には変換できません"));
  EXPECT_FALSE(std::filesystem::exists(p.folder.PathOf("twice.ig1")));
}

}  // namespace
}  // namespace velmora

// velmora-cli diagram, moves and convert, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/board.h"
#include "platform/file_io.h"
#include "tests/cli/cli_support.h"

namespace velmora {
namespace {

// Runs diagram, moves and convert on small records written into the test's folder, and compares
// stdout, stderr, the exit status and the converted files with exact expected text. The moves
// command also serves as a measuring tool: a converted file is read back through it, so two
// records count as equal when their move lists are. Status 0 stands for success, 1 for a file or
// record that fails or is read only in part, and 2 for a wrong command line.
TEST_F(CliFiles, DiagramAtTheLastMoveAndAtAGivenMove) {
  const std::string record = Write("game.sgf", "(;SZ[9];B[cc];W[gg];B[ee])");
  const CliRun last = RunCli("diagram " + Quoted(record));
  ASSERT_EQ(last.status, 0) << last.err;
  // Rows count from the top and the column letters skip I, so cc is C3 and the last move, ee, is
  // E5, drawn as ◆ instead of ●. The frame characters take the place of the points on the edge: in
  // row 3, ｜ is A, ＋ is B and ● is C.
  EXPECT_EQ(last.out,
            "黒3手Ｅ-５まで　ハマ黒0子　白0子\n"
            "  ＡＢＣＤＥＦＧＨＪ\n"
            "１・－－－－－－－・ \n"
            "２｜＋＋＋＋＋＋＋｜ \n"
            "３｜＋●＋＋＋＋＋｜ \n"
            "４｜＋＋＋＋＋＋＋｜ \n"
            "５｜＋＋＋◆＋＋＋｜ \n"
            "６｜＋＋＋＋＋＋＋｜ \n"
            "７｜＋＋＋＋＋○＋｜ \n"
            "８｜＋＋＋＋＋＋＋｜ \n"
            "９・－－－－－－－・ \n");
  const CliRun second = RunCli("diagram " + Quoted(record) + " 2");
  ASSERT_EQ(second.status, 0);
  EXPECT_TRUE(second.out.starts_with("白2手Ｇ７まで")) << second.out;
  const CliRun start = RunCli("diagram " + Quoted(record) + " 0");
  EXPECT_TRUE(start.out.starts_with("まで　ハマ黒0子　白0子\n")) << start.out;
  EXPECT_NE(start.out.find("５｜＋＋＋・＋＋＋｜ \n"), std::string::npos);  // the star point
  // A move number past the end shows the last position and is no error.
  EXPECT_EQ(RunCli("diagram " + Quoted(record) + " 900").out, last.out);
}

TEST_F(CliFiles, MovesPrintsTheWholeRecordInTheIg1Form) {
  const std::string record = Write("game.sgf", "(;B[pd];W[dp];B[tt])");
  const CliRun run = RunCli("moves " + Quoted(record));
  ASSERT_EQ(run.status, 0) << run.err;
  // The column letter skips I, so p, the 16th letter, becomes Q, and the row counts from the top:
  // pd is Q04 and dp is D16. The pass tt is written A00.
  EXPECT_EQ(run.out, "#COMMENT\n\nINT 19 0\nMOV\n Q04 D16 A00 -\n");
}

TEST_F(CliFiles, ConvertWritesIg1AndSgfByTheExtension) {
  const std::string record = Write("in.sgf", "(;PB[Kuro]AB[dp][pd];W[dd];B[pp])");
  // The upper-case extension must select IG1 as well.
  const std::string ig1 = (dir_ / "out.IG1").string();
  ASSERT_EQ(RunCli("convert " + Quoted(record) + " " + Quoted(ig1)).status, 0);
  std::string bytes;
  // ReadWholeFile returns an error value, so false means that the read succeeded.
  ASSERT_FALSE(ReadWholeFile(ig1, bytes));
  // The 2 counts the setup stones dp and pd, which do not appear among the moves. The file has CR
  // LF line ends, where the moves command prints LF.
  EXPECT_NE(bytes.find("INT 19 2\r\nMOV\r\n D04 Q16 -\r\n"), std::string::npos) << bytes;
  const std::string back = (dir_ / "back.sgf").string();
  ASSERT_EQ(RunCli("convert " + Quoted(ig1) + " " + Quoted(back)).status, 0);
  // The way through IG1 and back must keep the board size, the setup stones and the moves.
  EXPECT_EQ(RunCli("moves " + Quoted(back)).out, RunCli("moves " + Quoted(record)).out);
}

TEST_F(CliFiles, ConvertKeepsTheWholeGameTree) {
  const std::string record =
      Write("in.sgf", "(;FF[4]PB[Kitani Minoru]EV[Oteai]C[root]\n;B[pd]C[a \\] here]\n(;W[dd];B[pp])\n(;W[dp]))");
  const std::string out = (dir_ / "out.sgf").string();
  ASSERT_EQ(RunCli("convert " + Quoted(record) + " " + Quoted(out)).status, 0);
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(out, bytes));
  // Line breaks between nodes are not copied: the one before ;B[pd] goes, and each variation
  // starts on a new line after CR LF. The escaped bracket in the comment keeps its backslash.
  EXPECT_EQ(bytes, "(;FF[4]PB[Kitani Minoru]EV[Oteai]C[root];B[pd]C[a \\] here]\r\n(;W[dd];B[pp])\r\n(;W[dp]))\r\n");
  // Where the record branches, moves follows the first variation: dd and pp, not dp.
  EXPECT_EQ(RunCli("moves " + Quoted(out)).out, "#COMMENT\n\nINT 19 0\nMOV\n Q04 D04 Q16 -\n");
}

TEST_F(CliFiles, ConvertRefusesStonesIg1CannotHoldAndWritesNothing) {
  // A single setup stone at cc, unlike the pair at dp and pd that the conversion test above gets
  // into IG1.
  const std::string record = Write("in.sgf", "(;AB[cc];W[dd])");
  const std::string ig1 = (dir_ / "out.ig1").string();
  const CliRun run = RunCli("convert " + Quoted(record) + " " + Quoted(ig1));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("この置き碁はIG1形式には変換できません"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(ig1));
}

TEST_F(CliFiles, ErrorsNameTheFileAndTheReason) {
  const std::string missing = (dir_ / "missing.sgf").string();
  CliRun run = RunCli("diagram " + Quoted(missing));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(missing), std::string::npos);
  EXPECT_NE(run.err.find("No such file"), std::string::npos) << run.err;
  // A folder in place of a file gets a message of its own.
  run = RunCli("moves " + Quoted(dir_.string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("folder"), std::string::npos) << run.err;
  // A failed write names its own reason, also for a record whose stones IG1 could not hold.
  const std::string oneStone = Write("one.sgf", "(;AB[cc];W[dd])");
  run = RunCli("convert " + Quoted(oneStone) + " " + Quoted((dir_ / "none/out.sgf").string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("No such file"), std::string::npos) << run.err;
  // Records the reader cannot hold say why.
  std::string tooLong = "(;";
  // The loop runs to i == MaxMoves inclusive, which makes MaxMoves + 1 moves, one more than fits.
  // Passes keep the moves playable however many there are.
  for (int i = 0; i <= MaxMoves; ++i) tooLong += i % 2 ? ";W[tt]" : ";B[tt]";
  const std::pair<std::string, std::string> refused[] = {
      {Write("broken.ig1", "INT  19 0\nMOV\n -\n"), "not a readable record (malformed content)"},
      {Write("long.sgf", tooLong + ")"), "more than 10000 moves, more than a record holds"},
      {Write("large.sgf", "(;SZ[25];B[pd])"), "a board size outside 2..19"},
      {Write("two.sgf", "(;B[pd])(;B[dd])"), "no game 3 in the file, which holds 2 games"}};
  for (const auto& [path, reason] : refused) {
    // Only two.sgf is asked for game 3, which it lacks; the others fail on their first game.
    run = RunCli("convert --game " + std::string(path.ends_with("two.sgf") ? "3 " : "1 ") +
                 Quoted(path) + " " + Quoted((dir_ / "out.sgf").string()));
    EXPECT_EQ(run.status, 1) << path;
    // Compared whole, so a second line on stderr would fail the test too.
    EXPECT_EQ(run.err, "velmora-cli: " + path + ": " + reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.sgf"));
  }
}

TEST_F(CliFiles, OutputThatCannotBeWrittenFailsTheCommand) {
  const std::string record = Write("game.sgf", "(;B[pd];W[dp])");
  for (const std::string& command : {"moves " + Quoted(record), "diagram " + Quoted(record),
                                    std::string("--help")}) {
    // Every write to /dev/full fails for lack of space. With buffered output that may show only at
    // the flush, so the command has to check that before it exits. RunCli adds its own stderr
    // redirection after this one, so the message is still caught.
    const CliRun full = RunCli(command + " >/dev/full");
    EXPECT_EQ(full.status, 1) << command;
    EXPECT_EQ(full.err, "velmora-cli: cannot write the output: No space left on device\n")
        << command;
  }
}

// A record read only in part is said, with what stopped the read and the moves read, and the
// command exits 1 whatever it printed: an SGF stream that runs out before its ")" (a record cut
// short, in its own game or in a later one, or bytes that are no record at all), a move that
// cannot be read.
TEST_F(CliFiles, ARecordReadInPartIsSaidAndConvertedOnlyOnRequest) {
  // Ends inside the fourth move, so three whole moves remain.
  const std::string cut = Write("cut.sgf", "(;SZ[19];B[pd];W[dp];B[pp];W[d");
  const std::string nul = Write("nul.sgf", std::string(100000, '\0'));
  // The first game is complete with 2 moves and only the second is cut, yet reading the first must
  // still report it.
  const std::string laterCut = Write("later.sgf", "(;B[pd];W[dp])(;B[q");
  // zz lies outside a 19 line board. Reading stops there, so the valid W[dd] after it is not
  // counted.
  const std::string unreadable = Write("zz.sgf", "(;B[pd];W[dp];B[zz];W[dd])");
  // An existing target, to show that a refused conversion leaves the old content in place.
  const std::string target = Write("out.sgf", "the old file");
  struct Case {
    std::string in;
    std::string said;
  };
  const std::string early = "the record ends early (no closing \")\"); ";
  for (const Case& c : {Case{cut, early + "3 moves read"}, Case{nul, early + "0 moves read"},
                        Case{laterCut, early + "2 moves read"},
                        Case{unreadable, "move 3 \"zz\" cannot be read; 2 moves read"}}) {
    const std::string said = "velmora-cli: " + c.in + ": " + c.said;
    const CliRun moves = RunCli("moves " + Quoted(c.in));
    EXPECT_EQ(moves.status, 1) << c.in;
    // Only the end is compared, as other messages may come before it, such as the note on the
    // number of games.
    EXPECT_TRUE(moves.err.ends_with(said + "\n")) << moves.err;
    const CliRun diagram = RunCli("diagram " + Quoted(c.in));
    EXPECT_EQ(diagram.status, 1) << c.in;
    EXPECT_TRUE(diagram.err.ends_with(said + "\n")) << diagram.err;

    const CliRun refused = RunCli("convert " + Quoted(c.in) + " " + Quoted(target));
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(
        refused.err.ends_with(said + "; not converted (--partial converts what was read)\n"))
        << refused.err;
    std::string bytes;
    ASSERT_FALSE(ReadWholeFile(target, bytes));
    EXPECT_EQ(bytes, "the old file");
  }
  const CliRun partial = RunCli("convert --partial " + Quoted(cut) + " " + Quoted(target));
  EXPECT_EQ(partial.status, 1);  // written, and still a record read in part
  // The three moves before the cut, now in a file that can be read in full.
  EXPECT_EQ(RunCli("moves " + Quoted(target)).out, "#COMMENT\n\nINT 19 0\nMOV\n Q04 D16 Q16 -\n");
}

// Every game of a collection is a record of its own; without --game the first is read and the
// others are named on stderr.
TEST_F(CliFiles, GameKOfACollection) {
  const std::string games =
      Write("games.sgf", "(;SZ[19];B[pd];W[dp])\n(;SZ[9];W[cc];B[gg];B[cg])\n(;B[aa])");
  CliRun first = RunCli("moves " + Quoted(games));
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, "#COMMENT\n\nINT 19 0\nMOV\n Q04 D16 -\n");
  EXPECT_EQ(first.err, "velmora-cli: " + games + ": game 1 of 3 (--game K reads another)\n");
  CliRun second = RunCli("diagram --game 2 " + Quoted(games));
  EXPECT_EQ(second.status, 0) << second.err;
  // With --game given, the note about the other games is not printed.
  EXPECT_EQ(second.err, "");
  EXPECT_NE(second.out.find("黒"), std::string::npos) << second.out;
  const std::string out = (dir_ / "second.sgf").string();
  EXPECT_EQ(RunCli("convert --game 2 " + Quoted(games) + " " + Quoted(out)).status, 0);
  // The whole collection is kept in SGF; IG1 holds one game, and cannot hold this one's colours.
  EXPECT_EQ(RunCli("moves --game 3 " + Quoted(out)).out, "#COMMENT\n\nINT 19 0\nMOV\n A01 -\n");
  // Game 2 starts with White and then has two black moves in a row, while an IG1 move list names
  // points without colours.
  const CliRun ig1 =
      RunCli("convert --game 2 " + Quoted(games) + " " + Quoted((dir_ / "second.ig1").string()));
  EXPECT_EQ(ig1.status, 1);
  EXPECT_NE(ig1.err.find("IG1"), std::string::npos) << ig1.err;
  // Games count from 1. In the next line --game takes the path as its value, which is not a
  // number.
  EXPECT_EQ(RunCli("moves --game 0 " + Quoted(games)).status, 2);
  EXPECT_EQ(RunCli("moves --game " + Quoted(games)).status, 2);
}

// A name's line breaks and escape sequences would split the message or take over the terminal.
TEST_F(CliFiles, MessagesShowTheControlCharactersOfNamesEscaped) {
  // The single quotes of Quoted hand the line break and the escape bytes to the program unchanged.
  const std::string name = "two\nlines \x1b[2J\x1b]0;owned\x07.sgf";
  // What must appear: a line break as \n, other control characters as \x with two hex digits, so
  // ESC is \x1b and BEL is \x07.
  const std::string shown = "two\\nlines \\x1b[2J\\x1b]0;owned\\x07.sgf";
  CliRun run = RunCli("moves " + Quoted((dir_ / name).string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmora-cli: " + (dir_ / shown).string() + ": No such file or directory\n");
  const std::string record = Write("game.sgf", "(;B[pd])");
  run = RunCli("convert " + Quoted(record) + " " + Quoted((dir_ / "none" / name).string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmora-cli: " + (dir_ / "none" / shown).string() +
                         ": cannot create a file in the folder: No such file or directory\n");
  run = RunCli(Quoted("\x1b[2Jdiagram"));
  EXPECT_EQ(run.status, 2);
  // An unknown command is echoed as well, so it needs the same escaping as a file name.
  EXPECT_TRUE(run.err.starts_with("velmora-cli: unknown command '\\x1b[2Jdiagram'\n")) << run.err;
}

TEST(Cli, UsageErrorsAndHelp) {
  EXPECT_EQ(RunCli("").status, 2);
  EXPECT_EQ(RunCli("frobnicate").status, 2);
  EXPECT_EQ(RunCli("diagram").status, 2);
  EXPECT_EQ(RunCli("diagram a b c").status, 2);
  // The test creates no x.sgf, so status 2 instead of 1 shows that the move number is checked
  // before the file is opened.
  EXPECT_EQ(RunCli("diagram x.sgf -3").status, 2);
  EXPECT_EQ(RunCli("diagram x.sgf ten").status, 2);
  EXPECT_EQ(RunCli("convert only-one").status, 2);
  EXPECT_EQ(RunCli("convert --partial only-one").status, 2);
  const CliRun help = RunCli("--help");
  EXPECT_EQ(help.status, 0);
  // Help that was asked for goes to stdout with status 0.
  EXPECT_NE(help.out.find("diagram [--game K] FILE [MOVE]"), std::string::npos);
}

}  // namespace
}  // namespace velmora

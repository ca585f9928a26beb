// What a read does besides the record: the window hooks, the modes, a search run and the
// lean path without views.
#include <gtest/gtest.h>

#include "records/reader.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::LoggingHooks;
using testing::MoveTexts;
using testing::TempDir;
using Status = LoadResult::Status;
using Lines = std::vector<std::string>;

// Keeps the record, views, hooks and buffer from one Load to the next, so a test can read twice
// and see what the second read replaces, empties or leaves alone. Only the context is built anew
// each time.
struct Reading {
  Record record;
  RecordViews views;
  LoggingHooks hooks;
  std::string buffer;
  LoadResult Load(const std::string& path, ReadMode mode, bool searchActive = false,
                  bool withViews = true) {
    ReaderContext context;
    // Null views select the lean path, on which the record alone is filled.
    context.Views = withViews ? &views : nullptr;
    context.Hooks = &hooks;
    context.SearchActive = searchActive;
    context.Buffer = &buffer;
    return ReadRecordFile(path, record, mode, context);
  }
};

TEST(ReaderHooks, CalledInTheOrderOfTheRead) {
  TempDir dir;
  dir.Write("good.sgf", "(;B[pd])");
  dir.Write("bad.ig1", "INT x 0\r\n");
  dir.Write("open.sgf", "(;B[pd]");
  struct Case {
    std::string name;
    ReadMode mode;
    Lines calls;
  };
  const std::string d = dir.Path();
  // Board mode expects "recent" first, even for a file that was never written, while Search mode
  // leaves it out. "ended" is expected only for good.sgf: the size 0 of bad.ig1 and the missing
  // closing parenthesis of open.sgf stop the calls after "show". Its number is 0 for Board and 1
  // for Search, followed by the folder and not the file.
  const Case cases[] = {
      {"good.sgf", ReadMode::Board, {"recent " + d + "/good.sgf", "show", "ended 0 " + d}},
      {"good.sgf", ReadMode::Search, {"show", "ended 1 " + d}},
      {"bad.ig1", ReadMode::Board, {"recent " + d + "/bad.ig1", "show"}},
      {"open.sgf", ReadMode::Board, {"recent " + d + "/open.sgf", "show"}},
      {"missing.sgf", ReadMode::Board, {"recent " + d + "/missing.sgf"}},
      {"missing.sgf", ReadMode::Search, {}},
  };
  for (const Case& c : cases) {
    // A new Reading for each case, since the hooks gather their calls and would carry over those
    // of the case before.
    Reading r;
    r.Load(dir.File(c.name), c.mode);
    EXPECT_EQ(r.hooks.Calls, c.calls) << c.name << " mode " << static_cast<int>(c.mode);
  }
}

TEST(ReaderFailures, AFileThatCannotBeOpenedIsAnErrorThatSaysWhy) {
  TempDir dir;
  dir.Write("old.sgf", "(;PB[old]B[pd]W[dd])");
  Reading r;
  // This read must succeed first: the drop of MoveCount from 2 to 0 and the kept information list
  // below mean something only if there was something to lose.
  r.Load(dir.File("old.sgf"), ReadMode::Board);
  ASSERT_EQ(r.record.MoveCount, 2);
  const LoadResult missing = r.Load(dir.File("none.sgf"), ReadMode::Board);
  EXPECT_EQ(missing.State, Status::CannotOpen);
  EXPECT_EQ(missing.Error.Reason, "No such file or directory");
  EXPECT_EQ(r.record.MoveCount, 0);
  EXPECT_EQ(r.views.InformationList.Lines(), (Lines{dir.File("old.sgf"), "PB : old"}));  // untouched
  const LoadResult folder = r.Load(dir.Path(), ReadMode::Board);
  EXPECT_EQ(folder.State, Status::CannotOpen);
  EXPECT_EQ(folder.Error.Reason, "is a folder, not a record file");
}

TEST(ReaderSearch, ASearchRunEmptiesTheViewsWithoutFillingThem) {
  TempDir dir;
  dir.Write("a.ig1", "head\r\nINT 19 2\r\nMOV\r\n D04 -\r\n");
  dir.Write("b.sgf", "(;PB[searched]C[c]SZ[13]AB[dd];B[pd])");
  Reading r;
  // Fills HeaderText, so that finding it empty after the search run shows it was cleared.
  r.Load(dir.File("a.ig1"), ReadMode::Board);
  ASSERT_EQ(r.views.HeaderText, Lines{"head"});
  const LoadResult result = r.Load(dir.File("b.sgf"), ReadMode::Search, true);
  EXPECT_EQ(result.State, Status::Read);
  EXPECT_TRUE(r.views.HeaderText.empty());
  EXPECT_TRUE(CommentList(r.views).empty());
  EXPECT_TRUE(r.views.InformationList.empty());
  EXPECT_EQ(r.views.GameInfo[PB], "searched");  // not a list: set as in any read
  // The AB stone counts as handicap and not as a move, so pd is the only move.
  EXPECT_EQ(MoveTexts(r.record), Lines{"pd"});
  EXPECT_EQ(r.record.BoardSize, 13);
  EXPECT_EQ(r.record.HandicapStones, "dd");
  EXPECT_EQ(r.buffer, "(;PB[searched]C[c]SZ[13]AB[dd];B[pd])");  // the caller's storage
}

TEST(ReaderSearch, WithoutViewsTheRecordIsTheSame) {
  // The first record holds an escaped bracket, a double-byte character whose second byte 0x5d is
  // also ']', and an empty move.
  const char* records[] = {
      "(;SZ[9]AB[cc][gg]PB[x]C[a\\]b];W[ee];B[cg]C[\x83\x5d];W[])",
      "head\r\nINT 13 3\r\nMOV\r\n D04 C03 -\r\n",
      "[Data]\r\nqd\r\ndp\r\n",
      "(;SZ[25]B[pd])",
  };
  // Paired with records by index, so a new record needs its form here and a higher loop bound.
  const RecordForm forms[] = {RecordForm::SGF, RecordForm::IG1, RecordForm::UGF, RecordForm::SGF};
  for (int i = 0; i < 4; ++i) {
    Record full;
    Record lean;
    RecordViews views;
    ReaderContext withViews;
    withViews.Views = &views;
    const LoadResult a =
        ReadRecordBytes(records[i], forms[i], "f", full, ReadMode::Search, withViews);
    const LoadResult b =
        ReadRecordBytes(records[i], forms[i], "f", lean, ReadMode::Search, ReaderContext{});
    // The two reads are held against each other, not against fixed values, so a record that is
    // refused passes if both refuse it alike.
    EXPECT_EQ(a.State, b.State) << i;
    EXPECT_EQ(MoveTexts(full), MoveTexts(lean)) << i;
    EXPECT_EQ(full.BoardSize, lean.BoardSize) << i;
    EXPECT_EQ(full.HandicapCount, lean.HandicapCount) << i;
    EXPECT_EQ(full.HandicapStones, lean.HandicapStones) << i;
  }
}

}  // namespace
}  // namespace velmora

// Read, write as IG1 and as SGF, read again: the same record. On the fixtures through files,
// on the real records of the corpus in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/notation.h"
#include "records/writer.h"
#include "tests/records/record_essence.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::AsStoneSet;
using testing::EssenceOf;
using testing::Fixture;
using testing::ReadBytes;
using testing::ReadFile;
using testing::ReadRecord;
using testing::RecordEssence;
using testing::TempDir;

// The essence of a record just read, with its stones as a set; converts its moves (DecodeMoves).
// The colours alternate from the start, as IG1 gives them.
bool Alternates(const Record& g) {
  Int16 color = g.HandicapStones.empty() ? Black : White;
  for (int k = 1; k <= g.MoveCount; ++k, color = static_cast<Int16>(-color))
    if (ColorOfMove(g, k) != color) return false;
  return true;
}

RecordEssence Converted(Record& g) {
  DecodeMoves(g);
  return AsStoneSet(EssenceOf(g));
}

TEST(RoundTrip, FixturesThroughIg1AndSgfFiles) {
  TempDir dir;
  for (const char* name : {"sjis_declared.sgf", "sjis_undeclared.sgf", "gbk_declared.sgf",
                           "big5_declared.sgf", "utf8_truncated.sgf", "handicap.ig1",
                           "sample.ugf"}) {
    ReadRecord first = ReadFile(Fixture(name));
    ASSERT_EQ(first.result.State, LoadResult::Status::Read) << name;
    const RecordEssence original = Converted(first.record);
    ASSERT_FALSE(original.Moves.empty()) << name;

    for (const char* target : {"copy.sgf", "copy.ig1"}) {
      const SaveResult saved = WriteRecordFile(dir.File(target), first.record, first.views);
      ASSERT_TRUE(saved.Written) << name << " as " << target;
      ReadRecord again = ReadFile(dir.File(target));
      EXPECT_EQ(again.result.State, LoadResult::Status::Read) << name << " as " << target;
      EXPECT_EQ(Converted(again.record), original) << name << " as " << target;
      if (std::string(target) == "copy.sgf") {
        EXPECT_EQ(again.views.GameInfo, first.views.GameInfo) << name;
        EXPECT_EQ(CommentList(again.views), CommentList(first.views)) << name;
        EXPECT_EQ(again.views.Charset.Kind, first.views.Charset.Kind) << name;
      }
    }
  }
}

TEST(RoundTrip, HandicapStonesAndPassesSurvive) {
  struct Case {
    std::string bytes;
    RecordForm form;
    bool ig1;  // IG1 can hold the stones
  };
  const Case cases[] = {
      {"(;SZ[19]AB[pd][dp]PB[a]\\]b];W[qq];B[];W[tt];B[dd])", RecordForm::SGF, true},
      {"(;SZ[13]AB[dd][jj]C[x];W[kk];B[cc])", RecordForm::SGF, false},
      {"(;SZ[9]AB[cc][gg][gc][cg];W[ee])", RecordForm::SGF, true},
      {"(;SZ[5]AB[cc];W[bb];B[dd])", RecordForm::SGF, false},  // other sizes: IG1 refuses
      {"#x\r\nINT 13 4\r\nMOV\r\n D04 A00 N13 -\r\n", RecordForm::IG1, true},
  };
  for (const Case& c : cases) {
    ReadRecord first = ReadBytes(c.bytes, c.form, "/r/x");
    const RecordEssence original = Converted(first.record);
    Record g = first.record;
    RecountHandicap(g.HandicapStones, g.HandicapCount, g.BoardSize);
    ReadRecord sgf = ReadBytes(SgfOutput(g, first.views), RecordForm::SGF);
    EXPECT_EQ(Converted(sgf.record), original) << c.bytes;
    if (!c.ig1) continue;
    ReadRecord ig1 = ReadBytes(Ig1Output(g, first.views), RecordForm::IG1);
    RecordEssence expected = original;
    if (g.HandicapCount == 0) expected.Stones.clear();  // IG1 keeps only standard sets
    EXPECT_EQ(Converted(ig1.record), expected) << c.bytes;
  }
}

// The save of an SGF record read unchanged: its game tree again, with a CA where it lacked one
// and needs it, and the same record for the moves' reader.
void CheckTreeSave(const ReadRecord& first, const Record& converted, const std::string& path) {
  ASSERT_TRUE(first.views.Tree) << path;
  const RecordTree& held = *first.views.Tree;
  EXPECT_TRUE(held.InStep) << path;
  std::optional<RecordTree> written;
  const std::string bytes = SgfSaveOutput(converted, first.views, written);
  SgfTree again;
  EXPECT_FALSE(ParseSgfTree(bytes, first.views.Charset, again).RanOut) << path;
  const std::optional<SgfTree> declared = WithCharsetDeclared(held.Tree, "x");
  if (written) {  // a CA was added
    EXPECT_TRUE(declared && HasNonAsciiValue(held.Tree)) << path;
    EXPECT_EQ(again, written->Tree) << path;
  } else {
    EXPECT_EQ(again, held.Tree) << path;
  }
  ReadRecord back = ReadBytes(bytes, RecordForm::SGF, path);
  ASSERT_EQ(back.result.State, LoadResult::Status::Read) << path;
  EXPECT_EQ(Converted(back.record), AsStoneSet(EssenceOf(converted))) << path;
  EXPECT_EQ(back.views.GameInfo, first.views.GameInfo) << path;
}

// Every record of the corpus reads; its save as SGF keeps its game tree; writing it in the
// fixed SGF layout and reading that gives the same record, with the same game information and
// comments; so does writing it as IG1, where IG1 can hold its handicap stones.
// Counts in outOfTurn the records where one side plays twice.
void CheckCorpusFolder(const std::string& folder, int& outOfTurn) {
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << folder << " is missing";
  int files = 0;
  int longest = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = static_cast<char>(c | 0x20);
    if (!entry.is_regular_file() || ext != ".sgf") continue;
    const std::string path = entry.path().string();
    ++files;
    ReadRecord first = ReadFile(path);
    ASSERT_FALSE(first.result.ReadInPart()) << path;
    ASSERT_EQ(first.result.State, LoadResult::Status::Read) << path;
    const int read = first.record.MoveCount;
    longest = std::max(longest, read);
    const RecordEssence original = Converted(first.record);
    ASSERT_GT(read, 0) << path;
    EXPECT_EQ(static_cast<int>(original.Moves.size()), read) << path;  // every move converts
    CheckTreeSave(first, first.record, path);

    Record g = first.record;
    RecountHandicap(g.HandicapStones, g.HandicapCount, g.BoardSize);
    ReadRecord again = ReadBytes(SgfOutput(g, first.views), RecordForm::SGF, path);
    ASSERT_EQ(again.result.State, LoadResult::Status::Read) << path;
    EXPECT_EQ(Converted(again.record), original) << path;
    EXPECT_EQ(again.views.GameInfo, first.views.GameInfo) << path;
    EXPECT_EQ(CommentList(again.views), CommentList(first.views)) << path;

    if (g.HandicapCount == NotExpressibleInIg1) continue;
    // IG1 writes no colours: a record where one side plays twice is refused as IG1.
    if (!Alternates(g)) {
      ++outOfTurn;
      continue;
    }
    ReadRecord ig1 = ReadBytes(Ig1Output(g, first.views), RecordForm::IG1, path);
    ASSERT_EQ(ig1.result.State, LoadResult::Status::Read) << path;
    EXPECT_EQ(Converted(ig1.record), original) << path;
  }
  EXPECT_GT(files, 0);
  EXPECT_GT(longest, 0);
}

// The AI games hold the longest record of the corpus (541 moves) and games where one side
// plays twice in a row.
TEST(CorpusRoundTrip, AiRecords) {
  int outOfTurn = 0;
  CheckCorpusFolder(std::string(VELMORA_CORPUS) + "/ai", outOfTurn);
  if (!IsSkipped()) {
    EXPECT_GT(outOfTurn, 0);
  }
}
TEST(CorpusRoundTrip, ClassicRecords) {
  int outOfTurn = 0;
  CheckCorpusFolder(std::string(VELMORA_CORPUS) + "/classic", outOfTurn);
}

}  // namespace
}  // namespace velmora

// What the windows show of a record: its komi and its comments, taken from the views a read
// leaves.
#include <gtest/gtest.h>

#include <vector>

#include "core/notation.h"
#include "records/reader.h"
#include "records/record_texts.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::ReadBytes;

TEST(RecordTexts, KomiIsTheRecordsOwnKm) {
  struct Case {
    const char* bytes;
    RecordForm form;
    const char* komi;
  };
  const Case cases[] = {
      {"(;SZ[19]KM[6.5];B[pd])", RecordForm::SGF, "6.5"},
      {"(;KM[5.5]C[x]KM[7.5];B[pd])", RecordForm::SGF, "7.5"},  // the last one counts
      {"(;SZ[19]KM[];B[pd])", RecordForm::SGF, ""},
      {"(;SZ[19];B[pd])", RecordForm::SGF, ""},
      // The header an SGF record's information list becomes when it is saved as IG1.
      {"/r/game.sgf\r\nKM : 0\r\nINT 19 0\r\nMOV\r\n -\r\n", RecordForm::IG1, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(KomiText(ReadBytes(c.bytes, c.form).views), c.komi);
  }

  // A record without KM read after one with it has no komi.
  RecordViews views;
  Record record;
  ReaderContext context;
  context.Views = &views;
  ReadRecordBytes("(;KM[6.5];B[pd])", RecordForm::SGF, "a", record, ReadMode::Board, context);
  ReadRecordBytes("(;PB[x];B[pd])", RecordForm::SGF, "b", record, ReadMode::Board, context);
  EXPECT_EQ(views.GameInfo[KM], "");
  EXPECT_EQ(KomiText(views), "");
}

TEST(RecordTexts, EachMoveShowsTheCommentOfItsNodeAndTheStartThatOfTheRoot) {
  struct Case {
    const char* name;
    const char* bytes;
    RecordForm form;
    std::vector<const char*> comments;  // of move 0, 1, 2...
  };
  const Case cases[] = {
      {"root and moves", "(;GM[1]C[a]SZ[19]C[b];B[pd]C[c];W[dd]C[d])", RecordForm::SGF,
       {"a\nb", "c", "d"}},
      {"the root holds the first move", "(;B[pd]C[a];W[dd])", RecordForm::SGF, {"", "a", ""}},
      {"its comment before its move", "(;C[a]B[pd];W[dd]C[b])", RecordForm::SGF, {"", "a", "b"}},
      {"no comment at the start", "(;SZ[19];B[pd]C[a])", RecordForm::SGF, {"", "a"}},
      {"a variation's comment is not the main line's", "(;C[s];B[pd](;W[dd]C[main])(;W[dp]C[v]))",
       RecordForm::SGF, {"s", "", "main"}},
      {"no move at all", "(;C[a];C[b])", RecordForm::SGF, {"a"}},
      {"IG1 header", "#COMMENT\r\n\r\nline three\r\nINT 19 0\r\nMOV\r\n D04 -\r\n", RecordForm::IG1,
       {"#COMMENT\n\nline three", ""}},
      {"UGF header", "[Header]\r\nTitle=x\r\n[Data]\r\npd\r\n", RecordForm::UGF,
       {"[Header]\nTitle=x", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ReadBytes(c.bytes, c.form);
    DecodeMoves(r.record);
    ASSERT_EQ(static_cast<std::size_t>(r.record.MoveCount) + 1, c.comments.size());
    for (int move = 0; move <= r.record.MoveCount; ++move)
      EXPECT_EQ(MoveCommentText(r.views, r.record, move), c.comments[static_cast<std::size_t>(move)])
          << "move " << move;
  }
}

TEST(RecordTexts, AMoveChangedSinceTheReadHasNoComment) {
  auto r = ReadBytes("(;C[s];B[pd]C[one];W[dd]C[two];B[dp]C[three])", RecordForm::SGF);
  DecodeMoves(r.record);
  r.record.MoveX[2] = 17;  // a press at move 2 played elsewhere
  r.record.MoveCount = 2;
  EXPECT_EQ(MoveCommentText(r.views, r.record, 0), "s");
  EXPECT_EQ(MoveCommentText(r.views, r.record, 1), "one");
  EXPECT_EQ(MoveCommentText(r.views, r.record, 2), "");
  // A read in a search run fills no tree: nothing is left of the record before.
  RecordViews views;
  Record record;
  ReaderContext context;
  context.Views = &views;
  ReadRecordBytes("(;C[a];B[pd])", RecordForm::SGF, "a", record, ReadMode::Board, context);
  ASSERT_EQ(MoveCommentText(views, record, 0), "a");
  context.SearchActive = true;
  ReadRecordBytes("(;C[b];B[pd])", RecordForm::SGF, "b", record, ReadMode::Search, context);
  EXPECT_EQ(MoveCommentText(views, record, 0), "");
}

}  // namespace
}  // namespace velmora

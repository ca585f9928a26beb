// What the windows show of a record: its komi and its comments, taken from the views a read
// leaves.
#include <gtest/gtest.h>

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

  // The game information keeps an earlier record's KM; the komi is the record's own.
  RecordViews views;
  Record record;
  ReaderContext context;
  context.Views = &views;
  ReadRecordBytes("(;KM[6.5];B[pd])", RecordForm::SGF, "a", record, ReadMode::Board, context);
  ReadRecordBytes("(;PB[x];B[pd])", RecordForm::SGF, "b", record, ReadMode::Board, context);
  EXPECT_EQ(views.GameInfo[KM], "6.5");
  EXPECT_EQ(KomiText(views), "");
}

TEST(RecordTexts, TheStartIsCommentedByTheHeaderOrTheFirstNode) {
  struct Case {
    const char* name;
    const char* bytes;
    RecordForm form;
    const char* start;  // the comment of move 0
  };
  const Case cases[] = {
      {"first node", "(;GM[1]C[a]SZ[19]C[b];B[pd]C[c];W[dd]C[d])", RecordForm::SGF, "a\nb"},
      {"first node holds a move", "(;B[pd]C[a];W[dd])", RecordForm::SGF, ""},
      {"its comment before its move", "(;C[a]B[pd];W[dd]C[b])", RecordForm::SGF, ""},
      {"no comment", "(;SZ[19];B[pd]C[a])", RecordForm::SGF, ""},
      {"a node without a move", "(;SZ[9];C[a];B[cc])", RecordForm::SGF, "a"},
      {"no move at all", "(;C[a];C[b])", RecordForm::SGF, "a\nb"},
      {"IG1 header", "#COMMENT\r\nline two\r\nINT 19 0\r\nMOV\r\n D04 -\r\n", RecordForm::IG1,
       "#COMMENT\nline two"},
      {"UGF header", "[Header]\r\nTitle=x\r\n[Data]\r\npd\r\n", RecordForm::UGF,
       "[Header]\nTitle=x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = ReadBytes(c.bytes, c.form);
    EXPECT_EQ(MoveCommentText(r.views, 0), c.start);
    for (int move = 1; move <= r.record.MoveCount; ++move)
      EXPECT_EQ(MoveCommentText(r.views, move), "");
  }
  // A read in a search run fills no views: nothing is left of the record before.
  RecordViews views;
  Record record;
  ReaderContext context;
  context.Views = &views;
  ReadRecordBytes("(;C[a];B[pd])", RecordForm::SGF, "a", record, ReadMode::Board, context);
  ASSERT_EQ(MoveCommentText(views, 0), "a");
  context.SearchActive = true;
  ReadRecordBytes("(;C[b];B[pd])", RecordForm::SGF, "b", record, ReadMode::Search, context);
  EXPECT_EQ(MoveCommentText(views, 0), "");
}

}  // namespace
}  // namespace velmora

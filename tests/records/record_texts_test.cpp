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

}  // namespace
}  // namespace velmora

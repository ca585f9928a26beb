// Each record form read as its file means it: the moves of the main line, the final position
// (as the reference engine plays the same file, or as drawn where the engine reads the form
// otherwise), and a save of the unchanged record that keeps the file's game tree.
#include "tests/records/record_forms.h"

#include <gtest/gtest.h>

#include "core/notation.h"
#include "core/replay.h"
#include "records/charset.h"
#include "records/record_load.h"
#include "records/writer.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::BoardDiagram;
using testing::FileBytes;
using testing::FormCase;
using testing::FormCases;
using testing::ReadFile;
using testing::ReadRecord;
using testing::RecordPathOf;
using testing::TempDir;

// The record opened as the board window opens it, and the position after the jump to its end.
struct Shown {
  Record record;
  Position position;
  RecordViews views;
  LoadResult result;
};

Shown OpenAtEnd(const std::string& path) {
  Shown s;
  ReaderContext context;
  context.Views = &s.views;
  s.result = LoadRecord(path, s.record, s.position, ReadMode::Board, context);
  JumpToLastMove(s.record, s.position);
  return s;
}

class FormRead : public ::testing::TestWithParam<FormCase> {
 protected:
  TempDir dir_;
};

TEST_P(FormRead, EveryMoveOfTheMainLine) {
  const FormCase& c = GetParam();
  const Shown s = OpenAtEnd(RecordPathOf(c, dir_));
  EXPECT_EQ(s.result.State, LoadResult::Status::Read);
  EXPECT_FALSE(s.result.StreamRanOut);
  EXPECT_EQ(s.record.MoveCount, c.Moves);
  EXPECT_EQ(s.position.CurrentMove, c.Moves);
}

TEST_P(FormRead, FinalPosition) {
  const FormCase& c = GetParam();
  const Shown s = OpenAtEnd(RecordPathOf(c, dir_));
  std::string expected = c.Board;
  if (expected.empty()) {
    if (!testing::ReferenceEngineInstalled()) GTEST_SKIP() << "the reference engine is missing";
    std::string failure;
    const auto engine = testing::ReferenceBoard(testing::GameAlonePath(c, dir_), dir_, failure);
    ASSERT_TRUE(engine) << failure;
    // The engine's complaints are moves it refused: the fixture would not be a legal game.
    ASSERT_EQ(engine->Complaints, "");
    expected = engine->Diagram;
  }
  ASSERT_EQ(s.record.BoardSize, static_cast<Int16>(expected.find('\n')));
  EXPECT_EQ(BoardDiagram(s.position, s.record.BoardSize), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FormRead, ::testing::ValuesIn(FormCases()),
                         testing::FormCaseName);

// The SGF files of the cases, each once.
std::vector<FormCase> SgfFiles() {
  std::vector<FormCase> files;
  for (const FormCase& c : FormCases())
    if (c.Game == 1 && !c.IsUgf()) files.push_back(c);
  return files;
}

// The tree without its CA properties.
SgfTree WithoutCharset(const SgfTree& tree) {
  SgfTree out;
  bool charset = false;  // within a CA property
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    if (t.Kind == SgfTokenKind::Identifier)
      charset = IdentifierIs(t.Text, "CA");
    else if (t.Kind != SgfTokenKind::Value)
      charset = false;
    if (!charset) out.AppendTokens(tree, at, t.Next);
    at = t.Next;
  }
  return out;
}

SgfTree TreeOfFile(const std::string& path) {
  const std::string bytes = FileBytes(path);
  SgfTree tree;
  ParseSgfTree(bytes, DetectSgfCharset(bytes), tree);
  return tree;
}

class FormSave : public FormRead {};

TEST_P(FormSave, UnchangedRecordKeepsItsTree) {
  const FormCase& c = GetParam();
  const std::string path = RecordPathOf(c, dir_);
  ReadRecord read = ReadFile(path);
  DecodeMoves(read.record);  // as LoadRecord leaves the record the window saves
  const SaveResult saved = WriteRecordFile(dir_.File("saved.sgf"), read.record, read.views);
  ASSERT_TRUE(saved.Written) << saved.Error.Reason;

  const SgfTree original = TreeOfFile(path);
  const SgfTree written = TreeOfFile(dir_.File("saved.sgf"));
  // A save may declare the charset of a file that declared none; nothing else may change.
  const bool declared = !(WithoutCharset(original) == original);
  EXPECT_EQ(testing::TreeTokens(declared ? written : WithoutCharset(written)),
            testing::TreeTokens(original));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FormSave, ::testing::ValuesIn(SgfFiles()),
                         testing::FormCaseName);

}  // namespace
}  // namespace velmora

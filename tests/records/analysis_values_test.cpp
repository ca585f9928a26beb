// The engine's judgement in a record: SBKV and VMSC written on the nodes of a file whose other
// bytes stay as they were, and read back per node of the main line.
#include "records/analysis_values.h"

#include <gtest/gtest.h>

#include "core/notation.h"
#include "core/record.h"
#include "records/edited_record.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::FileBytes;
using testing::ReadFile;
using testing::TempDir;

TEST(AnalysisValues, OneDecimal) {
  const std::pair<double, const char*> cases[] = {
      {56.34, "56.3"}, {56.35, "56.4"},  {-12.5, "-12.5"}, {2.0, "2.0"},
      {-0.04, "0.0"},  {100.0, "100.0"}, {0.05, "0.1"},    {-0.05, "-0.1"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(OneDecimalText(value), text) << value;
}

TEST(AnalysisValues, WrittenIntoAFileWhoseOtherBytesStay) {
  TempDir dir;
  const std::string path = dir.File("game.sgf");
  // Shift-JIS names, a comment, a variation, and a second game after it.
  const std::string original =
      "(;GM[1]SZ[9]PB[" + std::string("\x88\xE4\x8ER") +
      "]C[old \\] note]\r\n;B[ee]C[first];W[cc]\r\n(;B[gg])\r\n(;B[gc]))\r\n(;SZ[9];B[aa])\r\n";
  dir.Write("game.sgf", original);
  testing::ReadRecord read = ReadFile(path);
  DecodeMoves(read.record);
  GameTree tree = *ReadGameTree(read.views.Tree->Tree, 1);
  const std::vector<NodeId> line = LineThrough(tree, RootNode);
  ASSERT_EQ(line.size(), 4u);
  const NodeJudgement given[] = {
      {50.0, 0.5}, {56.34, 2.5}, {std::nullopt, -1.25}, {31.0, std::nullopt}};
  for (std::size_t i = 0; i < line.size(); ++i)
    ASSERT_TRUE(SetJudgement(tree, line[i], given[i], line[i]));
  EXPECT_FALSE(SetJudgement(tree, line[0], given[0], line[0]));  // the same again: no change
  ASSERT_TRUE(SaveGameTree(path, tree, 1, read.record, read.views).Written);
  // The values go after each node's properties; a line break between nodes stays with the
  // value before it.

  EXPECT_EQ(FileBytes(path),
            "(;GM[1]SZ[9]PB[" + std::string("\x88\xE4\x8ER") +
                "]C[old \\] note]SBKV[50.0]VMSC[0.5];B[ee]C[first]SBKV[56.3]VMSC[2.5]\r\n;W[cc]"
                "VMSC[-1.3]\r\n(;B[gg]SBKV[31.0])\r\n(;B[gc]))\r\n(;SZ[9];B[aa])\r\n");

  testing::ReadRecord back = ReadFile(path);
  const std::vector<NodeJudgement> values =
      MainLineJudgements(*ReadGameTree(back.views.Tree->Tree, 1));
  EXPECT_EQ(values, (std::vector<NodeJudgement>{
                        {50.0, 0.5}, {56.3, 2.5}, {std::nullopt, -1.3}, {31.0, std::nullopt}}));
}

TEST(AnalysisValues, ValuesThatAreNoNumbersCountAsNone) {
  testing::ReadRecord read = testing::ReadBytes(
      "(;SBKV[high]VMSC[ 3 ];SBKV[101]VMSC[+4.5];B[aa]SBKV[0]VMSC[])", RecordForm::SGF);
  const std::vector<NodeJudgement> values =
      MainLineJudgements(*ReadGameTree(read.views.Tree->Tree, 1));
  EXPECT_EQ(values, (std::vector<NodeJudgement>{
                        {std::nullopt, 3.0}, {std::nullopt, 4.5}, {0.0, std::nullopt}}));
}

}  // namespace
}  // namespace velmora

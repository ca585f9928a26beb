// The colour of each move as the file writes it (White first, two moves of one colour in a row,
// free handicap stones as moves, a move after setup stones), for every record form: the record
// keeps it in MoveColor. Until the record has that field, each case fails with a note saying so.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/notation.h"
#include "records/reader.h"
#include "tests/records/record_forms.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::FormCase;
using testing::FormCases;
using testing::TempDir;

// "BWBB...": the colour of moves 1..MoveCount; none when the record keeps no colours.
template <typename R>
std::optional<std::string> ColoursOf(const R& record) {
  if constexpr (requires { record.MoveColor[1]; }) {
    std::string colours;
    for (int k = 1; k <= record.MoveCount; ++k) {
      const int colour = record.MoveColor[static_cast<std::size_t>(k)];
      colours += colour == Black ? 'B' : colour == White ? 'W' : '?';
    }
    return colours;
  } else {
    return std::nullopt;
  }
}

class FormColours : public ::testing::TestWithParam<FormCase> {
 protected:
  TempDir dir_;
};

TEST_P(FormColours, AsTheFileWritesThem) {
  const FormCase& c = GetParam();
  testing::ReadRecord r = testing::ReadFile(testing::RecordPathOf(c, dir_));
  DecodeMoves(r.record);  // the record as the board window holds it
  const std::optional<std::string> colours = ColoursOf(r.record);
  ASSERT_TRUE(colours) << "the record keeps no colour of its moves (Record::MoveColor)";
  EXPECT_EQ(*colours, c.Colours);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FormColours, ::testing::ValuesIn(FormCases()),
                         testing::FormCaseName);

}  // namespace
}  // namespace velmora

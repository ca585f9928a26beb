// Fuzz target of the search's opening read: the first byte picks the form (as for fuzz_reader:
// 0 SGF, 1 IG1, 2 UGF) and the number of moves kept, the rest is the file. The fast read must give
// exactly what the whole reader and DecodeMoves give: the same games, and of each (of the first
// few of a large collection) the same moves with their colours, setup stones, size, handicap,
// result and failure, read with the others or alone.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "records/opening_reader.h"
#include "tests/records/opening_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  if (size == 0) return 0;
  static constexpr RecordForm Forms[] = {RecordForm::SGF, RecordForm::IG1, RecordForm::UGF};
  static constexpr int Keeps[] = {OpeningMoves, 1, 2, 5, 110, MaxMoves};
  const RecordForm form = Forms[data[0] % 3];
  const int keep = Keeps[data[0] / 3 % 6];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string difference = testing::ReadDifference(bytes, form, keep, 16);
  if (!difference.empty()) {
    std::fprintf(stderr, "fuzz_opening: the fast read differs: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}

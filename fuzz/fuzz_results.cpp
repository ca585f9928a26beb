// Fuzz target of the results-file reader: any bytes load without a crash into hits whose
// entries split again, and the hits loaded save and load back the same.
#include <cstdint>
#include <string>

#include "fuzz/require.h"
#include "search/results_file.h"

namespace velmora {
namespace {

void Require(bool ok, const char* what) { fuzz::Require(ok, "fuzz_results", what); }

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  // No byte is taken off as a selector, so the whole input is the results file, and an empty input
  // is tested too.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HitList list;
  const ResultsLoad load = ReadResultsBytes(bytes, list);
  // The first load need not succeed: when it reports a bad line, the hits it did put in the list
  // still go through every check below.
  Require(list.size() == load.HitsRead, "the hits and the count disagree");
  Require((load.BadLine == 0) == load.BadLineReason.empty(), "a bad line without its reason");
  for (const HitEntry& kept : list) {
    HitEntry hit;
    Require(kept.Kind == load.Kind, "a hit of another kind than its file's");
    // An empty string from the parser means the line was split; the kind passed is the one the
    // load reported for the whole file.
    Require(ParseLongHitEntry(LongHitEntry(kept), hit, load.Kind).empty(), "a line kept does not split");
    Require(hit.Path == kept.Path && hit.SearchSymmetry == kept.SearchSymmetry &&
                hit.FirstMove == kept.FirstMove && hit.LastMove == kept.LastMove &&
                hit.Swapped == kept.Swapped,
            "the line kept says another hit");
    Require(FullPathHitEntry(kept) == kept.Path, "the path differs from the line's");
  }
  HitList back;
  const ResultsLoad again = ReadResultsBytes(ResultsFileBytes(list, load.Kind), back);
  // Unlike the first load, this one must succeed, since its bytes come from the writer. The equal
  // count also keeps back[k] in range in the loop below.
  Require(again.Ok() && again.HitsRead == list.size(), "the saved hits do not load");
  Require(again.Kind == load.Kind, "the saved hits load as another kind");
  for (std::size_t k = 0; k < list.size(); ++k)
    Require(LongHitEntry(back[k]) == LongHitEntry(list[k]) &&
                ShortHitEntry(back[k]) == ShortHitEntry(list[k]),
            "the saved hits load back otherwise");
  return 0;
}

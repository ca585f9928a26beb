// Fuzz target of the results-file reader: any bytes load without a crash into three lists that
// agree, and the hits loaded save and load back the same.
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
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HitList list;
  const ResultsLoad load = ReadResultsBytes(bytes, list);
  Require(list.lstKensakuFile.size() == load.HitsRead && list.lstKensakuFile2.size() == load.HitsRead &&
              list.lstKensakuFile3.size() == load.HitsRead,
          "the three lists and the count disagree");
  Require((load.BadLine == 0) == load.BadLineReason.empty(), "a bad line without its reason");
  for (std::size_t k = 0; k < list.size(); ++k) {
    ShortHitFields fields;
    Require(ParseShortHitEntry(list.lstKensakuFile[k], fields).empty(), "a shown entry does not split");
    HitEntry hit;
    Require(ParseLongHitEntry(list.lstKensakuFile3[k], hit).empty(), "a line kept does not split");
    Require(hit.Path == list.lstKensakuFile2[k], "the path differs from the line's");
  }
  HitList back;
  const ResultsLoad again = ReadResultsBytes(ResultsFileBytes(list), back);
  Require(again.Ok() && again.HitsRead == list.size(), "the saved hits do not load");
  Require(back.lstKensakuFile == list.lstKensakuFile && back.lstKensakuFile2 == list.lstKensakuFile2 &&
              back.lstKensakuFile3 == list.lstKensakuFile3,
          "the saved hits load back otherwise");
  return 0;
}

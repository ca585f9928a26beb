// Fuzz target of the pattern text parsers, the sequence pattern's and the position pattern's:
// any text is taken whole or refused with a reason that shows its bytes escaped; a pattern
// taken writes back as the same text and has eight variants on the board. The text also goes through EscapedForMessage, as every message shows
// a text from outside: what comes out holds no control character and is left as it is when
// escaped again.
#include <cstdint>
#include <string>

#include "fuzz/require.h"
#include "records/message_text.h"
#include "search/pattern.h"
#include "search/position_pattern.h"

namespace velmora {
namespace {

void Require(bool ok, const char* what) { fuzz::Require(ok, "fuzz_pattern", what); }

bool HoldsControl(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

void CheckPositionPattern(std::string_view text) {
  PositionPattern pattern;
  pattern.PatternWidth = 7;  // a pattern refused leaves this as it is
  const std::string error = ParsePositionPattern(text, pattern);
  if (!error.empty()) {
    Require(!HoldsControl(error), "a control character in the reason of a position pattern");
    Require(pattern.PatternWidth == 7, "a refused text changed the position pattern");
    return;
  }
  Require(PositionPatternText(pattern) == text, "the position pattern does not write back the same");
  Require(HasPatternStone(pattern), "a position pattern without a stone");
  PositionVariants variants;
  BuildPositionVariants(pattern, variants);
  for (const PositionVariant& v : variants.Variants) {
    int points = 0;
    for (const std::uint64_t w : v.Region.Words) points += __builtin_popcountll(w);
    Require(points == pattern.PatternWidth * pattern.PatternHeight, "a variant lost points");
    Require((v.Region.Words[5] >> (361 - 320)) == 0, "a variant off the board");
  }
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string shown = EscapedForMessage(text);
  Require(!HoldsControl(shown), "a control character shown raw");
  Require(EscapedForMessage(shown) == shown, "what is shown is not left as it is");

  CheckPositionPattern(text);

  SearchPattern pattern;
  SetPatternEntry(pattern, 1, 7, 7);  // a pattern refused leaves this as it is
  const std::string error = ParsePatternText(text, pattern);
  if (!error.empty()) {
    Require(!HoldsControl(error), "a control character in the reason");
    Require(pattern.PatternEntryCount == 0 && pattern.PatternVariants[1][0] == 7,
            "a refused text changed the pattern");
    return 0;
  }
  Require(static_cast<std::size_t>(pattern.PatternEntryCount) * 2 == size &&
              pattern.PatternLength == pattern.PatternEntryCount && size <= 2 * MaxPatternEntries,
          "the entries do not match the text");
  Require(FormatPatternText(pattern) == text, "the text does not write back the same");
  Require(!IsWildcardEntry(pattern, 1), "the first entry is a wildcard");
  BuildPatternVariants(pattern);
  for (int j = 1; j <= pattern.PatternEntryCount; ++j) {
    const auto& row = pattern.PatternVariants[static_cast<std::size_t>(j)];
    for (int k = 0; k < 8; ++k) {
      const Int16 x = row[static_cast<std::size_t>(2 * k)];
      const Int16 y = row[static_cast<std::size_t>(2 * k + 1)];
      const bool wildcard = x == WildcardX && y == WildcardY;
      Require(wildcard == IsWildcardEntry(pattern, j), "a variant of another kind");
      Require(wildcard || (x >= 1 && x <= 19 && y >= 1 && y <= 19), "a variant off the board");
    }
  }
  return 0;
}

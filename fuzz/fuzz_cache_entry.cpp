// Fuzz target of the opening cache's entries and of the position search from them: the first
// byte is an XOR mask for one byte of the entry (0: the entry as written), the next two bytes
// where that byte lies (little-endian, taken modulo the entry's size), the rest an SGF file.
// Left as written, every game read back from the entry must be the game read from the file, with
// the captures that the replay finds, and the position search must give the same answers from
// either. Changed, the entry is read and its sound games are searched: no crash, hang or
// sanitizer report, and every capture handed over lies on the board, at a move of the game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/opening_reader.h"
#include "search/opening_cache.h"
#include "search/position_board.h"
#include "search/position_matcher.h"

namespace {

using namespace velmora;

[[noreturn]] void Fail(const char* what, int game) {
  std::fprintf(stderr, "fuzz_cache_entry: game %d: %s\n", game, what);
  std::abort();
}

const std::vector<PositionSearch>& Searches() {
  static const std::vector<PositionSearch> searches = [] {
    std::vector<PositionSearch> out;
    const struct {
      const char* text;
      bool swap;
      bool fixed;
    } shapes[] = {
        {"pa:..../..../.O../X...", true, true},  // a corner shape where it is drawn
        {"aa:.X/X*", true, false},               // a point that captures empty, moved
        {"cc:X.O", false, false},                // two stones apart, anywhere
    };
    for (const auto& s : shapes) {
      PositionSearch search;
      if (!ParsePositionPattern(s.text, search.Pattern).empty()) std::abort();
      search.Swap = s.swap;
      search.Fixed = s.fixed;
      PreparePositionSearch(search);
      out.push_back(std::move(search));
    }
    return out;
  }();
  return searches;
}

bool SameOutcome(const FileOutcome& a, const FileOutcome& b) {
  return a.State == b.State && a.SearchSymmetry == b.SearchSymmetry && a.FirstMove == b.FirstMove &&
         a.Swapped == b.Swapped && a.PlaceX == b.PlaceX && a.PlaceY == b.PlaceY &&
         a.NextX == b.NextX && a.NextY == b.NextY && a.NextColour == b.NextColour;
}

bool SameGame(const RecordOpening& a, const RecordOpening& b) {
  if (a.MoveCount != b.MoveCount || a.BoardSize != b.BoardSize || a.Failed != b.Failed ||
      a.HandicapStones != b.HandicapStones || a.Setup != b.Setup)
    return false;
  for (int k = 1; k <= a.MoveCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (a.MoveX[i] != b.MoveX[i] || a.MoveY[i] != b.MoveY[i] || a.MoveColor[i] != b.MoveColor[i])
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::uint8_t mask = data[0];
  const std::size_t place = data[1] | static_cast<std::size_t>(data[2]) << 8;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);

  std::vector<RecordOpening> read;
  OpeningEntryWriter writer;
  writer.Start("fuzz.sgf", FileIdentity{});
  RecordOpening scratch;
  const OpeningFile file =
      ForEachRecordOpening(bytes, RecordForm::SGF, MaxMoves, scratch, [&](const RecordOpening& o) {
        if (read.size() < 8) read.push_back(o);
        writer.Add(o);
      });
  std::string entry = writer.Finish(file);
  if (entry.empty()) return 0;  // a record that no entry can hold
  if (mask != 0)
    entry[place % entry.size()] = static_cast<char>(entry[place % entry.size()] ^ mask);

  OpeningEntryReader games;
  if (!games.Start(entry)) {
    if (mask == 0) Fail("the entry as written is not sound", 0);
    return 0;
  }
  RecordOpening cached;
  std::vector<CapturedStone> replayed;
  for (int g = 1; g <= games.File().Games; ++g) {
    if (!games.Next(cached)) {
      if (mask == 0) Fail("a game as written is not sound", g);
      return 0;
    }
    int before = 1;
    for (const CapturedStone& c : cached.Captures) {
      if (!cached.CapturesKnown || c.Move < before || c.Move > cached.MoveCount ||
          !OnBoard(MaxBoardSize, c.X, c.Y))
        Fail("a capture out of order or off the board", g);
      before = c.Move;
    }
    const auto index = static_cast<std::size_t>(g - 1);
    const bool compare = mask == 0 && index < read.size();
    if (compare) {
      if (!SameGame(cached, read[index])) Fail("the game read back differs", g);
      FindCaptures(read[index], replayed);
      if (cached.Captures != replayed) Fail("the captures read back are not the replay's", g);
    }
    for (const PositionSearch& search : Searches()) {
      const FileOutcome fromCache = MatchPosition(search, cached);
      if (compare && !SameOutcome(fromCache, MatchPosition(search, read[index])))
        Fail("the position search from the entry differs from the one from the file", g);
    }
  }
  return 0;
}

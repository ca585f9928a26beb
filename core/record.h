// The record: the moves as loaded or played, with the board size and the handicap stones. A
// plain value of fixed-size arrays: the board window holds the record it shows, the search one
// record under test per reader and the record of the hit it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/board.h"

namespace velmora {

// One move as the file wrote it: at most three bytes ("dp", "tt", "D16", "A00").
struct MoveTextCell {
  char Bytes[3] = {0, 0, 0};
  std::uint8_t Length = 0;

  std::string_view View() const { return {Bytes, Length}; }
  void Assign(std::string_view text) {  // keeps the first three bytes
    Length = static_cast<std::uint8_t>(text.size() < 3 ? text.size() : 3);
    for (std::size_t i = 0; i < 3; ++i) Bytes[i] = i < Length ? text[i] : '\0';
  }
  char At(int i) const { return i < Length ? Bytes[i] : '\0'; }
};
using MoveTextArray = std::array<MoveTextCell, MoveArraySize>;

struct Record {
  MoveTextArray MoveText{};    // the moves as text, in the notation of the file
  Int16 MoveCount = 0;         // number of moves, 0..500
  MoveCoords MoveX{};          // column of move k
  MoveCoords MoveY{};          // row of move k; 0 marks a pass (then MoveX is 1)
  Int16 BoardSize = 19;        // number of lines: 19, 13 or 9 (2..19 from a record)
  Int16 HandicapCount = 0;     // as the IG1 header or the settings dialog states it
  std::string HandicapStones;  // concatenated letter pairs, "a" = line 1
};

}  // namespace velmora

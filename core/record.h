// The record: the moves as loaded or played, each with its colour, the board size, the handicap
// stones and the stones a record sets up on the way. A plain value of fixed-size arrays: the
// board window holds the record it shows, the search one record under test per reader and the
// record of the hit it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A point that a record sets up outside its moves (SGF's AB, AW and AE): a stone of either
// colour put down, or the point emptied.
struct SetupStone {
  Int16 AfterMove = 0;     // set up once move AfterMove stands on the board; 0 at the start
  std::int8_t Color = 0;   // Black, White, or Empty for a point emptied
  std::int8_t X = 0;       // the point as its letters give it (PointOfLetters); a point off the
  std::int8_t Y = 0;       // board is passed over
  friend bool operator==(const SetupStone&, const SetupStone&) = default;
};

struct Record {
  MoveTextArray MoveText{};    // the moves as text, in the notation of the file
  Int16 MoveCount = 0;         // number of moves, 0..MaxMoves
  MoveCoords MoveX{};          // column of move k
  MoveCoords MoveY{};          // row of move k; 0 marks a pass (then MoveX is 1)
  // Black or White: who plays move k, as the file writes it (SGF's B and W); by alternation
  // from the start only where a format writes no colour (IG1).
  MoveColors MoveColor{};
  Int16 BoardSize = 19;        // number of lines: 19, 13 or 9 (2..19 from a record)
  Int16 HandicapCount = 0;     // as the IG1 header or the settings dialog states it
  std::string HandicapStones;  // Black's stones at the start: concatenated letter pairs, "a" =
                               // line 1
  // Every other stone set up: White's at the start, and both colours and emptied points after a
  // move, in the order of the record (AfterMove never decreases).
  std::vector<SetupStone> Setup;
  // Who plays first when the record says so (SGF's PL at the start): Black or White; Empty when
  // it does not.
  Int16 FirstPlayer = Empty;
};

// The colour that plays move k: MoveColor[k] when the record has one (Black or White); else the
// colour after the stones at the start (White after handicap stones, Black without), then
// alternating.
Int16 ColorOfMove(const Record& record, int k);
// The colour of the side that played last at the start, before move 1: the other colour than
// move 1's; without moves the other colour than FirstPlayer's, or Black after handicap stones
// and White without.
Int16 ColorBeforeFirstMove(const Record& record);
// Fills MoveColor[1..MoveCount] by alternation from the start, for formats that write no colour.
void AlternateMoveColors(Record& record);
// Working storage of SettleSetup, kept between calls by a reader of many records.
struct SetupSettling {
  std::vector<SetupStone> Settled;
  std::vector<bool> Last;  // of each stone of a moment: the last word on its point
  std::array<std::uint32_t, GridSpan * GridSpan> Seen{};  // a stamp per point
  std::uint32_t Stamp = 0;
};

// The stones set up at each moment (a run of one AfterMove) as a set: the last word on each
// point counts (one node after another, or a property after another in a node), and they stand
// Black's, White's, then the points emptied, each in the record's order, as a save writes them.
void SettleSetup(std::vector<SetupStone>& setup, SetupSettling& work);

// Setup[from, to): the stones set up once move k stands.
void SetupRangeAfterMove(const Record& record, int k, std::size_t& from, std::size_t& to);

}  // namespace velmora

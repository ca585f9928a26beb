// Duplicate games: records of the same game, found whatever orientation of the board each one
// was written in. Two games are the same game when they are played on the same board size,
// their first DuplicateMoves moves (every move of a shorter game, and then both games have the
// same number of moves) are the same points in the same colours in one of the eight orientations
// of the board, and their players do not differ: Black's name against Black's and White's
// against White's, blanks at either end left out and ASCII letters in either case, where both
// records give the name (a record without a name is not told apart by it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/board.h"
#include "core/record.h"
#include "records/opening_reader.h"

namespace velmora {

// The moves of a game that decide whether it is the same game as another.
inline constexpr int DuplicateMoves = 50;

// A game's opening in the one orientation of the eight whose moves (packed as PackedMove does)
// are the smallest in lexicographic order: the same for a game and every turn or mirror of it.
struct GameSignature {
  Int16 BoardSize = MaxBoardSize;
  Int16 MoveCount = 0;  // the moves compared: the record's, at most DuplicateMoves
  // Moves 1..MoveCount at 0..MoveCount - 1, packed; the rest 0.
  std::array<std::uint16_t, DuplicateMoves> Moves{};
  std::uint64_t Hash = 0;  // of the board size, the count and the moves

  friend bool operator==(const GameSignature&, const GameSignature&) = default;
};

// A move as a signature holds it: the point (0 for a pass, else (x - 1) * 19 + y) times two,
// plus 1 when White plays it.
std::uint16_t PackedMove(int x, int y, int colour);

// The signature of a record whose moves are decoded (MoveX, MoveY, and the colour of each move
// as ColorOfMove gives it).
GameSignature SignatureOfRecord(const Record& record);
// The same from an opening that keeps at least DuplicateMoves moves (or all of its game's).
GameSignature SignatureOfOpening(const RecordOpening& opening);

// One game as the duplicate search compares it: its signature and its players' names as the
// record gives them (bytes; empty when it gives none).
struct DuplicateCandidate {
  GameSignature Signature;
  std::string Black;
  std::string White;
};

// A player's name as names are compared: blanks at either end left out, ASCII letters in lower
// case. Empty: the record gives no name.
std::string ComparedName(std::string_view name);

// Whether the two games are the same game.
bool SameGame(const DuplicateCandidate& a, const DuplicateCandidate& b);

// The groups of the same game among candidates: a game is in the group of every game that is
// the same game as it, and so in the group of the games those are the same game as (with a
// name left out, games whose names differ can meet in one group). Only groups of two or more
// games; each holds indexes into candidates in increasing order, and the groups stand in the
// order of their first index. Records without moves (a problem's setup, an empty board) are in
// no group: there is no game to be the same.
std::vector<std::vector<std::size_t>> DuplicateGroups(
    const std::vector<DuplicateCandidate>& candidates);

// What a run keeps of a game that hit, when asked for: its game information and its signature,
// for the hit list, the reports and the folding of duplicates.
struct GameDetails {
  GameInformation Info;
  GameSignature Signature;
};

// What the folding of a run's duplicates compares of a game, small enough to be kept for every
// game of a large tree and in the opening cache: the hash of its signature and hashes of its
// players' names as names are compared (ComparedName).
struct GameKey {
  std::uint64_t Signature = 0;  // GameSignature::Hash; 0 for a game without moves
  std::uint32_t Black = 0;      // 0 when the record gives no name
  std::uint32_t White = 0;
  friend bool operator==(const GameKey&, const GameKey&) = default;
};

GameKey KeyOfGame(const GameSignature& signature, std::string_view black, std::string_view white);
// The key of an opening that keeps at least DuplicateMoves moves (or all of its game's), with the
// names of its information.
GameKey KeyOfOpening(const RecordOpening& opening);

// Whether two keys are of the same game: the same signature, and names that agree where both
// records give them.
bool SameGame(const GameKey& a, const GameKey& b);

// The hits of a run folded as they come: a hit is the first of its game, or the same game as an
// earlier first (the earliest such), which counts it once. Each first takes 16 bytes and a slot
// of the index: a million games take about 25 MB.
class DuplicateFolding {
 public:
  // The number of the first (0 for the run's first first) that the game is the same game as, or
  // -1 when it is the first of its game; firsts are numbered in the order they come. A game
  // without moves is never a duplicate.
  int Add(const GameKey& game);
  void Clear();
  int Firsts() const { return static_cast<int>(firsts_.size()); }

 private:
  void Grow();
  std::vector<GameKey> firsts_;
  // Open addressing by the signature's hash: a first's number + 1, 0 for a free slot.
  std::vector<std::uint32_t> slots_;
};

}  // namespace velmora

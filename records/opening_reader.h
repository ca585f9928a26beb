// The opening of a record, read for a search: what the matchers and the continuations need, and
// no more. The moves come out as points in the same pass that finds them, only up to the moves
// that a search can look at (the sequence search its reach, the position search every move);
// past them the read only goes on as far as something can still
// change the outcome (more than MaxMoves moves, a board size, handicap stones, the result, the
// end of the stream). Every record gives exactly what the reader in search mode and DecodeMoves
// give for its first moves: the opening tests compare the two on every kind of input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/board.h"
#include "records/charset.h"
#include "records/reader.h"

namespace velmora {

// The moves an opening keeps at most: the first pattern move anchors at move 99 at the latest,
// each of at most 19 later ones follows at most 5 moves after the one before (move 194), and
// the continuation after a match is the move after that.
inline constexpr int OpeningMoves = 195;

// Bump whenever a change of the readers or of DecodeMoves could change an opening: openings kept
// from an older reader are then read again.
inline constexpr std::uint32_t OpeningReaderVersion = 2;

// The result of the game, as the first non-empty RE value tells it.
enum class GameResult : std::uint8_t { Unknown = 0, BlackWins = 1, WhiteWins = 2 };

struct RecordOpening {
  // Moves 1..MoveCount as DecodeMoves leaves them: MoveCount is the record's move count after
  // DecodeMoves's cut, but at most the moves asked for; 0 for a failed read. A pass is (1, 0).
  MoveCoords MoveX{};
  MoveCoords MoveY{};
  Int16 MoveCount = 0;
  Int16 BoardSize = MaxBoardSize;
  Int16 HandicapCount = 0;
  std::string HandicapStones;
  GameResult Result = GameResult::Unknown;
  bool Failed = false;         // the reader's Failed: the record is empty
  bool EndedNormally = false;  // read, and (SGF) the stream reached its ")"

  bool HasHandicap() const { return HandicapCount != 0 || !HandicapStones.empty(); }
};

// Reads the opening of a record's bytes, keeping moves 1..keep (1..MaxMoves: MaxMoves keeps the
// whole move list).
void ReadRecordOpening(std::string_view bytes, RecordForm form, int keep, RecordOpening& out);

// The same from a record that the reader (in search mode) and DecodeMoves have filled; result is
// what the reader returned. IG1 and UGF records have no result.
void OpeningOfRecord(const Record& record, const LoadResult& result, int keep,
                     RecordOpening& out);

// A result value (spaces dropped, as the reader keeps values): B, b or 黒 at its start is a win
// for Black, W, w or 白 one for White, in the bytes of the file's charset (UTF-8 or Shift-JIS);
// anything else (a draw, a void game, another charset's characters) is unknown.
GameResult ClassifyResult(std::string_view value, CharsetKind charset);

}  // namespace velmora

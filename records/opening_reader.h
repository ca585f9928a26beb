// The openings of a record file, read for a search: what the matchers and the continuations need
// of each game, and no more. An SGF file is read in one pass over its bytes, by the grammar of
// the whole reader (sgf_tree.h, game_line.h): every game tree of a collection is a game, and
// of each game its main line (the first node, then the first variation at every fork) gives the
// moves with their colours as written, the board size, Black's stones before the first move,
// every other stone set up at its move, and the result. The moves come out as points in the
// same pass that finds them, only up to the moves that a search can look at (the sequence
// search its reach, the position search every move); past them the read goes on only for what
// can still change an outcome (more than MaxMoves moves or setup stones, the result, the end of
// the game and of the stream). Every game gives exactly what the reader in search mode and
// DecodeMoves give for its first moves: the opening tests compare the two on every kind of
// input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/board_bits.h"
#include "core/record.h"
#include "records/charset.h"
#include "records/reader.h"

namespace velmora {

// The moves an opening keeps at most: the first pattern move anchors at move 99 at the latest,
// each of at most 19 later ones follows at most 5 moves after the one before (move 194), and
// the continuation after a match is the move after that.
inline constexpr int OpeningMoves = 195;

// Bump whenever a change of the readers or of DecodeMoves could change an opening: openings kept
// from an older reader are then read again.
inline constexpr std::uint32_t OpeningReaderVersion = 3;

// The result of the game, as the first RE value of its main line that holds more than spaces
// tells it.
enum class GameResult : std::uint8_t { Unknown = 0, BlackWins = 1, WhiteWins = 2 };

// What a game's record says of the game, as a window shows it: for each property the last value
// on the main line that holds more than blanks (the result: the first, as Result reads it),
// decoded into UTF-8 (DecodedRecordText) with blanks at either end left out; empty when the
// record gives none. IG1 and UGF records give none of the texts.
struct GameInformation {
  std::string Black;      // PB
  std::string BlackRank;  // BR
  std::string White;      // PW
  std::string WhiteRank;  // WR
  std::string Date;       // DT
  std::string Event;      // EV
  std::string Round;      // RO
  std::string Place;      // PC
  std::string Result;     // RE
  std::string Komi;       // KM
  // HA when it is a number, else Black's stones at the start when there are two or more, else 0.
  Int16 Handicap = 0;
  // The moves of the main line, as DecodeMoves leaves them when every move is kept (otherwise
  // those counted, which a cut past the kept moves does not shorten).
  int Moves = 0;

  friend bool operator==(const GameInformation&, const GameInformation&) = default;
};

// A stone that a move took off the board, as the position search's board removes it: after the
// move's own stone went down, before the stones set up after the move.
struct CapturedStone {
  Int16 Move = 0;
  std::int8_t X = 0;
  std::int8_t Y = 0;
  friend bool operator==(const CapturedStone&, const CapturedStone&) = default;
};

struct RecordOpening {
  // Moves 1..MoveCount as DecodeMoves leaves them: MoveCount is the game's move count after
  // DecodeMoves's cut, but at most the moves asked for; 0 for a failed read. A pass is (1, 0).
  MoveCoords MoveX{};
  MoveCoords MoveY{};
  // Black or White: who played move k (1..MoveCount), as the record writes it (SGF's B and W;
  // by alternation where a format writes no colour).
  MoveColors MoveColor{};
  Int16 MoveCount = 0;
  Int16 BoardSize = MaxBoardSize;
  Int16 HandicapCount = 0;
  std::string HandicapStones;  // Black's stones at the start: letter pairs, as the reader keeps
  // The other stones set up once moves 0..MoveCount stand (White's at the start, both colours
  // and emptied points later), in the order of the record; none for a failed read.
  std::vector<SetupStone> Setup;
  GameResult Result = GameResult::Unknown;
  bool Failed = false;  // the reader's Failed: the game gives no record
  int Game = 1;         // the game of the file, 1 for the first
  GameInformation Info;
  // When CapturesKnown (the opening cache gives them for a game on 19 lines that did not fail):
  // every stone that moves 1..MoveCount captured, in the order of the moves and, within a move,
  // in the order the board removes them, so that the position search places the stones without
  // counting liberties. Otherwise the search replays the moves; a read of the file gives none.
  bool CapturesKnown = false;
  std::vector<CapturedStone> Captures;
  // When PlayedKnown (the opening cache gives them for every game it decodes): the points on 19
  // lines that a black stone was ever put on (the handicap stones, the setup, moves
  // 1..MoveCount) and those of a white one, so that the position search rules the game out
  // without a look at its moves when its stones can never form the pattern. Otherwise the search
  // gathers them itself.
  bool PlayedKnown = false;
  BoardBits BlackPlayed;
  BoardBits WhitePlayed;

  bool HasHandicap() const { return HandicapCount != 0 || !HandicapStones.empty(); }
};

// What a read tells of the file beyond the openings of its games.
struct OpeningFile {
  // The games read: the game trees of an SGF file, 1 for IG1 and UGF. A file without a game
  // tree gives one empty game, as the reader reads it.
  int Games = 0;
  // SGF: the file ends inside a game tree or a value, which the reader says of every game.
  bool StreamRanOut = false;
};

// Whether a game's read ended as a record does (read, and its stream reached its end): what
// the reader's closing steps (window placement, dialog folder) follow.
inline bool EndedNormally(const RecordOpening& opening, const OpeningFile& file) {
  return !opening.Failed && !file.StreamRanOut;
}

// Receives the opening of every game of a file in turn; the opening is the same object each
// time, filled anew.
class OpeningVisitor {
 public:
  virtual ~OpeningVisitor() = default;
  virtual void Game(const RecordOpening& opening) = 0;
};

// Reads the openings of every game of a record's bytes in turn into scratch, keeping moves
// 1..keep (1..MaxMoves: MaxMoves keeps the whole move list), and hands each to each.
OpeningFile ReadRecordOpenings(std::string_view bytes, RecordForm form, int keep,
                               RecordOpening& scratch, OpeningVisitor& each);

// The same with a callable taking the opening.
template <typename Each>
OpeningFile ForEachRecordOpening(std::string_view bytes, RecordForm form, int keep,
                                 RecordOpening& scratch, Each&& each) {
  struct Calls final : OpeningVisitor {
    explicit Calls(Each& e) : call(e) {}
    void Game(const RecordOpening& opening) override { call(opening); }
    Each& call;
  } calls(each);
  return ReadRecordOpenings(bytes, form, keep, scratch, calls);
}

// The opening of one game (1 for the first); a game that an SGF file does not have is a failed
// read. IG1 and UGF files hold one record, whatever game is asked for.
OpeningFile ReadRecordOpening(std::string_view bytes, RecordForm form, int keep, RecordOpening& out,
                              int game = 1);

// The same from a record that the reader (in search mode, ReaderContext::Game) and DecodeMoves
// have filled; result is what the reader returned. IG1 and UGF records have no result.
void OpeningOfRecord(const Record& record, const LoadResult& result, int keep,
                     RecordOpening& out);

// A result value (spaces dropped, as the reader keeps values): B, b or 黒 at its start is a win
// for Black, W, w or 白 one for White, in the bytes of the file's charset (UTF-8 or Shift-JIS);
// anything else (a draw, a void game, another charset's characters) is unknown.
GameResult ClassifyResult(std::string_view value, CharsetKind charset);

}  // namespace velmora

// The game shown in the board window: the record, the position reached in it, the undo data
// for that position and the view settings of the board drawing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

using Int16 = std::int16_t;

inline constexpr int MaxMoves = 500;              // a record holds at most 500 moves
inline constexpr int MoveArraySize = MaxMoves + 1;  // entry k is move k; entry 0 holds (0, 0)
inline constexpr int GridSpan = 21;               // board arrays run 0..20: lines 1..N and a ring
inline constexpr int MaxBoardSize = 19;
inline constexpr int MinBoardSize = 2;

// Colours of Board; OffBoard marks the ring around lines 1..N.
inline constexpr Int16 Black = 1;
inline constexpr Int16 White = -1;
inline constexpr Int16 Empty = 0;
inline constexpr Int16 OffBoard = -2;

// Labels 1..500 are move numbers; handicap stones and the chains that a take-back leaves behind
// get labels from 501 on, so the two kinds never meet.
inline constexpr Int16 FirstFreeLabel = 501;

// Every captured stone is a stone that was put down before: by one of at most 500 moves, or as
// one of at most 361 handicap stones. A line of play can therefore never log more removals.
inline constexpr int CaptureLogCapacity = MaxMoves + MaxBoardSize * MaxBoardSize;

using BoardGrid = std::array<std::array<Int16, GridSpan>, GridSpan>;  // [x][y], x the column
using MoveCoords = std::array<Int16, MoveArraySize>;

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

// The four orthogonal directions, in the order every chain search and the territory count use.
struct Direction {
  int dx;
  int dy;
};
inline constexpr std::array<Direction, 4> Neighbours{{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};

// Coordinate names of the board labels and of the text diagram, each two bytes wide on screen:
// full-width digits for rows 1..9, then "10".."19"; full-width letters without I for columns.
extern const std::array<std::string_view, MaxBoardSize> RowLabels;
extern const std::array<std::string_view, MaxBoardSize> ColumnLabels;

struct Game {
  // The record, as loaded or played.
  MoveTextArray MoveText{};   // the moves as text, in the notation of the file
  Int16 MoveCount = 0;        // number of moves, 0..500
  MoveCoords MoveX{};         // column of move k
  MoveCoords MoveY{};         // row of move k; 0 marks a pass (then MoveX is 1)
  Int16 BoardSize = 0;        // number of lines: 19, 13 or 9 (2..19 from a record)
  Int16 HandicapCount = 0;    // as the IG1 header or the settings dialog states it
  std::string HandicapStones; // concatenated letter pairs, "a" = line 1

  // The position the replay stands at.
  Int16 CurrentMove = 0;      // moves executed on Board; 0 is the start position
  Int16 LastColor = 0;        // colour of move CurrentMove; -1 at an even start
  BoardGrid Board{};          // colour of each point, OffBoard on the ring
  BoardGrid BoardMoveNo{};    // chain label of each stone, 0 where there is none
  Int16 BlackPrisoners = 0;   // stones removed by Black's moves
  Int16 WhitePrisoners = 0;   // stones removed by White's moves
  MoveCoords CaptureCount{};  // stones removed by move k
  std::array<Int16, CaptureLogCapacity> CaptureLog{};  // removed points as x*19 + y, in order
  Int16 CaptureLogLength = 0; // used entries of CaptureLog
  Int16 ChainLabelCounter = 0;  // source of labels that are not move numbers

  // The view of the board drawing.
  Int16 ViewSymmetry = 0;     // 0..7, numbered as the rotation menu
  bool SkipDrawing = false;   // set only while jumping to the last move
  Int16 BoardMargin = 0;      // pixel geometry of the last full drawing
  Int16 StoneRadius = 0;
  Int16 CellSize = 0;

  // Modes and flags of the board window.
  bool ScoringMode = false;       // end-of-game scoring is active
  bool DeadStonesMarked = false;  // a dead chain has been marked in this scoring
  bool RecordModified = false;    // the record changed since it was loaded or saved
  Int16 BlackPlayer = 0;          // 1: the built-in computer player plays Black; -1: a person
  Int16 WhitePlayer = 0;
  Int16 ComputerSides = 0;        // colours played by the computer, 0..2
};

// Point encoding of CaptureLog; the factor is 19 for every board size.
inline constexpr Int16 EncodeCapturePoint(int x, int y) { return static_cast<Int16>(x * 19 + y); }
inline constexpr void DecodeCapturePoint(int v, int& x, int& y) {
  y = (v - 1) % 19 + 1;
  x = (v - y) / 19;
}

inline bool OnBoard(int size, int x, int y) { return x >= 1 && x <= size && y >= 1 && y <= size; }

// Resets a board for a new replay: empties lines 1..N, draws the OffBoard ring, LastColor := -1,
// CurrentMove := 0, prisoners := 0. The move arrays, the capture log and the handicap stones are
// left alone. The search window passes its own board copies.
void InitGO(BoardGrid& board, BoardGrid& boardMoveNo, Int16& boardSize, Int16& lastColor,
            Int16& currentMove, Int16& blackPrisoners, Int16& whitePrisoners);
// The same on the board window's game; also leaves end-of-game scoring.
void InitGO(Game& game);

// Debug check of the invariants that hold between commands (ring intact, colours and labels
// consistent, log length and prisoners matching the capture counts). Returns an empty string
// when they hold, otherwise a description of the first one broken.
std::string CheckInvariants(const Game& game);

}  // namespace velmora

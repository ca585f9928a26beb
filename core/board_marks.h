// What the board shows over the stones besides the last-move mark: the markup of the node on the
// board (triangles, squares, circles, crosses and labels) and the next moves of its variations.
// Points are in the record's own coordinates; the view turns them with the board.
#pragma once

#include <string>
#include <vector>

#include "core/board.h"

namespace velmora {

enum class MarkKind : std::uint8_t { Triangle, Square, Circle, Cross, Label };

struct PointMark {
  MarkKind Kind = MarkKind::Triangle;
  Int16 X = 0;
  Int16 Y = 0;
  std::string Text;  // a label's text ("a", "12"), UTF-8 for drawing; empty for other kinds
  friend bool operator==(const PointMark&, const PointMark&) = default;
};

// The move of one variation that follows the node on the board: its point, its colour and its
// letter ("A" for the first child, "B" for the second, ...).
struct NextMoveMark {
  Int16 X = 0;
  Int16 Y = 0;
  Int16 Color = Black;
  char Letter = 'A';
  friend bool operator==(const NextMoveMark&, const NextMoveMark&) = default;
};

// How the next moves of the variations are shown.
enum class NextMoveStyle : std::uint8_t { Letters, FaintStones, Hidden };

// A move the engine weighs, drawn as a disc with two small lines of text: its value (a win
// rate, a score lead or an estimate, as text) and its visits (empty when the engine gives none).
// The engine's best candidate is drawn in a colour of its own.
struct CandidateMark {
  Int16 X = 0;
  Int16 Y = 0;
  std::string Value;
  std::string Visits;
  bool Best = false;
  friend bool operator==(const CandidateMark&, const CandidateMark&) = default;
};

// A stone of the principal variation shown for a candidate: faint, with its number in the line.
struct VariationStone {
  Int16 X = 0;
  Int16 Y = 0;
  Int16 Color = Black;
  int Number = 1;
  friend bool operator==(const VariationStone&, const VariationStone&) = default;
};

struct BoardMarks {
  std::vector<PointMark> Marks;
  std::vector<NextMoveMark> NextMoves;
  NextMoveStyle Style = NextMoveStyle::Letters;
  std::vector<CandidateMark> Candidates;
  std::vector<VariationStone> Variation;
  friend bool operator==(const BoardMarks&, const BoardMarks&) = default;
};

}  // namespace velmora

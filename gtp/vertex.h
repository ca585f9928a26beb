// Points and colours as the Go Text Protocol writes them. A GTP vertex is a column letter A..T
// without I (the IG1 letters) and a row number counted from the BOTTOM edge, while our board
// point (x, y) counts y from the top: on N lines, GTP row r is our y = N + 1 - r.
#pragma once

#include <string>
#include <string_view>

#include "core/board.h"
#include "core/symmetry.h"

namespace velmora::gtp {

// "B" for Black (1), "W" for White (-1).
std::string_view ColourText(Int16 colour);

// The vertex of board point (x, y) on a board of size lines ("D4"); "pass" for row 0.
std::string VertexText(int size, BoardPoint point);

// What a vertex answer names.
struct ParsedVertex {
  enum class Kind {
    Point,     // a point of the board, in Point
    Pass,
    Resign,
    OffBoard,  // a well-formed vertex that lies outside this board (Z9, A0, T19 on 9 lines)
    Invalid,   // not a vertex at all
  };
  Kind What = Kind::Invalid;
  BoardPoint Point{0, 0};
};

// Reads a vertex, "pass" or "resign" in any letter case, without surrounding blanks.
ParsedVertex ParseVertex(std::string_view text, int size);

}  // namespace velmora::gtp

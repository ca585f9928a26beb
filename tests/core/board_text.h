// Positions written as ASCII boards for the tests: "X" Black, "O" White, "." empty; the first
// text row is row 1, the first character column 1.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"
#include "core/painter.h"

namespace velmora::testing {

// A game of size n with InitGO done and the rows set; labels are given per stone as the move
// number 1..., as if each stone had been played (the flag keeps labels 0 for tests that set them).
Game GameFromRows(const std::vector<std::string>& rows);

// Board rows as text in the same notation.
std::vector<std::string> RowsOf(const Game& game);

// Records every call the rules and the replay make on the picture.
struct DrawCall {
  int x;
  int y;
  int mode;
  int mark;
  friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

class RecordingPainter final : public BoardPainter {
 public:
  void DrawPoint(const Game&, Int16 x, Int16 y, Int16 mode, Int16 mark) override {
    Calls.push_back({x, y, mode, mark});
  }
  void WriteStatusLine(const std::string& text) override {
    Status = text;
    ++StatusWrites;
  }
  void Clear() {
    Calls.clear();
    StatusWrites = 0;
  }
  std::vector<DrawCall> Calls;
  std::string Status;
  int StatusWrites = 0;
};

// Sets moves from letter pairs ("dd", "tt" a pass) into MoveX/MoveY and MoveCount.
void SetMoves(Game& game, const std::vector<std::string>& pairs);

}  // namespace velmora::testing

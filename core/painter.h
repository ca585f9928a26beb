// How the game core reaches the picture of the board: the board window implements this, tests
// record the calls, the command line ignores them.
#pragma once

#include <string>

#include "core/position.h"
#include "core/record.h"

namespace velmora {

inline constexpr Int16 EraseMode = -1;  // DrawPoint mode: erase the point, restore grid and star
inline constexpr Int16 StoneMode = 1;   // DrawPoint mode: draw the stone that Board holds there

class BoardPainter {
 public:
  virtual ~BoardPainter() = default;
  // Repaints record point (x, y) of the position in the current view; mark 1 adds the
  // last-move mark. Pure drawing: the rules never depend on it.
  virtual void DrawPoint(const Record& record, const Position& position, Int16 x, Int16 y,
                         Int16 mode, Int16 mark) = 0;
  // Rewrites the status line (UTF-8); the line shows the new text at once.
  virtual void WriteStatusLine(const std::string& text) = 0;
  // Rewrites the status line for the move the position shows; a window words it in its own
  // language, the others write StatusLineText.
  virtual void WriteMoveStatus(const Record& record, const Position& position);
};

// A painter that draws nothing, for replays without a window.
class NullPainter final : public BoardPainter {
 public:
  void DrawPoint(const Record&, const Position&, Int16, Int16, Int16, Int16) override {}
  void WriteStatusLine(const std::string&) override {}
  void WriteMoveStatus(const Record&, const Position&) override {}
};

// Draws every stone of Board, column by column: DrawPoint(x, y, 1, 0).
void DrawStones(const Record& record, const Position& position, BoardPainter& painter);

}  // namespace velmora

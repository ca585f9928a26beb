// What the game settings dialog sets up on the board window when it is confirmed.
#pragma once

#include "ui/board/board_modes.h"

namespace velmora {

class NewGameTarget {
 public:
  virtual ~NewGameTarget() = default;
  // The players of the new game (BlackPlayer, WhitePlayer, ComputerSides) are set here.
  virtual BoardModes& Modes() = 0;
  // Discards the record and sets up an empty game of boardSize lines with the standard stones
  // for handicapCount (both already checked): caption without file name, the information list
  // and the header text emptied, the board reset and drawn, RecordModified cleared.
  virtual void SetUpNewGame(Int16 boardSize, Int16 handicapCount) = 0;
  // Shows the board window and brings it to the front.
  virtual void ShowInFront() = 0;
};

}  // namespace velmora

// The modes of the board window: end-of-game scoring, the players of a new game, and whether
// the record has changes that are not saved.
#pragma once

#include "core/board.h"

namespace velmora {

struct BoardModes {
  bool ScoringMode = false;     // end-of-game scoring is active
  bool RecordModified = false;  // the record changed since it was loaded or saved
  Int16 BlackPlayer = 0;        // 1: the built-in computer player plays Black; -1: a person
  Int16 WhitePlayer = 0;
  Int16 ComputerSides = 0;  // colours played by the computer, 0..2
};

}  // namespace velmora

// The modes of the board window: end-of-game scoring, the players of a new game, and whether
// the record has changes that are not saved.
#pragma once

#include "core/board.h"

namespace velmora {

// Who plays a colour: a person at the board, or the computer player's engine.
enum class Player { Person, Computer };

struct BoardModes {
  bool ScoringMode = false;     // end-of-game scoring is active
  bool RecordModified = false;  // the record changed since it was loaded or saved
  Player BlackPlayer = Player::Person;
  Player WhitePlayer = Player::Person;
  Int16 ComputerSides = 0;  // colours played by the computer, 0..2
};

}  // namespace velmora

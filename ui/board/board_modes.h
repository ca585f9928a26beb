// The modes of the board window: end-of-game scoring and the way back from it, the players of
// a new game, and whether the record has changes that are not saved.
#pragma once

#include "core/board.h"

namespace velmora {

// The way back from scoring to the game, 対局画面に戻る. Its menu item is there from the start
// until it is first chosen; every scoring offers it again, with its button over the tool bar,
// until it is chosen. A record read or a new game ends the scoring but leaves the offer.
enum class WayBack { NotYetChosen, Offered, Chosen };

// Who plays a colour: a person at the board, or the computer player's engine.
enum class Player { Person, Computer };

struct BoardModes {
  bool ScoringMode = false;     // end-of-game scoring is active
  bool RecordModified = false;  // the record changed since it was loaded or saved
  WayBack BackToGame = WayBack::NotYetChosen;
  Player BlackPlayer = Player::Person;
  Player WhitePlayer = Player::Person;
  Int16 ComputerSides = 0;  // colours played by the computer, 0..2
  // Handicap stones Black has still to place by pressing the board before the first move.
  Int16 HandicapToPlace = 0;
  // The game against the computer ended by a resignation: the computer plays no more.
  bool GameEnded = false;
};

}  // namespace velmora

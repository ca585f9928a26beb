// What the game settings dialog sets up on the board window when it is confirmed.
#pragma once

#include <QString>

#include "ui/board/board_modes.h"

namespace velmora {

// How the game is counted at its end: territory and prisoners, or the stones and territory
// of each colour on the board (area).
enum class GameRules { Japanese, Chinese };

// How Black's handicap stones come on the board: on the star points at once, or placed one by
// one by Black before the first move.
enum class HandicapPlacement { Fixed, Free };

// The game the dialog asks for. Komi is kept as the text the record writes ("6.5", "0").
struct NewGameSetUp {
  Int16 BoardSize = 19;
  Int16 HandicapCount = 0;
  HandicapPlacement Placement = HandicapPlacement::Fixed;
  QString KomiText;  // empty: no game information at all, as a bare new record
  GameRules Rules = GameRules::Japanese;
  QString BlackName;
  QString WhiteName;
};

class NewGameTarget {
 public:
  virtual ~NewGameTarget() = default;
  // The players of the new game (BlackPlayer, WhitePlayer, ComputerSides) are set here.
  virtual BoardModes& Modes() = 0;
  // Discards the record and sets up an empty game of game.BoardSize lines (size and handicap
  // already checked): caption without file name, the information list and the header text
  // emptied, the board reset and drawn, RecordModified cleared. The standard stones go on the
  // board for a fixed handicap; a free one waits for Black's presses. With a komi, the root
  // holds the players' names, the komi, the rules, the handicap and the date.
  virtual void SetUpNewGame(const NewGameSetUp& game) = 0;
  // Shows the board window and brings it to the front.
  virtual void ShowInFront() = 0;
};

}  // namespace velmora

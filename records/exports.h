// The two texts the board window copies to the clipboard: the move list in the form of an IG1
// record, and a diagram of the position made of full-width characters. Lines in UTF-8 without
// line ends; the clipboard joins them with CR LF, the command line with LF.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"

namespace velmora {

// All moves of the record, not only those up to CurrentMove. Regenerates MoveText (GyakuHenkan).
std::vector<std::string> MoveListLines(Game& game);

// The position at CurrentMove in the record's own orientation, whatever the view symmetry.
std::vector<std::string> TextDiagramLines(const Game& game);

}  // namespace velmora

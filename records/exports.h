// The two texts the board window copies to the clipboard: the move list in the form of an IG1
// record, and a diagram of the position made of full-width characters. Lines in UTF-8 without
// line ends; the clipboard joins them with CR LF, the command line with LF.
#pragma once

#include <string>
#include <vector>

#include "core/position.h"
#include "core/record.h"

namespace velmora {

// All moves of the record in the IG1 notation, not only those up to the move shown; when the
// colours do not alternate as IG1 gives them, a header line "#手番 BBW..." names each move's.
std::vector<std::string> MoveListLines(const Record& record);

// The position at CurrentMove in the record's own orientation: the view never reaches it.
std::vector<std::string> TextDiagramLines(const Record& record, const Position& position);

}  // namespace velmora

// What the windows show of the record read last, taken from its views: the komi it gives and
// the comment of a move.
#pragma once

#include <string>
#include <string_view>

#include "records/reader.h"

namespace velmora {

// The value of the record's own KM: that of the last "KM : " line of its information list (an
// SGF record's KM property, or the line an IG1 record keeps from the SGF record it was written
// from). Empty when the record gives none. GameInfo is no help here: its KM may be an earlier
// record's.
std::string_view KomiText(const RecordViews& views);

// The comment of move `move` of the record read last, in the record's own charset, its lines
// joined by line feeds. The start (move 0) is commented by the header of an IG1 or UGF record
// and by the C values of an SGF record before the node of its first move; the moves have none
// until the game tree keeps a comment with its move.
std::string MoveCommentText(const RecordViews& views, int move);

}  // namespace velmora

// What the windows show of the record read last, taken from its views: the komi it gives and
// the comment of a move.
#pragma once

#include <string>
#include <string_view>

#include "core/record.h"
#include "records/record_views.h"

namespace velmora {

// The value of the record's own KM: that of the last KM line of its information list (an SGF
// record's KM property), or of a header line "KM : value" (what an IG1 record keeps from the
// SGF record it was written from). Empty when the record gives none.
std::string_view KomiText(const RecordViews& views);

// The comment of move `move` of the record, in the record's own charset, its C values joined by
// line feeds. An SGF record's comments come from its game tree: the node of the move, the root
// for the start (but a root that holds the first move comments that move); a move changed since
// the read has none. The start of an IG1 or UGF record is commented by its header.
std::string MoveCommentText(const RecordViews& views, const Record& record, int move);

}  // namespace velmora

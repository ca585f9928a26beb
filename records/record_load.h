// Opening a record to show it: the one road from the file to its start position that the board
// window, the command line and the corpus tests take.
#pragma once

#include <string>

#include "core/position.h"
#include "core/record.h"
#include "records/reader.h"

namespace velmora {

// Reads fileName into record (ReadRecordFile) and sets up its start position: DecodeMoves,
// ResetPosition and SetStartPosition, in this order. Nothing is drawn: the caller draws the whole
// board. A read that fails gives the start position of an empty record; a file that cannot be
// opened leaves the position as it was, and the record with its move count 0.
LoadResult LoadRecord(const std::string& fileName, Record& record, Position& position,
                      ReadMode mode, const ReaderContext& context);

}  // namespace velmora

// A record read for a command as the board window reads it, with what the read said on stderr.
#pragma once

#include <string>

#include "core/position.h"
#include "core/record.h"
#include "records/record_views.h"

namespace velmora::cli {

// A record at its start position, with the views the writer needs.
struct LoadedRecord {
  Record record;
  Position position;
  RecordViews views;
};

// A record read only in part (an SGF file cut short, a move that cannot be read) is said on
// stderr, and the command exits 1; convert refuses it unless --partial converts what was read.
enum class Partial { Refuse, Warn };

enum class Loaded { No, Whole, InPart };

// Reads game `game` of path (0: none asked for, the first). No, with a message, when the record
// cannot be used; InPart, with a message giving the number of moves read, when it holds only
// part of the file.
Loaded Load(const std::string& path, int game, LoadedRecord& loaded, Partial partial);

}  // namespace velmora::cli

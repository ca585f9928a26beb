/*
 * Reads a record file and prepares its start position, handing the reader's result back unchanged.
 */
#include "records/record_load.h"

#include "core/notation.h"
#include "core/replay.h"

namespace velmora {

LoadResult LoadRecord(const std::string& fileName, Record& record, Position& position,
                      ReadMode mode, const ReaderContext& context) {
  const LoadResult result = ReadRecordFile(fileName, record, mode, context);
  if (result.State == LoadResult::Status::CannotOpen) return result;
  DecodeMoves(record);
  // The board size comes from the record just read, so this must follow the read.
  ResetPosition(position, record.BoardSize);
  SetStartPosition(record, position);
  return result;
}

}  // namespace velmora

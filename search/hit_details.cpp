/*
 * Fills in missing hit details from the record files, holding one file's bytes at a time and
 * counting the hits it could not fill.
 */
#include "search/hit_details.h"

#include <memory>
#include <string>

#include "platform/file_io.h"
#include "records/opening_reader.h"
#include "records/reader.h"

namespace velmora {

std::size_t ReadMissingDetails(HitList& hits) {
  std::size_t missing = 0;
  std::string path;
  std::string bytes;
  bool readable = false;
  RecordOpening opening;
  for (HitEntry& hit : hits) {
    if (hit.Details) continue;
    // A failed read is remembered too, so later hits in the same file count as missing without
    // another try.
    if (hit.Path != path || path.empty()) {
      path = hit.Path;
      readable = !ReadWholeFile(path, bytes);
    }
    if (readable) {
      ReadRecordOpening(bytes, FormFromExtension(path), DuplicateMoves, opening, hit.Game);
      if (!opening.Failed) {
        hit.Details = std::make_shared<const GameDetails>(
            GameDetails{opening.Info, SignatureOfOpening(opening)});
        continue;
      }
    }
    ++missing;
  }
  return missing;
}

}  // namespace velmora

// The opening of a record as the whole reader gives it: read with every view, converted by
// DecodeMoves, the first non-empty RE line of the information list classified. The opening tests
// and the opening fuzz target hold the fast read against it; header-only, so that the fuzz
// build needs no test library.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "core/notation.h"
#include "records/opening_reader.h"
#include "records/reader.h"

namespace velmora::testing {

// The result as the whole reader's views give it: the first RE value that is not empty once
// its spaces are dropped (not the second byte of a double-byte character, which is no space).
inline GameResult ReferenceResult(const RecordViews& views) {
  for (const InformationLine& line : views.InformationList) {
    if (line.Kind != InformationKind::RE) continue;
    std::string value;
    const std::string_view read = line.Value;
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (views.Charset.IsLeadByte(static_cast<unsigned char>(read[i])) && i + 1 < read.size()) {
        value += read[i];
        value += read[++i];
      } else if (read[i] != ' ') {
        value += read[i];
      }
    }
    if (!value.empty()) return ClassifyResult(value, views.Charset.Kind);
  }
  return GameResult::Unknown;
}

inline RecordOpening ReferenceOpening(std::string_view bytes, RecordForm form, int keep) {
  Record record;
  RecordViews views;
  ReaderContext context;
  context.Views = &views;
  const LoadResult result =
      ReadRecordBytes(bytes, form, "/reference/record", record, ReadMode::Search, context);
  if (result.State != LoadResult::Status::Read) record.MoveCount = 0;
  DecodeMoves(record);
  RecordOpening opening;
  OpeningOfRecord(record, result, keep, opening);
  if (form == RecordForm::SGF) opening.Result = ReferenceResult(views);
  return opening;
}

// Empty when the two openings agree, else what differs.
inline std::string OpeningDifference(const RecordOpening& fast, const RecordOpening& full) {
  std::ostringstream d;
  if (fast.MoveCount != full.MoveCount)
    d << "move count " << fast.MoveCount << " instead of " << full.MoveCount << "; ";
  for (int k = 1; k <= std::min(fast.MoveCount, full.MoveCount); ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (fast.MoveX[i] != full.MoveX[i] || fast.MoveY[i] != full.MoveY[i]) {
      d << "move " << k << " (" << fast.MoveX[i] << "," << fast.MoveY[i] << ") instead of ("
        << full.MoveX[i] << "," << full.MoveY[i] << "); ";
      break;
    }
  }
  if (fast.BoardSize != full.BoardSize) d << "size " << fast.BoardSize << " instead of " << full.BoardSize << "; ";
  if (fast.HandicapCount != full.HandicapCount) d << "handicap count differs; ";
  if (fast.HandicapStones != full.HandicapStones) d << "handicap stones differ; ";
  if (fast.Result != full.Result)
    d << "result " << int(fast.Result) << " instead of " << int(full.Result) << "; ";
  if (fast.Failed != full.Failed) d << "failed " << fast.Failed << " instead of " << full.Failed << "; ";
  if (fast.EndedNormally != full.EndedNormally) d << "ended normally differs; ";
  return d.str();
}

}  // namespace velmora::testing

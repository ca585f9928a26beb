// The hit list: three parallel lists whose entry k belongs to hit k. lstKensakuFile shows
// "name,sym,first,last," (the file name without its folder), lstKensakuFile2 keeps the full
// path, lstKensakuFile3 keeps "path,sym,first,last,pattern", which is also the line of the
// results file. Numbers are decimal without leading zeros.
//
// Paths may contain ",", the numbers and the pattern text never do: entries are split from the
// right, so every path reads back as it was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"

namespace velmora {

struct HitEntry {
  std::string Path;         // full path of the record file
  Int16 SearchSymmetry = 0; // the variant that matched, 0..7
  Int16 FirstMove = 0;      // record move of the first pattern move
  Int16 LastMove = 0;       // record move of the last pattern move
  std::string PatternText;  // the pattern as KensakuTe wrote it
};

// The three entry forms of a hit.
std::string ShortHitEntry(const HitEntry& hit);     // lstKensakuFile
std::string FullPathHitEntry(const HitEntry& hit);  // lstKensakuFile2
std::string LongHitEntry(const HitEntry& hit);      // lstKensakuFile3

// The fields of a short entry.
struct ShortHitFields {
  std::string_view FileName;
  Int16 SearchSymmetry = 0;
  Int16 FirstMove = 0;
  Int16 LastMove = 0;
};

// Splits "path,sym,first,last,pattern". Returns an empty string on success, else what is wrong
// (fewer than four comma-ended fields, or a number field that is not a decimal integer).
std::string ParseLongHitEntry(std::string_view entry, HitEntry& hit);
// Splits "name,sym,first,last,"; the same errors.
std::string ParseShortHitEntry(std::string_view entry, ShortHitFields& fields);

struct HitList {
  std::vector<std::string> lstKensakuFile;   // shown: name and numbers
  std::vector<std::string> lstKensakuFile2;  // full paths
  std::vector<std::string> lstKensakuFile3;  // full entries, the results-file lines

  std::size_t size() const { return lstKensakuFile3.size(); }
  bool empty() const { return lstKensakuFile3.empty(); }
};

// Appends the three entries of hit.
void AppendHit(HitList& list, const HitEntry& hit);
// Appends a results-file line as it is, with its short entry and path; returns the error of
// ParseLongHitEntry and appends nothing when the line does not parse.
std::string AppendHitLine(HitList& list, std::string_view line);
// Removes hit k from the three lists.
void RemoveHit(HitList& list, std::size_t k);
void ClearHits(HitList& list);

}  // namespace velmora

#include "search/hits.h"

#include "core/notation.h"
#include "records/reader.h"

namespace velmora {
namespace {

std::string Numbers(const HitEntry& hit) {
  return std::to_string(hit.SearchSymmetry) + "," + std::to_string(hit.FirstMove) + "," +
         std::to_string(hit.LastMove) + ",";
}

// Takes the field after the last comma of rest off rest (the comma included). False when
// rest has no comma left.
bool TakeLastField(std::string_view& rest, std::string_view& field) {
  const std::size_t comma = rest.rfind(',');
  if (comma == std::string_view::npos) return false;
  field = rest.substr(comma + 1);
  rest = rest.substr(0, comma);
  return true;
}

// Splits "head,a,b,c" + tail into head and the numbers a, b, c.
std::string SplitNumbers(std::string_view rest, std::string_view& head, Int16& a, Int16& b,
                         Int16& c) {
  std::string_view fields[3];
  for (int i = 2; i >= 0; --i) {
    if (!TakeLastField(rest, fields[i])) return "fewer than four comma-ended fields";
  }
  static constexpr const char* names[3] = {"symmetry", "first move", "last move"};
  Int16* values[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    if (!ParseInt16(fields[i], *values[i]))
      return std::string("the ") + names[i] + " field \"" + std::string(fields[i]) +
             "\" is not a decimal integer";
  }
  head = rest;
  return {};
}

}  // namespace

std::string ShortHitEntry(const HitEntry& hit) {
  return std::string(FileNamePart(hit.Path)) + "," + Numbers(hit);
}

std::string FullPathHitEntry(const HitEntry& hit) { return hit.Path; }

std::string LongHitEntry(const HitEntry& hit) {
  return hit.Path + "," + Numbers(hit) + hit.PatternText;
}

std::string ParseLongHitEntry(std::string_view entry, HitEntry& hit) {
  std::string_view rest = entry;
  std::string_view pattern;
  if (!TakeLastField(rest, pattern)) return "fewer than four comma-ended fields";
  std::string_view path;
  HitEntry parsed;
  std::string error =
      SplitNumbers(rest, path, parsed.SearchSymmetry, parsed.FirstMove, parsed.LastMove);
  if (!error.empty()) return error;
  parsed.Path = std::string(path);
  parsed.PatternText = std::string(pattern);
  hit = std::move(parsed);
  return {};
}

std::string ParseShortHitEntry(std::string_view entry, ShortHitFields& fields) {
  std::string_view rest = entry;
  std::string_view after;
  if (!TakeLastField(rest, after)) return "fewer than four comma-ended fields";
  ShortHitFields parsed;
  std::string error = SplitNumbers(rest, parsed.FileName, parsed.SearchSymmetry,
                                   parsed.FirstMove, parsed.LastMove);
  if (!error.empty()) return error;
  fields = parsed;
  return {};
}

void AppendHit(HitList& list, const HitEntry& hit) {
  list.lstKensakuFile.push_back(ShortHitEntry(hit));
  list.lstKensakuFile2.push_back(FullPathHitEntry(hit));
  list.lstKensakuFile3.push_back(LongHitEntry(hit));
}

std::string AppendHitLine(HitList& list, std::string_view line) {
  HitEntry hit;
  std::string error = ParseLongHitEntry(line, hit);
  if (!error.empty()) return error;
  list.lstKensakuFile.push_back(ShortHitEntry(hit));
  list.lstKensakuFile2.push_back(hit.Path);
  list.lstKensakuFile3.emplace_back(line);
  return {};
}

void RemoveHit(HitList& list, std::size_t k) {
  if (k >= list.size()) return;
  const auto at = static_cast<std::ptrdiff_t>(k);
  list.lstKensakuFile.erase(list.lstKensakuFile.begin() + at);
  list.lstKensakuFile2.erase(list.lstKensakuFile2.begin() + at);
  list.lstKensakuFile3.erase(list.lstKensakuFile3.begin() + at);
}

void ClearHits(HitList& list) {
  list.lstKensakuFile.clear();
  list.lstKensakuFile2.clear();
  list.lstKensakuFile3.clear();
}

}  // namespace velmora

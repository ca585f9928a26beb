/*
 * Writes a hit as text and splits a results-file line back into a hit. Splitting goes from the
 * right: the pattern comes off first, then the three numbers, and whatever remains is the path
 * with its own commas. Each step that can fail returns a HitLineProblem, which tests true when
 * something is wrong and is put into words only by Reason.
 */
#include "search/hits.h"

#include "base/paths.h"
#include "base/text.h"
#include "core/notation.h"

namespace velmora {
namespace {

// The symmetry field: the symmetry, and "#" and the game after the first.
std::string SymmetryField(const HitEntry& hit) {
  std::string field = std::to_string(hit.SearchSymmetry);
  if (hit.Game > 1) field += "#" + std::to_string(hit.Game);
  return field;
}

// The three numbers with a comma after each, "3#2,15,21,", so that the pattern's text can follow
// directly. A position hit has its swap flag, 0 or 1, where a sequence hit has its last move.
std::string Numbers(const HitEntry& hit) {
  const int third = hit.Kind == HitKind::Position ? (hit.Swapped ? 1 : 0) : hit.LastMove;
  return SymmetryField(hit) + "," + std::to_string(hit.FirstMove) + "," + std::to_string(third) +
         ",";
}

// "3" or "3#2": the symmetry and the game (1 when the field names none).
bool ParseSymmetryField(std::string_view field, Int16& symmetry, int& game) {
  const std::size_t hash = field.find('#');
  // Set before the early return, so a field without "#" means the first game.
  game = 1;
  if (hash == std::string_view::npos) return ParseInt16(field, symmetry);
  std::int32_t g = 0;
  if (!ParseInt16(field.substr(0, hash), symmetry) || !ParseInt32(field.substr(hash + 1), g) ||
      g < 1)
    return false;
  game = g;
  return true;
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

// The kind given here has no effect on the message, since Reason names no field for this problem.
HitLineProblem MissingFields() { return {HitLineProblem::Kind::MissingFields, 0, {}, HitKind::Sequence}; }

// Splits "head,a,b,c" + tail into head and the numbers a (with its game), b, c.
HitLineProblem SplitNumbers(std::string_view rest, std::string_view& head, Int16& a, int& game,
                            Int16& b, Int16& c, HitKind kind) {
  std::string_view fields[3];
  // Filled from the last to the first: "a,b.sgf,3,15,21" gives "21", "15", "3" and leaves
  // "a,b.sgf" as the head.
  for (int i = 2; i >= 0; --i) {
    if (!TakeLastField(rest, fields[i])) return MissingFields();
  }
  if (!ParseSymmetryField(fields[0], a, game))
    return {HitLineProblem::Kind::NotDecimal, 0, std::string(fields[0]), kind};
  Int16* values[2] = {&b, &c};
  for (int i = 1; i < 3; ++i) {
    if (!ParseInt16(fields[i], *values[i - 1]))
      return {HitLineProblem::Kind::NotDecimal, i, std::string(fields[i]), kind};
  }
  // Without this test a flag such as 7 would pass as not swapped, because the caller compares with
  // 1 only.
  if (kind == HitKind::Position && c != 0 && c != 1)
    return {HitLineProblem::Kind::NotSwapFlag, 2, std::string(fields[2]), kind};
  head = rest;
  return {};
}

}  // namespace

std::string ShortHitEntry(const HitEntry& hit) {
  return std::string(FileNamePart(hit.Path)) + "," + Numbers(hit);
}

std::string FullPathHitEntry(const HitEntry& hit) { return hit.Path; }

std::string LongHitEntry(const HitEntry& hit) {
  // The kept line wins over the other members: changing them on a hit that was read does not
  // change its entry.
  if (!hit.ResultsLine.empty()) return hit.ResultsLine;
  return hit.Path + "," + Numbers(hit) + hit.PatternText;
}

std::string PositionHitLine(const HitEntry& hit) {
  std::string line = hit.Path + "," + SymmetryField(hit) + "," + std::to_string(hit.FirstMove) +
                     "," + (hit.Swapped ? "1" : "0");
  if (OnBoard(MaxBoardSize, hit.PlaceX, hit.PlaceY)) {
    const std::array<char, 2> letters = LettersOfPoint(hit.PlaceX, hit.PlaceY);
    line += ',';
    line.append(letters.data(), letters.size());
  }
  return line;
}

std::string HitLineProblem::Reason() const {
  static constexpr const char* sequenceNames[3] = {"symmetry", "first move", "last move"};
  static constexpr const char* positionNames[3] = {"symmetry", "move", "swap"};
  const char* const* names = Of == HitKind::Position ? positionNames : sequenceNames;
  switch (What) {
    case Kind::None:
      return {};
    case Kind::MissingFields:
      return "fewer than four comma-ended fields";
    case Kind::NotDecimal:
      // A Field outside 0..2 takes the first name instead of reading past the array.
      return std::string("the ") + names[Field >= 0 && Field < 3 ? Field : 0] + " field \"" +
             FieldText + "\" is not a decimal integer";
    case Kind::NotSwapFlag:
      return "the swap field \"" + FieldText + "\" is neither 0 nor 1";
    case Kind::UnknownKind:
      return "\"" + FieldText + "\" is not a kind of results this program reads";
  }
  return {};
}

HitLineProblem SplitLongHitEntry(std::string_view entry, HitEntry& hit, HitKind kind) {
  std::string_view rest = entry;
  std::string_view pattern;
  if (!TakeLastField(rest, pattern)) return MissingFields();
  std::string_view path;
  HitEntry parsed;
  parsed.Kind = kind;
  HitLineProblem problem = SplitNumbers(rest, path, parsed.SearchSymmetry, parsed.Game,
                                        parsed.FirstMove, parsed.LastMove, kind);
  if (problem) return problem;
  if (kind == HitKind::Position) {
    // SplitNumbers left the swap flag in LastMove, so it must be read before the move overwrites
    // it: "g.sgf,2,40,1,..." gives Swapped true and both moves 40.
    parsed.Swapped = parsed.LastMove == 1;
    parsed.LastMove = parsed.FirstMove;
  }
  parsed.Path = std::string(path);
  parsed.PatternText = std::string(pattern);
  // Replaces the whole hit, so members the line does not carry, such as Details, go back to their
  // defaults.
  hit = std::move(parsed);
  return {};
}

std::string ParseLongHitEntry(std::string_view entry, HitEntry& hit, HitKind kind) {
  return SplitLongHitEntry(entry, hit, kind).Reason();
}

HitLineProblem AppendHitLine(HitList& list, std::string_view line, HitKind kind) {
  HitEntry hit;
  HitLineProblem problem = SplitLongHitEntry(line, hit, kind);
  if (problem) return problem;
  // Set after the split, which would have cleared it.
  hit.ResultsLine = std::string(line);
  list.push_back(std::move(hit));
  return {};
}

}  // namespace velmora

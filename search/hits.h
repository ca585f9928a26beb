// The hit list: one HitEntry a hit, in the order the hits were found or read. The three entry
// forms of a hit are made from it only to be shown or saved: the short entry that the search
// window's hit list shows ("name,sym,first,last,", the file name without its folder), the full
// path, and the long entry "path,sym,first,last,pattern", which is the line of the results
// file. Numbers are decimal without leading zeros.
//
// A hit of the position search has the same forms with other numbers: "name,sym,move,swap,",
// and "path,sym,move,swap,pattern" with the position pattern's text; its first and last move
// are both the move after which the position matched (0 for the start position).
//
// A hit in a later game of a collection (game G, 2 or more) writes its symmetry field as the
// symmetry, "#" and G ("3#2"): a line of the first game is the same as ever, and a reader that
// knows no games refuses such a line, since its symmetry field is no number.
//
// Paths may contain ",", the numbers and the pattern texts never do: a long entry is split from
// the right, so every path reads back as it was written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "search/duplicates.h"

namespace velmora {


enum class HitKind : std::uint8_t { Sequence, Position };

struct HitEntry {
  std::string Path;         // full path of the record file
  Int16 SearchSymmetry = 0; // the variant that matched, 0..7
  Int16 FirstMove = 0;      // record move of the first pattern move
  Int16 LastMove = 0;       // record move of the last pattern move
  std::string PatternText;  // the pattern as FormatPatternText wrote it
  std::string ResultsLine;  // the results-file line the hit was read from, which a save writes
                            // back unchanged; empty for a hit found by a run
  HitKind Kind = HitKind::Sequence;
  bool Swapped = false;     // a position hit with black and white exchanged
  // A position hit of a search that moves the rectangle: the top-left point where it matched,
  // in the pattern's orientation; 0 for other hits.
  Int16 PlaceX = 0;
  Int16 PlaceY = 0;
  int Game = 1;             // the game of the file that matched, 1 for the first
  // The game's information and signature, for a hit of a run that keeps them
  // (PipelineOptions::Details); none for a hit read from a results file.
  std::shared_ptr<const GameDetails> Details{};
};

using HitList = std::vector<HitEntry>;

// The three entry forms of a hit.
std::string ShortHitEntry(const HitEntry& hit);     // as the hit list shows it
std::string FullPathHitEntry(const HitEntry& hit);  // the path
std::string LongHitEntry(const HitEntry& hit);      // the results-file line: ResultsLine if it has one

// The line of a position hit that velmora-cli position prints: "path,sym,move,swap" (the
// symmetry field with its game, as in the long entry), and for a hit with a place
// ",COLROW", its two letters a..s, column first, as in the pattern's text.
std::string PositionHitLine(const HitEntry& hit);

// What is wrong with a long entry that does not split, for a window to say in its own words.
struct HitLineProblem {
  enum class Kind : std::uint8_t { None, MissingFields, NotDecimal, NotSwapFlag, UnknownKind };
  Kind What = Kind::None;   // MissingFields: fewer than four comma-ended fields
  int Field = 0;            // NotDecimal: 0 the symmetry (with its game, when it has one), 1
                            // the first move (a position hit's move), 2 the last move (a
                            // position hit's swap)
  std::string FieldText;    // NotDecimal, NotSwapFlag: the field as it stands; UnknownKind: the
                            // first line, which names a kind of results not read here
  HitKind Of = HitKind::Sequence;  // the kind of hit the line was read as
  explicit operator bool() const { return What != Kind::None; }
  // In English: "the first move field "x" is not a decimal integer".
  std::string Reason() const;
};

// Splits "path,sym,first,last,pattern" (for a position hit "path,sym,move,swap,pattern"); hit
// is left alone when it does not split.
HitLineProblem SplitLongHitEntry(std::string_view entry, HitEntry& hit,
                                 HitKind kind = HitKind::Sequence);
// The same with the problem's Reason, empty on success.
std::string ParseLongHitEntry(std::string_view entry, HitEntry& hit,
                              HitKind kind = HitKind::Sequence);

// Appends the hit of a results-file line, the line kept as it is; appends nothing when the line
// does not split.
HitLineProblem AppendHitLine(HitList& list, std::string_view line,
                             HitKind kind = HitKind::Sequence);

}  // namespace velmora

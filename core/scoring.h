// End-of-game scoring of the position shown: territory is an empty region that touches stones of
// one colour only; prisoners are the game's plus the stones marked dead. The board result takes
// no komi; a record's komi gives one more result line beside it. The count works
// on a copy of the board and never changes the game's position.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/position.h"
#include "core/record.h"

namespace velmora {

// Kinds of DrawScoreMark.
inline constexpr Int16 ScoreMarkErase = -1;      // erase a dead stone as a captured one is erased
inline constexpr Int16 ScoreMarkTerritory = 1;   // a territory mark of the given colour

// How the scoring reaches the picture of the board.
class ScoreMarkPainter {
 public:
  virtual ~ScoreMarkPainter() = default;
  // Draws at record point (x, y) in the current view. kind -1 erases the point (disc in the board
  // colour, grid segments, star dot); kind 1 draws a circle of radius StoneRadius div 2 filled
  // black (colour 1) or white (colour -1).
  virtual void DrawScoreMark(const Record& record, const Position& position, Int16 x, Int16 y,
                             Int16 kind, Int16 colour) = 0;
};

class NullScoreMarkPainter final : public ScoreMarkPainter {
 public:
  void DrawScoreMark(const Record&, const Position&, Int16, Int16, Int16, Int16) override {}
};

// Per empty point: whether its region touches a White or a Black stone (0/1) and the region's
// label (0 = none).
struct ScoreRegion {
  Int16 TouchesWhite = 0;
  Int16 TouchesBlack = 0;
  Int16 RegionLabel = 0;
};
using ScoreRegionGrid = std::array<std::array<ScoreRegion, GridSpan>, GridSpan>;

// The state of one scoring of the position shown; ScoringMode is the board window's.
struct Scoring {
  bool DeadStonesMarked = false;   // a dead chain has been marked in this scoring
  BoardGrid ScoreBoard{};          // the position scored: Board with dead chains set to 0
  ScoreRegionGrid ScoreRegions{};  // work area of the territory count
  Int16 ScoreBlackPrisoners = 0;   // BlackPrisoners plus the dead White stones
  Int16 ScoreWhitePrisoners = 0;   // WhitePrisoners plus the dead Black stones
  Int16 BlackTerritory = 0;        // found by the last count
  Int16 WhiteTerritory = 0;
};

// Steps of one count, in order. ScoreRegions are cleared; unless DeadStonesMarked is set,
// ScoreBoard and the two prisoner counts start afresh from the position.
void PrepareScoreBoard(const Record& record, const Position& position, Scoring& s);
// Labels the 4-connected empty regions of ScoreBoard and gives every point of a region the union
// of the region's touch flags.
void LabelEmptyRegions(const Record& record, Scoring& s);
// Counts BlackTerritory and WhiteTerritory and draws a mark on every territory point.
void CountTerritory(const Record& record, const Position& position, Scoring& s,
                    ScoreMarkPainter& painter);
// All three steps.
void RunScoring(const Record& record, const Position& position, Scoring& s,
                ScoreMarkPainter& painter);

// The two steps of the region labelling, for the empty point (x, y) visited with the running
// counter `label`. MergeRegion joins the region of the labelled empty neighbour (x+dx, y+dy) to
// label and takes over its touch flags; SpreadRegionFlags gives every point labelled `label` the
// flags of (x, y).
void MergeRegion(Scoring& s, int n, int x, int y, int dx, int dy, Int16 label);
void SpreadRegionFlags(Scoring& s, int n, int x, int y, Int16 label);

// 1 when the last count made (x, y) Black's territory, -1 White's, 0 nobody's.
Int16 TerritoryOwner(const Scoring& s, int x, int y);
// Draws the marks of the last count again (after the picture was redrawn).
void DrawTerritoryMarks(const Record& record, const Position& position, const Scoring& s,
                        ScoreMarkPainter& painter);

// Marks the chain of the stone at (x, y) dead: its points leave ScoreBoard, are erased on the
// picture and count as prisoners of the other colour; sets DeadStonesMarked. False, with nothing
// changed, for an empty point or a chain already marked. The caller then scores again.
bool MarkDeadChain(const Record& record, const Position& position, Scoring& s, int x, int y,
                   ScoreMarkPainter& painter);
// Takes the mark back from the dead chain of the stone at (x, y): its stones count again and
// leave the prisoners. False, with nothing changed, for an empty point or a stone that is not
// marked dead. The caller redraws the board and scores again.
bool ReviveDeadChain(const Record& record, const Position& position, Scoring& s, int x, int y);

struct ScoreTotals {
  int Black = 0;  // BlackTerritory + ScoreBlackPrisoners
  int White = 0;
};
ScoreTotals TotalsOf(const Scoring& s);
// Area counting, as Chinese rules count: each colour's stones left on the board as scored (the
// chains marked dead gone) and its territory; prisoners count for nothing.
ScoreTotals AreaTotalsOf(const Scoring& s, int boardSize);
// "盤面持碁", "盤面白 3 目勝ち" or "盤面黒 3 目勝ち".
std::string ScoreResultLine(const Scoring& s);
// The seven lines of the information window, the result line last.
std::vector<std::string> ScoreResultLines(const Scoring& s);

// Komi as a record gives it (KM), in hundredths of a point: White's total gains it, Black's
// when it is negative.
struct Komi {
  int Hundredths = 0;
};
// A plain decimal number: an optional sign, at most four digits, and a fraction of one or two
// digits after a point, more only when they are zeros ("6.5", "0", "-5.5", "7", "3.75",
// "7.500000"). Nothing for anything else, nor for a komi of more points than a board of
// boardSize lines has: some servers write hundredths (KM[750] for 7.5), which no plain reading
// can tell from points.
std::optional<Komi> ParseKomi(std::string_view text, int boardSize);
// White's lead with komi, in hundredths of a point; Black leads when it is negative.
int WhiteLeadWithKomi(const Scoring& s, Komi komi);
// The same for totals counted either way.
int WhiteLeadWithKomi(ScoreTotals totals, Komi komi);
// Hundredths as a decimal number without trailing zeros: 650 is "6.5", -550 "-5.5", 0 "0".
std::string PointsText(int hundredths);
// The result with komi, after the seven lines: "白 3.5 目勝ち（コミ6.5）", "黒 0.5 目勝ち（コミ6.5）"
// or "持碁（コミ0）".
std::string KomiResultLine(const Scoring& s, Komi komi);

}  // namespace velmora

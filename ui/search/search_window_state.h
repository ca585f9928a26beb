// The search window's own data: the pattern with the search board it is entered on, the record
// of the hit shown, the state of the results file, and the choices its commands take. The run
// itself is the engine's SearchSession; the hit list is the engine's HitList.
#pragma once

#include <string>
#include <vector>

#include "core/position.h"
#include "core/record.h"
#include "records/reader.h"
#include "search/hits.h"
#include "search/pattern.h"
#include "search/position_continuations.h"
#include "search/position_matcher.h"
#include "search/run.h"
#include "search/year_profile.h"

namespace velmora {

// How an open of a results file takes its hits: in place of those in the list, or after them.
enum class ResultsOpen { InPlace, InAddition };
// Which name the overwrite save writes (ResultsSaveTarget): the current results file, or the
// one an open is about to replace (PreviousResultsName).
enum class ResultsSaveTarget { CurrentName, PreviousName };

// The parts of a run's work on its files, in the order a file goes through them, for a
// benchmark that times them: the window marks the end of each part, and the time since the
// mark before belongs to it (Begin marks the start of the run's loop).
enum class RunPart { Begin, Display, Paint, Engine, Events };

// Where the explorer's history takes the step of a run: as its only step (a pattern entered by
// hand), after the step shown (a move went deeper), or before it (a move taken back beyond the
// first step).
enum class ExplorerPlace { Fresh, After, Before };

// A step of the explorer: the pattern a finished sequence run searched, with the search board
// that shows it, and what the run left: the hit list with its folding, the continuation table
// and the years of its games.
struct ExplorerStep {
  SearchPattern Pattern;
  Position SearchBoard;
  Int16 SearchColor = -1;
  HitList Hits;
  std::vector<int> HitParents;
  FinishedRun Run;
  YearProfile Years;
};

struct SearchWindowState {
  // Pattern entry.
  SearchPattern Pattern;  // entries (variant 0), PatternEntryCount, PatternLength
  // The search board: its Board holds the colours of the entered stones, [column][row]; its
  // chain labels are reset with it and otherwise unused.
  Position SearchBoard;
  Int16 SearchColor = -1;           // colour of the last entry; -1 after a clear: Black first
  Int16 SearchSymmetry = 0;         // orientation in which the hit shown is drawn
  bool AnyShowsHitPattern = false;  // the Any button is "検索手順" (a hit was shown): a click
                                    // draws the hit's pattern instead of adding a wildcard
  // What the enabled commands follow beyond the run and the pattern itself (RefreshControls).
  // A stone has been entered or taken back (a position: its region or a point changed) since
  // the last clear, run or refresh, which leave 検索 off until then. A wildcard does not count:
  // the search takes it only once a stone follows.
  bool PatternChanged = false;
  // A hit has been shown since the last stone entered or taken back, run or clear: Any stays
  // on, whatever its role has become since.
  bool HitShown = false;
  // A results file has been read outside a run since the pattern last changed or was cleared:
  // 手順ｸﾘｱ is on even for an empty pattern.
  bool ResultsReadSinceChange = false;
  // A run has paused or ended, or a results file has been read, since the last ｵｰﾙｸﾘｱ: ｵｰﾙｸﾘｱ is
  // on outside a run, 手順ｸﾘｱ leaving it so.
  bool ResultsSinceClearAll = false;

  // The explorer's history: its steps, shallower ones first, and the one shown (ShowsStep: the
  // window shows it as it was left; else a run or an entry has moved on since).
  std::vector<ExplorerStep> ExplorerSteps;
  int ExplorerAt = -1;
  bool ShowsStep = false;
  // The years of the games of each continuation of the last run (by the key the continuation
  // table names it with: ContinuationText, or PositionContinuationKey), first hits only.
  YearProfile ContinuationYears;

  // The record of the hit shown, read into the window's own copy; its board size is 19 after a
  // clear.
  Record HitRecord;
  Int16 HitFirstMove = 0;  // first matched move of the hit shown
  RecordViews HitViews;    // what its reads show in the information window; the
                           // board record's views are never touched by them
  std::string HitBytes;    // the bytes of the file that read, for the game beside the list

  // Position mode: the pattern is a region of the board, each point black, white, empty or
  // any, found whatever order of moves led to it.
  bool PositionMode = false;
  PositionSearch PositionQuery;        // the region and its points, and the colour swap
  BoardPoint PressPoint{0, 0};         // the point a press began on, for the release that ends it
  PositionContinuations PositionNext;  // the continuations of the last run's hits
  std::vector<PositionContinuationRow> PositionRows;  // as the table shows them, marked A, B, ...

  // The results file.
  std::string ResultsFileName;      // the current results file; empty when the hits have none
  std::string PreviousResultsName;  // the current name before an open
  std::string NextResultsName;      // the file an open is about to read
  bool ResultsModified = false;     // the hit list differs from the current results file
};

}  // namespace velmora

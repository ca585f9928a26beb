// The search window's own data: the pattern with the search board it is entered on, the record
// of the hit shown, and the state of the results file. The run itself is the engine's
// SearchSession; the hit lists are the engine's HitList.
#pragma once

#include <string>

#include "core/game.h"
#include "records/reader.h"
#include "search/matcher.h"
#include "search/pattern.h"

namespace velmora {

struct KensakuState {
  // Pattern entry.
  SearchPattern Pattern;           // entries (variant 0), PatternEntryCount, PatternLength
  BoardGrid SearchBoard{};         // colours of the entered stones, [column][row]
  BoardGrid SearchBoardMoveNo{};   // reset with SearchBoard, otherwise unused
  Int16 SearchColor = -1;          // colour of the last entry; -1 after a clear: Black first
  Int16 SearchSymmetry = 0;        // orientation in which the hit shown is drawn
  Int16 SearchBoardSize = 19;      // board size of the hit's record; 19 after a clear

  // The record of the hit shown, read into the window's own copies.
  SearchRecord HitRecord;          // move texts, count, handicap and size as the reader gives
  MoveCoords HitMoveX{};           // columns of its moves (a pass is (1, 0))
  MoveCoords HitMoveY{};           // rows of its moves
  Int16 HitFirstMove = 0;          // first matched move of the hit shown
  RecordViews HitViews;            // what its reads show in the information window; the
                                   // board record's views are never touched by them

  // The results file.
  std::string ResultsFileName;      // the current results file; empty when the hits have none
  std::string PreviousResultsName;  // the current name before an open
  std::string NextResultsName;      // the file an open is about to read
  bool SaveToPreviousName = false;  // ResultsSaveTarget: the overwrite save writes
                                    // PreviousResultsName instead of the current name
  bool ResultsModified = false;     // the hit list differs from the current results file
};

}  // namespace velmora

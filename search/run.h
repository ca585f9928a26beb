// One search run: the walk, then one file at a time (its opening read, or taken from the opening
// cache, and matched), with a pause after any file and a resumption at ResumeIndex. A window
// drives it on its own thread: StartSearch, then while CheckAfterFile says Running,
// TestNextFile, let the user interface process pending events, and ask CheckAfterFile again.
// Behind it a SearchPipeline reads and matches ahead on all cores; the window takes the
// outcomes one at a time in walk order, and a pause drops what was read ahead of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/folder_watch.h"
#include "search/continuations.h"
#include "search/hits.h"
#include "search/matcher.h"
#include "search/opening_index.h"
#include "search/pattern.h"
#include "search/pipeline.h"
#include "search/position_matcher.h"
#include "search/walk.h"

namespace velmora {

// What the reads of a run did: files read, openings taken from the cache (on disk or in memory),
// identities asked of the file system, cache parts read from disk.
struct ReadCounts {
  std::size_t Read = 0;
  std::size_t FromCache = 0;
  std::size_t Checked = 0;
  std::size_t PartsLoaded = 0;
};

struct SearchSession {
  WalkResult Walk;             // the file list (Walk.Files), in walk order
  bool SearchBusy = false;     // set at the first start, cleared only by ClearSearch
  bool SearchPaused = false;   // a pause was asked for: the run stops after the current file
  bool SearchActive = false;   // a run is in progress
  std::size_t ResumeIndex = 0; // first file of a resumed run
  std::size_t CurrentIndex = 0;  // the next file to test
  std::string PatternText;       // FormatPatternText (or the position pattern's text) at the start,
                                 // stored with every hit
  HitKind Kind = HitKind::Sequence;  // the search of the run: a sequence or a position
  // Hits of the run (games), those before a pause included; with FoldDuplicates a game that is
  // the same game as an earlier hit is not counted again.
  int HitCount = 0;
  int HitsFound = 0;                // every hit, duplicates included
  GameFilter Filter;                // the games the runs test
  bool FoldDuplicates = true;       // the same game found again counts once
  DuplicateFolding Duplicates;      // the run's games so far
  ContinuationTable Continuations;  // what the run's hits went on with, so far
  bool UseCache = true;        // the runs use the opening cache (UserCacheFolder)
  unsigned Jobs = 0;           // threads that read ahead; 0: one per core
  FileError CacheProblem;      // why the last run could not use or write the cache
  std::unique_ptr<SearchPipeline> Pipeline;  // the run's reads, while it runs
  ReadCounts LastReads;                      // of the last run, once its reads ended
  std::int64_t RunStartNs = 0;  // when the runs count as started (MayKeepOpening); 0: now

  // The tree's openings kept in memory between runs, and the watch on its folders that tells
  // which of them changed: for the root and the subfolder option of IndexRoot and
  // IndexSubfolders; a run of another root or option starts them again.
  bool KeepOpenings = true;
  std::unique_ptr<OpeningIndex> Index;
  std::unique_ptr<FolderWatch> Watch;
  std::string IndexRoot;
  bool IndexSubfolders = true;
  std::size_t WatchLimit = SIZE_MAX;  // folders watched at most, below the system's own limit
  // Why the folders are not watched (the system's table of watches is full): until the root or
  // the option changes, or DropOpeningIndex, every run checks every file.
  FileError WatchProblem;
};

// Drops the openings kept in memory and the watch (and a watch problem with them).
void DropOpeningIndex(SearchSession& session);

// Starts a run, or resumes a paused one at ResumeIndex (without walking again). Both build the
// variants from the pattern; a start also empties the hit counter and the continuation table,
// which a resumption goes on with. Returns the reason when root cannot be listed; the run is
// then over at once, as with an empty file list.
FileError StartSearch(SearchSession& session, SearchPattern& pattern, const std::string& root,
                      bool subfolders);
// The same for the position search; it prepares search (its variants).
FileError StartPositionSearch(SearchSession& session, PositionSearch& search,
                              const std::string& root, bool subfolders);

// A hit in one game of a file.
struct GameHit {
  FileOutcome Outcome;
  HitEntry Hit;
  // With FoldDuplicates: the number (in DuplicateFolding's order) of the earlier hit this game
  // is the same game as, or -1; First is this hit's own number when it is a first, else -1.
  int DuplicateOf = -1;
  int First = -1;
};

struct FileStep {
  std::size_t Index = 0;  // the file tested
  // The file's outcome: CannotOpen with its reason, or that of its first game that hit (State
  // Hit), or of its first game when none did.
  FileOutcome Outcome;
  std::vector<GameHit> Hits;  // every game that hit, in the file's order
};

// Takes the outcomes of every game of the file at CurrentIndex and advances; each hit is
// counted, with its continuation, unless it is the same game as an earlier hit of the run. Call
// only while SearchActive and files remain.
FileStep TestNextFile(SearchSession& session);

enum class RunState { Running, Paused, Finished };

// The check after the start and after each file and its events: a pause request stops the run
// here (ResumeIndex becomes the next file), the end of the list finishes it; both clear
// SearchActive and stop the reads.
RunState CheckAfterFile(SearchSession& session);

// The pause button: the run stops after the file in progress.
void RequestPause(SearchSession& session);

// The clear: empties the file list and the continuation table, and leaves the run.
void ClearSearch(SearchSession& session);

// What a finished run leaves to come back to: its continuation table, its counts and the length
// of its file list.
struct FinishedRun {
  ContinuationTable Continuations;
  int HitCount = 0;
  int HitsFound = 0;
  std::size_t Files = 0;
};
FinishedRun FinishedRunOf(const SearchSession& session);
// Takes a session that no run holds back to the end of an earlier run: busy, neither active nor
// paused, with the run's table and counts. Its file list stays empty, so nothing is resumed.
void RestoreFinishedRun(SearchSession& session, const FinishedRun& run);

// The progress gauge before file index of count files: (index + 1) * 100 div count.
int ProgressPercent(std::size_t index, std::size_t count);

}  // namespace velmora

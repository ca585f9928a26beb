// A search over a folder tree on many threads, delivered in walk order. Folders are listed in
// parallel as soon as their parent is (the walk's order and rules are those of walk.h), files
// are read and matched in chunks, earliest in walk order first, each with as few system calls
// as it allows (the opening cache's identity, or an open, one read and a close), and the
// outcomes come out one at a time in walk order, whatever the number of threads, with the walk's
// problems at their places. Every game of a collection is a record with an outcome of its own,
// delivered in the file's order. With the opening cache, a file whose identity is unchanged is
// not read at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "records/opening_reader.h"
#include "search/duplicates.h"
#include "search/game_filter.h"
#include "search/pattern.h"
#include "search/walk.h"

namespace velmora {

class OpeningIndex;

// What the test of one record (one game of a file) found.
struct FileOutcome {
  enum class Result { NoHit, Hit, CannotOpen };
  Result State = Result::NoHit;
  int Game = 1;  // the game of the file, 1 for the first (and for a file that cannot be opened)
  Int16 SearchSymmetry = 0;  // for a hit: the matching variant
  // For a hit: the first and the last matched move; for a position hit both are the move after
  // which the position matched (0: the start position).
  Int16 FirstMove = 0;
  Int16 LastMove = 0;
  // For a sequence hit: Black or White, the colour the record writes for move FirstMove (the
  // side that played the pattern's first move).
  Int16 FirstColour = 0;
  // For a sequence hit: the record move after the last matched one, a point or (1, 0) for a
  // pass; (0, 0) when the record ends with the match. For a position hit: the first later move
  // inside the region, as a point of the pattern folded under its symmetries, with its player
  // in the pattern's colours in NextColour; (0, 0) and 0 when there is none.
  Int16 NextX = 0;
  Int16 NextY = 0;
  Int16 NextColour = 0;
  // For a position hit: the top-left point of the rectangle where it matched, in the pattern's
  // orientation (the drawn one for a search that does not move it).
  Int16 PlaceX = 0;
  Int16 PlaceY = 0;
  bool Swapped = false;  // for a position hit: it matched with black and white exchanged
  bool HasHandicap = false;
  GameResult Result = GameResult::Unknown;
  // The record ended as a record does (not a failed read, not an SGF stream without its ")"):
  // a window then takes the read's closing steps (placement, dialog folder).
  bool EndedNormally = false;
  FileError Error;           // for CannotOpen: why
  std::shared_ptr<const GameDetails> Details;  // for a hit of a run that keeps them
  GameKey Key;  // for a hit of a run that folds duplicates (or keeps the details)
};

// The outcome of one record's opening under a pattern whose variants are built (EndedNormally
// is the read's, which the opening does not tell: left false).
FileOutcome MatchOpening(const SearchPattern& pattern, const RecordOpening& opening);

// The test that a run applies to the opening of every record: the sequence matcher or the
// position matcher. Called on many threads at once, so it keeps no state of its own.
class RecordTest {
 public:
  virtual ~RecordTest() = default;
  // The moves the test looks at (1..MaxMoves): a read for this run alone stops there.
  virtual int MovesNeeded() const = 0;
  // Whether the test plays the positions out: it then takes the captures and the points each
  // colour held that the cache keeps (a sequence test needs neither, and they are not decoded).
  virtual bool NeedsPositions() const { return false; }
  virtual FileOutcome Test(const RecordOpening& opening) const = 0;
};

// The sequence matcher (MatchOpening) as a run's test; pattern's variants must be built.
std::shared_ptr<const RecordTest> SequenceTest(const SearchPattern& pattern);

struct PipelineOptions {
  // Threads that list, read and match. 1: no thread of its own; the caller's Next does the work.
  unsigned Jobs = 1;
  // The cache folder (UserCacheFolder); empty: no cache, every file read.
  std::string CacheFolder;
  // When the run started, in nanoseconds since the epoch: only files changed well before it
  // are kept in the cache (MayKeepOpening). 0: now.
  std::int64_t RunStartNs = 0;
  // Only games that pass it are tested; the others are no hits.
  GameFilter Filter;
  // Every hit comes with its GameKey, for the folding of duplicates.
  bool Keys = false;
  // Every hit comes with its GameDetails (and its key).
  bool Details = false;
  // The tree's openings kept in memory (for a walk): its unchanged folders are walked from it,
  // the others from disk and then kept in it. Shared with the caller, used by one run at a time.
  OpeningIndex* Index = nullptr;
};

// One step of the walk's order: a problem of the walk, or a game of a file and its outcome.
struct Delivery {
  bool IsProblem = false;
  WalkProblem Problem;
  std::string_view Folder;  // the file's folder with its "/"; Folder and Name are valid until
  std::string_view Name;    // the next call of Next
  FileOutcome Outcome;      // of game Outcome.Game
  int Games = 1;            // the file's games: its last one is delivered with Game == Games
};

class SearchPipeline {
 public:
  // pattern: its variants must be built (BuildPatternVariants); it is copied.
  SearchPipeline(const SearchPattern& pattern, PipelineOptions options);
  // Any test, shared with the caller.
  SearchPipeline(std::shared_ptr<const RecordTest> test, PipelineOptions options);
  ~SearchPipeline();  // stops
  SearchPipeline(const SearchPipeline&) = delete;
  SearchPipeline& operator=(const SearchPipeline&) = delete;

  // Walks root (a folder path) and tests every record file found. Returns the reason when root
  // itself cannot be listed; nothing is delivered then.
  FileError StartWalk(const std::string& root, bool subfolders);
  // Tests files[from..] of a list that an earlier walk made, in its order.
  void StartList(const FileList& files, std::size_t from);

  // The next step in walk order, waiting for it; false after the last.
  bool Next(Delivery& step);
  // Waits until every folder is listed and gives the walk's file list and problems.
  void WaitForWalk(WalkResult& out);
  // Files found so far, and whether every folder is listed.
  std::size_t FilesFound() const;
  bool WalkDone() const;

  // Stops the threads after the file each one has in hand; nothing is delivered after that.
  void Stop();

  // The first reason why the cache could not be used or written (for one warning); empty when
  // there was none.
  FileError CacheProblem() const;
  // Files read, and files whose openings came from the cache.
  std::size_t FilesRead() const;
  std::size_t FilesFromCache() const;
  // Files whose identities were asked of the file system to tell whether to read them (a folder
  // kept in an index asks them once more after its watch is in place, not counted), and parts
  // read from the cache folder.
  std::size_t FilesChecked() const;
  std::size_t PartsLoaded() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velmora

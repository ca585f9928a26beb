// One search run: the walk, then one file at a time (read in search mode, moves converted,
// matched), with a pause after any file and a resumption at ResumeIndex. A window drives it on
// its own thread: StartSearch, then while CheckAfterFile says Running, TestNextFile, let the
// user interface process pending events, and ask CheckAfterFile again.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/file_io.h"
#include "search/hits.h"
#include "search/matcher.h"
#include "search/pattern.h"
#include "search/walk.h"

namespace velmora {

// What the test of one file found.
struct FileOutcome {
  enum class Result { NoHit, Hit, CannotOpen };
  Result State = Result::NoHit;
  Int16 SearchSymmetry = 0;  // for a hit: the matching variant
  Int16 FirstMove = 0;       // for a hit: the first and the last matched move
  Int16 LastMove = 0;
  // The record ended as a record does (not a failed read, not an SGF stream without its ")"):
  // a window then takes the read's closing steps (placement, dialog folder).
  bool EndedNormally = false;
  FileError Error;           // for CannotOpen: why
};

// A read buffer of at most this many bytes is kept from file to file; a larger one, which only
// a large file needs, is given back after its file.
inline constexpr std::size_t KeptReadBufferBytes = 64u << 10;
// What the workers of a search run may hold in larger read buffers together.
inline constexpr std::size_t SearchReadBudgetBytes = 32u << 20;

// Shares a bound on the bytes that the workers of a run hold in read buffers: a worker waits,
// in the order asked, until its file fits in what the others leave or, for a file larger than
// the whole bound, until no other worker holds any. So the buffers never hold more than the
// bound or one file.
class ReadBudget {
 public:
  explicit ReadBudget(std::size_t bytes) : capacity_(bytes) {}
  void Acquire(std::size_t bytes);
  void Release(std::size_t bytes);

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  std::uint64_t nextTicket_ = 0;  // requests are granted in the order they come
  std::uint64_t serving_ = 0;
};

// The per-file step: reads path into record with the reader in search mode (nothing recorded),
// converts the moves and runs Kensaku3. A file that cannot be parsed is an empty record and
// gives no hit; one that cannot be opened is CannotOpen. buffer is reused from file to file up
// to KeptReadBufferBytes; a larger file is read within budget, when one is given, and its
// buffer given back after the test.
FileOutcome TestRecordFile(const std::string& path, const SearchPattern& pattern,
                           Record& record, std::string& buffer, ReadBudget* budget = nullptr);

struct SearchSession {
  WalkResult Walk;             // the file list (Walk.Files), in walk order
  bool SearchBusy = false;     // set at the first start, cleared only by ClearSearch
  bool SearchPaused = false;   // a pause was asked for: the run stops after the current file
  bool SearchActive = false;   // a run is in progress
  std::size_t ResumeIndex = 0; // first file of a resumed run
  std::size_t CurrentIndex = 0;  // the next file to test
  std::string PatternText;     // KensakuTe at the start, stored with every hit
  int HitCount = 0;            // hits of this start or resumption
  Record RecordUnderTest;      // the search's Search* record variables
  std::string ReadBuffer;      // file bytes, storage reused from file to file (small files)
};

// Starts a run, or resumes a paused one at ResumeIndex (without walking again). Both build the
// variants from the pattern and reset the hit counter. Returns the reason when root cannot be
// listed; the run is then over at once, as with an empty file list.
FileError StartSearch(SearchSession& session, SearchPattern& pattern, const std::string& root,
                      bool subfolders);

struct FileStep {
  std::size_t Index = 0;  // the file tested
  FileOutcome Outcome;
  HitEntry Hit;           // filled for a hit
};

// Tests the file at CurrentIndex and advances. Call only while SearchActive and files remain.
FileStep TestNextFile(SearchSession& session, const SearchPattern& pattern);

enum class RunState { Running, Paused, Finished };

// The check after the start and after each file and its events: a pause request stops the run here (ResumeIndex
// becomes the next file), the end of the list finishes it; both clear SearchActive.
RunState CheckAfterFile(SearchSession& session);

// The pause button: the run stops after the file in progress.
void RequestPause(SearchSession& session);

// The clear: empties the file list and leaves the run.
void ClearSearch(SearchSession& session);

// The progress gauge before file index of count files: (index + 1) * 100 div count.
int GaugePercent(std::size_t index, std::size_t count);

}  // namespace velmora

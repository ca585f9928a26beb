#include "search/run.h"

#include <sys/stat.h>

#include <algorithm>

#include "core/notation.h"
#include "records/reader.h"

namespace velmora {

void ReadBudget::Acquire(std::size_t bytes) {
  std::unique_lock lock(mutex_);
  // In the order asked: a large file waiting for the others to finish is not overtaken by
  // smaller ones for ever.
  const std::uint64_t ticket = nextTicket_++;
  released_.wait(lock, [&] {
    return ticket == serving_ && (used_ == 0 || used_ + bytes <= capacity_);
  });
  used_ += bytes;
  ++serving_;
  lock.unlock();
  released_.notify_all();
}

void ReadBudget::Release(std::size_t bytes) {
  {
    const std::lock_guard lock(mutex_);
    used_ -= bytes;
  }
  released_.notify_all();
}

namespace {

// A grant of the budget, given back when it goes.
class BudgetGrant {
 public:
  BudgetGrant(ReadBudget* budget, std::size_t bytes) : budget_(budget), bytes_(bytes) {
    if (budget_ != nullptr && bytes_ > 0) budget_->Acquire(bytes_);
  }
  ~BudgetGrant() {
    if (budget_ != nullptr && bytes_ > 0) budget_->Release(bytes_);
  }
  BudgetGrant(const BudgetGrant&) = delete;
  BudgetGrant& operator=(const BudgetGrant&) = delete;

 private:
  ReadBudget* budget_;
  std::size_t bytes_;
};

std::size_t FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size)
                                                                : 0;
}

bool RefusedForSize(const FileError& error) {
  return error.Errno == 0 && error.Reason.starts_with("larger than");
}

}  // namespace

FileOutcome TestRecordFile(const std::string& path, const SearchPattern& pattern,
                           Record& record, std::string& buffer, ReadBudget* budget) {
  // A file is read no further than the bytes granted for it: first into the kept buffer; one
  // refused there for its size again with its size granted; one that grew meanwhile, the last
  // time, with the whole read limit.
  FileOutcome outcome;
  FileError error;
  std::size_t limit = KeptReadBufferBytes;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt == 1) limit = std::clamp(FileSize(path), KeptReadBufferBytes, MaxRecordFileBytes);
    if (attempt == 2) limit = MaxRecordFileBytes;
    const BudgetGrant grant(budget, limit > KeptReadBufferBytes ? limit : 0);
    error = ReadWholeFile(path, buffer, limit);
    if (!error) {
      ReaderContext context;
      context.SearchActive = true;
      const LoadResult load =
          ReadRecordBytes(buffer, FormFromExtension(path), path, record, ReadMode::Search, context);
      if (load.State != LoadResult::Status::Read) record.MoveCount = 0;
      outcome.EndedNormally = load.State == LoadResult::Status::Read && !load.StreamRanOut;
    }
    if (buffer.capacity() > KeptReadBufferBytes) std::string().swap(buffer);
    if (!error || !RefusedForSize(error) || limit >= MaxRecordFileBytes) break;
  }
  if (error) {
    record.MoveCount = 0;
    outcome.State = FileOutcome::Result::CannotOpen;
    outcome.Error = error;
    return outcome;
  }
  Henkan(record);
  outcome.FirstMove = Kensaku3(pattern, record, outcome.SearchSymmetry, outcome.LastMove);
  if (outcome.FirstMove != 0) outcome.State = FileOutcome::Result::Hit;
  return outcome;
}

FileError StartSearch(SearchSession& session, SearchPattern& pattern, const std::string& root,
                      bool subfolders) {
  session.SearchBusy = true;
  session.PatternText = KensakuTe(pattern);
  RotKensaku(pattern);
  session.SearchActive = true;
  FileError error;
  if (session.SearchPaused) {
    session.CurrentIndex = session.ResumeIndex;
  } else {
    session.CurrentIndex = 0;
    error = FindFile(root, subfolders, session.Walk);
  }
  session.SearchPaused = false;
  session.HitCount = 0;
  return error;
}

FileStep TestNextFile(SearchSession& session, const SearchPattern& pattern) {
  FileStep step;
  step.Index = session.CurrentIndex++;
  const std::string path(session.Walk.Files[step.Index]);
  step.Outcome = TestRecordFile(path, pattern, session.RecordUnderTest, session.ReadBuffer);
  if (step.Outcome.State == FileOutcome::Result::Hit) {
    step.Hit.Path = path;
    step.Hit.SearchSymmetry = step.Outcome.SearchSymmetry;
    step.Hit.FirstMove = step.Outcome.FirstMove;
    step.Hit.LastMove = step.Outcome.LastMove;
    step.Hit.PatternText = session.PatternText;
    ++session.HitCount;
  }
  return step;
}

RunState CheckAfterFile(SearchSession& session) {
  if (session.SearchPaused) {
    session.ResumeIndex = session.CurrentIndex;
    session.SearchActive = false;
    return RunState::Paused;
  }
  if (session.CurrentIndex >= session.Walk.Files.size()) {
    session.SearchActive = false;
    return RunState::Finished;
  }
  return RunState::Running;
}

void RequestPause(SearchSession& session) { session.SearchPaused = true; }

void ClearSearch(SearchSession& session) {
  session.Walk.Files.clear();
  session.Walk.Problems.clear();
  session.SearchBusy = false;
  session.SearchPaused = false;
  session.SearchActive = false;
  session.ResumeIndex = 0;
  session.CurrentIndex = 0;
  session.HitCount = 0;
}

int GaugePercent(std::size_t index, std::size_t count) {
  if (count == 0) return 0;
  return static_cast<int>((index + 1) * 100 / count);
}

}  // namespace velmora

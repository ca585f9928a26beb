#include "search/run.h"

#include "core/notation.h"
#include "records/reader.h"

namespace velmora {

FileOutcome TestRecordFile(const std::string& path, const SearchPattern& pattern, Record& record,
                           std::string& buffer) {
  ReaderContext context;
  context.Views = nullptr;
  context.Hooks = nullptr;
  context.SearchActive = true;
  context.Buffer = &buffer;
  const LoadResult load = IG1_load(path, record, ReadMode::Search, context);
  FileOutcome outcome;
  if (load.State == LoadResult::Status::CannotOpen) {
    outcome.State = FileOutcome::Result::CannotOpen;
    outcome.Error = load.Error;
    return outcome;
  }
  if (load.State != LoadResult::Status::Read) record.MoveCount = 0;
  outcome.EndedNormally = load.State == LoadResult::Status::Read && !load.StreamRanOut;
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

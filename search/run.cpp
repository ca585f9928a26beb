/*
 * Drives a search over a SearchSession: starts or resumes it, hands out the results file by file,
 * and ends or clears it. After a start, the caller alternates TestNextFile and CheckAfterFile
 * while the latter answers Running. RequestPause only sets a flag, which the next CheckAfterFile
 * acts on and which turns the following start into a resumption. The session holds the shared
 * state: the pipeline that reads, the file list and the position in it, the counts, and the
 * opening index with its folder watch, which can serve several runs.
 */
#include "search/run.h"

#include <cerrno>
#include <thread>

#include "platform/folder_reads.h"

namespace velmora {

namespace {

// A watch refused for a full table of watches: the runs check every file from now on.
void NoteWatchLimit(SearchSession& session) {
  if (!session.Watch || !session.Watch->LimitReached()) return;
  session.WatchProblem = SystemError(ENOSPC, "too many folders watched: ");
  // An index without a watch would not learn of changes, so both go; WatchProblem then keeps
  // IndexForRun from making a new pair.
  session.Index.reset();
  session.Watch.reset();
}

// The reads end: their cache problem stays for the window's warning.
void EndReads(SearchSession& session) {
  if (!session.Pipeline) return;
  session.Pipeline->Stop();
  if (FileError e = session.Pipeline->CacheProblem()) session.CacheProblem = e;
  const SearchPipeline& p = *session.Pipeline;
  session.LastReads = {p.FilesRead(), p.FilesFromCache(), p.FilesChecked(), p.PartsLoaded()};
  session.Pipeline.reset();
  // Only after the pipeline is gone, since it was given a pointer to the index that this call may
  // destroy.
  NoteWatchLimit(session);
}

// The index of a walk of root: made, with its watch, for a new root or option; else told what
// changed since the last run. None while the folders cannot be watched.
OpeningIndex* IndexForRun(SearchSession& session, const std::string& root, bool subfolders) {
  if (!session.KeepOpenings) {
    DropOpeningIndex(session);
    return nullptr;
  }
  // An index serves one root and one subfolder setting. Dropping it also clears WatchProblem, so a
  // new root gets a fresh try, and clears IndexRoot, so the root is stored afterwards.
  if (session.IndexRoot != root || session.IndexSubfolders != subfolders) {
    DropOpeningIndex(session);
    session.IndexRoot = root;
    session.IndexSubfolders = subfolders;
  }
  NoteWatchLimit(session);
  if (session.WatchProblem) return nullptr;
  if (!session.Index) {
    session.Watch = std::make_unique<FolderWatch>(session.WatchLimit);
    if (FileError e = session.Watch->StartProblem()) {
      session.WatchProblem = e;
      session.Watch.reset();
      return nullptr;
    }
    session.Index = std::make_unique<OpeningIndex>();
    // The lambda holds a bare pointer, so the watch has to outlive the index; where both are
    // dropped, the index is reset first.
    session.Index->WatchFolder = [watch = session.Watch.get()](const std::string& folder) {
      return !watch->Add(folder);
    };
    return session.Index.get();
  }
  // Reached only with an index kept from an earlier run; a new one has nothing to mark and has
  // returned above.
  const FolderChanges changes = session.Watch->TakeChanges();
  if (changes.Everything) session.Index->MarkAllChanged();
  for (const std::string& folder : changes.Folders) session.Index->MarkChanged(folder);
  return session.Index.get();
}

// Starts or resumes the run of test.
FileError StartRun(SearchSession& session, std::shared_ptr<const RecordTest> test,
                   const std::string& root, bool subfolders) {
  session.SearchActive = true;
  EndReads(session);
  // Cleared after EndReads, which may just have stored the problem of the previous reads.
  session.CacheProblem = {};
  PipelineOptions options;
  // hardware_concurrency may return 0 when the number is unknown; max turns that into one job.
  options.Jobs = session.Jobs != 0 ? session.Jobs : std::max(1u, std::thread::hardware_concurrency());
  if (session.UseCache) options.CacheFolder = UserCacheFolder();
  options.Filter = session.Filter;
  options.Details = true;  // the hit list shows the games, and duplicates fold
  options.RunStartNs = session.RunStartNs;
  // A resumption reads a list: the index serves walks.
  if (!session.SearchPaused) options.Index = IndexForRun(session, root, subfolders);
  auto pipeline = std::make_unique<SearchPipeline>(std::move(test), options);
  FileError error;
  if (session.SearchPaused) {
    // A resumption goes on with the hits and continuations found before the pause.
    session.CurrentIndex = session.ResumeIndex;
    // Reads the stored list instead of walking again, so indexes into Walk.Files keep their
    // meaning: after a pause with 40 files tested, ResumeIndex is 40, the first untested file.
    pipeline->StartList(session.Walk.Files, session.ResumeIndex);
  } else {
    session.CurrentIndex = 0;
    session.HitCount = 0;
    session.HitsFound = 0;
    session.Duplicates.Clear();
    error = pipeline->StartWalk(root, subfolders);
    if (error) {
      // With the list empty and CurrentIndex 0, CheckAfterFile answers Finished after a failed
      // start.
      session.Walk.Files.clear();
      session.Walk.Problems.clear();
    } else {
      // The window counts the files before the first one.
      pipeline->WaitForWalk(session.Walk);
    }
  }
  if (!error) session.Pipeline = std::move(pipeline);
  // Cleared only after the branches above have read it; left set, it would make the first
  // CheckAfterFile pause again.
  session.SearchPaused = false;
  return error;
}

}  // namespace

FileError StartSearch(SearchSession& session, SearchPattern& pattern, const std::string& root,
                      bool subfolders) {
  // CheckAfterFile ends SearchActive but leaves SearchBusy set, also after the last file;
  // ClearSearch resets it.
  session.SearchBusy = true;
  session.Kind = HitKind::Sequence;
  session.PatternText = FormatPatternText(pattern);
  BuildPatternVariants(pattern);
  // A resumption goes on counting the continuations of the hits before the pause.
  if (!session.SearchPaused) StartContinuations(session.Continuations, pattern);
  return StartRun(session, SequenceTest(pattern), root, subfolders);
}

FileError StartPositionSearch(SearchSession& session, PositionSearch& search,
                              const std::string& root, bool subfolders) {
  session.SearchBusy = true;
  session.Kind = HitKind::Position;
  session.PatternText = PositionPatternText(search.Pattern);
  // PositionTest needs the variants and placements built. No continuation table is started, as
  // TestNextFile counts continuations for sequence hits alone.
  PreparePositionSearch(search);
  return StartRun(session, PositionTest(search), root, subfolders);
}

// Reads deliveries up to the file's last game, then counts its hits. The path comes from
// CurrentIndex, so deliveries must arrive in the order of Walk.Files. Of three games with hits in
// the second and third, Outcome is first the miss of game 1, then the hit of game 2, and Hits
// holds two entries.
FileStep TestNextFile(SearchSession& session) {
  FileStep step;
  step.Index = session.CurrentIndex++;
  Delivery delivery;
  for (int game = 1;; ++game) {
    bool delivered = false;
    // Problem deliveries are skipped without advancing game. The loop ends with delivered false
    // when there is no pipeline or Next has nothing more.
    while (session.Pipeline && (delivered = session.Pipeline->Next(delivery)) &&
           delivery.IsProblem) {
    }
    if (!delivered) {
      step.Outcome = {};
      step.Outcome.State = FileOutcome::Result::CannotOpen;  // the reads were stopped
      step.Outcome.Error = {0, "the search was stopped"};
      step.Hits.clear();
      return step;
    }
    const bool last = delivery.Outcome.Game >= delivery.Games;
    if (delivery.Outcome.State == FileOutcome::Result::Hit) {
      // Copied before the next line moves the outcome away.
      if (step.Hits.empty()) step.Outcome = delivery.Outcome;
      step.Hits.push_back({std::move(delivery.Outcome), {}});
    } else if (game == 1) {
      step.Outcome = std::move(delivery.Outcome);
    }
    if (last) break;
  }
  for (GameHit& hit : step.Hits) {
    const FileOutcome& outcome = hit.Outcome;
    hit.Hit.Path = session.Walk.Files[step.Index];
    hit.Hit.SearchSymmetry = outcome.SearchSymmetry;
    hit.Hit.Game = outcome.Game;
    hit.Hit.FirstMove = outcome.FirstMove;
    hit.Hit.LastMove = outcome.LastMove;
    hit.Hit.PatternText = session.PatternText;
    hit.Hit.Kind = session.Kind;
    hit.Hit.Swapped = outcome.Swapped;
    hit.Hit.PlaceX = outcome.PlaceX;
    hit.Hit.PlaceY = outcome.PlaceY;
    hit.Hit.Details = outcome.Details;
    ++session.HitsFound;
    if (session.FoldDuplicates) {
      // A result of 0 or more marks a duplicate, which counts in HitsFound but not in HitCount or
      // the continuations: keys A, B, A give 3 found and 2 counted.
      hit.DuplicateOf = session.Duplicates.Add(outcome.Key);
      if (hit.DuplicateOf >= 0) continue;
      hit.First = session.Duplicates.Firsts() - 1;
    }
    ++session.HitCount;
    if (session.Kind == HitKind::Sequence) AddContinuation(session.Continuations, outcome);
  }
  return step;
}

RunState CheckAfterFile(SearchSession& session) {
  // Tested before the end of the list, so a pause requested during the last file still answers
  // Paused. SearchPaused stays set for the next start to see.
  if (session.SearchPaused) {
    session.ResumeIndex = session.CurrentIndex;
    session.SearchActive = false;
    EndReads(session);
    return RunState::Paused;
  }
  if (session.CurrentIndex >= session.Walk.Files.size()) {
    session.SearchActive = false;
    EndReads(session);
    return RunState::Finished;
  }
  return RunState::Running;
}

void RequestPause(SearchSession& session) { session.SearchPaused = true; }

void DropOpeningIndex(SearchSession& session) {
  EndReads(session);  // no run's reads go on with it
  session.Index.reset();
  session.Watch.reset();
  session.IndexRoot.clear();
  // Cleared after EndReads, which may itself note a watch problem that must not block the next
  // index.
  session.WatchProblem = {};
}

// Index and Watch are not reset here, so the next walk of the same root can use them again.
void ClearSearch(SearchSession& session) {
  EndReads(session);
  session.Walk.Files.clear();
  session.Walk.Problems.clear();
  session.SearchBusy = false;
  session.SearchPaused = false;
  session.SearchActive = false;
  session.ResumeIndex = 0;
  session.CurrentIndex = 0;
  session.HitCount = 0;
  session.HitsFound = 0;
  session.Duplicates.Clear();
  session.Continuations = ContinuationTable{};
}

FinishedRun FinishedRunOf(const SearchSession& session) {
  return {session.Continuations, session.HitCount, session.HitsFound, session.Walk.Files.size()};
}

void RestoreFinishedRun(SearchSession& session, const FinishedRun& run) {
  // Must come first, as it zeroes what is restored below. Walk.Files stays empty, because a
  // FinishedRun keeps the number of files and not their names.
  ClearSearch(session);
  session.SearchBusy = true;
  session.HitCount = run.HitCount;
  session.HitsFound = run.HitsFound;
  session.Continuations = run.Continuations;
}

// index counts from 0, hence the + 1: of 3 files, index 0 gives 33, rounded down, and index 2
// gives 100.
int ProgressPercent(std::size_t index, std::size_t count) {
  if (count == 0) return 0;
  return static_cast<int>((index + 1) * 100 / count);
}

}  // namespace velmora

// The search run, on the user-interface thread: the walk, then one file at a time with the
// progress bar, the status label and the hit counter, and the pending events processed after each
// file, so that the user can pause the run, look at hits or open them meanwhile.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>

#include "base/paths.h"
#include "records/reader.h"
#include "search/position_continuations.h"
#include "search/year_profile.h"
#include "ui/common/board_image.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"
#include "ui/search/run_pacer.h"
#include "ui/search/search_window.h"

namespace velmora {
namespace {

constexpr int HitListMilliseconds = 100;
// Events of the window system are taken at least this often during a run; posted events
// (a click that a button's handler queued, a deferred call) after every file.
constexpr int WindowEventsMilliseconds = 1;

// Whether path lies directly in folder (as FolderOf names it), without building its folder.
bool LiesIn(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() + 1 && path.starts_with(folder) &&
         path[folder.size()] == '/' && path.find('/', folder.size() + 1) == std::string_view::npos;
}

}  // namespace

void SearchWindow::ShowCounter(int hits, std::size_t files) {
  hitCountLabel_->setText(tr("ヒット件数 %1 / %2").arg(hits).arg(files));
}

bool SearchWindow::WalkForRun() {
  // The whole file list is built before the first file is read.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string root = SearchRoot();
  const FileError error = StartSessionRun();
  RefreshControls();  // before the messages below: the run has started
  QGuiApplication::restoreOverrideCursor();
  if (error) {
    dialogs_.Error(
        this, tr("フォルダ「%1」を読めません。\n%2").arg(ShownName(root), FileErrorReason(error)));
  } else if (session_.Walk.Files.empty()) {
    dialogs_.Information(this, tr("検索する棋譜ファイルがありません"));
  }
  return !error;
}

void SearchWindow::RunSearch() {
  // A 再開 clicked in the moment between a pause and the end of the loop that it stops.
  if (runLoopActive_) return;
  setCursor(Qt::WaitCursor);
  program_.SearchActive = true;
  runResumed_ = session_.SearchPaused;
  state_.PatternChanged = false;
  state_.HitShown = false;
  if (runResumed_) {
    StartSessionRun();
    RefreshControls();  // once started: until then the session is still paused
  } else {
    // The list shows this run's hits; the explorer's history takes its step where the click
    // that asked for it says.
    runStepPlace_ = std::exchange(nextStepPlace_, ExplorerPlace::Fresh);
    state_.ShowsStep = false;
    StartHitList();
    WalkForRun();
  }
  unreadableFiles_ = 0;
  const std::size_t m = session_.Walk.Files.size();
  // A resumed run goes on counting the hits of the run before its pause.
  ShowCounter(session_.HitCount, m);
  // The board shows the pattern and, from the first refresh on, the marks of what followed it.
  marksOnBoard_ = true;
  ShowContinuations();
  boardImage_->RepaintNow();
  continuationTimer_->start();

  // The hit list gets its new entries a few times a second: each addition makes the list lay
  // out all its entries again, which a hit in every file would make the run's main cost.
  QElapsedTimer sinceHitsShown;
  sinceHitsShown.start();
  RunPacer pacer({runStatusLabel_, progress_, hitCountLabel_, hitList_}, frameMilliseconds_, [&] {
    ShowPendingRunState();
    if (sinceHitsShown.elapsed() < HitListMilliseconds) return;
    FlushHitItems();
    sinceHitsShown.start();
  });
  pacer.Begin();
  runLoopActive_ = true;
  // The pending events are processed after every file: those already posted at once, those the
  // window system brings at least every millisecond (and after the first and the last file),
  // which no user tells from every file and which costs more than the file itself.
  QElapsedTimer sinceWindowEvents;
  sinceWindowEvents.start();
  MarkPart(RunPart::Begin);
  RunState state;
  while ((state = CheckAfterFile(session_)) == RunState::Running) {
    const std::size_t i = session_.CurrentIndex;
    progress_->setValue(ProgressPercent(i, m));
    // The status label shows the file from the moment anyone can see it: its next paint, the window
    // system's events, an observer.
    labelFile_ = i;
    if (fileObserver_) {
      ShowPendingRunState();
      fileObserver_(i);
    }
    MarkPart(RunPart::Display);
    pacer.Tick();
    MarkPart(RunPart::Paint);
    const FileStep step = TestNextFile(session_);
    MarkPart(RunPart::Engine);
    AfterFileRead(step);
    for (const GameHit& hit : step.Hits) {  // every game of the file that hit
      RecordHit(hit);
      // The first hit shows at once, the others with the list's next update.
      if (hitItems_.empty()) FlushHitItems();
      // The same game found again counts once, in the tables as in the counter.
      if (hit.DuplicateOf >= 0) continue;
      AddHitYear(hit);
      if (state_.PositionMode) state_.PositionNext.Add(hit.Outcome);
    }
    MarkPart(RunPart::Display);
    // All of them after the first and the last file, as after every file of a short run.
    if (sinceWindowEvents.elapsed() >= WindowEventsMilliseconds || i == 0 || i + 1 == m) {
      ShowPendingRunState();
      QCoreApplication::processEvents();
      sinceWindowEvents.start();
    } else {
      QCoreApplication::sendPostedEvents();
    }
    MarkPart(RunPart::Events);
  }
  runLoopActive_ = false;
  continuationTimer_->stop();
  ShowContinuations();
  ShowPendingRunState();
  if (state == RunState::Finished && !state_.PositionMode) KeepExplorerStep();
  FinishRun(state);
  FlushHitItems();
  pacer.End();
  MarkPart(RunPart::Paint);
  lastRunPaints_ = pacer.Paints();
}

void SearchWindow::AfterFileRead(const FileStep& step) {
  const std::string_view path = session_.Walk.Files[step.Index];
  if (step.Outcome.State == FileOutcome::Result::CannotOpen) {
    // Reported and skipped: the run goes on with the next file.
    ++unreadableFiles_;
    labelFile_ = NoFile;
    runStatusLabel_->setText(
        tr("%1 を開けません: %2").arg(ShownName(path), FileErrorReason(step.Outcome.Error)));
    return;
  }
  // The reader's effects on the windows: the information window shows its first list, empty
  // while a run reads; a record that ended normally places it beside this window and names
  // the folder the board window's open dialog starts in.
  information_.ClearForRead();
  if (step.Outcome.EndedNormally) {
    placeInformation_ = true;  // at the next moment anyone can see it
    if (!LiesIn(path, program_.OpenDialogFolder)) program_.OpenDialogFolder = FolderOf(path);
  }
}

void SearchWindow::ShowPendingRunState() {
  if (labelFile_ != NoFile) {
    runStatusLabel_->setText(tr("%1検索中").arg(FromUtf8(session_.Walk.Files[labelFile_])));
    labelFile_ = NoFile;
  }
  if (placeInformation_) {
    information_.PlaceBeside(*this);
    placeInformation_ = false;
  }
}

void SearchWindow::MarkResultsModified() {
  if (state_.ResultsModified) return;
  setWindowTitle(windowTitle() + u'*');
  state_.ResultsModified = true;
  RefreshControls();
}

void SearchWindow::RecordHit(const GameHit& hit) {
  MarkResultsModified();
  // A duplicate goes under the first hit of its game.
  int parent = -1;
  if (hit.DuplicateOf >= 0 && static_cast<std::size_t>(hit.DuplicateOf) < firstHits_.size())
    parent = firstHits_[static_cast<std::size_t>(hit.DuplicateOf)];
  if (hit.First >= 0) {
    if (firstHits_.size() <= static_cast<std::size_t>(hit.First))
      firstHits_.resize(static_cast<std::size_t>(hit.First) + 1, -1);
    firstHits_[static_cast<std::size_t>(hit.First)] = static_cast<int>(hits_.size());
  }
  hits_.push_back(hit.Hit);  // the list shows it at its next update
  hitParents_.push_back(parent);
  ShowCounter(session_.HitCount, session_.Walk.Files.size());
}

void SearchWindow::AddHitYear(const GameHit& hit) {
  const std::string key =
      state_.PositionMode
          ? PositionContinuationKey(hit.Outcome)
          : ContinuationText(ContinuationOf(hit.Outcome, session_.Continuations.Symmetries));
  state_.ContinuationYears.Add(key, hit.Hit.Details ? YearOfGame(hit.Hit.Details->Info) : 0);
}

void SearchWindow::FinishRun(RunState state) {
  QString text = state == RunState::Paused ? tr("検索を中断しました") : tr("検索を終了しました");
  if (unreadableFiles_ > 0) text += tr("\n開けなかったファイル %1 件").arg(unreadableFiles_);
  // The run went on without the opening cache, or without keeping what it read in it.
  if (session_.CacheProblem) text += tr("\nキャッシュを使えません");
  // Once: the folders cannot be watched, so every run checks every file again.
  if (session_.WatchProblem && !watchProblemTold_) {
    text += session_.WatchProblem.Errno == ENOSPC
                ? tr("\nフォルダの監視数がシステムの上限 (max_user_watches) "
                     "に達しました。検索のたびにすべてのファイルを確かめます")
                : tr("\nフォルダを監視できません: %1\n検索のたびにすべてのファイルを確かめます")
                      .arg(FileErrorReason(session_.WatchProblem));
    watchProblemTold_ = true;
  }
  runStatusLabel_->setText(text);
  state_.ResultsSinceClearAll = true;
  program_.SearchActive = false;
  setCursor(Qt::ArrowCursor);
  RefreshControls();
  if (state_.PositionMode) ShowPositionContinuations();
}

void SearchWindow::PauseSearch() {
  if (!runLoopActive_) return;  // the button belongs to a run in progress
  RequestPause(session_);
  state_.ResultsSinceClearAll = true;
  RefreshControls();
}

}  // namespace velmora

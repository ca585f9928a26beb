// Results files: the hit list saved as one line per hit and read back in place of the hits or
// in addition to them, the five recent results files, and the full clear of pattern and hits.
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <algorithm>

#include "base/paths.h"
#include "records/reader.h"
#include "search/hit_details.h"
#include "search/hit_export.h"
#include "search/results_file.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/program_state.h"
#include "ui/common/recent_file_items.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_window.h"

namespace velmora {
namespace {

const char* const ResultsFilter = QT_TRANSLATE_NOOP("velmora::SearchWindow", "検索結果|*.vel");
const char* const ChangedQuestion =
    QT_TRANSLATE_NOOP("velmora::SearchWindow", "%1 は検索結果が変更されています。保存しますか?");
const char* const ResultsChangedQuestion =
    QT_TRANSLATE_NOOP("velmora::SearchWindow", "%1 は結果が変更されています。保存しますか?");

const char* const SgfFilter = QT_TRANSLATE_NOOP("velmora::SearchWindow", "SGF棋譜|*.sgf");
const char* const TableFilter = QT_TRANSLATE_NOOP("velmora::SearchWindow", "表|*.tsv");
const char* const LeftOutMessage =
    QT_TRANSLATE_NOOP("velmora::SearchWindow", "次の棋譜に問題がありました:\n%1");

QString NamePart(const std::string& name) { return ShownName(FileNamePart(name)); }

// The problems of an export, a line each, for the message that tells them.
QString ProblemLines(const HitExport& written) {
  QStringList lines;
  for (const ExportProblem& problem : written.Problems)
    lines << ShownName(ExportProblemText(problem));
  return lines.join(u'\n');
}

}  // namespace

QString SearchWindow::BadLineReason(const HitLineProblem& problem) const {
  switch (problem.What) {
    case HitLineProblem::Kind::MissingFields:
      return tr("カンマで区切られた欄が4つありません");
    case HitLineProblem::Kind::NotSwapFlag:
      return tr("白黒反転の欄「%1」が0でも1でもありません").arg(ShownName(problem.FieldText));
    case HitLineProblem::Kind::UnknownKind:
      return tr("「%1」はこのプログラムが読める検索結果の種類ではありません")
          .arg(ShownName(problem.FieldText));
    case HitLineProblem::Kind::None:
    case HitLineProblem::Kind::NotDecimal:
      break;
  }
  const bool position = problem.Of == HitKind::Position;
  const QString fields[3] = {tr("向き"), position ? tr("局面の手数") : tr("最初の一致手"),
                             position ? tr("白黒反転") : tr("最後の一致手")};
  const int field = problem.Field >= 0 && problem.Field < 3 ? problem.Field : 0;
  return tr("%1の欄「%2」が整数ではありません").arg(fields[field], ShownName(problem.FieldText));
}

void SearchWindow::ShowRecentResultFiles() {
  ShowRecentFileItems(recentResultActions_, program_.Settings.RecentResultFiles);
}

void SearchWindow::AddRecentResultFile(const std::string& name) {
  AddRecentFile(program_.Settings.RecentResultFiles, name);
  ShowRecentResultFiles();
}

void SearchWindow::SetResultsCaption(const std::string& name, bool modified) {
  QString caption = tr("検索碁盤");
  if (!name.empty()) caption += tr("（%1）").arg(FromUtf8(name));
  if (modified) caption += u'*';
  setWindowTitle(caption);
}

bool SearchWindow::RefuseResultsName(const std::string& name) {
  if (IsResultsFileName(name)) return false;
  dialogs_.Information(this, tr("「%1」は検索結果ファイルではありません。\n"
                                "検索結果ファイルの拡張子は .vel または .VEL です。")
                                 .arg(NamePart(name)));
  return true;
}

bool SearchWindow::WriteResults(const std::string& name) {
  // Crash-safe: the old file stays whole until the new one is complete.
  const HitKind kind = state_.PositionMode ? HitKind::Position : HitKind::Sequence;
  if (const FileError error = WriteResultsFile(name, hits_, kind)) {
    dialogs_.Error(this, CannotSaveMessage(name, error));
    return false;
  }
  return true;
}

bool SearchWindow::AskToSaveResults(ResultsSaveTarget target, const QString& question) {
  // Yes saves, and a save that did not happen stops the command, so the hits are not lost.
  const std::string& name = target == ResultsSaveTarget::PreviousName ? state_.PreviousResultsName
                                                                      : state_.ResultsFileName;
  const Answer answer = dialogs_.AskYesNoCancel(this, question.arg(NamePart(name)));
  if (answer == Answer::No) return true;
  if (answer == Answer::Cancel) return false;
  return SaveResults(target);
}

void SearchWindow::OpenResults(ResultsOpen how) {
  state_.PreviousResultsName = std::exchange(state_.ResultsFileName, {});
  FileDialogRequest request;
  request.Title = tr("検索結果ファイルを開く");
  request.Folder = FromUtf8(FolderOf(state_.PreviousResultsName));
  request.Filter = ToolkitFilter(tr(ResultsFilter));
  const std::optional<QString> chosen = dialogs_.OpenFileName(this, request);
  if (!chosen) {
    state_.ResultsFileName = state_.PreviousResultsName;
    return;
  }
  state_.NextResultsName = ToUtf8(*chosen);
  if (state_.ResultsModified && how != ResultsOpen::InAddition &&
      !AskToSaveResults(ResultsSaveTarget::PreviousName, tr(ChangedQuestion))) {
    if (state_.ResultsFileName.empty()) state_.ResultsFileName = state_.PreviousResultsName;
    state_.PreviousResultsName.clear();
    return;
  }
  LoadResults(state_.NextResultsName, how);
}

void SearchWindow::OpenRecentResults(int index) {
  if (index < 0 || index >= RecentFileCount) return;
  state_.NextResultsName = program_.Settings.RecentResultFiles[static_cast<std::size_t>(index)];
  if (state_.NextResultsName.empty() || !RegularFileExists(state_.NextResultsName)) return;
  state_.PreviousResultsName = state_.ResultsFileName;
  if (state_.ResultsModified) {
    if (!AskToSaveResults(ResultsSaveTarget::PreviousName, tr(ResultsChangedQuestion))) return;
    state_.PreviousResultsName.clear();
  }
  LoadResults(state_.NextResultsName, ResultsOpen::InPlace);
}

void SearchWindow::LoadResults(const std::string& fileName, ResultsOpen how) {
  AddRecentResultFile(fileName);
  const std::string before =
      state_.ResultsFileName.empty() ? state_.PreviousResultsName : state_.ResultsFileName;
  if (RefuseResultsName(fileName)) {
    state_.ResultsFileName = before;
    return;
  }
  // The file is read whole first: one that cannot be read changes nothing.
  HitList read;
  const ResultsLoad load = ReadResultsFile(fileName, read);
  if (load.Io) {
    state_.ResultsFileName = before;
    dialogs_.Error(this, CannotOpenMessage(fileName, load.Io));
    return;
  }
  const bool inPlace = how != ResultsOpen::InAddition;
  // The hit list holds one kind of hits: a file of the other kind goes in place of them, or in
  // addition to none.
  const bool otherKind = (load.Kind == HitKind::Position) != state_.PositionMode;
  if (otherKind && !inPlace && !hits_.empty()) {
    state_.ResultsFileName = before;
    dialogs_.Error(
        this,
        (load.Kind == HitKind::Position
             ? tr("検索結果ファイル「%1」は局面検索の結果です。手順検索の結果には追加できません。")
             : tr("検索結果ファイル「%1」は手順検索の結果です。局面検索の結果には追加できません。"))
            .arg(ShownName(fileName)));
    return;
  }
  if (otherKind && !runLoopActive_ && !session_.SearchBusy) {
    SetPositionMode(load.Kind == HitKind::Position);
  } else if (otherKind) {
    // A run of the other kind holds the window: its hits stay apart from the file's.
    state_.ResultsFileName = before;
    dialogs_.Error(
        this,
        tr("検索結果ファイル「%1」は別の種類の検索の結果です。検索を終えてから開いてください。")
            .arg(ShownName(fileName)));
    return;
  }
  if (inPlace) {
    hits_.clear();
    firstHits_.clear();  // the run's firsts are no longer in the list
    // A file read only up to a malformed line is not the window's file: saving the hits under
    // its name would drop the lines after that one.
    state_.ResultsModified = load.BadLine != 0;
    state_.ResultsFileName = load.BadLine == 0 ? fileName : std::string();
  } else {
    state_.ResultsModified = true;
    state_.ResultsFileName = state_.PreviousResultsName;
  }
  SetResultsCaption(state_.ResultsFileName, state_.ResultsModified);
  // The games of the hits, for the list's columns and the folding: a hit whose record cannot
  // be read shows its file only.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  ReadMissingDetails(read);
  QGuiApplication::restoreOverrideCursor();
  const std::size_t kept = hits_.size();
  for (HitEntry& hit : read) hits_.push_back(std::move(hit));
  RefoldHits();
  RebuildHitItems();
  hitDetails_->clear();
  // The counter tells the games the list took from the file, as it tells those a run found.
  const auto games =
      std::count(hitParents_.begin() + static_cast<std::ptrdiff_t>(kept), hitParents_.end(), -1);
  hitCountLabel_->setText(tr("ヒット件数 %1").arg(games));
  state_.AnyShowsHitPattern = false;
  // The clears have the file's hits to clear; while a run is in progress they stay off, as the
  // run keeps them (a clear would end it), and the run's ending turns them on.
  if (!runLoopActive_) {
    state_.ResultsReadSinceChange = true;
    state_.ResultsSinceClearAll = true;
  }
  RefreshControls();
  if (load.BadLine != 0)
    dialogs_.Error(this,
                   tr("検索結果ファイル「%1」の %2 行目が読めないため、"
                      "読み込みをそこで止めました（%3 件を読みました）。\n%4")
                       .arg(ShownName(fileName), QString::number(load.BadLine),
                            QString::number(load.HitsRead), BadLineReason(load.BadLineProblem)));
}

bool SearchWindow::SaveResults(ResultsSaveTarget target) {
  const std::string name = target == ResultsSaveTarget::PreviousName ? state_.PreviousResultsName
                                                                     : state_.ResultsFileName;
  if (name.empty()) return SaveResultsAs();
  if (RefuseResultsName(name) || !WriteResults(name)) return false;
  state_.ResultsModified = false;
  state_.ResultsFileName = name;
  AddRecentResultFile(name);
  RefreshControls();
  SetResultsCaption(name, false);
  return true;
}

bool SearchWindow::SaveResultsAs() {
  FileDialogRequest request;
  request.Title = tr("名前を変えて保存");
  request.Folder = FromUtf8(FolderOf(state_.ResultsFileName));
  request.Filter = ToolkitFilter(tr(ResultsFilter));
  request.ConfirmOverwrite = false;  // the question below asks
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen) return false;
  const std::string name = ToUtf8(*chosen);
  if (RefuseResultsName(name)) return false;
  if (RegularFileExists(name) &&
      dialogs_.AskYesNoCancel(this, tr("ファイルが存在します。上書きしますか?")) != Answer::Yes)
    return false;
  if (!WriteResults(name)) return false;
  state_.ResultsModified = false;
  RefreshControls();
  state_.ResultsFileName = name;
  SetResultsCaption(name, false);
  AddRecentResultFile(name);
  return true;
}

void SearchWindow::ExportHitsAsSgf() {
  if (hits_.empty()) return;
  FileDialogRequest request;
  request.Title = tr("検索結果をSGFに書き出す");
  request.Filter = ToolkitFilter(tr(SgfFilter));
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen) return;
  const std::string name = ToUtf8(*chosen);
  const HitExport written = WriteHitCollection(name, hits_);
  if (written.WriteError) return dialogs_.Error(this, CannotSaveMessage(name, written.WriteError));
  if (!written.Problems.empty())
    dialogs_.Error(this, tr(LeftOutMessage).arg(ProblemLines(written)));
}

void SearchWindow::ExportHitsAsTable() {
  if (hits_.empty()) return;
  FileDialogRequest request;
  request.Title = tr("検索結果を表に書き出す");
  request.Filter = ToolkitFilter(tr(TableFilter));
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen) return;
  const std::string name = ToUtf8(*chosen);
  const HitExport written = WriteHitReport(name, hits_);
  if (written.WriteError) return dialogs_.Error(this, CannotSaveMessage(name, written.WriteError));
  if (!written.Problems.empty())
    dialogs_.Error(this, tr(LeftOutMessage).arg(ProblemLines(written)));
}

void SearchWindow::ClearAll() {
  if (state_.ResultsModified &&
      !AskToSaveResults(ResultsSaveTarget::CurrentName, tr(ResultsChangedQuestion)))
    return;
  state_.ResultsModified = false;
  state_.ResultsSinceClearAll = false;
  state_.ResultsFileName.clear();
  SetResultsCaption({}, false);
  hits_.clear();
  RebuildHitItems();
  hitDetails_->clear();
  ClearPattern();
  ForgetOpenings();  // the next run looks at every folder again
}

}  // namespace velmora

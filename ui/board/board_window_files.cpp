// The file commands of the board window: open, recent files, save, save as, new game, exit, and
// the display of a search hit.
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>

#include "base/paths.h"
#include "core/notation.h"
#include "core/replay.h"
#include "records/edited_record.h"
#include "records/game_line.h"
#include "records/record_load.h"
#include "records/record_texts.h"
#include "records/writer.h"
#include "ui/board/board_window.h"
#include "ui/board/new_game_dialog.h"
#include "ui/common/board_image.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/program_state.h"
#include "ui/common/recent_file_items.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_reader_hooks.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

// The question names the record about to be replaced; one without a file is the new record.
QString NamedModifiedQuestion(std::string_view fileName) {
  const QString name =
      fileName.empty() ? BoardWindow::tr("「新規の棋譜」") : ShownName(FileNamePart(fileName));
  return BoardWindow::tr("%1 は手順が変更されています。保存しますか?").arg(name);
}

// Lets the window system report that window is active, so that the redraw of its activation
// has happened.
void WaitUntilActive(const QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  while (QGuiApplication::focusWindow() != window.windowHandle() && waited.elapsed() < 250)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
}

// "  2 / 7" after the file's name when it holds several games; nothing for one game.
QString GameOfFile(int game, int games) {
  return games > 1 ? QStringLiteral("  %1 / %2").arg(game).arg(games) : QString();
}

}  // namespace

void BoardWindow::SetRecordCaption(const std::string& fileName) {
  setWindowTitle(tr("Velmora（%1）").arg(FromUtf8(fileName) + GameOfFile(game_, gameCount_)));
}

void BoardWindow::CheckRotationItem(int symmetry) {
  for (int k = 0; k < 8; ++k)
    rotationItems_[static_cast<std::size_t>(k)]->setChecked(k == symmetry);
}

bool BoardWindow::AskAboutModifiedRecord(const QString& text) {
  TakeCommentEdit();
  if (!modes_.RecordModified) return true;
  const Answer answer = dialogs_.AskYesNoCancel(this, text);
  if (answer == Answer::No) return true;
  if (answer == Answer::Yes) {
    if (Save(SaveTarget::CurrentFile)) return true;
    // The old record was not saved (save-as cancelled, or the file not written): keep it.
  }
  recordFileName_ = currentFileName_.empty() ? recordFileName_ : currentFileName_;
  currentFileName_.clear();
  return false;
}

bool BoardWindow::LoadRecordFile(const std::string& fileName, LoadedRecord& record, int game) {
  // The views start empty: nothing of the record shown goes with the next one.
  WindowReaderHooks hooks;
  ReaderContext context;
  context.Views = &record.Views;
  context.Hooks = &hooks;
  // The board record's views are filled also while a search runs: a record opened meanwhile
  // must save with its header and comments.
  context.SearchActive = false;
  context.Game = game;
  const LoadResult result =
      LoadRecord(fileName, record.Read, record.Start, ReadMode::Board, context);
  // A file read goes to the front of the recent files, also when the window cannot hold it.
  if (!hooks.Effects.RecentFile.empty()) {
    AddRecentFile(program_.Settings.RecentRecordFiles, hooks.Effects.RecentFile);
    RefreshRecentFileMenu();
  }
  if (result.State == LoadResult::Status::CannotOpen) {
    dialogs_.Error(this, CannotOpenMessage(fileName, result.Error));
    return false;
  }
  // Shown as an empty board under its name, such a record would go to its file at the next
  // save, over the moves that the board cannot hold.
  const Unusable why = WhyUnusable(result, record.Read);
  if (why != Unusable::None) {
    dialogs_.Error(this, CannotHoldMessage(fileName, why, result.Game, result.GameCount));
    return false;
  }
  record.Partly = result.ReadInPart();
  record.Effects = std::move(hooks.Effects);
  record.File = fileName;
  record.Result = result;
  return true;
}

void BoardWindow::TakeRecord(LoadedRecord&& record) {
  StopComputerThinking();  // the position asked about is gone
  // A record read is no game against the computer that ended, nor one whose stones are placed.
  modes_.GameEnded = false;
  modes_.HandicapToPlace = 0;
  record_ = std::move(record.Read);
  position_ = record.Start;
  views_ = std::move(record.Views);
  gameFile_ = std::move(record.File);
  game_ = std::max(1, record.Result.Game);
  gameCount_ = std::max(game_, record.Result.GameCount);
  TakeTree();
  if (informationWindow_) {
    if (record.Effects.ShowList) informationWindow_->ShowRecordList();
    ShowTreeInformation();
    if (record.Effects.Ended) informationWindow_->PlaceBeside(*this);
  }
  if (record.Effects.Ended) program_.OpenDialogFolder = record.Effects.Folder;
}

void BoardWindow::BindRecordFile(bool partly) {
  modes_.RecordModified = false;
  RefreshActions();
  // A record read in part is no copy of its file: a save of it asks for a name.
  recordFileName_ = partly ? std::string() : gameFile_;
  if (partly) {
    setWindowTitle(QStringLiteral("Velmora") + GameOfFile(game_, gameCount_));
  } else {
    SetRecordCaption(gameFile_);
  }
}

void BoardWindow::OpenChosenRecord(const std::string& fileName, int game) {
  LoadedRecord record;
  currentFileName_.clear();
  if (!LoadRecordFile(fileName, record, game)) return;  // nothing changes: the old record stays
  const bool partly = record.Partly;
  const LoadResult result = record.Result;
  TakeRecord(std::move(record));
  BindRecordFile(partly);
  canvas_.View().ViewSymmetry = 0;
  CheckRotationItem(0);
  ClearScoringModes();  // the record is at its start position already
  ShowInformationWindow();
  DrawBoard();
  LastMove();
  if (partly) dialogs_.Information(this, PartlyReadMessage(fileName, result, record_.MoveCount));
}

void BoardWindow::OpenRecord() {
  currentFileName_ = recordFileName_;
  FileDialogRequest request;
  request.Title = tr("囲碁ファイルを開く");
  request.Folder = FromUtf8(program_.OpenDialogFolder);
  request.Filter = ToolkitFilter(tr("igo File") + QStringLiteral("|*.IG1;*.SGF;*.MGT;*.UGF"));
  const std::optional<QString> chosen = dialogs_.OpenFileName(this, request);
  if (!chosen) {
    recordFileName_ = currentFileName_;
    currentFileName_.clear();
    return;
  }
  if (!AskAboutModifiedRecord(NamedModifiedQuestion(currentFileName_))) return;
  OpenChosenRecord(ToUtf8(*chosen));
}

void BoardWindow::OpenRecentFile(int index) {
  if (index < 0 || index >= RecentFileCount) return;
  const std::string name = program_.Settings.RecentRecordFiles[static_cast<std::size_t>(index)];
  if (name.empty() || !RegularFileExists(name)) return;  // a file that has gone: nothing
  currentFileName_ = recordFileName_;
  if (!AskAboutModifiedRecord(NamedModifiedQuestion(currentFileName_))) return;
  OpenChosenRecord(name);
}

void BoardWindow::OpenRecordFromOutside(const std::string& fileName) { OpenRecordFile(fileName); }

void BoardWindow::OpenRecordFile(const std::string& fileName, int game) {
  currentFileName_ = recordFileName_;
  if (!AskAboutModifiedRecord(NamedModifiedQuestion(currentFileName_))) return;
  OpenChosenRecord(fileName, game);
}

void BoardWindow::PreviousGame() { StepGame(-1); }

void BoardWindow::NextGame() { StepGame(1); }

void BoardWindow::StepGame(int by) {
  const std::string file = gameFile_;
  const int game = game_ + by;
  if (file.empty() || game < 1 || game > gameCount_) return;
  currentFileName_ = recordFileName_;
  if (!AskAboutModifiedRecord(NamedModifiedQuestion(currentFileName_))) return;
  // A save into the same file may have put the record before its games as a game of its own:
  // the step goes from where the record now is.
  OpenChosenRecord(file, gameFile_ == file ? game_ + by : game);
}

bool BoardWindow::WriteRecord(const std::string& target) {
  TakeCommentEdit();
  // IG1 holds one line: the variations would be gone from the file.
  if (FormFromExtension(target) == RecordForm::IG1 && HasVariations(walk_.Tree) &&
      !dialogs_.AskYesNo(this, tr("IG1形式には本譜だけが保存され、変化図は保存されません。"
                                  "保存しますか?")))
    return false;
  SaveResult result = SaveGameTree(target, walk_.Tree, game_, *loaded_, views_);
  // The save's count is the record's from now on.
  record_.HandicapCount = result.HandicapCount;
  loaded_->HandicapCount = result.HandicapCount;
  // The tree written is the record's from now on: a later save writes it again, with the edits
  // made after it.
  const bool treeWritten = walk_.Tree.Changes != 0 && result.Tree.has_value();
  if (result.Tree) views_.Tree = std::move(result.Tree);
  if (treeWritten) {
    *loaded_ = MainLineRecord(walk_.Tree);
    loaded_->HandicapCount = result.HandicapCount;
    walk_.Tree.Changes = 0;
  }
  // Ig1HandicapMessage and Ig1TurnMessage, as the window says them.
  if (result.HandicapMessage)
    dialogs_.Information(this, tr("この置き碁はIG1形式には変換できません"));
  if (result.TurnMessage)
    dialogs_.Information(this,
                         tr("手番が交互でない手や途中で置かれた石は、IG1形式には変換できません"));
  if (result.Error) {
    dialogs_.Error(this, CannotSaveMessage(target, result.Error));
    return false;
  }
  if (!result.Written) return false;
  // The games of the file written are those stepped through from now on.
  gameFile_ = target;
  const bool tree = views_.Tree && FormFromExtension(target) != RecordForm::IG1;
  game_ = tree ? views_.Tree->Game : 1;
  gameCount_ = tree ? std::max(game_, velmora::GameCount(views_.Tree->Tree)) : 1;
  RefreshActions();
  AddRecentFile(program_.Settings.RecentRecordFiles, target);
  RefreshRecentFileMenu();
  return true;
}

bool BoardWindow::Save(SaveTarget saveTarget) {
  std::string target = recordFileName_;
  if (saveTarget == SaveTarget::CurrentFile) target = std::exchange(currentFileName_, {});
  bool saved = false;
  if (target.empty()) {
    saved = SaveAs();
  } else {
    saved = WriteRecord(target);
    if (saved) {
      modes_.RecordModified = false;
      RefreshActions();
      SetRecordCaption(target);
    }
  }
  return saved;
}

bool BoardWindow::SaveAs() {
  FileDialogRequest request;
  request.Title = tr("名前をつけて保存");
  request.Folder =
      FromUtf8(recordFileName_.empty() ? program_.OpenDialogFolder : FolderOf(recordFileName_));
  request.Filter = ToolkitFilter(tr("igo File") + QStringLiteral("|*.SGF"));
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen) return false;
  const std::string name = ToUtf8(*chosen);
  if (!WriteRecord(name)) return false;
  modes_.RecordModified = false;
  RefreshActions();
  recordFileName_ = name;
  SetRecordCaption(name);
  return true;
}

void BoardWindow::NewGame() {
  if (modes_.RecordModified) {
    const Answer answer =
        dialogs_.AskYesNoCancel(this, tr("手順が変更されています。保存しますか?"));
    if (answer == Answer::Cancel) return;
    if (answer == Answer::Yes) {
      currentFileName_ = recordFileName_;
      if (!Save(SaveTarget::CurrentFile)) {  // not saved: the record stays
        currentFileName_.clear();
        return;
      }
    }
  }
  if (newGameDialog_) dialogs_.Exec(*newGameDialog_);
}

void BoardWindow::Quit() { close(); }

bool BoardWindow::ShowHit(const std::string& fileName, Int16 moves, Int16 symmetry, int game) {
  // The hit replaces the record: a modified one is asked about as the open command does.
  currentFileName_ = recordFileName_;
  if (!AskAboutModifiedRecord(NamedModifiedQuestion(currentFileName_))) return false;
  currentFileName_.clear();
  LoadedRecord record;
  if (!LoadRecordFile(fileName, record, game)) return false;
  // Activated from the information window, the window redraws the record it still shows; the
  // hit is drawn after that redraw, which would otherwise wipe its last-move mark and status
  // line.
  ShowInformationWindow();
  if (informationWindow_) informationWindow_->activateWindow();
  ShowInFront();
  WaitUntilActive(*this);
  const bool partly = record.Partly;
  const LoadResult result = record.Result;
  TakeRecord(std::move(record));
  BindRecordFile(partly);
  canvas_.View().ViewSymmetry = symmetry;
  ClearScoringModes();  // the record is at its start position already
  LayOutBoard();
  // The node of move `moves` on the main line.
  NodeId node = RootNode;
  std::vector<int> movesAt;
  auto mainLine = std::make_unique<Record>();
  const std::vector<NodeId> line = LineThrough(walk_.Tree, RootNode);
  RecordOfLine(walk_.Tree, line, *mainLine, movesAt);
  for (std::size_t i = 0; i < line.size(); ++i) {
    node = line[i];
    if (movesAt[i] >= moves) break;
  }
  GoToNode(node);
  CheckRotationItem(symmetry);
  if (partly) dialogs_.Information(this, PartlyReadMessage(fileName, result, record_.MoveCount));
  return true;
}

void BoardWindow::RefreshRecentFileMenu() {
  ShowRecentFileItems(recentFileActions_, program_.Settings.RecentRecordFiles);
}

}  // namespace velmora

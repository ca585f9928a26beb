/*
 * Creates the program's windows, ties them together and destroys them in reverse order.
 * Construction follows the references: the help viewer and the board window come first, since
 * later windows take them or the board's settings in their constructors, and the board then learns
 * of each later window through a setter. Callbacks are wired at the end, when the windows they
 * join all exist.
 */
#include "ui/board/velmora_windows.h"

#include <QCheckBox>

#include "ui/board/about_box.h"
#include "ui/board/goban_window.h"
#include "ui/board/settei_dialog.h"
#include "ui/board/zyouhou_window.h"
#include "ui/common/help_viewer.h"
#include "ui/common/path_label.h"
#include "ui/search/kensaku_window.h"
#include "ui/settings/dir_window.h"

namespace velmora {

VelmoraWindows::VelmoraWindows() = default;

VelmoraWindows::~VelmoraWindows() {
  // The exact reverse of the creation order, so that a window goes before those it refers to:
  // TBtnBottomDlg, for one, holds references to the board and the help viewer.
  AboutBox.reset();
  frmDir.reset();
  BtnBottomDlg.reset();
  frmKensaku.reset();
  frmZyouhou.reset();
  frmGOBAN.reset();
  Help.reset();
}

std::unique_ptr<VelmoraWindows> CreateVelmoraWindows(const std::string& programDir,
                                                     Dialogs& dialogs,
                                                     const QStringList& helpCandidates) {
  auto w = std::make_unique<VelmoraWindows>();
  w->Help = std::make_unique<HelpViewer>(helpCandidates);
  w->frmGOBAN = std::make_unique<TfrmGOBAN>(programDir, dialogs, *w->Help);
  TfrmGOBAN* board = w->frmGOBAN.get();
  w->frmZyouhou = std::make_unique<TfrmZyouhou>(board->Settings());
  board->SetInformationWindow(w->frmZyouhou.get());
  w->frmKensaku = std::make_unique<TfrmKensaku>(*board, *w->frmZyouhou, dialogs, *w->Help,
                                                programDir);
  TfrmKensaku* search = w->frmKensaku.get();
  board->SetSearchWindow(search);
  w->BtnBottomDlg = std::make_unique<TBtnBottomDlg>(*board, dialogs, *w->Help);
  board->SetGameSettingsDialog(w->BtnBottomDlg.get());
  w->frmDir = std::make_unique<TfrmDir>(board->Settings(), board->OpenDialogFolder());
  board->SetDirectoryChooser(w->frmDir.get());
  search->SetDirectoryChooser(w->frmDir.get());
  w->AboutBox = std::make_unique<TAboutBox>();
  board->SetAboutBox(w->AboutBox.get());

  // Found by object name, so these two names must stay the same in TfrmKensaku: the callbacks use
  // the pointers without a check. frmDir, which is given the callbacks, is destroyed before the
  // search window they point into.
  auto* searchSubfolders = search->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
  auto* searchFolder = search->findChild<PathLabel*>(QStringLiteral("Label2"));
  w->frmDir->SetLinks(DirChooserLinks{
      [searchSubfolders] { return searchSubfolders->isChecked(); },
      [searchSubfolders, searchFolder](const QString& folder, bool subfolders) {
        searchFolder->SetPath(folder);
        searchSubfolders->setChecked(subfolders);
      },
      [board](const std::string& folder) { board->SetOpenDialogFolder(folder); }});
  w->frmZyouhou->SetOnClosed([board] { board->ShowInFront(); });
  w->AboutBox->SetOnClosed([board] { board->ShowInFront(); });
  // A run in progress stops when the program closes, so that the program can end.
  QObject::connect(board, &TfrmGOBAN::Closed, search, &TfrmKensaku::StopRun);
  return w;
}

}  // namespace velmora

#include "ui/board/velmora_windows.h"

#include "ui/board/about_box.h"
#include "ui/board/goban_window.h"
#include "ui/board/settei_dialog.h"
#include "ui/board/zyouhou_window.h"
#include "ui/common/help_viewer.h"

namespace velmora {

VelmoraWindows::VelmoraWindows() = default;

VelmoraWindows::~VelmoraWindows() {
  AboutBox.reset();
  BtnBottomDlg.reset();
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
  w->BtnBottomDlg = std::make_unique<TBtnBottomDlg>(*board, dialogs, *w->Help);
  w->AboutBox = std::make_unique<TAboutBox>();
  board->SetInformationWindow(w->frmZyouhou.get());
  board->SetGameSettingsDialog(w->BtnBottomDlg.get());
  board->SetAboutBox(w->AboutBox.get());
  w->frmZyouhou->SetOnClosed([board] { board->ShowInFront(); });
  w->AboutBox->SetOnClosed([board] { board->ShowInFront(); });
  return w;
}

}  // namespace velmora

// Help, the version box and the search window.
#include "ui/board/about_box.h"
#include "ui/board/goban_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/help_viewer.h"

namespace velmora {

void TfrmGOBAN::ShowHelp(int context) { help_.ShowTopic(context, dialogs_, this); }

void TfrmGOBAN::K29Click() { ShowHelp(HelpContents); }
void TfrmGOBAN::mnuQUENTAClick() { ShowHelp(HelpAuthor); }
void TfrmGOBAN::mnuAnkeClick() { ShowHelp(HelpQuestionnaire); }

void TfrmGOBAN::N2Click() {
  if (AboutBox_) dialogs_.Exec(*AboutBox_);
}

// The search window is not modal: it is shown and brought to the front.
void TfrmGOBAN::K8Click() {
  if (!frmKensaku_) return;
  frmKensaku_->show();
  frmKensaku_->raise();
  frmKensaku_->activateWindow();
}

}  // namespace velmora

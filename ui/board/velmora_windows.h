// The program's windows, created once each in start-up order: the board window (which loads the
// settings file), the information window, the search window, the game settings dialog, the
// directory chooser and the about box.
#pragma once

#include <QStringList>
#include <memory>
#include <string>

namespace velmora {

class Dialogs;
class HelpViewer;
class TAboutBox;
class TBtnBottomDlg;
class TfrmDir;
class TfrmGOBAN;
class TfrmKensaku;
class TfrmZyouhou;

struct VelmoraWindows {
  std::unique_ptr<HelpViewer> Help;
  std::unique_ptr<TfrmGOBAN> frmGOBAN;
  std::unique_ptr<TfrmZyouhou> frmZyouhou;
  std::unique_ptr<TfrmKensaku> frmKensaku;
  std::unique_ptr<TBtnBottomDlg> BtnBottomDlg;
  std::unique_ptr<TfrmDir> frmDir;
  std::unique_ptr<TAboutBox> AboutBox;

  VelmoraWindows();
  ~VelmoraWindows();  // the companions go before the board window they point to
};

// Creates and wires the windows; the board window's start-up timer completes start-up once the
// message loop runs.
std::unique_ptr<VelmoraWindows> CreateVelmoraWindows(const std::string& programDir,
                                                     Dialogs& dialogs,
                                                     const QStringList& helpCandidates);

}  // namespace velmora

// Velmora, the desktop program: the board window and its companions.
//
//   velmora [FILE]   FILE, a record, is opened once start-up is complete
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

#include "app/velmora_windows.h"
#include "platform/folders.h"
#include "ui/board/goban_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/help_viewer.h"
#include "ui/common/japanese.h"
#include "ui/common/text_codec.h"
#include "ui/common/tool_icons.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  QApplication::setDesktopFileName(QStringLiteral("velmora"));
  QApplication::setWindowIcon(velmora::ProgramIcon());
  // Closing the board window ends the program, whatever other windows are open.
  QApplication::setQuitOnLastWindowClosed(false);
  velmora::InstallJapaneseTranslations(app);
  // The toolkit has taken its own options out of argv; the rest are the program's. A path is
  // the bytes the system gave, whatever their encoding.
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::puts("usage: velmora [FILE]\n  FILE  a game record (IG1, SGF, MGT, UGF) to open");
    return 0;
  }
  if (argc > 2) std::fputs("velmora: only the first file is opened\n", stderr);

  velmora::QtDialogs dialogs;
  // The settings file lies in the directory the program was started from.
  const auto windows = velmora::CreateVelmoraWindows(velmora::ToUtf8(QDir::currentPath()),
                                                     dialogs, velmora::HelpFileCandidates());
  if (argc > 1) windows->frmGOBAN->OpenAtStartUp(velmora::AbsolutePath(argv[1]));
  // exit, not quit: quit first closes every window, and a companion that hides itself on
  // closing brings the board window back, which refuses the quit.
  QObject::connect(
      windows->frmGOBAN.get(), &velmora::TfrmGOBAN::Closed, &app,
      [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  return QApplication::exec();
}

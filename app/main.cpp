// Velmora, the desktop program: the board window and its companions.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <cstdio>

#include "app/velmora_windows.h"
#include "settings/more_settings.h"
#include "ui/board/board_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/help_viewer.h"
#include "ui/common/language.h"
#include "ui/common/text_codec.h"
#include "ui/common/tool_icons.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  QApplication::setDesktopFileName(QStringLiteral("velmora"));
  QApplication::setWindowIcon(velmora::ProgramIcon());
  // Closing the board window ends the program, whatever other windows are open.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));

  // velmora [--engine COMMAND] [--lang ja|en] [FILE]; --help and --version answer and end the
  // program, and an unknown option or language ends it with a message. FILE is opened once
  // start-up is complete.
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Velmora, game records and play of Go"));
  parser.addHelpOption();
  parser.addVersionOption();
  velmora::AddStartOptions(parser);
  parser.process(app);
  QString problem;
  const std::optional<velmora::Language> language = velmora::ReadLanguageOption(parser, problem);
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "velmora: %s\n", qPrintable(problem));
    return 1;
  }

  // The settings files lie in the directory the program was started from. The windows take
  // their texts when they are created: the language is chosen before.
  const std::string programDir = velmora::ToUtf8(QDir::currentPath());
  velmora::InstallLanguage(velmora::StartLanguage(
      language,
      velmora::LoadMoreSettings(velmora::MoreSettingsFilePath(programDir)),
      QLocale::system().uiLanguages()));
  velmora::QtDialogs dialogs;
  const auto windows = velmora::CreateVelmoraWindows(programDir, dialogs,
                                                     velmora::HelpFileCandidates(),
                                                     velmora::ReadStartOptions(parser));
  // exit, not quit: quit first closes every window, and a companion that hides itself on
  // closing brings the board window back, which refuses the quit.
  QObject::connect(
      windows->Board.get(), &velmora::BoardWindow::Closed, &app, [] { QCoreApplication::exit(0); },
      Qt::QueuedConnection);
  return QApplication::exec();
}

#include "app/velmora_windows.h"

#include <QCommandLineParser>
#include <QFile>

#include "platform/folders.h"
#include "ui/board/about_box.h"
#include "ui/board/board_window.h"
#include "ui/board/engine_host.h"
#include "ui/board/new_game_dialog.h"
#include "ui/common/folder_chooser.h"
#include "ui/common/help_viewer.h"
#include "ui/information/information_window.h"
#include "ui/search/search_window.h"

namespace velmora {

VelmoraWindows::VelmoraWindows() = default;

VelmoraWindows::~VelmoraWindows() {
  About.reset();
  Chooser.reset();
  GameSettings.reset();
  Search.reset();
  Information.reset();
  Board.reset();
  Engine.reset();
  Help.reset();
}

std::unique_ptr<VelmoraWindows> CreateVelmoraWindows(const std::string& programDir,
                                                     Dialogs& dialogs,
                                                     const QStringList& helpCandidates,
                                                     const StartOptions& options) {
  auto w = std::make_unique<VelmoraWindows>();
  w->State.ProgramDir = programDir;
  w->Help = std::make_unique<HelpViewer>(helpCandidates);
  // Reads the settings only when it starts an engine, after the board window has loaded them.
  w->Engine = std::make_unique<EngineHost>(w->State.More, options.EngineCommand);
  // The board window loads the settings into the state; the windows after it take their
  // places from there.
  w->Board = std::make_unique<BoardWindow>(w->State, dialogs, *w->Help);
  BoardWindow* board = w->Board.get();
  w->Information = std::make_unique<InformationWindow>(w->State.Settings);
  board->SetInformationWindow(w->Information.get());
  w->Search = std::make_unique<SearchWindow>(w->State, *board, *w->Information, dialogs, *w->Help);
  SearchWindow* search = w->Search.get();
  search->SetBoardWindow(board);
  board->SetSearchWindow(search);
  w->GameSettings = std::make_unique<NewGameDialog>(*board, dialogs, *w->Help);
  board->SetGameSettingsDialog(w->GameSettings.get());
  board->SetEngineHost(w->Engine.get());
  w->GameSettings->SetEngineHost(w->Engine.get());
  w->Chooser = std::make_unique<FolderChooser>(w->State);
  board->SetFolderChooser(w->Chooser.get());
  search->SetFolderChooser(w->Chooser.get());
  w->Chooser->SetSearchFolderTarget(search);
  w->About = std::make_unique<AboutBox>();
  board->SetAboutBox(w->About.get());
  if (options.RecordFile) board->OpenAtStartUp(*options.RecordFile);

  w->Information->SetOnClosed([board] { board->ShowInFront(); });
  w->About->SetOnClosed([board] { board->ShowInFront(); });
  // A run in progress stops when the program closes, so that the program can end.
  QObject::connect(board, &BoardWindow::Closed, search, &SearchWindow::StopRun);
  // So does the engine: it is ended without waiting for its answer.
  QObject::connect(board, &BoardWindow::Closed, w->Engine.get(), &EngineHost::Shutdown);
  return w;
}

namespace {
const QString EngineOptionName = QStringLiteral("engine");
const QString LanguageOptionName = QStringLiteral("lang");
}  // namespace

void AddStartOptions(QCommandLineParser& parser) {
  parser.addOption(QCommandLineOption(
      EngineOptionName,
      QStringLiteral("The Go Text Protocol engine of the computer player for this run "
                     "(over VELMORA_GTP_ENGINE and the settings)."),
      QStringLiteral("COMMAND")));
  parser.addOption(QCommandLineOption(
      LanguageOptionName,
      QStringLiteral("The language of the windows for this run: ja (Japanese) or en (English); "
                     "over the choice of the Help menu and the desktop's language."),
      QStringLiteral("ja|en")));
  parser.addPositionalArgument(
      QStringLiteral("file"), QStringLiteral("A game record to open (IG1, SGF, MGT, UGF)."),
      QStringLiteral("[FILE]"));
}

StartOptions ReadStartOptions(const QCommandLineParser& parser) {
  StartOptions options;
  if (parser.isSet(EngineOptionName)) options.EngineCommand = parser.value(EngineOptionName).toStdString();
  // One record is opened; a path is the file system's name for it, made absolute against the
  // folder the program was started in.
  const QStringList files = parser.positionalArguments();
  if (!files.isEmpty())
    options.RecordFile = AbsolutePath(QFile::encodeName(files.front()).toStdString());
  return options;
}

std::optional<Language> ReadLanguageOption(const QCommandLineParser& parser, QString& problem) {
  if (!parser.isSet(LanguageOptionName)) return std::nullopt;
  const QString name = parser.value(LanguageOptionName);
  const std::optional<Language> language = LanguageNamed(name.toStdString());
  if (!language) problem = QStringLiteral("--lang takes ja or en, not \"%1\"").arg(name);
  return language;
}

}  // namespace velmora

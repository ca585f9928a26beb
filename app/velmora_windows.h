// The composition root: the program's windows, created once each in start-up order (the board
// window, which loads the settings file, the information window, the search window, the game
// settings dialog, the directory chooser and the about box), and the state they share. Each
// window meets the others only through the state and the narrow interfaces wired here.
#pragma once

#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "ui/common/language.h"
#include "ui/common/program_state.h"

class QCommandLineParser;

namespace velmora {

class Dialogs;
class EngineHost;
class HelpViewer;
class AboutBox;
class NewGameDialog;
class FolderChooser;
class BoardWindow;
class SearchWindow;
class InformationWindow;

// What the program's command line asks for.
struct StartOptions {
  // --engine: the computer player's engine for this run, over VELMORA_GTP_ENGINE and the
  // settings.
  std::optional<std::string> EngineCommand;
  // FILE: a record to open once start-up is complete, as an absolute path.
  std::optional<std::string> RecordFile;
};

struct VelmoraWindows {
  ProgramState State;  // outlives every window, which all refer to it
  std::unique_ptr<HelpViewer> Help;
  std::unique_ptr<EngineHost> Engine;  // the computer player's engine, ended after the windows
  std::unique_ptr<BoardWindow> Board;
  std::unique_ptr<InformationWindow> Information;
  std::unique_ptr<SearchWindow> Search;
  std::unique_ptr<NewGameDialog> GameSettings;
  std::unique_ptr<FolderChooser> Chooser;
  std::unique_ptr<AboutBox> About;

  VelmoraWindows();
  ~VelmoraWindows();  // the companions go before the board window they point to
};

// Creates and wires the windows of a program started in programDir; the board window's
// start-up timer completes start-up once the message loop runs.
std::unique_ptr<VelmoraWindows> CreateVelmoraWindows(const std::string& programDir,
                                                     Dialogs& dialogs,
                                                     const QStringList& helpCandidates,
                                                     const StartOptions& options = {});

// The program's options on a parser of its arguments, and what the parsed arguments ask for.
void AddStartOptions(QCommandLineParser& parser);
StartOptions ReadStartOptions(const QCommandLineParser& parser);
// --lang ja|en: the language of the windows for this run, over the menu's choice and the
// desktop's; nothing when it is not given. A name that is no language gives nothing and the
// message the program ends with, in problem.
std::optional<Language> ReadLanguageOption(const QCommandLineParser& parser, QString& problem);

}  // namespace velmora

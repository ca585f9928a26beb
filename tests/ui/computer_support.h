// Shared pieces of the computer player's window tests: a program whose engine is the scripted
// engine of the client's tests, a new game set up through the game settings dialog, and the
// wait for the engine's answer.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "tests/gtp/scripted_engine.h"
#include "tests/ui/ui_support.h"

namespace velmora {

// A started program with the scripted engine as its --engine; the engine starts when the game
// settings dialog is first shown.
struct ComputerProgram {
  explicit ComputerProgram(const std::string& script = "") : engine(script),
      program(folder, true, engine.CommandLine()) {}
  BoardWindow& Board() const { return program.Board(); }
  BoardGame Game() const { return BoardGame(program.Board()); }
  ProgramFolder folder;
  testing::ScriptedEngine engine;
  StartedProgram program;
};

struct NewGameSetting {
  int Size = 9;
  int Handicap = 0;
  bool ComputerBlack = false;
  bool ComputerWhite = false;
  bool FreeHandicap = false;
  double Komi = 6.5;
  bool Chinese = false;
  // Typed into the name fields unless empty (a computer's field holds the engine's name).
  QString BlackName{};
  QString WhiteName{};
};

// New game (ﾌｧｲﾙ → 新規) with the given settings, the computer boxes ticked once the engine is
// ready and the names typed after them; a record with changes is not asked about.
void StartNewGame(StartedProgram& program, const NewGameSetting& setting);

// Processes events until the engine is no longer asked anything (at most seconds).
bool AnswerCame(const BoardWindow& board, int seconds = 10);

// The moves 1..MoveCount of the record, a pass as (1, 0).
std::vector<BoardPoint> RecordMoves(const Record& record);

// The text of the last message box (Information or Error), empty without one.
QString LastMessage(const ScriptedDialogs& dialogs);

}  // namespace velmora

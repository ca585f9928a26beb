// What the board window says about the computer player: on the status line while the engine
// thinks, and in the messages of its moves, its resignation and its faults.
#pragma once

#include <QString>
#include <chrono>
#include <string>

#include "core/board.h"
#include "gtp/client.h"

namespace velmora {

// "黒" or "白".
QString ColourName(Int16 colour);
// The computer player's caption in the game settings dialog: the engine's name and version.
QString EngineCaption(const gtp::EngineIdentity& identity);

// After a new game in which the computer moves first.
QString ComputerStartsStatus(Int16 colour);
QString ThinkingStatus(Int16 colour);
QString DeadStonesStatus();

// The colour that resigned and the other's win: "黒が投了しました。白の中押し勝ちです。".
QString ResignMessage(Int16 colour);
// afterPass: the move before was a pass too, so both have passed and the game is counted.
QString PassMessage(Int16 colour, bool afterPass);
// While Black places free handicap stones: how many are left to place.
QString HandicapToPlaceStatus(int remaining);
QString RecordFullMessage();
QString EngineReadyMessage(const gtp::EngineIdentity& identity);

// The message of an engine that failed: what happened in Japanese, the engine's own account
// (error's detail), and, for a fault, that the computer no longer plays. command is the engine's
// command line, limit the time limit of the request.
QString EngineFaultMessage(const gtp::EngineError& error, const std::string& command,
                           std::chrono::milliseconds limit);
// The message of an engine that did not get ready, whatever went wrong while it started; with
// playing, also that the computer no longer plays.
QString EngineStartMessage(const gtp::EngineError& error, const std::string& command, bool playing);

}  // namespace velmora

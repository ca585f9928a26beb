// What went wrong with an engine. The kinds are for the window to choose its message; the
// detail says in English what was sent and what came back, for the message's second line.
#pragma once

#include <string>

namespace velmora::gtp {

enum class ErrorKind {
  None,
  CannotStart,      // no command line, a program that is not there or cannot be started
  Unsupported,      // the engine lacks a command needed for this
  InvalidPosition,  // the position given cannot be sent (the caller's error; nothing was sent)
  Refused,          // a "?" answer where nothing else helps
  BadAnswer,        // not the Go Text Protocol, an answer out of step, a reply that is no move
  AnswerTooLong,    // more output than any answer needs: a runaway engine
  OffBoard,         // a move that is not on the board
  OccupiedPoint,    // a move on a stone
  Exited,           // the engine ended or closed its output
  TimedOut,         // no answer within the time limit
  Cancelled,        // Cancel was called; not a fault
  Off,              // an earlier fault switched the engine off, or it was never started
};

// A fault ends the engine, and later calls return Off with the fault's detail; Running() tells
// whether it is still on. Every kind is a fault but InvalidPosition, Cancelled and the
// Unsupported of a command that only helps (final_status_list); Cancelled is one during Start,
// since the engine never got ready.
struct EngineError {
  ErrorKind Kind = ErrorKind::None;
  std::string Detail;
  explicit operator bool() const { return Kind != ErrorKind::None; }
};

}  // namespace velmora::gtp

// The Go Text Protocol, version 2, on the controller's side: one command a line, optionally
// numbered; every answer starts with "=" (success) or "?" (failure), the same number when the
// command had one, and ends with an empty line. Engines written for other systems end their
// lines with CR LF, so CR is dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::gtp {

// An answer of a well-behaved engine is a few kilobytes at most (list_commands, a board
// diagram); anything far beyond that is a runaway engine, and reading it would not end.
inline constexpr std::size_t DefaultMaxAnswerBytes = 64 * 1024;

// A command is safe to send when it is one line of printable ASCII without the comment sign:
// nothing in it can end the line early or start a second command.
bool IsSafeCommand(std::string_view command);

// "12 genmove B\n", or "genmove B\n" without an id. The command must be safe.
std::string CommandLine(std::optional<int> id, std::string_view command);

struct Answer {
  bool Success = false;    // "=" rather than "?"
  std::optional<int> Id;   // the number the engine gave the answer, if any
  std::string Text;        // the lines after the marker, joined by LF, blanks trimmed at both ends
};

// Reads answers from the bytes an engine writes, as they arrive in pieces.
class AnswerReader {
 public:
  enum class Status {
    NeedMore,  // no complete answer yet: read more and call again
    Complete,  // an answer was taken from the front of the bytes
    Garbage,   // a line that does not start an answer; Problem() holds it
    TooLong,   // the answer, with the blank lines before it, passed the byte limit
  };

  explicit AnswerReader(std::size_t maxBytes = DefaultMaxAnswerBytes) : maxBytes_(maxBytes) {}

  // Consumes the complete lines at the front of bytes; on Complete, answer holds the answer and
  // bytes keeps what followed it. Blank lines before an answer are passed over.
  Status Take(std::string& bytes, Answer& answer);

  // Forgets a partly read answer, for the start of the next command.
  void Reset();

  // The offending line of a Garbage status, made printable and cut to a readable length.
  const std::string& Problem() const { return problem_; }

 private:
  bool StartAnswer(std::string_view line);

  std::size_t maxBytes_;
  std::size_t used_ = 0;  // bytes consumed for the answer in progress
  bool started_ = false;
  Answer partial_;
  std::string problem_;
};

// Text from an engine made fit for a message: control bytes become "?", and a long text is cut
// to maxBytes with "..." after it.
std::string Printable(std::string_view text, std::size_t maxBytes = 120);

}  // namespace velmora::gtp

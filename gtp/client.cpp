/*
 * Drives an engine by sending one command at a time and keeps a mirror of the board the engine
 * holds. Commands that need an answer go through Call here, which writes the command, parks it in
 * pending_ and has AwaitAnswer read until the answer is complete; Account then enters an accepted
 * command in mirror_. The questions about a position call Sync first, which sends the steps that
 * lead from the mirror to that position. A cancelled wait leaves pending_ set, and BeginCall reads
 * that answer before anything new is sent. Fault closes the engine and leaves the client off for
 * good.
 */
#include "gtp/client.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "gtp/process_transport.h"
#include "gtp/vertex.h"

namespace velmora::gtp {
namespace {

// How long an engine that has been asked to quit, or has ended its output, may take to exit.
constexpr std::chrono::milliseconds ExitGrace{2000};

// The commands a game needs, and those that only help.
constexpr const char* RequiredCommands[] = {"boardsize", "clear_board", "komi", "play", "genmove"};
constexpr const char* OptionalCommands[] = {"undo", "set_free_handicap", "final_status_list"};

std::string Quoted(std::string_view command) { return "'" + std::string(command) + "'"; }

std::string DurationText(std::chrono::milliseconds limit) {
  const auto ms = limit.count();
  // Whole seconds are shown as seconds and the rest in milliseconds, so nothing is rounded away:
  // 2000 gives "2 s", 1500 gives "1500 ms".
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// The words are views into text and must not outlive it. Runs of separators give no empty words,
// and an empty text gives an empty list.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n') ++j;
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

}  // namespace

// The kind decides what Account does with an accepted answer: Plain changes nothing in the mirror,
// Step applies the stored step, GenMove adds the move the answer names. What that needs is stored
// here, because after a Cancel the call that sent the command has returned by the time its answer
// is read.
struct GtpClient::Pending {
  enum class Kind { Plain, Step, GenMove };
  Kind What = Kind::Plain;
  std::string Command;
  std::optional<int> Id;
  Clock::time_point Deadline;
  SyncStep Step;        // Step: what an accepted answer changes in the mirror
  Int16 Colour = Black; // GenMove: whose move
  int BoardSize = 0;    // GenMove: the board the vertex is read on
};

GtpClient::GtpClient(ClientOptions options)
    : options_(options), reader_(options.MaxAnswerBytes) {}

// Defined in this file because deleting pending_ needs the full definition of Pending, which the
// header only declares.
GtpClient::~GtpClient() { Close(); }

EngineError GtpClient::Start(std::string_view commandLine) {
  // Tested here as well as in the other overload, so that no second process is launched only to be
  // turned away.
  if (state_ != State::NotStarted) return {ErrorKind::CannotStart, "the engine was started before"};
  const auto words = SplitCommandLine(commandLine);
  if (!words)
    return Fault(ErrorKind::CannotStart, "the engine's command line is empty or has an unclosed quote");
  const std::string program = FindProgram(words->front(), std::getenv("PATH"));
  if (program.empty())
    return Fault(ErrorKind::CannotStart, "no program " + Quoted(Printable(words->front())) + " was found");
  std::string error;
  std::unique_ptr<ProcessTransport> transport = ProcessTransport::Start(program, *words, error);
  if (!transport) return Fault(ErrorKind::CannotStart, error);
  return Start(std::move(transport));
}

EngineError GtpClient::Start(std::unique_ptr<Transport> transport) {
  // Returned without Fault, so a repeated Start leaves a running engine untouched.
  if (state_ != State::NotStarted) return {ErrorKind::CannotStart, "the engine was started before"};
  transport_ = std::move(transport);
  // Set before the handshake, so that a Cancel from another thread can wake a read that waits on
  // an engine slow to answer.
  wakeTarget_.store(transport_.get());
  state_ = State::Running;
  cancelled_.store(false);
  EngineError e = Handshake();
  // A cancelled handshake leaves identity_ half filled, and no later call would complete it. So
  // here, unlike in the other calls, a cancel switches the client off.
  if (e.Kind == ErrorKind::Cancelled) e = Fault(ErrorKind::Cancelled, "cancelled while the engine started");
  return e;
}

// Name, version and the commands known; an engine without the commands of a game is no use.
EngineError GtpClient::Handshake() {
  Reply r = Call("name", std::make_unique<Pending>());
  if (r.Error) return r.Error;
  // A refused name or version is no fault; the field is just left empty.
  identity_.Name = r.Result.Success ? Printable(r.Result.Text) : "";
  r = Call("version", std::make_unique<Pending>());
  if (r.Error) return r.Error;
  identity_.Version = r.Result.Success ? Printable(r.Result.Text) : "";

  std::vector<std::string> known;
  r = Call("list_commands", std::make_unique<Pending>());
  if (r.Error) return r.Error;
  if (r.Result.Success) {
    for (std::string_view w : Words(r.Result.Text)) known.emplace_back(w);
  } else {  // list_commands is refused by a few engines; known_command then asks one by one
    std::vector<const char*> asked(std::begin(RequiredCommands), std::end(RequiredCommands));
    asked.insert(asked.end(), std::begin(OptionalCommands), std::end(OptionalCommands));
    for (const char* command : asked) {
      r = Call(std::string("known_command ") + command, std::make_unique<Pending>());
      if (r.Error) return r.Error;
      if (r.Result.Success && r.Result.Text == "true") known.emplace_back(command);
    }
  }
  const auto knows = [&](std::string_view c) {
    for (const std::string& k : known)
      if (k == c) return true;
    return false;
  };
  for (const char* command : RequiredCommands)
    if (!knows(command))
      return Fault(ErrorKind::Unsupported, "the engine does not know the command " + Quoted(command));
  identity_.Features.Undo = knows("undo");
  identity_.Features.FreeHandicap = knows("set_free_handicap");
  identity_.Features.FinalStatusList = knows("final_status_list");
  identity_.Features.KataAnalyze = knows("kata-analyze");
  identity_.Features.LzAnalyze = knows("lz-analyze");
  identity_.Features.EstimateScore = knows("estimate_score");
  identity_.Features.TopMoves = knows("top_moves");
  identity_.Features.RegGenmove = knows("reg_genmove");
  return {};
}

// Nothing leads from Off back to Running, since Start accepts only NotStarted, so mirror_ and
// identity_ can stay as they were. The given kind goes to the call that failed; later calls get
// ErrorKind::Off with the same text from BeginCall.
EngineError GtpClient::Fault(ErrorKind kind, std::string detail) {
  if (transport_ && state_ == State::Running) {
    // An engine that has ended its output gets a moment to exit, so that its exit status and
    // last message can be told; any other is ended at once.
    transport_->Close(kind == ErrorKind::Exited ? ExitGrace : std::chrono::milliseconds(0));
    if (kind == ErrorKind::Exited) {
      const std::string why = transport_->Diagnostics();
      if (!why.empty()) detail += " (" + why + ")";
    }
  }
  state_ = State::Off;
  pending_.reset();
  unread_.clear();
  reader_.Reset();
  offReason_ = {kind, std::move(detail)};
  return offReason_;
}

EngineError GtpClient::BeginCall() {
  if (state_ == State::NotStarted) return {ErrorKind::Off, "the engine has not been started"};
  if (state_ == State::Off) return {ErrorKind::Off, offReason_.Detail};
  // Cleared before the late answer is awaited, or the old Cancel would end this call too. A new
  // Cancel during that wait still ends it, and the answer then stays pending for the call after.
  cancelled_.store(false);
  if (pending_) return AwaitAnswer().Error;  // the late answer of a cancelled call
  return {};
}

// pending_ must be empty on entry, since it is overwritten below and an answer still owed would
// lose its record. BeginCall sees to that for the later calls; during the handshake each answer is
// read before the next command.
GtpClient::Reply GtpClient::Call(const std::string& command, std::unique_ptr<Pending> pending) {
  // Nothing has been sent yet, so the engine is still in step and the error is returned without
  // switching it off.
  if (!IsSafeCommand(command))
    return {{ErrorKind::InvalidPosition, "a command that cannot be sent: " + Quoted(Printable(command))}, {}};
  pending->Command = command;
  if (options_.NumberCommands) pending->Id = nextId_++;
  // One deadline covers both writing the command and waiting for its answer, so a slow write
  // leaves less time for the answer.
  pending->Deadline = Clock::now() + options_.TimeLimit;
  switch (transport_->WriteAll(CommandLine(pending->Id, command), pending->Deadline)) {
    case IoStatus::Ok:
    case IoStatus::Interrupted: break;
    case IoStatus::Closed:
      return {Fault(ErrorKind::Exited, "the engine ended before it took " + Quoted(command)), {}};
    case IoStatus::TimedOut:
      return {Fault(ErrorKind::TimedOut, "the engine did not take " + Quoted(command) + " within " +
                                             DurationText(options_.TimeLimit)), {}};
  }
  pending_ = std::move(pending);
  return AwaitAnswer();
}

// Call hands a refusal back as an ordinary reply, for callers that can go on without the command.
// Ask is for those that cannot: it turns the refusal into a fault, which ends the engine.
GtpClient::Reply GtpClient::Ask(const std::string& command) {
  Reply r = Call(command, std::make_unique<Pending>());
  if (!r.Error && !r.Result.Success)
    r.Error = Fault(ErrorKind::Refused,
                    "the engine refuses " + Quoted(command) + ": " + Printable(r.Result.Text));
  return r;
}

GtpClient::Reply GtpClient::AwaitAnswer() {
  const std::string command = Quoted(pending_->Command);
  for (;;) {
    Answer answer;
    // Bytes already read are tried first, so a complete answer is delivered even if a Cancel or
    // the deadline has come meanwhile.
    switch (reader_.Take(unread_, answer)) {
      case AnswerReader::Status::Complete: {
        // Compared only when both sides have a number: for command 7, an answer numbered 7 or not
        // numbered passes, and one numbered 6 is a fault.
        if (pending_->Id && answer.Id && *answer.Id != *pending_->Id)
          return {Fault(ErrorKind::BadAnswer, "the answer numbered " + std::to_string(*answer.Id) +
                                                  " came for command " + std::to_string(*pending_->Id) +
                                                  " " + command), {}};
        // Moved out so that the next BeginCall finds nothing outstanding. Account is called here
        // and not by the asking method, so that a late answer read by BeginCall reaches the mirror
        // as well.
        const std::unique_ptr<Pending> done = std::move(pending_);
        Account(*done, answer);
        return {{}, std::move(answer)};
      }
      case AnswerReader::Status::Garbage:
        return {Fault(ErrorKind::BadAnswer, "the answer to " + command +
                                                " is not the Go Text Protocol: " + Quoted(reader_.Problem())), {}};
      case AnswerReader::Status::TooLong:
        return {Fault(ErrorKind::AnswerTooLong, "the answer to " + command + " passed " +
                                                    std::to_string(options_.MaxAnswerBytes) + " bytes"), {}};
      case AnswerReader::Status::NeedMore: break;
    }
    // Returned without Fault: pending_ and the bytes in unread_ stay, and the next call reads on
    // from where this one stopped.
    if (cancelled_.load()) return {{ErrorKind::Cancelled, "cancelled while waiting for " + command}, {}};
    const IoStatus status = Clock::now() >= pending_->Deadline
                                ? IoStatus::TimedOut
                                : transport_->ReadSome(unread_, pending_->Deadline);
    // Ok and Interrupted both go round again. New bytes are then tried by Take, and a wake-up
    // without the cancelled_ flag costs no more than one extra round.
    if (status == IoStatus::Closed)
      return {Fault(ErrorKind::Exited, "the engine ended while answering " + command), {}};
    if (status == IoStatus::TimedOut)
      return {Fault(ErrorKind::TimedOut, "no answer to " + command + " within " +
                                             DurationText(options_.TimeLimit)), {}};
  }
}

// What an accepted command changed in the engine, whether or not anyone still waits for it.
void GtpClient::Account(const Pending& pending, const Answer& answer) {
  if (!answer.Success) return;
  if (pending.What == Pending::Kind::Step) ApplyStep(mirror_, pending.Step);
  if (pending.What != Pending::Kind::GenMove) return;
  // The engine has already played its genmove on its own board, so the mirror must follow: a point
  // or a pass adds one move, a resignation adds none.
  const ParsedVertex v = ParseVertex(answer.Text, pending.BoardSize);
  if (v.What == ParsedVertex::Kind::Point || v.What == ParsedVertex::Kind::Pass)
    mirror_.Moves.push_back({pending.Colour, v.Point});
  else if (v.What != ParsedVertex::Kind::Resign)
    mirror_.BoardKnown = false;  // the engine played something we cannot name
}

EngineError GtpClient::SyncSteps(const EnginePosition& position) {
  // A refused undo or set_free_handicap changes nothing in the engine; the plan is made again
  // without it. Each can be refused once, so three plans always suffice.
  EngineFeatures features = identity_.Features;
  // Steps accepted before a refusal are in the mirror already, through Account, so the next plan
  // starts from where the engine really stands and does not repeat them.
  for (int plan = 0; plan < 3; ++plan) {
    bool again = false;
    for (const SyncStep& step : PlanSync(mirror_, position, features)) {
      auto pending = std::make_unique<Pending>();
      pending->What = Pending::Kind::Step;
      pending->Step = step;
      const std::string command = CommandText(step, position.BoardSize);
      const Reply r = Call(command, std::move(pending));
      if (r.Error) return r.Error;
      if (r.Result.Success) continue;
      if (step.What == SyncStep::Kind::Undo) {
        identity_.Features.Undo = features.Undo = false;  // it will not help later either
        again = true;
        break;
      }
      if (step.What == SyncStep::Kind::FreeHandicap) {
        // Dropped in the local copy only, unlike undo: a later sync, perhaps with other stones,
        // may try the command again.
        features.FreeHandicap = false;
        again = true;
        break;
      }
      // The message points into the record, not just at the command: a refused play with
      // MoveNumber 12 is told as "move 12 of the record", a set-up stone with MoveNumber 0 as "a
      // stone set up at the start".
      std::string what = Quoted(command);
      if (step.What == SyncStep::Kind::Play && step.SetUp)
        what = "a stone set up " +
               (step.MoveNumber == 0 ? std::string("at the start")
                                     : "after move " + std::to_string(step.MoveNumber)) +
               " (" + what + ")";
      else if (step.What == SyncStep::Kind::Play)
        what = "move " + std::to_string(step.MoveNumber) + " of the record (" + what + ")";
      return Fault(ErrorKind::Refused, "the engine refuses " + what + ": " + Printable(r.Result.Text));
    }
    if (!again) return {};
  }
  return Fault(ErrorKind::Refused, "the engine cannot be brought to the record's position");
}

EngineError GtpClient::Sync(const EnginePosition& position) {
  // Judged before BeginCall, so a bad position sends nothing and leaves a late answer pending.
  if (std::string problem = PositionProblem(position); !problem.empty())
    return {ErrorKind::InvalidPosition, problem};
  if (EngineError e = BeginCall()) return e;
  return SyncSteps(position);
}

MoveAnswer GtpClient::RequestMove(const EnginePosition& position) {
  MoveAnswer out;
  // Checked before anything is sent, since genmove would make the engine play a move that the
  // record has no room for.
  if (position.Moves.size() >= static_cast<std::size_t>(MaxMoves)) {
    out.Error = {ErrorKind::InvalidPosition,
                 "the record holds " + std::to_string(MaxMoves) + " moves, the most it can"};
    return out;
  }
  if ((out.Error = Sync(position))) return out;
  auto pending = std::make_unique<Pending>();
  pending->What = Pending::Kind::GenMove;
  pending->Colour = SideToMove(position);
  pending->BoardSize = position.BoardSize;
  const std::string command = "genmove " + std::string(ColourText(pending->Colour));
  const Reply r = Call(command, std::move(pending));
  if ((out.Error = r.Error)) return out;
  const std::string said = Quoted(Printable(r.Result.Text));
  if (!r.Result.Success) {
    out.Error = Fault(ErrorKind::Refused, "the engine refuses " + Quoted(command) + ": " + Printable(r.Result.Text));
    return out;
  }
  // Account has read the same vertex into the mirror; this second reading is for the caller. The
  // mirror is now one move ahead of the position, until the caller appends the move to the record.
  const ParsedVertex v = ParseVertex(r.Result.Text, position.BoardSize);
  switch (v.What) {
    case ParsedVertex::Kind::Pass: out.Move = {EngineMove::Kind::Pass, {1, 0}}; break;
    case ParsedVertex::Kind::Resign: out.Move = {EngineMove::Kind::Resign, {1, 0}}; break;
    case ParsedVertex::Kind::OffBoard:
      out.Error = Fault(ErrorKind::OffBoard, "the engine's move " + said + " is not on the board of " +
                                                 std::to_string(position.BoardSize) + " lines");
      break;
    case ParsedVertex::Kind::Invalid:
      out.Error = Fault(ErrorKind::BadAnswer, "the engine's answer to " + Quoted(command) + " is no move: " + said);
      break;
    case ParsedVertex::Kind::Point:
      // ParseVertex is given only the board's size, so whether the point is free has to be looked
      // up in the stones of the position.
      if (BoardOf(position)[v.Point.x][v.Point.y] != Empty)
        out.Error = Fault(ErrorKind::OccupiedPoint, "the engine's move " + said + " is on a stone");
      else
        out.Move = {EngineMove::Kind::Play, v.Point};
      break;
  }
  return out;
}

DeadStonesAnswer GtpClient::DeadStones(const EnginePosition& position) {
  DeadStonesAnswer out;
  // Skipped when the engine is not running, so that Sync can tell why it is off instead of a
  // missing command being blamed.
  if (state_ == State::Running && !identity_.Features.FinalStatusList) {
    out.Error = {ErrorKind::Unsupported, "the engine does not know the command 'final_status_list'"};
    return out;
  }
  if ((out.Error = Sync(position))) return out;
  const std::string command = "final_status_list dead";
  const Reply r = Call(command, std::make_unique<Pending>());
  if ((out.Error = r.Error)) return out;
  if (!r.Result.Success) {
    out.Error = Fault(ErrorKind::Refused, "the engine refuses " + Quoted(command) + ": " + Printable(r.Result.Text));
    return out;
  }
  const BoardGrid board = BoardOf(position);
  for (std::string_view word : Words(r.Result.Text)) {
    const ParsedVertex v = ParseVertex(word, position.BoardSize);
    // A pass, a vertex off the board, an unreadable word and an empty point all fail here. An
    // answer without words passes and means no dead stones.
    if (v.What != ParsedVertex::Kind::Point || board[v.Point.x][v.Point.y] == Empty) {
      out.Error = Fault(ErrorKind::BadAnswer, "the engine names " + Quoted(Printable(word)) +
                                                  " among the dead stones, which is no stone on the board");
      // Cleared so that a half-read list is not returned beside the error.
      out.Stones.clear();
      return out;
    }
    // A stone named twice is kept once, at its first place: "D4 Q16 D4" gives D4, Q16.
    if (std::find(out.Stones.begin(), out.Stones.end(), v.Point) == out.Stones.end())
      out.Stones.push_back(v.Point);
  }
  return out;
}

void GtpClient::Cancel() {
  // The flag is set before the wake-up, so that the woken thread finds it; in the other order it
  // could look too early and go back to waiting. Before Start has a transport there is nobody to
  // wake.
  cancelled_.store(true);
  if (Transport* t = wakeTarget_.load()) t->Interrupt();
}

void GtpClient::Close() {
  if (!transport_) return;
  // An engine that still owes an answer may be thinking and not reading its input, so it is sent
  // no quit and gets no grace.
  const bool idle = state_ == State::Running && !pending_;
  if (idle) {
    // The answer to quit is not awaited: the end of the engine's output, which Close waits
    // for, says the same.
    const std::optional<int> id = options_.NumberCommands ? std::optional<int>(nextId_++) : std::nullopt;
    // The result is dropped, because the transport is closed next whether or not the engine took
    // the command.
    transport_->WriteAll(CommandLine(id, "quit"), Clock::now() + ExitGrace);
  }
  transport_->Close(idle ? ExitGrace : std::chrono::milliseconds(0));
  // A reason left by an earlier fault is kept. transport_ is not reset here, so wakeTarget_ still
  // points to a living object if a Cancel comes after the close.
  if (state_ != State::Off) offReason_ = {ErrorKind::Off, "the engine has been closed"};
  state_ = State::Off;
  pending_.reset();
}

}  // namespace velmora::gtp

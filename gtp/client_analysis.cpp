// GtpClient's questions about a position: the analysis stream, the score estimate and the
// weighed moves. The engine's board is not changed by any of them.
#include <algorithm>

#include "gtp/client.h"
#include "gtp/vertex.h"

namespace velmora::gtp {
namespace {

std::string Quoted(std::string_view command) { return "'" + std::string(command) + "'"; }

std::string DurationText(std::chrono::milliseconds limit) {
  const auto ms = limit.count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// True for an empty line as well as for one of spaces and tabs.
bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

// Takes one line from unread_, the same buffer AwaitAnswer reads from, and leaves the bytes after
// it for the next reader. An analysis answer stays open while its reports come, so it is read line
// by line here and not as one whole answer.
GtpClient::LineStatus GtpClient::NextLine(std::string& line, Clock::time_point deadline,
                                          std::size_t maxBytes) {
  for (;;) {
    const std::size_t end = unread_.find('\n');
    if (end != std::string::npos) {
      // The limit is tested here for a line that came in whole, and again below for one whose end
      // has not come, so that the buffer does not go on growing. A line of exactly maxBytes
      // passes.
      if (end > maxBytes) return LineStatus::TooLong;
      line.assign(unread_, 0, end);
      unread_.erase(0, end + 1);
      // Without this an engine that ends lines with "\r\n" would never give the empty line that
      // Analyze takes as the end of the stream.
      line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
      return LineStatus::Line;
    }
    if (unread_.size() > maxBytes) return LineStatus::TooLong;
    // The clock is asked only when more bytes are needed, so a whole line already in the buffer is
    // returned even past the deadline.
    if (Clock::now() >= deadline) return LineStatus::TimedOut;
    switch (transport_->ReadSome(unread_, deadline)) {
      case IoStatus::Ok:
        break;
      case IoStatus::Closed:
        return LineStatus::Closed;
      case IoStatus::TimedOut:
        return LineStatus::TimedOut;
      case IoStatus::Interrupted:
        return LineStatus::Interrupted;
    }
  }
}

AnalysisAnswer GtpClient::Analyze(const EnginePosition& position, const AnalysisOptions& options,
                                  const AnalysisReceiver& each) {
  AnalysisAnswer out;
  const AnalysisMode mode = BestAnalysisMode(identity_.Features);
  if (state_ == State::Running && mode != AnalysisMode::KataAnalyze &&
      mode != AnalysisMode::LzAnalyze) {
    out.Error = {ErrorKind::Unsupported,
                 "the engine knows neither 'kata-analyze' nor 'lz-analyze'"};
    return out;
  }
  // Besides setting the board, a successful Sync has read any answer still owed, so what comes
  // next belongs to the analysis command.
  if ((out.Error = Sync(position))) return out;
  const bool lz = mode == AnalysisMode::LzAnalyze;
  const Int16 mover = SideToMove(position);
  // Keeps the interval in the range 1 to 10000: 0 becomes 1, and 20000 becomes 10000.
  const int interval = std::clamp(options.IntervalCentiseconds, 1, 10000);
  const std::string command = std::string(AnalysisModeName(mode)) + " " +
                              std::string(ColourText(mover)) + " " + std::to_string(interval);
  const std::string quoted = Quoted(command);
  // No Pending is made for this command, so each return below must leave nothing owed: either the
  // stream has been read to its end, or Fault has switched the engine off.
  const std::optional<int> id =
      options_.NumberCommands ? std::optional<int>(nextId_++) : std::nullopt;
  switch (transport_->WriteAll(CommandLine(id, command), Clock::now() + options_.TimeLimit)) {
    case IoStatus::Ok:
    case IoStatus::Interrupted:
      break;
    case IoStatus::Closed:
      out.Error = Fault(ErrorKind::Exited, "the engine ended before it took " + quoted);
      return out;
    case IoStatus::TimedOut:
      out.Error = Fault(ErrorKind::TimedOut, "the engine did not take " + quoted);
      return out;
  }

  // A fault of the stream: what went wrong, in the words of the command.
  const auto streamFault = [&](LineStatus status, const std::string& while_) {
    switch (status) {
      case LineStatus::Closed:
        return Fault(ErrorKind::Exited, "the engine ended " + while_ + " " + quoted);
      case LineStatus::TooLong:
        return Fault(ErrorKind::AnswerTooLong, "a line of more than " +
                                                   std::to_string(options.MaxLineBytes) +
                                                   " bytes " + while_ + " " + quoted);
      default:
        return Fault(ErrorKind::TimedOut, "no line within " + DurationText(options.StallLimit) +
                                              " " + while_ + " " + quoted);
    }
  };

  // The answer's first line: "=" starts the stream, "?" is a refusal ended by an empty line.
  std::string line;
  // The time budget counts from here, so the wait for the answer's first line is part of it.
  const auto started = Clock::now();
  for (;;) {
    const LineStatus s = NextLine(line, Clock::now() + options_.TimeLimit, options.MaxLineBytes);
    if (s == LineStatus::Interrupted) continue;  // the stream is stopped once it has started
    if (s != LineStatus::Line) {
      out.Error = streamFault(s, "before the answer to");
      return out;
    }
    if (!Blank(line)) break;
  }
  const bool refused = line[0] == '?';
  std::size_t at = 1;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  // After the loop, at is just past the digits. With id 12, "=12 info" stops at 3 and "12"
  // matches; "= info" has no digits and is taken; "=7" has the wrong number, and "=info" lacks the
  // blank after the sign.
  if ((line[0] != '=' && !refused) || (at < line.size() && line[at] != ' ' && line[at] != '\t') ||
      (id && at > 1 && line.substr(1, at - 1) != std::to_string(*id))) {
    out.Error =
        Fault(ErrorKind::BadAnswer, "the answer to " + quoted +
                                        " is not the Go Text Protocol: " + Quoted(Printable(line)));
    return out;
  }
  std::string rest = line.substr(at);
  if (refused) {
    // When no text follows the "?", the search gives npos; min turns that into the size, and
    // substr then gives an empty string instead of throwing.
    std::string why = Printable(rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t"))));
    out.Error = Fault(ErrorKind::Refused, "the engine refuses " + quoted + ": " + why);
    return out;
  }

  // The stream: one report a line, until something says stop.
  const Clock::time_point budgetEnd =
      options.Budget.Time.count() > 0 ? started + options.Budget.Time : Clock::time_point::max();
  int otherLines = 0;
  std::string lastProblem;
  bool ended = false;  // the engine ended the stream with its empty line
  bool cancelled = false;
  // Only a readable report resets the count and replaces out.Last. An info line that cannot be
  // read counts like a foreign line, and the last good report is kept.
  const auto take = [&](std::string_view text) {  // true: go on
    const ParsedReport parsed = ParseAnalysisLine(text, position.BoardSize, mover, lz);
    if (!parsed.IsInfo || !parsed.Problem.empty()) {
      lastProblem = parsed.IsInfo ? parsed.Problem + " in " + Quoted(Printable(text))
                                  : Quoted(Printable(text));
      ++otherLines;
      return true;
    }
    otherLines = 0;
    out.Last = parsed.Report;
    ++out.Reports;
    if (each && !each(out.Last)) return false;
    // With Visits at 100, a report totalling 80 goes on and one of 100 stops; 0 or less sets no
    // bound.
    return options.Budget.Visits <= 0 || out.Last.TotalVisits() < options.Budget.Visits;
  };
  // The first line may be a bare "=" or already carry a report behind it, and such a report counts
  // towards the budget too.
  bool goOn = Blank(rest) || take(rest);
  while (goOn) {
    // With a limit of 100, a hundred such lines in a row still pass and the next one is the fault.
    if (otherLines > options.MaxLinesBetweenReports) {
      out.Error =
          Fault(ErrorKind::BadAnswer,
                "more than " + std::to_string(options.MaxLinesBetweenReports) +
                    " lines without a report from " + quoted + "; the last: " + lastProblem);
      return out;
    }
    // An interrupted read comes back to this test, where the flag tells a Cancel from a stray
    // wake-up.
    if (cancelled_.load()) {
      cancelled = true;
      break;
    }
    if (Clock::now() >= budgetEnd) break;
    const Clock::time_point stall = Clock::now() + options.StallLimit;
    // The wait ends at whichever comes first. With 2 s of budget and a stall limit of 15 s the
    // read times out at 2 s, and the next test but one takes that as the normal end; with no time
    // budget only the stall limit counts, and its timeout is a fault.
    const LineStatus s = NextLine(line, std::min(stall, budgetEnd), options.MaxLineBytes);
    if (s == LineStatus::Interrupted) continue;
    if (s == LineStatus::TimedOut && Clock::now() >= budgetEnd && Clock::now() < stall) break;
    if (s != LineStatus::Line) {
      out.Error = streamFault(s, "in the stream of");
      return out;
    }
    // The engine has closed the stream itself, so it must not be sent the stopping line below.
    if (line.empty()) {
      ended = true;
      break;
    }
    goOn = take(line);
  }

  if (!ended) {
    // Any line stops the stream; the engine then ends it with an empty line. What comes
    // before that is read and dropped.
    const Clock::time_point stopEnd = Clock::now() + options.StopLimit;
    if (transport_->WriteAll("\n", stopEnd) != IoStatus::Ok) {
      out.Error = Fault(ErrorKind::Exited, "the engine ended before " + quoted + " was stopped");
      return out;
    }
    // The deadline is fixed before the loop, so an engine that keeps sending reports cannot
    // stretch it. The dropped lines do not reach the receiver or out.Last.
    for (;;) {
      const LineStatus s = NextLine(line, stopEnd, options.MaxLineBytes);
      if (s == LineStatus::Interrupted) continue;
      if (s == LineStatus::TimedOut) {
        out.Error =
            Fault(ErrorKind::TimedOut, "the engine did not end " + quoted + " within " +
                                           DurationText(options.StopLimit) + " of being stopped");
        return out;
      }
      if (s != LineStatus::Line) {
        out.Error = streamFault(s, "while stopping");
        return out;
      }
      if (line.empty()) break;
    }
  }
  // Set only in the stream's loop, so a Cancel that comes while the end is being read does not
  // change the result. The last report and the count are returned with the error.
  if (cancelled) out.Error = {ErrorKind::Cancelled, "the analysis was cancelled"};
  return out;
}

ScoreAnswer GtpClient::EstimateScore(const EnginePosition& position) {
  ScoreAnswer out;
  // Asked only of a running engine; for any other, Sync gives the reason why it is off.
  if (state_ == State::Running && !identity_.Features.EstimateScore) {
    out.Error = {ErrorKind::Unsupported, "the engine does not know the command 'estimate_score'"};
    return out;
  }
  if ((out.Error = Sync(position))) return out;
  const Reply r = Ask("estimate_score");
  if ((out.Error = r.Error)) return out;
  const std::optional<double> lead = ParseScoreEstimate(r.Result.Text);
  // Text that is no score ends the engine, as a refusal does through Ask.
  if (!lead) {
    out.Error = Fault(ErrorKind::BadAnswer, "the answer to 'estimate_score' is no score: " +
                                                Quoted(Printable(r.Result.Text)));
    return out;
  }
  out.BlackLead = *lead;
  return out;
}

TopMovesAnswer GtpClient::TopMoves(const EnginePosition& position) {
  TopMovesAnswer out;
  if (state_ == State::Running && !(identity_.Features.TopMoves && identity_.Features.RegGenmove)) {
    out.Error = {ErrorKind::Unsupported,
                 "the engine does not know the commands 'reg_genmove' and 'top_moves'"};
    return out;
  }
  if ((out.Error = Sync(position))) return out;
  // reg_genmove makes the engine weigh its moves without playing one, and top_moves then reports
  // on that search, so nothing may be sent between the two. Its own answer is dropped, and as a
  // Plain command it leaves the mirror alone.
  const std::string genmove = "reg_genmove " + std::string(ColourText(SideToMove(position)));
  Reply r = Ask(genmove);
  if ((out.Error = r.Error)) return out;
  r = Ask("top_moves");
  if ((out.Error = r.Error)) return out;
  std::optional<std::vector<ValuedMove>> moves = ParseTopMoves(r.Result.Text, position.BoardSize);
  // Only an unreadable answer is a fault; a list without moves is passed on as it is.
  if (!moves) {
    out.Error = Fault(ErrorKind::BadAnswer, "the answer to 'top_moves' is no list of moves: " +
                                                Quoted(Printable(r.Result.Text)));
    return out;
  }
  out.Moves = std::move(*moves);
  return out;
}

}  // namespace velmora::gtp

/*
 * Turns commands into lines for the engine and cuts the bytes it writes back into answers. Take
 * works on a buffer that grows between calls: it removes whole lines from the front, leaves an
 * unfinished one in place, and gathers the answer in partial_ until an empty line completes it.
 * StartAnswer judges the first non-blank line, and Reset clears the state between answers.
 */
#include "gtp/protocol.h"

namespace velmora::gtp {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\n')) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (!IsBlank(c)) return false;
  return true;
}

// The line without its CR bytes.
std::string WithoutCarriageReturns(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line)
    if (c != '\r') out += c;
  return out;
}

}  // namespace

bool IsSafeCommand(std::string_view command) {
  if (command.empty()) return false;
  // Bytes above 0x7F are refused whether char is signed or not: they are negative in one case and
  // above 0x7E in the other.
  for (char c : command)
    if (c < 0x20 || c > 0x7E || c == '#') return false;
  return true;
}

std::string CommandLine(std::optional<int> id, std::string_view command) {
  std::string line;
  if (id) line = std::to_string(*id) + " ";
  line += command;
  line += '\n';
  return line;
}

void AnswerReader::Reset() {
  used_ = 0;
  started_ = false;
  partial_ = Answer{};
  problem_.clear();
}

// The first line of an answer: "=" or "?", an optional number, then a blank or the line's end.
bool AnswerReader::StartAnswer(std::string_view line) {
  if (line.empty() || (line[0] != '=' && line[0] != '?')) return false;
  partial_ = Answer{};
  partial_.Success = line[0] == '=';
  std::size_t i = 1;
  int id = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    // Digits at indexes 1 to 9 are taken, so id is at most 999999999 and cannot overflow int.
    if (i > 9) return false;  // no command we send has an id that long
    id = id * 10 + (line[i] - '0');
    ++i;
  }
  if (i > 1) partial_.Id = id;
  if (i < line.size() && !IsBlank(line[i])) return false;
  partial_.Text = std::string(line.substr(i));
  started_ = true;
  return true;
}

AnswerReader::Status AnswerReader::Take(std::string& bytes, Answer& answer) {
  std::size_t start = 0;
  Status status = Status::NeedMore;
  while (status == Status::NeedMore) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) {
      // The unfinished line stays in bytes and is measured again on the next call, so it counts
      // towards the limit here but is not added to used_.
      if (used_ + (bytes.size() - start) > maxBytes_) status = Status::TooLong;
      break;
    }
    used_ += end + 1 - start;
    if (used_ > maxBytes_) {
      status = Status::TooLong;
      break;
    }
    // CR goes before the tests below, so "\r\n" is the empty line that ends an answer; a line of
    // blanks inside an answer does not end it.
    const std::string line = WithoutCarriageReturns(std::string_view(bytes).substr(start, end - start));
    start = end + 1;
    if (!started_) {
      if (IsBlankLine(line)) continue;
      if (!StartAnswer(line)) {
        problem_ = Printable(line);
        status = Status::Garbage;
      }
    } else if (line.empty()) {
      answer = std::move(partial_);
      answer.Text = std::string(Trimmed(answer.Text));
      Reset();
      status = Status::Complete;
    } else {
      partial_.Text += '\n';
      partial_.Text += line;
    }
  }
  bytes.erase(0, start);
  return status;
}

std::string Printable(std::string_view text, std::size_t maxBytes) {
  std::size_t cut = text.size() > maxBytes ? maxBytes : text.size();
  // Never cut inside a UTF-8 sequence: back up over its continuation bytes.
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out;
  for (char c : text.substr(0, cut)) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control bytes where char is
    // signed.
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7F ? '?' : c;
  }
  if (cut < text.size()) out += "...";
  return out;
}

}  // namespace velmora::gtp

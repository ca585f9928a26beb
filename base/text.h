// Text as bytes: the lines of a file and the decimal numbers in them. Every reader of lines in
// the program (records, results files, the settings file, the writer's header) splits them here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

// The lines of a text, one at a time: a line ends at CR LF, at CR or at LF. A last line without
// a line break counts; nothing follows the last line break, so "a\r\n" is one line and "" none.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : rest_(bytes) {}
  // The next line, without its line break; false when the text is used up.
  bool Next(std::string_view& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      line = rest_;
      rest_ = {};
      return true;
    }
    line = rest_.substr(0, end);
    const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
    return true;
  }

 private:
  std::string_view rest_;
};

// All lines of a text, as LineCursor gives them.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// Reads an optionally signed decimal integer that fits 16 bits, allowing leading blanks and
// nothing after the digits. Returns false for anything else, and leaves value alone then.
bool ParseInt16(std::string_view text, std::int16_t& value);
// The same for 32-bit values.
bool ParseInt32(std::string_view text, std::int32_t& value);

}  // namespace velmora

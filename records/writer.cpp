#include "records/writer.h"

#include <algorithm>
#include <array>

#include "base/paths.h"
#include "base/text.h"
#include "core/notation.h"

namespace velmora {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Lines of cells: f full lines each ended, then the last group of c cells, ended only when it
// is full. c = ((count - 1) mod perLine) + 1 with the remainder of the dividend's sign, so an
// empty record has c = 0.
template <typename Cell>
void AppendCells(std::string& out, int moveCount, int perLine, Cell cell) {
  const int count = std::clamp(moveCount, 0, MaxMoves);
  const int last = ((count - 1) % perLine) + 1;
  const int full = (count - last) / perLine;
  int k = 1;
  for (int line = 0; line < full; ++line) {
    for (int j = 0; j < perLine; ++j) cell(out, k++);
    out += LineEnd;
  }
  for (int j = 0; j < last; ++j) cell(out, k++);
  if (last == perLine) out += LineEnd;
}

// Appends a value for an SGF property: every single-byte "]" and "\" gets a "\" before it; the
// second byte of a double-byte character is passed over, so it is never escaped. A lead byte
// without its second byte (a character cut short) is left out: a reader would take the "]"
// after it for its second byte and run the value into the rest of the file.
void AppendEscaped(std::string& out, std::string_view value, const RecordCharset& charset) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (charset.IsLeadByte(static_cast<unsigned char>(c))) {
      if (i + 1 == value.size()) break;
      out += c;
      out += value[++i];
      continue;
    }
    if (c == ']' || c == '\\') out += '\\';
    out += c;
  }
}

void AppendProperty(std::string& out, std::string_view id, std::string_view value,
                    const RecordCharset& charset) {
  out.append(id).append("[");
  AppendEscaped(out, value, charset);
  out += ']';
}

// The header of an IG1 file as the reader will see it again. The reader takes the
// MaxHeaderLines-th line for the INT line, and any line that begins with "INT" as well; so a
// line that would begin so gets a space before it, and lines beyond the room are left out,
// or the file could not be read back. A text that holds line breaks counts as the lines it
// becomes.
class Ig1Header {
 public:
  explicit Ig1Header(std::string& out) : out_(out) {}
  void Add(std::string_view text) {
    if (text.empty()) {
      AddLine(text);
      return;
    }
    LineCursor lines(text);
    std::string_view line;
    while (lines.Next(line)) AddLine(line);
  }

 private:
  void AddLine(std::string_view line) {
    if (room_ == 0) return;
    --room_;
    if (line.substr(0, 3) == "INT") out_ += ' ';
    out_.append(line).append(LineEnd);
  }

  std::string& out_;
  int room_ = MaxHeaderLines - 1;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasStoneOnBoard(const Record& record) {
  const std::string& stones = record.HandicapStones;
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
    const BoardPoint p = PointOfLetters(stones[i], stones[i + 1]);
    if (OnBoard(record.BoardSize, p.x, p.y)) return true;
  }
  return false;
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The IG1 lines from "INT" on, of a record whose move texts are IG1 texts already.
void AppendIg1MoveLines(std::string& out, const Record& converted) {
  out.append("INT ").append(std::to_string(converted.BoardSize)).append(" ");
  out.append(std::to_string(converted.HandicapCount)).append(LineEnd);
  out.append("MOV").append(LineEnd);
  AppendCells(out, converted.MoveCount, 19, [&converted](std::string& o, int k) {
    o += ' ';
    o += converted.MoveText[static_cast<std::size_t>(k)].View();
  });
  out.append(" -").append(LineEnd);
}

}  // namespace

bool SetOkiStorn(const std::string& handicapStones, Int16& handicapCount, Int16 boardSize) {
  const std::size_t n = handicapStones.size() / 2;
  if (handicapStones.empty()) return false;
  // Marks on lines 0..20: LetterValue gives 0 for letters outside a..t, so index 0 means none.
  std::array<std::array<bool, 21>, 21> marked{};
  for (std::size_t i = 0; i + 1 < handicapStones.size(); i += 2) {
    const BoardPoint p = PointOfLetters(handicapStones[i], handicapStones[i + 1]);
    const int x = std::max(0, p.x);
    const int y = std::max(0, p.y);
    marked[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
  }
  Int16 most = 0;
  switch (boardSize) {
    case 19:
      most = 9;
      break;
    case 13:
    case 9:
      most = 4;
      break;
    default:
      handicapCount = 0;
      return false;
  }
  handicapCount = NotExpressibleInIg1;
  if (n >= 2 && n <= static_cast<std::size_t>(most)) {
    std::string standard;
    SetAddBlack(standard, static_cast<Int16>(n), boardSize);
    bool all = true;
    for (std::size_t i = 0; i + 1 < standard.size(); i += 2) {
      const BoardPoint p = PointOfLetters(standard[i], standard[i + 1]);
      all = all && marked[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
    }
    if (all) handicapCount = static_cast<Int16>(n);
  }
  return handicapCount == NotExpressibleInIg1;
}

std::string Ig1MoveLines(const Record& record) {
  Record converted = record;
  GyakuHenkan(converted);
  std::string out;
  AppendIg1MoveLines(out, converted);
  return out;
}

std::string Ig1Output(const Record& record, const RecordViews& views) {
  Record converted = record;
  GyakuHenkan(converted);
  std::string out;
  Ig1Header header(out);
  if (views.HeaderText.empty()) {
    header.Add("#COMMENT");
    header.Add("");
  }
  for (const std::string& line : views.HeaderText) header.Add(line);
  for (const std::string& line : views.InformationList) header.Add(line);
  AppendIg1MoveLines(out, converted);
  return out;
}

std::string SgfOutput(const Record& record, const RecordViews& views) {
  Record converted = record;
  GyakuHenkanSGF(converted);
  const RecordCharset& charset = views.Charset;
  std::string body;  // everything after the SZ line
  for (int i = 0; i < GameInfoCount; ++i) {
    AppendProperty(body, GameInfoNames[static_cast<std::size_t>(i)],
                   views.GameInfo[static_cast<std::size_t>(i)], charset);
    body += LineEnd;
  }
  // A stone is a pair of letters; a last single letter, or a pair holding other bytes (left by
  // a value such as "dd:ff"), is none. Without any stone the "AB" line is left out, since "AB"
  // without a value would join the next identifier on reading.
  const std::string& list = record.HandicapStones;
  std::string stones;
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    if (IsAsciiLetter(list[i]) && IsAsciiLetter(list[i + 1]))
      stones.append("[").append(list, i, 2).append("]");
  }
  if (!stones.empty()) body.append("AB").append(stones).append(LineEnd);
  for (const std::string& comment : views.CommentList) {
    AppendProperty(body, "C", comment, charset);
    body += LineEnd;
  }
  const bool blackFirst = converted.HandicapCount == 0;
  AppendCells(body, converted.MoveCount, 10, [&](std::string& o, int k) {
    const bool black = (k % 2 == 1) == blackFirst;
    o += black ? ";B[" : ";W[";
    AppendEscaped(o, converted.MoveText[static_cast<std::size_t>(k)].View(), charset);
    o += ']';
  });
  body.append(")").append(LineEnd);

  std::string out = "(;";
  out.append(LineEnd).append("SZ[").append(std::to_string(converted.BoardSize)).append("]");
  out += LineEnd;
  // The charset is chosen again when the file is read back: a record that named its charset
  // names it again; one that did not gets a name only when it holds other than ASCII bytes
  // that would otherwise be taken for another charset, so its values split as they were read.
  std::string_view declare = charset.DeclaredName;
  if (declare.empty() && !IsAscii(body)) {
    const RecordCharset again = DetectSgfCharset(body);
    if (again.Kind != charset.Kind) declare = CharsetNameForKind(charset.Kind);
  }
  if (!declare.empty()) out.append("CA[").append(declare).append("]").append(LineEnd);
  out += body;
  return out;
}

SaveResult IG1_save(const std::string& target, const Record& record, const RecordViews& views) {
  SaveResult result;
  const bool ig1 = FormFromExtension(target) == RecordForm::IG1;
  Record saved = record;
  result.HandicapMessage = SetOkiStorn(saved.HandicapStones, saved.HandicapCount, saved.BoardSize);
  result.HandicapCount = saved.HandicapCount;
  if (ig1 && saved.HandicapCount == NotExpressibleInIg1) return result;
  // IG1 states handicap stones only as a count of a standard set of 19, 13 or 9 lines: on any
  // other size the count 0 would silently drop the stones that the board shows.
  if (ig1 && saved.HandicapCount == 0 && HasStoneOnBoard(saved)) {
    result.HandicapMessage = true;
    return result;
  }
  const std::string bytes = ig1 ? Ig1Output(saved, views) : SgfOutput(saved, views);
  // What the reader refuses would be a file that no later open can show.
  if (bytes.size() > MaxRecordFileBytes) {
    result.Error.Reason = RecordTooLargeToWrite;
    return result;
  }
  result.Error = WriteFileAtomically(target, bytes);
  result.Written = !result.Error;
  return result;
}

}  // namespace velmora

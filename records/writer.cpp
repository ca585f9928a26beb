#include "records/writer.h"

#include <algorithm>
#include <array>
#include <memory>

#include "base/paths.h"
#include "base/text.h"
#include "core/notation.h"
#include "records/game_line.h"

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

void AppendProperty(std::string& out, std::string_view id, std::string_view value,
                    const RecordCharset& charset) {
  out.append(id).append("[");
  AppendSgfValue(out, value, charset);
  out += ']';
}

// The header of an IG1 file as the reader will see it again. The reader takes the
// MaxHeaderLines-th line for the INT line, and any line that begins with "INT" as well; so a
// line that would begin so gets a space before it, and lines beyond the room are left out,
// or the file could not be read back. So does a first line that begins with the bytes of a
// byte-order mark, which the reader would take for one. A text that holds line breaks counts as
// the lines it becomes.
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
    const bool first = room_ == MaxHeaderLines - 1;
    --room_;
    std::string storage;
    if (line.substr(0, 3) == "INT" ||
        (first && DecodedRecordBytes(line, storage).Mark != ByteOrderMark::None))
      out_ += ' ';
    out_.append(line).append(LineEnd);
  }

  std::string& out_;
  int room_ = MaxHeaderLines - 1;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "AB[..]AW[..]AE[..]": the stones set up after move k (0: at the start), in that order of
// the three kinds; the record's order within a kind. Empty when there are none.
std::string SetupProperties(const Record& record, int k) {
  std::size_t from = 0;
  std::size_t to = 0;
  SetupRangeAfterMove(record, k, from, to);
  std::string out;
  for (const auto& [color, id] :
       {std::pair{Black, "AB"}, std::pair{White, "AW"}, std::pair{Empty, "AE"}}) {
    bool named = false;
    for (std::size_t i = from; i < to; ++i) {
      const SetupStone& s = record.Setup[i];
      if (s.Color != color || s.X < 1 || s.X > 19 || s.Y < 1 || s.Y > 19) continue;
      if (!named) out += id;
      named = true;
      const std::array<char, 2> pair = LettersOfPoint(s.X, s.Y);
      out.append("[").append(pair.data(), 2).append("]");
    }
  }
  return out;
}

// IG1 writes no colours and no stones but Black's at the start: the colours must alternate
// from the start as an IG1 reader gives them, and nothing else may be set up.
bool Ig1HoldsTheMoves(const Record& record) {
  return record.Setup.empty() && ColorsAlternateAsIg1ReadsThem(record);
}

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

// The charset a saved SGF file names in CA; empty for none. Values are never re-encoded, so
// this is the charset they were read in: the one the file named (when its bytes are valid in
// it), or the one detected when that is certain. A guess is not declared: another program
// guessing for itself does no worse than one misled by a wrong CA. A record read from UTF-16
// is written in UTF-8, the bytes its values were read as, and says so in every game tree.
std::string_view CharsetToDeclare(const RecordCharset& charset) {
  if (charset.FromUtf16) return "UTF-8";
  if (!charset.DeclaredName.empty()) return charset.DeclaredName;
  if (charset.Certain) return charset.DetectedName;
  return {};
}

// The charset the record was read in, by name, for the one case a guess is declared.
std::string_view CharsetRead(const RecordCharset& charset) {
  if (!charset.DetectedName.empty()) return charset.DetectedName;
  switch (charset.Kind) {
    case CharsetKind::Utf8:
      return "UTF-8";
    case CharsetKind::ShiftJis:
      return "Shift_JIS";
    case CharsetKind::DoubleByte:
      return "GBK";
    case CharsetKind::SingleByte:
      break;
  }
  return "ISO-8859-1";
}

// Which bytes a charset takes together: values split alike in charsets of one class.
int LeadByteClass(CharsetKind kind) {
  switch (kind) {
    case CharsetKind::ShiftJis:
      return 1;
    case CharsetKind::DoubleByte:
      return 2;
    case CharsetKind::Utf8:
    case CharsetKind::SingleByte:
      break;
  }
  return 0;
}

// True when a later read of the bytes, which name no charset of their own, splits their values
// as they were read. Where it would not, leaving the guess out would change the record (a
// value whose last character took the "]" after it, say): the guess is declared then, as the
// file must read back as the record.
bool ReadsAlike(std::string_view bytes, const RecordCharset& charset) {
  return LeadByteClass(DetectSgfCharset(bytes).Kind) == LeadByteClass(charset.Kind);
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

bool RecountHandicap(const std::string& handicapStones, Int16& handicapCount, Int16 boardSize) {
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
    SetStandardHandicapStones(standard, static_cast<Int16>(n), boardSize);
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
  EncodeMovesIg1(converted);
  std::string out;
  AppendIg1MoveLines(out, converted);
  return out;
}

std::string Ig1Output(const Record& record, const RecordViews& views) {
  Record converted = record;
  EncodeMovesIg1(converted);
  std::string out;
  Ig1Header header(out);
  // A record read from IG1 keeps its own header, also an empty one; the others get the
  // comment header when they have none.
  if (views.HeaderText.empty() && views.Form != RecordForm::IG1) {
    header.Add("#COMMENT");
    header.Add("");
  }
  for (const std::string& line : views.HeaderText) header.Add(line);
  // Then the property lines of an SGF record. The file name is no header line, and the header
  // lines of the information list are the header text again.
  for (const InformationLine line : views.InformationList) {
    if (line.IsProperty()) header.Add(line.Text());
  }
  AppendIg1MoveLines(out, converted);
  return out;
}

bool ColorsAlternateAsIg1ReadsThem(const Record& record) {
  // What a reader of the INT line gives: White first when its count names standard stones.
  std::string stones;
  SetStandardHandicapStones(stones, record.HandicapCount, record.BoardSize);
  Int16 color = stones.empty() ? Black : White;
  for (int k = 1; k <= record.MoveCount; ++k, color = static_cast<Int16>(-color))
    if (ColorOfMove(record, k) != color) return false;
  return true;
}

std::string SgfOutput(const Record& record, const RecordViews& views) {
  Record converted = record;
  EncodeMovesSgf(converted);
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
  const std::string atStart = SetupProperties(record, 0);
  if (!atStart.empty()) body.append(atStart).append(LineEnd);
  if (record.FirstPlayer == Black || record.FirstPlayer == White)
    body.append(record.FirstPlayer == Black ? "PL[B]" : "PL[W]").append(LineEnd);
  for (const InformationLine line : views.InformationList) {
    if (!line.IsComment()) continue;
    AppendProperty(body, "C", line.Value, charset);
    body += LineEnd;
  }
  AppendCells(body, converted.MoveCount, 10, [&](std::string& o, int k) {
    o += ColorOfMove(converted, k) == Black ? ";B[" : ";W[";
    AppendSgfValue(o, converted.MoveText[static_cast<std::size_t>(k)].View(), charset);
    o += ']';
    // What is set up after the move: a node of its own.
    const std::string setup = SetupProperties(converted, k);
    if (!setup.empty()) o.append(";").append(setup);
  });
  body.append(")").append(LineEnd);

  std::string out = "(;";
  out.append(LineEnd).append("SZ[").append(std::to_string(converted.BoardSize)).append("]");
  out += LineEnd;
  // A record that named its charset names it again, and so does one read from UTF-16; one that
  // did not gets a name when it holds other than ASCII bytes and its charset is certain, so
  // that no reader has to guess (and a re-read splits its values as they were read), or when
  // a guess left out would make the file read back otherwise.
  std::string_view declare = CharsetToDeclare(charset);
  const bool ascii = IsAscii(body);
  if (charset.DeclaredName.empty() && !charset.FromUtf16 && ascii) declare = {};
  if (declare.empty() && !ascii && !ReadsAlike(out + body, charset)) declare = CharsetRead(charset);
  if (!declare.empty()) out.append("CA[").append(declare).append("]").append(LineEnd);
  out += body;
  return out;
}

namespace {

// What a later read of game of the tree gives is record: the same moves and colours, board
// size and stones. The tree's text reads back as the tree, so the tree itself is read.
bool ReadsBackAs(const SgfTree& tree, const Record& record, int game) {
  auto held = std::make_unique<Record>();
  Record& back = *held;
  const GameLine line = ReadGameLine(tree, game, back, GameTexts{});
  if (!line.Found || line.TooManyMoves || line.TooManySetupStones || line.BadBoardSize)
    return false;
  DecodeMoves(back);
  if (back.MoveCount != record.MoveCount || back.BoardSize != record.BoardSize ||
      back.HandicapStones != record.HandicapStones || back.Setup != record.Setup)
    return false;
  for (int k = 1; k <= record.MoveCount; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    if (back.MoveX[kk] != record.MoveX[kk] || back.MoveY[kk] != record.MoveY[kk] ||
        ColorOfMove(back, k) != ColorOfMove(record, k))
      return false;
  }
  return true;
}

// The record as a game tree of its own in the fixed layout, then the file's game trees whole.
SgfTree RecordThenFileTrees(const Record& record, const RecordViews& views) {
  SgfTree tree;
  ParseSgfTree(SgfOutput(record, views), views.Charset, tree);
  tree.SetPrefix(views.Tree->Tree.Prefix());
  tree.AppendTokens(views.Tree->Tree, 0, views.Tree->Tree.Size());
  return tree;
}

// The text of made, or of base when there is no made; a tree that lacks the CA its values need
// gets it, and becomes made. The CA of a file whose own CA was not taken (it named no charset
// we know, or one its bytes are not in) is set right when the charset is certain; a UTF-16
// file's CA becomes UTF-8 in every game tree, as the file is written in UTF-8.
std::string TextDeclared(std::optional<SgfTree>& made, const SgfTree& base,
                         const RecordViews& views) {
  const SgfTree& tree = made ? *made : base;
  const RecordCharset& charset = views.Charset;
  const std::string_view name = CharsetToDeclare(charset);
  std::optional<SgfTree> declared;
  if (charset.FromUtf16) {
    declared = WithCharsetRedeclared(tree, name);
  } else if (!name.empty() && HasNonAsciiValue(tree)) {
    declared = charset.DeclaredName.empty() ? WithCharsetRedeclared(tree, name)
                                            : WithCharsetDeclared(tree, name);
  }
  if (declared) made = std::move(declared);
  std::string text = SgfText(made ? *made : base, charset);
  if (!charset.FromUtf16 && name.empty() && HasNonAsciiValue(tree) && !ReadsAlike(text, charset)) {
    if (std::optional<SgfTree> guessed = WithCharsetRedeclared(tree, CharsetRead(charset))) {
      made = std::move(guessed);
      text = SgfText(*made, charset);
    }
  }
  return text;
}

}  // namespace

std::string SgfSaveOutput(const Record& record, const RecordViews& views,
                          std::optional<RecordTree>& written) {
  written.reset();
  if (!views.Tree) return SgfOutput(record, views);
  const RecordTree& held = *views.Tree;
  const bool changed = FirstChangedMove(held, record) != 0;
  std::optional<SgfTree> made;
  if (changed) made = GraftRecord(held, record);
  // The tree goes out only when a read of it gives the record again: the moves' reader reads
  // some odd files otherwise than the tree does (an identifier after a blank is no identifier
  // to it). Else, and when the change has no place in the tree, the record goes first as a game
  // tree of its own, and the file's game trees follow it, so nothing is lost.
  bool apart = changed && !made;
  std::string bytes;
  if (!apart) {
    bytes = TextDeclared(made, held.Tree, views);
    apart = !ReadsBackAs(made ? *made : held.Tree, record, held.Game);
  }
  if (apart) {
    made = RecordThenFileTrees(record, views);
    bytes = TextDeclared(made, *made, views);
  }
  if (made) {
    // The record goes first when it stands apart from the file's trees.
    const int game = apart ? 1 : held.Game;
    written = changed || apart ? RebindAfterSave(std::move(*made), record, game)
                               : BindRecordTree(std::move(*made), held.AsRead, game);
  }
  return bytes;
}

SaveResult WriteRecordFile(const std::string& target, const Record& record,
                           const RecordViews& views) {
  SaveResult result;
  const bool ig1 = FormFromExtension(target) == RecordForm::IG1;
  Record saved = record;
  const bool notIg1 = RecountHandicap(saved.HandicapStones, saved.HandicapCount, saved.BoardSize);
  result.HandicapCount = saved.HandicapCount;
  if (ig1 && notIg1) {
    result.HandicapMessage = true;
    return result;
  }
  // IG1 states handicap stones only as a count of a standard set of 19, 13 or 9 lines: on any
  // other size the count 0 would silently drop the stones that the board shows.
  if (ig1 && saved.HandicapCount == 0 && HasStoneOnBoard(saved)) {
    result.HandicapMessage = true;
    return result;
  }
  if (ig1 && !Ig1HoldsTheMoves(saved)) {
    result.TurnMessage = true;
    return result;
  }
  std::optional<RecordTree> tree;
  const std::string bytes = ig1 ? Ig1Output(saved, views) : SgfSaveOutput(saved, views, tree);
  // What the reader refuses would be a file that no later open can show.
  if (bytes.size() > MaxRecordFileBytes) {
    result.Error.Reason = RecordTooLargeToWrite;
    return result;
  }
  result.Error = WriteFileAtomically(target, bytes);
  result.Written = !result.Error;
  if (result.Written) result.Tree = std::move(tree);
  return result;
}

}  // namespace velmora

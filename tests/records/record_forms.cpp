/*
 * Supplies the expected result of each record form and the means to get it: a table of cases, a
 * generated long record, and the final position as an external engine plays it. A case becomes a
 * path, with a file written into the caller's temporary folder where the fixture cannot serve
 * directly. The engine reads a command file, and its answers are redrawn in the layout
 * BoardDiagram uses, so two positions compare as strings. File names in that folder are fixed, so
 * a repeated call overwrites the earlier files.
 */
#include "tests/records/record_forms.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "core/notation.h"
#include "records/charset.h"
#include "records/sgf_tree.h"

namespace velmora::testing {

namespace {

// The generated text, the expected move count and the expected colours all come from this number,
// so they change together. LongRecordText has room for 171 stones of each colour, enough for up to
// 4104 moves.
constexpr int LongRecordMoves = 4000;

// "BWBW...": moves alternating from Black.
std::string Alternating(int moves) {
  std::string colours;
  for (int k = 0; k < moves; ++k) colours += k % 2 == 0 ? 'B' : 'W';
  return colours;
}

// A diagram as the table writes it, in a raw string that begins with a line feed.
std::string Drawn(std::string_view diagram) { return std::string(diagram.substr(1)); }

constexpr const char* ReferenceEnginePath = "/usr/games/gnugo";

}  // namespace

std::string FormCaseName(const ::testing::TestParamInfo<FormCase>& info) {
  // Test names may hold only letters, digits and underscores, hence the cut at the first dot and
  // the replaced hyphens. The game number keeps the games of one collection apart, since names
  // within a suite must be unique.
  std::string name = info.param.File.substr(0, info.param.File.find('.'));
  std::replace(name.begin(), name.end(), '-', '_');
  if (info.param.Game > 1) name += "_" + std::to_string(info.param.Game);
  return name;
}

const std::vector<FormCase>& FormCases() {
  static const std::vector<FormCase> cases = {
      {"spaced-first-node.sgf", 1, 16, "BWBWBWBWBWBWBWBW", ""},
      {"indented-nodes.sgf", 1, 12, "BWBWBWBWBWBW", ""},
      {"move-pairs-crlf.sgf", 1, 16, "BWBWBWBWBWBWBWBW", ""},
      {"stone-list-on-lines.sgf", 1, 12, "WBWBWBWBWBWB", ""},
      {"blanks-in-properties.sgf", 1, 14, "WBWBWBWBWBWBWB", ""},
      {"blanks-around-variations.sgf", 1, 10, "BWBWBWBWBW", ""},
      {"problem-black-to-play.sgf", 1, 3, "BWB", ""},
      {"white-stones-mid-game.sgf", 1, 12, "BWBWBWBWBWBW", ""},
      {"stones-removed-mid-game.sgf", 1, 10, "BWBWBWBWBW",
       // The reference engine leaves the removed stones on the board.
       Drawn(R"(
.........
.........
..O...O..
.........
....XX...
..X.O....
...O..X..
.........
.........
)")},
      {"black-stones-mid-game.sgf", 1, 12, "BWBWBWWBWBWB", ""},
      {"white-moves-first.sgf", 1, 14, "WBWBWBWBWBWBWB", ""},
      {"two-black-moves.sgf", 1, 11, "BBWBWBWBWBW", ""},
      {"handicap-as-moves.sgf", 1, 14, "BBWBWBWBWBWBWB", ""},
      {"passes.sgf", 1, 20, "BWBWBWBWBWBWBWBWBWBW", ""},
      {"three-games.sgf", 1, 10, "BWBWBWBWBW", ""},
      {"three-games.sgf", 2, 10, "WBWBWBWBWB", ""},
      {"three-games.sgf", 3, 14, "BWBWBWBWBWBWBW", ""},
      {"four-problems.sgf", 1, 1, "B", ""},
      {"four-problems.sgf", 2, 1, "W", ""},
      {"four-problems.sgf", 3, 3, "BWB", ""},
      {"four-problems.sgf", 4, 3, "WBW", ""},
      {"long-identifiers.sgf", 1, 13, "BWBWBWBWBWBWB", ""},
      {"escapes-in-values.sgf", 1, 16, "BWBWBWBWBWBWBWBW", ""},
      {"junk-before-game.sgf", 1, 10, "BWBWBWBWBW", ""},
      {"review-section.ugf", 1, 10, "BWBWBWBWBW", Drawn(R"(
...................
...................
...O..........X....
................X..
..X................
...................
...................
...................
...................
...................
...................
................O..
...................
...................
................O..
...O..........X....
....O..........X...
...................
...................
)")},
      {"four-thousand-moves.sgf", 1, LongRecordMoves, Alternating(LongRecordMoves), "", true},
  };
  return cases;
}

std::string LongRecordText(int moves) {
  std::string text = "(;GM[1]FF[4]SZ[19]KM[6.5]";
  int black = 0;  // stones placed so far
  int white = 0;
  for (int k = 1; k <= moves; ++k) {
    const bool isBlack = k % 2 == 1;
    if (k % 10 == 1) text += "\n";
    text += isBlack ? ";B[" : ";W[";
    // Counting back from the end makes the last two moves stones whatever the length, one of each
    // colour. With 4000 moves, 3999 and 4000 are stones, then 3975 and 3976; the others keep empty
    // brackets, which are passes.
    if ((moves - k) % 24 < 2) {
      int& placed = isBlack ? black : white;
      const int x = (isBlack ? 1 : 11) + placed / 19;
      const int y = placed % 19 + 1;
      ++placed;
      const auto letters = LettersOfPoint(x, y);
      text.append(letters.data(), letters.size());
    }
    text += "]";
  }
  text += ")\n";
  return text;
}

std::string RecordPathOf(const FormCase& c, const TempDir& dir) {
  if (c.Generated) {
    dir.Write(c.File, LongRecordText(c.Moves));
    return dir.File(c.File);
  }
  if (c.Game == 1) return Fixture("forms/" + c.File);
  return GameAlonePath(c, dir);
}

// This function and RecordPathOf call each other. The call back ends there because a generated
// case is written at once and the table's UGF case is game 1; a UGF case has to keep that number.
std::string GameAlonePath(const FormCase& c, const TempDir& dir) {
  if (c.Generated || c.IsUgf()) return RecordPathOf(c, dir);
  const std::string path = Fixture("forms/" + c.File);
  const std::string bytes = FileBytes(path);
  const RecordCharset charset = DetectSgfCharset(bytes);
  SgfTree whole;
  ParseSgfTree(bytes, charset, whole);
  SgfTree game;
  int depth = 0;
  int games = 0;
  std::size_t begin = 0;
  for (std::size_t at = 0; at < whole.Size();) {
    const SgfToken t = whole.At(at);
    // Only a bracket met at depth 0 opens a game, so variations do not raise the count. For game 2
    // of "(;B[aa](;W[bb]))(;B[cc])" begin is set at the third "(", and the tokens through its
    // closing bracket are copied.
    if (t.Kind == SgfTokenKind::TreeStart && depth++ == 0 && ++games == c.Game) begin = at;
    if (t.Kind == SgfTokenKind::TreeEnd && --depth == 0 && games == c.Game)
      game.AppendTokens(whole, begin, t.Next);
    at = t.Next;
  }
  if (games == 1) return path;  // a file of one game: as it is
  const std::string name = "game" + std::to_string(c.Game) + "-" + c.File;
  dir.Write(name, SgfText(game, charset));
  return dir.File(name);
}

std::string BoardDiagram(const Position& position, int size) {
  std::string diagram;
  for (int y = 1; y <= size; ++y) {
    for (int x = 1; x <= size; ++x) {
      const Int16 colour = position.Board[x][y];
      diagram += colour == Black ? 'X' : colour == White ? 'O' : '.';
    }
    diagram += '\n';
  }
  return diagram;
}

bool ReferenceEngineInstalled() { return ::access(ReferenceEnginePath, X_OK) == 0; }

namespace {

// The answer after the n-th "=" of a GTP transcript, without the "= ".
std::optional<std::string> Answer(const std::string& transcript, int n) {
  std::istringstream lines(transcript);
  std::string line;
  int seen = 0;
  while (std::getline(lines, line)) {
    // Blank lines and continuation lines of an answer are not counted. A refused command ends the
    // search even when the n-th answer would come later, so a failed load leaves the size
    // unanswered too.
    if (line.empty() || (line[0] != '=' && line[0] != '?')) continue;
    if (line[0] == '?') return std::nullopt;
    // "= 19" gives "19"; a bare "=" is a success with nothing to list and gives an empty string,
    // which is not the same as no answer.
    if (++seen == n) return line.size() > 2 ? line.substr(2) : std::string();
  }
  return std::nullopt;
}

}  // namespace

std::optional<EngineBoard> ReferenceBoard(const std::string& path, const TempDir& dir,
                                          std::string& failure) {
  // The order of the commands fixes the numbers passed to Answer: 1 the load, 2 the size, 3
  // Black's stones, 4 White's.
  dir.Write("engine-in.txt",
            "loadsgf " + path + "\nquery_boardsize\nlist_stones black\nlist_stones white\nquit\n");
  const std::string command = std::string(ReferenceEnginePath) + " --mode gtp < '" +
                              dir.File("engine-in.txt") + "' > '" + dir.File("engine-out.txt") +
                              "' 2> '" + dir.File("engine-err.txt") + "'";
  if (std::system(command.c_str()) != 0) {
    failure = "the reference engine did not run";
    return std::nullopt;
  }
  const std::string transcript = FileBytes(dir.File("engine-out.txt"));
  EngineBoard board;
  board.Complaints = FileBytes(dir.File("engine-err.txt"));
  const auto loaded = Answer(transcript, 1);
  const auto size = Answer(transcript, 2);
  if (!loaded || !size) {
    failure = "the reference engine did not load " + path + ":\n" + transcript;
    return std::nullopt;
  }
  board.Size = std::atoi(size->c_str());
  if (board.Size < MinBoardSize || board.Size > MaxBoardSize) {
    failure = "the reference engine gave the size " + *size;
    return std::nullopt;
  }
  const auto width = static_cast<std::size_t>(board.Size) + 1;  // a line feed ends each row
  board.Diagram.assign(width * static_cast<std::size_t>(board.Size), '.');
  for (std::size_t end = width - 1; end < board.Diagram.size(); end += width)
    board.Diagram[end] = '\n';
  for (int n = 3; n <= 4; ++n) {
    const auto stones = Answer(transcript, n);
    if (!stones) {
      failure = "the reference engine did not list its stones:\n" + transcript;
      return std::nullopt;
    }
    std::istringstream vertices(*stones);
    std::string vertex;  // "D16": a column letter without I, then the row counted from below
    while (vertices >> vertex) {
      const std::size_t column = Ig1ColumnLetters.find(vertex[0]);
      const int row = std::atoi(vertex.c_str() + 1);
      // A letter that is not found gives npos, which is larger than any board size and so fails
      // here too.
      if (column >= static_cast<std::size_t>(board.Size) || row < 1 || row > board.Size) {
        failure = "the reference engine listed " + vertex;
        return std::nullopt;
      }
      // Rows are counted from below but drawn from the top: with D found at 3, D16 on 19 lines
      // goes to (19 - 16) * 20 + 3 = 63, the fourth character of the fourth row.
      board.Diagram[static_cast<std::size_t>(board.Size - row) * width + column] =
          n == 3 ? 'X' : 'O';
    }
  }
  return board;
}

}  // namespace velmora::testing

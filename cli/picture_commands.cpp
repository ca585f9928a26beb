// picture and print: the board picture of a position and the printed figures of a game, drawn
// with Qt Gui in a headless application made only for these two commands.
#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "cli/commands.h"
#include "cli/loaded_record.h"
#include "core/replay.h"
#include "platform/file_io.h"
#include "records/edited_record.h"
#include "records/figures.h"
#include "records/message_text.h"
#include "render/board_picture.h"
#include "render/printed_game.h"
#include "render/text_codec.h"

namespace velmora::cli {
namespace {

// Returns the status as well as printing, so that a command can leave with a single return
// statement.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "velmora-cli: %s (see velmora-cli --help)\n", message.c_str());
  return ExitUsage;
}

// The toolkit's notes about the desktop session it runs without (no runtime folder when run
// from a plain shell or a service) tell a command-line user nothing: only its errors are said.
void ToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Critical and fatal messages are what remains to be printed.
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::fprintf(stderr, "velmora-cli: %s\n", message.toLocal8Bit().constData());
}

// The toolkit draws without a screen: the offscreen platform unless the caller chose one.
std::unique_ptr<QGuiApplication> HeadlessApplication() {
  // The platform is chosen while the application object is being constructed, so the variable must
  // be set before that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Installed before the application exists, so that the notes made during its start are filtered
  // too.
  qInstallMessageHandler(ToolkitMessage);
  // QGuiApplication takes argc by reference and needs argc and argv for as long as it lives. They
  // are static because the application outlives this function.
  static int argc = 1;
  static char name[] = "velmora-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

// The game tree of the record read: its file's game, or one made of the record.
GameTree TreeOfLoaded(const LoadedRecord& loaded) {
  // A file's own tree is preferred; when there is none, or it cannot be read again, the tree is
  // built from the record. The move avoids copying the tree, since *tree is not a local variable
  // that the return would move by itself.
  if (loaded.views.Tree)
    if (std::optional<GameTree> tree =
            ReadGameTree(loaded.views.Tree->Tree, loaded.views.Tree->Game))
      return std::move(*tree);
  return TreeOfRecord(loaded.record, loaded.views);
}

// The node of the main line that plays move k (the root for 0).
NodeId NodeOfMoveOnLine(const GameTree& tree, const std::vector<NodeId>& line, int k,
                        Int16 boardSize) {
  // Returns the first node at which the count reaches k. On a line of root, move, comment only,
  // move, k = 1 gives the second node and k = 2 the fourth; the comment node is passed over. If k
  // is beyond the line's moves, the last node is returned.
  int moves = 0;
  for (NodeId node : line) {
    if (node != RootNode && MoveOfNode(tree, node, boardSize)) ++moves;
    if (moves == k) return node;
  }
  return line.empty() ? RootNode : line.back();
}

// Prints its own message on failure, so callers only turn false into the exit status.
bool WriteOutput(const std::string& path, const QByteArray& bytes) {
  // Checked before writing, so a failed drawing does not replace an existing file with an empty
  // one.
  if (bytes.isEmpty()) {
    std::fprintf(stderr, "velmora-cli: %s: nothing could be drawn\n",
                 EscapedForMessage(path).c_str());
    return false;
  }
  // toStdString copies by length, so the zero bytes in a PNG or PDF are kept.
  const FileError error = WriteFileAtomically(path, bytes.toStdString());
  if (error) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", EscapedForMessage(path).c_str(),
                 error.Reason.c_str());
    return false;
  }
  return true;
}

// A number option's value: false, with the problem, when it is missing or out of range.
bool NumberOption(int argc, char** argv, int& i, int least, int most, int& value,
                  std::string& problem) {
  const std::string_view name = argv[i];
  std::int32_t v = 0;
  // On failure neither value nor i changes. On success i ends on the number: with --size at 2 and
  // 800 at 3, i becomes 3 and the caller's loop goes on at 4.
  if (i + 1 >= argc || !ParseInt32(argv[i + 1], v) || v < least || v > most) {
    problem = std::string(name) + " takes a number from " + std::to_string(least) + " to " +
              std::to_string(most);
    return false;
  }
  value = v;
  ++i;
  return true;
}

}  // namespace

// Reads all options before touching the record, then loads it, plays to the wanted move, collects
// that node's marks and draws. Options and operands may come in any order until "--", after which
// everything is an operand.
int RunPictureCommand(int argc, char** argv) {
  std::optional<PictureFormat> format;
  int size = DefaultPicturePixels;
  int numbersFrom = 0;
  int game = 0;
  std::optional<QColor> boardColour;
  std::string output;
  std::vector<std::string> operands;
  std::string problem;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (optionsEnded) {
      operands.emplace_back(a);
    } else if (a == "--svg") {
      format = PictureFormat::Svg;
    } else if (a == "--png") {
      format = PictureFormat::Png;
    } else if (a == "--size") {
      if (!NumberOption(argc, argv, i, 16, 8000, size, problem)) return UsageError(problem);
    } else if (a == "--numbers-from") {
      // The least value is 1, so 0 is left to mean that the option was not given.
      if (!NumberOption(argc, argv, i, 1, MaxMoves, numbersFrom, problem))
        return UsageError(problem);
    } else if (a == "--game") {
      if (!NumberOption(argc, argv, i, 1, 1 << 30, game, problem)) return UsageError(problem);
    } else if (a == "--board-colour") {
      // The "#" is put in front here, so the user types only the digits; a colour name such as red
      // becomes "#red" and is invalid.
      const QColor colour =
          i + 1 < argc ? QColor(QLatin1Char('#') + QString::fromUtf8(argv[i + 1])) : QColor();
      // QColor also reads "#" forms with other numbers of digits, such as ccc, so the length is
      // checked as well. With no argument left the colour is invalid, and the test stops before
      // argv[i + 1] is read.
      if (!colour.isValid() || i + 1 >= argc || std::string_view(argv[i + 1]).size() != 6)
        return UsageError("--board-colour takes a colour RRGGBB, such as ffcc66");
      boardColour = colour;
      ++i;
    } else if (a == "-o") {
      if (i + 1 >= argc) return UsageError("-o takes the file to write");
      output = argv[++i];
    } else if (a == "--") {
      optionsEnded = true;
    } else {
      operands.emplace_back(a);
    }
  }
  if (operands.empty() || operands.size() > 2)
    return UsageError("picture takes FILE and an optional MOVE");
  if (output.empty()) return UsageError("picture needs -o OUT, the picture file to write");
  // An explicit option wins over the extension: --svg with -o a.png writes SVG.
  if (!format) format = PictureFormatOfName(QString::fromUtf8(output.c_str()));
  if (!format)
    return UsageError("the picture's format: --svg, --png, or OUT ending in .svg or .png");
  // No record holds more than MaxMoves moves, so this default means the last move.
  int target = MaxMoves;
  if (operands.size() == 2) {
    std::int32_t move = 0;
    if (!ParseInt32(operands[1], move) || move < 0)
      return UsageError("MOVE must be a move number, 0 or more");
    target = move > MaxMoves ? MaxMoves : move;
  }

  auto loaded = std::make_unique<LoadedRecord>();
  const Loaded read = Load(operands[0], game, *loaded, Partial::Warn);
  if (read == Loaded::No) return ExitFailed;
  const Record& r = loaded->record;
  Position& p = loaded->position;
  // With 120 moves, MOVE 200 and MOVE 120 both jump to the end, while MOVE 50 steps there from the
  // start position that Load leaves. The loop runs only for a target below MoveCount, so there is
  // a move for each step.
  if (target >= r.MoveCount) {
    JumpToLastMove(r, p);
  } else {
    while (p.CurrentMove < target) StepForward(r, p);
  }
  // Made only once the record is usable, and before any drawing, as Qt needs the application for
  // fonts. It must stay in scope until the bytes are produced.
  const auto application = HeadlessApplication();
  const GameTree tree = TreeOfLoaded(*loaded);
  const std::vector<NodeId> line = LineThrough(tree, RootNode);
  // Uses p.CurrentMove and not target, so a MOVE past the end still finds the marks of the move
  // shown.
  std::vector<PointMark> marks =
      MarkupOfNode(tree, NodeOfMoveOnLine(tree, line, p.CurrentMove, r.BoardSize), r.BoardSize);
  // Label texts are still in the record's own character set and are turned into UTF-8 for drawing.
  for (PointMark& mark : marks)
    if (mark.Kind == MarkKind::Label)
      mark.Text = ToUtf8(DecodeRecordText(mark.Text, loaded->views.Charset));
  PictureStyle style;
  if (boardColour) {
    style.BoardGround = true;
    style.BoardColour = *boardColour;
  }
  const BoardPicture picture = PictureOfPosition(r, p, marks, numbersFrom);
  const QByteArray bytes = *format == PictureFormat::Svg ? PictureSvg(picture, style, size)
                                                         : PicturePng(picture, style, size);
  if (!WriteOutput(output, bytes)) return ExitFailed;
  // The picture of a record read in part is written all the same; only the status tells a script.
  return read == Loaded::InPart ? ExitFailed : ExitOk;
}

// Follows the same path as picture up to the tree, but takes no MOVE: the figures are cut from the
// whole record.
int RunPrintCommand(int argc, char** argv) {
  FigureOptions options;
  int game = 0;
  std::string output;
  std::vector<std::string> operands;
  std::string problem;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (optionsEnded) {
      operands.emplace_back(a);
    } else if (a == "--moves-per-figure") {
      if (!NumberOption(argc, argv, i, 1, MaxMoves, options.MovesPerFigure, problem))
        return UsageError(problem);
    } else if (a == "--figure-at-comments") {
      options.NewFigureAtComment = true;
    } else if (a == "--game") {
      if (!NumberOption(argc, argv, i, 1, 1 << 30, game, problem)) return UsageError(problem);
    } else if (a == "-o") {
      if (i + 1 >= argc) return UsageError("-o takes the file to write");
      output = argv[++i];
    } else if (a == "--") {
      optionsEnded = true;
    } else {
      operands.emplace_back(a);
    }
  }
  if (operands.size() != 1) return UsageError("print takes one FILE");
  if (output.empty()) return UsageError("print needs -o OUT.pdf, the file to write");

  auto loaded = std::make_unique<LoadedRecord>();
  const Loaded read = Load(operands[0], game, *loaded, Partial::Warn);
  if (read == Loaded::No) return ExitFailed;
  const Record& r = loaded->record;
  const auto application = HeadlessApplication();
  const GameTree tree = TreeOfLoaded(*loaded);
  const std::vector<NodeId> line = LineThrough(tree, RootNode);
  PrintedGame printed;
  printed.Heading = HeadingOfTree(tree);
  // The character set travels with the text, since nothing is decoded here as picture does for its
  // labels.
  printed.Charset = loaded->views.Charset;
  printed.Lines = r.BoardSize;
  // The comments are passed in either case; NewFigureAtComment in the options carries the user's
  // choice about starting figures at them.
  printed.Figures = SplitIntoFigures(r, CommentsOfLine(tree, line, r.BoardSize), options);
  if (!WriteOutput(output, PrintedGamePdf(printed))) return ExitFailed;
  return read == Loaded::InPart ? ExitFailed : ExitOk;
}

}  // namespace velmora::cli

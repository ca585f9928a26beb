#include "search/hit_export.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "core/notation.h"
#include "core/record.h"
#include "records/charset.h"
#include "records/game_tree.h"
#include "records/opening_reader.h"
#include "records/reader.h"
#include "records/record_load.h"
#include "records/sgf_tree.h"
#include "records/writer.h"
#include "search/pipeline.h"

namespace velmora {

std::string ExportProblemText(const ExportProblem& problem) {
  std::string text = problem.Path;
  if (problem.Game > 1) text += " (game " + std::to_string(problem.Game) + ")";
  return text + ": " + problem.Reason;
}

namespace {

constexpr std::size_t None = std::string_view::npos;

// Where one game tree of an SGF file lies in its bytes, and what its root holds.
struct GameTreeBytes {
  std::size_t Begin = 0;        // its "("
  std::size_t End = 0;          // after its ")", or the end of the bytes when it has none
  bool Closed = false;          // its ")" is there
  std::size_t RootNode = None;  // after the root's ";"; None when its first node has none
  std::size_t Comment = None;   // after the "[" of the root's first C value
  bool HasCharset = false;      // the root has a CA
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The game trees of bytes as ParseSgfTree reads them: outside a game tree only "(" counts;
// inside, a value runs to its "]" with "\" escapes and the charset's double-byte characters
// taken whole; an identifier is the letters before its "[" (a blank between letters begins
// another).
std::vector<GameTreeBytes> FindGameTrees(std::string_view bytes, const RecordCharset& charset) {
  const bool leadBytes =
      charset.Kind == CharsetKind::ShiftJis || charset.Kind == CharsetKind::DoubleByte;
  std::vector<GameTreeBytes> games;
  std::size_t depth = 0;
  int node = 0;  // nodes begun in the current game tree; properties before a ";" are node 1
  std::size_t identBegin = 0;
  std::size_t identLength = 0;
  bool identEnded = false;
  bool afterValue = false;
  std::string_view property;  // the identifier of the values being read
  for (std::size_t p = 0; p < bytes.size(); ++p) {
    const char c = bytes[p];
    if (depth == 0) {
      if (c == '(') {
        games.push_back({p, bytes.size(), false, None, None, false});
        depth = 1;
        node = 0;
        identLength = 0;
        afterValue = false;
      }
      continue;
    }
    GameTreeBytes& game = games.back();
    if (IsLetter(c)) {
      if (identLength == 0 || identEnded) {
        identBegin = p;
        identLength = 0;
        identEnded = false;
      }
      ++identLength;
      afterValue = false;
      continue;
    }
    if (IsSgfBlank(c)) {
      identEnded = identLength > 0;
      continue;
    }
    if (c == '[') {
      if (identLength > 0) {
        property = bytes.substr(identBegin, identLength);
        if (node == 0) node = 1;
      } else if (!afterValue) {
        property = {};
      }
      identLength = 0;
      const std::size_t valueBegin = p + 1;
      bool closed = false;
      for (++p; p < bytes.size(); ++p) {
        const char v = bytes[p];
        if (v == ']') {
          closed = true;
          break;
        }
        if (v == '\\' || (leadBytes && charset.IsLeadByte(static_cast<unsigned char>(v)))) ++p;
      }
      if (!closed) return games;  // the file ends inside the value: the game is not closed
      if (node == 1 && depth == 1) {
        if (IdentifierIs(property, "C") && game.Comment == None) game.Comment = valueBegin;
        if (IdentifierIs(property, "CA")) game.HasCharset = true;
      }
      afterValue = true;
      continue;
    }
    identLength = 0;
    if (c == '(' || c == ')' || c == ';') afterValue = false;
    if (c == '(') {
      ++depth;
      node = std::max(node, 2);  // the root's properties end here
    } else if (c == ')') {
      if (--depth == 0) {
        game.End = p + 1;
        game.Closed = true;
      }
      node = std::max(node, 2);
    } else if (c == ';') {
      if (node == 0 && game.RootNode == None) game.RootNode = p + 1;
      ++node;
    }
  }
  return games;
}

// The source line of a game: its path, and its game when the file holds several.
std::string SourceText(const std::string& path, int game, int games) {
  if (games <= 1) return path;
  return path + " (game " + std::to_string(game) + ")";
}

// A game tree's bytes with the source comment (and its charset, when it needs one) at its root.
std::string AnnotatedGame(std::string_view game, const RecordCharset& charset,
                          const std::string& source) {
  const std::vector<GameTreeBytes> trees = FindGameTrees(game, charset);
  if (trees.empty()) return std::string(game);
  const GameTreeBytes& tree = trees.front();
  std::string escaped;
  AppendSgfValue(escaped, source, charset);
  std::string atRoot;
  if (!tree.HasCharset && charset.Kind != CharsetKind::Utf8 && !charset.DetectedName.empty())
    atRoot += "CA[" + charset.DetectedName + "]";
  std::string inComment;
  if (tree.Comment == None) {
    atRoot = "C[" + escaped + "]" + atRoot;
  } else {
    inComment = escaped + "\n\n";
  }
  // Without a ";" the root is implied: its properties follow the "(" at once.
  const std::size_t rootAt = tree.RootNode != None ? tree.RootNode : tree.Begin + 1;
  std::string out;
  out.reserve(game.size() + atRoot.size() + inComment.size());
  out.append(game.substr(0, rootAt)).append(atRoot);
  if (tree.Comment == None) return out.append(game.substr(rootAt));
  out.append(game.substr(rootAt, tree.Comment - rootAt)).append(inComment);
  return out.append(game.substr(tree.Comment));
}

// The game of an SGF file that its bytes cut short, as the whole reader's tree of it reads.
std::string GameAsRead(std::string_view bytes, const RecordCharset& charset, int game) {
  SgfTree file;
  ParseSgfTree(bytes, charset, file);
  const std::optional<GameTree> tree = ReadGameTree(file, game);
  if (!tree) return {};
  SgfTree alone;
  AppendGameTree(alone, *tree);
  return SgfText(alone, charset);
}

// The game of a hit as a game tree with its source comment, or the problem.
struct ExportedGame {
  std::string Bytes;
  std::optional<std::string> Problem;  // a game left out (Bytes empty) or written in part
};

ExportedGame ExportGame(const HitEntry& hit) {
  ExportedGame out;
  const RecordForm form = FormFromExtension(hit.Path);
  if (form != RecordForm::SGF) {
    auto record = std::make_unique<Record>();
    auto position = std::make_unique<Position>();
    RecordViews views;
    ReaderContext context{&views, nullptr, false, nullptr};
    const LoadResult read = LoadRecord(hit.Path, *record, *position, ReadMode::Board, context);
    if (read.State == LoadResult::Status::CannotOpen) {
      out.Problem = read.Error.Reason;
      return out;
    }
    if (read.State == LoadResult::Status::Failed) {
      out.Problem = "not a readable record";
      return out;
    }
    out.Bytes = AnnotatedGame(SgfOutput(*record, views), views.Charset, hit.Path);
    if (read.ReadInPart()) out.Problem = "the record is read only in part; written as read";
    return out;
  }
  std::string file;
  if (const FileError error = ReadWholeFile(hit.Path, file)) {
    out.Problem = error.Reason;
    return out;
  }
  std::string decoded;
  const RecordBytes in = DecodedRecordBytes(file, decoded);
  if (in.Malformed) {
    out.Problem = "not a readable record (malformed UTF-16)";
    return out;
  }
  const RecordCharset charset = DetectSgfCharset(in.Bytes, in.Mark);
  const std::vector<GameTreeBytes> games = FindGameTrees(in.Bytes, charset);
  const int count = static_cast<int>(games.size());
  if (hit.Game < 1 || hit.Game > count) {
    out.Problem = count == 1 ? std::string("the file has 1 game")
                             : "the file has " + std::to_string(count) + " games";
    return out;
  }
  const GameTreeBytes& game = games[static_cast<std::size_t>(hit.Game - 1)];
  const std::string source = SourceText(hit.Path, hit.Game, count);
  if (!game.Closed) {
    out.Bytes = AnnotatedGame(GameAsRead(in.Bytes, charset, hit.Game), charset, source);
    out.Problem = "the file ends inside the game; written as far as it reads";
    return out;
  }
  out.Bytes = AnnotatedGame(in.Bytes.substr(game.Begin, game.End - game.Begin), charset, source);
  return out;
}

// A value for a cell of the table: tabs and line breaks become spaces.
std::string Cell(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

// The record move `move` of an opening: two letters, "pass", or "end" past its last move.
std::string MoveText(const RecordOpening& opening, int move) {
  if (move < 1 || move > opening.MoveCount) return "end";
  const auto k = static_cast<std::size_t>(move);
  if (opening.MoveY[k] == 0) return "pass";
  const std::array<char, 2> letters = LettersOfPoint(opening.MoveX[k], opening.MoveY[k]);
  return std::string(letters.data(), letters.size());
}

// Reads the files of the hits once each, for the next moves and the texts of hits without
// details.
class OpeningReads {
 public:
  // The opening of the hit's game with its moves up to the one after its last matched move;
  // null with the problem when the file cannot be read or has no such game.
  const RecordOpening* Of(const HitEntry& hit, std::string& problem) {
    if (path_ != hit.Path) {
      path_ = hit.Path;
      bytes_.clear();
      error_ = ReadWholeFile(hit.Path, bytes_);
    }
    if (error_) {
      problem = error_.Reason;
      return nullptr;
    }
    const OpeningFile file = ReadRecordOpening(bytes_, FormFromExtension(hit.Path),
                                               hit.LastMove + 1, opening_, hit.Game);
    if (opening_.Failed) {
      problem = hit.Game > file.Games ? "the file has " + std::to_string(file.Games) +
                                            (file.Games == 1 ? " game" : " games")
                                      : std::string("not a readable record");
      return nullptr;
    }
    return &opening_;
  }

 private:
  std::string path_;
  std::string bytes_;
  FileError error_;
  RecordOpening opening_;
};

}  // namespace

HitExport HitCollection(const HitList& hits) {
  HitExport out;
  std::set<std::pair<std::string, int>> written;
  for (const HitEntry& hit : hits) {
    if (!written.insert({hit.Path, hit.Game}).second) continue;
    ExportedGame game = ExportGame(hit);
    if (game.Problem) out.Problems.push_back({hit.Path, hit.Game, *game.Problem});
    if (game.Bytes.empty()) continue;
    out.Bytes += game.Bytes;
    out.Bytes += "\r\n";
    ++out.Games;
  }
  return out;
}

HitExport HitReport(const HitList& hits) {
  HitExport out;
  out.Bytes =
      "path\tgame\tblack\tblack rank\twhite\twhite rank\tdate\tresult\tfirst move\tnext move\n";
  OpeningReads reads;
  for (const HitEntry& hit : hits) {
    std::string problem;
    const RecordOpening* opening = reads.Of(hit, problem);
    if (opening == nullptr) out.Problems.push_back({hit.Path, hit.Game, problem});
    const GameInformation* info = hit.Details != nullptr ? &hit.Details->Info
                                  : opening != nullptr   ? &opening->Info
                                                         : nullptr;
    const GameInformation none;
    if (info == nullptr) info = &none;
    std::string& line = out.Bytes;
    line += Cell(hit.Path) + '\t' + std::to_string(hit.Game) + '\t';
    for (const std::string* value : {&info->Black, &info->BlackRank, &info->White, &info->WhiteRank,
                                     &info->Date, &info->Result})
      line += Cell(*value) + '\t';
    line += std::to_string(hit.FirstMove) + '\t';
    if (opening != nullptr) line += MoveText(*opening, hit.LastMove + 1);
    line += '\n';
    ++out.Games;
  }
  return out;
}

HitExport WriteHitCollection(const std::string& target, const HitList& hits) {
  HitExport out = HitCollection(hits);
  out.WriteError = WriteFileAtomically(target, out.Bytes);
  return out;
}

HitExport WriteHitReport(const std::string& target, const HitList& hits) {
  HitExport out = HitReport(hits);
  out.WriteError = WriteFileAtomically(target, out.Bytes);
  return out;
}

}  // namespace velmora

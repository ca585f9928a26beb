/*
 * Walks the tokens of one SGF game down its main line and fills a record with its moves, setup
 * stones, board size and first player, handing the game's texts over on the way. ReadGameLine
 * finds the game's "(", sorts each property with Classify and reads every node twice, setup before
 * moves. It also notes the offsets of the root, the last node and each move's node. BindGameLine
 * stores those offsets beside the tree, so it must be given the same tree that was walked.
 */
#include "records/game_line.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "core/notation.h"
#include "records/reader.h"

namespace velmora {

namespace {

// A text value for a line of the information list: CR LF and CR become LF.
std::string TextLine(std::string_view value) {
  // A lone LF passes through, so "a\r\nb\rc" comes out as "a\nb\nc". The result is at most as long
  // as value, so one reserve is enough.
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\r') {
      if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
      out += '\n';
    } else {
      out += value[i];
    }
  }
  return out;
}

// Move is taken in the second pass over a node and the other kinds in the first; Other is passed
// over in both.
enum class Property : std::uint8_t { Move, Setup, SZ, PL, Text, Other };

struct Classified {
  Property Kind = Property::Other;
  Int16 Color = Empty;  // of a move or a setup
  InformationKind Line = InformationKind::C;
  int Info = -1;  // index into GameInfoStrings
};

Classified Classify(std::string_view identifier) {
  Classified c;
  if (IdentifierIs(identifier, "B")) return {Property::Move, Black};
  if (IdentifierIs(identifier, "W")) return {Property::Move, White};
  if (IdentifierIs(identifier, "AB")) return {Property::Setup, Black};
  if (IdentifierIs(identifier, "AW")) return {Property::Setup, White};
  if (IdentifierIs(identifier, "AE")) return {Property::Setup, Empty};
  if (IdentifierIs(identifier, "PL")) return {Property::PL};
  if (IdentifierIs(identifier, "SZ")) return {Property::SZ, Empty, InformationKind::SZ};
  if (IdentifierIs(identifier, "RE")) return {Property::Text, Empty, InformationKind::RE};
  if (IdentifierIs(identifier, "C")) return {Property::Text, Empty, InformationKind::C};
  // The cast needs InformationKind to run on from GN in the order of GameInfoNames: the name at
  // index 2 gets the kind two after GN. The same index is kept as Info, so GameInfoStrings must
  // follow that order too.
  for (int i = 0; i < GameInfoCount; ++i) {
    if (IdentifierIs(identifier, GameInfoNames[static_cast<std::size_t>(i)]))
      return {Property::Text, Empty,
              static_cast<InformationKind>(static_cast<int>(InformationKind::GN) + i), i};
  }
  return c;
}

// The offset of the "(" of game (1 for the first), or the tree's size when there is none.
std::size_t StartOfGame(const SgfTree& tree, int game) {
  int depth = 0;
  int seen = 0;
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    if (t.Kind == SgfTokenKind::TreeStart) {
      // The short circuit counts a "(" only at depth 0, so variations use up no number: in
      // "(;B[aa](;W[bb]))(;B[cc])" game 2 starts at the third "(".
      if (depth == 0 && ++seen == game) return at;
      ++depth;
    } else if (t.Kind == SgfTokenKind::TreeEnd) {
      --depth;
    }
    at = t.Next;
  }
  return tree.Size();
}

}  // namespace

// Blanks go from the middle as well as the ends, so "1 9" becomes "19".
std::string WithoutSgfBlanks(std::string_view value) {
  std::string out;
  for (char c : value)
    if (!IsSgfBlank(c)) out += c;
  return out;
}

// Counts only the bytes it keeps, so " d d" gives "dd" and "D16xx" gives "D16"; three bytes leave
// room for a letter with a two-digit line.
std::string MoveTextOf(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size() && text.size() < 3; ++i) {
    if (!IsSgfBlank(value[i])) text += value[i];
  }
  return text;
}

// A "(" inside another is a variation and not a game, so "(;B[aa](;W[bb])(;W[cc]))" counts as one.
int GameCount(const SgfTree& tree) {
  int depth = 0;
  int games = 0;
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    if (t.Kind == SgfTokenKind::TreeStart) {
      if (depth == 0) ++games;
      ++depth;
    } else if (t.Kind == SgfTokenKind::TreeEnd) {
      --depth;
    }
    at = t.Next;
  }
  return games;
}

GameLine ReadGameLine(const SgfTree& tree, int game, Record& r, const GameTexts& texts) {
  GameLine line;
  // The reset comes before the search, so a game that is not found leaves these fields empty and
  // not as the last reading left them.
  r.MoveCount = 0;
  r.BoardSize = MaxBoardSize;
  r.HandicapCount = 0;
  r.HandicapStones.clear();
  r.Setup.clear();
  r.FirstPlayer = Empty;
  const std::size_t start = game >= 1 ? StartOfGame(tree, game) : tree.Size();
  if (start >= tree.Size()) return line;
  line.Found = true;
  bool sizeSeen = false;
  std::size_t previous = NoNode;
  // A node is read in two passes: its setup first, then its moves, so that the stones a node
  // sets up stand before its move is played.
  for (std::size_t at = tree.At(start).Next; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    // Every "(" is simply passed over, so the first ")" closes the first variation of the last
    // fork: "(;B[aa](;W[bb])(;W[cc]))" gives aa and bb.
    if (t.Kind == SgfTokenKind::TreeEnd) break;  // the end of the main line
    if (t.Kind != SgfTokenKind::Node) {
      at = t.Next;  // "(" of the first variation, or properties before a node (none are made)
      continue;
    }
    // Taken before Leaf moves on, because each move is stored with its own node and the node
    // before it, which is NoNode at the root.
    previous = line.Leaf;
    line.Leaf = at;
    if (line.Root == NoNode) line.Root = at;
    const std::size_t properties = t.Next;
    std::size_t end = properties;
    for (int pass = 0; pass < 2; ++pass) {
      Classified kind;
      bool firstValue = false;
      std::size_t p = properties;
      for (; p < tree.Size();) {
        const SgfToken token = tree.At(p);
        if (token.Kind == SgfTokenKind::Identifier) {
          kind = Classify(token.Text);
          firstValue = true;
          p = token.Next;
          continue;
        }
        if (token.Kind != SgfTokenKind::Value) break;
        // Must move on before the value is used: the continue statements below go straight to the
        // next token.
        p = token.Next;
        const bool first = firstValue;
        firstValue = false;
        // Pass 0 plays no move, so all setup in a node sees the count from before the node, even
        // when its B or W is written first.
        const bool beforeMoves = r.MoveCount == 0;
        if (pass == 0) {
          switch (kind.Kind) {
            case Property::Setup:
              ForEachPointOfValue(token.Text, [&](int x, int y) {
                if (kind.Color == Black && beforeMoves) {
                  const std::array<char, 2> pair = LettersOfPoint(x, y);
                  r.HandicapStones.append(pair.data(), pair.size());
                  return;
                }
                if (r.Setup.size() >= static_cast<std::size_t>(MaxSetupStones)) {
                  line.TooManySetupStones = true;
                  return;
                }
                r.Setup.push_back({r.MoveCount, static_cast<std::int8_t>(kind.Color),
                                   static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
              });
              break;
            case Property::SZ: {
              const std::string value = WithoutSgfBlanks(token.Text);
              if (texts.Lines != nullptr) texts.Lines->Add(kind.Line, value);
              // The first SZ that is not blank settles the size even when it cannot be read; later
              // ones only add a line to the list.
              if (!sizeSeen && beforeMoves && !value.empty()) {
                sizeSeen = true;
                // A size that is no number or out of range fails the record, with 19 lines.
                if (!TakeBoardSize(value, r.BoardSize)) line.BadBoardSize = true;
              }
              break;
            }
            case Property::PL: {
              const std::string value = WithoutSgfBlanks(token.Text);
              if (beforeMoves && !value.empty()) {
                if (value[0] == 'B' || value[0] == 'b') r.FirstPlayer = Black;
                if (value[0] == 'W' || value[0] == 'w') r.FirstPlayer = White;
              }
              break;
            }
            case Property::Text: {
              if (texts.Lines == nullptr && (texts.Info == nullptr || kind.Info < 0)) break;
              // A text without CR is taken as it stands, without a copy.
              std::string rebuilt;
              std::string_view value = token.Text;
              if (kind.Info == KM) {
                value = rebuilt = WithoutSgfBlanks(token.Text);
              } else if (value.find('\r') != std::string_view::npos) {
                value = rebuilt = TextLine(token.Text);
              }
              if (texts.Lines != nullptr) texts.Lines->Add(kind.Line, value);
              // A later text overwrites an earlier one and an empty one leaves it alone, so the
              // last text that is not empty stands.
              if (texts.Info != nullptr && kind.Info >= 0 && !value.empty())
                (*texts.Info)[static_cast<std::size_t>(kind.Info)] = value;
              break;
            }
            case Property::Move:
            case Property::Other:
              break;
          }
        } else if (kind.Kind == Property::Move && !line.TooManyMoves) {
          // B[] is a pass, stored as "tt"; B[aa][] is one move; B[aa][bb] is two moves of the same
          // colour.
          const std::string text = MoveTextOf(token.Text);
          // A second value of B or W is a move only when it is not empty.
          if (!first && text.empty()) continue;
          // Past the limit only moves are dropped. The walk goes on, so Leaf, the setup and the
          // texts still come from the whole line.
          if (r.MoveCount >= MaxMoves) {
            line.TooManyMoves = true;
            continue;
          }
          // The count rises first, so move 1 sits in slot 1 of MoveText and MoveColor but in slot
          // 0 of line.Moves.
          ++r.MoveCount;
          const auto k = static_cast<std::size_t>(r.MoveCount);
          r.MoveText[k].Assign(text.empty() ? std::string_view("tt") : std::string_view(text));
          r.MoveColor[k] = static_cast<std::int8_t>(kind.Color);
          line.Moves.push_back({at, previous});
        }
      }
      end = p;
    }
    at = end;
  }
  if (!r.Setup.empty()) {
    SetupSettling work;
    SettleSetup(r.Setup, work);
  }
  return line;
}

}  // namespace velmora

namespace velmora {

RecordTree BindGameLine(SgfTree tree, const Record& read, int game, GameLine line) {
  RecordTree bound;
  bound.Tree = std::move(tree);
  bound.AsRead = read;
  bound.Game = game;
  bound.Root = line.Root;
  bound.Leaf = line.Leaf;
  // The line may hold more moves than the record, which can have been cut after reading: 120
  // against 100 is still in step. With fewer, or with any other condition failing, Moves stays
  // empty and InStep is false.
  bool same = line.Found && line.Root != NoNode && !line.TooManyMoves &&
              static_cast<int>(line.Moves.size()) >= read.MoveCount;
  bound.InStep = same;
  if (same) bound.Moves = std::move(line.Moves);
  return bound;
}

}  // namespace velmora

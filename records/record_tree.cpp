#include "records/record_tree.h"

#include <algorithm>

#include "core/notation.h"

namespace velmora {

namespace {

// The move text the reader makes of a B or W value: spaces and line breaks (CR LF, CR) left
// out, a lone LF kept, cut at three bytes. Empty when nothing is left.
std::string MoveTextOf(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size() && text.size() < 3; ++i) {
    const char c = value[i];
    if (c == ' ') continue;
    if (c == '\r') {
      if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
      continue;
    }
    text += c;
  }
  return text;
}

bool IsMoveIdentifier(std::string_view identifier) {
  return IdentifierIs(identifier, "B") || IdentifierIs(identifier, "W");
}

struct MainLine {
  std::size_t Root = NoNode;
  std::size_t Leaf = NoNode;
  std::vector<TreeMove> Moves;
  std::vector<MoveTextCell> Texts;
  bool TooMany = false;  // more moves than a record holds
};

// The first game tree's main line: its first node, then the first variation at every fork, up
// to the first ")". As the reader does, every value of B or W is a move, a value after the
// first only when it is not empty.
MainLine WalkMainLine(const SgfTree& tree) {
  MainLine line;
  std::size_t previous = NoNode;
  bool moveProperty = false;
  bool firstValue = false;
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    if (t.Kind == SgfTokenKind::TreeEnd) break;
    if (t.Kind == SgfTokenKind::Node) {
      previous = line.Leaf;
      line.Leaf = at;
      if (line.Root == NoNode) line.Root = at;
    } else if (t.Kind == SgfTokenKind::Identifier) {
      moveProperty = IsMoveIdentifier(t.Text);
      firstValue = true;
    } else if (t.Kind == SgfTokenKind::Value && moveProperty) {
      const std::string text = MoveTextOf(t.Text);
      if (firstValue || !text.empty()) {
        if (line.Moves.size() == MaxMoves) {
          line.TooMany = true;
          break;
        }
        line.Moves.push_back({line.Leaf, previous});
        MoveTextCell cell;
        cell.Assign(text.empty() ? std::string_view("tt") : std::string_view(text));  // a pass
        line.Texts.push_back(cell);
      }
      firstValue = false;
    }
    at = t.Next;
  }
  return line;
}

// Where the properties of the node at offset end: the offset of the next token that is not
// an identifier or a value.
std::size_t EndOfProperties(const SgfTree& tree, std::size_t node) {
  std::size_t at = tree.At(node).Next;
  while (at < tree.Size()) {
    const SgfToken t = tree.At(at);
    if (t.Kind != SgfTokenKind::Identifier && t.Kind != SgfTokenKind::Value) break;
    at = t.Next;
  }
  return at;
}

// The ")" that closes the game tree in which offset lies.
std::size_t CloserOf(const SgfTree& tree, std::size_t at) {
  std::size_t depth = 0;
  while (at < tree.Size()) {
    const SgfToken t = tree.At(at);
    if (t.Kind == SgfTokenKind::TreeStart) ++depth;
    if (t.Kind == SgfTokenKind::TreeEnd) {
      if (depth == 0) return at;
      --depth;
    }
    at = t.Next;
  }
  return at;
}

// Nodes for moves from..to of record (an empty node when there are none), in the replay's
// colours: Black first, White first after handicap stones.
void AppendMoveNodes(SgfTree& out, const Record& record, int from, int to) {
  if (from > to) out.StartNode();
  const bool blackFirst = record.HandicapStones.empty();
  for (int k = from; k <= to; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    out.StartNode();
    out.AddIdentifier(((k % 2 == 1) == blackFirst) ? "B" : "W");
    if (record.MoveY[kk] == 0) {
      out.AddValue("tt");
    } else {
      const std::array<char, 2> pair = LettersOfPoint(record.MoveX[kk], record.MoveY[kk]);
      out.AddValue(std::string_view(pair.data(), pair.size()));
    }
  }
}

// True when the main line from offset on sets the board size or adds stones, which the record
// takes from the main line wherever they stand.
bool SetsUpFrom(const SgfTree& tree, std::size_t at) {
  while (at < tree.Size()) {
    const SgfToken t = tree.At(at);
    if (t.Kind == SgfTokenKind::TreeEnd) return false;
    if (t.Kind == SgfTokenKind::Identifier &&
        (IdentifierIs(t.Text, "SZ") || IdentifierIs(t.Text, "AB")))
      return true;
    at = t.Next;
  }
  return false;
}

// Copies the properties of the node at offset that are moves (or that are not).
void AppendProperties(SgfTree& out, const SgfTree& tree, std::size_t node, bool moves) {
  bool copying = false;
  for (std::size_t at = tree.At(node).Next, end = EndOfProperties(tree, node); at < end;) {
    const SgfToken t = tree.At(at);
    if (t.Kind == SgfTokenKind::Identifier) copying = IsMoveIdentifier(t.Text) == moves;
    if (copying) out.AppendTokens(tree, at, t.Next);
    at = t.Next;
  }
}

}  // namespace

RecordTree BindRecordTree(SgfTree tree, const Record& read) {
  RecordTree bound;
  bound.Tree = std::move(tree);
  bound.AsRead = read;
  MainLine line = WalkMainLine(bound.Tree);
  bound.Root = line.Root;
  bound.Leaf = line.Leaf;
  bool same = line.Root != NoNode && !line.TooMany &&
              static_cast<int>(line.Moves.size()) == read.MoveCount;
  for (int k = 1; same && k <= read.MoveCount; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    same = line.Texts[kk - 1].View() == read.MoveText[kk].View();
  }
  bound.InStep = same;
  if (same) bound.Moves = std::move(line.Moves);
  return bound;
}

int FirstChangedMove(const RecordTree& tree, const Record& record) {
  Record read = tree.AsRead;
  DecodeMoves(read);
  const int common = std::min(read.MoveCount, record.MoveCount);
  for (int k = 1; k <= common; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    if (read.MoveX[kk] != record.MoveX[kk] || read.MoveY[kk] != record.MoveY[kk]) return k;
  }
  return read.MoveCount == record.MoveCount ? 0 : common + 1;
}

std::size_t NodeOfMove(const RecordTree& tree, const Record& record, int k) {
  if (!tree.InStep || k < 0 || k > record.MoveCount) return NoNode;
  if (k == 0) return tree.Root;
  const int changed = FirstChangedMove(tree, record);
  if ((changed != 0 && k >= changed) || k > static_cast<int>(tree.Moves.size())) return NoNode;
  return tree.Moves[static_cast<std::size_t>(k - 1)].Node;
}

std::string MoveComment(const RecordTree& tree, const Record& record, int k) {
  std::string comment;
  const std::size_t node = NodeOfMove(tree, record, k);
  if (node == NoNode) return comment;
  const SgfTree& t = tree.Tree;
  bool first = true;
  for (std::size_t at = t.At(node).Next, end = EndOfProperties(t, node); at < end;) {
    const SgfToken token = t.At(at);
    at = token.Next;
    if (token.Kind != SgfTokenKind::Identifier || !IdentifierIs(token.Text, "C")) continue;
    // A node should hold one C; of a file that gives several, each is shown.
    while (at < end) {
      const SgfToken value = t.At(at);
      if (value.Kind != SgfTokenKind::Value) break;
      if (!first) comment += '\n';
      comment += value.Text;
      first = false;
      at = value.Next;
    }
  }
  return comment;
}

std::optional<SgfTree> GraftRecord(const RecordTree& bound, const Record& record) {
  const SgfTree& tree = bound.Tree;
  const int changed = FirstChangedMove(bound, record);
  if (!bound.InStep || changed == 0) return std::nullopt;
  SgfTree out;
  out.Reserve(tree.Size() + 16 * static_cast<std::size_t>(record.MoveCount) + 64);
  const auto& moves = bound.Moves;
  if (changed > static_cast<int>(moves.size())) {
    // Moves after the tree's last: they follow its main line.
    const std::size_t at = EndOfProperties(tree, bound.Leaf);
    out.AppendTokens(tree, 0, at);
    AppendMoveNodes(out, record, changed, record.MoveCount);
    out.AppendTokens(tree, at, tree.Size());
    return out;
  }
  const TreeMove& move = moves[static_cast<std::size_t>(changed - 1)];
  int first = changed;  // the first move of that node
  while (first > 1 && moves[static_cast<std::size_t>(first - 2)].Node == move.Node) --first;
  // The old line leaves the main line: the record would lose a size or stones set there.
  if (SetsUpFrom(tree, move.Parent == NoNode ? EndOfProperties(tree, move.Node) : move.Node))
    return std::nullopt;
  if (move.Parent == NoNode) {
    // The root holds the move: it keeps its other properties, and its moves go down with the
    // old continuation.
    const std::size_t at = EndOfProperties(tree, move.Node);
    const std::size_t closer = CloserOf(tree, at);
    out.AppendTokens(tree, 0, move.Node);
    out.StartNode();
    AppendProperties(out, tree, move.Node, false);
    out.OpenTree();
    AppendMoveNodes(out, record, first, record.MoveCount);
    out.CloseTree();
    out.OpenTree();
    out.StartNode();
    AppendProperties(out, tree, move.Node, true);
    out.AppendTokens(tree, at, closer);
    out.CloseTree();
    out.AppendTokens(tree, closer, tree.Size());
    return out;
  }
  const std::size_t at = EndOfProperties(tree, move.Parent);
  out.AppendTokens(tree, 0, at);
  out.OpenTree();
  AppendMoveNodes(out, record, first, record.MoveCount);
  out.CloseTree();
  if (at < tree.Size() && tree.At(at).Kind == SgfTokenKind::TreeStart) {
    // The parent's variations follow the new one.
    out.AppendTokens(tree, at, tree.Size());
    return out;
  }
  // The rest of the parent's line becomes a variation of its own.
  const std::size_t closer = CloserOf(tree, at);
  out.OpenTree();
  out.AppendTokens(tree, at, closer);
  out.CloseTree();
  out.AppendTokens(tree, closer, tree.Size());
  return out;
}

RecordTree RebindAfterSave(SgfTree tree, const Record& saved) {
  const MainLine line = WalkMainLine(tree);
  Record read = saved;
  read.MoveCount = static_cast<Int16>(line.Moves.size());
  for (std::size_t k = 1; k <= line.Texts.size(); ++k) read.MoveText[k] = line.Texts[k - 1];
  return BindRecordTree(std::move(tree), read);
}

}  // namespace velmora

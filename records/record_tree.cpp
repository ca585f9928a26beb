#include "records/record_tree.h"

#include <algorithm>
#include <memory>

#include "core/notation.h"
#include "records/game_line.h"

namespace velmora {

namespace {

bool IsMoveIdentifier(std::string_view identifier) {
  return IdentifierIs(identifier, "B") || IdentifierIs(identifier, "W");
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

bool IsSetupIdentifier(std::string_view identifier) {
  return IdentifierIs(identifier, "AB") || IdentifierIs(identifier, "AW") ||
         IdentifierIs(identifier, "AE");
}

// Copies the stones that the node at offset sets up (AB, AW, AE with their values).
void AppendSetup(SgfTree& out, const SgfTree& tree, std::size_t node) {
  bool copying = false;
  std::size_t at = tree.At(node).Next;
  while (at < tree.Size()) {
    const SgfToken t = tree.At(at);
    if (t.Kind != SgfTokenKind::Identifier && t.Kind != SgfTokenKind::Value) break;
    if (t.Kind == SgfTokenKind::Identifier) copying = IsSetupIdentifier(t.Text);
    if (copying) out.AppendTokens(tree, at, t.Next);
    at = t.Next;
  }
}

// Nodes for moves from..to of record (an empty node when there are none), in their colours.
// The first node sets up what the node at setupNode of tree sets up, when one is given.
void AppendMoveNodes(SgfTree& out, const Record& record, int from, int to,
                     const SgfTree* tree = nullptr, std::size_t setupNode = NoNode) {
  if (from > to) {
    out.StartNode();
    if (tree != nullptr && setupNode != NoNode) AppendSetup(out, *tree, setupNode);
  }
  for (int k = from; k <= to; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    out.StartNode();
    if (k == from && tree != nullptr && setupNode != NoNode) AppendSetup(out, *tree, setupNode);
    out.AddIdentifier(ColorOfMove(record, k) == Black ? "B" : "W");
    if (record.MoveY[kk] == 0) {
      out.AddValue("tt");
    } else {
      const std::array<char, 2> pair = LettersOfPoint(record.MoveX[kk], record.MoveY[kk]);
      out.AddValue(std::string_view(pair.data(), pair.size()));
    }
  }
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

RecordTree BindRecordTree(SgfTree tree, const Record& read, int game) {
  auto walked = std::make_unique<Record>();
  GameLine line = ReadGameLine(tree, game, *walked, GameTexts{});
  bool same = static_cast<int>(line.Moves.size()) >= read.MoveCount;
  for (int k = 1; same && k <= read.MoveCount; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    same = walked->MoveText[kk].View() == read.MoveText[kk].View();
  }
  if (!same) line.Found = false;
  return BindGameLine(std::move(tree), read, game, std::move(line));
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
  out.SetPrefix(tree.Prefix());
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
  // The stones that the old node set up stand before its move: the new line keeps them.
  AppendMoveNodes(out, record, first, record.MoveCount, &tree, move.Node);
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

RecordTree RebindAfterSave(SgfTree tree, const Record& saved, int game) {
  auto read = std::make_unique<Record>(saved);
  GameLine line = ReadGameLine(tree, game, *read, GameTexts{});
  DecodeMoves(*read);
  return BindGameLine(std::move(tree), *read, game, std::move(line));
}

}  // namespace velmora

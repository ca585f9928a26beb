/*
 * Turns one game of an SGF collection into a vector of nodes linked by ids, answers questions
 * about them, edits them and writes the game back among the others. ReadGameTree builds the nodes,
 * keeping the first child of each as the main line that ReadGameLine would follow. Each edit works
 * through GameTreeEdit, which keeps copies of the touched nodes so that Undo and Redo can put them
 * back. The Changes counter goes up with each edit, undo and redo, and WithGameTree returns the
 * file as it was while the counter is 0. Ids are indexes into the vector, so a deleted branch is
 * unlinked and not erased.
 */
#include "records/game_tree.h"

#include <algorithm>
#include <array>

#include "core/notation.h"
#include "records/game_line.h"
#include "records/reader.h"

namespace velmora {
namespace {

// The offsets of the "(" that opens game (1 for the first) and of the token after its ")";
// none when the file has no such game.
std::optional<std::pair<std::size_t, std::size_t>> GameRange(const SgfTree& file, int game) {
  int depth = 0;
  int seen = 0;
  std::size_t start = 0;
  bool inGame = false;
  for (std::size_t at = 0; at < file.Size();) {
    const SgfToken t = file.At(at);
    if (t.Kind == SgfTokenKind::TreeStart) {
      // Only a "(" at depth 0 opens a game; the short circuit keeps variations from raising seen.
      if (depth == 0 && ++seen == game) {
        start = at;
        inGame = true;
      }
      ++depth;
    } else if (t.Kind == SgfTokenKind::TreeEnd) {
      if (--depth == 0 && inGame) return std::make_pair(start, t.Next);
    }
    at = t.Next;
  }
  // The game was opened but its ")" never came: it runs to the end of the file.
  if (inGame) return std::make_pair(start, file.Size());
  return std::nullopt;
}

// Each property of a node's tokens: its identifier and the offsets of its values.
struct PropertySpan {
  // A view of the tokens' bytes, so a span is of use only while the tree it came from stays
  // unchanged.
  std::string_view Identifier;
  std::size_t Begin = 0;  // the identifier's offset
  std::size_t End = 0;    // the offset after its last value
};

// Calls each once per identifier, in order, with the run of values behind it; values that follow
// no identifier are skipped. An identifier without values gives a span that ForEachValue finds
// empty. The callback must not change properties, since the walk goes on by offsets into it;
// callers collect what they need first and assign the result afterwards.
template <typename Each>
void ForEachProperty(const SgfTree& properties, Each each) {
  std::size_t at = 0;
  while (at < properties.Size()) {
    const SgfToken t = properties.At(at);
    if (t.Kind != SgfTokenKind::Identifier) {
      at = t.Next;
      continue;
    }
    PropertySpan span{t.Text, at, t.Next};
    std::size_t p = t.Next;
    while (p < properties.Size()) {
      const SgfToken v = properties.At(p);
      if (v.Kind != SgfTokenKind::Value) break;
      p = v.Next;
    }
    span.End = p;
    each(span);
    at = p;
  }
}

// Starts at the token after the identifier. ForEachProperty has ended the span at the first token
// that is no value, so the kind needs no second test here.
template <typename Each>
void ForEachValue(const SgfTree& properties, const PropertySpan& span, Each each) {
  for (std::size_t p = properties.At(span.Begin).Next; p < span.End;) {
    const SgfToken v = properties.At(p);
    each(v.Text);
    p = v.Next;
  }
}

// Leaves x and y as they were unless the pair is a point on the board, so callers may test them
// only after true.
bool LetterPoint(std::string_view pair, int size, int& x, int& y) {
  if (pair.size() != 2) return false;
  const BoardPoint p = PointOfLetters(pair[0], pair[1]);
  if (!OnBoard(size, p.x, p.y)) return false;
  x = p.x;
  y = p.y;
  return true;
}

// The points of a point-list value that lie on a board of size lines.
template <typename Each>
void ForEachPointOf(std::string_view raw, int size, Each each) {
  ForEachPointOfValue(raw, [&](int x, int y) {
    if (OnBoard(size, x, y)) each(x, y);
  });
}

std::string PointLetters(int x, int y) {
  const std::array<char, 2> pair = LettersOfPoint(x, y);
  return std::string(pair.data(), pair.size());
}

// The node's properties with property id replaced by values (left out for none): in the place
// of its first occurrence, later ones dropped; a new property goes last.
SgfTree ReplacedProperty(const SgfTree& properties, std::string_view id,
                         const std::vector<std::string>& values) {
  SgfTree out;
  bool written = false;
  // Marks the property as dealt with even when there is nothing to write, so one call covers both
  // replacing and removing. With values {cc} for AB, "AB[aa]C[x]AB[bb]" becomes "AB[cc]C[x]".
  auto write = [&] {
    written = true;
    if (values.empty()) return;
    out.AddIdentifier(id);
    for (const std::string& v : values) out.AddValue(v);
  };
  ForEachProperty(properties, [&](const PropertySpan& span) {
    if (!IdentifierIs(span.Identifier, id)) {
      out.AppendTokens(properties, span.Begin, span.End);
      return;
    }
    if (!written) write();
  });
  if (!written) write();
  return out;
}

// The points listed by property id of the node, in order, rectangles taken apart.
std::vector<std::pair<int, int>> PointsOf(const SgfTree& properties, std::string_view id,
                                          int size) {
  // Repeated properties are joined into one list, and a point named twice appears twice.
  std::vector<std::pair<int, int>> points;
  ForEachProperty(properties, [&](const PropertySpan& span) {
    if (!IdentifierIs(span.Identifier, id)) return;
    ForEachValue(properties, span, [&](std::string_view v) {
      ForEachPointOf(v, size, [&](int x, int y) { points.push_back({x, y}); });
    });
  });
  return points;
}

// Rectangles are taken apart first, so AB[aa:cc] lists bb as well. A point off the board is never
// found.
bool Lists(const SgfTree& properties, std::string_view id, int size, int x, int y) {
  const auto points = PointsOf(properties, id, size);
  return std::find(points.begin(), points.end(), std::make_pair(x, y)) != points.end();
}

// The values of property id without point (x, y); the property's values stay as they were
// when it does not list the point.
std::vector<std::string> ValuesWithout(const SgfTree& properties, std::string_view id, int size,
                                       int x, int y) {
  std::vector<std::string> values;
  ForEachProperty(properties, [&](const PropertySpan& span) {
    if (!IdentifierIs(span.Identifier, id)) return;
    ForEachValue(properties, span, [&](std::string_view v) {
      // A value that does not name the point keeps its own text. One that does is split into
      // single points: "aa:bb" without aa leaves three values, for ab, ba and bb. Points of a
      // split rectangle that lie off the board are lost, because ForEachPointOf does not pass them
      // on.
      bool has = false;
      ForEachPointOf(v, size, [&](int px, int py) { has = has || (px == x && py == y); });
      if (!has) {
        values.emplace_back(v);
        return;
      }
      ForEachPointOf(v, size, [&](int px, int py) {
        if (px != x || py != y) values.push_back(PointLetters(px, py));
      });
    });
  });
  return values;
}

// The node's properties with (x, y) taken out of property id; unchanged when it lists no such
// point.
void RemovePoint(SgfTree& properties, std::string_view id, int size, int x, int y) {
  // Without this return a property written twice would be joined into one although no point was
  // taken out, and the toggles, which compare properties before and after, would report a change.
  // When the last point goes, the value list is empty and ReplacedProperty drops the property.
  if (!Lists(properties, id, size, x, y)) return;
  properties = ReplacedProperty(properties, id, ValuesWithout(properties, id, size, x, y));
}

// Gathers the values of every occurrence and adds the new point last, which joins repeated
// properties at the place of the first. It does not look for the point beforehand: the toggles
// have already removed it from every property of the group.
void AddPoint(SgfTree& properties, std::string_view id, int x, int y) {
  std::vector<std::string> values;
  ForEachProperty(properties, [&](const PropertySpan& span) {
    if (!IdentifierIs(span.Identifier, id)) return;
    ForEachValue(properties, span, [&](std::string_view v) { values.emplace_back(v); });
  });
  values.push_back(PointLetters(x, y));
  properties = ReplacedProperty(properties, id, values);
}

// The LB values of the node whose point is not (x, y).
std::vector<std::string> LabelsWithout(const SgfTree& properties, int size, int x, int y,
                                       bool& had) {
  std::vector<std::string> values;
  had = false;
  ForEachProperty(properties, [&](const PropertySpan& span) {
    if (!IdentifierIs(span.Identifier, "LB")) return;
    ForEachValue(properties, span, [&](std::string_view v) {
      int px = 0;
      int py = 0;
      // The first colon parts the point from the text, so a label may hold colons itself. A value
      // without a colon or with an unreadable point is kept as it stands.
      const std::size_t colon = v.find(':');
      if (colon != std::string_view::npos &&
          LetterPoint(WithoutSgfBlanks(v.substr(0, colon)), size, px, py) && px == x && py == y) {
        had = true;
        return;
      }
      values.emplace_back(v);
    });
  });
  return values;
}

// Labels are not in this table because an LB value carries text after its point; code that loops
// over the shapes deals with LB on its own.
constexpr std::array<std::pair<MarkKind, std::string_view>, 4> ShapeIds{{{MarkKind::Triangle, "TR"},
                                                                         {MarkKind::Square, "SQ"},
                                                                         {MarkKind::Circle, "CR"},
                                                                         {MarkKind::Cross, "MA"}}};

bool IsMove(std::string_view id) { return IdentifierIs(id, "B") || IdentifierIs(id, "W"); }

}  // namespace

std::optional<GameTree> ReadGameTree(const SgfTree& file, int game) {
  const auto range = GameRange(file, game);
  if (!range) return std::nullopt;
  GameTree tree;
  // Each open "(": the node before it, and whether a node has begun inside it since.
  struct Open {
    // The node to go back to at the matching ")", so that the next variation hangs from the same
    // fork; NoNodeId when the "(" came before any node.
    NodeId Before;
    bool HasNode;
  };
  std::vector<Open> open;
  NodeId current = NoNodeId;
  // The record's reader ends the main line at the first ")": the node before it stays the end of
  // the main line, whatever the file hangs from it after that.
  bool lineEnded = false;
  NodeId lineEnd = NoNodeId;
  auto newNode = [&] {
    // A node after a "(" that follows no node (a file that begins "((") hangs from the root.
    const NodeId parent =
        current != NoNodeId ? current : (tree.Nodes.empty() ? NoNodeId : RootNode);
    // Happens when the first ")" returns to a line's end without children, as in
    // "((;B[aa]);W[bb])". There aa is the root and the line ends at it; bb would become its first
    // child and lengthen the main line. The bare node takes the first place, so bb is a variation.
    if (lineEnded && parent == lineEnd && parent != NoNodeId &&
        tree.Nodes[parent].Children.empty()) {
      GameNode bare;
      bare.Parent = parent;
      bare.Bare = true;
      tree.Nodes[parent].Children.push_back(static_cast<NodeId>(tree.Nodes.size()));
      tree.Nodes.push_back(std::move(bare));
    }
    // The id is the node's index and is taken before the push. Linking to the parent follows the
    // push, which may move the whole vector.
    const auto id = static_cast<NodeId>(tree.Nodes.size());
    GameNode node;
    node.Parent = parent;
    tree.Nodes.push_back(std::move(node));
    if (tree.Nodes.back().Parent != NoNodeId)
      tree.Nodes[tree.Nodes.back().Parent].Children.push_back(id);
    current = id;
    // A node counts for every "(" still open, not just the innermost: in "((;B[aa]))" neither
    // parenthesis is empty.
    for (Open& o : open) o.HasNode = true;
  };
  for (std::size_t at = range->first; at < range->second;) {
    const SgfToken t = file.At(at);
    switch (t.Kind) {
      case SgfTokenKind::TreeStart:
        open.push_back({current, false});
        break;
      case SgfTokenKind::TreeEnd:
        if (!open.empty()) {
          const Open closed = open.back();
          open.pop_back();
          // Kept before current goes back to the fork, since the end of the main line is the last
          // node inside the parentheses being closed.
          const NodeId last = current;
          current = closed.Before;
          // A variation without a node ends the line there, as the record's reader reads it;
          // before the game's first node it ends the line before any move, after an empty root.
          if (!closed.HasNode) {
            // With no node so far, an empty root is made first and the bare node becomes its
            // child. If a root exists but current is unset, the bare node hangs from the root.
            if (current == NoNodeId && tree.Nodes.empty()) newNode();
            if (current == NoNodeId) current = RootNode;
            newNode();
            tree.Nodes[current].Bare = true;
            // newNode has made the bare node current; what follows must hang from the fork again.
            current = closed.Before;
          }
          if (!lineEnded) {
            lineEnded = true;
            lineEnd = last;
          }
        }
        break;
      case SgfTokenKind::Node:
        newNode();
        break;
      case SgfTokenKind::Identifier:
      case SgfTokenKind::Value:
        // Properties that come before any ";" get a node of their own, so their bytes are not
        // lost.
        if (current == NoNodeId) newNode();
        if (t.Kind == SgfTokenKind::Identifier) {
          tree.Nodes[current].Properties.AddIdentifier(t.Text);
        } else {
          tree.Nodes[current].Properties.AddValue(t.Text);
        }
        break;
    }
    at = t.Next;
  }
  if (tree.Nodes.empty()) tree.Nodes.emplace_back();  // "()" is a game of one empty node
  return tree;
}

// Uses its own stack of forks in place of recursion, so a long or deeply branched game does not
// use up the call stack. A root with children b and c is written "(;root", then "(;b", ")(;c" and
// "))": a variation is closed when its fork is next looked at, and the last CloseTree closes the
// game.
void AppendGameTree(SgfTree& out, const GameTree& tree) {
  struct Fork {
    NodeId Node;
    // Index of the child to write next; above 0 it also means that a variation of this fork is
    // still open.
    std::size_t Next;
  };
  std::vector<Fork> forks;
  out.OpenTree();
  NodeId n = RootNode;
  while (true) {
    while (true) {  // the sequence from n to its end or its fork
      const GameNode& node = tree.Nodes[n];
      if (node.IsBare()) break;  // "()": nothing inside its parentheses
      out.StartNode();
      out.AppendTokens(node.Properties, 0, node.Properties.Size());
      // A bare variation keeps its parentheses even when it is the only one.
      if (node.Children.size() == 1 && !tree.Nodes[node.Children[0]].IsBare()) {
        n = node.Children[0];
        continue;
      }
      if (!node.Children.empty()) forks.push_back({n, 0});
      break;
    }
    bool opened = false;
    while (!forks.empty()) {
      Fork& fork = forks.back();
      const std::vector<NodeId>& children = tree.Nodes[fork.Node].Children;
      // Closes the variation written before, whether another one follows or the fork is finished.
      // At 0 nothing has been opened yet.
      if (fork.Next > 0) out.CloseTree();
      if (fork.Next < children.size()) {
        out.OpenTree();
        n = children[fork.Next++];
        opened = true;
        break;
      }
      forks.pop_back();
    }
    if (!opened) break;
  }
  out.CloseTree();
}

SgfTree WithGameTree(const SgfTree& file, int game, const GameTree& tree) {
  const auto range = GameRange(file, game);
  // An untouched game is not written anew, so details that the tree does not keep, such as doubled
  // parentheses, stay in the file.
  if (tree.Changes == 0 && range) return file;
  SgfTree out;
  out.SetPrefix(file.Prefix());
  out.Reserve(file.Size() + 64);
  // Without such a game both offsets are the end of the file: nothing is cut out and the tree is
  // added as the last game.
  const std::size_t from = range ? range->first : file.Size();
  const std::size_t to = range ? range->second : file.Size();
  out.AppendTokens(file, 0, from);
  AppendGameTree(out, tree);
  out.AppendTokens(file, to, file.Size());
  return out;
}

// The view points into the tree's own bytes, so it must be copied before the node is edited. C[]
// gives an empty view, which is not the same as none. An occurrence without any value is passed
// over and a later one may answer.
std::optional<std::string_view> NodeValue(const GameTree& tree, NodeId node, std::string_view id) {
  const SgfTree& properties = tree.Nodes[node].Properties;
  std::optional<std::string_view> found;
  ForEachProperty(properties, [&](const PropertySpan& span) {
    if (found || !IdentifierIs(span.Identifier, id)) return;
    const std::size_t first = properties.At(span.Begin).Next;
    if (first < span.End) found = properties.At(first).Text;
  });
  return found;
}

// A missing or blank size means the full board, while one that TakeBoardSize refuses gives 0,
// which callers can tell from every real size.
Int16 TreeBoardSize(const GameTree& tree) {
  const auto value = NodeValue(tree, RootNode, "SZ");
  if (!value) return MaxBoardSize;
  const std::string size = WithoutSgfBlanks(*value);
  if (size.empty()) return MaxBoardSize;
  Int16 n = MaxBoardSize;
  return TakeBoardSize(size, n) ? n : Int16{0};
}

std::optional<NodeMove> MoveOfNode(const GameTree& tree, NodeId node, Int16 boardSize) {
  const SgfTree& properties = tree.Nodes[node].Properties;
  std::optional<NodeMove> move;
  // The first B or W decides and later ones are ignored, whereas ReadGameLine makes a move of each
  // value.
  ForEachProperty(properties, [&](const PropertySpan& span) {
    if (move || !IsMove(span.Identifier)) return;
    NodeMove m;
    m.Color = IdentifierIs(span.Identifier, "B") ? Black : White;
    const std::size_t first = properties.At(span.Begin).Next;
    const std::string text = first < span.End ? MoveTextOf(properties.At(first).Text) : "";
    // Letter pairs, or the notation of the other form ("D16") as some writers put it in SGF; an
    // empty value, and one that is no point of the board, a pass.
    MoveTextCell cell;
    cell.Assign(text);
    // True for "D16" and "D04", a letter with a two-digit line, and false for "dd" because of its
    // length.
    const bool ig1 = text.size() == 3 && (text[1] == '0' || text[1] == '1');
    Int16 x = 1;
    Int16 y = 0;
    // When the text is empty or cannot be decoded, m keeps its initial coordinates; x and y are
    // copied only on success.
    if (!text.empty() && DecodeMoveText(cell, ig1, boardSize, x, y)) {
      m.X = x;
      m.Y = y;
    }
    move = m;
  });
  return move;
}

// Only the property's presence counts, so C[] is a comment here although its text is empty.
bool HasComment(const GameTree& tree, NodeId node) {
  bool has = false;
  ForEachProperty(tree.Nodes[node].Properties, [&](const PropertySpan& span) {
    has = has || IdentifierIs(span.Identifier, "C");
  });
  return has;
}

// Looks for the properties and not for points on them: an LB whose value has no colon counts,
// though MarkupOfNode returns no mark for it.
bool HasMarkup(const GameTree& tree, NodeId node) {
  bool has = false;
  ForEachProperty(tree.Nodes[node].Properties, [&](const PropertySpan& span) {
    for (const auto& [kind, id] : ShapeIds) has = has || IdentifierIs(span.Identifier, id);
    has = has || IdentifierIs(span.Identifier, "LB");
  });
  return has;
}

std::string CommentOfNode(const GameTree& tree, NodeId node) {
  std::string comment;
  // A flag and not comment.empty(), so that an empty first value still takes up its line: C[][x]
  // gives a line break and then x.
  bool first = true;
  const SgfTree& properties = tree.Nodes[node].Properties;
  ForEachProperty(properties, [&](const PropertySpan& span) {
    if (!IdentifierIs(span.Identifier, "C")) return;
    ForEachValue(properties, span, [&](std::string_view v) {
      if (!first) comment += '\n';
      first = false;
      comment += v;
    });
  });
  return comment;
}

std::vector<PointMark> MarkupOfNode(const GameTree& tree, NodeId node, Int16 boardSize) {
  std::vector<PointMark> marks;
  const SgfTree& properties = tree.Nodes[node].Properties;
  ForEachProperty(properties, [&](const PropertySpan& span) {
    for (const auto& [kind, id] : ShapeIds) {
      if (!IdentifierIs(span.Identifier, id)) continue;
      // k is a copy because capturing a structured binding itself is not allowed by every C++
      // standard.
      ForEachValue(properties, span, [&, k = kind](std::string_view v) {
        // A rectangle becomes one mark per point. Marks follow the order of the properties, and a
        // point listed under two shapes appears twice.
        ForEachPointOf(v, boardSize, [&](int x, int y) {
          marks.push_back({k, static_cast<Int16>(x), static_cast<Int16>(y), {}});
        });
      });
    }
    if (!IdentifierIs(span.Identifier, "LB")) return;
    ForEachValue(properties, span, [&](std::string_view v) {
      const std::size_t colon = v.find(':');
      int x = 0;
      int y = 0;
      if (colon == std::string_view::npos ||
          !LetterPoint(WithoutSgfBlanks(v.substr(0, colon)), boardSize, x, y))
        return;
      marks.push_back({MarkKind::Label, static_cast<Int16>(x), static_cast<Int16>(y),
                       std::string(v.substr(colon + 1))});
    });
  });
  return marks;
}

// Bare variations are children too, so a fork of one played line and one "()" counts.
bool HasVariations(const GameTree& tree) {
  bool found = false;
  ForEachNodeInOrder(
      tree, [&](NodeId node, int) { found = found || tree.Nodes[node].Children.size() > 1; });
  return found;
}

// Climbs by parents and then turns the list round, so it begins with the root and ends with node.
// For a node in a deleted branch it begins with the top of that branch, which has no parent.
std::vector<NodeId> PathTo(const GameTree& tree, NodeId node) {
  std::vector<NodeId> path;
  for (NodeId n = node; n != NoNodeId; n = tree.Nodes[n].Parent) path.push_back(n);
  std::reverse(path.begin(), path.end());
  return path;
}

// The root is at 0, so the depth is also the node's index in the list from PathTo.
int DepthOf(const GameTree& tree, NodeId node) {
  int depth = 0;
  for (NodeId n = tree.Nodes[node].Parent; n != NoNodeId; n = tree.Nodes[n].Parent) ++depth;
  return depth;
}

// Fails for an id beyond the vector, as an undo can leave behind, and for a node of a deleted
// branch, where the climb stops at the unlinked top and not at the root.
bool InTree(const GameTree& tree, NodeId node) {
  if (node >= tree.Nodes.size()) return false;
  NodeId n = node;
  while (tree.Nodes[n].Parent != NoNodeId) n = tree.Nodes[n].Parent;
  return n == RootNode;
}

// Gives 0 for a node without a parent as well, so code that tests for 0 as "already first" leaves
// the root alone.
std::size_t ChildIndex(const GameTree& tree, NodeId node) {
  const NodeId parent = tree.Nodes[node].Parent;
  if (parent == NoNodeId) return 0;
  const std::vector<NodeId>& children = tree.Nodes[parent].Children;
  return static_cast<std::size_t>(std::find(children.begin(), children.end(), node) -
                                  children.begin());
}

std::vector<NodeId> LineThrough(const GameTree& tree, NodeId node,
                                const std::vector<NodeId>& through) {
  std::vector<NodeId> line = PathTo(tree, node);
  const std::size_t depth = line.size() - 1;
  std::size_t i = depth + 1;
  // The size test comes first so that std::equal cannot run past the end of through. The whole
  // path must agree, not just the node at that depth.
  const bool follows = through.size() > depth && through[depth] == node &&
                       std::equal(line.begin(), line.end(), through.begin());
  NodeId n = node;
  while (true) {
    const std::vector<NodeId>& children = tree.Nodes[n].Children;
    if (children.empty()) break;
    // The first child is the default. With through 0, 1, 5, 6 and node 1 the line goes on to 5 and
    // 6; for a node not on through it takes first children to the end. Once the line has left
    // through, the parent test keeps failing and first children follow.
    NodeId next = children[0];
    // The old line may name nodes an undo has taken from the tree since.
    if (follows && i < through.size() && through[i] < tree.Nodes.size() &&
        tree.Nodes[through[i]].Parent == n)
      next = through[i];
    line.push_back(next);
    n = next;
    ++i;
  }
  return line;
}

bool RecordOfLine(const GameTree& tree, const std::vector<NodeId>& nodes, Record& record,
                  std::vector<int>& movesAtNode) {
  // The nodes are written as a small game without forks and read by ReadGameLine, so a line on
  // screen follows the same rules for setup, size and moves as a file.
  SgfTree line;
  std::vector<std::size_t> starts;
  starts.reserve(nodes.size());
  line.OpenTree();
  for (NodeId n : nodes) {
    // The offset where the node's ";" will stand, which is the offset ReadGameLine stores for its
    // moves. A bare node writes nothing and gets the offset after everything before it.
    starts.push_back(line.Size());
    if (tree.Nodes[n].IsBare()) continue;  // ends the line: it holds nothing
    line.StartNode();
    const SgfTree& properties = tree.Nodes[n].Properties;
    line.AppendTokens(properties, 0, properties.Size());
  }
  line.CloseTree();
  const GameLine read = ReadGameLine(line, 1, record, {});
  const int cut = DecodeMoves(record);
  movesAtNode.assign(nodes.size(), 0);
  std::size_t k = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Counts the moves up to and including node i. For a root, a move, a comment node and a move
    // the result is 0, 1, 1, 2. The count stops at MoveCount because DecodeMoves may have
    // shortened the record.
    while (k < read.Moves.size() && read.Moves[k].Node <= starts[i] &&
           static_cast<int>(k) < record.MoveCount)
      ++k;
    movesAtNode[i] = static_cast<int>(k);
  }
  // False means the record does not hold the whole line as written. The record and movesAtNode are
  // filled in either way.
  return cut == 0 && !read.TooManyMoves && !read.TooManySetupStones && !read.BadBoardSize;
}

std::vector<NextMoveMark> NextMovesOf(const GameTree& tree, NodeId node, Int16 boardSize) {
  std::vector<NextMoveMark> marks;
  char letter = 'A';
  for (NodeId child : tree.Nodes[node].Children) {
    // The letter advances for every child, even one that gets no mark, so it shows the child's
    // place: after a pass as first child, the second child is B. From the 26th child on all share
    // Z.
    const char mine = letter;
    if (letter < 'Z') ++letter;
    const auto move = MoveOfNode(tree, child, boardSize);
    if (!move || move->IsPass()) continue;
    marks.push_back({move->X, move->Y, move->Color, mine});
  }
  return marks;
}

// Two passes of one colour are alike whatever their coordinates hold. If several children have the
// move, the first is returned.
NodeId ChildWithMove(const GameTree& tree, NodeId node, const NodeMove& move, Int16 boardSize) {
  for (NodeId child : tree.Nodes[node].Children) {
    const auto m = MoveOfNode(tree, child, boardSize);
    if (m && m->Color == move.Color && m->IsPass() == move.IsPass() &&
        (move.IsPass() || (m->X == move.X && m->Y == move.Y)))
      return child;
  }
  return NoNodeId;
}

SgfTree MoveProperties(const NodeMove& move, Int16 /*boardSize*/) {
  SgfTree properties;
  properties.AddIdentifier(move.Color == Black ? "B" : "W");
  // A pass is written as an empty value, which MoveOfNode reads back as a pass.
  properties.AddValue(move.IsPass() ? std::string() : PointLetters(move.X, move.Y));
  return properties;
}

// ---------------------------------------------------------------------------------------------

GameTreeEdit::GameTreeEdit(GameTree& tree, NodeId current) : tree_(tree) {
  // Ids from this size upwards belong to nodes added by this edit, which need no earlier copy.
  change_.SizeBefore = tree.Nodes.size();
  change_.CurrentBefore = current;
}

// Must be called before a node is altered: it copies the node on the first call only, so Before
// keeps the state from the start of the edit. The reference points into Nodes and is lost when
// AddChild makes the vector grow.
GameNode& GameTreeEdit::Change(NodeId id) {
  const bool added = id >= change_.SizeBefore;
  const bool kept = std::any_of(change_.Before.begin(), change_.Before.end(),
                                [id](const auto& entry) { return entry.first == id; });
  if (!added && !kept) change_.Before.push_back({id, tree_.Nodes[id]});
  return tree_.Nodes[id];
}

// Without an index the child goes last, and an index past the end is brought back to it.
NodeId GameTreeEdit::AddChild(NodeId parent, SgfTree properties, std::optional<std::size_t> index) {
  const auto id = static_cast<NodeId>(tree_.Nodes.size());
  GameNode node;
  node.Parent = parent;
  node.Properties = std::move(properties);
  // The push comes before Change(parent), since growing the vector would leave a reference to the
  // parent's children dangling.
  tree_.Nodes.push_back(std::move(node));
  std::vector<NodeId>& children = Change(parent).Children;
  const std::size_t at = index ? std::min(*index, children.size()) : children.size();
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), id);
  return id;
}

// Records the final state of the touched nodes and of the added ones, which is all Redo needs. It
// moves the change out, so an edit can be finished once.
TreeChange GameTreeEdit::Finish(NodeId current) {
  change_.SizeAfter = tree_.Nodes.size();
  change_.CurrentAfter = current;
  for (const auto& [id, node] : change_.Before) change_.After.push_back({id, tree_.Nodes[id]});
  for (std::size_t id = change_.SizeBefore; id < change_.SizeAfter; ++id)
    change_.After.push_back({static_cast<NodeId>(id), tree_.Nodes[id]});
  ++tree_.Changes;
  return std::move(change_);
}

// Meant for the latest change still in force: cutting the vector to SizeBefore would also remove
// nodes added by later changes. Changes goes up and not down, so WithGameTree writes the game anew
// even when the undo has restored it.
void Undo(GameTree& tree, const TreeChange& change) {
  for (const auto& [id, node] : change.Before) tree.Nodes[id] = node;
  tree.Nodes.resize(change.SizeBefore);
  ++tree.Changes;
}

void Redo(GameTree& tree, const TreeChange& change) {
  // Grows first, because After holds nodes that an undo has cut off and the loop writes to them by
  // index.
  tree.Nodes.resize(std::max(change.SizeAfter, tree.Nodes.size()));
  for (const auto& [id, node] : change.After) tree.Nodes[id] = node;
  ++tree.Changes;
}

MoveEdit PlayMove(GameTree& tree, NodeId current, const NodeMove& move, Int16 boardSize) {
  MoveEdit edit;
  const NodeId existing = ChildWithMove(tree, current, move, boardSize);
  // The move is already there: the tree stays untouched and edit.Change is not set, so there is
  // nothing to undo.
  if (existing != NoNodeId) {
    edit.Node = existing;
    return edit;
  }
  GameTreeEdit change(tree, current);
  // Added after the existing children, so a new move at a node that already has one becomes a
  // variation and the main line stays.
  edit.Node = change.AddChild(current, MoveProperties(move, boardSize));
  edit.Change = change.Finish(edit.Node);
  return edit;
}

std::optional<TreeChange> DeleteBranch(GameTree& tree, NodeId node, NodeId current) {
  const NodeId parent = tree.Nodes[node].Parent;
  // The root cannot go, and neither can the top of a branch that has been deleted before.
  if (node == RootNode || parent == NoNodeId) return std::nullopt;
  bool inside = false;
  // If current lies in the branch, climbing from it meets node, and the parent becomes the current
  // node. Otherwise current stays.
  for (NodeId n = current; n != NoNodeId && !inside; n = tree.Nodes[n].Parent) inside = n == node;
  GameTreeEdit edit(tree, current);
  std::vector<NodeId>& children = edit.Change(parent).Children;
  children.erase(std::remove(children.begin(), children.end(), node), children.end());
  // Together with the removal above this cuts both links. The nodes below keep theirs and stay in
  // the vector, so no id shifts and an undo needs just these two nodes.
  edit.Change(node).Parent = NoNodeId;
  return edit.Finish(inside ? parent : current);
}

std::optional<TreeChange> PromoteVariation(GameTree& tree, NodeId node, NodeId current) {
  const NodeId parent = tree.Nodes[node].Parent;
  if (parent == NoNodeId) return std::nullopt;
  const std::size_t i = ChildIndex(tree, node);
  if (i == 0) return std::nullopt;
  GameTreeEdit edit(tree, current);
  std::vector<NodeId>& children = edit.Change(parent).Children;
  // Moves up by one place only; promoting the second child makes it the main line at this fork.
  std::swap(children[i], children[i - 1]);
  return edit.Finish(current);
}

std::optional<TreeChange> MakeMainLine(GameTree& tree, NodeId node, NodeId current) {
  // Checks the whole path first, so that a node already on the main line gives no change and no
  // empty undo step.
  bool needed = false;
  for (NodeId n = node; tree.Nodes[n].Parent != NoNodeId; n = tree.Nodes[n].Parent)
    needed = needed || ChildIndex(tree, n) != 0;
  if (!needed) return std::nullopt;
  GameTreeEdit edit(tree, current);
  for (NodeId n = node; tree.Nodes[n].Parent != NoNodeId; n = tree.Nodes[n].Parent) {
    const std::size_t i = ChildIndex(tree, n);
    if (i == 0) continue;
    std::vector<NodeId>& children = edit.Change(tree.Nodes[n].Parent).Children;
    const auto at = children.begin() + static_cast<std::ptrdiff_t>(i);
    // Brings the child to the front and keeps the others in order: a, b, c with i = 2 becomes c,
    // a, b, where a swap would give c, b, a. Only child lists change, so the climb by parents
    // stays correct.
    std::rotate(children.begin(), at, at + 1);
  }
  return edit.Finish(current);
}

std::optional<TreeChange> SetProperty(GameTree& tree, NodeId node, std::string_view id,
                                      const std::vector<std::string>& values, NodeId current) {
  const SgfTree replaced = ReplacedProperty(tree.Nodes[node].Properties, id, values);
  // Compared before the edit begins, so setting what is already there adds no undo step and leaves
  // Changes alone. An empty list of values removes the property.
  if (replaced == tree.Nodes[node].Properties) return std::nullopt;
  GameTreeEdit edit(tree, current);
  edit.Change(node).Properties = replaced;
  return edit.Finish(current);
}

std::optional<TreeChange> SetProperties(
    GameTree& tree, NodeId node, const std::vector<std::pair<std::string, std::string>>& values,
    NodeId current) {
  // All values are applied to a copy and stored at once, so the pairs ChangedGameInfo returns
  // become a single undo step. An empty value takes its property out.
  SgfTree properties = tree.Nodes[node].Properties;
  for (const auto& [id, value] : values) {
    std::vector<std::string> list;
    if (!value.empty()) list.push_back(value);
    properties = ReplacedProperty(properties, id, list);
  }
  if (properties == tree.Nodes[node].Properties) return std::nullopt;
  GameTreeEdit edit(tree, current);
  edit.Change(node).Properties = std::move(properties);
  return edit.Finish(current);
}

std::optional<TreeChange> ToggleSetupStone(GameTree& tree, NodeId node, Int16 color, Int16 x,
                                           Int16 y, Int16 standing, Int16 boardSize) {
  if (!OnBoard(boardSize, x, y)) return std::nullopt;
  constexpr std::array<std::pair<Int16, std::string_view>, 3> SetupIds{
      {{Black, "AB"}, {White, "AW"}, {Empty, "AE"}}};
  std::string_view own;
  for (const auto& [c, id] : SetupIds)
    if (c == color) own = id;
  GameTreeEdit edit(tree, node);
  NodeId target = node;
  // A node with a move gets no setup; the stone goes to a new child. Index 0 puts it on the line
  // of first children, and earlier continuations become variations beside it.
  if (MoveOfNode(tree, node, boardSize)) target = edit.AddChild(node, SgfTree{}, 0);
  SgfTree properties = tree.Nodes[target].Properties;
  // Asked before the removals below, which would hide that this node already set the point to
  // color.
  const bool listed = Lists(properties, own, boardSize, x, y);
  // Taken out of all three, so that a point never stands in two setup properties of the node.
  for (const auto& [c, id] : SetupIds) RemovePoint(properties, id, boardSize, x, y);
  if (!listed) {
    // If the node already listed the stone, removing it was the whole toggle. Otherwise a stone of
    // that colour standing from earlier is lifted with AE, and one of the other colour is
    // overruled by AB or AW. Emptying a point that is already empty writes nothing.
    if (color != Empty && standing == color) {
      AddPoint(properties, "AE", x, y);
    } else if (!(color == Empty && standing == Empty)) {
      AddPoint(properties, own, x, y);
    }
  }
  if (target == node && properties == tree.Nodes[node].Properties) return std::nullopt;
  edit.Change(target).Properties = std::move(properties);
  return edit.Finish(target);
}

std::optional<TreeChange> ToggleMark(GameTree& tree, NodeId node, MarkKind kind, Int16 x, Int16 y,
                                     std::string_view labelText, Int16 boardSize) {
  if (!OnBoard(boardSize, x, y)) return std::nullopt;
  SgfTree properties = tree.Nodes[node].Properties;
  // Set when the point already had a mark of this kind, in which case removing it is all. Choosing
  // a square on a triangle takes TR out and puts SQ in; choosing a triangle again just clears the
  // point.
  bool same = false;
  for (const auto& [k, id] : ShapeIds) {
    if (Lists(properties, id, boardSize, x, y)) {
      same = same || k == kind;
      RemovePoint(properties, id, boardSize, x, y);
    }
  }
  bool hadLabel = false;
  const std::vector<std::string> labels = LabelsWithout(properties, boardSize, x, y, hadLabel);
  if (hadLabel) {
    // The text is not compared: the label tool on a labelled point removes the label, whatever
    // labelText says.
    same = same || kind == MarkKind::Label;
    properties = ReplacedProperty(properties, "LB", labels);
  }
  if (!same) {
    if (kind == MarkKind::Label) {
      std::vector<std::string> values = labels;
      values.push_back(PointLetters(x, y) + ":" + std::string(labelText));
      properties = ReplacedProperty(properties, "LB", values);
    } else {
      for (const auto& [k, id] : ShapeIds)
        if (k == kind) AddPoint(properties, id, x, y);
    }
  }
  if (properties == tree.Nodes[node].Properties) return std::nullopt;
  GameTreeEdit edit(tree, node);
  edit.Change(node).Properties = std::move(properties);
  return edit.Finish(node);
}

std::string NextLabelText(const GameTree& tree, NodeId node, bool numbers) {
  std::vector<std::string> used;
  // Read with the largest board, so that a label off the current board still keeps its text in
  // use.
  for (const PointMark& mark : MarkupOfNode(tree, node, MaxBoardSize))
    if (mark.Kind == MarkKind::Label) used.push_back(mark.Text);
  auto free = [&](const std::string& text) {
    return std::find(used.begin(), used.end(), text) == used.end();
  };
  if (numbers) {
    // Gaps are filled first: with 1, 2 and 4 in use the answer is 3. The loop ends because used is
    // finite.
    for (int i = 1;; ++i)
      if (free(std::to_string(i))) return std::to_string(i);
  }
  for (char c = 'A'; c <= 'Z'; ++c)
    if (free(std::string(1, c))) return std::string(1, c);
  for (char c = 'a'; c <= 'z'; ++c)
    if (free(std::string(1, c))) return std::string(1, c);
  // Reached when all 52 letters are taken; from then on the same text is given again.
  return "?";
}

}  // namespace velmora

// The game trees of an SGF file, whole: every node, property and variation in file order, each
// value as its bytes in the file's charset with the escapes undone. The reader of the record's
// moves (reader.cpp) reads its own subset; this tree sits beside it so that a save loses nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/charset.h"

namespace velmora {

enum class SgfTokenKind : std::uint8_t { TreeStart, TreeEnd, Node, Identifier, Value };

struct SgfToken {
  SgfTokenKind Kind;
  std::string_view Text;  // the identifier as written ("VieW"), or the value's bytes
  std::size_t Next;       // offset of the token after this one
};

// A collection held as one string of tokens, about the size of the file whatever its shape: a
// file of millions of small nodes as objects would take many times its size. Tokens:
//   "(" a game tree or variation begins, ")" it ends, ";" a node begins;
//   an identifier: 0x40 + n and its n bytes (n 1..63), or 0x40, a length and the bytes;
//   a value: 0x80 + n and its n bytes (n 0..126), or 0xFF, a length and the bytes.
// Lengths are unsigned LEB128. A property is an identifier and the values after it; offsets of
// ";" tokens name nodes.
class SgfTree {
 public:
  void OpenTree() { data_ += '('; }
  void CloseTree() { data_ += ')'; }
  void StartNode() { data_ += ';'; }
  void AddIdentifier(std::string_view identifier);
  void AddValue(std::string_view value);
  // A value built in place: BeginValue, the bytes with AppendToValue, then EndValue.
  std::size_t BeginValue();
  void AppendToValue(char c) { data_ += c; }
  void AppendToValue(std::string_view bytes) { data_ += bytes; }
  void EndValue(std::size_t begun);
  // Drops every token from offset on (a property cut short by the end of the file).
  void Truncate(std::size_t offset) { data_.resize(offset); }
  // Tokens copied from another tree: [from, to) of its data.
  void AppendTokens(const SgfTree& other, std::size_t from, std::size_t to);
  void Reserve(std::size_t bytes) { data_.reserve(bytes); }
  // The bytes before the first "(", which belong to no game tree (a writer's header, a line of
  // text): kept as they are, so that a save writes them back.
  void SetPrefix(std::string_view bytes) { prefix_ = bytes; }
  std::string_view Prefix() const { return prefix_; }

  bool Empty() const { return data_.empty(); }
  std::size_t Size() const { return data_.size(); }
  // The token at offset (< Size()).
  SgfToken At(std::size_t offset) const;

  friend bool operator==(const SgfTree&, const SgfTree&) = default;

 private:
  void AppendLength(std::size_t n);
  std::string data_;
  std::string prefix_;
};

// The blanks of the grammar: a space, a tab, a line break, a vertical tab or a form feed.
inline bool IsSgfBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The identifier's upper-case letters: what it means. FF[1]..FF[3] files write long names with
// lower-case letters that carry no meaning ("VieW" is VW, "AddBlack" AB).
bool IdentifierIs(std::string_view identifier, std::string_view upper);

struct SgfParse {
  bool RanOut = false;  // the file ended inside a game tree or a value; the trees are closed
                        // and a property cut short is left out
};

// Reads every game tree of bytes into tree (emptied first). Follows the FF[4] grammar and takes
// what real files hold: blanks between tokens, lower-case letters in identifiers, "\" escapes
// and soft line breaks ("\" and a line break, which is dropped), text before the first "(" (kept
// as the tree's prefix when it is plain ASCII text, else left out) and after the last ")" (left
// out), a property before a node's ";" (the node
// is implied). The charset's double-byte characters are taken whole, so their second byte is never
// "]" or "\". Iterative: no depth of nesting reaches the stack.
SgfParse ParseSgfTree(std::string_view bytes, const RecordCharset& charset, SgfTree& tree);

// Appends a value as it stands between its brackets: every "]" and "\" escaped, the second byte of a
// double-byte character of charset passed over. A lead byte without its second byte (a character
// cut short) is left out: a reader would take the "]" after it for its second byte.
void AppendSgfValue(std::string& out, std::string_view value, const RecordCharset& charset);

// The tree as SGF text: its prefix as it was read, then CR LF line ends, a game tree or variation
// on a new line, long lines of nodes broken between nodes; values as AppendSgfValue writes them.
std::string SgfText(const SgfTree& tree, const RecordCharset& charset);

// True when some value holds a byte above 0x7F.
bool HasNonAsciiValue(const SgfTree& tree);

// The first value of the property id (upper-case letters, as IdentifierIs takes them) in the
// root node of game tree `game` (1 for the first); nullopt when that node has no such property
// or the tree no such game.
std::optional<std::string_view> RootValue(const SgfTree& tree, std::string_view id, int game = 1);

// The tree with CA[name] added as the first property of every game tree's root node that has
// no CA; none when every root has one.
std::optional<SgfTree> WithCharsetDeclared(const SgfTree& tree, std::string_view name);

// The tree with CA[name] as the charset of every game tree's root node: the first value of a CA
// there becomes name, its other values go, and a root without CA gets it as its first property.
// None when the tree says so already.
std::optional<SgfTree> WithCharsetRedeclared(const SgfTree& tree, std::string_view name);

}  // namespace velmora

#include "records/sgf_tree.h"

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

constexpr unsigned char IdentifierTag = 0x40;  // + length 1..63; 0x40 alone: a length follows
constexpr unsigned char ValueTag = 0x80;       // + length 0..126
constexpr unsigned char LongValueTag = 0xFF;   // a length follows
constexpr std::size_t ShortIdentifier = 63;
constexpr std::size_t ShortValue = 126;

// The text before the first "(" as a save may write it back: plain ASCII text only. Other
// bytes (a byte-order mark, a text in some charset) could change how the saved file is read,
// and are left out, as the text is when it holds any.
std::string_view PlainPrefix(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (!(b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b < 0x7F))) return {};
  }
  return text;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string LengthBytes(std::size_t n) {
  std::string out;
  do {
    const auto low = static_cast<unsigned char>(n & 0x7F);
    n >>= 7;
    out += static_cast<char>(n != 0 ? (low | 0x80) : low);
  } while (n != 0);
  return out;
}

std::size_t ReadLength(std::string_view data, std::size_t& at) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto b = static_cast<unsigned char>(data[at++]);
    n |= static_cast<std::size_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return n;
  }
}

// Reads the value after "[" at p into tree; false when the bytes end before its "]".
bool ReadValue(const char*& p, const char* end, const RecordCharset& charset, bool leadBytes,
               SgfTree& tree) {
  const std::size_t begun = tree.BeginValue();
  while (p != end) {
    // The plain bytes up to the next "]", "\\" or lead byte go in at once.
    const char* plain = p;
    while (plain != end && *plain != ']' && *plain != '\\' &&
           !(leadBytes && charset.IsLeadByte(static_cast<unsigned char>(*plain))))
      ++plain;
    tree.AppendToValue(std::string_view(p, static_cast<std::size_t>(plain - p)));
    p = plain;
    if (p == end) break;
    char c = *p++;
    if (c == ']') {
      tree.EndValue(begun);
      return true;
    }
    if (c == '\\') {
      if (p == end) return false;
      c = *p++;
      if (c == '\r' || c == '\n') {  // a soft line break: CR LF, LF CR, CR or LF
        if (p != end && (*p == '\r' || *p == '\n') && *p != c) ++p;
        continue;
      }
    }
    tree.AppendToValue(c);
    if (leadBytes && charset.IsLeadByte(static_cast<unsigned char>(c))) {
      if (p == end) return false;
      tree.AppendToValue(*p++);
    }
  }
  return false;
}

}  // namespace

void SgfTree::AppendLength(std::size_t n) { data_ += LengthBytes(n); }

void SgfTree::AddIdentifier(std::string_view identifier) {
  if (identifier.empty() || identifier.size() > ShortIdentifier) {
    data_ += static_cast<char>(IdentifierTag);
    AppendLength(identifier.size());
  } else {
    data_ += static_cast<char>(IdentifierTag + identifier.size());
  }
  data_ += identifier;
}

void SgfTree::AddValue(std::string_view value) {
  const std::size_t begun = BeginValue();
  data_ += value;
  EndValue(begun);
}

std::size_t SgfTree::BeginValue() {
  data_ += static_cast<char>(ValueTag);
  return data_.size() - 1;
}

void SgfTree::EndValue(std::size_t begun) {
  const std::size_t n = data_.size() - begun - 1;
  if (n <= ShortValue) {
    data_[begun] = static_cast<char>(ValueTag + n);
    return;
  }
  data_[begun] = static_cast<char>(LongValueTag);
  data_.insert(begun + 1, LengthBytes(n));
}

void SgfTree::AppendTokens(const SgfTree& other, std::size_t from, std::size_t to) {
  data_.append(other.data_, from, to - from);
}

SgfToken SgfTree::At(std::size_t offset) const {
  const auto tag = static_cast<unsigned char>(data_[offset]);
  std::size_t at = offset + 1;
  switch (tag) {
    case '(':
      return {SgfTokenKind::TreeStart, {}, at};
    case ')':
      return {SgfTokenKind::TreeEnd, {}, at};
    case ';':
      return {SgfTokenKind::Node, {}, at};
    default:
      break;
  }
  std::size_t n = 0;
  SgfTokenKind kind = SgfTokenKind::Value;
  if (tag >= ValueTag) {
    n = tag == LongValueTag ? ReadLength(data_, at) : tag - ValueTag;
  } else {
    kind = SgfTokenKind::Identifier;
    n = tag == IdentifierTag ? ReadLength(data_, at) : tag - IdentifierTag;
  }
  return {kind, std::string_view(data_).substr(at, n), at + n};
}

bool IdentifierIs(std::string_view identifier, std::string_view upper) {
  std::size_t i = 0;
  for (char c : identifier) {
    if (c >= 'a' && c <= 'z') continue;
    if (i == upper.size() || upper[i] != c) return false;
    ++i;
  }
  return i == upper.size();
}

SgfParse ParseSgfTree(std::string_view bytes, const RecordCharset& charset, SgfTree& tree) {
  tree = SgfTree{};
  // Values longer than 126 bytes take a longer length than their two brackets.
  tree.Reserve(bytes.size() + bytes.size() / 32 + 64);
  const bool leadBytes = charset.Kind == CharsetKind::ShiftJis || charset.Kind == CharsetKind::DoubleByte;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  SgfParse result;
  std::size_t depth = 0;
  bool inNode = false;       // properties go to the node begun last
  bool afterValue = false;   // a "[" adds a value to the property read last
  const char* ident = nullptr;  // the identifier being read, not yet followed by "["
  std::size_t identLength = 0;
  bool identEnded = false;   // a blank followed it: a letter now begins another
  while (p != end) {
    const char c = *p;
    if (depth == 0) {  // outside the game trees only "(" counts
      if (c == '(' && tree.Empty())
        tree.SetPrefix(PlainPrefix(
            std::string_view(bytes.data(), static_cast<std::size_t>(p - bytes.data()))));
      if (c == '(') {
        tree.OpenTree();
        depth = 1;
        inNode = afterValue = false;
      }
      ++p;
      continue;
    }
    if (IsLetter(c)) {
      if (identLength == 0 || identEnded) {
        ident = p;
        identLength = 0;
        identEnded = false;
      }
      ++identLength;
      afterValue = false;
      ++p;
      continue;
    }
    if (IsSgfBlank(c)) {
      identEnded = identLength > 0;
      ++p;
      continue;
    }
    if (c == '[') {
      const std::size_t property = tree.Size();
      // A value with neither an identifier nor a value before it belongs to no property: it is
      // read past and left out, as no identifier could be written for it.
      const bool bare = identLength == 0 && !afterValue;
      if (identLength > 0) {
        if (!inNode) tree.StartNode();
        inNode = true;
        tree.AddIdentifier(std::string_view(ident, identLength));
      }
      const std::size_t value = tree.Size();
      identLength = 0;
      ++p;
      const bool closed = ReadValue(p, end, charset, leadBytes, tree);
      if (!closed || bare) {
        // A property cut short by the end of the file is left out, as the moves' reader
        // leaves it out; a value after others goes alone.
        tree.Truncate(bare || afterValue ? value : property);
        if (closed) continue;
        result.RanOut = true;
        break;
      }
      afterValue = true;
      continue;
    }
    identLength = 0;  // any other byte ends an identifier
    if (c == '(' || c == ')' || c == ';') afterValue = false;
    if (c == '(') {
      tree.OpenTree();
      ++depth;
      inNode = false;
    } else if (c == ')') {
      tree.CloseTree();
      --depth;
      inNode = false;
    } else if (c == ';') {
      tree.StartNode();
      inNode = true;
    }  // any other byte between tokens is not part of the tree
    ++p;
  }
  if (depth > 0) result.RanOut = true;
  for (; depth > 0; --depth) tree.CloseTree();
  return result;
}

void AppendSgfValue(std::string& out, std::string_view value, const RecordCharset& charset) {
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

std::string SgfText(const SgfTree& tree, const RecordCharset& charset) {
  constexpr std::size_t LineWidth = 72;  // nodes begin a new line from this column on
  std::string out;
  out.reserve(tree.Size() + tree.Size() / 32 + 64);
  out += tree.Prefix();  // the first "(" follows it at once, as it was read
  std::size_t lineStart = out.size();
  std::size_t depth = 0;
  auto newLine = [&] {
    out += "\r\n";
    lineStart = out.size();
  };
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    switch (t.Kind) {
      case SgfTokenKind::TreeStart:
        if (out.size() > lineStart) newLine();
        out += '(';
        ++depth;
        break;
      case SgfTokenKind::TreeEnd:
        out += ')';
        if (depth > 0 && --depth == 0) newLine();
        break;
      case SgfTokenKind::Node:
        if (out.size() - lineStart >= LineWidth) newLine();
        out += ';';
        break;
      case SgfTokenKind::Identifier:
        out += t.Text;
        break;
      case SgfTokenKind::Value: {
        out += '[';
        const std::size_t from = out.size();
        AppendSgfValue(out, t.Text, charset);
        out += ']';
        const std::size_t lastBreak = std::string_view(out).substr(from).find_last_of("\r\n");
        if (lastBreak != std::string_view::npos) lineStart = from + lastBreak + 1;
        break;
      }
    }
    at = t.Next;
  }
  return out;
}

bool HasNonAsciiValue(const SgfTree& tree) {
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    if (t.Kind == SgfTokenKind::Value) {
      for (char c : t.Text) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
      }
    }
    at = t.Next;
  }
  return false;
}

std::optional<std::string_view> RootValue(const SgfTree& tree, std::string_view id, int game) {
  int depth = 0;
  int seen = 0;
  bool inRoot = false;
  bool wanted = false;
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    switch (t.Kind) {
      case SgfTokenKind::TreeStart:
        if (inRoot) return std::nullopt;
        if (depth++ == 0) ++seen;
        break;
      case SgfTokenKind::TreeEnd:
        if (inRoot) return std::nullopt;
        --depth;
        break;
      case SgfTokenKind::Node:
        if (inRoot) return std::nullopt;
        inRoot = seen == game;
        break;
      case SgfTokenKind::Identifier:
        wanted = inRoot && IdentifierIs(t.Text, id);
        break;
      case SgfTokenKind::Value:
        if (wanted) return t.Text;
        break;
    }
    at = t.Next;
  }
  return std::nullopt;
}

namespace {

// What a token of the tree is to the charset declarations: the ";" of a game tree's root node,
// the values of its CA property, or anything else.
enum class CaPart : std::uint8_t { None, RootNode, FirstValue, LaterValue };

// Walks the tree: onToken(from, to, part) for each token, telling the root nodes and the values
// of a CA property of a game tree's root node; onRootEnd(declared) where each root node's
// properties end, before the token there is told, or at the end, declared telling whether the
// node has CA.
template <typename OnToken, typename OnRootEnd>
void VisitRoots(const SgfTree& tree, OnToken onToken, OnRootEnd onRootEnd) {
  std::size_t depth = 0;
  bool rootNext = false;  // the next node is a game tree's root
  bool inRoot = false;
  bool declared = false;
  bool inCa = false;      // the values that follow are those of the root's CA
  bool caValued = false;  // and one of them has been told
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    const bool property = t.Kind == SgfTokenKind::Identifier || t.Kind == SgfTokenKind::Value;
    if (inRoot && !property) {
      onRootEnd(declared);
      inRoot = false;
    }
    CaPart part = CaPart::None;
    if (t.Kind == SgfTokenKind::TreeStart) {
      // A game tree that opens with a variation has no root of its own: the first node of its
      // first variation stands for it.
      rootNext = depth == 0 || rootNext;
      ++depth;
    } else if (t.Kind == SgfTokenKind::TreeEnd) {
      if (depth > 0) --depth;
      rootNext = false;
    } else if (t.Kind == SgfTokenKind::Node && rootNext) {
      rootNext = false;
      inRoot = true;
      declared = false;
      part = CaPart::RootNode;
    } else if (inRoot && t.Kind == SgfTokenKind::Identifier) {
      inCa = IdentifierIs(t.Text, "CA");
      caValued = false;
      declared = declared || inCa;
    } else if (inRoot && t.Kind == SgfTokenKind::Value && inCa) {
      part = caValued ? CaPart::LaterValue : CaPart::FirstValue;
      caValued = true;
    }
    onToken(at, t.Next, part);
    at = t.Next;
  }
  if (inRoot) onRootEnd(declared);
}

}  // namespace

namespace {

// Whether each game tree's root node declares a charset, in the order of the roots.
std::vector<bool> RootsDeclared(const SgfTree& tree) {
  std::vector<bool> declared;
  VisitRoots(
      tree, [](std::size_t, std::size_t, CaPart) {}, [&](bool has) { declared.push_back(has); });
  return declared;
}

}  // namespace

// A CA added to a root goes first among its properties: a reader that looks for the charset
// before it knows which bytes belong together (a double-byte character may end in "\" or "]")
// finds it before any value that could hide it.
std::optional<SgfTree> WithCharsetDeclared(const SgfTree& tree, std::string_view name) {
  const std::vector<bool> declared = RootsDeclared(tree);
  if (std::find(declared.begin(), declared.end(), false) == declared.end()) return std::nullopt;
  SgfTree out;
  out.SetPrefix(tree.Prefix());
  out.Reserve(tree.Size() + 64);
  std::size_t root = 0;
  VisitRoots(
      tree,
      [&](std::size_t from, std::size_t to, CaPart part) {
        out.AppendTokens(tree, from, to);
        if (part == CaPart::RootNode && root < declared.size() && !declared[root++]) {
          out.AddIdentifier("CA");
          out.AddValue(name);
        }
      },
      [](bool) {});
  return out;
}

std::optional<SgfTree> WithCharsetRedeclared(const SgfTree& tree, std::string_view name) {
  const std::vector<bool> declared = RootsDeclared(tree);
  SgfTree out;
  out.SetPrefix(tree.Prefix());
  out.Reserve(tree.Size() + 64);
  std::size_t root = 0;
  VisitRoots(
      tree,
      [&](std::size_t from, std::size_t to, CaPart part) {
        if (part == CaPart::None) {
          out.AppendTokens(tree, from, to);
        } else if (part == CaPart::RootNode) {
          out.AppendTokens(tree, from, to);
          if (root < declared.size() && !declared[root++]) {
            out.AddIdentifier("CA");
            out.AddValue(name);
          }
        } else if (part == CaPart::FirstValue) {
          out.AddValue(name);
        }
      },
      [](bool) {});
  if (out == tree) return std::nullopt;
  return out;
}

}  // namespace velmora

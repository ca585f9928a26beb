// The whole SGF game tree: what real files hold read into nodes, properties and values, written
// back and read again to the same tree.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "records/sgf_tree.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::TreeTokens;

// Checks the SGF tree by feeding short byte strings through ParseSgfTree and comparing the result,
// flattened to text by TreeTokens, with the expected tokens. Where writing is tested, SgfText
// turns the tree back into bytes and a second parse must give an equal tree. Every test parses
// through this helper: the charset kind decides which bytes belong together as one character, and
// a caller that passes ranOut learns whether the input ended with a tree still open. The last
// tests look at root nodes, where a charset name is added or replaced in a copy of the tree.
SgfTree Parse(std::string_view bytes, CharsetKind kind = CharsetKind::Utf8, bool* ranOut = nullptr) {
  RecordCharset charset;
  charset.Kind = kind;
  SgfTree tree;
  const SgfParse parse = ParseSgfTree(bytes, charset, tree);
  if (ranOut != nullptr) *ranOut = parse.RanOut;
  return tree;
}

TEST(SgfTree, ReadsWhatRealFilesHold) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string tokens;
  };
  // Tokens show values with their escapes undone, so they aren't always valid SGF: "a\]b" appears
  // as "a]b", which is why the second check goes through SgfText. A value belongs to the last
  // property still open. In "W[dd][dp]2[aa]" the digit is skipped and "aa" joins W, but in
  // "W[dd]B2[x]" the B closes W, and "x" is dropped along with B.
  const Case cases[] = {
      {"variations", "(;B[pd](;W[dd];B[pp])(;W[dp]))", "(;B[pd](;W[dd];B[pp])(;W[dp]))"},
      {"blanks between tokens", " ( ;\r\n GM [1]\tB\n[pd] ;W [dd] ) ", "(;GM[1]B[pd];W[dd])"},
      {"values keep their blanks", "(;PB[ Kitani  Minoru ]C[a\r\nb])", "(;PB[ Kitani  Minoru ]C[a\r\nb])"},
      {"old long identifiers", "(;VieW[]PlayerBlack[x]AddBlack[dd][pp])",
       "(;VieW[]PlayerBlack[x]AddBlack[dd][pp])"},
      {"values after blanks", "(;AB[aa] [bb]\n[cc]C[x])", "(;AB[aa][bb][cc]C[x])"},
      {"escapes undone", "(;C[a\\]b\\\\c\\:d\\e])", "(;C[a]b\\c:de])"},
      {"soft line breaks", "(;C[one\\\r\ntwo\\\nthree\\\rfour\\\n\rfive])", "(;C[onetwothreefourfive])"},
      {"parentheses in values", "(;C[a)b(c;]B[pd])", "(;C[a)b(c;]B[pd])"},
      {"text around the trees", "Game 1\r\n(;B[pd])\r\n-- end --\r\n(;W[dd])x", "(;B[pd])(;W[dd])"},
      {"a property before its node", "(B[pd];W[dd])", "(;B[pd];W[dd])"},
      {"values without identifier", "(;[pd];W[dd][dp]2[aa])",
       "(;;W[dd][dp][aa])"},
      {"identifiers without value", "(;B W[dd]B2[x]X[x])", "(;W[dd]X[x])"},
      {"a stray bracket", "(;C[ab]c]B[pd])", "(;C[ab]B[pd])"},
      {"an empty tree", "()", "()"},
  };
  for (const Case& c : cases) {
    const SgfTree tree = Parse(c.bytes);
    EXPECT_EQ(TreeTokens(tree), c.tokens) << c.name;
    // What is written reads back as the same tree.
    EXPECT_EQ(Parse(SgfText(tree, RecordCharset{})), tree) << c.name;
  }
}

// The search never goes past the first root node: an EV in a later node, a variation or a second
// game gives nullopt, as does empty input.
TEST(SgfTree, RootValueIsTheFirstValueOfTheFirstRootNodeOnly) {
  struct Case {
    const char* Bytes;
    std::optional<std::string> Event;
  } cases[] = {
      {"(;GM[1]EV[Meijin]EV[second];B[pd])", "Meijin"},
      {"(;GM[1]EVent[Honinbo \\] 3rd];B[pd])", "Honinbo ] 3rd"},  // lower-case letters carry no meaning
      {"(;GM[1];EV[later node];B[pd])", std::nullopt},
      {"(;GM[1](;EV[in a variation])(;B[pd]))", std::nullopt},
      {"(;GM[1])(;EV[second game])", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bytes);
    const SgfTree tree = Parse(c.Bytes);
    const std::optional<std::string_view> ev = RootValue(tree, "EV");
    // Copied into a string so that both sides have the same optional type and a missing value
    // equals only nullopt.
    EXPECT_EQ(ev ? std::optional<std::string>(*ev) : std::nullopt, c.Event);
  }
}

// Games count from 1. The second game has no EV in its root, and neither the first game's value
// nor its own later node stands in for it; a number past the last game gives no value instead of
// failing.
TEST(SgfTree, RootValueOfALaterGameIsThatOfItsRootNode) {
  const SgfTree tree =
      Parse("(;EV[first];B[pd](;EV[x]))\n(;GM[1];EV[later node])(;EV[third](;EV[y]))");
  const auto event = [&](int game) {
    const std::optional<std::string_view> ev = RootValue(tree, "EV", game);
    return ev ? std::string(*ev) : std::string("none");
  };
  EXPECT_EQ(event(1), "first");
  EXPECT_EQ(event(2), "none");
  EXPECT_EQ(event(3), "third");
  EXPECT_EQ(event(4), "none");
}

TEST(SgfTree, AFileThatEndsEarlyIsClosedWithoutTheCutProperty) {
  struct Case {
    std::string bytes;
    std::string tokens;
    bool ranOut;
  };
  // Only the unfinished value is lost: "AB[dd][pp][q" keeps two stones, while "B[q" has no
  // complete value, so the property goes and its empty node stays. Running out means that a tree
  // was open at the end, even if no value was cut; a thousand zero bytes open none, so they report
  // false.
  const Case cases[] = {
      {"(;B[pd];W[dd];B[q", "(;B[pd];W[dd];)", true},
      {"(;B[pd](;W[dd]C[a long comm", "(;B[pd](;W[dd]))", true},
      {"(;AB[dd][pp][q", "(;AB[dd][pp])", true},
      {"(;B[pd];W[dd]C[a\\", "(;B[pd];W[dd])", true},
      {"(;B[pd](;W[dd]", "(;B[pd](;W[dd]))", true},
      {"(;B[pd])", "(;B[pd])", false},
      {std::string(1000, '\0'), "", false},
  };
  for (const Case& c : cases) {
    bool ranOut = false;
    EXPECT_EQ(TreeTokens(Parse(c.bytes, CharsetKind::Utf8, &ranOut)), c.tokens) << c.bytes;
    // Read only after the check above, whose call to Parse sets it.
    EXPECT_EQ(ranOut, c.ranOut) << c.bytes;
  }
}

// Second bytes 0x5C ("\") and 0x5D ("]") belong to their character: read whole, written whole.
TEST(SgfTree, DoubleByteCharactersStayWhole) {
  // In C the 0x5C after 0x95 is half of a character, and the backslash after it is a real escape
  // for "]", so the value goes on to "x".
  const std::string sjis = "(;PB[\x83\x5c\x8f\x5c]C[\x95\x5c\\]\x8e\xa6x];B[pd])";  // ソ十, 表]示x
  const SgfTree tree = Parse(sjis, CharsetKind::ShiftJis);
  EXPECT_EQ(TreeTokens(tree), "(;PB[\x83\x5c\x8f\x5c]C[\x95\x5c]\x8e\xa6x];B[pd])");
  RecordCharset charset;
  charset.Kind = CharsetKind::ShiftJis;
  const std::string written = SgfText(tree, charset);
  // Equal bytes show that the writer escapes the lone "]" again but adds nothing before a second
  // byte of 0x5C or 0x5D.
  EXPECT_EQ(written, sjis + "\r\n");
  EXPECT_EQ(Parse(written, CharsetKind::ShiftJis), tree);
  // Taken byte by byte, the same bytes would end the name at its second character.
  EXPECT_NE(TreeTokens(Parse(sjis, CharsetKind::Utf8)), TreeTokens(tree));
}

TEST(SgfTree, TheLayoutBreaksLinesBetweenNodesAndBeforeVariations) {
  std::string moves;
  for (int k = 0; k < 30; ++k) moves += k % 2 ? ";W[dd]" : ";B[pp]";
  const std::string written = SgfText(Parse("(;GM[1]" + moves + "(;B[aa])(;B[bb]))"), RecordCharset{});
  // Each move takes 6 bytes: the first line holds 7 + 11 * 6 = 73, the second 12 * 6 = 72, and the
  // remaining 7 moves end at the first variation.
  EXPECT_EQ(written, "(;GM[1];B[pp];W[dd];B[pp];W[dd];B[pp];W[dd];B[pp];W[dd];B[pp];W[dd];B[pp]\r\n"
                     ";W[dd];B[pp];W[dd];B[pp];W[dd];B[pp];W[dd];B[pp];W[dd];B[pp];W[dd];B[pp]\r\n"
                     ";W[dd];B[pp];W[dd];B[pp];W[dd];B[pp];W[dd]\r\n(;B[aa])\r\n(;B[bb]))\r\n");
}

// Nesting is counted, not recursed into: a file of a million "(" neither overflows the stack
// nor grows without bound.
TEST(SgfTree, DeepNestingIsReadAndWrittenWithoutRecursion) {
  const std::size_t depth = 1'000'000;
  const std::string bytes = std::string(depth, '(') + ";B[pd]" + std::string(depth, ')');
  const SgfTree tree = Parse(bytes);
  EXPECT_LE(tree.Size(), bytes.size() + 8);
  const std::string written = SgfText(tree, RecordCharset{});
  EXPECT_EQ(Parse(written), tree);
  bool ranOut = false;
  // Each unclosed "(" also gets its closing, so a million of them give a size of two million.
  EXPECT_EQ(Parse(std::string(depth, '('), CharsetKind::Utf8, &ranOut).Size(), 2 * depth);
  EXPECT_TRUE(ranOut);
}

// A root that already names a charset keeps it, even one that differs from the name given, and
// "ChArset" counts as CA. With nothing to add, the result is empty.
TEST(SgfTree, TheCharsetIsDeclaredInEveryRootThatLacksIt) {
  const SgfTree tree = Parse("(;GM[1];B[pd])(;CA[UTF-8]GM[1])(;SZ[9])");
  const std::optional<SgfTree> declared = WithCharsetDeclared(tree, "Shift_JIS");
  ASSERT_TRUE(declared);
  EXPECT_EQ(TreeTokens(*declared),
            "(;CA[Shift_JIS]GM[1];B[pd])(;CA[UTF-8]GM[1])(;CA[Shift_JIS]SZ[9])");
  EXPECT_FALSE(WithCharsetDeclared(Parse("(;CA[UTF-8];B[pd])(;ChArset[x])"), "UTF-8"));
  EXPECT_FALSE(HasNonAsciiValue(tree));
  EXPECT_TRUE(HasNonAsciiValue(Parse("(;PB[\xe8\x88\x9e])")));
}

TEST(SgfTree, TheCharsetIsRedeclaredInEveryRootWhereItStands) {
  struct Case {
    std::string bytes;
    std::string tokens;  // empty: nothing to change
  };
  // Redeclaring replaces the value in place and keeps the identifier's spelling; a root without CA
  // gets one at its front.
  const Case cases[] = {
      {"(;GM[1]CA[UTF-8]SZ[19];B[pd];CA[x])(;SZ[9])",
       "(;GM[1]CA[GBK]SZ[19];B[pd];CA[x])(;CA[GBK]SZ[9])"},  // a CA past the root is a text
      {"(;CA[UTF-8][Big5]PB[x](;CA[y]))", "(;CA[GBK]PB[x](;CA[y]))"},  // one value stays
      {"(;ChArset[Shift_JIS]GM[1])", "(;ChArset[GBK]GM[1])"},
      {"(;CA[GBK];B[pd])(;GM[1]CA[GBK])", ""},
  };
  for (const Case& c : cases) {
    const std::optional<SgfTree> redeclared = WithCharsetRedeclared(Parse(c.bytes), "GBK");
    EXPECT_EQ(redeclared ? TreeTokens(*redeclared) : "", c.tokens) << c.bytes;
  }
}

}  // namespace
}  // namespace velmora

// GTP vertices against our board points, command lines, and the reading of answers.
#include <gtest/gtest.h>

#include "gtp/protocol.h"
#include "gtp/vertex.h"

namespace velmora::gtp {
namespace {

// The row is size + 1 - y: on 9 lines the point (8, 3) is row 7, so H7. Column letters leave out
// I, which makes x = 9 a J.
struct VertexCase {
  int size;
  BoardPoint point;  // ours: y = 1 is the top edge
  const char* vertex;  // GTP: row 1 is the bottom edge
};

class VertexTable : public ::testing::TestWithParam<VertexCase> {};

// The kind is asserted before the point is compared, because the point means a place on the board
// just for Kind::Point.
TEST_P(VertexTable, PointAndVertexConvertBothWays) {
  const VertexCase& c = GetParam();
  EXPECT_EQ(VertexText(c.size, c.point), c.vertex);
  const ParsedVertex v = ParseVertex(c.vertex, c.size);
  ASSERT_EQ(v.What, ParsedVertex::Kind::Point);
  EXPECT_EQ(v.Point, c.point);
}

// The corners show that the rows are flipped for each size. J10 and K10 stand on either side of
// the left-out I, at x = 9 and x = 10 of the middle row.
INSTANTIATE_TEST_SUITE_P(
    Corners, VertexTable,
    ::testing::Values(VertexCase{9, {1, 9}, "A1"}, VertexCase{9, {1, 1}, "A9"},
                      VertexCase{9, {9, 9}, "J1"}, VertexCase{9, {9, 1}, "J9"},
                      VertexCase{9, {8, 3}, "H7"}, VertexCase{13, {1, 13}, "A1"},
                      VertexCase{13, {13, 1}, "N13"}, VertexCase{13, {4, 10}, "D4"},
                      VertexCase{19, {1, 19}, "A1"}, VertexCase{19, {19, 1}, "T19"},
                      VertexCase{19, {4, 16}, "D4"}, VertexCase{19, {16, 4}, "Q16"},
                      VertexCase{19, {9, 10}, "J10"}, VertexCase{19, {10, 10}, "K10"}));

// A pass is the point (1, 0). No board row has y = 0, so it cannot be mistaken for a stone. Words
// and column letters are read in either case.
TEST(Vertex, PassResignAndLetterCase) {
  EXPECT_EQ(VertexText(19, {1, 0}), "pass");
  EXPECT_EQ(ParseVertex("PASS", 9).What, ParsedVertex::Kind::Pass);
  EXPECT_EQ(ParseVertex("Pass", 9).Point, (BoardPoint{1, 0}));
  EXPECT_EQ(ParseVertex("resign", 9).What, ParsedVertex::Kind::Resign);
  EXPECT_EQ(ParseVertex("Resign", 9).What, ParsedVertex::Kind::Resign);
  const ParsedVertex lower = ParseVertex("q16", 19);
  ASSERT_EQ(lower.What, ParsedVertex::Kind::Point);
  EXPECT_EQ(lower.Point, (BoardPoint{16, 4}));
}

// A letter and up to three digits form a vertex, even where the board has no such point: K5 is
// column 10, one too many for 9 lines. Text of another form is Invalid, and so is I5, whose letter
// names no column, and A1000 with its four digits.
TEST(Vertex, OffTheBoardIsToldApartFromNoVertex) {
  for (const char* off : {"K5", "A10", "A0", "Z1", "T19", "A100"})
    EXPECT_EQ(ParseVertex(off, 9).What, ParsedVertex::Kind::OffBoard) << off;
  for (const char* bad : {"", "I5", "5A", "D", "D4x", "D-4", " D4", "D 4", "passx", "A1000", "é4"})
    EXPECT_EQ(ParseVertex(bad, 19).What, ParsedVertex::Kind::Invalid) << bad;
}

// A command must stay one line: a line end inside it would make the engine read a second command
// and put the answers out of step. A # is refused too, since GTP takes the rest of the line as a
// comment.
TEST(Command, LinesWithAndWithoutIds) {
  EXPECT_EQ(CommandLine(7, "genmove B"), "7 genmove B\n");
  EXPECT_EQ(CommandLine(std::nullopt, "clear_board"), "clear_board\n");
  EXPECT_TRUE(IsSafeCommand("play W pass"));
  for (const char* unsafe : {"", "play B D4\nquit", "play B D4\r", "komi 6.5 # note", "name\t", "a\x7F"})
    EXPECT_FALSE(IsSafeCommand(unsafe)) << unsafe;
}

// One run of bytes from an engine and what the reader should make of it. The name becomes the name
// of the test.
struct AnswerCase {
  const char* name;
  std::string bytes;
  bool success;
  std::optional<int> id;
  std::string text;
  std::string rest;  // bytes left after the answer
};

class AnswerTable : public ::testing::TestWithParam<AnswerCase> {};

// Take removes the answer from the front of bytes and leaves the remainder there, so the same
// buffer can be handed in again for the next answer.
TEST_P(AnswerTable, ReadsOneAnswer) {
  const AnswerCase& c = GetParam();
  AnswerReader reader;
  std::string bytes = c.bytes;
  Answer a;
  ASSERT_EQ(reader.Take(bytes, a), AnswerReader::Status::Complete);
  EXPECT_EQ(a.Success, c.success);
  EXPECT_EQ(a.Id, c.id);
  EXPECT_EQ(a.Text, c.text);
  EXPECT_EQ(bytes, c.rest);
}

// A blank line ends an answer, so a text of several lines keeps its inner line ends, with CR LF
// turned into LF. Blank lines ahead of an answer are skipped. From "=1 A\n\n=2 B\n\n" the first
// call takes "A" and leaves "=2 B\n\n".
INSTANTIATE_TEST_SUITE_P(
    Forms, AnswerTable,
    ::testing::Values(
        AnswerCase{"Empty", "=\n\n", true, std::nullopt, "", ""},
        AnswerCase{"EmptyWithTrailingBlank", "=4 \n\n", true, 4, "", ""},
        AnswerCase{"Vertex", "= D4\n\n", true, std::nullopt, "D4", ""},
        AnswerCase{"Numbered", "=12 Q16\n\n", true, 12, "Q16", ""},
        AnswerCase{"Failure", "?3 illegal move\n\n", false, 3, "illegal move", ""},
        AnswerCase{"MultiLine", "=2 boardsize\nplay\ngenmove\n\n", true, 2, "boardsize\nplay\ngenmove", ""},
        AnswerCase{"CrLf", "= D4\r\n\r\n", true, std::nullopt, "D4", ""},
        AnswerCase{"CrLfMultiLine", "=1 a\r\nb\r\n\r\n", true, 1, "a\nb", ""},
        AnswerCase{"BlankLinesBefore", "\n  \n\r\n= pass\n\n", true, std::nullopt, "pass", ""},
        AnswerCase{"NextAnswerKept", "=1 A\n\n=2 B\n\n", true, 1, "A", "=2 B\n\n"},
        AnswerCase{"PartialNextKept", "=1\n\n=2 B", true, 1, "", "=2 B"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// One reader and one buffer serve all the calls, as with a pipe that delivers in pieces. The loop
// stops one byte short: until the last LF arrives the closing blank line is unfinished, and the
// reader must ask for more.
TEST(AnswerReader, AnswerArrivingByteByByte) {
  const std::string whole = "=5 line one\r\nline two\r\n\r\n";
  AnswerReader reader;
  std::string bytes;
  Answer a;
  for (std::size_t i = 0; i + 1 < whole.size(); ++i) {
    bytes += whole[i];
    ASSERT_EQ(reader.Take(bytes, a), AnswerReader::Status::NeedMore) << "after byte " << i;
  }
  bytes += whole.back();
  ASSERT_EQ(reader.Take(bytes, a), AnswerReader::Status::Complete);
  EXPECT_EQ(a.Id, 5);
  EXPECT_EQ(a.Text, "line one\nline two");
}

// A first line that starts with neither = nor ? is refused as soon as it ends, without waiting for
// a blank line. An id that is no number or has ten digits is refused as well.
TEST(AnswerReader, GarbageNamesTheLine) {
  for (const char* garbage : {"hello\n\n", "GNU Go 3.8\n", "=x D4\n\n", "=1234567890 D4\n\n", "!\x01\n"}) {
    AnswerReader reader;
    std::string bytes = garbage;
    Answer a;
    EXPECT_EQ(reader.Take(bytes, a), AnswerReader::Status::Garbage) << garbage;
  }
  AnswerReader reader;
  // The control byte comes back as a question mark, and the 300 letters are cut, so the problem
  // fits in a message.
  std::string bytes = std::string("oops\x07 ") + std::string(300, 'z') + "\n";
  Answer a;
  ASSERT_EQ(reader.Take(bytes, a), AnswerReader::Status::Garbage);
  EXPECT_EQ(reader.Problem().substr(0, 6), "oops? ");
  EXPECT_LT(reader.Problem().size(), 130u);
}

// The limit keeps an engine that never finishes its answer from filling memory. It has to hold for
// blank lines too, which are skipped before an answer begins.
TEST(AnswerReader, StopsAtTheLimitWhetherOrNotLinesEnd) {
  // An answer that goes on line after line, one line without end, and blank lines without end.
  for (const std::string& flood : {"= x\n" + std::string(200, 'y') + "\n", "= " + std::string(200, 'y'),
                                   std::string(200, '\n')}) {
    AnswerReader reader(100);
    std::string bytes = flood;
    Answer a;
    EXPECT_EQ(reader.Take(bytes, a), AnswerReader::Status::TooLong);
  }
  AnswerReader reader(100);
  // 2 + 90 + 2 = 94 bytes, which is within the limit of 100.
  std::string bytes = "= " + std::string(90, 'y') + "\n\n";
  Answer a;
  EXPECT_EQ(reader.Take(bytes, a), AnswerReader::Status::Complete);
}

// The length counts bytes. The last text has 5, and a cut at 4 would fall inside the three-byte
// character, so the whole character goes and "ab" remains.
TEST(Printable, ControlBytesAndLengthAndUtf8) {
  EXPECT_EQ(Printable("a\tb\x1b[31m"), "a?b?[31m");
  EXPECT_EQ(Printable("abcdef", 3), "abc...");
  EXPECT_EQ(Printable("ab\xE7\x9F\xB3", 4), "ab...");  // never half of a UTF-8 character
}

}  // namespace
}  // namespace velmora::gtp

// Move texts and board points. Two notations: the letter pair of SGF and UGF ("dp", "tt" a pass)
// and the IG1 notation ("D16", "A00" a pass; columns A..T without I). Each conversion stands next
// to its inverse.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/board.h"
#include "core/record.h"

namespace velmora {

// IG1 column letters: A = 1 ... H = 8, J = 9 ... T = 19.
inline constexpr std::string_view Ig1ColumnLetters = "ABCDEFGHJKLMNOPQRST";

// The letters of the letter-pair notation and of HandicapStones: letter k names line k, "a"
// (or "A") line 1 up to "s" line 19; "t", line 20, marks a pass in a move. Both directions
// below are built on this one table.
inline constexpr std::string_view PairLetters = "abcdefghijklmnopqrst";

namespace detail {
inline constexpr std::array<Int16, 256> LetterValues = [] {
  std::array<Int16, 256> values{};
  for (std::size_t i = 0; i < PairLetters.size(); ++i) {
    const auto value = static_cast<Int16>('A' + i);
    values[static_cast<unsigned char>(PairLetters[i])] = value;
    values[static_cast<unsigned char>(PairLetters[i] - 'a' + 'A')] = value;
  }
  return values;
}();
}  // namespace detail

// Code of the upper-case letter for "A".."T" and "a".."t" (65..84, I included); 0 for any other
// character. Callers subtract 64 to get 1..20.
inline Int16 LetterValue(char c) { return detail::LetterValues[static_cast<unsigned char>(c)]; }

// The point of a letter pair, column letter first: LetterValue less 64 for each, so "a" is 1
// and "t" 20, and a letter outside a..t gives -64, which lies on no board.
inline BoardPoint PointOfLetters(char column, char row) {
  return {LetterValue(column) - 64, LetterValue(row) - 64};
}
// The letter pair of a point whose column and row lie in 1..20.
inline std::array<char, 2> LettersOfPoint(int x, int y) {
  return {PairLetters[static_cast<std::size_t>(x - 1)],
          PairLetters[static_cast<std::size_t>(y - 1)]};
}

// One move text as a point of a board of size lines: a letter pair, or the IG1 notation when
// ig1 ("D16", row 00 a pass). A pass is (1, 0). False when it is neither a pass nor a point of
// the board.
bool DecodeMoveText(const MoveTextCell& text, bool ig1, int size, Int16& x, Int16& y);

// Converts MoveText[1..MoveCount] into MoveX and MoveY. The notation of the whole record is
// chosen from move 1: a second character "0" or "1" means IG1, anything else letter pairs. A
// "t" in either place of a letter pair, and the IG1 row 00, are passes (1, 0). A move that
// cannot be read, or whose point is not on a board of BoardSize lines, ends the record before
// it: MoveCount becomes the number of moves before it (and what is set up after them is
// dropped), and the number of that move is returned
// (0 when every move was read). Running it again changes nothing.
int DecodeMoves(Record& record);
// The move at which DecodeMoves would end the record, 0 when it reads every move; the record is
// left as it is.
int FirstUnreadableMove(const Record& record);

// The display notation of a point: IG1 notation, "pass" for row 0.
std::string PointDisplayText(int x, int y);

// MoveText[1..MoveCount] := IG1 notation of the moves ("A00" for a pass).
void EncodeMovesIg1(Record& record);
// MoveText[1..MoveCount] := letter pairs of the moves ("tt" for a pass).
void EncodeMovesSgf(Record& record);

}  // namespace velmora

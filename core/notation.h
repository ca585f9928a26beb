// Move texts and board points. Two notations: the letter pair of SGF and UGF ("dp", "tt" a pass)
// and the IG1 notation ("D16", "A00" a pass; columns A..T without I). Each conversion stands next
// to its inverse.
#pragma once

#include <string>

#include "core/record.h"

namespace velmora {

// IG1 column letters: A = 1 ... H = 8, J = 9 ... T = 19.
inline constexpr std::string_view Ig1ColumnLetters = "ABCDEFGHJKLMNOPQRST";

// Code of the upper-case letter for "A".."T" and "a".."t" (65..84, I included); 0 for any other
// character. Callers subtract 64 to get 1..20.
inline Int16 LetterValue(char c) {
  if (c >= 'A' && c <= 'T') return static_cast<Int16>(c);
  if (c >= 'a' && c <= 't') return static_cast<Int16>(c - 'a' + 'A');
  return 0;
}

// Converts MoveText[1..MoveCount] into MoveX and MoveY. The notation of the whole record is
// chosen from move 1: a second character "0" or "1" means IG1, anything else letter pairs. A
// "t" in either place of a letter pair, and the IG1 row 00, are passes (1, 0). A move that
// cannot be read, or whose point is not on a board of BoardSize lines, ends the record before
// it: MoveCount becomes the number of moves before it. Run right after every record read.
void Henkan(Record& record);

// The display notation of a point: IG1 notation, "pass" for row 0.
std::string GyakuhenkanMain(int x, int y);

// MoveText[1..MoveCount] := IG1 notation of the moves ("A00" for a pass).
void GyakuHenkan(Record& record);
// MoveText[1..MoveCount] := letter pairs of the moves ("tt" for a pass).
void GyakuHenkanSGF(Record& record);

// Reads an optionally signed decimal integer that fits 16 bits, allowing leading blanks and
// nothing after the digits. Returns false for anything else.
bool ParseInt16(std::string_view text, Int16& value);
// The same for 32-bit values.
bool ParseInt32(std::string_view text, std::int32_t& value);

}  // namespace velmora

#include "core/notation.h"

#include <charconv>
#include <limits>

namespace velmora {

namespace {

template <typename T>
bool ParseDecimal(std::string_view text, T& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '+') {  // from_chars takes "-" but not "+"
    ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') return false;
  }
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  if (first == last) return false;
  T parsed{};
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (error != std::errc{} || end != last) return false;
  value = parsed;
  return true;
}

// Reads one letter-pair move; false when it is not a pass and not a point of the board.
bool LetterPairPoint(const MoveTextCell& text, int n, Int16& x, Int16& y) {
  int px = LetterValue(text.At(0)) - 64;
  int py = LetterValue(text.At(1)) - 64;
  if (px == 20 || py == 20) {  // a "t" in either place
    x = 1;
    y = 0;
    return true;
  }
  if (!OnBoard(n, px, py)) return false;
  x = static_cast<Int16>(px);
  y = static_cast<Int16>(py);
  return true;
}

// Reads one IG1 move ("D16", "A00"); the column letter I names no column.
bool Ig1Point(const MoveTextCell& text, int n, Int16& x, Int16& y) {
  const int c = LetterValue(text.At(0));
  int px = 0;
  if (c >= 'A' && c <= 'H') px = c - 64;
  if (c >= 'J' && c <= 'T') px = c - 65;
  Int16 row = 0;
  if (!ParseDecimal(text.View().substr(text.Length > 0 ? 1 : 0), row)) return false;
  if (row == 0) {  // row 00 is a pass
    x = 1;
    y = 0;
    return true;
  }
  if (!OnBoard(n, px, row)) return false;
  x = static_cast<Int16>(px);
  y = row;
  return true;
}

}  // namespace

bool ParseInt16(std::string_view text, Int16& value) { return ParseDecimal(text, value); }
bool ParseInt32(std::string_view text, std::int32_t& value) { return ParseDecimal(text, value); }

void Henkan(Record& r) {
  if (r.MoveCount <= 0) return;
  if (r.MoveCount > MaxMoves) r.MoveCount = MaxMoves;
  const char second = r.MoveText[1].At(1);
  const bool ig1 = second == '0' || second == '1';
  for (int k = 1; k <= r.MoveCount; ++k) {
    const bool ok = ig1 ? Ig1Point(r.MoveText[k], r.BoardSize, r.MoveX[k], r.MoveY[k])
                        : LetterPairPoint(r.MoveText[k], r.BoardSize, r.MoveX[k], r.MoveY[k]);
    if (!ok) {
      r.MoveCount = static_cast<Int16>(k - 1);
      return;
    }
  }
}

std::string GyakuhenkanMain(int x, int y) {
  if (y == 0) return "pass";
  std::string text;
  if (x >= 1 && x <= 8) text += static_cast<char>(x + 64);
  if (x >= 9 && x <= 19) text += static_cast<char>(x + 65);
  if (y >= 1 && y <= 9) {
    text += '0';
    text += static_cast<char>('0' + y);
  } else if (y >= 10 && y <= 19) {
    text += std::to_string(y);
  }
  return text;
}

void GyakuHenkan(Record& r) {
  for (int k = 1; k <= r.MoveCount; ++k) {
    if (r.MoveY[k] == 0) {
      r.MoveText[k].Assign("A00");
    } else {
      r.MoveText[k].Assign(GyakuhenkanMain(r.MoveX[k], r.MoveY[k]));
    }
  }
}

void GyakuHenkanSGF(Record& r) {
  for (int k = 1; k <= r.MoveCount; ++k) {
    if (r.MoveY[k] == 0) {
      r.MoveText[k].Assign("tt");
    } else {
      const char pair[2] = {static_cast<char>(r.MoveX[k] + 96), static_cast<char>(r.MoveY[k] + 96)};
      r.MoveText[k].Assign(std::string_view(pair, 2));
    }
  }
}

}  // namespace velmora

#include "core/notation.h"

#include "base/text.h"

namespace velmora {

namespace {

// Reads one letter-pair move; false when it is not a pass and not a point of the board.
bool LetterPairPoint(const MoveTextCell& text, int n, Int16& x, Int16& y) {
  const BoardPoint p = PointOfLetters(text.At(0), text.At(1));
  const int px = p.x;
  const int py = p.y;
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
  const std::size_t column = Ig1ColumnLetters.find(static_cast<char>(LetterValue(text.At(0))));
  // "D" is found at index 3 and gives column 4. An unknown letter gives column 0, which is refused
  // below unless the row is 00.
  const int px = column == std::string_view::npos ? 0 : static_cast<int>(column) + 1;
  Int16 row = 0;
  if (!ParseInt16(text.View().substr(text.Length > 0 ? 1 : 0), row)) return false;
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

bool DecodeMoveText(const MoveTextCell& text, bool ig1, int size, Int16& x, Int16& y) {
  return ig1 ? Ig1Point(text, size, x, y) : LetterPairPoint(text, size, x, y);
}

int FirstUnreadableMove(const Record& r) {
  if (r.MoveCount <= 0) return 0;
  const int count = r.MoveCount > MaxMoves ? MaxMoves : r.MoveCount;
  const char second = r.MoveText[1].At(1);
  const bool ig1 = second == '0' || second == '1';
  for (int k = 1; k <= count; ++k) {
    Int16 x = 0;
    Int16 y = 0;
    const bool ok = DecodeMoveText(r.MoveText[k], ig1, r.BoardSize, x, y);
    if (!ok) return k;
  }
  return 0;
}

int DecodeMoves(Record& r) {
  if (r.MoveCount <= 0) return 0;
  if (r.MoveCount > MaxMoves) r.MoveCount = MaxMoves;
  const char second = r.MoveText[1].At(1);
  const bool ig1 = second == '0' || second == '1';
  for (int k = 1; k <= r.MoveCount; ++k) {
    const bool ok = DecodeMoveText(r.MoveText[k], ig1, r.BoardSize, r.MoveX[k], r.MoveY[k]);
    if (!ok) {
      r.MoveCount = static_cast<Int16>(k - 1);
      // What the record sets up after its new end is no longer part of it.
      const int last = r.MoveCount;
      std::erase_if(r.Setup, [last](const SetupStone& s) { return s.AfterMove > last; });
      return k;
    }
  }
  return 0;
}

std::string PointDisplayText(int x, int y) {
  if (y == 0) return "pass";
  std::string text;
  if (x >= 1 && x <= 19) text += Ig1ColumnLetters[static_cast<std::size_t>(x - 1)];
  if (y >= 1 && y <= 9) {
    text += '0';
    text += static_cast<char>('0' + y);
  } else if (y >= 10 && y <= 19) {
    text += std::to_string(y);
  }
  return text;
}

void EncodeMovesIg1(Record& r) {
  for (int k = 1; k <= r.MoveCount; ++k) {
    if (r.MoveY[k] == 0) {
      r.MoveText[k].Assign("A00");
    } else {
      r.MoveText[k].Assign(PointDisplayText(r.MoveX[k], r.MoveY[k]));
    }
  }
}

void EncodeMovesSgf(Record& r) {
  for (int k = 1; k <= r.MoveCount; ++k) {
    if (r.MoveY[k] == 0) {
      r.MoveText[k].Assign("tt");
    } else {
      const std::array<char, 2> pair = LettersOfPoint(r.MoveX[k], r.MoveY[k]);
      r.MoveText[k].Assign(std::string_view(pair.data(), pair.size()));
    }
  }
}

}  // namespace velmora

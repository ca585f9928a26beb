#include "gtp/vertex.h"

#include "core/notation.h"

namespace velmora::gtp {
namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (AsciiUpper(text[i]) != AsciiUpper(word[i])) return false;
  return true;
}

// Column of a GTP letter: A..H are 1..8, J..Z are 9..25 (I is never used); 0 for anything else.
int ColumnOfLetter(char c) {
  c = AsciiUpper(c);
  if (c < 'A' || c > 'Z' || c == 'I') return 0;
  return c < 'I' ? c - 'A' + 1 : c - 'A';
}

}  // namespace

std::string_view ColourText(Int16 colour) { return colour == Black ? "B" : "W"; }

std::string VertexText(int size, BoardPoint point) {
  if (point.y == 0) return "pass";
  std::string text(1, Ig1ColumnLetters[static_cast<std::size_t>(point.x - 1)]);
  text += std::to_string(size + 1 - point.y);
  return text;
}

ParsedVertex ParseVertex(std::string_view text, int size) {
  ParsedVertex v;
  if (EqualsIgnoringCase(text, "pass")) {
    v.What = ParsedVertex::Kind::Pass;
    v.Point = {1, 0};
    return v;
  }
  if (EqualsIgnoringCase(text, "resign")) {
    v.What = ParsedVertex::Kind::Resign;
    return v;
  }
  // A letter and one to three digits; a longer number is no board's row and no vertex.
  if (text.size() < 2 || text.size() > 4) return v;
  const int column = ColumnOfLetter(text[0]);
  if (column == 0) return v;
  int row = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return v;
    row = row * 10 + (c - '0');
  }
  if (column > size || row < 1 || row > size) {
    v.What = ParsedVertex::Kind::OffBoard;
    return v;
  }
  v.What = ParsedVertex::Kind::Point;
  v.Point = {column, size + 1 - row};
  return v;
}

}  // namespace velmora::gtp

// A set of points of the 19-line board as 361 bits: point (x, y) is bit (x - 1) * 19 + (y - 1),
// so a column is 19 bits in a row and a corner region lies in one or two words.
#pragma once

#include <array>
#include <cstdint>

#include "core/board.h"

namespace velmora {

inline constexpr int BoardBitWords = 6;

struct BoardBits {
  std::array<std::uint64_t, BoardBitWords> Words{};

  static constexpr int Bit(int x, int y) { return (x - 1) * MaxBoardSize + (y - 1); }
  void Set(int x, int y) {
    const int b = Bit(x, y);
    Words[static_cast<std::size_t>(b >> 6)] |= std::uint64_t{1} << (b & 63);
  }
  void Clear(int x, int y) {
    const int b = Bit(x, y);
    Words[static_cast<std::size_t>(b >> 6)] &= ~(std::uint64_t{1} << (b & 63));
  }
  bool Has(int x, int y) const {
    const int b = Bit(x, y);
    return (Words[static_cast<std::size_t>(b >> 6)] >> (b & 63) & 1) != 0;
  }
  bool Empty() const {
    for (const std::uint64_t w : Words)
      if (w != 0) return false;
    return true;
  }
  // Every point of this set is in other.
  bool Within(const BoardBits& other) const {
    for (int i = 0; i < BoardBitWords; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if ((Words[k] & ~other.Words[k]) != 0) return false;
    }
    return true;
  }
  friend bool operator==(const BoardBits&, const BoardBits&) = default;
};

}  // namespace velmora

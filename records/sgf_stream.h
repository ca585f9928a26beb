// The SGF character stream of the readers: CR LF and CR are line breaks, not characters; a
// lone LF is one.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

class SgfStream {
 public:
  explicit SgfStream(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  // The bytes not read yet, and a step past the first n of them.
  const char* Position() const { return p_; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
  void Skip(std::size_t n) { p_ += n; }
  bool Next(char& c) {
    while (p_ != end_) {
      const char b = *p_++;
      if (b == '\r') {
        if (p_ != end_ && *p_ == '\n') ++p_;
        continue;
      }
      c = b;
      return true;
    }
    return false;
  }

 private:
  const char* p_;
  const char* end_;
};

}  // namespace velmora

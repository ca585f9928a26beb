// What a read leaves beside the record for the windows to show and for the writer to write back:
// the header text, the information list (and in it the comment list), the game information, the
// charset, the form read and, for an SGF record read to be shown, its whole game tree.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/charset.h"
#include "records/record_tree.h"

namespace velmora {

enum class RecordForm { IG1, UGF, SGF };

// The nine game-information strings, in this order.
enum GameInfoIndex { GN, GC, DT, PC, PB, BR, PW, WR, KM, GameInfoCount };
inline constexpr std::array<std::string_view, GameInfoCount> GameInfoNames{
    "GN", "GC", "DT", "PC", "PB", "BR", "PW", "WR", "KM"};
using GameInfoStrings = std::array<std::string, GameInfoCount>;

// What a line of the information list is: the file name, a header line of an IG1 or UGF
// record, or one of the SGF properties the list shows ("PB : Kitani Minoru" is PB and its value).
enum class InformationKind : std::uint8_t {
  FileName, HeaderLine, SZ, GN, GC, DT, PC, PB, BR, PW, WR, KM, RE, C
};
// The game-information kinds stand in the order of GameInfo.
static_assert(static_cast<int>(InformationKind::KM) - static_cast<int>(InformationKind::GN) == KM);

struct InformationLine {
  InformationKind Kind;
  std::string_view Value;  // the name, the header line, or the property's value

  // The line as the list shows it: "ID : value" for a property, else the value.
  std::string Text() const;
  // Header lines and C values are the comment list as well.
  bool IsComment() const { return Kind == InformationKind::HeaderLine || Kind == InformationKind::C; }
  bool IsProperty() const { return Kind >= InformationKind::SZ; }
};

// The information list, held compactly: a record of millions of small properties gives a line
// for each, and a string apiece would take many times the file's size.
class InformationLines {
 public:
  void Add(InformationKind kind, std::string_view value);
  void clear();
  bool empty() const { return kinds_.empty(); }
  std::size_t size() const { return kinds_.size(); }
  InformationLine operator[](std::size_t i) const;
  // Every line's Text(), for the list box and for comparisons.
  std::vector<std::string> Lines() const;
  // Room for lines of about that many bytes in all: one allocation instead of a doubling row.
  void Reserve(std::size_t lines, std::size_t bytes);

  class Iterator {
   public:
    Iterator(const InformationLines* lines, std::size_t i) : lines_(lines), i_(i) {}
    InformationLine operator*() const { return (*lines_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const InformationLines* lines_;
    std::size_t i_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  friend bool operator==(const InformationLines&, const InformationLines&) = default;

 private:
  std::string bytes_;                // the values, one after another
  std::vector<std::uint32_t> ends_;  // where each value ends in bytes_
  std::vector<InformationKind> kinds_;
};

struct RecordViews {
  std::vector<std::string> HeaderText;  // header lines of an IG1 or UGF record
  InformationLines InformationList;     // file name, then header lines or SGF property lines
  GameInfoStrings GameInfo;             // set by SGF only, with non-empty values; a board-mode
                                        // read starts them empty, a search-mode one keeps them
  RecordCharset Charset;                // of the record read (Shift-JIS for a new game); IG1
                                        // and UGF: UTF-8 when valid, else Shift-JIS
  std::optional<RecordForm> Form;       // the form read; none for a new game
  // The game tree of an SGF record read in board mode (also when it ended early); the writer
  // writes it back. None for the other forms, a new game and search-mode reads.
  std::optional<RecordTree> Tree;
};

// The comment list: the header lines of an IG1 or UGF record, or the C values of an SGF record,
// in the order read.
std::vector<std::string> CommentList(const RecordViews& views);

}  // namespace velmora

#include "records/opening_reader.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "core/notation.h"
#include "records/sgf_stream.h"

namespace velmora {

namespace {

// The identifiers that change an opening; every other one is Other.
enum class Id : std::uint8_t { None, B, W, SZ, AB, RE, Other };

// As the reader classifies: at most two characters count, a one-character name is its letter
// followed by NUL.
Id Classify(const char ident[2], int length) {
  if (length == 0) return Id::None;
  if (length > 2) return Id::Other;
  const char first = ident[0];
  const char second = length == 2 ? ident[1] : '\0';
  if (second == '\0') return first == 'B' ? Id::B : first == 'W' ? Id::W : Id::Other;
  if (first == 'S' && second == 'Z') return Id::SZ;
  if (first == 'A' && second == 'B') return Id::AB;
  if (first == 'R' && second == 'E') return Id::RE;
  return Id::Other;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A move text as DecodeMoves reads it, turned into a point that is checked against the board size
// only at the end (a later SZ may change it): a pass is (1, 0), a text that cannot be read
// (0, 0), any other text its point as read, on the board or not.
void LetterPairMove(std::string_view text, Int16& x, Int16& y) {
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  const BoardPoint p = PointOfLetters(at(0), at(1));
  if (p.x == 20 || p.y == 20) {
    x = 1;
    y = 0;
    return;
  }
  x = static_cast<Int16>(p.x);
  y = static_cast<Int16>(p.y);
}

void Ig1Move(std::string_view text, Int16& x, Int16& y) {
  const char first = text.empty() ? '\0' : text[0];
  const std::size_t column = Ig1ColumnLetters.find(static_cast<char>(LetterValue(first)));
  Int16 row = 0;
  if (!ParseInt16(text.substr(text.empty() ? 0 : 1), row)) {
    x = 0;
    y = 0;
    return;
  }
  if (row == 0) {
    x = 1;
    y = 0;
    return;
  }
  x = static_cast<Int16>(column == std::string_view::npos ? 0 : column + 1);
  y = row;
}

enum class End { Ended, RanOut, Failed };

// The SGF stream of the reader, read for an opening. The grammar is the reader's, step for
// step: identifiers up to "[" less "[", ";", "(", LF and a..z; values up to "]" less spaces,
// "\" taking the next character and a lead byte the byte after it; CR and CR LF are no
// characters; a value after a value belongs to the identifier before it when it is not empty;
// the first ")" outside a value ends the record.
class SgfOpeningScanner {
 public:
  SgfOpeningScanner(const RecordBytes& in, int keep, RecordOpening& out)
      : all_(in.Bytes), mark_(in.Mark), stream_(in.Bytes), keep_(keep), out_(out) {}

  End Scan() {
    Id last = Id::None;
    for (;;) {
      // Past the kept moves only their number counts: moves written the usual way, ";B[pd]",
      // are counted at once.
      if (moves_ >= keep_ && !SkimMoves(last)) return End::Failed;
      Id id = Id::None;
      if (!Identifier(id)) return end_state_;
      const Id candidate = id == Id::None ? last : id;
      // The move that most files write, "B[pd]", at once.
      const char* p = stream_.Position();
      if ((candidate == Id::B || candidate == Id::W) && stream_.Left() >= 3 && p[2] == ']' &&
          IsLetter(p[0]) && IsLetter(p[1])) {
        if (id != Id::None) last = id;
        const std::string_view text(p, 2);
        stream_.Skip(3);
        if (!Move(text)) return End::Failed;
        continue;
      }
      const bool whole = candidate == Id::SZ || candidate == Id::AB || candidate == Id::RE;
      bool nonEmpty = false;
      if (!Value(whole, nonEmpty)) return End::RanOut;
      if (id == Id::None) {
        if (!nonEmpty) continue;
        id = last;
      } else {
        last = id;
      }
      if (!Act(id)) return End::Failed;
    }
  }

  int Moves() const { return moves_; }

 private:
  bool Next(char& c) { return stream_.Next(c); }

  // Counts the moves of the form "B[pd]" (after an optional LF) that follow; false when there
  // are more than MaxMoves.
  bool SkimMoves(Id& last) {
    for (;;) {
      const char* p = stream_.Position();
      const std::size_t left = stream_.Left();
      const std::size_t skip = left > 0 && *p == '\n' ? 1 : 0;
      if (left < skip + 6) return true;
      p += skip;
      if (p[0] != ';' || (p[1] != 'B' && p[1] != 'W') || p[2] != '[' || !IsLetter(p[3]) ||
          !IsLetter(p[4]) || p[5] != ']')
        return true;
      if (moves_ >= MaxMoves) return false;
      ++moves_;
      last = p[1] == 'B' ? Id::B : Id::W;
      stream_.Skip(skip + 6);
    }
  }

  // Up to the "[" of the next value; false at the record's end (end_state_ says which).
  bool Identifier(Id& id) {
    const char* p = stream_.Position();
    const std::size_t left = stream_.Left();
    const std::size_t skip = left > 0 && *p == '\n' ? 1 : 0;
    if (left >= skip + 3 && p[skip] == ';' && (p[skip + 1] == 'B' || p[skip + 1] == 'W') &&
        p[skip + 2] == '[') {
      id = p[skip + 1] == 'B' ? Id::B : Id::W;
      stream_.Skip(skip + 3);
      return true;
    }
    char ident[2] = {0, 0};
    int length = 0;
    char c;
    for (;;) {
      if (!Next(c)) {
        end_state_ = End::RanOut;
        return false;
      }
      if (c == ')') {
        end_state_ = End::Ended;
        return false;
      }
      if (c == '[') break;
      if (c == ';' || c == '(' || c == '\n' || (c >= 'a' && c <= 'z')) continue;
      if (length < 2) ident[length] = c;
      if (length < 3) ++length;
    }
    id = Classify(ident, length);
    return true;
  }

  // The charset matters only to values with bytes of 0x81 and above: it is found at the first.
  void NeedCharset() {
    if (charsetKnown_) return;
    charset_ = DetectSgfCharset(all_, mark_);
    leadBytes_ = charset_.Kind == CharsetKind::ShiftJis || charset_.Kind == CharsetKind::DoubleByte;
    charsetKnown_ = true;
  }

  // The value after "[": its first three bytes in head_ (headLength_ of them), all of it in
  // value_ when whole. False when the stream runs out first.
  bool Value(bool whole, bool& nonEmpty) {
    headLength_ = 0;
    value_.clear();
    if (!charsetKnown_ || !leadBytes_) {
      // Most values hold no "\", CR, space or byte of a double-byte character: then the value
      // is the bytes up to the next "]".
      const char* from = stream_.Position();
      const char* close = static_cast<const char*>(std::memchr(from, ']', stream_.Left()));
      if (close != nullptr) {
        const char* q = from;
        for (; q != close; ++q) {
          const auto b = static_cast<unsigned char>(*q);
          if (b == '\\' || b == '\r' || b == ' ') break;
          if (b >= 0x81 && !charsetKnown_) {
            NeedCharset();
            if (leadBytes_) break;
          }
        }
        if (q == close) {
          const std::string_view v(from, static_cast<std::size_t>(close - from));
          nonEmpty = !v.empty();
          headLength_ = static_cast<int>(std::min<std::size_t>(v.size(), 3));
          std::memcpy(head_, v.data(), static_cast<std::size_t>(headLength_));
          if (whole) value_.assign(v);
          stream_.Skip(v.size() + 1);
          return true;
        }
      }
    }
    char c;
    for (;;) {
      if (!Next(c)) return false;
      if (c == ']') return true;
      if (c == ' ') continue;
      if (c == '\\' && !Next(c)) return false;
      nonEmpty = true;
      Keep(c, whole);
      const auto b = static_cast<unsigned char>(c);
      if (b >= 0x81) NeedCharset();
      if (leadBytes_ && charset_.IsLeadByte(b)) {
        if (!Next(c)) return false;
        Keep(c, whole);
      }
    }
  }

  void Keep(char c, bool whole) {
    if (headLength_ < 3) head_[headLength_++] = c;
    if (whole) value_ += c;
  }

  bool Move(std::string_view text) {
    if (moves_ >= MaxMoves) return false;
    ++moves_;
    if (moves_ > keep_) return true;
    if (moves_ == 1) ig1_ = text.size() >= 2 && (text[1] == '0' || text[1] == '1');
    const auto k = static_cast<std::size_t>(moves_);
    if (ig1_) {
      Ig1Move(text, out_.MoveX[k], out_.MoveY[k]);
    } else {
      LetterPairMove(text, out_.MoveX[k], out_.MoveY[k]);
    }
    return true;
  }

  bool Act(Id id) {
    switch (id) {
      case Id::B:
      case Id::W:
        // An empty value is the usual way to write a pass.
        return Move(headLength_ == 0 ? std::string_view("tt")
                                     : std::string_view(head_, static_cast<std::size_t>(headLength_)));
      case Id::SZ:
        return value_.empty() || TakeBoardSize(value_, out_.BoardSize);
      case Id::AB:
        out_.HandicapStones += value_;
        return true;
      case Id::RE:
        if (!resultSeen_ && !value_.empty()) {
          resultSeen_ = true;
          if (static_cast<unsigned char>(value_[0]) >= 0x80) NeedCharset();
          out_.Result = ClassifyResult(value_, charset_.Kind);
        }
        return true;
      case Id::None:
      case Id::Other:
        break;
    }
    return true;
  }

  std::string_view all_;
  ByteOrderMark mark_;
  SgfStream stream_;
  int keep_;
  RecordOpening& out_;
  End end_state_ = End::RanOut;
  int moves_ = 0;
  bool ig1_ = false;
  bool resultSeen_ = false;
  bool charsetKnown_ = false;
  bool leadBytes_ = false;
  RecordCharset charset_;
  char head_[3] = {0, 0, 0};
  int headLength_ = 0;
  std::string value_;  // the whole value of SZ, AB and RE
};

// DecodeMoves's cut, with the board size that the whole read left: the first kept move that is
// neither a pass nor a point of the board ends the record before it.
void CutAtFirstUnreadableMove(RecordOpening& out, int kept) {
  for (int k = 1; k <= kept; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const Int16 x = out.MoveX[i];
    const Int16 y = out.MoveY[i];
    if ((x == 1 && y == 0) || OnBoard(out.BoardSize, x, y)) continue;
    out.MoveCount = static_cast<Int16>(k - 1);
    return;
  }
  out.MoveCount = static_cast<Int16>(kept);
}

void Reset(RecordOpening& out) {
  out.MoveCount = 0;
  out.BoardSize = MaxBoardSize;
  out.HandicapCount = 0;
  out.HandicapStones.clear();
  out.Result = GameResult::Unknown;
  out.Failed = false;
  out.EndedNormally = false;
}

}  // namespace

GameResult ClassifyResult(std::string_view value, CharsetKind charset) {
  if (value.empty()) return GameResult::Unknown;
  if (value[0] == 'B' || value[0] == 'b') return GameResult::BlackWins;
  if (value[0] == 'W' || value[0] == 'w') return GameResult::WhiteWins;
  std::string_view black;
  std::string_view white;
  if (charset == CharsetKind::Utf8) {
    black = "\xE9\xBB\x92";  // 黒
    white = "\xE7\x99\xBD";  // 白
  } else if (charset == CharsetKind::ShiftJis) {
    black = "\x8D\x95";
    white = "\x94\x92";
  } else {
    return GameResult::Unknown;
  }
  if (value.starts_with(black)) return GameResult::BlackWins;
  if (value.starts_with(white)) return GameResult::WhiteWins;
  return GameResult::Unknown;
}

void OpeningOfRecord(const Record& record, const LoadResult& result, int keep,
                     RecordOpening& out) {
  Reset(out);
  keep = std::clamp(keep, 1, MaxMoves);
  out.BoardSize = record.BoardSize;
  out.HandicapCount = record.HandicapCount;
  out.HandicapStones = record.HandicapStones;
  out.Failed = result.State == LoadResult::Status::Failed;
  out.EndedNormally = result.State == LoadResult::Status::Read && !result.StreamRanOut;
  const int n = out.Failed ? 0 : std::min<int>(record.MoveCount, keep);
  for (int k = 1; k <= n; ++k) {
    out.MoveX[static_cast<std::size_t>(k)] = record.MoveX[static_cast<std::size_t>(k)];
    out.MoveY[static_cast<std::size_t>(k)] = record.MoveY[static_cast<std::size_t>(k)];
  }
  out.MoveCount = static_cast<Int16>(n);
}

void ReadRecordOpening(std::string_view bytes, RecordForm form, int keep, RecordOpening& out) {
  keep = std::clamp(keep, 1, MaxMoves);
  if (form != RecordForm::SGF) {
    // IG1 and UGF records are rare in collections: the whole reader does them.
    Record record;
    const LoadResult result =
        ReadRecordBytes(bytes, form, std::string(), record, ReadMode::Search, ReaderContext{});
    if (result.State != LoadResult::Status::Read) record.MoveCount = 0;
    DecodeMoves(record);
    OpeningOfRecord(record, result, keep, out);
    return;
  }
  Reset(out);
  std::string decoded;  // as the reader reads: without a byte-order mark, UTF-16 as UTF-8
  const RecordBytes in = DecodedRecordBytes(bytes, decoded);
  SgfOpeningScanner scanner(in, keep, out);
  const End end = in.Malformed ? End::Failed : scanner.Scan();
  if (end == End::Failed) {
    out.Failed = true;
    out.MoveCount = 0;
    return;
  }
  out.EndedNormally = end == End::Ended;
  CutAtFirstUnreadableMove(out, std::min(scanner.Moves(), keep));
}

}  // namespace velmora

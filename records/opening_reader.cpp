#include "records/opening_reader.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "core/notation.h"
#include "records/text_decoding.h"

namespace velmora {

namespace {

// The kinds of byte between the tokens of the grammar.
enum class Byte : std::uint8_t { Other, Letter, Blank, Value, TreeStart, TreeEnd, Node };

constexpr std::array<Byte, 256> ByteKinds = [] {
  std::array<Byte, 256> kinds{};
  for (int c = 'A'; c <= 'Z'; ++c) kinds[static_cast<std::size_t>(c)] = Byte::Letter;
  for (int c = 'a'; c <= 'z'; ++c) kinds[static_cast<std::size_t>(c)] = Byte::Letter;
  for (const char c : {' ', '\t', '\r', '\n', '\v', '\f'})
    kinds[static_cast<unsigned char>(c)] = Byte::Blank;
  kinds['['] = Byte::Value;
  kinds['('] = Byte::TreeStart;
  kinds[')'] = Byte::TreeEnd;
  kinds[';'] = Byte::Node;
  return kinds;
}();

bool IsBlank(char c) { return ByteKinds[static_cast<unsigned char>(c)] == Byte::Blank; }
bool IsLetter(char c) { return ByteKinds[static_cast<unsigned char>(c)] == Byte::Letter; }

// The properties that change an opening; every other one is Other.
enum class Property : std::uint8_t { Other, Move, Setup, Size, Result, Info };

// The game-information properties an opening keeps, in the order of InfoTexts.
enum InfoText : std::int8_t { PB, BR, PW, WR, DT, EV, RO, PC, KM, HA, InfoTextCount };

struct Classified {
  Property Kind = Property::Other;
  std::int8_t Color = Empty;  // of a move or a setup; the InfoText of an Info
};

// By the identifier's upper-case letters, as IdentifierIs reads them ("AddBlack" is AB).
Classified ClassifyIdentifier(const char* p, std::size_t n) {
  char upper[2] = {0, 0};
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = p[i];
    if (c < 'A' || c > 'Z') continue;
    if (count == 2) return {};
    upper[count++] = c;
  }
  if (count == 1) {
    if (upper[0] == 'B') return {Property::Move, Black};
    if (upper[0] == 'W') return {Property::Move, White};
    return {};
  }
  if (count != 2) return {};
  if (upper[0] == 'A') {
    if (upper[1] == 'B') return {Property::Setup, Black};
    if (upper[1] == 'W') return {Property::Setup, White};
    if (upper[1] == 'E') return {Property::Setup, Empty};
    return {};
  }
  if (upper[0] == 'S' && upper[1] == 'Z') return {Property::Size, Empty};
  if (upper[0] == 'R' && upper[1] == 'E') return {Property::Result, Empty};
  const auto info = [](InfoText t) { return Classified{Property::Info, t}; };
  switch (upper[0] << 8 | upper[1]) {
    case 'P' << 8 | 'B':
      return info(PB);
    case 'B' << 8 | 'R':
      return info(BR);
    case 'P' << 8 | 'W':
      return info(PW);
    case 'W' << 8 | 'R':
      return info(WR);
    case 'D' << 8 | 'T':
      return info(DT);
    case 'E' << 8 | 'V':
      return info(EV);
    case 'R' << 8 | 'O':
      return info(RO);
    case 'P' << 8 | 'C':
      return info(PC);
    case 'K' << 8 | 'M':
      return info(KM);
    case 'H' << 8 | 'A':
      return info(HA);
    default:
      return {};
  }
}

// Whether any of the n bytes at p is 0x80 or above.
bool HasHighByte(const char* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if ((w & 0x8080808080808080ull) != 0) return true;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return true;
  return false;
}

// A move text as DecodeMoves reads it, turned into a point that is checked against the board
// size only at the end (an SZ later in the node of the first move still counts): a pass is
// (1, 0), a text that cannot be read (0, 0), any other text its point as read, on the board or
// not.
void LetterPairMove(const char* text, std::size_t n, Int16& x, Int16& y) {
  const BoardPoint p = PointOfLetters(n > 0 ? text[0] : '\0', n > 1 ? text[1] : '\0');
  if (p.x == 20 || p.y == 20) {
    x = 1;
    y = 0;
    return;
  }
  x = static_cast<Int16>(p.x);
  y = static_cast<Int16>(p.y);
}

// The line of a letter of a move's letter pair: 1..19 for a..s (either case), 0 for t (a pass
// in either place), and for any other letter more than any board has (a move of no board, which
// the cut ends the record before, whatever point it is kept as).
constexpr std::array<std::uint8_t, 256> PairLines = [] {
  std::array<std::uint8_t, 256> lines{};
  lines.fill(MaxBoardSize + 1);
  for (int i = 0; i < MaxBoardSize; ++i) {
    lines[static_cast<std::size_t>('a' + i)] = static_cast<std::uint8_t>(i + 1);
    lines[static_cast<std::size_t>('A' + i)] = static_cast<std::uint8_t>(i + 1);
  }
  lines['t'] = 0;
  lines['T'] = 0;
  return lines;
}();

// The least board size on which a move read as (x, y) lies: 0 for a pass, more than any size for
// a point of no board.
int LeastBoardSize(Int16 x, Int16 y) {
  if (x == 1 && y == 0) return 0;
  if (x < 1 || x > MaxBoardSize || y < 1 || y > MaxBoardSize) return MaxBoardSize + 1;
  return std::max(x, y);
}

void Ig1Move(const char* text, std::size_t n, Int16& x, Int16& y) {
  const char first = n > 0 ? text[0] : '\0';
  const std::size_t column = Ig1ColumnLetters.find(static_cast<char>(LetterValue(first)));
  Int16 row = 0;
  if (!ParseInt16(std::string_view(text, n).substr(n > 0 ? 1 : 0), row)) {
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

// The first bytes of a value that are not blanks (or, with spacesOnly, not spaces), at most
// three: all that a move, a result or the emptiness of a value needs.
struct Head {
  char Bytes[6] = {0, 0, 0, 0, 0, 0};
  std::size_t Length = 0;
  std::size_t Room = 3;
  bool Overflow = false;  // more bytes than Room
  void Add(char c) {
    if (Length < Room) {
      Bytes[Length++] = c;
    } else {
      Overflow = true;
    }
  }
};

void Reset(RecordOpening& out) {
  out.MoveCount = 0;
  out.BoardSize = MaxBoardSize;
  out.HandicapCount = 0;
  out.HandicapStones.clear();
  out.Setup.clear();
  out.Result = GameResult::Unknown;
  out.Failed = false;
  out.Game = 1;
  out.CapturesKnown = false;
  out.Captures.clear();
  out.PlayedKnown = false;
  out.BlackPlayed = {};
  out.WhitePlayed = {};
  GameInformation& info = out.Info;
  for (std::string* text : {&info.Black, &info.BlackRank, &info.White, &info.WhiteRank, &info.Date,
                            &info.Event, &info.Round, &info.Place, &info.Result, &info.Komi})
    text->clear();
  info.Handicap = 0;
  info.Moves = 0;
}

// The value without blanks at either end.
std::string_view Trimmed(std::string_view v) {
  while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  return v;
}

// The handicap as GameInformation gives it, from the HA value and Black's stones at the start.
Int16 HandicapOf(std::string_view ha, const std::string& stones) {
  Int16 n = 0;
  if (!ha.empty() && ParseInt16(ha, n) && n >= 0) return n;
  const auto placed = static_cast<Int16>(std::min<std::size_t>(stones.size() / 2, 999));
  return placed >= 2 ? placed : Int16{0};
}

// The SGF grammar of ParseSgfTree, read for the openings of the game trees in turn: blanks
// between any tokens; an identifier is the letters before "[" since the last blank; a value
// runs to the first "]" that is neither escaped nor the second byte of a double-byte
// character, "\" and a line break being a soft line break; a value after a value belongs to the
// property before it; a property before a node's ";" implies the node; a value with neither an
// identifier nor a value before it belongs to nothing. A game's main line runs from its "(" to
// the first ")" after it (so into the first variation at every fork); of each of its nodes the
// setup counts before its moves, as ReadGameLine reads them. The rest of the game tree is read
// only for its values and parentheses.
class SgfOpeningScanner {
 public:
  // in: the bytes as DecodedRecordBytes gives them.
  SgfOpeningScanner(const RecordBytes& in, int keep)
      : all_(in.Bytes),
        mark_(in.Mark),
        p_(in.Bytes.data()),
        end_(in.Bytes.data() + in.Bytes.size()),
        keep_(keep) {}

  // Reads the next game tree's opening into out (or only passes over it, without out); false
  // when the file holds no more game trees.
  bool NextGame(RecordOpening* out) {
    if (p_ == end_) return false;
    const void* start = std::memchr(p_, '(', static_cast<std::size_t>(end_ - p_));
    if (start == nullptr) {
      p_ = end_;
      return false;
    }
    p_ = static_cast<const char*>(start) + 1;
    depth_ = 1;
    ++games_;
    if (out != nullptr) {
      StartGame(*out);
      ReadMainLine();
    }
    if (depth_ > 0 && p_ != end_) SkipRestOfGame();
    if (depth_ > 0) ranOut_ = true;
    if (out != nullptr) FinishGame(*out);
    return true;
  }

  bool RanOut() const { return ranOut_; }
  int Games() const { return games_; }

 private:
  void StartGame(RecordOpening& out) {
    out_ = &out;
    Reset(out);
    out.Game = games_;
    moves_ = 0;
    nodeBase_ = 0;
    setupStones_ = 0;
    ig1_ = false;
    sizeSeen_ = false;
    badSize_ = false;
    tooManyMoves_ = false;
    tooManySetupStones_ = false;
    resultSeen_ = false;
    reach_ = 0;
    for (std::string& text : info_) text.clear();
    result_.clear();
  }

  // The game information, decoded once the game is read.
  void FinishInformation(RecordOpening& out) {
    GameInformation& info = out.Info;
    const auto decode = [&](std::string& raw, std::string& text) {
      text.clear();
      if (raw.empty()) return;
      // As the information list shows a text: CR LF and CR are LF.
      if (raw.find('\r') != std::string::npos) {
        std::size_t to = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
          if (raw[i] == '\r') {
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            raw[to++] = '\n';
          } else {
            raw[to++] = raw[i];
          }
        }
        raw.resize(to);
      }
      if (HasHighByte(raw.data(), raw.size())) NeedCharset();
      AppendDecodedRecordText(text, raw, charset_);
    };
    // Komi is read without its blanks, as the reader takes it.
    std::erase_if(info_[KM], IsBlank);
    decode(info_[PB], info.Black);
    decode(info_[BR], info.BlackRank);
    decode(info_[PW], info.White);
    decode(info_[WR], info.WhiteRank);
    decode(info_[DT], info.Date);
    decode(info_[EV], info.Event);
    decode(info_[RO], info.Round);
    decode(info_[PC], info.Place);
    decode(result_, info.Result);
    decode(info_[KM], info.Komi);
    info.Handicap = HandicapOf(info_[HA], out.HandicapStones);
  }

  // The charset matters only to values with bytes of 0x80 and above: it is found at the first.
  void NeedCharset() {
    if (charsetKnown_) return;
    charset_ = DetectSgfCharset(all_, mark_);
    leadBytes_ = charset_.Kind == CharsetKind::ShiftJis || charset_.Kind == CharsetKind::DoubleByte;
    charsetKnown_ = true;
  }

  // Whether a value's bytes [from, to) without "\" can be taken as they stand: none of them a
  // lead byte of the charset.
  bool PlainBytes(const char* from, std::size_t n) {
    if (charsetKnown_ && !leadBytes_) return true;
    if (!HasHighByte(from, n)) return true;
    NeedCharset();
    return !leadBytes_;
  }

  // Reads the value after "[" at p_ (to after its "]"), and hands its bytes to the property
  // when it belongs to one. False when the bytes end first.
  bool Value(Property kind, std::int8_t color, bool first) {
    const char* from = p_;
    const std::size_t left = static_cast<std::size_t>(end_ - from);
    // Most values are short and plain: looked at byte by byte.
    std::size_t i = 0;
    for (; i < left && i < 16; ++i) {
      const auto b = static_cast<unsigned char>(from[i]);
      if (b == ']') {
        p_ = from + i + 1;
        Take(kind, color, first, from, i);
        return true;
      }
      if (b == '\\' || b >= 0x80) break;
    }
    const void* close = std::memchr(from, ']', left);
    if (close == nullptr) {
      p_ = end_;
      return false;
    }
    const auto n = static_cast<std::size_t>(static_cast<const char*>(close) - from);
    if (std::memchr(from, '\\', n) == nullptr && PlainBytes(from, n)) {
      p_ = from + n + 1;
      Take(kind, color, first, from, n);
      return true;
    }
    // Escapes or double-byte characters: the bytes one at a time, as ParseSgfTree reads them.
    const bool keep = kind != Property::Other;
    if (keep) value_.clear();
    const char* p = from;
    while (p != end_) {
      char c = *p++;
      if (c == ']') {
        p_ = p;
        if (keep) Take(kind, color, first, value_.data(), value_.size());
        return true;
      }
      if (c == '\\') {
        if (p == end_) break;
        c = *p++;
        if (c == '\r' || c == '\n') {  // a soft line break: CR LF, LF CR, CR or LF
          if (p != end_ && (*p == '\r' || *p == '\n') && *p != c) ++p;
          continue;
        }
      }
      if (keep) value_ += c;
      const auto b = static_cast<unsigned char>(c);
      if (b >= 0x80) NeedCharset();
      if (leadBytes_ && charset_.IsLeadByte(b)) {
        if (p == end_) break;
        if (keep) value_ += *p;
        ++p;
      }
    }
    p_ = end_;
    return false;
  }

  // A node begins: its setup counts once the moves before it stand.
  void StartNode() { nodeBase_ = moves_; }

  void Take(Property kind, std::int8_t color, bool first, const char* v, std::size_t n) {
    switch (kind) {
      case Property::Move:
        Move(color, first, v, n);
        break;
      case Property::Setup:
        Setup(color, v, n);
        break;
      case Property::Size:
        Size(v, n);
        break;
      case Property::Result:
        Result(v, n);
        break;
      case Property::Info: {
        const std::string_view text = Trimmed(std::string_view(v, n));
        if (!text.empty()) info_[static_cast<std::size_t>(color)].assign(text);
        break;
      }
      case Property::Other:
        break;
    }
  }

  void Move(std::int8_t color, bool first, const char* v, std::size_t n) {
    Head text;
    for (std::size_t i = 0; i < n && text.Length < 3; ++i)
      if (!IsBlank(v[i])) text.Add(v[i]);
    // A second value of B or W is a move only when it is not empty.
    if (!first && text.Length == 0) return;
    if (!CountMove()) return;
    if (text.Length == 0) {  // the usual way to write a pass
      text.Add('t');
      text.Add('t');
    }
    KeepMove(color, text.Bytes, text.Length);
  }

  // A move counts, unless the line already holds MaxMoves; true when it is one to keep.
  bool CountMove() {
    if (tooManyMoves_) return false;
    if (moves_ >= MaxMoves) {
      tooManyMoves_ = true;
      return false;
    }
    ++moves_;
    return moves_ <= keep_;
  }

  // Move moves_ as its text (one to three bytes) gives it.
  void KeepMove(std::int8_t color, const char* text, std::size_t n) {
    if (moves_ == 1) ig1_ = n >= 2 && (text[1] == '0' || text[1] == '1');
    Int16 x = 0;
    Int16 y = 0;
    if (ig1_) {
      Ig1Move(text, n, x, y);
    } else {
      LetterPairMove(text, n, x, y);
    }
    const auto k = static_cast<std::size_t>(moves_);
    RecordOpening& out = *out_;
    out.MoveX[k] = x;
    out.MoveY[k] = y;
    out.MoveColor[k] = color;
    // DecodeMoves cuts the record before the first move that does not lie on its board.
    const int least = LeastBoardSize(x, y);
    for (; reach_ < least; ++reach_) firstBeyond_[static_cast<std::size_t>(reach_)] = moves_;
  }

  // A point "dd" or a rectangle "aa:cc" (corners in any order) of points 1..19; anything else
  // names no point.
  void Setup(std::int8_t color, const char* v, std::size_t n) {
    Head h;
    h.Room = 5;
    for (std::size_t i = 0; i < n && !h.Overflow; ++i)
      if (!IsBlank(v[i])) h.Add(v[i]);
    if (h.Overflow) return;
    const auto point = [](const char* pair, BoardPoint& p) {
      p = PointOfLetters(pair[0], pair[1]);
      return p.x >= 1 && p.x <= MaxBoardSize && p.y >= 1 && p.y <= MaxBoardSize;
    };
    BoardPoint a{};
    BoardPoint b{};
    if (h.Length == 2) {
      if (!point(h.Bytes, a)) return;
      b = a;
    } else if (h.Length != 5 || h.Bytes[2] != ':' || !point(h.Bytes, a) || !point(h.Bytes + 3, b)) {
      return;
    }
    RecordOpening& out = *out_;
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
      for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
        if (color == Black && nodeBase_ == 0) {
          const std::array<char, 2> pair = LettersOfPoint(x, y);
          out.HandicapStones.append(pair.data(), pair.size());
          continue;
        }
        if (setupStones_ >= MaxSetupStones) {
          tooManySetupStones_ = true;
          continue;
        }
        ++setupStones_;
        if (nodeBase_ <= keep_)
          out.Setup.push_back({static_cast<Int16>(nodeBase_), color, static_cast<std::int8_t>(x),
                               static_cast<std::int8_t>(y)});
      }
  }

  // The first SZ before the first move that is not empty gives the size.
  void Size(const char* v, std::size_t n) {
    if (sizeSeen_ || nodeBase_ != 0) return;
    size_.clear();
    for (std::size_t i = 0; i < n; ++i)
      if (!IsBlank(v[i])) size_ += v[i];
    if (size_.empty()) return;
    sizeSeen_ = true;
    if (!TakeBoardSize(size_, out_->BoardSize)) badSize_ = true;
  }

  // The first RE value that holds more than spaces gives the result (a space that is the second
  // byte of a double-byte character is none).
  void Result(const char* v, std::size_t n) {
    if (resultSeen_) return;
    if (HasHighByte(v, n)) NeedCharset();
    Head h;
    for (std::size_t i = 0; i < n && h.Length < 3; ++i) {
      if (leadBytes_ && charset_.IsLeadByte(static_cast<unsigned char>(v[i])) && i + 1 < n) {
        h.Add(v[i]);
        h.Add(v[++i]);
      } else if (v[i] != ' ') {
        h.Add(v[i]);
      }
    }
    if (h.Length == 0) return;
    resultSeen_ = true;
    result_.assign(Trimmed(std::string_view(v, n)));
    if (static_cast<unsigned char>(h.Bytes[0]) >= 0x80) NeedCharset();
    out_->Result = ClassifyResult(std::string_view(h.Bytes, h.Length), charset_.Kind);
  }

  // From after the game's "(" to the first ")" after it, or the end of the bytes.
  void ReadMainLine() {
    const char* ident = nullptr;
    std::size_t identLength = 0;
    bool identEnded = false;  // a blank followed it: a letter now begins another
    bool inNode = false;      // properties go to the node begun last
    bool afterValue = false;  // a "[" adds a value to the property read last
    Classified property;
    while (p_ != end_) {
      const char c = *p_;
      switch (ByteKinds[static_cast<unsigned char>(c)]) {
        case Byte::Letter:
          if (identLength == 0 || identEnded) {
            ident = p_;
            identLength = 0;
            identEnded = false;
          }
          ++identLength;
          afterValue = false;
          ++p_;
          break;
        case Byte::Blank:
          identEnded = identLength > 0;
          ++p_;
          break;
        case Byte::Value: {
          // A value that belongs to no property is read past.
          const bool bare = identLength == 0 && !afterValue;
          bool first = false;
          if (identLength > 0) {
            if (!inNode) StartNode();
            inNode = true;
            property = ClassifyIdentifier(ident, identLength);
            first = true;
          }
          identLength = 0;
          ++p_;
          if (!Value(bare ? Property::Other : property.Kind, property.Color, first)) return;
          if (!bare) afterValue = true;
          break;
        }
        case Byte::TreeStart:
          identLength = 0;
          afterValue = false;
          inNode = false;
          ++depth_;
          ++p_;
          break;
        case Byte::TreeEnd:
          ++p_;
          --depth_;
          return;
        case Byte::Node:
          identLength = 0;
          afterValue = false;
          StartNode();
          inNode = true;
          ++p_;
          // The nodes that most files write, ";B[pd]" one after the other, at once.
          if (MoveRun(property)) afterValue = true;
          break;
        case Byte::Other:
          identLength = 0;  // any other byte ends an identifier
          ++p_;
          break;
      }
    }
  }

  // From p_ just after a node's ";": the nodes of the form "B[pd]" or "W[pd]" that follow one
  // another (line breaks between them), each a node of its own with its move. Leaves p_ after
  // the last value and property at its move (true), or where the first node stops being of the
  // form (false: p_ unchanged). The state of the read is kept in locals meanwhile: the stores
  // of the colours would otherwise make every member be read again after each.
  bool MoveRun(Classified& property) {
    const char* p = p_;
    const char* const end = end_;
    if (end - p < 5 || !IsMoveNode(p)) return false;
    RecordOpening& out = *out_;
    Int16* const xs = out.MoveX.data();
    Int16* const ys = out.MoveY.data();
    std::int8_t* const colors = out.MoveColor.data();
    int moves = moves_;
    int reach = reach_;
    const int keep = keep_;
    bool tooMany = tooManyMoves_;
    std::int8_t color = Empty;
    int base = moves;  // the moves before the node in hand
    for (;;) {
      base = moves;
      color = static_cast<std::int8_t>(p[0] == 'B' ? Black : White);
      if (tooMany || moves >= MaxMoves) {
        tooMany = true;
      } else if (++moves <= keep) {
        if (moves == 1 || ig1_) {
          moves_ = moves;
          reach_ = reach;
          KeepMove(color, p + 2, 2);
          reach = reach_;
        } else {
          // Two letters: a..s a line, t a pass, any other letter no line (as LetterPairMove).
          const int x = PairLines[static_cast<unsigned char>(p[2])];
          const int y = PairLines[static_cast<unsigned char>(p[3])];
          const auto k = static_cast<std::size_t>(moves);
          int least = 0;
          if (x == 0 || y == 0) {
            xs[k] = 1;
            ys[k] = 0;
          } else {
            xs[k] = static_cast<Int16>(x);
            ys[k] = static_cast<Int16>(y);
            least = x > y ? x : y;
          }
          colors[k] = color;
          for (; reach < least; ++reach) firstBeyond_[static_cast<std::size_t>(reach)] = moves;
        }
      }
      const char* next = p + 5;
      while (next != end && (*next == '\n' || *next == '\r')) ++next;
      if (end - next >= 6 && *next == ';' && IsMoveNode(next + 1)) {
        p = next + 1;
        continue;
      }
      p += 5;
      break;
    }
    moves_ = moves;
    nodeBase_ = base;
    reach_ = reach;
    tooManyMoves_ = tooMany;
    p_ = p;
    property = {Property::Move, color};
    return true;
  }

  static bool IsMoveNode(const char* p) {
    return (p[0] == 'B' || p[0] == 'W') && p[1] == '[' && IsLetter(p[2]) && IsLetter(p[3]) &&
           p[4] == ']';
  }

  // Passes over the rest of the game tree: only its values and parentheses count.
  void SkipRestOfGame() {
    while (p_ != end_) {
      const char c = *p_++;
      if (c == '[') {
        if (!Value(Property::Other, Empty, false)) return;
      } else if (c == '(') {
        ++depth_;
      } else if (c == ')') {
        if (--depth_ == 0) return;
      }
    }
  }

  // DecodeMoves's cut, with the board size that the read left: the first kept move that is
  // neither a pass nor a point of the board ends the record before it. A failed read keeps no
  // moves and no setup.
  void FinishGame(RecordOpening& out) {
    FinishInformation(out);
    if (tooManyMoves_ || tooManySetupStones_ || badSize_) {
      out.Failed = true;
      out.MoveCount = 0;
      out.Setup.clear();
      return;
    }
    const int kept = std::min(moves_, keep_);
    const int count =
        reach_ > out.BoardSize ? firstBeyond_[static_cast<std::size_t>(out.BoardSize)] - 1 : kept;
    out.MoveCount = static_cast<Int16>(count);
    out.Info.Moves = count < kept ? count : moves_;
    while (!out.Setup.empty() && out.Setup.back().AfterMove > count) out.Setup.pop_back();
    if (!out.Setup.empty()) SettleSetup(out.Setup, settling_);
  }

  std::string_view all_;
  ByteOrderMark mark_;
  const char* p_;
  const char* end_;
  int keep_;
  int depth_ = 0;
  int games_ = 0;
  bool ranOut_ = false;
  bool charsetKnown_ = false;
  bool leadBytes_ = false;
  RecordCharset charset_;
  std::string value_;  // a value with escapes or double-byte characters, undone
  SetupSettling settling_;  // the work space of SettleSetup
  std::string size_;   // an SZ value without its blanks
  std::array<std::string, InfoTextCount> info_;  // the game information as the file has it
  std::string result_;                           // the RE value that gave the result

  RecordOpening* out_ = nullptr;
  int moves_ = 0;     // the moves of the main line so far
  int nodeBase_ = 0;  // the moves before the node being read
  int setupStones_ = 0;
  bool ig1_ = false;
  bool sizeSeen_ = false;
  bool badSize_ = false;
  bool tooManyMoves_ = false;
  bool tooManySetupStones_ = false;
  bool resultSeen_ = false;
  // Of the kept moves: the least board size that holds them all so far, and for each size s
  // below it the first move that does not lie on s lines.
  int reach_ = 0;
  std::array<int, MaxBoardSize + 1> firstBeyond_{};
};

// IG1 and UGF records are rare in collections: the whole reader does them.
void ReadLineRecordOpening(std::string_view bytes, RecordForm form, int keep, RecordOpening& out) {
  Record record;
  const LoadResult result =
      ReadRecordBytes(bytes, form, std::string(), record, ReadMode::Search, ReaderContext{});
  if (result.State != LoadResult::Status::Read) record.MoveCount = 0;
  DecodeMoves(record);
  OpeningOfRecord(record, result, keep, out);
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
  out.Game = result.Game;
  out.BoardSize = record.BoardSize;
  out.HandicapCount = record.HandicapCount;
  out.HandicapStones = record.HandicapStones;
  out.Failed = result.State == LoadResult::Status::Failed;
  const int n = out.Failed ? 0 : std::min<int>(record.MoveCount, keep);
  for (int k = 1; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    out.MoveX[i] = record.MoveX[i];
    out.MoveY[i] = record.MoveY[i];
    out.MoveColor[i] = static_cast<std::int8_t>(ColorOfMove(record, k));
  }
  out.MoveCount = static_cast<Int16>(n);
  out.Info.Moves = out.Failed ? 0 : record.MoveCount;
  out.Info.Handicap = HandicapOf({}, out.HandicapStones);
  if (record.HandicapCount >= 2) out.Info.Handicap = record.HandicapCount;
  if (out.Failed) return;
  for (const SetupStone& s : record.Setup) {
    if (s.AfterMove > n) break;
    out.Setup.push_back(s);
  }
}

OpeningFile ReadRecordOpenings(std::string_view bytes, RecordForm form, int keep,
                               RecordOpening& scratch, OpeningVisitor& each) {
  keep = std::clamp(keep, 1, MaxMoves);
  if (form != RecordForm::SGF) {
    ReadLineRecordOpening(bytes, form, keep, scratch);
    each.Game(scratch);
    return {1, false};
  }
  std::string decoded;  // as the reader reads: without a byte-order mark, UTF-16 as UTF-8
  const RecordBytes in = DecodedRecordBytes(bytes, decoded);
  if (in.Malformed) {  // UTF-16 that does not decode: no record
    Reset(scratch);
    scratch.Failed = true;
    each.Game(scratch);
    return {1, false};
  }
  SgfOpeningScanner scanner(in, keep);
  while (scanner.NextGame(&scratch)) each.Game(scratch);
  if (scanner.Games() == 0) {  // no game tree at all: an empty record, read in part
    Reset(scratch);
    each.Game(scratch);
    return {1, true};
  }
  return {scanner.Games(), scanner.RanOut()};
}

OpeningFile ReadRecordOpening(std::string_view bytes, RecordForm form, int keep, RecordOpening& out,
                              int game) {
  keep = std::clamp(keep, 1, MaxMoves);
  const auto noSuchGame = [&] {
    Reset(out);
    out.Failed = true;
    out.Game = game;
  };
  if (form != RecordForm::SGF) {  // the one record of the file, as the reader reads it
    ReadLineRecordOpening(bytes, form, keep, out);
    return {1, false};
  }
  std::string decoded;
  const RecordBytes in = DecodedRecordBytes(bytes, decoded);
  if (in.Malformed) {
    noSuchGame();
    return {1, false};
  }
  SgfOpeningScanner scanner(in, keep);
  while (scanner.NextGame(scanner.Games() + 1 == game ? &out : nullptr)) {
  }
  if (scanner.Games() == 0) {  // no game tree at all: an empty record, read in part
    Reset(out);
    out.Game = game;
    return {1, true};
  }
  if (game < 1 || game > scanner.Games()) noSuchGame();
  return {scanner.Games(), scanner.RanOut()};
}

}  // namespace velmora

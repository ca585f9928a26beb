#include "search/opening_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/notation.h"
#include "search/position_board.h"

namespace velmora {

namespace {

// A part: the header, the folder's path, then the entries in byte order of their names.
//   "VELOPEN\n", u32 format, u32 reader version, u32 moves kept, u32 entries,
//   u64 bytes after the header, u64 their checksum, u32 path bytes, u32 0
// An entry, a file:
//   u32 entry bytes, u16 name bytes, name, u64 size, i64 mtime, i64 ctime, u64 inode,
//   u64 device, u8 file flags, u32 games, then every game in the file's order:
//   u8 flags, u8 board size, i16 handicap count, u8 result, u16 moves, u16 handicap list
//   bytes, u16 setup stones, the list, the setup stones (u16 after move, u16 x + 32 y + 1024
//   colour code: 0 emptied, 1 black, 2 white), the colours of the moves when they do not
//   alternate (a bit a move, set for White), the moves packed in 9 bits each (x * 20 + y), when
//   the game's moves capture (a game on 19 lines that did not fail) u16 bytes of the captures
//   and the captures: for each move that captures, in move order, its distance from the move
//   before that captured (from move 0) and its stones' count, each a count (7 bits a byte, the
//   high bit set when a second byte follows; at most two bytes), then the stones in the order of
//   RecordOpening::Captures packed in 9 bits each (x * 20 + y) up to a whole byte; then its
//   information: u16 handicap, u32 moves of the main line, its key (u64 signature hash, u32
//   Black's and u32 White's name hashes: GameKey), u16 a bit for each text that is not empty
//   (in the order of InformationTexts), and those texts (u16 bytes, bytes).
// All numbers little-endian.
constexpr std::string_view Magic = "VELOPEN\n";
constexpr std::size_t HeaderBytes = 48;
constexpr std::size_t EntryFixedBytes = 4 + 2 + 40 + 5;
constexpr std::size_t GameHeadBytes = 11;
constexpr std::size_t InformationFixedBytes = 24;
constexpr std::size_t GameFixedBytes = GameHeadBytes + InformationFixedBytes;

// The texts of a game's information, in the order the entry keeps them.
constexpr std::array<std::string GameInformation::*, 10> InformationTexts = {
    &GameInformation::Black,     &GameInformation::BlackRank, &GameInformation::White,
    &GameInformation::WhiteRank, &GameInformation::Date,      &GameInformation::Event,
    &GameInformation::Round,     &GameInformation::Place,     &GameInformation::Result,
    &GameInformation::Komi};
constexpr std::uint8_t RanOutFlag = 1;         // of the file: its stream ran out
constexpr std::uint8_t FailedFlag = 1;         // of a game
constexpr std::uint8_t ColoursListedFlag = 2;  // the colours follow the setup
constexpr std::uint8_t WhiteFirstFlag = 4;     // else: they alternate from White at move 1
constexpr std::uint8_t CapturesFlag = 8;       // the captures follow the moves
constexpr std::uint8_t GameFlags = FailedFlag | ColoursListedFlag | WhiteFirstFlag | CapturesFlag;

// Writes the low bytes of value, lowest first: 300 in two bytes becomes 2C 01. Negative numbers
// are cast to unsigned by the callers.
void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Does no bounds check of its own, so callers compare lengths first. The cast through unsigned
// char keeps a byte of 0x80 or more from being sign-extended over the higher bytes.
std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
  return value;
}

// A quick 64-bit checksum: enough to tell a damaged or cut part, not meant against forgery.
std::uint64_t Checksum(std::string_view bytes) {
  // The size goes into the seed, so inputs that differ only in trailing zero bytes start from
  // different states.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    // memcpy because the position need not be aligned for a 64-bit read.
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x94D049BB133111EBull;
  return h ^ (h >> 29);
}

// Names the part's file, so changing it would orphan the parts already written. Two folders with
// the same hash share a file name; Parse then sees the other folder's path and reports no part.
std::uint64_t NameHash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

void PutIdentity(std::string& out, const FileIdentity& id) {
  Put(out, id.Size, 8);
  Put(out, static_cast<std::uint64_t>(id.ModifiedNs), 8);
  Put(out, static_cast<std::uint64_t>(id.ChangedNs), 8);
  Put(out, id.Inode, 8);
  Put(out, id.Device, 8);
}

FileIdentity GetIdentity(std::string_view in, std::size_t at) {
  FileIdentity id;
  id.Size = Get(in, at, 8);
  id.ModifiedNs = static_cast<std::int64_t>(Get(in, at + 8, 8));
  id.ChangedNs = static_cast<std::int64_t>(Get(in, at + 16, 8));
  id.Inode = Get(in, at + 24, 8);
  id.Device = Get(in, at + 32, 8);
  return id;
}

// A move's code (x * 20 + y): its point, and the least board size it lies on (0 for the pass,
// more than any size for a code that names no point).
struct CodedPoint {
  Int16 X;
  Int16 Y;
  int LeastSize;
};
// Covers all 512 values of nine bits, so a masked code needs no range check. Code 324 is (16, 4)
// with least size 16, code 20 is the pass with 0, and code 0 gets a size that every board fails.
constexpr std::array<CodedPoint, 512> CodedPoints = [] {
  std::array<CodedPoint, 512> points{};
  for (int code = 0; code < 512; ++code) {
    const int x = code / 20;
    const int y = code % 20;
    const bool pass = x == 1 && y == 0;
    const bool point = x >= 1 && x <= MaxBoardSize && y >= 1 && y <= MaxBoardSize;
    points[static_cast<std::size_t>(code)] = {static_cast<Int16>(x), static_cast<Int16>(y),
                                              pass ? 0 : point ? std::max(x, y) : MaxBoardSize + 1};
  }
  return points;
}();

// A count of the capture list: one byte below 128, else two.
void PutCount(std::string& out, std::size_t value) {
  if (value < 0x80) {
    out += static_cast<char>(value);
    return;
  }
  out += static_cast<char>(0x80 | (value & 0x7f));
  out += static_cast<char>(value >> 7);
}

// The count at `at` of in, before end; false when it runs past end or takes more than two bytes.
bool GetCount(std::string_view in, std::size_t end, std::size_t& at, int& value) {
  if (at >= end) return false;
  const auto first = static_cast<unsigned char>(in[at++]);
  value = first & 0x7f;
  if ((first & 0x80) == 0) return true;
  if (at >= end) return false;
  const auto second = static_cast<unsigned char>(in[at++]);
  if ((second & 0x80) != 0) return false;
  value |= second << 7;
  return true;
}

std::string_view EntryName(std::string_view entry) {
  return entry.substr(6, static_cast<std::size_t>(Get(entry, 4, 2)));
}

}  // namespace

// Compares the change time, which a program cannot set at will as it can the modification time. A
// file changed 30 ms before the run is not kept, one changed 100 ms before is. When both times
// fall on whole seconds the margin is three seconds; a precise clock that happens to do so merely
// costs one more read.
bool MayKeepOpening(const FileIdentity& identity, std::int64_t runStartNs) {
  const bool coarse = identity.ChangedNs % 1'000'000'000 == 0 && identity.ModifiedNs % 1'000'000'000 == 0;
  return identity.ChangedNs <= runStartNs - (coarse ? CoarseFreshnessMarginNs : FreshnessMarginNs);
}

void OpeningEntryWriter::Start(std::string_view name, const FileIdentity& identity) {
  out_.clear();
  games_ = 0;
  keepable_ = name.size() <= 0xffff;
  Put(out_, 0, 4);  // its length, at the end
  Put(out_, name.size(), 2);
  out_ += name;
  PutIdentity(out_, identity);
  Put(out_, 0, 1);  // the file's flags and games, at the end
  Put(out_, 0, 4);
}

void OpeningEntryWriter::Add(const RecordOpening& opening) {
  ++games_;
  if (!keepable_ || opening.HandicapStones.size() > 0xffff || opening.Setup.size() > 0xffff) {
    keepable_ = false;
    return;
  }
  const auto moves = static_cast<std::size_t>(std::clamp<int>(opening.MoveCount, 0, MaxMoves));
  bool alternate = true;
  for (std::size_t k = 2; k <= moves && alternate; ++k)
    alternate = opening.MoveColor[k] == -opening.MoveColor[k - 1];
  const bool whiteFirst = moves >= 1 && opening.MoveColor[1] == White;
  // The captures the opening brings (KeepCaptures), else found here.
  if (!opening.CapturesKnown) FindCaptures(opening, captures_);
  const std::vector<CapturedStone>& captures = opening.CapturesKnown ? opening.Captures : captures_;
  captureList_.clear();
  int previous = 0;
  for (std::size_t i = 0; i < captures.size();) {
    const int move = captures[i].Move;
    std::size_t end = i;
    while (end < captures.size() && captures[end].Move == move) ++end;
    PutCount(captureList_, static_cast<std::size_t>(move - previous));
    PutCount(captureList_, end - i);
    std::uint32_t bits = 0;
    int held = 0;
    for (; i < end; ++i) {
      bits |= static_cast<std::uint32_t>(captures[i].X * 20 + captures[i].Y) << held;
      for (held += 9; held >= 8; held -= 8, bits >>= 8)
        captureList_ += static_cast<char>(bits & 0xff);
    }
    if (held > 0) captureList_ += static_cast<char>(bits & 0xff);
    previous = move;
  }
  if (captureList_.size() > 0xffff) {
    keepable_ = false;
    return;
  }
  std::uint8_t flags = opening.Failed ? FailedFlag : 0;
  if (!alternate) flags |= ColoursListedFlag;
  if (whiteFirst) flags |= WhiteFirstFlag;
  if (!captures.empty()) flags |= CapturesFlag;
  Put(out_, flags, 1);
  Put(out_, static_cast<std::uint64_t>(opening.BoardSize), 1);
  Put(out_, static_cast<std::uint16_t>(opening.HandicapCount), 2);
  Put(out_, static_cast<std::uint64_t>(opening.Result), 1);
  Put(out_, moves, 2);
  Put(out_, opening.HandicapStones.size(), 2);
  Put(out_, opening.Setup.size(), 2);
  out_ += opening.HandicapStones;
  for (const SetupStone& stone : opening.Setup) {
    const int code = stone.Color == Black ? 1 : stone.Color == White ? 2 : 0;
    Put(out_, static_cast<std::uint16_t>(stone.AfterMove), 2);
    Put(out_, static_cast<std::uint64_t>(stone.X + 32 * stone.Y + 1024 * code), 2);
  }
  if (!alternate) {
    for (std::size_t k = 1; k <= moves; k += 8) {
      std::uint8_t byte = 0;
      for (std::size_t b = 0; b < 8 && k + b <= moves; ++b)
        if (opening.MoveColor[k + b] == White) byte = static_cast<std::uint8_t>(byte | (1u << b));
      Put(out_, byte, 1);
    }
  }
  std::uint32_t bits = 0;
  int held = 0;
  for (std::size_t k = 1; k <= moves; ++k) {
    bits |= static_cast<std::uint32_t>(opening.MoveX[k] * 20 + opening.MoveY[k]) << held;
    for (held += 9; held >= 8; held -= 8, bits >>= 8) out_ += static_cast<char>(bits & 0xff);
  }
  if (held > 0) out_ += static_cast<char>(bits & 0xff);
  if (!captures.empty()) {
    Put(out_, captureList_.size(), 2);
    out_ += captureList_;
  }
  const GameInformation& info = opening.Info;
  Put(out_, static_cast<std::uint16_t>(info.Handicap), 2);
  Put(out_, static_cast<std::uint32_t>(std::max(info.Moves, 0)), 4);
  const GameKey key = KeyOfOpening(opening);
  Put(out_, key.Signature, 8);
  Put(out_, key.Black, 4);
  Put(out_, key.White, 4);
  std::uint16_t present = 0;
  for (std::size_t t = 0; t < InformationTexts.size(); ++t) {
    const std::string& text = info.*InformationTexts[t];
    if (text.size() > 0xffff) {
      keepable_ = false;
      return;
    }
    if (!text.empty()) present = static_cast<std::uint16_t>(present | (1u << t));
  }
  Put(out_, present, 2);
  for (const auto member : InformationTexts) {
    const std::string& text = info.*member;
    if (text.empty()) continue;
    Put(out_, text.size(), 2);
    out_ += text;
  }
}

std::string OpeningEntryWriter::Finish(const OpeningFile& file) {
  if (!keepable_) return {};
  const std::size_t head = 6 + static_cast<std::size_t>(Get(out_, 4, 2)) + 40;
  out_[head] = static_cast<char>(file.StreamRanOut ? RanOutFlag : 0);
  for (int i = 0; i < 4; ++i)
    out_[head + 1 + static_cast<std::size_t>(i)] = static_cast<char>((games_ >> (8 * i)) & 0xff);
  const std::size_t length = out_.size();
  for (int i = 0; i < 4; ++i)
    out_[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xff);
  return std::move(out_);
}

bool OpeningEntryReader::Start(std::string_view entry) {
  entry_ = entry;
  game_ = 0;
  if (entry.size() < EntryFixedBytes) return false;
  at_ = 6 + static_cast<std::size_t>(Get(entry, 4, 2)) + 40;
  if (at_ + 5 > entry.size()) return false;
  const auto flags = Get(entry, at_, 1);
  const auto games = Get(entry, at_ + 1, 4);
  at_ += 5;
  // Every game takes its fixed bytes at least.
  if (flags > RanOutFlag || games == 0 || games > (entry.size() - at_) / GameFixedBytes)
    return false;
  file_.StreamRanOut = flags == RanOutFlag;
  file_.Games = static_cast<int>(games);
  return true;
}

bool OpeningEntryReader::Next(RecordOpening& out, int keep, bool information, bool positions) {
  const std::string_view entry = entry_;
  if (game_ >= file_.Games || at_ + GameFixedBytes > entry.size()) return false;
  last_ = at_;
  const auto flags = static_cast<std::uint8_t>(Get(entry, at_, 1));
  out.BoardSize = static_cast<Int16>(Get(entry, at_ + 1, 1));
  out.HandicapCount = static_cast<Int16>(static_cast<std::uint16_t>(Get(entry, at_ + 2, 2)));
  const auto result = Get(entry, at_ + 4, 1);
  const auto moves = static_cast<std::size_t>(Get(entry, at_ + 5, 2));
  const auto stones = static_cast<std::size_t>(Get(entry, at_ + 7, 2));
  const auto setup = static_cast<std::size_t>(Get(entry, at_ + 9, 2));
  std::size_t at = at_ + GameHeadBytes;
  const bool listed = (flags & ColoursListedFlag) != 0;
  const std::size_t colourBytes = listed ? (moves + 7) / 8 : 0;
  const std::size_t moveBytes = (moves * 9 + 7) / 8;
  if ((flags & ~GameFlags) != 0 || result > 2 || moves > MaxMoves || out.BoardSize < MinBoardSize ||
      out.BoardSize > MaxBoardSize ||
      at + stones + 4 * setup + colourBytes + moveBytes > entry.size())
    return false;
  out.Game = ++game_;
  out.Failed = (flags & FailedFlag) != 0;
  out.Result = static_cast<GameResult>(result);
  out.HandicapStones.assign(entry.substr(at, stones));
  at += stones;
  const std::size_t decoded = std::min(moves, static_cast<std::size_t>(std::max(keep, 0)));
  out.Setup.clear();
  int before = 0;
  for (std::size_t i = 0; i < setup; ++i, at += 4) {
    const auto after = static_cast<int>(Get(entry, at, 2));
    const auto point = static_cast<int>(Get(entry, at + 2, 2));
    const int x = point % 32;
    const int y = point / 32 % 32;
    const int code = point / 1024;
    if (after < before || after > static_cast<int>(moves) || x < 1 || x > MaxBoardSize || y < 1 ||
        y > MaxBoardSize || code > 2)
      return false;
    before = after;
    if (after > static_cast<int>(decoded)) continue;
    const Int16 colour = code == 1 ? Black : code == 2 ? White : Empty;
    out.Setup.push_back({static_cast<Int16>(after), static_cast<std::int8_t>(colour),
                         static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
  }
  if (listed) {
    for (std::size_t k = 1; k <= decoded; ++k) {
      const auto byte = static_cast<unsigned char>(entry[at + (k - 1) / 8]);
      out.MoveColor[k] = static_cast<std::int8_t>((byte >> ((k - 1) % 8) & 1) != 0 ? White : Black);
    }
  } else {
    std::int8_t colour = (flags & WhiteFirstFlag) != 0 ? White : Black;
    for (std::size_t k = 1; k <= decoded; ++k, colour = static_cast<std::int8_t>(-colour))
      out.MoveColor[k] = colour;
  }
  at += colourBytes;
  // The points each colour ever held, on 19 lines: gathered with the moves as they are decoded.
  const bool played = positions && out.BoardSize == MaxBoardSize;
  out.PlayedKnown = played;
  out.BlackPlayed = {};
  out.WhitePlayed = {};
  if (played) {
    const std::string& handicap = out.HandicapStones;
    for (std::size_t i = 0; i + 1 < handicap.size(); i += 2) {
      const BoardPoint p = PointOfLetters(handicap[i], handicap[i + 1]);
      if (OnBoard(MaxBoardSize, p.x, p.y)) out.BlackPlayed.Set(p.x, p.y);
    }
    for (const SetupStone& stone : out.Setup) {
      if (stone.Color == Black) out.BlackPlayed.Set(stone.X, stone.Y);
      if (stone.Color == White) out.WhitePlayed.Set(stone.X, stone.Y);
    }
  }
  const std::size_t next = at + moveBytes;
  std::uint32_t bits = 0;
  int held = 0;
  for (std::size_t k = 1; k <= decoded; ++k) {
    while (held < 9) {
      bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(entry[at++])) << held;
      held += 8;
    }
    const CodedPoint& p = CodedPoints[bits & 0x1ff];
    bits >>= 9;
    held -= 9;
    if (p.LeastSize > out.BoardSize) return false;
    out.MoveX[k] = p.X;
    out.MoveY[k] = p.Y;
    if (played && p.Y != 0)
      (out.MoveColor[k] == Black ? out.BlackPlayed : out.WhitePlayed).Set(p.X, p.Y);
  }
  out.MoveCount = static_cast<Int16>(decoded);
  at = next;
  // The captures: on 19 lines only, by moves in order, each of a stone on the board; those of
  // moves not decoded are passed over.
  out.Captures.clear();
  out.CapturesKnown = positions && !out.Failed && out.BoardSize == MaxBoardSize;
  if ((flags & CapturesFlag) != 0 && !positions) {
    if (at + 2 > entry.size()) return false;
    const auto length = static_cast<std::size_t>(Get(entry, at, 2));
    if (length == 0 || length > entry.size() - at - 2) return false;
    at += 2 + length;
  } else if ((flags & CapturesFlag) != 0) {
    if (!out.CapturesKnown || at + 2 > entry.size()) return false;
    const auto length = static_cast<std::size_t>(Get(entry, at, 2));
    at += 2;
    if (length == 0 || length > entry.size() - at) return false;
    const std::size_t end = at + length;
    int move = 0;
    while (at < end) {
      int distance = 0;
      int taken = 0;
      if (!GetCount(entry, end, at, distance) || !GetCount(entry, end, at, taken) || distance < 1 ||
          taken < 1 || taken > MaxBoardSize * MaxBoardSize)
        return false;
      move += distance;
      if (move > static_cast<int>(moves) ||
          (static_cast<std::size_t>(taken) * 9 + 7) / 8 > end - at)
        return false;
      const bool kept = move <= static_cast<int>(decoded);
      std::uint32_t pending = 0;
      int count = 0;
      for (int i = 0; i < taken; ++i) {
        while (count < 9) {
          pending |= static_cast<std::uint32_t>(static_cast<unsigned char>(entry[at++])) << count;
          count += 8;
        }
        const CodedPoint& p = CodedPoints[pending & 0x1ff];
        pending >>= 9;
        count -= 9;
        if (p.LeastSize < 1 || p.LeastSize > MaxBoardSize) return false;
        if (kept)
          out.Captures.push_back({static_cast<Int16>(move), static_cast<std::int8_t>(p.X),
                                  static_cast<std::int8_t>(p.Y)});
      }
    }
  }
  if (at + InformationFixedBytes > entry.size()) return false;
  key_.Signature = Get(entry, at + 6, 8);
  key_.Black = static_cast<std::uint32_t>(Get(entry, at + 14, 4));
  key_.White = static_cast<std::uint32_t>(Get(entry, at + 18, 4));
  const auto present = static_cast<std::uint16_t>(Get(entry, at + 22, 2));
  if (present >> InformationTexts.size() != 0) return false;
  GameInformation& info = out.Info;
  if (information) {
    info.Handicap = static_cast<Int16>(static_cast<std::uint16_t>(Get(entry, at, 2)));
    info.Moves = static_cast<int>(Get(entry, at + 2, 4));
  }
  at += InformationFixedBytes;
  for (std::size_t t = 0; t < InformationTexts.size(); ++t) {
    std::string& text = info.*InformationTexts[t];
    if ((present >> t & 1) == 0) {
      if (information) text.clear();
      continue;
    }
    if (at + 2 > entry.size()) return false;
    const auto n = static_cast<std::size_t>(Get(entry, at, 2));
    if (n == 0 || at + 2 + n > entry.size()) return false;
    if (information) text.assign(entry.substr(at + 2, n));
    at += 2 + n;
  }
  at_ = at;
  // The last game ends the entry.
  return game_ < file_.Games || at_ == entry.size();
}

bool OpeningEntryReader::Again(RecordOpening& out, int keep, bool information) {
  if (game_ == 0) return false;
  const std::size_t at = at_;
  const int game = game_;
  at_ = last_;
  game_ = game - 1;
  const bool read = Next(out, keep, information, false);
  at_ = at;
  game_ = game;
  return read;
}

std::string OpeningCachePartName(std::string_view folder) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.vop", static_cast<unsigned long long>(NameHash(folder)));
  return name;
}

// Takes over the bytes before making any view, as the entries point into bytes_. Found becomes
// true only once the last entry ends exactly at the end of the part.
bool OpeningCachePart::Parse(std::string bytes, std::string_view folder) {
  bytes_ = std::move(bytes);
  entries_.clear();
  found_ = false;
  const std::string_view b = bytes_;
  // The length test comes first because the Get calls after it read up to byte 40 of the header.
  if (b.size() < HeaderBytes || b.substr(0, Magic.size()) != Magic ||
      Get(b, 8, 4) != OpeningCacheFormat || Get(b, 12, 4) != OpeningReaderVersion ||
      Get(b, 16, 4) != MaxMoves || Get(b, 24, 8) != b.size() - HeaderBytes ||
      Get(b, 32, 8) != Checksum(b.substr(HeaderBytes)))
    return false;
  const auto count = static_cast<std::size_t>(Get(b, 20, 4));
  const auto pathBytes = static_cast<std::size_t>(Get(b, 40, 4));
  if (pathBytes > b.size() - HeaderBytes || b.substr(HeaderBytes, pathBytes) != folder) return false;
  std::size_t at = HeaderBytes + pathBytes;
  // Bounded by what the bytes could hold, so a wrong count cannot ask for a huge allocation.
  entries_.reserve(std::min(count, b.size() / EntryFixedBytes));
  for (std::size_t i = 0; i < count; ++i) {
    // at never passes the end, so the subtraction cannot wrap; the length test below keeps this
    // true for the next round.
    if (b.size() - at < EntryFixedBytes) return false;
    const auto length = static_cast<std::size_t>(Get(b, at, 4));
    if (length < EntryFixedBytes || length > b.size() - at) return false;
    const std::string_view entry = b.substr(at, length);
    const auto nameBytes = static_cast<std::size_t>(Get(entry, 4, 2));
    // Must precede EntryName and GetIdentity, which read as far as the name length says.
    if (EntryFixedBytes + nameBytes > length) return false;
    const std::string_view name = EntryName(entry);
    // Strictly in byte order, so that Find can halve.
    if (!entries_.empty() && !(entries_.back().Name < name)) return false;
    entries_.push_back({name, GetIdentity(entry, 6 + nameBytes), entry});
    at += length;
  }
  if (at != b.size()) {
    entries_.clear();
    return false;
  }
  found_ = true;
  return true;
}

void OpeningCachePart::Load(const std::string& cacheFolder, const std::string& folder,
                            std::string storage) {
  std::string bytes = std::move(storage);
  const std::string path =
      cacheFolder + "/" + std::string(OpeningCacheSubfolder) + "/" + OpeningCachePartName(folder);
  // Any reason not to read it (absent, unreadable, too large) leaves the part empty.
  if (ReadWholeFile(path, bytes, MaxRecordFileBytes, "cache file")) {
    // Puts the buffer back even after a failed read, so that TakeStorage can hand it to the next
    // Load.
    bytes_ = std::move(bytes);
    bytes_.clear();
    entries_.clear();
    found_ = false;
    return;
  }
  if (!Parse(std::move(bytes), folder)) {
    bytes_.clear();  // keeps its capacity for TakeStorage
    // Parse can fail after adding some entries, and their views must not outlive the bytes.
    entries_.clear();
  }
}

std::string OpeningCachePart::TakeStorage() {
  entries_.clear();
  found_ = false;
  std::string storage = std::move(bytes_);
  // A moved-from string has unspecified contents, so it is emptied explicitly.
  bytes_.clear();
  return storage;
}

// Tries the entry after hint first, then halves. With hint 4 it looks at entry 5; with -1, at
// entry 0, so the -1 of a failed search can serve as the next hint.
int OpeningCachePart::Find(std::string_view name, int hint) const {
  const auto next = static_cast<std::size_t>(hint + 1);
  if (hint >= -1 && next < entries_.size() && entries_[next].Name == name) return hint + 1;
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                                   [](const Ref& r, std::string_view n) { return r.Name < n; });
  return it != entries_.end() && it->Name == name ? static_cast<int>(it - entries_.begin()) : -1;
}

// Sorts by the same byte order that Parse demands; two entries of one name would make Parse reject
// the whole part. The checksum covers the path and the entries, not the header.
std::string BuildOpeningCachePart(std::string_view folder, std::vector<std::string_view> entries) {
  std::sort(entries.begin(), entries.end(),
            [](std::string_view a, std::string_view b) { return EntryName(a) < EntryName(b); });
  std::string body(folder);
  for (const std::string_view e : entries) body += e;
  std::string out(Magic);
  Put(out, OpeningCacheFormat, 4);
  Put(out, OpeningReaderVersion, 4);
  Put(out, MaxMoves, 4);
  Put(out, entries.size(), 4);
  Put(out, body.size(), 8);
  Put(out, Checksum(body), 8);
  Put(out, folder.size(), 4);
  Put(out, 0, 4);
  return out + body;
}

FileError PrepareOpeningCache(const std::string& cacheFolder) {
  // Without this test the path would begin at the root folder.
  if (cacheFolder.empty()) return FileError{0, "there is no home folder"};
  // Private: the parts name the user's files.
  return MakeFolders(cacheFolder + "/" + std::string(OpeningCacheSubfolder), 0700);
}

FileError WriteOpeningCachePart(const std::string& cacheFolder, const std::string& folder,
                                std::vector<std::string_view> entries) {
  const std::string parts = cacheFolder + "/" + std::string(OpeningCacheSubfolder);
  const std::string name = OpeningCachePartName(folder);
  if (entries.empty()) {
    const std::string path = parts + "/" + name;
    // A part that is already absent counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return SystemError(errno, "cannot remove " + path + ": ");
    return {};
  }
  return ReplaceFileUnflushed(parts, name, BuildOpeningCachePart(folder, std::move(entries)));
}

}  // namespace velmora

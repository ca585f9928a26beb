/*
 * Recognises records of the same game by a signature of their opening moves that does not depend
 * on how the board was turned or mirrored, together with the players' names. DuplicateGroups works
 * on a whole list with full signatures, sorting them and joining the matches into sets.
 * DuplicateFolding takes games one by one as short keys of hashes and answers with the number of
 * an earlier game. In both an empty name agrees with any other, and a game without moves matches
 * nothing. Groups chain through intermediate games while folding compares with firsts only, so the
 * two can divide the same games differently.
 */
#include "search/duplicates.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/symmetry.h"

namespace velmora {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads only the first MoveCount moves, so size, count and moves have to be final before it is
// called.
std::uint64_t HashOf(const GameSignature& s) {
  // FNV-1a over the 16-bit words.
  std::uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](std::uint16_t word) {
    h = (h ^ (word & 0xffu)) * 1099511628211ull;
    h = (h ^ (word >> 8)) * 1099511628211ull;
  };
  mix(static_cast<std::uint16_t>(s.BoardSize));
  mix(static_cast<std::uint16_t>(s.MoveCount));
  for (int i = 0; i < s.MoveCount; ++i) mix(s.Moves[i]);
  return h;
}

// Disjoint sets of indexes, joined as games turn out the same.
struct Components {
  std::vector<std::size_t> Parent;
  explicit Components(std::size_t n) : Parent(n) {
    std::iota(Parent.begin(), Parent.end(), std::size_t{0});
  }
  // Each step also points the index at its grandparent, which shortens the path for later calls.
  std::size_t Find(std::size_t i) {
    while (Parent[i] != i) i = Parent[i] = Parent[Parent[i]];
    return i;
  }
  void Join(std::size_t a, std::size_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b) Parent[std::max(a, b)] = std::min(a, b);  // the root is the smallest index
  }
};

// Not transitive: an empty name agrees with "a" and with "b", which do not agree with each other.
bool NamesAgree(const std::string& a, const std::string& b) {
  return a.empty() || b.empty() || a == b;
}

}  // namespace

// Distinct for each point and colour: (1, 3) gives 6 for Black and 7 for White. A pass gives 0 or
// 1, which no point can take, as y is at least 1 there.
std::uint16_t PackedMove(int x, int y, int colour) {
  const int point = y == 0 ? 0 : (x - 1) * MaxBoardSize + y;
  return static_cast<std::uint16_t>(point * 2 + (colour == White ? 1 : 0));
}

namespace {

// The signature of moves 1..count (at most DuplicateMoves) of a game on size lines, with the
// colour of move k at colour(k).
template <typename Colour>
GameSignature SignatureOfMoves(int size, int count, const MoveCoords& xs, const MoveCoords& ys,
                               Colour colour) {
  GameSignature best;
  best.BoardSize = static_cast<Int16>(size);
  // Longer games are compared by their first DuplicateMoves moves only, and a negative count
  // becomes 0.
  best.MoveCount = static_cast<Int16>(std::clamp(count, 0, DuplicateMoves));
  std::array<Int16, DuplicateMoves> colours{};
  for (int k = 1; k <= best.MoveCount; ++k) colours[k - 1] = static_cast<Int16>(colour(k));
  // Keeps the smallest of the move lists the symmetries give, so all orientations of a game end in
  // the same one. On 19 lines a first move at (16, 4) or (16, 16) becomes (4, 4); where images tie
  // on it, later moves decide.
  for (int symmetry = 0; symmetry < SymmetryCount; ++symmetry) {
    std::array<std::uint16_t, DuplicateMoves> moves{};
    for (int k = 1; k <= best.MoveCount; ++k) {
      const int x = xs[static_cast<std::size_t>(k)];
      const int y = ys[static_cast<std::size_t>(k)];
      if (y == 0) {
        moves[k - 1] = PackedMove(1, 0, colours[k - 1]);
      } else {
        const BoardPoint p = ViewMap(symmetry, size, x, y);
        moves[k - 1] = PackedMove(p.x, p.y, colours[k - 1]);
      }
    }
    // The first image is taken unconditionally, because the zeros best starts with would compare
    // as smaller than real moves.
    if (symmetry == 0 || moves < best.Moves) best.Moves = moves;
  }
  best.Hash = HashOf(best);
  return best;
}

}  // namespace

GameSignature SignatureOfRecord(const Record& record) {
  return SignatureOfMoves(record.BoardSize, record.MoveCount, record.MoveX, record.MoveY,
                          [&](int k) { return ColorOfMove(record, k); });
}

// An opening that failed to read counts as one without moves, so it is never reported as a
// duplicate.
GameSignature SignatureOfOpening(const RecordOpening& opening) {
  return SignatureOfMoves(opening.BoardSize, opening.Failed ? 0 : opening.MoveCount, opening.MoveX,
                          opening.MoveY,
                          [&](int k) { return opening.MoveColor[static_cast<std::size_t>(k)]; });
}

// Folds only ASCII letters and trims only ASCII blanks, whatever the locale; other bytes are
// compared as they stand.
std::string ComparedName(std::string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool SameGame(const DuplicateCandidate& a, const DuplicateCandidate& b) {
  return a.Signature == b.Signature && NamesAgree(ComparedName(a.Black), ComparedName(b.Black)) &&
         NamesAgree(ComparedName(a.White), ComparedName(b.White));
}

std::vector<std::vector<std::size_t>> DuplicateGroups(
    const std::vector<DuplicateCandidate>& candidates) {
  const std::size_t count = candidates.size();
  // Games of one signature stand together; only they are compared by name.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto key = [&](std::size_t i) {
    const GameSignature& s = candidates[i].Signature;
    // The tuple refers to the candidates' fields without copying the moves. The hash leads, so the
    // move lists are compared only when hash, size and count are equal.
    return std::tie(s.Hash, s.BoardSize, s.MoveCount, s.Moves);
  };
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(key(a), a) < std::pair(key(b), b);
  });
  // Prepared once for each game, as the loop over pairs below reads them many times.
  std::vector<std::string> black(count);
  std::vector<std::string> white(count);
  for (std::size_t i = 0; i < count; ++i) {
    black[i] = ComparedName(candidates[i].Black);
    white[i] = ComparedName(candidates[i].White);
  }
  Components components(count);
  for (std::size_t from = 0; from < count;) {
    std::size_t to = from + 1;
    while (to < count && candidates[order[to]].Signature == candidates[order[from]].Signature) ++to;
    // Records without moves (a problem's setup, an empty board) are no game to be the same as.
    if (candidates[order[from]].Signature.MoveCount == 0) {
      from = to;
      continue;
    }
    // Every pair is tried, not just neighbours, since agreement is not transitive. With Black
    // named "", "a" and "b" and equal White names, the first joins both others, and all three form
    // one group.
    for (std::size_t i = from; i < to; ++i)
      for (std::size_t j = i + 1; j < to; ++j) {
        const std::size_t a = order[i];
        const std::size_t b = order[j];
        if (NamesAgree(black[a], black[b]) && NamesAgree(white[a], white[b])) components.Join(a, b);
      }
    from = to;
  }
  // The root of each set is its smallest index, so the groups come out in order of it.
  std::vector<std::vector<std::size_t>> members(count);
  // Indexes are added in rising order, so each group is sorted as well.
  for (std::size_t i = 0; i < count; ++i) members[components.Find(i)].push_back(i);
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < count; ++i)
    if (members[i].size() >= 2) groups.push_back(std::move(members[i]));
  return groups;
}

namespace {

// 0 is kept for a blank name, so a real name that hashes to 0 is given 1.
std::uint32_t NameKey(std::string_view name) {
  const std::string compared = ComparedName(name);
  if (compared.empty()) return 0;
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (const char c : compared) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h == 0 ? 1 : h;
}

bool KeyNamesAgree(std::uint32_t a, std::uint32_t b) { return a == 0 || b == 0 || a == b; }

}  // namespace

// Signature 0 stands for a game without moves, and a true hash of 0 is moved to 1 to stay apart
// from it.
GameKey KeyOfGame(const GameSignature& signature, std::string_view black, std::string_view white) {
  GameKey key;
  key.Signature = signature.MoveCount == 0 ? 0 : (signature.Hash == 0 ? 1 : signature.Hash);
  key.Black = NameKey(black);
  key.White = NameKey(white);
  return key;
}

GameKey KeyOfOpening(const RecordOpening& opening) {
  return KeyOfGame(SignatureOfOpening(opening), opening.Info.Black, opening.Info.White);
}

// The test for 0 keeps two games without moves from being the same.
bool SameGame(const GameKey& a, const GameKey& b) {
  return a.Signature != 0 && a.Signature == b.Signature && KeyNamesAgree(a.Black, b.Black) &&
         KeyNamesAgree(a.White, b.White);
}

// Returns -1 when the game is a new first, otherwise the number of the earliest first it equals.
// Games that match are not stored: Black names "a", "" and "b" in this order, all else equal, give
// -1, 0 and -1, because "b" is compared with "a" alone.
int DuplicateFolding::Add(const GameKey& game) {
  if (game.Signature == 0) {  // no moves: a first that no game is the same as
    firsts_.push_back(game);
    return -1;
  }
  // The size stays a power of two, so that the mask can replace a division. A slot holds a first's
  // number plus 1, and 0 means free.
  if (slots_.empty()) slots_.assign(1024, 0);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = static_cast<std::size_t>(game.Signature ^ (game.Signature >> 29)) & mask;
  int earliest = -1;
  // Goes on to a free slot even after a match, to find the lowest number; that slot then takes a
  // new first. It ends because at least half of the slots are free.
  for (; slots_[at] != 0; at = (at + 1) & mask) {
    const int number = static_cast<int>(slots_[at] - 1);
    if ((earliest < 0 || number < earliest) &&
        SameGame(firsts_[static_cast<std::size_t>(number)], game))
      earliest = number;
  }
  if (earliest >= 0) return earliest;
  const int number = static_cast<int>(firsts_.size());
  firsts_.push_back(game);
  slots_[at] = static_cast<std::uint32_t>(number + 1);
  // With 1024 slots the 513th first doubles the table.
  if (firsts_.size() * 2 > slots_.size()) Grow();
  return -1;
}

// Places the firsts again under the wider mask, with the same mixing of the hash as in Add.
// firsts_ is untouched, so numbers already returned stay valid.
void DuplicateFolding::Grow() {
  std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t n = 0; n < firsts_.size(); ++n) {
    const std::uint64_t h = firsts_[n].Signature;
    if (h == 0) continue;
    std::size_t at = static_cast<std::size_t>(h ^ (h >> 29)) & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = static_cast<std::uint32_t>(n + 1);
  }
  slots_.swap(slots);
}

void DuplicateFolding::Clear() {
  // Swapping with an empty vector gives the memory back, which clear() would keep. Numbering
  // starts again from 0.
  std::vector<GameKey>().swap(firsts_);
  std::vector<std::uint32_t>().swap(slots_);
}

}  // namespace velmora

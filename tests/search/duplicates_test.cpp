/*
 * Checks that two records of one game get equal signatures however the board is turned, and that
 * candidates with equal signatures are grouped unless their player names contradict. Made-up games
 * start as lists of moves, which go either straight into a Record for the signature or out as SGF
 * files that are walked and read back. The reading side keeps two views of each game under one
 * index: the candidate for DuplicateGroups, and the plain opening for a brute-force comparison.
 * The last two tests require both routes to give the same groups in the same order.
 */
#include "search/duplicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/notation.h"
#include "core/symmetry.h"
#include "platform/file_io.h"
#include "records/reader.h"
#include "search/walk.h"
#include "temp_tree.h"

namespace velmora {
namespace {

// Coordinates count from 1, which leaves Y 0 free to mark a pass. The tests below swap a colour by
// negating it.
struct Move {
  int X;
  int Y;  // 0: a pass
  int Colour;
};
using Moves = std::vector<Move>;

// count moves on distinct points of a board of size lines, alternating from Black, with a pass
// at move 5.
Moves MadeUpGame(unsigned seed, int count, int size = 19) {
  // count may not exceed size * size, since move k takes the k-th shuffled point. The tests may
  // not depend on particular points: std::shuffle can give another order for the same seed under
  // another standard library.
  std::mt19937 random(seed);
  std::vector<int> points(static_cast<std::size_t>(size * size));
  std::iota(points.begin(), points.end(), 0);
  std::shuffle(points.begin(), points.end(), random);
  Moves moves;
  for (int k = 0; k < count; ++k) {
    const int colour = k % 2 == 0 ? Black : White;
    if (k == 4) {
      moves.push_back({1, 0, colour});
      continue;
    }
    const int p = points[static_cast<std::size_t>(k)];
    // On 19 lines p = 59 gives x = 59 % 19 + 1 = 3 and y = 59 / 19 + 1 = 4.
    moves.push_back({p % size + 1, p / size + 1, colour});
  }
  return moves;
}

// Works on a copy and keeps order and colours. A pass bypasses the map, because its Y 0 is a mark
// and not a line to be turned.
Moves Turned(const Moves& moves, int symmetry, int size) {
  Moves out = moves;
  for (Move& m : out)
    if (m.Y != 0) {
      const BoardPoint p = ViewMap(symmetry, size, m.X, m.Y);
      m.X = p.x;
      m.Y = p.y;
    }
  return out;
}

// Fills in the record by hand, without the reader or DecodeMoves. The record's move arrays count
// from 1, so moves[0] goes to index 1.
GameSignature SignatureOf(const Moves& moves, int size = 19) {
  auto record = std::make_unique<Record>();
  record->BoardSize = static_cast<Int16>(size);
  record->MoveCount = static_cast<Int16>(moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    record->MoveX[i + 1] = static_cast<Int16>(moves[i].X);
    record->MoveY[i + 1] = static_cast<Int16>(moves[i].Y);
    record->MoveColor[i + 1] = static_cast<std::int8_t>(moves[i].Colour);
  }
  return SignatureOfRecord(*record);
}

TEST(GameSignature, TheSameInEveryOrientation) {
  for (const int size : {19, 13, 9}) {
    // 60 moves run past the compared opening and 30 stay short of it, so the signature's count is
    // capped in one case and the game's own in the other.
    for (const int count : {60, 30}) {
      const Moves game = MadeUpGame(static_cast<unsigned>(size * 100 + count), count, size);
      const GameSignature signature = SignatureOf(game, size);
      EXPECT_EQ(signature.MoveCount, std::min(count, DuplicateMoves));
      for (int k = 0; k < SymmetryCount; ++k) {
        const GameSignature turned = SignatureOf(Turned(game, k, size), size);
        EXPECT_EQ(turned, signature) << "size " << size << ", orientation " << k;
        EXPECT_EQ(turned.Hash, signature.Hash);
      }
    }
  }
}

TEST(GameSignature, OnlyTheFirstFiftyMovesCount) {
  const Moves game = MadeUpGame(1, 80);
  Moves other = game;
  other.resize(70);
  // Indexes 60 and 62 are moves 61 and 63, both Black's, so only their points change places. The
  // lengths 80 and 70 do not show either, as both are beyond the limit.
  std::swap(other[60], other[62]);  // a transposition after move 50
  other[55].Y = 0;
  EXPECT_EQ(SignatureOf(other), SignatureOf(game));
  other[49].Colour = -other[49].Colour;  // move 50 still counts
  EXPECT_NE(SignatureOf(other), SignatureOf(game));
}

TEST(GameSignature, DiffersForAnotherGame) {
  const Moves game = MadeUpGame(2, 40, 13);
  const GameSignature signature = SignatureOf(game, 13);
  struct Case {
    const char* What;
    Moves Changed;
    int Size;
  };
  Moves swapped = game;
  // Index 6 is move 7, a point and not the pass at move 5.
  swapped[6].Colour = -swapped[6].Colour;
  Moves tenth = game;
  // Indexes 9 and 39 are both White moves, so the case changes the point alone.
  tenth[9] = game[39];  // a point the game plays only later
  Moves prefix = game;
  prefix.resize(30);
  Moves turnedTail = game;  // the first moves in one orientation, the rest in another
  // Each later move is turned on its own, so every single move fits some orientation but no single
  // one fits them all. A signature that chose the orientation move by move would miss the
  // difference.
  for (std::size_t i = 20; i < turnedTail.size(); ++i) turnedTail[i] = Turned({game[i]}, 2, 13)[0];
  const Case cases[] = {
      {"a colour swapped", swapped, 13},
      {"another 10th move", tenth, 13},
      {"another board size", game, 19},
      {"a shorter game, the same moves as far as it goes", prefix, 13},
      {"the later moves in another orientation", turnedTail, 13},
  };
  for (const Case& c : cases) EXPECT_NE(SignatureOf(c.Changed, c.Size), signature) << c.What;
}

DuplicateCandidate Candidate(const GameSignature& s, std::string black, std::string white) {
  return {s, std::move(black), std::move(white)};
}

// Both candidates share one signature, so the names alone decide. Outer blanks and ASCII case are
// ignored, a space inside a name counts, and a name of blanks is treated as missing.
TEST(DuplicateGroups, PlayersSeparateOnlyWhereBothRecordsNameThem) {
  const GameSignature s = SignatureOf(MadeUpGame(3, 60));
  struct Case {
    const char* Black1;
    const char* White1;
    const char* Black2;
    const char* White2;
    bool Same;
  };
  const Case cases[] = {
      {"Kim Jiseok", "Lee Sedol", "Kim Jiseok", "Lee Sedol", true},
      {"Kim Jiseok", "Lee Sedol", "  kim JISEOK\t", "lee sedol ", true},
      {"Kim Jiseok", "Lee Sedol", "Kim Jiseok", "Park Junghwan", false},
      {"Kim Jiseok", "Lee Sedol", "Lee Sedol", "Kim Jiseok", false},
      {"Kim Jiseok", "Lee Sedol", "", "Lee Sedol", true},
      {"Kim Jiseok", "Lee Sedol", "", "", true},
      {"", "Lee Sedol", "Kim Jiseok", "   ", true},
      {"Kim Ji seok", "Lee Sedol", "Kim Jiseok", "Lee Sedol", false},
      {"\xc3\x84gon", "x", "\xc3\xa4gon", "x", false},  // only ASCII letters fold
  };
  for (const Case& c : cases) {
    const std::vector<DuplicateCandidate> pair{Candidate(s, c.Black1, c.White1),
                                               Candidate(s, c.Black2, c.White2)};
    EXPECT_EQ(SameGame(pair[0], pair[1]), c.Same) << c.Black2 << " / " << c.White2;
    const auto groups = DuplicateGroups(pair);
    if (c.Same) {
      EXPECT_EQ(groups, (std::vector<std::vector<std::size_t>>{{0, 1}}));
    } else {
      // A game without a partner gives no group at all, not a group of one.
      EXPECT_TRUE(groups.empty());
    }
  }
}

TEST(DuplicateGroups, AGameJoinsTheGroupOfAnyGameItIsTheSameAs) {
  // Candidate 4 has the moves of 0 and 2, but its Black is Z against X, so it stays out of every
  // group.
  const GameSignature a = SignatureOf(MadeUpGame(4, 60));
  const GameSignature b = SignatureOf(MadeUpGame(5, 60));
  const std::vector<DuplicateCandidate> candidates{
      Candidate(b, "X", "Y"),   Candidate(a, "Cho", ""), Candidate(b, "x", "y"),
      Candidate(a, "", "Oh"),   Candidate(b, "Z", "Y"),  Candidate(a, "Rin", "Oh"),
      Candidate(a, "Cho", "Oh")};
  // 1 and 3 agree, 3 and 5, 1 and 6, 3 and 6: games 1 and 5 meet through 3.
  EXPECT_EQ(DuplicateGroups(candidates),
            (std::vector<std::vector<std::size_t>>{{0, 2}, {1, 3, 5, 6}}));
  // Two problems of the same size without moves are no duplicates.
  const GameSignature none = SignatureOf(MadeUpGame(4, 0));
  // The signatures are equal and no names contradict, so only the lack of moves keeps these two
  // apart.
  EXPECT_TRUE(DuplicateGroups({Candidate(none, "", ""), Candidate(none, "", "")}).empty());
}

// What the brute-force comparison keeps of a game: its first moves as read.
struct Opening {
  int Size = 19;
  int Count = 0;  // the moves compared
  std::array<Move, DuplicateMoves> Moves{};
};

// Shifts the record's moves from index 1 to index 0 and stops at the limit the signature uses, so
// that both views cover the same moves.
Opening OpeningOf(const Record& record) {
  Opening o;
  o.Size = record.BoardSize;
  o.Count = std::min<int>(record.MoveCount, DuplicateMoves);
  for (int m = 1; m <= o.Count; ++m)
    o.Moves[static_cast<std::size_t>(m - 1)] = {record.MoveX[m], record.MoveY[m],
                                                ColorOfMove(record, m)};
  return o;
}

// The brute-force view: two games are the same game when one of the eight orientations carries
// the first moves of one onto the other's; records without moves are no game.
bool SameGameDirectly(const Opening& a, const Opening& b, const DuplicateCandidate& namesA,
                      const DuplicateCandidate& namesB) {
  if (a.Size != b.Size || a.Count != b.Count || a.Count == 0) return false;
  // One orientation k has to carry every move; the first mismatch ends the try. Two passes match
  // under any k.
  for (int k = 0; k < SymmetryCount; ++k) {
    bool all = true;
    for (std::size_t m = 0; m < static_cast<std::size_t>(a.Count) && all; ++m) {
      const Move& p = a.Moves[m];
      const Move& q = b.Moves[m];
      if (p.Colour != q.Colour || (p.Y == 0) != (q.Y == 0)) {
        all = false;
      } else if (p.Y != 0) {
        all = ViewMap(k, a.Size, p.X, p.Y) == BoardPoint{q.X, q.Y};
      }
    }
    // The names do not depend on the orientation, so the first one that fits settles the answer
    // and the rest need no try.
    if (all) {
      const auto agree = [](const std::string& x, const std::string& y) {
        const std::string p = ComparedName(x);
        const std::string q = ComparedName(y);
        return p.empty() || q.empty() || p == q;
      };
      return agree(namesA.Black, namesB.Black) && agree(namesA.White, namesB.White);
    }
  }
  return false;
}

// The two vectors run in parallel: index i is the same game in both, which makes groups of indexes
// from either side comparable.
struct ReadGames {
  std::vector<Opening> Openings;
  std::vector<DuplicateCandidate> Candidates;
};

// Games are numbered in the order of the walk, and within a file by their place in it. A game that
// cannot be read is left out of both vectors, so they stay in step.
ReadGames ReadEveryGame(const std::string& root) {
  WalkResult walk;
  EXPECT_FALSE(FindFile(root, true, walk));
  ReadGames out;
  std::string bytes;
  RecordViews views;
  auto record = std::make_unique<Record>();
  for (std::size_t i = 0; i < walk.Files.size(); ++i) {
    const std::string path(walk.Files[i]);
    EXPECT_FALSE(ReadWholeFile(path, bytes)) << path;
    ReaderContext context;
    context.Views = &views;
    context.SearchActive = true;
    for (int game = 1;; ++game) {
      context.Game = game;
      // The views are reused from game to game; without this reset a game that names no player
      // could keep the names of the one before.
      views.GameInfo = {};
      const LoadResult result =
          ReadRecordBytes(bytes, FormFromExtension(path), path, *record, ReadMode::Search, context);
      if (result.State == LoadResult::Status::Read) {
        // Has to come before the signature and the opening are taken, so that both describe the
        // same decoded moves.
        DecodeMoves(*record);
        out.Candidates.push_back(
            {SignatureOfRecord(*record), views.GameInfo[PB], views.GameInfo[PW]});
        out.Openings.push_back(OpeningOf(*record));
      }
      // The count is known only after a read, so the loop tests it at the end and tries each file
      // at least once.
      if (game >= result.GameCount) break;
    }
  }
  return out;
}

// Each game starts with its own index as label, and every matching pair merges two labels. With 0
// like 3, 1 like 2 and 2 like 3, the labels go from 0 1 2 3 to 0 1 2 0, then 0 1 1 0, then 0 0 0
// 0.
std::vector<std::vector<std::size_t>> GroupsPairwise(const ReadGames& games) {
  const std::size_t n = games.Openings.size();
  std::vector<std::size_t> group(n);
  std::iota(group.begin(), group.end(), std::size_t{0});
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!SameGameDirectly(games.Openings[i], games.Openings[j], games.Candidates[i],
                            games.Candidates[j]))
        continue;
      // Both labels are copied before the loop overwrites entries of group. The smaller one
      // survives, so a group is labelled with its lowest index.
      const std::size_t from = std::max(group[i], group[j]);
      const std::size_t to = std::min(group[i], group[j]);
      for (std::size_t& g : group)
        if (g == from) g = to;
    }
  std::vector<std::vector<std::size_t>> groups;
  // Groups come out by their first member, with members ascending; the tests compare nested
  // vectors, where order counts.
  for (std::size_t first = 0; first < n; ++first) {
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < n; ++i)
      if (group[i] == first) members.push_back(i);
    if (members.size() >= 2) groups.push_back(members);
  }
  return groups;
}

// Point (4, 16) becomes "dp", and a pass becomes an empty value as in ";B[]".
std::string SgfMoves(const Moves& moves) {
  std::string out;
  for (const Move& m : moves) {
    out += m.Colour == Black ? ";B[" : ";W[";
    if (m.Y != 0) {
      out += static_cast<char>('a' + m.X - 1);
      out += static_cast<char>('a' + m.Y - 1);
    }
    out += ']';
  }
  return out;
}

// An empty name leaves its property out, so the game reads as unnamed. Names are written unescaped
// and so may not hold a closing bracket or a backslash.
std::string SgfGame(const Moves& moves, int size, const std::string& black,
                    const std::string& white) {
  std::string out = "(;SZ[" + std::to_string(size) + "]";
  if (!black.empty()) out += "PB[" + black + "]";
  if (!white.empty()) out += "PW[" + white + "]";
  return out + SgfMoves(moves) + ")\n";
}

TEST(DuplicateGroups, AMadeUpFolderGroupsAsAPairwiseComparisonDoes) {
  testing::TempTree t;
  const Moves long1 = MadeUpGame(10, 120);
  const Moves long2 = MadeUpGame(11, 55);
  Moves long1Late = long1;  // the same first 50 moves
  // Moves 71 and 81 lie beyond the compared opening, so this game still belongs with long1.
  std::swap(long1Late[70], long1Late[80]);
  const Moves short1 = MadeUpGame(12, 30, 13);
  Moves short1Cut = short1;
  short1Cut.resize(29);
  const Moves small = MadeUpGame(13, 20, 9);
  int file = 0;
  const auto name = [&file](const std::string& folder) {
    return folder + "/g" + std::to_string(file++) + ".sgf";
  };
  for (int k = 0; k < SymmetryCount; ++k) {
    // Copies 0, 3 and 6 name no Black and so link copy 5, "SOMEONE else", with the "Someone"
    // copies that contradict it.
    const std::string black = k % 3 == 0 ? "" : k == 5 ? "SOMEONE else" : " Someone ";
    t.File(name(k < 4 ? "a" : "b/c"), SgfGame(Turned(long1, k, 19), 19, black, "Other"));
    // Copy 2 names another White than the other seven, all of which are named, so nothing links it
    // to them.
    t.File(name("a"), SgfGame(Turned(short1, k, 13), 13, "P", k == 2 ? "Q2" : "Q"));
  }
  t.File(name("b"), SgfGame(Turned(long1Late, 6, 19), 19, "someone", ""));
  // Without names, this copy joins A and C below, which would otherwise stay apart.
  t.File(name("b"), SgfGame(long2, 19, "", ""));
  t.File(name("b"), SgfGame(Turned(long2, 3, 19), 19, "A", "B"));
  t.File(name("b"), SgfGame(Turned(long2, 7, 19), 19, "C", "B"));
  t.File(name("b"), SgfGame(short1Cut, 13, "P", "Q"));
  t.File(name("b"), SgfGame(long2, 13, "", ""));  // no move leaves 13 lines
  t.File(name("a"), SgfGame(small, 9, "", ""));
  // Same points as a turned small, but written for 19 lines, so the board size separates them.
  t.File(name("a"), SgfGame(Turned(small, 1, 9), 19, "", ""));
  // A collection: its games are games of their own, also among themselves.
  t.File("c/collection.sgf",
         SgfGame(Turned(small, 4, 9), 9, "", "") + SgfGame(Turned(long2, 1, 19), 19, "C", "") +
             SgfGame(Turned(small, 6, 9), 9, "", "") + SgfGame(MadeUpGame(14, 50), 19, "", ""));
  const ReadGames games = ReadEveryGame(t.Root());
  const auto expected = GroupsPairwise(games);
  // Guards against a comparison of two empty results, which would pass without testing anything.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(DuplicateGroups(games.Candidates), expected);
}

TEST(DuplicateGroups, TheAiCorpusGroupsAsAPairwiseComparisonDoes) {
  const std::string root = std::string(VELMORA_CORPUS) + "/ai";
  if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "corpus not found";
  const ReadGames games = ReadEveryGame(root);
  EXPECT_EQ(DuplicateGroups(games.Candidates), GroupsPairwise(games));
}

}  // namespace
}  // namespace velmora

// The position search's own board and matcher against the board window's replay and a plain
// point-by-point comparison, on every real record of the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/replay.h"
#include "position_reference.h"
#include "records/opening_reader.h"
#include "search/opening_cache.h"
#include "search/position_board.h"
#include "search/position_matcher.h"

namespace velmora {
namespace {

struct CorpusFile {
  std::string Path;
  std::string Bytes;
};

const std::vector<CorpusFile>& AiRecords() {
  static const std::vector<CorpusFile> files = [] {
    std::vector<CorpusFile> out;
    const std::filesystem::path root = std::string(VELMORA_CORPUS) + "/ai";
    if (!std::filesystem::is_directory(root)) return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      out.push_back({entry.path().string(), s.str()});
    }
    std::sort(out.begin(), out.end(), [](const CorpusFile& a, const CorpusFile& b) { return a.Path < b.Path; });
    return out;
  }();
  return files;
}

// Empty when the two boards hold the same stones on every point.
std::string BoardDifference(const PositionBoard& fast, const Position& p) {
  for (int x = 1; x <= MaxBoardSize; ++x)
    for (int y = 1; y <= MaxBoardSize; ++y) {
      const int held = fast.Colour[static_cast<std::size_t>(BoardIndex(x, y))];
      const bool bits = held == Black   ? fast.BlackStones.Has(x, y) && !fast.WhiteStones.Has(x, y)
                        : held == White ? fast.WhiteStones.Has(x, y) && !fast.BlackStones.Has(x, y)
                                        : !fast.BlackStones.Has(x, y) && !fast.WhiteStones.Has(x, y);
      if (held != p.Board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] || !bits)
        return "point (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  return {};
}

TEST(PositionCorpus, TheBoardReplaysEveryRecordAsTheBoardWindowDoes) {
  const auto& files = AiRecords();
  if (files.empty()) GTEST_SKIP() << "corpus not found";
  int replayed = 0;
  int captures = 0;
  for (const CorpusFile& f : files) {
    LoadResult result;
    const Record r = testing::ReadForReference(f.Bytes, FormFromExtension(f.Path), result);
    if (r.BoardSize != MaxBoardSize || r.MoveCount == 0) continue;
    Position p;
    ResetPosition(p, r.BoardSize);
    SetStartPosition(r, p);
    PositionBoard board;
    ClearPositionBoard(board);
    PlaceStartStones(board, r.HandicapStones);
    ASSERT_EQ(BoardDifference(board, p), "") << f.Path << " at the start";
    while (p.CurrentMove < r.MoveCount) {
      StepForward(r, p);
      const auto k = static_cast<std::size_t>(p.CurrentMove);
      if (r.MoveY[k] == 0) continue;
      PlayPositionMove(board, p.LastColor, r.MoveX[k], r.MoveY[k]);
      captures += board.ChangedCount - 1;
      ASSERT_EQ(BoardDifference(board, p), "") << f.Path << " after move " << k;
    }
    ++replayed;
  }
  EXPECT_GT(replayed, 7000);
  EXPECT_GT(captures, 10000);
}

std::string Describe(const FileOutcome& o) {
  if (o.State != FileOutcome::Result::Hit) return "no hit";
  return "t " + std::to_string(o.SearchSymmetry) + " move " + std::to_string(o.FirstMove) +
         " swap " + std::to_string(o.Swapped) + " at " + std::to_string(o.PlaceX) + "," +
         std::to_string(o.PlaceY) + " next " + std::to_string(o.NextColour) + "@" +
         std::to_string(o.NextX) + "," + std::to_string(o.NextY);
}

// The first game of a file as the opening cache gives it back: with the captures of its moves.
RecordOpening CachedOpening(std::string_view bytes, RecordForm form) {
  OpeningEntryWriter writer;
  writer.Start("r", FileIdentity{});
  RecordOpening scratch;
  const OpeningFile file = ForEachRecordOpening(bytes, form, MaxMoves, scratch,
                                                [&](const RecordOpening& o) { writer.Add(o); });
  const std::string entry = writer.Finish(file);  // the reader holds a view of it
  OpeningEntryReader games;
  RecordOpening out;
  EXPECT_TRUE(games.Start(entry));
  EXPECT_TRUE(games.Next(out));
  return out;
}

// Corner shapes common and rare, one symmetric, one with "any" points, a shape that only
// captures leave (an empty point inside four stones), each with and without swap, where they
// are drawn; the lone stone also moved along its edge. Every record is matched as read from its
// file, replayed, and as the cache gives it, with its captures.
TEST(PositionCorpus, TheMatcherFindsWhatAPlainComparisonOfEveryPositionFinds) {
  const auto& files = AiRecords();
  if (files.empty()) GTEST_SKIP() << "corpus not found";
  const char* patterns[] = {
      "pa:..../..../.O../X...",  // the 3-3 invasion under a 4-4 stone
      "pa:..../..../..O./X...",  // a rarer, lopsided one
      "pa:...*/..../.O../.X..",  // a 3-3 stone on a 3-4 stone, one point any
      "ib:*O*/O.O/*O*",          // an empty point in four white stones, on the second line
      "cc:X.O",                  // a 3-3 and a 3-5 point of opposite colours
      "da:.../.X./...",          // a lone stone on the second line, everything around empty
  };
  std::vector<testing::ReferenceSearch> plain;
  std::vector<PositionSearch> fast;
  const auto add = [&](const char* text, bool swap, bool fixed) {
    PositionSearch search;
    ASSERT_EQ(ParsePositionPattern(text, search.Pattern), "") << text;
    search.Swap = swap;
    search.Fixed = fixed;
    PreparePositionSearch(search);
    fast.push_back(search);
    plain.push_back({search.Pattern, swap, fixed});
  };
  for (const char* text : patterns)
    for (const bool swap : {false, true}) add(text, swap, true);
  add("da:.../.X./...", true, false);
  std::vector<int> hits(fast.size());
  int differing = 0;
  std::size_t captured = 0;
  for (const CorpusFile& f : files) {
    const RecordForm form = FormFromExtension(f.Path);
    RecordOpening opening;
    ReadRecordOpening(f.Bytes, form, MaxMoves, opening);
    const RecordOpening cached = CachedOpening(f.Bytes, form);
    EXPECT_EQ(cached.CapturesKnown, opening.BoardSize == MaxBoardSize && !opening.Failed) << f.Path;
    captured += cached.Captures.size();
    const std::vector<FileOutcome> want = testing::ReferencePositionOutcomes(plain, f.Bytes, form);
    for (std::size_t i = 0; i < fast.size(); ++i) {
      for (const bool fromCache : {false, true}) {
        const FileOutcome got = MatchPosition(fast[i], fromCache ? cached : opening);
        if (got.State == FileOutcome::Result::Hit && !fromCache) ++hits[i];
        if (Describe(got) != Describe(want[i]) && ++differing <= 5)
          ADD_FAILURE() << PositionPatternText(fast[i].Pattern)
                        << (fast[i].Swap ? " swapped " : " ")
                        << (fast[i].Fixed ? "fixed " : "moved ")
                        << (fromCache ? "cached " : "read ") << f.Path << ": " << Describe(got)
                        << " instead of " << Describe(want[i]);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(captured, 10000u) << "the cache's openings bring their captures";
  for (std::size_t i = 0; i < fast.size(); ++i)
    EXPECT_GT(hits[i], 20) << PositionPatternText(fast[i].Pattern) << ": too few hits to tell much";
}

}  // namespace
}  // namespace velmora

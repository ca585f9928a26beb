// Every real record of the corpus through the board window's road: read, convert, replay to the
// end with the invariants checked after every step, take everything back, and jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/replay.h"
#include "records/record_load.h"

namespace velmora {
namespace {

std::vector<std::string> Records(const std::string& folder) {
  std::vector<std::string> files;
  const std::filesystem::path root = std::string(VELMORA_CORPUS) + "/" + folder;
  if (!std::filesystem::exists(root)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".sgf" || ext == ".SGF"))
      files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The record at its start position, as the board window sets it up.
struct Loaded {
  Record record;
  Position start;
  LoadResult result;
  explicit Loaded(const std::string& path) {
    RecordViews views;
    const ReaderContext context{&views, nullptr, false, nullptr};
    result = LoadRecord(path, record, start, ReadMode::Board, context);
  }
};

// A rough count of the moves of an SGF file: its "B[" and "W[" not part of a longer name.
int CountMoveProperties(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, bytes)) return 0;
  int count = 0;
  for (std::size_t i = 1; i + 2 < bytes.size(); ++i) {
    const bool afterName = bytes[i - 1] >= 'A' && bytes[i - 1] <= 'Z';
    if (!afterName && (bytes[i] == 'B' || bytes[i] == 'W') && bytes[i + 1] == '[') ++count;
  }
  return count;
}

// True when no move of the record goes onto an occupied point (then taking back is exact).
bool AllMovesToEmptyPoints(const Record& r, Position p) {
  while (p.CurrentMove < r.MoveCount) {
    const int k = p.CurrentMove + 1;
    if (r.MoveY[k] != 0 && p.Board[r.MoveX[k]][r.MoveY[k]] != Empty) return false;
    StepForward(r, p);
  }
  return true;
}

void ReplayEveryRecord(const std::string& folder, std::size_t atLeast) {
  const std::vector<std::string> files = Records(folder);
  if (files.empty()) GTEST_SKIP() << "corpus not found at " << VELMORA_CORPUS;
  ASSERT_GE(files.size(), atLeast);
  int exact = 0;
  int tooLong = 0;
  for (const std::string& path : files) {
    const Loaded loaded(path);
    const Record& r = loaded.record;
    const Position& start = loaded.start;
    if (loaded.result.State == LoadResult::Status::Failed) {
      // Only a record of more than 500 moves may fail, and it loads empty.
      EXPECT_GT(CountMoveProperties(path), MaxMoves) << path;
      EXPECT_EQ(r.MoveCount, 0) << path;
      ++tooLong;
      continue;
    }
    ASSERT_EQ(loaded.result.State, LoadResult::Status::Read) << path;
    ASSERT_GT(r.MoveCount, 0) << path;
    ASSERT_EQ(CheckInvariants(r, start), "") << path;

    Position stepped = start;
    while (stepped.CurrentMove < r.MoveCount) {
      StepForward(r, stepped);
      ASSERT_EQ(CheckInvariants(r, stepped), "") << path << " at move " << stepped.CurrentMove;
    }
    Position jumped = start;
    JumpToLastMove(r, jumped);
    ASSERT_EQ(jumped.Board, stepped.Board) << path;
    ASSERT_EQ(jumped.BlackPrisoners, stepped.BlackPrisoners) << path;
    ASSERT_EQ(jumped.WhitePrisoners, stepped.WhitePrisoners) << path;
    ASSERT_EQ(jumped.CaptureLogLength, stepped.CaptureLogLength) << path;
    ASSERT_TRUE(std::equal(jumped.CaptureLog.begin(),
                           jumped.CaptureLog.begin() + jumped.CaptureLogLength,
                           stepped.CaptureLog.begin()))
        << path;

    while (stepped.CurrentMove > 0) {
      StepBack(r, stepped);
      ASSERT_EQ(CheckInvariants(r, stepped), "") << path << " back at move " << stepped.CurrentMove;
    }
    if (!AllMovesToEmptyPoints(r, start)) continue;  // a covered stone cannot come back
    ++exact;
    ASSERT_EQ(stepped.Board, start.Board) << path;
    ASSERT_EQ(stepped.LastColor, start.LastColor) << path;
    ASSERT_EQ(stepped.CaptureLogLength, 0) << path;
    ASSERT_EQ(stepped.BlackPrisoners + stepped.WhitePrisoners, 0) << path;
  }
  EXPECT_GT(exact, 0);
  EXPECT_LE(tooLong, 1);
}

TEST(Corpus, EveryAiRecordReplaysForwardBackAndByTheJump) { ReplayEveryRecord("ai", 7000); }

TEST(Corpus, EveryClassicRecordReplaysForwardBackAndByTheJump) {
  ReplayEveryRecord("classic", 3);
}

}  // namespace
}  // namespace velmora

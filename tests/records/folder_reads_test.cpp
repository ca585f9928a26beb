// The reads of a search: files read and identified relative to their folder, the buffers that
// large files take within a shared budget, the unflushed replacement of cache files and the
// cache folder's place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "platform/folder_reads.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::FileBytes;
using testing::TempDir;

// Runs the file calls against real temporary folders and checks both the data and the wording of
// the errors. A call hands back an error that tests false on success, so ASSERT_FALSE means it
// worked and EXPECT_TRUE that it was refused. Reads and identity checks take a plain name plus the
// descriptor of an opened FolderHandle, while the replacing calls take whole paths. The budget is
// tried once through a buffer and once directly from competing threads. The cache folder test
// changes the environment of the whole process and has to put it back.
TEST(ReadBuffer, SmallFilesInTheKeptBufferLargeOnesGivenBackHugeOnesRefused) {
  TempDir dir;
  dir.Write("small.sgf", "(;B[pd])");
  dir.Write("edge.sgf", std::string(ReadBuffer::KeptBytes, 'x'));  // fills the first read
  dir.Write("large.sgf", std::string(3u << 20, 'y'));
  dir.Write("empty.sgf", "");
  dir.Write("huge.sgf", "");
  // Growing an empty file gives one byte over the limit without building that much data in memory.
  std::filesystem::resize_file(dir.File("huge.sgf"), MaxRecordFileBytes + 1);
  std::filesystem::create_symlink("small.sgf", dir.File("link.sgf"));
  FolderHandle folder;
  ASSERT_FALSE(folder.Open(dir.Path()));
  ReadBudget budget(1u << 20);
  // The same buffer steps run without a budget and with one of 1 MiB, a third of the large file's
  // size.
  for (ReadBudget* b : {static_cast<ReadBudget*>(nullptr), &budget}) {
    ReadBuffer buffer(b);
    std::string_view bytes;
    ASSERT_FALSE(buffer.ReadFileAt(folder.Fd(), "small.sgf", bytes));
    EXPECT_EQ(bytes, "(;B[pd])");
    ASSERT_FALSE(buffer.ReadFileAt(folder.Fd(), "link.sgf", bytes));
    EXPECT_EQ(bytes, "(;B[pd])");
    ASSERT_FALSE(buffer.ReadFileAt(folder.Fd(), "empty.sgf", bytes));
    EXPECT_EQ(bytes, "");
    ASSERT_FALSE(buffer.ReadFileAt(folder.Fd(), "edge.sgf", bytes));
    EXPECT_EQ(bytes.size(), ReadBuffer::KeptBytes);
    // Larger than the budget: granted alone, with or without a known size.
    for (const std::size_t known : {SIZE_MAX, std::size_t{3u << 20}}) {
      // SIZE_MAX stands for a size that is not known beforehand; the other round passes the exact
      // size. Both must deliver the same bytes.
      ASSERT_FALSE(buffer.ReadFileAt(folder.Fd(), "large.sgf", bytes, MaxRecordFileBytes, known));
      EXPECT_EQ(bytes.size(), 3u << 20);
      EXPECT_EQ(bytes.find_first_not_of('y'), std::string_view::npos);
    }
    buffer.Release();
    // The budget is whole again: a second reader may take all of it.
    if (b != nullptr) {
      // A request for the full bound is granted only when nothing else is held, so bytes kept back
      // by the buffer would show here as a wait without end.
      b->Acquire(1u << 20);
      b->Release(1u << 20);
    }
    const FileError huge = buffer.ReadFileAt(folder.Fd(), "huge.sgf", bytes);
    EXPECT_EQ(huge.Reason, "larger than 64 MiB, not a record file");
    const FileError missing = buffer.ReadFileAt(folder.Fd(), "missing.sgf", bytes);
    EXPECT_EQ(missing.Reason, "No such file or directory");
  }
}

TEST(IdentifyFileAt, TellsARewrittenFileFromTheOldOneWhateverItsMtime) {
  TempDir dir;
  dir.Write("a.sgf", "(;B[pd])");
  ::mkdir(dir.File("folder.sgf").c_str(), 0700);
  FolderHandle folder;
  ASSERT_FALSE(folder.Open(dir.Path()));
  FileIdentity before;
  ASSERT_FALSE(IdentifyFileAt(folder.Fd(), "a.sgf", before));
  EXPECT_EQ(before.Size, 8u);
  // The same size, the old mtime put back: the ctime tells.
  dir.Write("a.sgf", "(;B[dd])");
  // The first entry leaves the access time alone; the second splits nanoseconds into seconds and
  // rest, so 1500000000 becomes 1 s and 500000000 ns.
  const struct timespec times[2] = {{0, UTIME_OMIT},
                                    {before.ModifiedNs / 1000000000, before.ModifiedNs % 1000000000}};
  // utimensat sets access and modification times but cannot set the ctime, which moves on with
  // this very call.
  ASSERT_EQ(::utimensat(folder.Fd(), "a.sgf", times, 0), 0);
  FileIdentity after;
  ASSERT_FALSE(IdentifyFileAt(folder.Fd(), "a.sgf", after));
  EXPECT_EQ(after.ModifiedNs, before.ModifiedNs);
  EXPECT_EQ(after.Size, before.Size);
  EXPECT_FALSE(after == before);
  EXPECT_EQ(IdentifyFileAt(folder.Fd(), "folder.sgf", after).Reason, "is a folder, not a record file");
  EXPECT_EQ(IdentifyFileAt(folder.Fd(), "none.sgf", after).Reason, "No such file or directory");
}

TEST(ReadBudget, HoldsItsBoundOrOneLargerRequest) {
  constexpr std::size_t Bound = 100;
  ReadBudget budget(Bound);
  std::atomic<std::size_t> held{0};
  std::atomic<std::size_t> most{0};
  std::atomic<bool> overrun{false};
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < 8; ++w) {
    workers.emplace_back([&, w] {
      // Seeding with the worker's number repeats each thread's sequence of sizes on every run;
      // only the interleaving varies.
      std::mt19937 random(w);
      for (int i = 0; i < 400; ++i) {
        // About one request in eight is 250, above the bound of 100. The others are 1 to 40, so
        // several fit together.
        const std::size_t bytes = random() % 8 == 0 ? 250 : 1 + random() % 40;
        budget.Acquire(bytes);
        // Counted after Acquire and taken off before Release, so held never exceeds what the
        // budget has granted. With Release first, another thread could be let in early and look
        // like an overrun.
        const std::size_t now = held += bytes;
        // A lone 250 gives now == bytes and passes; 250 beside 40 gives 290, which is over the
        // bound and not alone.
        if (now > Bound && now != bytes) overrun = true;  // more than the bound, not alone
        std::size_t seen = most;
        // A failed exchange reloads seen, so the loop ends once this thread has stored its value
        // or another has stored one at least as high.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::yield();
        held -= bytes;
        budget.Release(bytes);
      }
    });
  }
  for (std::thread& t : workers) t.join();
  EXPECT_FALSE(overrun);
  EXPECT_GT(most, Bound / 2) << "requests were granted side by side";
}

TEST(ReplaceFileUnflushed, ReplacesWholeAndLeavesNoTemporaryFile) {
  TempDir dir;
  ASSERT_FALSE(MakeFolders(dir.File("a/b/c"), 0700));
  ASSERT_FALSE(ReplaceFileUnflushed(dir.File("a/b/c"), "part", "old"));
  ASSERT_FALSE(ReplaceFileUnflushed(dir.File("a/b/c"), "part", "new"));
  EXPECT_EQ(FileBytes(dir.File("a/b/c/part")), "new");
  // What a killed writer left: removed once it is old.
  dir.Write("a/b/c/part.999-0.tmp", "half");
  dir.Write("a/b/c/other.999-1.tmp", "half");
  RemoveStaleTemporaries(dir.File("a/b/c"), 3600);
  EXPECT_TRUE(std::filesystem::exists(dir.File("a/b/c/part.999-0.tmp"))) << "may be in progress";
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  // Two hours is past the 3600 seconds allowed. Only this file is aged, so the other temporary
  // must survive the same call.
  std::filesystem::last_write_time(dir.File("a/b/c/part.999-0.tmp"), old);
  RemoveStaleTemporaries(dir.File("a/b/c"), 3600);
  EXPECT_FALSE(std::filesystem::exists(dir.File("a/b/c/part.999-0.tmp")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("a/b/c/other.999-1.tmp")));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.File("a/b/c")))
    names.push_back(e.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.999-1.tmp", "part"}));
  // A file where a folder should be, and a folder that cannot be written.
  dir.Write("file", "x");
  EXPECT_TRUE(MakeFolders(dir.File("file/sub"), 0700));
  EXPECT_TRUE(ReplaceFileUnflushed(dir.File("none"), "part", "x"));
}

TEST(UserCacheFolder, TheOwnVariableThenXdgThenHome) {
  // Copies the value, since later setenv calls may invalidate the pointer from getenv, and notes
  // whether the variable existed, since unset and empty are restored differently.
  const auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return std::pair<std::string, bool>(v != nullptr ? v : "", v != nullptr);
  };
  const auto own = keep("VELMORA_CACHE_DIR");
  const auto xdg = keep("XDG_CACHE_HOME");
  const auto home = keep("HOME");
  // A null pointer means unset. An empty own variable is passed over, and so is a relative XDG
  // path. The own variable is taken as it stands, while the other two get a subfolder appended.
  const struct {
    const char* own;
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/c/own", "/c/xdg", "/h", "/c/own"},
      {"", "/c/xdg", "/h", "/c/xdg/velmora"},
      {nullptr, "relative", "/h", "/h/.cache/velmora"},
      {nullptr, nullptr, "/h", "/h/.cache/velmora"},
  };
  for (const auto& c : cases) {
    const auto set = [](const char* name, const char* value) {
      if (value == nullptr) {
        ::unsetenv(name);
      } else {
        ::setenv(name, value, 1);
      }
    };
    set("VELMORA_CACHE_DIR", c.own);
    set("XDG_CACHE_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(UserCacheFolder(), c.folder);
  }
  for (const auto& [name, value] : {std::pair{"VELMORA_CACHE_DIR", own}, std::pair{"XDG_CACHE_HOME", xdg},
                                    std::pair{"HOME", home}}) {
    if (value.second) {
      ::setenv(name, value.first.c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
}

}  // namespace
}  // namespace velmora

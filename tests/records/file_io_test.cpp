/*
 * Checks reading and saving of record files against the real file system, with links, folders,
 * FIFOs, permissions and interrupted writes. A FileError that tests true is a failure, so
 * EXPECT_FALSE around a call means that it succeeded. A save passes through a temporary file in
 * the target's folder, which is why many tests end by listing the folder: nothing but the expected
 * names may remain. Where a test needs another user or a deadly signal, the save runs in a forked
 * child and the parent judges the result.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <future>

#include "platform/file_io.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::FileBytes;
using testing::TempDir;

// Sorted, because a folder is listed in no fixed order. Names that start with a dot are included,
// so a hidden temporary file shows up too.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  // Drops the file type and keeps the permissions with the setuid, setgid and sticky bits.
  return st.st_mode & 07777;
}

TEST(ReadWholeFile, ReadsRegularFilesAndLinksToThem) {
  TempDir dir;
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // All 9 bytes must come back.
  dir.Write("a.sgf", std::string("(;B[pd]\0)", 9));
  ASSERT_EQ(::symlink("a.sgf", dir.File("link.sgf").c_str()), 0);
  for (const char* name : {"a.sgf", "link.sgf"}) {
    // Old content in out must be replaced, not added to.
    std::string out = "old content";
    EXPECT_FALSE(ReadWholeFile(dir.File(name), out)) << name;
    EXPECT_EQ(out, std::string("(;B[pd]\0)", 9)) << name;
  }
}

// Errno holds the system's error when a call failed, and 0 when the file was found but is of the
// wrong kind. In both cases out ends up empty, so a caller cannot take old content for the file's.
TEST(ReadWholeFile, RefusesWhatIsNotARecordFileAndSaysWhy) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder.sgf"));
  ASSERT_EQ(::symlink("folder.sgf", dir.File("link-to-folder.sgf").c_str()), 0);
  struct Case {
    std::string path;
    int err;
    std::string reason;
  };
  const Case cases[] = {
      {dir.File("missing.sgf"), ENOENT, "No such file or directory"},
      {dir.File("folder.sgf"), 0, "is a folder, not a record file"},
      {dir.File("link-to-folder.sgf"), 0, "is a folder, not a record file"},
      {"/dev/null", 0, "is a device, not a record file"},
  };
  for (const Case& c : cases) {
    std::string out = "old";
    const FileError e = ReadWholeFile(c.path, out);
    EXPECT_TRUE(e) << c.path;
    EXPECT_EQ(e.Errno, c.err) << c.path;
    EXPECT_EQ(e.Reason, c.reason) << c.path;
    EXPECT_TRUE(out.empty()) << c.path;
  }
}

// A plain open of a FIFO for reading waits until someone opens it for writing. The read therefore
// runs on a second thread, and the test waits 10 seconds at most.
TEST(ReadWholeFile, RefusesAFifoWithoutWaitingForAWriter) {
  TempDir dir;
  const std::string fifo = dir.File("pipe.sgf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto reading = std::async(std::launch::async, [&fifo] {
    std::string out;
    return ReadWholeFile(fifo, out);
  });
  if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Release the blocked reader so the test can end, then fail.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    // A writer's coming and going wakes the reader. Without it the test would hang on leaving,
    // since the destructor of a future from std::async waits for its thread.
    if (fd >= 0) ::close(fd);
    FAIL() << "reading a FIFO blocked";
  }
  const FileError e = reading.get();
  EXPECT_EQ(e.Reason, "is a FIFO, not a record file");
}

// The bound itself is allowed: ten bytes pass with a bound of 10 and are refused with 9.
TEST(ReadWholeFile, RefusesFilesAboveTheBound) {
  TempDir dir;
  dir.Write("ten", "0123456789");
  std::string out;
  EXPECT_FALSE(ReadWholeFile(dir.File("ten"), out, 10));
  EXPECT_EQ(out, "0123456789");
  const FileError e = ReadWholeFile(dir.File("ten"), out, 9);
  EXPECT_EQ(e.Reason, "larger than 9 bytes, not a record file");
  EXPECT_EQ(e.Errno, 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(MaxRecordFileBytes, 64u * 1024 * 1024);
}

// A missing file and one of another kind both give false.
TEST(RegularFileExists, OnlyForRegularFiles) {
  TempDir dir;
  dir.Write("f", "x");
  std::filesystem::create_directory(dir.File("d"));
  ASSERT_EQ(::mkfifo(dir.File("p").c_str(), 0600), 0);
  EXPECT_TRUE(RegularFileExists(dir.File("f")));
  EXPECT_FALSE(RegularFileExists(dir.File("d")));
  EXPECT_FALSE(RegularFileExists(dir.File("p")));
  EXPECT_FALSE(RegularFileExists(dir.File("none")));
}

TEST(WriteFileAtomically, CreatesANewFileWithTheUsualPermissions) {
  TempDir dir;
  // The mask can be read just by setting a new one, so it is put back at once.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  EXPECT_FALSE(WriteFileAtomically(dir.File("new.sgf"), "(;)\r\n"));
  EXPECT_EQ(FileBytes(dir.File("new.sgf")), "(;)\r\n");
  // With a mask of 022 this is 0644, what an ordinary newly created file would get.
  EXPECT_EQ(ModeOf(dir.File("new.sgf")), 0666 & ~mask);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"new.sgf"});
}

// The mode 0640 is not what the common mask of 022 would give a new file, so it must have been
// carried over. The new content is shorter than the old, so a leftover tail would show.
TEST(WriteFileAtomically, ReplacesTheOldFileAndKeepsItsPermissions) {
  TempDir dir;
  dir.Write("old.ig1", "old content that is longer");
  ASSERT_EQ(::chmod(dir.File("old.ig1").c_str(), 0640), 0);
  EXPECT_FALSE(WriteFileAtomically(dir.File("old.ig1"), "new"));
  EXPECT_EQ(FileBytes(dir.File("old.ig1")), "new");
  EXPECT_EQ(ModeOf(dir.File("old.ig1")), 0640u);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"old.ig1"});
}

TEST(WriteFileAtomically, WritesThroughALinkToTheLinkedFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("real"));
  dir.Write("real/game.sgf", "old");
  // Both link texts are relative and count from the folder of the link, not from the working
  // directory. The second points to a file that does not exist yet, and the save has to create it.
  ASSERT_EQ(::symlink("real/game.sgf", dir.File("link.sgf").c_str()), 0);
  ASSERT_EQ(::symlink("real/later.sgf", dir.File("dangling.sgf").c_str()), 0);
  EXPECT_FALSE(WriteFileAtomically(dir.File("link.sgf"), "new"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("dangling.sgf"), "later"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.sgf")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("dangling.sgf")));
  EXPECT_EQ(FileBytes(dir.File("real/game.sgf")), "new");
  EXPECT_EQ(FileBytes(dir.File("real/later.sgf")), "later");
  // The temporary file must be gone from the folder of the linked file as well.
  EXPECT_EQ(FolderEntries(dir.File("real")), (std::vector<std::string>{"game.sgf", "later.sgf"}));
}

// Neither failure may change anything: the folder keeps its content, and a missing parent folder
// is not created.
TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileAndReportsIt) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder.sgf"));
  dir.Write("folder.sgf/inside", "kept");
  const FileError onFolder = WriteFileAtomically(dir.File("folder.sgf"), "x");
  EXPECT_TRUE(onFolder);
  EXPECT_EQ(onFolder.Reason, "is a folder, not a record file");
  EXPECT_EQ(FileBytes(dir.File("folder.sgf/inside")), "kept");

  const FileError noFolder = WriteFileAtomically(dir.File("missing/x.sgf"), "x");
  EXPECT_TRUE(noFolder);
  EXPECT_EQ(noFolder.Errno, ENOENT);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"folder.sgf"});
}

// The superuser writes anywhere, so as root the write runs in a child that has become an
// ordinary user, in a folder it may enter but not write.
TEST(WriteFileAtomically, AFolderWithoutWritePermissionIsReported) {
  TempDir dir;
  dir.Write("game.sgf", "old");
  const bool root = ::geteuid() == 0;
  // Root's folder has to stay open for entering by the other user, hence 0755; an ordinary owner
  // just loses the right to write, with 0500.
  ASSERT_EQ(::chmod(dir.Path().c_str(), root ? 0755 : 0500), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user has changed, the process may no longer change its group.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    // The outcome travels as the exit status, 0 being the expected refusal. The child leaves by
    // _exit, so it runs no destructors or exit handlers of the test it was copied from.
    const FileError e = WriteFileAtomically(dir.File("game.sgf"), "new");
    ::_exit(!e ? 1 : e.Errno == EACCES ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(dir.Path().c_str(), 0700);
  // The folder is writable again by now, so it can be cleaned up even if this check ends the test.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: another error, 3: no user";
  EXPECT_EQ(FileBytes(dir.File("game.sgf")), "old");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"game.sgf"});
}

// The name of the temporary file is short whatever the target's: a name of the longest length
// the file system allows is saved too.
TEST(WriteFileAtomically, SavesAFileNameOfTheLongestLength) {
  TempDir dir;
  // 251 + 4 = 255 bytes. A temporary name made by adding to this one would be too long for the
  // file system.
  const std::string name = std::string(251, 'k') + ".sgf";
  ASSERT_EQ(name.size(), 255u);
  EXPECT_FALSE(WriteFileAtomically(dir.File(name), "(;)\r\n"));
  EXPECT_EQ(FileBytes(dir.File(name)), "(;)\r\n");
  EXPECT_FALSE(WriteFileAtomically(dir.File(name), "(;B[pd])\r\n"));  // and replaced
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{name});
  const std::string temp = TemporaryFileName(dir.File(name), 4194304, 99);
  // Taking off the folder and the slash leaves the bare name, here with a process number of seven
  // digits.
  EXPECT_LE(temp.size() - dir.Path().size() - 1, 40u) << temp;
}

// A process number that no process has: a child that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // Waiting for the child frees its number; a zombie would still be found by kill.
  return child;
}

TEST(WriteFileAtomically, RemovesTheTemporaryFilesThatEndedSavesOfTheTargetLeft) {
  TempDir dir;
  const std::string target = dir.File("game.sgf");
  dir.Write("game.sgf", "old");
  const pid_t ended = EndedProcess();
  // The system may give a number out again, so the test first makes sure that this one is free.
  ASSERT_NE(::kill(ended, 0), 0);
  // Of the five leftovers two must go: those of this target whose process has ended, in either
  // form of name. A save of a living process may still be under way, another target's file is not
  // this save's business, and the lookalike carries no process number.
  const std::string ours = TemporaryFileName(target, ended, 0);
  const std::string earlierForm = dir.File(".game.sgf." + std::to_string(ended) + "-3.tmp");
  const std::string living = TemporaryFileName(target, 1, 0);  // init lives
  const std::string otherTarget = TemporaryFileName(dir.File("other.sgf"), ended, 0);
  const std::string lookalike = dir.File(".game.sgf.notes.tmp");
  for (const std::string& f : {ours, earlierForm, living, otherTarget, lookalike})
    dir.Write(f.substr(dir.Path().size() + 1), "half a save");
  EXPECT_FALSE(WriteFileAtomically(target, "new"));
  EXPECT_EQ(FileBytes(target), "new");
  EXPECT_FALSE(std::filesystem::exists(ours));
  EXPECT_FALSE(std::filesystem::exists(earlierForm));
  EXPECT_TRUE(std::filesystem::exists(living));
  EXPECT_TRUE(std::filesystem::exists(otherTarget));
  EXPECT_TRUE(std::filesystem::exists(lookalike));
}

// The signal a child raises when its save passes the file size limit, half-way through.
volatile std::sig_atomic_t signalAtSizeLimit = 0;
// A handler is passed just the number of the signal that called it, so the one to raise comes from
// the variable above, whose type a handler may read.
extern "C" void RaiseAtSizeLimit(int) { ::raise(signalAtSizeLimit); }

// Runs a save of 100 KB in a child that receives sig half-way; how the child ended.
int SaveInterruptedBy(int sig, const std::string& target) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Set before the handler and the limit, so the handler cannot run with the initial 0.
    signalAtSizeLimit = sig;
    std::signal(SIGXFSZ, RaiseAtSizeLimit);
    // The save of 100000 bytes can write 4096 of them; going on past that makes the kernel send
    // SIGXFSZ. The limit holds for the child alone, so the parent need not restore it.
    struct rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    WriteFileAtomically(target, std::string(100000, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that ended in the ordinary way gives -1, which equals no signal number and so fails
  // the comparison in the test.
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// The save must clean up and still die of the signal, so that whoever waits for the process sees
// why it ended.
TEST(WriteFileAtomically, ASaveEndedByASignalLeavesNoTemporaryFile) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    TempDir dir;
    dir.Write("game.sgf", "old");
    EXPECT_EQ(SaveInterruptedBy(sig, dir.File("game.sgf")), sig) << "the signal ends the save";
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"game.sgf"}) << sig;
    EXPECT_EQ(FileBytes(dir.File("game.sgf")), "old") << sig;
  }
  // SIGKILL leaves its temporary file; the next save of the target removes it.
  TempDir dir;
  dir.Write("game.sgf", "old");
  EXPECT_EQ(SaveInterruptedBy(SIGKILL, dir.File("game.sgf")), SIGKILL);
  // SIGKILL cannot be caught, so the record and one leftover remain. The child has been waited
  // for, so its number is free and the next save can tell that the leftover is abandoned.
  EXPECT_EQ(FolderEntries(dir.Path()).size(), 2u);
  EXPECT_FALSE(WriteFileAtomically(dir.File("game.sgf"), "new"));
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"game.sgf"});
  EXPECT_EQ(FileBytes(dir.File("game.sgf")), "new");
}

// A link is refused when the folder is both sticky and writable by all, and the link belongs
// neither to the follower nor to the folder's owner. For example, user 1000 may not follow a link
// of 2000 in a folder of user 0 with mode 01777, but may once either mode bit is missing.
TEST(MayFollowLink, TheProtectedSymlinksRule) {
  struct Case {
    unsigned link, folderOwner, folderMode, follower;
    bool follow;
  };
  const Case cases[] = {
      {1000, 0, 01777, 1000, true},   // the follower's own link in /tmp
      {0, 0, 01777, 1000, true},      // the folder owner's link
      {2000, 0, 01777, 1000, false},  // planted by another user
      {2000, 0, 01777, 0, false},     // also when the superuser saves
      {2000, 0, 01770, 1000, true},   // sticky, but not writable by all
      {2000, 0, 00777, 1000, true},   // writable by all, but not sticky
      {2000, 2000, 01777, 1000, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MayFollowLink(c.link, c.folderOwner, c.folderMode, c.follower), c.follow)
        << c.link << " " << c.folderOwner << " " << std::oct << c.folderMode << " " << c.follower;
}

// In a shared sticky folder (as /tmp is) a link of another user would redirect a save onto a
// file of the saver's. Links of other users can be made only by the superuser.
TEST(WriteFileAtomically, ALinkPlantedByAnotherUserInASharedFolderIsRefused) {
  TempDir dir;
  const std::string shared = dir.File("shared");
  std::filesystem::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  dir.Write("victim.sgf", "the saver's own file");
  const std::string link = shared + "/game.sgf";
  // The path is absolute, since the link lies one folder below the file it points to.
  ASSERT_EQ(::symlink(dir.File("victim.sgf").c_str(), link.c_str()), 0);
  EXPECT_FALSE(WriteFileAtomically(link, "through my own link"));  // the saver's link: followed
  EXPECT_EQ(FileBytes(dir.File("victim.sgf")), "through my own link");

  if (::geteuid() != 0) GTEST_SKIP() << "links of other users need the superuser";
  // lchown changes the owner of the link itself and leaves the file behind it alone.
  ASSERT_EQ(::lchown(link.c_str(), 12345, 12345), 0);
  const FileError e = WriteFileAtomically(link, "redirected");
  EXPECT_EQ(e.Reason, PlantedLinkReason);
  EXPECT_EQ(FileBytes(dir.File("victim.sgf")), "through my own link");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // The refusal leaves no temporary file in the shared folder either.
  EXPECT_EQ(FolderEntries(shared), std::vector<std::string>{"game.sgf"});
  // The folder's owner may place links there.
  ASSERT_EQ(::chown(shared.c_str(), 12345, 12345), 0);
  // The link and the folder now have the same owner, so the save goes through.
  EXPECT_FALSE(WriteFileAtomically(link, "the owner's link"));
  EXPECT_EQ(FileBytes(dir.File("victim.sgf")), "the owner's link");
}

// A full disk, short of filling one: the file size limit makes the write fail half-way.
TEST(WriteFileAtomically, AWriteThatStopsHalfWayLeavesTheOldFile) {
  TempDir dir;
  dir.Write("game.sgf", "old record");
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Copied so that the hard limit stays as it was: an ordinary user who lowered it could not raise
  // it again.
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  // By default SIGXFSZ would end the test program. Ignored, it lets the write fail with EFBIG,
  // which the save can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileError e = WriteFileAtomically(dir.File("game.sgf"), std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The limit and the signal's handling belong to the whole process, so both are restored before
  // any check and before later tests write files.
  std::signal(SIGXFSZ, previous);
  EXPECT_TRUE(e);
  EXPECT_EQ(e.Errno, EFBIG);
  EXPECT_EQ(FileBytes(dir.File("game.sgf")), "old record");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"game.sgf"});
}

}  // namespace
}  // namespace velmora

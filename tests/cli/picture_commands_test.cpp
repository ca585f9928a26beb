// velmora-cli picture and print, run as a user runs them: the format by option or extension, the
// size, the same bytes for the same input, the figures of a corpus game, the usage errors; and
// the other commands need no display of the toolkit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/cli/cli_support.h"

namespace velmora {
namespace {

// Runs the picture and print commands on files in the test's own folder and judges them by exit
// status, stderr text and the bytes written. CliFiles supplies the folder, RunCli the run, and
// three helpers turn an output file into something comparable: its raw bytes, a PNG's pixel size
// or a PDF's text. Most tests write this short record first: a 9 line board with three moves, so
// the move numbers 2 and 3 give different positions. The print test takes a long corpus game
// instead, and is skipped where that or pdftotext is missing.
constexpr std::string_view Game = "(;SZ[9]PB[Kitani]PW[Go]C[start];B[cc];W[gg];B[ee]TR[ee])";

// The width and height a PNG file's header gives; 0 x 0 for bytes that are no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
  // The size is checked first, as the height's last byte is at 20 + 3 = 23.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  const auto word = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Big-endian: the bytes 00 00 03 20 give 3 * 256 + 32 = 800. The cast keeps a byte above 127
    // from being sign-extended into the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  // After the 8 signature bytes come the first chunk's length and type, 4 bytes each, so the width
  // starts at 16 and the height at 20.
  return {word(16), word(20)};
}

// The text of a PDF file as pdftotext reads it.
std::string PdfText(const std::string& pdf) {
  std::string text;
  // The "-" sends the text to the pipe. When pdftotext fails, its message is dropped and the text
  // stays empty, so the caller's searches for captions fail.
  FILE* pipe =
      popen(("/usr/bin/pdftotext -enc UTF-8 " + Quoted(pdf) + " - 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
  pclose(pipe);
  return text;
}

// Does not report a failed read; the callers' checks of the content have to notice it.
std::string Read(const std::filesystem::path& path) {
  std::string bytes;
  ReadWholeFile(path.string(), bytes);
  return bytes;
}

TEST_F(CliFiles, PictureTakesItsFormatFromTheOptionOrTheExtension) {
  const std::string record = Write("game.sgf", std::string(Game));
  struct Case {
    const char* Options;
    const char* Out;
    bool Png;
    // Width and height alike, as the picture is square; not looked at in the SVG rows.
    std::uint32_t Size;
  };
  // An extension counts in either case (b.PNG), an option serves where the extension names no
  // format (c.img), and an option wins over the extension: e.png holds SVG.
  const Case cases[] = {
      {"", "a.png", true, 800},
      {"--size 300 --numbers-from 2", "b.PNG", true, 300},
      {"--png", "c.img", true, 800},
      {"", "d.svg", false, 0},
      {"--svg --board-colour ffcc66", "e.png", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Out);
    const std::filesystem::path out = dir_ / c.Out;
    const CliRun run = RunCli("picture " + std::string(c.Options) + " " + Quoted(record) +
                              " 2 -o " + Quoted(out.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string bytes = Read(out);
    if (c.Png) {
      EXPECT_EQ(PngSize(bytes), std::make_pair(c.Size, c.Size));
    } else {
      EXPECT_TRUE(bytes.starts_with("<?xml")) << bytes.substr(0, 40);
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
    }
  }
  // The same position twice: the same bytes; another move: another picture.
  const std::filesystem::path again = dir_ / "again.svg";
  // Must use the same options as the d.svg row, which are none, or the bytes would differ for
  // another reason.
  ASSERT_EQ(RunCli("picture " + Quoted(record) + " 2 -o " + Quoted(again.string())).status, 0);
  EXPECT_EQ(Read(again), Read(dir_ / "d.svg"));
  // Move 3 adds the black stone at ee, so this overwrites again.svg with a different position.
  ASSERT_EQ(RunCli("picture " + Quoted(record) + " 3 -o " + Quoted(again.string())).status, 0);
  EXPECT_NE(Read(again), Read(dir_ / "d.svg"));
}

TEST_F(CliFiles, PictureAndPrintRefuseWhatTheyCannotDoAndWriteNothing) {
  const std::string record = Write("game.sgf", std::string(Game));
  // An extension that names no format, so the first case fails on the format alone.
  const std::string out = Quoted((dir_ / "out.xyz").string());
  struct Case {
    std::string Args;
    int Status;
    const char* Said;
  };
  // Status 2 is for a command line that is wrong in itself, 1 for a file that cannot be read or
  // written.
  const Case cases[] = {
      {"picture " + Quoted(record) + " -o " + out, 2, "the picture's format"},
      {"picture " + Quoted(record), 2, "needs -o OUT"},
      {"picture --size 3 " + Quoted(record) + " -o " + out, 2, "--size takes a number"},
      {"picture --board-colour pink " + Quoted(record) + " -o " + out, 2, "RRGGBB"},
      {"picture " + Quoted(record) + " x -o " + Quoted((dir_ / "out.png").string()), 2,
       "MOVE must be a move number"},
      {"picture --png " + Quoted((dir_ / "none.sgf").string()) + " -o " + out, 1, "none.sgf"},
      {"print " + Quoted(record), 2, "needs -o OUT.pdf"},
      {"print --moves-per-figure 0 " + Quoted(record) + " -o " + out, 2,
       "--moves-per-figure takes a number"},
      {"print " + Quoted(record) + " -o " + Quoted((dir_ / "no/such/folder.pdf").string()), 1,
       "folder.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    const CliRun run = RunCli(c.Args);
    EXPECT_EQ(run.status, c.Status);
    EXPECT_NE(run.err.find(c.Said), std::string::npos) << run.err;
  }
  // The two names inside the test's folder that the refused runs were given.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.xyz"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.png"));
}

TEST_F(CliFiles, PrintWritesTheFiguresOfTheMainLineToAPdf) {
  const std::string record = std::string(VELMORA_CORPUS) + "/classic/Honinbo-51-5.sgf";
  if (!std::filesystem::exists(record)) GTEST_SKIP() << "no corpus at " << VELMORA_CORPUS;
  if (!std::filesystem::exists("/usr/bin/pdftotext"))
    GTEST_SKIP() << "/usr/bin/pdftotext is missing (poppler-utils)";
  const std::string pdf = (dir_ / "game.pdf").string();
  const CliRun run =
      RunCli("print --moves-per-figure 100 " + Quoted(record) + " -o " + Quoted(pdf));
  ASSERT_EQ(run.status, 0) << run.err;
  // Kept before the second run writes to the same path. Equal bytes mean that nothing which
  // changes from run to run, such as the time, may enter the PDF.
  const std::string first = Read(pdf);
  ASSERT_TRUE(first.starts_with("%PDF"));
  ASSERT_EQ(RunCli("print --moves-per-figure 100 " + Quoted(record) + " -o " + Quoted(pdf)).status,
            0);
  EXPECT_EQ(Read(pdf), first);
  const std::string text = PdfText(pdf);
  // Three figures of up to 100 moves (the wave dash is how the font's tilde reads back).
  for (const char* caption : {"第1譜 1〜100", "第2譜 101〜200", "第3譜 201〜268"})
    EXPECT_NE(text.find(caption), std::string::npos) << caption << "\n" << text;
  // 268 moves at 100 a figure fill two figures and leave 68 for the third.
  EXPECT_EQ(text.find("第4譜"), std::string::npos);
  for (const char* heading : {"Cho Chikun 9 dan", "Ryu Shikun 9 dan", "W+2.5"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
}

TEST_F(CliFiles, TheOtherCommandsRunWithoutTheToolkitsDisplay) {
  const std::string record = Write("game.sgf", std::string(Game));
  // A display the toolkit cannot open: only picture and print would need one.
  const CliRun run = RunCli("diagram " + Quoted(record) + " 1", "QT_QPA_PLATFORM=nonexistent ");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("黒1手Ｃ-３まで")) << run.out;
  const std::filesystem::path out = dir_ / "a.png";
  // The variable is set but empty here, and picture must still draw at its default size.
  const CliRun picture =
      RunCli("picture " + Quoted(record) + " -o " + Quoted(out.string()), "QT_QPA_PLATFORM= ");
  EXPECT_EQ(picture.status, 0) << picture.err;
  EXPECT_EQ(PngSize(Read(out)).first, 800u);
}

}  // namespace
}  // namespace velmora

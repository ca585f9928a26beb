#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/file_io.h"
#include "settings/settings_file.h"

namespace velmora {
namespace {

std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

const std::string WrittenFile = Lines({
    "frmGOBAN,48,61,428,534,", "frmKensaku,75,94,541,460,", "frmZyouhou,48,489,321,462,",
    "Font,System,10,", "Color,65535,", "frmDir,20,20,435,268,", "/home/kim/kifu/",
    "/home/kim/kifu/a.sgf", "/home/kim/kifu/b.IG1", "", "", "", "/home/kim/hits.vel", "", "",
    "", ""});

TEST(SettingsFile, DefaultsAreWrittenAsTheSeventeenLinesOfAFreshInstall) {
  SettingsData s;
  s.Folder = "/home/kim/";
  const std::string text = FormatSettings(s);
  EXPECT_EQ(text, Lines({"frmGOBAN,48,61,428,534,", "frmKensaku,75,94,541,460,",
                         "frmZyouhou,48,489,321,462,", "Font,System,10,", "Color,65535,",
                         "frmDir,20,20,435,268,", "/home/kim/", "", "", "", "", "", "", "", "",
                         "", ""}));
}

TEST(SettingsFile, WhatIsWrittenReadsBackUnchanged) {
  const SettingsData read = ParseSettings(WrittenFile);
  EXPECT_TRUE(read.FileExisted);
  EXPECT_EQ(read.Board, (WindowPlace{48, 61, 428, 534}));
  EXPECT_EQ(read.RecentRecordFiles[1], "/home/kim/kifu/b.IG1");
  EXPECT_EQ(read.RecentResultFiles[0], "/home/kim/hits.vel");
  EXPECT_EQ(read.Folder, "/home/kim/kifu");  // the trailing "/" goes, as for every folder
  SettingsData again = read;
  again.Folder += '/';
  EXPECT_EQ(FormatSettings(again), WrittenFile);

  SettingsData odd;
  odd.Board = {-20, 1900, 600, 700};  // a window on a second screen to the left
  odd.Search = {1, 2, 3, 4};          // the search window's line goes back as it came
  odd.DirChooser = {5, 6, 7, 8};
  odd.FontName = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック in CP932
  odd.FontSize = 12;
  odd.Colour = -21;
  odd.Folder = "/";
  odd.RecentRecordFiles = {"/k/骊龙 vs clover77 (50337236).SGF", "", "/k/x [W].sgf", "", "/k/e"};
  SettingsData back = ParseSettings(FormatSettings(odd));
  back.FileExisted = false;
  EXPECT_EQ(back, odd);
}

TEST(SettingsFile, MalformedValuesKeepTheirDefaultsAndTheRestIsRead) {
  struct Case {
    const char* line;
    int index;
  };
  // Each bad line replaces one line of a good file; only that line's values fall back.
  const Case cases[] = {
      {"frmGOBAN,48,6x,428,534,", 0},  {"frmGOBAN,48,61,428,534", 0},
      {"frmGOBAN,48,61,0,534,", 0},    {"frmGOBAN,48,61,428,99999,", 0},
      {"frmGOBAN", 0},                 {"frmZyouhou,,,,,", 2},
      {"Font,System,ten,", 3},         {"Font,System", 3},
      {"Font,,10,", 3},                {"Color,50331648,", 4},
      {"Color,-22,", 4},               {"Color,yellow,", 4},
      {"Color,65535", 4},              {"frmDir,20,20,435,", 5},
  };
  const SettingsData defaults;
  for (const Case& c : cases) {
    std::string text;
    std::size_t start = 0;
    for (int i = 0; start < WrittenFile.size(); ++i) {
      const std::size_t end = WrittenFile.find("\r\n", start);
      text += (i == c.index ? std::string(c.line) : WrittenFile.substr(start, end - start)) + "\r\n";
      start = end + 2;
    }
    SettingsData s = ParseSettings(text);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(s.RecentRecordFiles[0], "/home/kim/kifu/a.sgf");
    switch (c.index) {
      case 0: EXPECT_EQ(s.Board, defaults.Board); break;
      case 2: EXPECT_EQ(s.Information, defaults.Information); break;
      case 3:
        EXPECT_EQ(s.FontName, "System");
        EXPECT_EQ(s.FontSize, 10);
        break;
      case 4: EXPECT_EQ(s.Colour, 65535); break;
      case 5: EXPECT_EQ(s.DirChooser, defaults.DirChooser); break;
    }
  }
  // The extremes of the colour range are colours.
  EXPECT_EQ(ParseSettings("\r\n\r\n\r\n\r\nColor,-21,\r\n").Colour, -21);
  EXPECT_EQ(ParseSettings("\r\n\r\n\r\n\r\nColor,50331647,\r\n").Colour, 50331647);
}

TEST(SettingsFile, ShortEmptyAndForeignLineEndsAreRead) {
  const SettingsData empty = ParseSettings("");
  EXPECT_TRUE(empty.FileExisted);
  EXPECT_EQ(empty.Board, DefaultBoardPlace);
  EXPECT_EQ(empty.Folder, "");

  // Lines 6 to 16 missing: an empty folder and empty recent lists.
  const SettingsData shortFile = ParseSettings(WrittenFile.substr(0, WrittenFile.find("/home")));
  EXPECT_EQ(shortFile.Colour, 65535);
  EXPECT_EQ(shortFile.Folder, "");
  EXPECT_EQ(shortFile.RecentRecordFiles, RecentFiles{});

  // A file edited with LF or CR line ends reads the same.
  std::string lf = WrittenFile;
  std::string cr = WrittenFile;
  for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
  for (std::size_t p; (p = cr.find("\r\n")) != std::string::npos;) cr.erase(p + 1, 1);
  EXPECT_EQ(ParseSettings(lf), ParseSettings(WrittenFile));
  EXPECT_EQ(ParseSettings(cr), ParseSettings(WrittenFile));

  // Binary junk is never a crash.
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xFF);
  const SettingsData fromJunk = ParseSettings(junk);
  EXPECT_GE(fromJunk.Colour, MinStoredColour);
  EXPECT_LE(fromJunk.Colour, MaxStoredColour);
}

TEST(SettingsFile, FileIsNamedAfterTheVersionAndSavedWhole) {
  EXPECT_EQ(SettingsFilePath("/home/kim"), "/home/kim/Velmo348.ini");
  EXPECT_EQ(SettingsFilePath("/"), "/Velmo348.ini");

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = SettingsFilePath(dir.string());
  EXPECT_FALSE(LoadSettings(path).FileExisted);  // missing: the defaults

  SettingsData s = ParseSettings(WrittenFile);
  s.Folder += '/';
  ASSERT_FALSE(SaveSettings(path, s));
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, WrittenFile);
  EXPECT_EQ(LoadSettings(path).Board, s.Board);

  // A folder that cannot be written leaves no settings file and reports why.
  EXPECT_TRUE(SaveSettings((dir / "missing" / "Velmo348.ini").string(), s));
  std::filesystem::remove_all(dir);
}

TEST(SettingsFile, FolderLineAtClosingIsTheRecordsFolderOrTheCurrentDirectory) {
  EXPECT_EQ(FolderLineAtClose("/home/kim/kifu/a.sgf", "/work"), "/home/kim/kifu/");
  EXPECT_EQ(FolderLineAtClose("", "/work"), "/work");
  EXPECT_EQ(FolderLineAtClose("/a.sgf", "/work"), "/");
  // A folder with a line break would be two lines of the file: the line falls back.
  EXPECT_EQ(FolderLineAtClose("/home/kim/two\nlines/a.sgf", "/work"), "/work");
  EXPECT_EQ(FolderLineAtClose("/home/kim/kifu/two\nlines.sgf", "/work"), "/home/kim/kifu/");
  EXPECT_EQ(FolderLineAtClose("/home/\rkim/a.sgf", "/work/\n"), "");
}

// A name with a line break, written as it is, made the file 18 lines long and the recent list
// read back as two wrong names.
TEST(SettingsFile, TextsWithLineBreaksAreNeverWritten) {
  SettingsData s;
  s.RecentRecordFiles = {"/k/a.sgf", "/k/two\nlines.sgf", "/k/b.sgf", "/k/cr\r.sgf", "/k/c.sgf"};
  s.RecentResultFiles = {"/k/x\r\ny.vel", "/k/hits.vel", "", "", ""};
  s.Folder = "/k/two\nlines";
  s.FontName = "Sans\nSerif";
  const std::string text = FormatSettings(s);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), SettingsLineCount);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), SettingsLineCount);
  const SettingsData back = ParseSettings(text);
  EXPECT_EQ(back.RecentRecordFiles, (RecentFiles{"/k/a.sgf", "/k/b.sgf", "/k/c.sgf", "", ""}));
  EXPECT_EQ(back.RecentResultFiles, (RecentFiles{"/k/hits.vel", "", "", "", ""}));
  EXPECT_EQ(back.Folder, "");
  EXPECT_EQ(back.FontName, "System");
  EXPECT_EQ(back.Board, s.Board);
}

// Of a settings file larger than any that the program writes, the first 17 lines count.
TEST(SettingsFile, TheFirstSeventeenLinesOfALargeFileAreRead) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-large-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = SettingsFilePath(dir.string());
  const SettingsData written = ParseSettings(WrittenFile);
  {
    std::ofstream(path, std::ios::binary) << WrittenFile << std::string(3u << 20, 'x') << "\r\n";
  }
  EXPECT_EQ(LoadSettings(path), written);

  // A line that reaches past the part read is left out, not taken in part.
  const std::size_t line16 = WrittenFile.rfind("\r\n", WrittenFile.size() - 3) + 2;
  {
    std::ofstream(path, std::ios::binary) << WrittenFile.substr(0, line16) << "/k/"
                                          << std::string(MaxSettingsHeadBytes, 'y') << ".vel\r\n";
  }
  const SettingsData cut = LoadSettings(path);
  EXPECT_EQ(cut.RecentResultFiles[0], "/home/kim/hits.vel");
  EXPECT_EQ(cut.RecentResultFiles[4], "");
  EXPECT_EQ(cut.RecentRecordFiles, written.RecentRecordFiles);
  EXPECT_EQ(cut.Board, written.Board);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora

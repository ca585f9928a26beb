/*
 * Checks the parsing, typed reading, formatting and file storage of settings held as key=value
 * lines. Text goes through ParseMoreSettings into a MoreSettings, whose getters take a fallback
 * for values they can't use, and FormatMoreSettings turns it back into text. The last test takes
 * the same round trip through a real file in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/file_io.h"
#include "settings/more_settings.h"

namespace velmora {
namespace {

TEST(MoreSettings, WhatIsWrittenReadsBackAndUnknownKeysSurvive) {
  // The input mixes CRLF, LF and a lone CR, and each of them must end a line.
  const MoreSettings read = ParseMoreSettings(
      "search.folder=/home/kim/kifu\r\n"
      "future.key=kept as it is\r\n"
      "view.moveNumbers=1\n"
      "gtp.timeLimit=30\r");
  EXPECT_EQ(read.Text("search.folder"), "/home/kim/kifu");
  EXPECT_TRUE(read.Flag("view.moveNumbers", false));
  EXPECT_EQ(read.Number("gtp.timeLimit", 5, 1, 600), 30);
  // The output is in key order with CRLF throughout, whatever order and line ends came in.
  EXPECT_EQ(FormatMoreSettings(read),
            "future.key=kept as it is\r\n"
            "gtp.timeLimit=30\r\n"
            "search.folder=/home/kim/kifu\r\n"
            "view.moveNumbers=1\r\n");
  EXPECT_EQ(ParseMoreSettings(FormatMoreSettings(read)), read);
}

TEST(MoreSettings, MalformedLinesAndValuesFallBack) {
  const MoreSettings read = ParseMoreSettings(
      "no equals sign\r\n"
      "=no key\r\n"
      "bad key=x\r\n"
      "a=first\r\n"
      "a=second\r\n"
      "flag=yes\r\n"
      "big=99999999999\r\n"
      "low=0\r\n"
      "value=with=equals\r\n");
  // Three malformed lines are dropped and the two "a" lines share one entry, leaving a, flag, big,
  // low and value.
  EXPECT_EQ(read.Values().size(), 5u);
  EXPECT_EQ(read.Text("a"), "second");
  EXPECT_EQ(read.Text("value"), "with=equals");
  EXPECT_EQ(read.Text("missing", "fallback"), "fallback");
  EXPECT_TRUE(read.Flag("flag", true));
  EXPECT_FALSE(read.Flag("flag", false));
  // A number out of range gives the fallback 7 and is not clamped to 100.
  EXPECT_EQ(read.Number("big", 7, 0, 100), 7);
  EXPECT_EQ(read.Number("low", 7, 1, 100), 7);
}

TEST(MoreSettings, AValueThatWouldNotReadBackAsOneLineIsRefused) {
  MoreSettings s;
  EXPECT_TRUE(s.SetText("search.folder", "/home/kim"));
  EXPECT_FALSE(s.SetText("search.folder", "/home/kim\nsecond line"));
  EXPECT_FALSE(s.SetText("search.folder", "/tmp/a\rb"));
  // The explicit length 3 keeps the NUL inside the view; a plain literal would end at "a".
  EXPECT_FALSE(s.SetText("search.folder", std::string_view("a\0b", 3)));
  EXPECT_FALSE(s.SetText("with space", "x"));
  EXPECT_FALSE(s.SetText("", "x"));
  // A refused SetText leaves the earlier value in place.
  EXPECT_EQ(s.Text("search.folder"), "/home/kim");
  s.Remove("search.folder");
  EXPECT_TRUE(s.Values().empty());
}

TEST(MoreSettings, TheFileIsWrittenAndReadBesideTheProgram) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("more-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = MoreSettingsFilePath(dir.string());
  EXPECT_EQ(path, (dir / "Velmora.conf").string());
  EXPECT_TRUE(LoadMoreSettings(path).Values().empty());  // no file yet

  MoreSettings s;
  s.SetText("lang", "en");
  s.SetFlag("view.moveNumbers", true);
  // A false result means the save succeeded.
  ASSERT_FALSE(SaveMoreSettings(path, s));
  EXPECT_EQ(LoadMoreSettings(path), s);

  // Of a file far larger than any settings file, the whole lines at its head are read.
  std::string big = "lang=en\r\nview.moveNumbers=0\r\n";
  // The filler alone exceeds the limit, so the cut must fall inside this line.
  big += "filler=" + std::string(MaxMoreSettingsBytes, 'x') + "\r\n";
  ASSERT_FALSE(WriteFileAtomically(path, big));
  const MoreSettings head = LoadMoreSettings(path);
  EXPECT_EQ(head.Text("lang"), "en");
  EXPECT_FALSE(head.Flag("view.moveNumbers", true));
  EXPECT_EQ(head.Text("filler", "none"), "none") << "a line the cut shortened is left out";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora

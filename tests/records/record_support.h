// Shared helpers of the record tests: reading bytes or files into a fresh record, the move texts
// as strings, and hooks that log what the reader asked of the windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"
#include "records/reader.h"
#include "records/sgf_tree.h"

namespace velmora::testing {

// Logs every call as one line: "recent NAME", "show", "ended MODE FOLDER".
class LoggingHooks final : public ReaderHooks {
 public:
  void AddRecentRecordFile(const std::string& fileName) override {
    Calls.push_back("recent " + fileName);
  }
  void ShowRecordList() override { Calls.emplace_back("show"); }
  void RecordEndedNormally(ReadMode mode, const std::string& folder) override {
    Calls.push_back("ended " + std::to_string(static_cast<int>(mode)) + " " + folder);
  }
  std::vector<std::string> Calls;
};

// Game information as real records hold it, for the charset tests: in Shift-JIS (井山裕太,
// 一力遼, 第45期棋聖戦七番勝負第1局, 黒中押し勝ち) and in GB2312 (柯洁, 古力,
// 第二十二届三星杯世界围棋公开赛, 黑中盘胜).
inline const std::string ShiftJisGameInfo =
    "PB[\x88\xE4\x8ER\x97T\x91\xBE]PW[\x88\xEA\x97\xCD\x97\xC9]"
    "EV[\x91\xE6\x34\x35\x8A\xFA\x8A\xFB\x90\xB9\x90\xED\x8E\xB5\x94\xD4\x8F\x9F\x95\x89\x91\xE6"
    "\x31\x8B\xC7]RE[\x8D\x95\x92\x86\x89\x9F\x82\xB5\x8F\x9F\x82\xBF]";
inline const std::string GbGameInfo =
    "PB[\xBF\xC2\xBD\xE0]PW[\xB9\xC5\xC1\xA6]EV[\xB5\xDA\xB6\xFE\xCA\xAE\xB6\xFE\xBD\xEC\xC8\xFD"
    "\xD0\xC7\xB1\xAD\xCA\xC0\xBD\xE7\xCE\xA7\xC6\xE5\xB9\xAB\xBF\xAA\xC8\xFC]"
    "RE[\xBA\xDA\xD6\xD0\xC5\xCC\xCA\xA4]";

struct ReadRecord {
  Record record;
  RecordViews views;
  LoadResult result;
  LoggingHooks hooks;
};

// Reads bytes as the given form into a fresh record (no moves) and fresh views.
ReadRecord ReadBytes(std::string_view bytes, RecordForm form, const std::string& fileName = "/r/x");
// Reads a file with ReadRecordFile in board mode.
ReadRecord ReadFile(const std::string& path);

std::vector<std::string> MoveTexts(const Record& record);

// A game tree's tokens one after another: "(", ")", ";", identifiers as written, values in
// brackets as the tree holds them (escapes undone).
std::string TreeTokens(const SgfTree& tree);

// Bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);
std::string Fixture(const std::string& name);  // path of a fixture file

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, std::string_view bytes) const;

 private:
  std::string path_;
};

}  // namespace velmora::testing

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

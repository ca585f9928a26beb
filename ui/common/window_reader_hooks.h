// The reader's effects on the windows, noted during a read and applied by the window that read
// once the read is known to have reached the file: a file that cannot be opened leaves the
// windows as they were. The recent-file update of board mode happens at once, as it always has.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "records/reader.h"

namespace velmora {

// What a read asked of the windows.
struct ReadEffects {
  bool ShowList = false;  // the information window shows its first list again
  bool Ended = false;     // the record ended normally: placement and the open dialog's folder
  std::string Folder;     // for Ended: the file's folder
};

class WindowReaderHooks final : public ReaderHooks {
 public:
  // addRecent puts a name at the front of the recent record files (board mode); none: nothing.
  explicit WindowReaderHooks(std::function<void(const std::string&)> addRecent = {})
      : addRecent_(std::move(addRecent)) {}
  void AddRecentRecordFile(const std::string& fileName) override {
    if (addRecent_) addRecent_(fileName);
  }
  void ShowRecordList() override { Effects.ShowList = true; }
  void RecordEndedNormally(ReadMode, const std::string& folder) override {
    Effects.Ended = true;
    Effects.Folder = folder;
  }

  ReadEffects Effects;

 private:
  std::function<void(const std::string&)> addRecent_;
};

}  // namespace velmora

// The reader's effects on the windows, noted during a read and applied by the window that read
// once the read is over: the reader itself reaches no window. A file that cannot be opened
// leaves the windows as they were.
#pragma once

#include <string>

#include "records/reader.h"

namespace velmora {

// What a read asked of the windows.
struct ReadEffects {
  std::string RecentFile;  // board mode: the name that goes to the front of the recent files
  bool ShowList = false;  // the information window shows its first list again
  bool Ended = false;     // the record ended normally: placement and the open dialog's folder
  std::string Folder;     // for Ended: the file's folder
};

class WindowReaderHooks final : public ReaderHooks {
 public:
  void AddRecentRecordFile(const std::string& fileName) override { Effects.RecentFile = fileName; }
  void ShowRecordList() override { Effects.ShowList = true; }
  void RecordEndedNormally(ReadMode, const std::string& folder) override {
    Effects.Ended = true;
    Effects.Folder = folder;
  }

  ReadEffects Effects;
};

}  // namespace velmora

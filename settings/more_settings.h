// The second settings file, Velmora.conf beside Velmo348.ini: the settings that the 17 lines of
// Velmo348.ini have no place for (the search folder, the engine of the computer player, the
// language, view options...). One "key=value" line each, ended by CR LF; values are bytes (CP932
// text, paths as the file system names them). Keys this version does not know are kept, so an
// older program never drops what a newer one wrote.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace velmora {

inline constexpr std::string_view MoreSettingsFileName = "Velmora.conf";
// Of a larger file only this much is read: a settings file is a few hundred bytes.
inline constexpr std::size_t MaxMoreSettingsBytes = 1u << 20;

class MoreSettings {
 public:
  // The value of key, or fallback when the file had none.
  std::string Text(std::string_view key, std::string_view fallback = {}) const;
  // "1" and "0"; anything else gives fallback.
  bool Flag(std::string_view key, bool fallback) const;
  // A decimal integer within [low, high]; anything else gives fallback.
  int Number(std::string_view key, int fallback, int low, int high) const;

  // False, with nothing changed, for a key that is not [A-Za-z0-9._-]+ or a value holding a line
  // break or a NUL byte: such a value would not read back as one line.
  bool SetText(std::string_view key, std::string_view value);
  void SetFlag(std::string_view key, bool value) { SetText(key, value ? "1" : "0"); }
  void SetNumber(std::string_view key, int value) { SetText(key, std::to_string(value)); }
  void Remove(std::string_view key);

  const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }
  friend bool operator==(const MoreSettings&, const MoreSettings&) = default;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

bool IsMoreSettingsKey(std::string_view key);

// programDir + "/Velmora.conf".
std::string MoreSettingsFilePath(std::string_view programDir);

// The settings of a file's bytes: lines "key=value" (line ends CR LF, CR or LF); a line without
// "=" or with a key that is not a settings key is passed over; of a key given twice the last
// line counts.
MoreSettings ParseMoreSettings(std::string_view bytes);
// The lines in key order, each ended by CR LF.
std::string FormatMoreSettings(const MoreSettings& settings);

// A missing or unreadable file gives no values; of a file over MaxMoreSettingsBytes the whole
// lines in its first MaxMoreSettingsBytes are read.
MoreSettings LoadMoreSettings(const std::string& path);
// Written crash-safe, as every file of the program.
FileError SaveMoreSettings(const std::string& path, const MoreSettings& settings);

}  // namespace velmora

/*
 * Keeps settings as a sorted map from key to raw text and turns it into "key=value" lines and
 * back. Loading reads the head of the file, drops a line cut short and passes the rest through
 * SetText, the same check that a caller's change goes through, so each entry in the map can be
 * written as one line. Types matter only on reading: Flag and Number interpret the stored text.
 */
#include "settings/more_settings.h"

#include <algorithm>
#include <charconv>

#include "base/text.h"

namespace velmora {

bool IsMoreSettingsKey(std::string_view key) {
  // all_of is true for an empty range, so the empty key needs its own test.
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-';
  });
}

std::string MoreSettings::Text(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool MoreSettings::Flag(std::string_view key, bool fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (it->second == "1") return true;
  if (it->second == "0") return false;
  return fallback;
}

int MoreSettings::Number(std::string_view key, int fallback, int low, int high) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& text = it->second;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12x" stops at the x and gives fallback, as do "", " 12",
  // "+12" and a number too large for int.
  if (error != std::errc() || end != text.data() + text.size()) return fallback;
  return value < low || value > high ? fallback : value;
}

bool MoreSettings::SetText(std::string_view key, std::string_view value) {
  // The length 3 is needed: without it the view would end before the NUL and a NUL byte would
  // pass.
  if (!IsMoreSettingsKey(key) || value.find_first_of(std::string_view("\r\n\0", 3)) !=
                                     std::string_view::npos)
    return false;
  values_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

void MoreSettings::Remove(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

std::string MoreSettingsFilePath(std::string_view programDir) {
  std::string path(programDir);
  if (path.empty() || path.back() != '/') path += '/';
  return path + std::string(MoreSettingsFileName);
}

MoreSettings ParseMoreSettings(std::string_view bytes) {
  MoreSettings settings;
  LineCursor lines(bytes);
  std::string_view line;
  while (lines.Next(line)) {
    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c"; a key cannot hold
    // "=".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    settings.SetText(line.substr(0, equals), line.substr(equals + 1));
  }
  return settings;
}

std::string FormatMoreSettings(const MoreSettings& settings) {
  std::string out;
  for (const auto& [key, value] : settings.Values()) out += key + '=' + value + "\r\n";
  return out;
}

MoreSettings LoadMoreSettings(const std::string& path) {
  std::string bytes;
  bool cut = false;
  if (ReadFileHead(path, bytes, MaxMoreSettingsBytes, cut, "settings file")) return {};
  // A line the cut shortened would read as another value: it is left out.
  if (cut) {
    // Keeps everything up to the last line break; when the head holds none, nothing is kept.
    const std::size_t lastBreak = bytes.find_last_of("\r\n");
    bytes.erase(lastBreak == std::string::npos ? 0 : lastBreak + 1);
  }
  return ParseMoreSettings(bytes);
}

FileError SaveMoreSettings(const std::string& path, const MoreSettings& settings) {
  return WriteFileAtomically(path, FormatMoreSettings(settings));
}

}  // namespace velmora

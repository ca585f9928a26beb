#include "settings/settings_file.h"

#include <vector>

#include "base/text.h"

namespace velmora {
namespace {

// Walks the comma-ended fields of lines 0..5 after the label, which ends at the first comma.
class FieldReader {
 public:
  explicit FieldReader(std::string_view line) {
    const std::size_t comma = line.find(',');
    ok_ = comma != std::string_view::npos;
    if (ok_) rest_ = line.substr(comma + 1);
  }
  // The text up to the next comma; false when there is no comma.
  bool Next(std::string_view& field) {
    if (!ok_) return false;
    const std::size_t comma = rest_.find(',');
    if (comma == std::string_view::npos) return ok_ = false;
    field = rest_.substr(0, comma);
    rest_ = rest_.substr(comma + 1);
    return true;
  }

 private:
  std::string_view rest_;
  bool ok_ = false;
};

bool ParsePlace(std::string_view line, WindowPlace& place) {
  FieldReader fields(line);
  std::int16_t values[4];
  for (std::int16_t& v : values) {
    std::string_view field;
    if (!fields.Next(field) || !ParseInt16(field, v)) return false;
  }
  if (values[2] <= 0 || values[3] <= 0) return false;  // no window has an empty size
  place = {values[0], values[1], values[2], values[3]};
  return true;
}

void ParseFont(std::string_view line, SettingsData& s) {
  FieldReader fields(line);
  std::string_view name;
  std::string_view size;
  std::int16_t points = 0;
  if (!fields.Next(name) || name.empty()) return;
  if (!fields.Next(size) || !ParseInt16(size, points) || points < 1 || points > 200) return;
  s.FontName = std::string(name);
  s.FontSize = points;
}

void ParseColour(std::string_view line, SettingsData& s) {
  FieldReader fields(line);
  std::string_view field;
  std::int32_t colour = 0;
  if (!fields.Next(field) || !ParseInt32(field, colour)) return;
  if (colour < MinStoredColour || colour > MaxStoredColour) return;
  s.Colour = colour;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The five lines of a recent list: a name with a line break would become two lines of the file
// and shift every line after it, so such names are left out and the others move up.
void AddRecentLines(std::vector<std::string>& lines, const RecentFiles& list) {
  std::size_t written = 0;
  for (const std::string& name : list) {
    if (HoldsLineBreak(name)) continue;
    lines.push_back(name);
    ++written;
  }
  for (; written < list.size(); ++written) lines.emplace_back();
}

std::string PlaceLine(std::string_view label, const WindowPlace& p) {
  std::string line(label);
  for (int v : {p.Top, p.Left, p.Width, p.Height}) {
    line += ',';
    line += std::to_string(v);
  }
  return line + ',';
}

}  // namespace

std::string SettingsFilePath(std::string_view programDir) {
  std::string path(programDir);
  if (path.empty() || path.back() != '/') path += '/';
  path += "Velmo";
  path += VersionDigits;
  return path + ".ini";
}

SettingsData ParseSettings(std::string_view bytes) {
  SettingsData s;
  s.FileExisted = true;
  const std::vector<std::string_view> lines = SplitLines(bytes);
  auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string_view{}; };
  ParsePlace(line(0), s.Board);
  ParsePlace(line(1), s.Search);
  ParsePlace(line(2), s.Information);
  ParseFont(line(3), s);
  ParseColour(line(4), s);
  ParsePlace(line(5), s.DirChooser);
  s.Folder = std::string(line(6));
  if (s.Folder.size() > 1 && s.Folder.back() == '/') s.Folder.pop_back();
  for (int i = 0; i < RecentFileCount; ++i) {
    s.RecentRecordFiles[static_cast<std::size_t>(i)] = std::string(line(7 + static_cast<std::size_t>(i)));
    s.RecentResultFiles[static_cast<std::size_t>(i)] = std::string(line(12 + static_cast<std::size_t>(i)));
  }
  return s;
}

std::string FormatSettings(const SettingsData& s) {
  std::vector<std::string> lines;
  lines.push_back(PlaceLine("frmGOBAN", s.Board));
  lines.push_back(PlaceLine("frmKensaku", s.Search));
  lines.push_back(PlaceLine("frmZyouhou", s.Information));
  const std::string_view font = HoldsLineBreak(s.FontName) ? DefaultFontName : s.FontName;
  lines.push_back("Font," + std::string(font) + "," + std::to_string(s.FontSize) + ",");
  lines.push_back("Color," + std::to_string(s.Colour) + ",");
  lines.push_back(PlaceLine("frmDir", s.DirChooser));
  lines.push_back(HoldsLineBreak(s.Folder) ? std::string() : s.Folder);
  AddRecentLines(lines, s.RecentRecordFiles);
  AddRecentLines(lines, s.RecentResultFiles);
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

SettingsData LoadSettings(const std::string& path) {
  if (!RegularFileExists(path)) return SettingsData{};
  std::string bytes;
  bool cut = false;
  // A settings file is a few hundred bytes; of a larger one the first 17 lines count, whatever
  // follows them, so only its head is read.
  if (ReadFileHead(path, bytes, MaxSettingsHeadBytes, cut, "settings file")) return SettingsData{};
  if (cut) {  // a line that the head cuts short is left out, not taken in part
    const std::size_t lastBreak = bytes.find_last_of("\r\n");
    bytes.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
  }
  return ParseSettings(bytes);
}

FileError SaveSettings(const std::string& path, const SettingsData& settings) {
  return WriteFileAtomically(path, FormatSettings(settings));
}

std::string FolderLineAtClose(std::string_view recordFileName, std::string_view currentDir) {
  const std::size_t slash = recordFileName.rfind('/');
  if (slash != std::string_view::npos && !HoldsLineBreak(recordFileName.substr(0, slash + 1)))
    return std::string(recordFileName.substr(0, slash + 1));
  return HoldsLineBreak(currentDir) ? std::string() : std::string(currentDir);
}

}  // namespace velmora

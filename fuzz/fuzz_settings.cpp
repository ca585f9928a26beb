// Fuzz target of the settings reader: any bytes parse into values in their ranges, and what is
// written of them is 17 lines that read back the same, also when the recent lists and the folder
// hold names with line breaks (cut from the input), which are never written.
#include <cstdint>
#include <string>

#include "fuzz/require.h"
#include "settings/settings_file.h"

namespace velmora {
namespace {

void Require(bool ok, const char* what) { fuzz::Require(ok, "fuzz_settings", what); }

bool HasBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// The list as it reads back: names with line breaks left out, the others moved up.
RecentFiles Stored(const RecentFiles& list) {
  RecentFiles out;
  std::size_t n = 0;
  for (const std::string& name : list)
    if (!HasBreak(name)) out[n++] = name;
  return out;
}

bool PlaceOk(const WindowPlace& p) { return p.Width > 0 && p.Height > 0; }

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SettingsData s = ParseSettings(bytes);
  Require(PlaceOk(s.Board) && PlaceOk(s.Search) && PlaceOk(s.Information) && PlaceOk(s.DirChooser),
          "a window of no size");
  Require(s.Colour >= MinStoredColour && s.Colour <= MaxStoredColour, "colour out of range");
  Require(s.FontSize >= 1 && s.FontSize <= 200 && !s.FontName.empty(), "font out of range");

  // Names cut from the input, line breaks and all, as a window might hold them.
  const std::size_t piece = size / 6;
  for (std::size_t i = 0; i < 5 && piece > 0; ++i) {
    if (data[i * piece] & 1) s.RecentRecordFiles[i] = std::string(bytes.substr(i * piece, piece));
    if (data[i * piece] & 2) s.RecentResultFiles[i] = std::string(bytes.substr(i * piece + 1, piece));
  }
  if (piece > 0 && (data[0] & 4)) s.Folder = std::string(bytes.substr(5 * piece));

  const std::string text = FormatSettings(s);
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      Require(i + 1 < text.size() && text[i + 1] == '\n', "a CR without its LF");
      ++lines;
      ++i;
    } else {
      Require(text[i] != '\n', "a LF without its CR");
    }
  }
  Require(lines == SettingsLineCount && text.ends_with("\r\n"), "not 17 lines");

  const SettingsData back = ParseSettings(text);
  Require(back.Board == s.Board && back.Search == s.Search && back.Information == s.Information &&
              back.DirChooser == s.DirChooser,
          "a window place changed");
  Require(back.FontName == s.FontName && back.FontSize == s.FontSize && back.Colour == s.Colour,
          "the font or the colour changed");
  Require(back.RecentRecordFiles == Stored(s.RecentRecordFiles) &&
              back.RecentResultFiles == Stored(s.RecentResultFiles),
          "a recent list changed");
  std::string folder = HasBreak(s.Folder) ? std::string() : s.Folder;
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Require(back.Folder == folder, "the folder changed");
  return 0;
}

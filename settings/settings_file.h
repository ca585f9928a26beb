// The settings file: window places, the font, the board colour, a folder and the two recent-file
// lists, 17 lines ended by CR LF, kept in the start directory. Texts are the bytes the file holds
// (the font name in CP932, paths as the file system names them); the windows convert them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "settings/recent_files.h"

namespace velmora {

// The version without its dot; the settings file and the help file are named after it.
inline constexpr std::string_view VersionDigits = "348";
inline constexpr int SettingsLineCount = 17;

// Top, Left, Width and Height of a window, in pixels.
struct WindowPlace {
  std::int16_t Top = 0;
  std::int16_t Left = 0;
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

inline constexpr WindowPlace DefaultBoardPlace{48, 61, 428, 534};
inline constexpr WindowPlace DefaultSearchPlace{75, 94, 541, 460};
inline constexpr WindowPlace DefaultInformationPlace{48, 489, 321, 462};
inline constexpr WindowPlace DefaultDirChooserPlace{20, 20, 435, 268};
inline constexpr std::string_view DefaultFontName = "System";
inline constexpr int DefaultFontSize = 10;
inline constexpr std::int32_t DefaultBoardColour = 65535;  // red 255, green 255, blue 0
// A colour is red + green*256 + blue*65536, a palette-relative value up to 0x02FFFFFF, or one
// of the 21 system colours -1..-21.
inline constexpr std::int32_t MinStoredColour = -21;
inline constexpr std::int32_t MaxStoredColour = 50331647;

struct SettingsData {
  bool FileExisted = false;  // the windows take their lines only from a file that existed
  WindowPlace Board = DefaultBoardPlace;
  WindowPlace Search = DefaultSearchPlace;          // the search window uses Top and Left only
  WindowPlace Information = DefaultInformationPlace;
  WindowPlace DirChooser = DefaultDirChooserPlace;
  std::string FontName{DefaultFontName};  // CP932 bytes
  int FontSize = DefaultFontSize;         // points
  std::int32_t Colour = DefaultBoardColour;
  std::string Folder;  // the open dialog's folder, without a trailing "/" (but "/" itself)
  RecentFiles RecentRecordFiles;
  RecentFiles RecentResultFiles;
  friend bool operator==(const SettingsData&, const SettingsData&) = default;
};

// programDir + "/Velmo348.ini".
std::string SettingsFilePath(std::string_view programDir);

// The settings of a file's bytes. Lines end in CR LF, CR or LF. A value whose line is missing
// or malformed (a field that is not a number, a missing comma, a size of 0 or less, a colour
// out of range) keeps its default; the other values are taken as they stand.
SettingsData ParseSettings(std::string_view bytes);

// The 17 lines, each ended by CR LF. A text with a line break is never written, as it would
// become two lines: such names are left out of the recent lists (the names after them move up),
// such a folder or font name gives an empty folder line or the default font.
std::string FormatSettings(const SettingsData& settings);

// How much of a settings file is read: its first 17 lines count, whatever follows them.
inline constexpr std::size_t MaxSettingsHeadBytes = 1u << 20;

// Reads the first 17 lines of the settings file (within its first MaxSettingsHeadBytes; a line
// that this cuts short is left out); a file that is missing or cannot be read gives the defaults
// with FileExisted clear.
SettingsData LoadSettings(const std::string& path);
// Writes the settings file crash-safe: the old file stays whole until the new one is complete.
FileError SaveSettings(const std::string& path, const SettingsData& settings);

// Line 6 as it is written at closing: the folder part of the record's file name up to and
// including its last "/", or the current directory when the record has no file name or its
// folder holds a line break; empty when the current directory holds one too.
std::string FolderLineAtClose(std::string_view recordFileName, std::string_view currentDir);

}  // namespace velmora

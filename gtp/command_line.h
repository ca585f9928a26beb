// Which engine to start and how: the command line is split into words as a shell would split
// it, but no shell ever sees it, so nothing in it is expanded or run besides the program itself.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::gtp {

inline constexpr std::string_view DefaultEngineCommand = "gnugo --mode gtp --level 10";
// Overrides the engine of the settings, for tests and users; the program's --engine option
// overrides both.
inline constexpr const char* EngineCommandVariable = "VELMORA_GTP_ENGINE";
// How long an engine may take to answer one command before it is given up and ended.
inline constexpr std::chrono::milliseconds DefaultTimeLimit{30000};

// The command line to use: the program's option, else the environment's value, else the
// settings' value, else DefaultEngineCommand. Empty or all-blank values count as absent.
std::string ChooseEngineCommand(std::optional<std::string_view> option, const char* environment,
                                std::string_view setting);

// Splits a command line into words: blanks separate them; '...' keeps everything literally,
// "..." keeps everything but \" \\ \$ \`, and a backslash outside quotes keeps the next byte.
// Nothing is expanded. Returns nothing for an unclosed quote, a line break, or no word at all.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line);

// The program a command's first word names: a word with a slash is taken as it is; a bare name
// is looked for in PATH and then in the games folders, where Debian installs engines such as
// GNU Go (they are not in every PATH). Returns the path of an executable regular file, or empty.
std::string FindProgram(std::string_view word, const char* pathVariable);

}  // namespace velmora::gtp

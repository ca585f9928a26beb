// The subcommands of velmora-cli. Each takes its own arguments (argv[0] is the subcommand's
// name) and returns the exit status: 0 success, 1 refused or failed, 2 a usage error.
#pragma once

namespace velmora::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// The exit status once the output is complete: ExitOk, or ExitFailed with a message when the
// output could not be written (a full disk, a closed pipe).
int OutputStatus();

int RunDiagramCommand(int argc, char** argv);
int RunMovesCommand(int argc, char** argv);
int RunConvertCommand(int argc, char** argv);
// argv[0] is "duplicates": the groups of the same game under a folder tree.
int RunDuplicatesCommand(int argc, char** argv);
// argv[0] is "picture": the board picture of a position as SVG or PNG; "print": the game as
// printed figures in a PDF file. Built with the windows' toolkit only (VELMORA_PICTURES).
int RunPictureCommand(int argc, char** argv);
int RunPrintCommand(int argc, char** argv);

}  // namespace velmora::cli

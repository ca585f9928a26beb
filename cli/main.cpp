// velmora-cli: the command-line companion of the desktop program.
#include <cstdio>
#include <string_view>

#include "cli/search_command.h"

namespace {

constexpr const char* Usage =
    "usage: velmora-cli COMMAND [ARGS]\n"
    "\n"
    "  search [--no-subfolders] [--jobs N] [-o FILE.vel] ROOT PATTERN\n"
    "                        search the records under ROOT for a pattern of moves\n"
    "  --help                show this text\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (command == "search") return velmora::cli::RunSearchCommand(argc - 1, argv + 1);
  std::fprintf(stderr, "velmora-cli: unknown command '%s'\n\n%s", argv[1], Usage);
  return 2;
}

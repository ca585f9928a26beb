// velmora-cli search: the pattern search over a folder tree, one results-file line per hit.
#pragma once

namespace velmora::cli {

// argv[0] is "search". Exit status: 0 a hit, 1 no hit, 2 a usage error, an unreadable ROOT or
// an output that could not be written.
int RunSearchCommand(int argc, char** argv);

}  // namespace velmora::cli

// The game information of hits that came without it (those read from a results file): each
// hit's game opening read from its record file, every file read once for the hits that follow
// one another in it.
#pragma once

#include <cstddef>

#include "search/hits.h"

namespace velmora {

// Gives every hit without Details the details of its game (its information and signature), as a
// run keeps them; a hit whose file cannot be read, or whose game the file does not hold, stays
// without. Returns the number of hits left without details.
std::size_t ReadMissingDetails(HitList& hits);

}  // namespace velmora

// The game filters that velmora-cli's search commands take, and the text that describes them.
#pragma once

#include <string>

#include "search/game_filter.h"

namespace velmora::cli {

// The options' lines of a usage text.
extern const char* const FilterUsage;

// When argv[i] is a filter option, takes it (and its value, advancing i) into filter and returns
// true; error then says what is wrong with it, empty when nothing is.
bool TakeFilterOption(int argc, char** argv, int& i, GameFilter& filter, std::string& error);

}  // namespace velmora::cli

// The check of the fuzz targets: a property that does not hold is reported and aborts, which the
// fuzzer takes for a crash and keeps the input of.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz {

inline void Require(bool ok, const char* target, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

}  // namespace velmora::fuzz

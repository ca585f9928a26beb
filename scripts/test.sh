#!/usr/bin/env bash
# Builds Velmora and runs every test: a normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the record reader's fuzzer for a minute, the search's opening read
# against it for half a minute, the opening cache's entries and the position search from them for
# twenty seconds, and the fuzzers of the
# results file, the settings file and the pattern text for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# VELMORA_JOBS bounds the parallel build and test jobs on a shared machine.
jobs=${VELMORA_JOBS:-$(nproc)}

"$root/scripts/setup-deps.sh"

export QT_QPA_PLATFORM=offscreen

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON >/dev/null
ninja -C build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=ON \
  -DVELMORA_SANITIZE=address,undefined >/dev/null
ninja -C build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz the record reader, the opening read, the cache entries, the results and settings readers and the pattern parser"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_BUILD_FUZZ=ON -DVELMORA_BUILD_UI=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_WERROR=ON \
  >/dev/null
ninja -C build-fuzz -j "$jobs"
"$root/fuzz/run.sh" build-fuzz 60 fuzz_reader
"$root/fuzz/run.sh" build-fuzz 30 fuzz_opening
"$root/fuzz/run.sh" build-fuzz 20 fuzz_cache_entry
for target in fuzz_results fuzz_settings fuzz_pattern; do
  "$root/fuzz/run.sh" build-fuzz 12 "$target"
done

echo "== all tests passed"

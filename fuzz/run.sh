#!/bin/bash
# Runs the reader's fuzz target for a bounded time over seeds from the test fixtures and the
# classic records, and fails on any crash, hang or sanitizer report.
#   fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$1
seconds=$2
project=$(cd "$(dirname "$0")/.." && pwd)
target="$build/fuzz/fuzz_reader"
if [ ! -x "$target" ]; then
  echo "$0: $target is missing; configure with CXX=clang++ -DVELMORA_BUILD_FUZZ=ON" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/corpus" "$work/artifacts"

# A seed is the form byte (0 SGF, 1 IG1, 2 UGF; plus 3 for a search read, 6 for no views)
# followed by the file.
seed() {
  local form=$1 file=$2 name
  name=$(basename "$file")
  { printf "\\x$(printf %02x "$form")"; cat "$file"; } > "$work/seeds/$form-$name"
}
for f in "$project"/tests/records/fixtures/*; do
  case "$f" in
    *.ig1) seed 1 "$f"; seed 4 "$f" ;;
    *.ugf) seed 2 "$f"; seed 8 "$f" ;;
    *) seed 0 "$f"; seed 6 "$f" ;;
  esac
done
for f in "$project"/../shared/corpus/classic/*.sgf; do
  if [ -f "$f" ]; then seed 0 "$f"; fi
done

status=0
"$target" "$work/corpus" "$work/seeds" \
  -max_total_time="$seconds" -max_len=65536 -timeout=5 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
  > "$work/log" 2>&1 || status=$?

tail -n 20 "$work/log"
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
  echo "$0: the fuzzer found a problem (exit $status); inputs:" >&2
  mkdir -p "$build/fuzz-artifacts"
  cp "$work"/artifacts/* "$build/fuzz-artifacts/" 2>/dev/null || true
  ls -l "$build/fuzz-artifacts" >&2 || true
  grep -m 5 -E "ERROR|runtime error|fuzz_reader:" "$work/log" >&2 || true
  exit 1
fi
echo "$0: no crash, hang or sanitizer report in $seconds s"

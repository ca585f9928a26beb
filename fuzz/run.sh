#!/bin/bash
# Runs a fuzz target for a bounded time over its seeds, and fails on any crash, hang or
# sanitizer report.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET [MAX_LEN]]
# TARGET is fuzz_reader (the default; seeds from the test fixtures and the classic records),
# fuzz_opening (the same seeds and a few whole games),
# fuzz_cache_entry (the classic records, a few whole games and records of captures), fuzz_results,
# fuzz_settings or fuzz_pattern (seeds from fuzz/seeds/). MAX_LEN caps the length
# of the inputs tried (default 4096: every construct of the formats fits in far less).
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 4 ]; then
  echo "usage: $0 BUILD_DIR SECONDS [TARGET [MAX_LEN]]" >&2
  exit 2
fi
build=$1
seconds=$2
name=${3:-fuzz_reader}
max_len=${4:-4096}
project=$(cd "$(dirname "$0")/.." && pwd)
target="$build/fuzz/$name"
if [ ! -x "$target" ]; then
  echo "$0: $target is missing; configure with CXX=clang++ -DVELMORA_BUILD_FUZZ=ON" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/corpus" "$work/artifacts"

if [ "$name" = fuzz_reader ] || [ "$name" = fuzz_opening ]; then
  # A seed is the form byte (0 SGF, 1 IG1, 2 UGF; plus 3 for a search read, 6 for no views)
  # followed by the first KiB of the file: the classic records hold their header, comments,
  # escapes and first variations there, and inputs grown from short seeds run many times as
  # often as those grown from long ones.
  seed() {
    local form=$1 file=$2 name
    name=$(basename "$file")
    { printf "\\x$(printf %02x "$form")"; head -c 1024 "$file"; } > "$work/seeds/$form-$name"
  }
  mapfile -t fixtures < <(find "$project/tests/records/fixtures" -type f ! -name '*.md' | sort)
  for f in "${fixtures[@]}"; do
    case "$f" in
      *.ig1) seed 1 "$f"; seed 4 "$f" ;;
      *.ugf) seed 2 "$f"; seed 8 "$f" ;;
      *) seed 0 "$f"; seed 6 "$f" ;;
    esac
  done
  for f in "$project"/../shared/corpus/classic/*.sgf; do
    if [ -f "$f" ]; then seed 0 "$f"; fi
  done
  if [ "$name" = fuzz_opening ]; then
    # Whole games of more moves than a search keeps.
    mapfile -t games < <(find "$project/../shared/corpus/ai" -iname '*.sgf' -size -4k 2>/dev/null | sort)
    for f in "${games[@]:0:4}"; do { printf '\x00'; cat "$f"; } > "$work/seeds/game-$(basename "$f")"; done
    # Collections: games one after the other, with text between them.
    if [ "${#games[@]}" -ge 2 ]; then
      { printf '\x00'; cat "${games[0]}"; printf 'next game\n'; cat "${games[1]}"; } > "$work/seeds/collection"
    fi
    printf '\x00(;AB[dd]AW[pp];W[pd]\n  ;W[dp]AB[qq]AE[dd] ;B[cc] (;W[aa])(;W[bb]))\n(;B [pd]\n;W[dd])' \
      > "$work/seeds/setup-and-colours"
  fi
elif [ "$name" = fuzz_cache_entry ]; then
  # A seed is no change of the entry (three zero bytes), then an SGF record: the classic records,
  # a few whole games of the corpus, and records of captures, a ko, setup stones on the way and
  # handicap stones.
  entry_seed() { { printf '\x00\x00\x00'; head -c 4096 "$2"; } > "$work/seeds/$1"; }
  for f in "$project"/../shared/corpus/classic/*.sgf; do
    if [ -f "$f" ]; then entry_seed "classic-$(basename "$f")" "$f"; fi
  done
  mapfile -t games < <(find "$project/../shared/corpus/ai" -iname '*.sgf' -size -4k 2>/dev/null | sort)
  for f in "${games[@]:0:4}"; do entry_seed "game-$(basename "$f")" "$f"; done
  printf '\x00\x00\x00(;SZ[19];B[dc];W[ec];B[cd];W[fd];B[de];W[ee];B[jj];W[dd];B[ed];W[dd];B[ed])' \
    > "$work/seeds/ko"
  printf '\x00\x00\x00(;SZ[19]HA[2]AB[aa][pp];W[ab];B[jj];W[ba];AB[bb];B[ca]AW[cb];W[ab])(;B[pd])' \
    > "$work/seeds/setup"
else
  cp "$project/fuzz/seeds/${name#fuzz_}"/* "$work/seeds/"
fi

status=0
"$target" "$work/corpus" "$work/seeds" \
  -max_total_time="$seconds" -max_len="$max_len" -timeout=5 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
  > "$work/log" 2>&1 || status=$?

tail -n 20 "$work/log"
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
  echo "$0: the fuzzer found a problem in $name (exit $status); inputs:" >&2
  mkdir -p "$build/fuzz-artifacts"
  cp "$work"/artifacts/* "$build/fuzz-artifacts/" 2>/dev/null || true
  ls -l "$build/fuzz-artifacts" >&2 || true
  grep -m 5 -E "ERROR|runtime error|$name:" "$work/log" >&2 || true
  exit 1
fi
executions=$(grep -m 1 -E "^stat::number_of_executed_units" "$work/log" | awk '{print $2}')
echo "$0: $name: no crash, hang or sanitizer report in $seconds s (${executions:-?} executions)"

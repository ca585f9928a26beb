#!/usr/bin/env bash
# Builds Velmora and shows a record: the text diagram of a classic game at its last move.
set -euo pipefail
cd "$(dirname "$0")/.."
"$PWD/scripts/setup-deps.sh"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$(nproc)" velmora-cli
exec build/cli/velmora-cli diagram ../shared/corpus/classic/Honinbo-51-5.sgf

#!/usr/bin/env bash
# Builds Velmora and starts the board window, with the record given if any (./scripts/run.sh
# FILE). The settings file Velmo348.ini is kept in the folder the program starts from, here
# the project folder.
set -euo pipefail
# A record named relative to where run.sh was called from stays that file after the cd below.
args=()
after=""
for a in "$@"; do
  if [[ "$after" != "--engine" && "$a" != -* && "$a" != /* ]]; then a="$PWD/$a"; fi
  args+=("$a")
  after="$a"
done
cd "$(dirname "$0")/.."
"$PWD/scripts/setup-deps.sh"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$(nproc)" velmora
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display here; start it from a desktop session (or under xvfb-run)." >&2
fi
exec build/app/velmora ${args[@]+"${args[@]}"}

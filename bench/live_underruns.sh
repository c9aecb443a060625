#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The live voices' underrun run: sixteen voices of ten partials with vibrato held through the JACK
# output for SECONDS (60 unless given) at each rate, on a JACK server of its own (jackd -d dummy),
# the server, the voices and a build beside them all pinned to the same two cores. The build is
# the project's own sources compiled over and over (-O2) on both cores until the run ends. The
# late cycles (xruns) are counted on the server's own clock.
#
#   bench/live_underruns.sh [SECONDS [BUILD-DIR]]      BUILD-DIR defaults to build/release
# The run is made twice: with the server at ordinary priority, and at real-time priority as a
# desktop's JACK runs (where the system allows it; chrt tells).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build/release}"
cores="${LIVE_UNDERRUN_CORES:-0,1}"
bench="$build/bin/live_bench"
[ -x "$bench" ] || { echo "live_bench is not built in $build" >&2; exit 1; }

work="$(mktemp -d)"
builders=()
cleanup() {
  for p in "${builders[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Two compilers, one a core, compiling the engines' sources again and again.
sources=(sonavik/engine/*.cpp harmoval/model/*.cpp live/*.cpp)
for n in 1 2; do
  taskset -c "$cores" bash -c '
    while :; do
      for f in "$@"; do
        g++ -std=c++20 -O2 -I. -Ibuild/release/include -c "$f" -o /dev/null 2>/dev/null || true
      done
    done' builder "${sources[@]}" &
  builders+=($!)
done

taskset -c "$cores" "$bench" --underruns "$seconds"
if chrt -f 10 true 2>/dev/null; then
  taskset -c "$cores" "$bench" --underruns "$seconds" --realtime
else
  echo "no real-time priority allowed here: the real-time run is left out"
fi

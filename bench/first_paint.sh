#!/bin/bash
# Start-up of both programs against a minimal Qt Widgets window: the time from exec to the first
# frame of the window on the screen, each program started --runs times (15 unless told),
# interleaved round by round so that the machine's noise falls on all three alike, once on all
# cores and once pinned to two (taskset -c 0,1, or --cpus LIST). All under one Xvfb of
# 1366x768x24, on a Danish desktop with a settings folder of its own. Prints the median, the
# quartiles and the extremes of each in ms, and the ratios of the medians to the minimal
# window's. See bench/README.md.
#
#   bench/first_paint.sh [--runs N] [--bin DIR] [--cpus LIST]
#
# DIR holds harmoval, sonavik, minimal_window and first_paint_probe (build/release/bin unless
# told).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
runs=15
bin="$here/../build/release/bin"
cpus=0,1
args=("$@")
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --bin) bin=$2; shift 2 ;;
        --cpus) cpus=$2; shift 2 ;;
        *) echo "usage: $0 [--runs N] [--bin DIR] [--cpus LIST]" >&2; exit 2 ;;
    esac
done
case "$runs" in
    '' | *[!0-9]* | 0) echo "$0: --runs takes a whole number above 0" >&2; exit 2 ;;
esac
bin=$(cd "$bin" && pwd)
for program in minimal_window harmoval sonavik first_paint_probe; do
    if [ ! -x "$bin/$program" ]; then
        echo "$0: $bin/$program is missing; build the release preset first" >&2
        exit 2
    fi
done

# One X server for every run.
if [ -z "${HS_FIRST_PAINT_UNDER_XVFB:-}" ]; then
    export HS_FIRST_PAINT_UNDER_XVFB=1
    exec "$(dirname "$(realpath "$0")")/../gui/testing/on_xvfb.sh" 1366x768x24 "$0" "${args[@]}"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
unset LC_ALL LC_MESSAGES LANGUAGE QT_QPA_PLATFORM QT_SCALE_FACTOR
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

names=(minimal harmoval sonavik)
programs=("$bin/minimal_window" "$bin/harmoval" "$bin/sonavik")

# Prints "median q1 q3 min max" of the numbers in file $1.
summary() {
    sort -g "$1" | awk '
        { v[NR] = $1 }
        function at(p,   i, f) {  # linear interpolation between order statistics
            i = 1 + p * (NR - 1); f = int(i)
            return f >= NR ? v[NR] : v[f] + (i - f) * (v[f + 1] - v[f])
        }
        END { printf "%.1f %.1f %.1f %.1f %.1f\n", at(0.5), at(0.25), at(0.75), v[1], v[NR] }'
}

# measure LABEL [PREFIX...]: every program --runs times, interleaved, after one unrecorded round
# that brings the files into the page cache.
measure() {
    local label=$1
    shift
    local round i k
    for k in 0 1 2; do : > "$scratch/${names[k]}"; done
    for round in $(seq 0 "$runs"); do
        for i in 0 1 2; do
            k=$(( (round + i) % 3 ))
            local ms
            ms=$("$@" env LANG=da_DK.UTF-8 "$bin/first_paint_probe" "${programs[k]}")
            [ "$round" -gt 0 ] && echo "$ms" >> "$scratch/${names[k]}"
        done
    done
    echo "$label, $runs runs each (ms from exec to the first frame)"
    printf '  %-9s %8s %8s %8s %8s %8s\n' program median q1 q3 min max
    local minimal
    minimal=$(summary "$scratch/minimal" | cut -d' ' -f1)
    for k in 0 1 2; do
        local figures
        read -r -a figures <<< "$(summary "$scratch/${names[k]}")"
        printf '  %-9s %8s %8s %8s %8s %8s\n' "${names[k]}" "${figures[@]}"
    done
    for k in 1 2; do
        local median
        median=$(summary "$scratch/${names[k]}" | cut -d' ' -f1)
        awk -v a="$median" -v b="$minimal" -v n="${names[k]}" \
            'BEGIN { printf "  %s/minimal %.2f\n", n, a / b }'
    done
}

measure "All $(nproc) cores"
measure "Pinned to cores $cpus" taskset -c "$cpus"

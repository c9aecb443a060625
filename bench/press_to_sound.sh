#!/bin/bash
# Press to sound: the time from a press ("SPIL!", a lesson's button, a listening test's "Ny
# runde") to its sound's first sample at the device, beyond the program's own time before the
# sound, with the device open, closed after its idle time, and for a process's first sound. The
# median, the 99th percentile and the least of each, in ms, and the median as a share of a device
# buffer and the whole press-to-sound time as a multiple of the program's own. See
# bench/README.md and press_to_sound_bench.cpp (how the device's clock is read).
#
#   bench/press_to_sound.sh [--short] [--bin DIR] [--cpus LIST]
#
# DIR holds press_to_sound_bench and libunbuffered_capture.so (build/release/bin unless told);
# --cpus pins the run (taskset), for instance to two cores.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin="$here/../build/release/bin"
cpus=
short=()
while [ $# -gt 0 ]; do
    case "$1" in
        --short) short=(--short); shift ;;
        --bin) bin=$2; shift 2 ;;
        --cpus) cpus=$2; shift 2 ;;
        *) echo "usage: $0 [--short] [--bin DIR] [--cpus LIST]" >&2; exit 2 ;;
    esac
done
bin=$(cd "$bin" && pwd)
for file in press_to_sound_bench libunbuffered_capture.so; do
    if [ ! -e "$bin/$file" ]; then
        echo "$0: $bin/$file is missing; build the release preset first" >&2
        exit 2
    fi
done

# A settings folder of its own, a Danish desktop, no sound server: SDL's disk driver is the device.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
# The sanitizers' runtime wants to come first among the libraries; the preloaded writer does.
env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" LANG=da_DK.UTF-8 \
    LD_PRELOAD="$bin/libunbuffered_capture.so" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "${pin[@]}" "$bin/press_to_sound_bench" "${short[@]}" \
    2> >(grep -v -e 'SDL disk i/o audio driver' -e 'Writing to file' -e 'plugin does not support' >&2)

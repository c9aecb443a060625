#!/usr/bin/env bash
# Sonavik with a sound device that blocks: SDL's disk driver writing into a FIFO that nobody
# reads, so that opening the device never returns. "SPIL!" is pressed twice; the window must
# answer every ping (as a window manager sends them) within PING_MS throughout, show the note that
# it runs without sound, and close at once when asked afterwards.
#
#   sonavik_blocked_device_test.sh E2E_LIBRARY X_CLOSE_WINDOW X_PING_WINDOW SONAVIK PING_MS
set -euo pipefail
library="$1"
closer="$2"
pinger="$3"
program="$4"
ping_ms="$5"

# shellcheck source=../../../gui/testing/e2e.sh
source "$library"
e2e_under_xvfb 90 "$0" "$@"
e2e_begin sonavik_blocked_device "$closer"

mkfifo "$E2E_WORK/device"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$E2E_WORK/device"
e2e_start_program "$program"
e2e_wait_window '^Sonavik$' 20
sleep 1

sent=0
answered=0
longest=0
# ping_for SECONDS: pings the window every 0.2 s for SECONDS.
ping_for() {
    local deadline=$(($(_e2e_now_us) + $1 * 1000000)) ms
    while [ "$(_e2e_now_us)" -lt "$deadline" ]; do
        sent=$((sent + 1))
        if ms="$("$pinger" "$E2E_WINDOW" "$ping_ms")"; then
            answered=$((answered + 1))
            if [ "$ms" -gt "$longest" ]; then longest="$ms"; fi
        fi
        sleep 0.2
    done
}

height() { xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: [0-9]*x//p'; }
laid_out_height="$(height)"
ping_for 1
e2e_click_form $((576 + 37)) $((52 + 188)) # LydMS2, "SPIL!"
ping_for 5
# The device given up, the window says so in a line under its laid-out area.
[ "$(height)" -eq $((laid_out_height + 20)) ] ||
    e2e_fail "the window is $(height) px high, not $laid_out_height + 20 with the note"
e2e_click_form $((576 + 37)) $((52 + 188))
ping_for 3
e2e_log "answered $answered of $sent pings, the slowest in $longest ms"
[ "$answered" -eq "$sent" ] || e2e_fail "$((sent - answered)) of $sent pings unanswered"

closing="$(_e2e_now_us)"
e2e_close_window
e2e_expect_clean_exit 10
e2e_log "closed $((($(_e2e_now_us) - closing) / 1000)) ms after the request"
e2e_log "passed"

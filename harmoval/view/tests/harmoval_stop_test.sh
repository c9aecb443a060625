#!/usr/bin/env bash
# Esc stops Harmoval's sound: the real program under Xvfb, its sound captured by SDL's disk
# driver. Esc during the chorale ends the sound at the device within 50 ms and ends the lesson;
# the window answers as before afterwards (the triad lesson plays, and Esc stops it too); closing
# the window during a chorale closes it within 200 ms.
# Usage: harmoval_stop_test.sh E2E_LIBRARY X_CLOSE_WINDOW HARMOVAL STOP_LIBRARY
set -euo pipefail
source "$1"
source "$4"
e2e_under_xvfb 120 "$0" "$@"
e2e_begin harmoval_stop "$2"
program="$3"
capture="$E2E_WORK/capture.raw"
rate=11025

e2e_start_capture "$E2E_WORK/device" "$capture"
e2e_start_program "$program"
e2e_wait_window '^Harmoval: Lyt til dur-treklange' 20
e2e_wait_idle 10

# Koral (BitBtn2), and Esc in its third chord.
e2e_click_form 816 296
stop_wait_sound_start "$capture" "$rate"
until [ $(($(_e2e_now_us) - STOP_START_US)) -ge 2400000 ]; do sleep 0.01; done
pressed_us="$(_e2e_now_us)"
xdotool key Escape
e2e_wait_idle 10
sleep 0.5  # the driver's last burst
stop_check "$capture" "$rate" "$pressed_us" 50 "chorale"
heard=$(($(stop_sound_bytes "$capture") - STOP_START_OFFSET))
[ "$heard" -lt $((rate * 3)) ] || e2e_fail "the chorale played on: $heard samples"

# The window answers: the triad lesson (BitBtn1) starts, and Esc stops it in its pure triad.
before="$(stat -c %s "$capture")"
e2e_click_form 816 176
more_sound() {
    [ "$(tail -c +$((before + 1)) "$capture" | LC_ALL=C tr -d '\200' | head -c 1 | wc -c)" -ge 1 ]
}
E2E_POLL_SECONDS=0.002 e2e_wait_until 10 "the triad after Esc" more_sound
sleep 0.6
pressed_us="$(_e2e_now_us)"
xdotool key Escape
e2e_wait_idle 10
# The lesson has ended with the stop: no tempered triad follows (the pure one was stopped after
# 0.6 of its 2 s; the tempered one would follow a second later).
sleep 2.5
triad="$(tail -c +$((before + 1)) "$capture" | LC_ALL=C tr -d '\200' | wc -c)"
[ "$triad" -lt $((rate * 3 / 2)) ] || e2e_fail "$triad samples of sound after the stopped triad"
e2e_log "the triad lesson ended with the stop ($triad samples heard)"

# Closing the window during a chorale closes it within 200 ms.
e2e_click_form 816 296
before="$(stat -c %s "$capture")"
E2E_POLL_SECONDS=0.002 e2e_wait_until 10 "the chorale again" more_sound
sleep 0.5
closed_us="$(_e2e_now_us)"
e2e_close_window
window_gone() { ! xdotool search --onlyvisible --name '^Harmoval: Lyt til dur-treklange' >/dev/null 2>&1; }
E2E_POLL_SECONDS=0.005 e2e_wait_until 5 "the window closed" window_gone
close_ms=$((($(_e2e_now_us) - closed_us) / 1000))
e2e_log "the window closed $close_ms ms after the request, during the chorale"
[ "$close_ms" -le 200 ] || e2e_fail "closing took $close_ms ms, more than 200 ms"
e2e_expect_clean_exit 10
e2e_stop_capture 10
e2e_log "passed"

#!/usr/bin/env bash
# Esc stops Sonavik's melody: the real program under Xvfb, its sound captured by SDL's disk
# driver. Esc a second into the built-in melody ends the sound at the device within 50 ms; the
# window answers as before afterwards ("SPIL!" plays again).
# Usage: sonavik_stop_test.sh E2E_LIBRARY X_CLOSE_WINDOW SONAVIK STOP_LIBRARY
set -euo pipefail
source "$1"
source "$4"
e2e_under_xvfb 120 "$0" "$@"
e2e_begin sonavik_stop "$2"
program="$3"
capture="$E2E_WORK/capture.raw"
rate=11025

e2e_start_capture "$E2E_WORK/device" "$capture"
e2e_start_program "$program"
e2e_wait_window '^Sonavik$' 20
e2e_wait_idle 10

click_control() { # LEFT TOP WIDTH HEIGHT, in the window's client area
    e2e_click_form $(($1 + $3 / 2)) $(($2 + $4 / 2))
}
click_control 576 52 75 377 # LydMS2, "SPIL!"
stop_wait_sound_start "$capture" "$rate"
until [ $(($(_e2e_now_us) - STOP_START_US)) -ge 1000000 ]; do sleep 0.01; done
pressed_us="$(_e2e_now_us)"
xdotool key Escape
e2e_wait_idle 10
sleep 0.5  # the driver's last burst
stop_check "$capture" "$rate" "$pressed_us" 50 "melody"

before="$(stat -c %s "$capture")"
click_control 576 52 75 377
more_sound() {
    [ "$(tail -c +$((before + 1)) "$capture" | LC_ALL=C tr -d '\200' | head -c 1 | wc -c)" -ge 1 ]
}
E2E_POLL_SECONDS=0.01 e2e_wait_until 10 "the melody after Esc" more_sound
e2e_log "SPIL! plays again after the stop"
e2e_close_window
e2e_expect_clean_exit 10
e2e_stop_capture 10
e2e_log "passed"

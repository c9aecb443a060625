#!/usr/bin/env bash
# Sonavik as a pupil plays it: the real program under Xvfb, a preset and the sample rate chosen
# by mouse, all twenty notes taken with the count slider's keys, "SPIL!" pressed, the sound
# captured by SDL's disk driver through a FIFO and compared byte for byte with the engine
# rendering the same state. Prints how long the first sample took to reach the device after the
# press, and fails beyond MAX_PRESS_TO_SOUND_MS.
#
#   sonavik_play_test.sh SONAVIK X_CLOSE_WINDOW CHECKER E2E_LIBRARY MAX_PRESS_TO_SOUND_MS
#                        STOP_LIBRARY
set -euo pipefail
program="$1"
closer="$2"
checker="$3"
library="$4"
max_press_to_sound_ms="$5"

# shellcheck source=../../../gui/testing/e2e.sh
source "$library"
# shellcheck source=../../../gui/testing/sound_stop.sh
source "$6"
e2e_under_xvfb 120 "$0" "$@"
e2e_begin sonavik_play "$closer"

capture="$E2E_WORK/capture.raw"
e2e_start_capture "$E2E_WORK/device" "$capture"
e2e_start_program "$program"
e2e_wait_window '^Sonavik$' 20
e2e_wait_idle 10

# Form coordinates of the controls' centres (the form opens at its laid-out size).
click_control() { # LEFT TOP WIDTH HEIGHT, in the window's client area
    e2e_click_form $(($1 + $3 / 2)) $(($2 + $4 / 2))
}
# Each press is handled, and what it started is over, before the next.
click_control $((16 + 8)) $((216 + 120)) 75 17 # btnPia, "Klaver", in the partials box
e2e_wait_idle 10
click_control 240 8 131 17 # BtSamplerate: 22050
e2e_wait_idle 10
click_control 240 8 131 17 # 44100
e2e_wait_idle 10
# The count slider of the melody box takes the keyboard on a click; Home is its top end, 20 notes.
click_control $((248 + 216)) $((48 + 16)) 17 65
e2e_wait_idle 10
xdotool key Home
e2e_wait_idle 10

# The first byte that is not SDL's silence is the melody's first sample.
if [ "$(stop_sound_bytes "$capture")" -ne 0 ]; then
    e2e_fail "sound before the press"
fi
pressed_us="$(_e2e_now_us)"
click_control 576 52 75 377 # LydMS2, "SPIL!"
stop_wait_sound_start "$capture" 44100
press_to_sound_ms=$(((STOP_START_US - pressed_us) / 1000))
e2e_log "press-to-sound: $press_to_sound_ms ms at the device ($(((STOP_ARRIVED_US - pressed_us) / 1000)) ms until the disk driver's burst reached the FIFO; the timer's three ticks are 600 ms of it)"

# 5.5 s at 44100 samples per second, and SDL's trailing silence.
e2e_wait_capture_bytes "$capture" 242550 20
# The melody has been heard to its end and the player has closed its idle device.
e2e_wait_idle 20
e2e_close_window
# The pupil's changes are not saved: the program asks, and they are discarded.
e2e_discard_changes '^Sonavik$' 10
e2e_expect_clean_exit 10
e2e_stop_capture 10

"$checker" "$capture" btnPia 44100 20
if [ "$press_to_sound_ms" -gt "$max_press_to_sound_ms" ]; then
    e2e_fail "press-to-sound $press_to_sound_ms ms, more than $max_press_to_sound_ms ms"
fi
e2e_log "passed"

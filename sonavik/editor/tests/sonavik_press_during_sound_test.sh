#!/usr/bin/env bash
# Sonavik as a pupil who cannot wait: "SPIL!" pressed, and pressed again while the melody sounds.
# The second press is handled once the sound has ended and starts a play sequence of its own, so
# the device plays the melody twice, one sound after the other. The sound is captured by SDL's
# disk driver through a FIFO.
#
#   sonavik_press_during_sound_test.sh SONAVIK X_CLOSE_WINDOW E2E_LIBRARY
set -euo pipefail
program="$1"
closer="$2"
library="$3"

# shellcheck source=../../../gui/testing/e2e.sh
source "$library"
e2e_under_xvfb 120 "$0" "$@"
e2e_begin sonavik_press_during_sound "$closer"

capture="$E2E_WORK/capture.raw"
e2e_start_capture "$E2E_WORK/device" "$capture"
e2e_start_program "$program"
e2e_wait_window '^Sonavik$' 20
e2e_wait_idle 10

# The centre of LydMS2, "SPIL!" (576, 52, 75 x 377).
press_play() {
    e2e_click_form 613 240
}

# The sounds in the capture: runs of the melody's bytes between SDL's silence (0x80). The one-note
# melody of start-up holds no run of a thousand 0x80 bytes; SDL pads the end of every sound with
# whole buffers of them.
sounds() {
    LC_ALL=C od -An -v -tu1 -w1 "$capture" | awk '
        $1 == 128 { silent++; if (silent >= 1000 && inSound) { inSound = 0; n++ } next }
        { silent = 0; inSound = 1 }
        END { if (inSound) n++; print n + 0 }'
}
sound_started() {
    [ "$(sounds)" -ge 1 ]
}

# The deadlines leave room for the sanitizers' builds, which render several times slower.
press_play
e2e_wait_until 30 "the first sound" sound_started
# Well inside the 5.5 s melody: a second of it (11025 one-byte samples) has reached the device.
# The disk driver writes at the pace the sound plays.
started_bytes="$(stat -c %s "$capture")"
e2e_wait_capture_bytes "$capture" $((started_bytes + 11025)) 10
e2e_log "the first sound is playing ($(stat -c %s "$capture") bytes); \"SPIL!\" pressed again"
press_play
# The first melody at 11025 samples per second, then the second after the three ticks.
two_sounds() {
    [ "$(sounds)" -ge 2 ]
}
e2e_wait_until 30 "a second sound after the first" two_sounds
e2e_log "the second sound is playing ($(stat -c %s "$capture") bytes)"
# The second melody has been heard to its end and nothing starts a third.
e2e_wait_idle 20
e2e_close_window
e2e_expect_clean_exit 10
e2e_stop_capture 10
count="$(sounds)"
e2e_log "$count sounds, $(stat -c %s "$capture") bytes captured"
[ "$count" -eq 2 ] || e2e_fail "$count sounds instead of 2"
e2e_log "passed"

#!/usr/bin/env bash
# A pupil's three lessons with the real Harmoval on a real X server (Xvfb), its sound captured by
# SDL's disk driver. The pupil clicks the triad button and listens to both triads, clicks the
# chorale button, and clicks the jazz chorale button while the chorale still plays: that click
# must wait for the chorale's end. Then the window is closed, and the capture must hold exactly
# the sixteen chords in order, the chords of each chorale following each other with no more
# silence between them than the next chord's computing time and what the player may add to it.
# Usage: harmoval_lessons_test.sh PATH-TO-e2e.sh PATH-TO-x_close_window PATH-TO-harmoval
#                                 PATH-TO-lesson_capture_check
set -euo pipefail
source "$1"
e2e_under_xvfb 150 "$0" "$@"
e2e_begin lessons "$2"
program="$3"
checker="$4"
capture="$E2E_WORK/capture.raw"

e2e_start_capture "$E2E_WORK/device" "$capture"
e2e_start_program "$program"
e2e_wait_window '^Harmoval: Lyt til dur-treklange' 20
e2e_log "window $E2E_WINDOW is up"

# The centre of a lesson button, in form coordinates (each is 129 x 97 at Left 752).
click_lesson_button() {
  e2e_click_form 816 $(($1 + 48))
}

click_lesson_button 128   # BitBtn1: the pure and the tempered triad
"$checker" --wait 2 20 "$capture"
click_lesson_button 248   # BitBtn2: Koral
"$checker" --wait 3 20 "$capture"
# About seven seconds of the chorale are still to come.
click_lesson_button 352   # BitBtn3: Jazz-koral
"$checker" --wait 16 40 "$capture"

e2e_close_window
e2e_expect_clean_exit 10
e2e_stop_capture 10
"$checker" "$capture"

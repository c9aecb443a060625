#!/usr/bin/env bash
# Sonavik with no sound device it can open: SDL asked for a driver that does not exist, or for its
# disk driver with a file that cannot be written. On a real X server (Xvfb) the pupil presses
# "SPIL!", unfolds the melody box, plays the built-in melody, presses "SPIL!" again and folds the
# box in: no message box appears, every press is over without a sound, the window keeps answering
# (each fold redraws the work area at once) and it closes when asked.
#
#   sonavik_no_device_test.sh E2E_LIBRARY X_CLOSE_WINDOW SONAVIK nodriver|unwritable
set -euo pipefail
source "$1"
e2e_under_xvfb 120 "$0" "$@"
e2e_begin "sonavik_no_device_$4" "$2"
program="$3"
e2e_no_sound_device "$4"

e2e_start_program "$program"
e2e_wait_window '^Sonavik$' 20
e2e_wait_idle 10

# The message boxes have the caption "Sonavik", which the window has too until its work changes.
messages() {
  xdotool search --onlyvisible --name '^Sonavik$' 2>/dev/null | grep -c -v -x "$E2E_WINDOW" || true
}
message_shown() { [ "$(messages)" -gt 0 ]; }
no_message() {
  if message_shown; then
    e2e_fail "a message box appeared"
  fi
}
# The work area of the four boxes (16, 48, 554 x 377).
work_area() {
  import -window "$E2E_WINDOW" -crop 554x377+16+$((48 + E2E_FORM_TOP)) +repage rgb:- 2>/dev/null | md5sum
}
type_into() { # X Y TEXT: a click into the field, its text replaced
  e2e_click_form "$1" "$2"
  xdotool key ctrl+a BackSpace
  xdotool type "$3"
}
press_play() { e2e_click_form 613 240; }  # LydMS2, 576, 52, 75 x 377

# The look-out for message boxes sees one: a modulation frequency that does not convert.
type_into 468 290 abc  # EdModulationsFrekvens in the modulation box
press_play
e2e_wait_until 5 "the field's message" message_shown
e2e_close_window "$(xdotool search --onlyvisible --name '^Sonavik$' | grep -v -x "$E2E_WINDOW" | head -n 1)"
e2e_wait_until 5 "the message's close" eval '! message_shown'
type_into 468 290 0

press_play
e2e_wait_idle 10  # the sequence's three ticks of 200 ms, and its sound that found no device
no_message

before="$(work_area)"
e2e_click_form 533 191  # MelodiStor, folded in
e2e_wait_until 5 "the melody box unfolding" eval '[ "$(work_area)" != "$before" ]'
e2e_click_form 461 260  # BTTolvin: the built-in melody, played at once
e2e_wait_idle 10
press_play
e2e_wait_idle 10
no_message

before="$(work_area)"
e2e_click_form 535 408  # MelodiStor, unfolded
e2e_wait_until 5 "the melody box folding in" eval '[ "$(work_area)" != "$before" ]'
no_message
e2e_log "every press ended without a sound and without a message"

e2e_close_window
# The pupil's changes are not saved: the program asks, and they are discarded.
e2e_discard_changes '^Sonavik$' 10
e2e_expect_clean_exit 10

#!/usr/bin/env bash
# Harmoval with no sound device it can open: SDL asked for a driver that does not exist, or for
# its disk driver with a file that cannot be written. The pupil runs all three lessons on a real X
# server (Xvfb): each shows its text and comes to its end (the text hidden again) at the lesson
# timer's pace, no message box appears, and the window still answers a close at the end.
#
#   harmoval_no_device_test.sh E2E_LIBRARY X_CLOSE_WINDOW HARMOVAL nodriver|unwritable
set -euo pipefail
source "$1"
e2e_under_xvfb 120 "$0" "$@"
e2e_begin "no_device_$4" "$2"
program="$3"
e2e_no_sound_device "$4"

e2e_start_program "$program"
e2e_wait_window '^Harmoval: Lyt til dur-treklange' 20
sleep 2  # the start-up timers' drawing is done

# The lesson text DuHoer (120, 328, 545 x 25), which covers the key row's heading while a lesson
# runs; its pixels without a lesson are the baseline.
text_area() {
  import -window "$E2E_WINDOW" -crop 545x25+120+$((328 + E2E_FORM_TOP)) +repage rgb:- 2>/dev/null | md5sum
}
baseline="$(text_area)"
text_shown() { [ "$(text_area)" != "$baseline" ]; }
text_gone() { [ "$(text_area)" = "$baseline" ]; }
message_title='^Radadiduda1$'
# The message boxes are windows of their own, titled with the application's title, "Radadiduda1".
no_message() {
  if xdotool search --onlyvisible --name "$message_title" >/dev/null 2>&1; then
    e2e_fail "a message box appeared"
  fi
}

message_shown() { xdotool search --onlyvisible --name "$message_title" >/dev/null 2>&1; }
# The look-out for message boxes sees one: a press on the fixed C's root node explains that C
# cannot be moved. Closed as a window manager would, the box lets the program go on.
e2e_click_form 144 272
e2e_wait_until 5 "the C node's message" message_shown
e2e_close_window "$(xdotool search --onlyvisible --name "$message_title" | head -n 1)"
e2e_wait_until 5 "the message's close" eval '! message_shown'

for top in 128 248 352; do  # BitBtn1 (triad), BitBtn2 (chorale), BitBtn3 (jazz chorale)
  e2e_click_form 816 $((top + 48))
  xdotool mousemove 0 0
  e2e_wait_until 5 "lesson text at $top" text_shown
  # The triad lesson has five steps of 500 ms after its first; without a device no chord takes
  # any time.
  e2e_wait_until 10 "end of the lesson at $top" text_gone
  no_message
  e2e_log "lesson at $top ended"
done

no_message
e2e_close_window
e2e_expect_clean_exit 10

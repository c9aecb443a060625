#!/usr/bin/env bash
# A pupil's three lessons with the real Harmoval on a real X server (Xvfb), its sound captured by
# SDL's disk driver. The pupil clicks the triad button and listens to both triads, clicks the
# chorale button, and clicks the jazz chorale button while the chorale still plays: that click
# must wait for the chorale's end. Then the window is closed, and the capture must hold exactly
# the sixteen chords in order.
# Usage: harmoval_lessons_test.sh PATH-TO-harmoval PATH-TO-x_close_window PATH-TO-lesson_capture_check
set -euo pipefail

if [ -z "${HARMOVAL_LESSONS_INNER:-}" ]; then
  export HARMOVAL_LESSONS_INNER=1
  exec timeout 150 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

program="$1"
closer="$2"
checker="$3"

work="$(mktemp -d)"
pid=""
reader=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$reader" ]; then kill "$reader" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The disk driver opens its file afresh, truncating it, for every sound. So it writes into a FIFO,
# and one reader collects every sound; the reader holds the FIFO open for writing as well, so it
# sees no end of file between two sounds.
mkfifo "$work/device"
cat 0<>"$work/device" >"$work/capture.raw" &
reader=$!

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/device" "$program" 2>"$work/program.err" &
pid=$!

window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Harmoval: Lyt til dur-treklange')"
window="${window%%$'\n'*}"
echo "lessons: window $window is up"

# The centre of a lesson button, in window coordinates (each is 129 x 97 at Left 752).
click_lesson_button() {
  local top="$1"
  xdotool mousemove --window "$window" 816 $((top + 48)) click 1
}

click_lesson_button 128   # BitBtn1: the pure and the tempered triad
"$checker" --wait 2 20 "$work/capture.raw"
click_lesson_button 248   # BitBtn2: Koral
"$checker" --wait 3 20 "$work/capture.raw"
# About seven seconds of the chorale are still to come.
click_lesson_button 352   # BitBtn3: Jazz-koral
"$checker" --wait 16 40 "$work/capture.raw"

"$closer" "$window"
for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "lessons: the program did not end after its window was closed" >&2
  exit 1
fi
status=0
wait "$pid" || status=$?
pid=""
if [ "$status" -ne 0 ]; then
  echo "lessons: the program ended with status $status" >&2
  cat "$work/program.err" >&2
  exit 1
fi

kill "$reader"
wait "$reader" 2>/dev/null || true
reader=""
"$checker" "$work/capture.raw"

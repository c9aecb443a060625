#!/usr/bin/env bash
# Input held during a sound is handled as soon as the handler that played it returns, with no
# later event needed: the real player, through SDL's disk driver, in a window on a real X server.
# During the sound the test clicks the window's field, types into it and asks the window to close, as the
# desktop's close button does, and then sends nothing more. The window must show the typing and
# close within MAX_DELAY_MS of the sound's end.
#
#   held_input_test.sh E2E_LIBRARY X_CLOSE_WINDOW PROBE MAX_DELAY_MS
set -euo pipefail
library="$1"
closer="$2"
probe="$3"
max_delay_ms="$4"

# shellcheck source=../testing/e2e.sh
source "$library"
e2e_under_xvfb 60 "$0" "$@"
e2e_begin held_input "$closer"

capture="$E2E_WORK/capture.raw"
report="$E2E_WORK/report.txt"
e2e_start_capture "$E2E_WORK/device" "$capture"
# The probe's stdout is its report.
e2e_start_program bash -c 'exec "$0" 3000 >"$1"' "$probe" "$report"
e2e_wait_window '^held_input_probe$' 20
xdotool windowactivate --sync "$E2E_WINDOW" 2>/dev/null || true
sleep 0.5

e2e_click 120 25
# The sound has begun at the device once a byte other than SDL's silence arrives.
sound_arrived() {
    [ "$(LC_ALL=C tr -d '\200' <"$capture" | head -c 1 | wc -c)" -ge 1 ]
}
e2e_wait_until 10 "the sound" sound_arrived
e2e_click 120 75
xdotool type --delay 20 777
grep -q '^sound ended' "$report" && e2e_fail "the sound ended before the input was sent"
# The close ends the sound at once; the typing is still handled before it.
e2e_close_window

# Nothing more is sent: the window closes by itself once the sound has ended.
e2e_expect_clean_exit 10
e2e_stop_capture 10

ended="$(sed -n 's/^sound ended //p' "$report")"
typed="$(sed -n 's/^typed 777 at //p' "$report")"
closed="$(sed -n 's/^closed at //p' "$report")"
[ -n "$ended" ] || e2e_fail "no end of the sound in the report: $(cat "$report")"
[ -n "$typed" ] || e2e_fail "the field never showed 777: $(cat "$report")"
[ -n "$closed" ] || e2e_fail "no close in the report: $(cat "$report")"
[ "$typed" -ge "$ended" ] || e2e_fail "typing handled during the sound: $(cat "$report")"
[ "$closed" -ge "$typed" ] || e2e_fail "the close came before the typing: $(cat "$report")"
e2e_log "typing handled $((typed - ended)) ms and the close $((closed - ended)) ms after the sound"
if [ $((closed - ended)) -gt "$max_delay_ms" ]; then
    e2e_fail "closed $((closed - ended)) ms after the sound, more than $max_delay_ms ms"
fi
e2e_log "passed"

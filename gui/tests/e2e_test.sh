#!/usr/bin/env bash
# The end-to-end library's own contract, where it needs no X server: the capture keeps every byte
# of every sound in order up to its end, the waits keep their deadlines, a failing program fails
# the test with its error output, and the clean-up stops what was started.
# Usage: e2e_test.sh PATH-TO-e2e.sh
set -euo pipefail
library="$1"
source "$library"

failures=0
check() {
    local what="$1"
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what" >&2
        failures=$((failures + 1))
    fi
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Two sounds written by two openings of the FIFO, as SDL's disk driver writes them, then more than
# a pipe holds written just before the capture stops: all of it arrives, in order.
status=0
(
    e2e_begin capture /bin/false
    e2e_start_capture "$E2E_WORK/device" "$scratch/capture.raw"
    if [ "$SDL_AUDIODRIVER" != disk ] || [ "$SDL_DISKAUDIOFILE" != "$E2E_WORK/device" ]; then
        e2e_fail "the SDL disk driver is not set up"
    fi
    head -c 5000 /dev/urandom >"$scratch/first"
    head -c 300000 /dev/urandom >"$scratch/second"
    e2e_start_program bash -c 'cat "$1" >"$SDL_DISKAUDIOFILE"; cat "$2" >"$SDL_DISKAUDIOFILE"' \
        sound "$scratch/first" "$scratch/second"
    e2e_wait_capture_bytes "$scratch/capture.raw" 5000 10
    e2e_expect_clean_exit 10
    e2e_stop_capture 10
) || status=$?
check "a capture runs and stops cleanly" [ "$status" -eq 0 ]
cat "$scratch/first" "$scratch/second" >"$scratch/expected"
check "the capture holds both sounds whole and in order" \
    cmp -s "$scratch/capture.raw" "$scratch/expected"

# A wait that is not met fails the script with status 1 at its deadline, saying what it waited
# for.
start=$SECONDS
status=0
(
    e2e_begin deadline /bin/false
    : >"$scratch/empty.raw"
    e2e_wait_capture_bytes "$scratch/empty.raw" 10 2
    echo "not reached"
) >"$scratch/deadline.out" 2>&1 || status=$?
elapsed=$((SECONDS - start))
check "an unmet wait exits with status 1" [ "$status" -eq 1 ]
check "an unmet wait ends at its deadline ($elapsed s)" test "$elapsed" -ge 1 -a "$elapsed" -le 4
check "an unmet wait says what it waited for" \
    grep -q "^deadline: 10 bytes of sound in .*: not within 2 s$" "$scratch/deadline.out"
check "nothing runs after a failed wait" bash -c "! grep -q 'not reached' '$scratch/deadline.out'"

# A program that fails fails the test, with what it wrote on stderr.
status=0
(
    e2e_begin status /bin/false
    e2e_start_program bash -c 'echo "something broke" >&2; exit 3'
    e2e_expect_clean_exit 10
) >"$scratch/status.out" 2>&1 || status=$?
check "a program's failure fails the test" [ "$status" -eq 1 ]
check "its status is named" grep -q "^status: the program ended with status 3$" "$scratch/status.out"
check "its error output is shown" grep -q "^something broke$" "$scratch/status.out"

# A program that ends before its window appears fails the wait at once, not at the deadline.
start=$SECONDS
status=0
(
    e2e_begin window /bin/false
    e2e_start_program false
    e2e_wait_window '^No such window$' 30
) >"$scratch/window.out" 2>&1 || status=$?
elapsed=$((SECONDS - start))
check "a program gone before its window fails the wait" [ "$status" -eq 1 ]
check "... within seconds ($elapsed s)" [ "$elapsed" -le 5 ]
check "... saying so" grep -q "^window: the program ended before" "$scratch/window.out"

# An idle wait lasts as long as the program works (here 1.5 s of it, then rest), and fails at its
# deadline, saying so, for a program that never rests.
busy_then_rest='end=$((${EPOCHREALTIME//[!0-9]/} + 1500000))
while [ "${EPOCHREALTIME//[!0-9]/}" -lt "$end" ]; do :; done
exec sleep 300'
start_us="$(_e2e_now_us)"
status=0
(
    e2e_begin idle /bin/false
    e2e_start_program bash -c "$busy_then_rest"
    e2e_wait_idle 10
) >"$scratch/idle.out" 2>&1 || status=$?
elapsed_ms=$((($(_e2e_now_us) - start_us) / 1000))
check "an idle wait ends once the program rests" [ "$status" -eq 0 ]
check "... not before its work is done ($elapsed_ms ms)" \
    test "$elapsed_ms" -ge 1700 -a "$elapsed_ms" -le 6000
start=$SECONDS
status=0
(
    e2e_begin busy /bin/false
    e2e_start_program bash -c 'while :; do :; done'
    e2e_wait_idle 2
) >"$scratch/busy.out" 2>&1 || status=$?
elapsed=$((SECONDS - start))
check "an idle wait on a program that never rests fails at its deadline ($elapsed s)" \
    test "$status" -eq 1 -a "$elapsed" -ge 1 -a "$elapsed" -le 4
check "... saying what it waited for" \
    grep -q "^busy: the program idle for 300 ms: not within 2 s$" "$scratch/busy.out"

# The clean-up stops a program that still runs and removes the work folder.
(
    e2e_begin cleanup /bin/false
    e2e_start_program sleep 300
    e2e_wait_until 5 "the program running" grep -qx sleep "/proc/$E2E_PID/comm"
    echo "$E2E_PID" >"$scratch/pid"
    echo "$E2E_WORK" >"$scratch/work"
)
pid="$(cat "$scratch/pid")"
check "the clean-up stops the program" bash -c "! kill -0 $pid 2>/dev/null"
check "the clean-up removes the work folder" [ ! -e "$(cat "$scratch/work")" ]

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi

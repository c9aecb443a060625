# shellcheck shell=bash
# Timing a sound's start and its stop at the device from a capture of SDL's disk driver (sourced
# after e2e.sh). The driver writes the device's bytes at the pace they play, through a stdio
# buffer of a few kilobytes, so they reach the FIFO in bursts; a byte's time at the device is
# worked out from a burst's arrival and the bytes that arrived after it, one per sample.
#
#   stop_wait_sound_start CAPTURE RATE   waits for the first byte that is not SDL's silence and
#                                        sets STOP_START_US (its time at the device),
#                                        STOP_START_OFFSET (its place in the capture) and
#                                        STOP_ARRIVED_US (when its burst reached the capture)
#   stop_sound_bytes CAPTURE             prints the offset one past the last byte that is not
#                                        SDL's silence (0 for none)

stop_wait_sound_start() {
    local capture="$1" rate="$2"
    _stop_sound_arrived() {
        [ "$(LC_ALL=C tr -d '\200' <"$1" | head -c 1 | wc -c)" -ge 1 ]
    }
    E2E_POLL_SECONDS=0.002 e2e_wait_until 20 "sound" _stop_sound_arrived "$capture"
    local arrived_us arrived_bytes line
    arrived_us="$(_e2e_now_us)"
    arrived_bytes="$(stat -c %s "$capture")"
    line="$(head -c "$arrived_bytes" "$capture" | LC_ALL=C od -An -v -tu1 -w1 |
        grep -n -v '^ *128$' | head -n 1 | cut -d: -f1 || true)"
    [ -n "$line" ] || e2e_fail "the first sample is not in the bytes that arrived"
    STOP_START_OFFSET=$((line - 1))
    STOP_START_US=$((arrived_us - (arrived_bytes - STOP_START_OFFSET) * 1000000 / rate))
    STOP_ARRIVED_US="$arrived_us"
}

stop_sound_bytes() {
    local last
    last="$(LC_ALL=C od -An -v -tu1 -w1 <"$1" | grep -n -v '^ *128$' | tail -n 1 |
        cut -d: -f1 || true)"
    echo "${last:-0}"
}

# stop_check CAPTURE RATE PRESSED_US MAX_MS WHAT
#   Once the capture has settled: the sound that began at STOP_START_OFFSET, and played without a
#   break, must have ended at the device within MAX_MS of the program's stop, counted in the
#   device's own samples: the program says how much of the sound the device had played at its
#   last stop (from the sound's first sample on; see HS_REPORT_SOUND_STOP below), and the capture
#   where the sound ended. So a loaded machine that is slow to hand the program its Esc, or to poll the capture,
#   does not count. The stop itself must have come within a second of PRESSED_US (wall time: the
#   program took the key at all while the sound played). Prints the delay.
stop_check() {
    local capture="$1" rate="$2" pressed_us="$3" max_ms="$4" what="$5"
    local err="$E2E_WORK/program.err" stopped_at end after_ms pressed_at
    _stop_reported() { grep -q '^sound-stop ' "$1"; }
    e2e_wait_until 10 "$what: the program's stop" _stop_reported "$err"
    stopped_at="$(grep '^sound-stop ' "$err" | tail -n 1 | cut -d' ' -f2)"
    [ "$stopped_at" -ge 0 ] || e2e_fail "$what: the stop came with no sound at the device"
    pressed_at=$(((pressed_us - STOP_START_US) * rate / 1000000))
    if [ $((stopped_at - pressed_at)) -gt "$rate" ]; then
        e2e_fail "$what: the program stopped the sound $(((stopped_at - pressed_at) * 1000 / rate)) ms after Esc"
    fi
    end="$(stop_sound_bytes "$capture")"
    after_ms=$(((end - STOP_START_OFFSET - stopped_at) * 1000 / rate))
    e2e_log "$what: the sound ended at the device $after_ms ms after the stop"
    if [ "$after_ms" -gt "$max_ms" ]; then
        e2e_fail "$what: the device played $after_ms ms of the sound after the stop, more than $max_ms ms"
    fi
}

# The programs started after this library is sourced say where the device's clock stood at each
# stop of a sound ("sound-stop <samples>" on their stderr).
export HS_REPORT_SOUND_STOP=1

# shellcheck shell=bash
# The scaffolding of the end-to-end tests of both programs: the real program on a real X server
# (Xvfb), its window found by its caption and clicked with xdotool, closed the way a window
# manager's close button closes it, and its sound captured through SDL's disk driver.
#
# CMake knows this file as GUI_E2E_LIBRARY and the window-close tool as the target
# x_close_window; a test passes both to its script:
#
#   add_test(NAME harmoval_smoke
#     COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/harmoval_smoke_test.sh ${GUI_E2E_LIBRARY}
#             $<TARGET_FILE:x_close_window> $<TARGET_FILE:harmoval>)
#   set_tests_properties(harmoval_smoke PROPERTIES TIMEOUT 90 LABELS x11
#     ENVIRONMENT "LSAN_OPTIONS=${GUI_LSAN_OPTIONS}")
#
# and the script sources it and calls, in this order:
#
#   set -euo pipefail
#   source "$1"
#   e2e_under_xvfb 60 "$0" "$@"      # the script again, under its own X server
#   e2e_begin smoke "$2"
#   e2e_start_capture "$E2E_WORK/device" "$E2E_WORK/capture.raw"   # only for a test of the sound
#   e2e_start_program "$3"
#   e2e_wait_window '^Harmoval: Lyt til dur-treklange' 20
#   e2e_wait_idle 10                 # the start-up drawing is done
#   e2e_click_form 816 176
#   e2e_wait_capture_bytes "$E2E_WORK/capture.raw" 50000 20
#   e2e_close_window
#   e2e_expect_clean_exit 10
#   e2e_stop_capture 10
#
# (harmoval/view/tests/harmoval_smoke_test.sh, harmoval_lessons_test.sh and
# sonavik/editor/tests/sonavik_play_test.sh are such scripts.)
#
# A script waits for what it needs to be true, never for a fixed time: e2e_wait_until polls a
# condition, e2e_wait_idle waits until the program has handled all it was sent. Every wait has a
# deadline in whole seconds. A function that fails prints "NAME: why" on stderr
# and exits the script with status 1. On any exit, the trap set by e2e_begin stops what the
# library started (the program, the capture's reader), shows the program's error output if the
# script is failing, and removes the work folder.
#
# Needs bash 5, Xvfb with xauth (through on_xvfb.sh, beside this file), xdotool and coreutils'
# timeout. Functions and variables of the library start with e2e_ / E2E_; those starting with
# _e2e_ / _E2E_ are its own.

_E2E_LIBRARY_DIR="$(dirname "$(realpath "${BASH_SOURCE[0]}")")"

# e2e_under_xvfb SECONDS SCRIPT [ARGS...]
#   Unless the script already runs under the X server this library started, runs SCRIPT ARGS
#   again under a new Xvfb (on_xvfb.sh: the server picks a free display; the screen is
#   E2E_SCREEN, by default 1280x1024x24), all of it ended after SECONDS, and does not return:
#   the script exits with the inner run's status (124 when the SECONDS ran out). Under the
#   server it returns 0 at once.
#   Exports E2E_UNDER_XVFB=1 to the inner run.
e2e_under_xvfb() {
    local seconds="$1"
    shift
    if [ -n "${E2E_UNDER_XVFB:-}" ]; then
        return 0
    fi
    export E2E_UNDER_XVFB=1
    exec timeout "$seconds" "$_E2E_LIBRARY_DIR/on_xvfb.sh" "${E2E_SCREEN:-1280x1024x24}" "$@"
}

# e2e_begin NAME X_CLOSE_WINDOW
#   Starts a test: NAME heads its messages, X_CLOSE_WINDOW is the path of the x_close_window tool
#   (gui/testing) that e2e_close_window uses. Makes a fresh work folder, E2E_WORK, and sets the
#   EXIT trap that cleans up (see above); a script that sets its own EXIT trap must call
#   e2e_cleanup from it. Sets E2E_NAME, E2E_WORK; E2E_PID, E2E_WINDOW, E2E_READER and
#   E2E_CAPTURE_FD start empty.
e2e_begin() {
    E2E_NAME="$1"
    E2E_CLOSER="$2"
    E2E_WORK="$(mktemp -d)"
    E2E_PID=""
    E2E_WINDOW=""
    E2E_READER=""
    E2E_CAPTURE_FD=""
    # Copies of this shell (a background child in the instant before it execs) inherit the trap;
    # only the shell that began the test cleans up.
    _E2E_SHELL="$BASHPID"
    trap e2e_cleanup EXIT
}

# e2e_log MESSAGE...
#   Prints "NAME: MESSAGE" on stdout.
e2e_log() {
    echo "$E2E_NAME: $*"
}

# e2e_fail MESSAGE...
#   Prints "NAME: MESSAGE" on stderr and exits the script with status 1.
e2e_fail() {
    echo "$E2E_NAME: $*" >&2
    exit 1
}

# The time in microseconds, for deadlines finer than bash's SECONDS.
_e2e_now_us() {
    echo "${EPOCHREALTIME//[!0-9]/}"
}

# e2e_wait_until SECONDS WHAT COMMAND [ARGS...]
#   Runs COMMAND every E2E_POLL_SECONDS (by default 0.1 s) until it succeeds, and returns 0 then.
#   When SECONDS pass first, fails with "WHAT: not within SECONDS s". COMMAND's output is left as
#   it is; COMMAND may itself fail the script at once (with e2e_fail) when waiting is pointless.
#   A wait that times something polls more often: E2E_POLL_SECONDS=0.002 e2e_wait_until ...
e2e_wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$(($(_e2e_now_us) + seconds * 1000000))
    until "$@"; do
        if [ "$(_e2e_now_us)" -ge "$deadline" ]; then
            e2e_fail "$what: not within $seconds s"
        fi
        sleep "${E2E_POLL_SECONDS:-0.1}"  # the poll interval, not a wait of its own
    done
}

# e2e_start_program PROGRAM [ARGS...]
#   Starts the program under test in the background with the environment as it stands (the
#   SDL variables of e2e_start_capture included). Its stderr goes to E2E_WORK/program.err, which
#   is shown when the test fails. Sets E2E_PID. One program at a time.
e2e_start_program() {
    # The child becomes the program itself (exec), so that E2E_PID is the program's pid and no
    # copy of this shell, with its EXIT trap, lives on beside it.
    (
        trap - EXIT
        if [ -n "$E2E_CAPTURE_FD" ]; then
            # The program opens the FIFO itself for every sound; it must not also hold the end
            # that e2e_stop_capture closes, or the reader would never see the end.
            exec {E2E_CAPTURE_FD}>&-
        fi
        exec "$@" 2>"$E2E_WORK/program.err"
    ) &
    E2E_PID=$!
}

# Whether the program of e2e_start_program is still running.
_e2e_program_runs() {
    [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null
}

# e2e_wait_window CAPTION_REGEX SECONDS
#   Waits until a visible (mapped) window whose caption matches the extended regular expression
#   CAPTION_REGEX exists, and sets E2E_WINDOW to its X window id (the first, if several match).
#   Fails when SECONDS pass first, or at once when the program of e2e_start_program ends.
e2e_wait_window() {
    local regex="$1" seconds="$2"
    _e2e_window_found() {
        _E2E_FOUND="$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)"
        [ -n "$_E2E_FOUND" ] && return 0
        if [ -n "$E2E_PID" ] && ! _e2e_program_runs; then
            e2e_fail "the program ended before a window named '$1' appeared"
        fi
        return 1
    }
    e2e_wait_until "$seconds" "a window named '$regex'" _e2e_window_found "$regex"
    E2E_WINDOW="${_E2E_FOUND%%$'\n'*}"
}

# The CPU time in nanoseconds that the threads of the program of e2e_start_program have used so
# far: the sum of the first field of each thread's schedstat. A thread that ends between the
# listing and the reading is left out, which changes the sum as a new thread's work does.
_e2e_program_cpu_ns() {
    local sum=0 file used
    for file in /proc/"$E2E_PID"/task/*/schedstat; do
        { read -r used _ <"$file"; } 2>/dev/null || continue
        sum=$((sum + used))
    done
    echo "$sum"
}

# e2e_wait_idle SECONDS [QUIET_MS]
#   Waits until no thread of the program of e2e_start_program has run for QUIET_MS (by default
#   300) milliseconds: it has read every event sent to it so far (an event waiting in its socket
#   wakes it at once), handled it, painted what changed and finished what that started (a sound
#   playing, a device still open, a rendering, a timer's steps closer together than QUIET_MS).
#   The 300 ms outlast the programs' own short timers (Harmoval's start-up ticks of 50 and 200 ms,
#   Sonavik's play ticks of 200 ms) and fit between the blinks of a text cursor. Fails when SECONDS
#   pass first, or at once when the program ends.
e2e_wait_idle() {
    local seconds="$1" quiet_ms="${2:-300}"
    if [ -z "$E2E_PID" ]; then
        e2e_fail "no program was started"
    fi
    _E2E_CPU_NS="$(_e2e_program_cpu_ns)"
    _E2E_QUIET_SINCE_US="$(_e2e_now_us)"
    _e2e_program_idle() {
        if ! _e2e_program_runs; then
            e2e_fail "the program ended before it was idle"
        fi
        local used now
        used="$(_e2e_program_cpu_ns)"
        now="$(_e2e_now_us)"
        if [ "$used" != "$_E2E_CPU_NS" ]; then
            _E2E_CPU_NS="$used"
            _E2E_QUIET_SINCE_US="$now"
            return 1
        fi
        [ $((now - _E2E_QUIET_SINCE_US)) -ge $(($1 * 1000)) ]
    }
    E2E_POLL_SECONDS=0.05 e2e_wait_until "$seconds" "the program idle for $quiet_ms ms" \
        _e2e_program_idle "$quiet_ms"
}

# e2e_window_name [WINDOW]
#   Prints the caption of WINDOW (by default E2E_WINDOW), exactly, without a newline.
e2e_window_name() {
    local name
    name="$(xdotool getwindowname "${1:-$E2E_WINDOW}")" || e2e_fail "the window has no name"
    printf '%s' "$name"
}

# e2e_click X Y [WINDOW]
#   Moves the pointer to (X, Y) in the client coordinates of WINDOW (by default E2E_WINDOW) and
#   clicks the left button there, as the pupil does. Returns when xdotool has sent the click, not
#   when the program has handled it.
e2e_click() {
    xdotool mousemove --window "${3:-$E2E_WINDOW}" "$1" "$2" click 1 ||
        e2e_fail "cannot click at $1,$2"
}

# E2E_FORM_TOP
#   How far below the top of a program window's client area its laid-out form begins: the height
#   of the menu bar above it (app::kMenuBarHeight in app/program_window.h).
E2E_FORM_TOP=20

# e2e_click_form X Y [WINDOW]
#   As e2e_click, at (X, Y) in the coordinates of the laid-out form below the menu bar, where the
#   controls' given geometry lies.
e2e_click_form() {
    e2e_click "$1" $(($2 + E2E_FORM_TOP)) "${3:-$E2E_WINDOW}"
}

# e2e_discard_changes CAPTION_REGEX SECONDS
#   After a close request to a window with unsaved work: waits until its question (a second
#   visible window whose caption matches CAPTION_REGEX) appears, and answers "Kassér" (Alt+K), so
#   the program ends without saving.
e2e_discard_changes() {
    local regex="$1" seconds="$2" box=""
    local deadline=$(($(_e2e_now_us) + seconds * 1000000))
    while :; do
        box="$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | grep -v -x "$E2E_WINDOW" |
            head -n 1 || true)"
        [ -n "$box" ] && break
        if [ "$(_e2e_now_us)" -ge "$deadline" ]; then
            e2e_fail "no question '$regex' about unsaved changes within $seconds s"
        fi
        sleep 0.1
    done
    xdotool windowfocus --sync "$box" key --clearmodifiers alt+k ||
        e2e_fail "cannot answer the question about unsaved changes"
}

# e2e_close_window [WINDOW]
#   Asks WINDOW (by default E2E_WINDOW) to close as a window manager's close button does (a
#   WM_DELETE_WINDOW message). Returns when the request is sent; see e2e_expect_clean_exit.
e2e_close_window() {
    "$E2E_CLOSER" "${1:-$E2E_WINDOW}" || e2e_fail "cannot ask the window to close"
}

# e2e_expect_clean_exit SECONDS
#   Waits for the program of e2e_start_program to end, and returns 0 if it ended with status 0.
#   Fails if it is still running after SECONDS, or ended with another status (its error output
#   is shown). Clears E2E_PID.
e2e_expect_clean_exit() {
    local seconds="$1"
    if [ -z "$E2E_PID" ]; then
        e2e_fail "no program was started"
    fi
    _e2e_program_ended() { ! _e2e_program_runs; }
    e2e_wait_until "$seconds" "the end of the program" _e2e_program_ended
    local status=0
    wait "$E2E_PID" || status=$?
    E2E_PID=""
    if [ "$status" -ne 0 ]; then
        e2e_fail "the program ended with status $status"
    fi
}

# e2e_start_capture FIFO OUTFILE
#   Captures every sound that programs started afterwards play: exports SDL_AUDIODRIVER=disk and
#   SDL_DISKAUDIOFILE=FIFO, makes FIFO (a named pipe) unless it exists, and starts one reader that
#   appends everything written into it to OUTFILE, in order. SDL's disk driver opens its file
#   afresh for every sound and pads each sound with whole buffers of its own silence (0x80); the
#   library holds the FIFO open for writing, so the reader sees no end between two sounds. Sets
#   E2E_READER (the reader's pid) and E2E_CAPTURE_FD (the library's end of the FIFO).
#   One capture at a time.
e2e_start_capture() {
    local fifo="$1" out="$2"
    if [ ! -p "$fifo" ]; then
        mkfifo "$fifo"
    fi
    # The reader is started first, so it does not inherit the library's end of the FIFO; each
    # open waits for the other.
    (
        trap - EXIT
        exec cat <"$fifo" >"$out"
    ) &
    E2E_READER=$!
    exec {E2E_CAPTURE_FD}>"$fifo"
    export SDL_AUDIODRIVER=disk
    export SDL_DISKAUDIOFILE="$fifo"
}

# e2e_no_sound_device CASE
#   Leaves programs started afterwards no sound device they can open: CASE "nodriver" asks SDL for
#   a driver that does not exist, "unwritable" for its disk driver with a file that cannot be
#   written. Exports SDL_AUDIODRIVER (and SDL_DISKAUDIOFILE); fails for any other CASE.
e2e_no_sound_device() {
    case "$1" in
    nodriver) export SDL_AUDIODRIVER=no_such_driver ;;
    unwritable)
        export SDL_AUDIODRIVER=disk
        export SDL_DISKAUDIOFILE=/proc/no/such/folder/sound.raw
        ;;
    *) e2e_fail "unknown device case $1" ;;
    esac
}

# e2e_wait_capture_bytes OUTFILE COUNT SECONDS
#   Waits until OUTFILE holds at least COUNT bytes; fails when SECONDS pass first. (The count
#   includes SDL's silence; a test that knows its sounds checks their bytes itself.)
e2e_wait_capture_bytes() {
    local out="$1" count="$2" seconds="$3"
    _e2e_has_bytes() {
        [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ]
    }
    e2e_wait_until "$seconds" "$count bytes of sound in $out" _e2e_has_bytes "$out" "$count"
}

# e2e_stop_capture [SECONDS]
#   Ends the capture of e2e_start_capture once every byte written has reached OUTFILE: closes the
#   library's end of the FIFO and waits for the reader to drain it and end, which it does when no
#   program holds the FIFO open any more. Call it after the programs that play have ended.
#   Fails if the reader has not ended after SECONDS (by default 10). Clears E2E_READER and
#   E2E_CAPTURE_FD.
e2e_stop_capture() {
    local seconds="${1:-10}"
    if [ -n "$E2E_CAPTURE_FD" ]; then
        exec {E2E_CAPTURE_FD}>&-
        E2E_CAPTURE_FD=""
    fi
    if [ -z "$E2E_READER" ]; then
        return 0
    fi
    _e2e_reader_ended() {
        ! kill -0 "$E2E_READER" 2>/dev/null
    }
    e2e_wait_until "$seconds" "the end of the capture (a program still holds the FIFO?)" \
        _e2e_reader_ended
    wait "$E2E_READER" 2>/dev/null || true
    E2E_READER=""
}

# e2e_cleanup
#   The EXIT trap of e2e_begin: stops the program and the reader if they still run, shows the
#   program's error output when the script exits with a failure, removes E2E_WORK. Keeps the
#   script's exit status.
e2e_cleanup() {
    local status=$?
    if [ "$BASHPID" != "$_E2E_SHELL" ]; then
        return "$status"
    fi
    if _e2e_program_runs; then
        kill "$E2E_PID" 2>/dev/null || true
        wait "$E2E_PID" 2>/dev/null || true
    fi
    E2E_PID=""
    if [ -n "${E2E_CAPTURE_FD:-}" ]; then
        exec {E2E_CAPTURE_FD}>&-
        E2E_CAPTURE_FD=""
    fi
    if [ -n "${E2E_READER:-}" ]; then
        kill "$E2E_READER" 2>/dev/null || true
        wait "$E2E_READER" 2>/dev/null || true
        E2E_READER=""
    fi
    if [ "$status" -ne 0 ] && [ -s "$E2E_WORK/program.err" ]; then
        echo "$E2E_NAME: the program's error output:" >&2
        cat "$E2E_WORK/program.err" >&2
    fi
    rm -rf "$E2E_WORK"
    return "$status"
}

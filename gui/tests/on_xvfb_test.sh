#!/usr/bin/env bash
# The X server launcher of the window tests: servers started at the same moment each take a
# display of their own and let only their own clients in, the command's status comes back, and a
# server that cannot start says why instead of leaving the command to find no display.
#
#   on_xvfb_test.sh PATH-TO-on_xvfb.sh
set -uo pipefail
launcher="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "on_xvfb_test: $*" >&2
    exit 1
}

# Each run notes its display, proves it can talk to that server with its cookie, and holds the
# server until all have started, so that every one of them is running at once.
runs=6
for n in $(seq "$runs"); do
    "$launcher" 320x200x24 bash -c '
        xdpyinfo >/dev/null || exit 10
        XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 && exit 11
        echo "$DISPLAY" >"$1/display.$2"
        until [ "$(ls "$1" | grep -c "^display\.")" -ge "$3" ]; do sleep 0.05; done
    ' - "$work" "$n" "$runs" >"$work/out.$n" 2>&1 &
done
for n in $(seq "$runs"); do
    wait -n || { cat "$work"/out.* >&2; fail "a run failed (10: no connection, 11: let in without its cookie)"; }
done
distinct=$(cat "$work"/display.* | sort -u | wc -l)
[ "$distinct" -eq "$runs" ] || fail "$runs servers at once shared displays: $(cat "$work"/display.* | tr '\n' ' ')"

# The command's own status, and the server gone with the run.
"$launcher" 320x200x24 bash -c 'echo "$DISPLAY" >"$1"; exit 7' - "$work/last" 2>/dev/null
status=$?
[ "$status" -eq 7 ] || fail "the command's status 7 came back as $status"
last="$(cat "$work/last")"
[ ! -e "/tmp/.X${last#:}-lock" ] || fail "the server of $last outlived its run"

# A server that cannot start: no command runs, and the server's reason is shown.
"$launcher" not-a-screen touch "$work/ran" 2>"$work/err"
status=$?
[ "$status" -ne 0 ] || fail "a server that could not start was reported as success"
[ ! -e "$work/ran" ] || fail "the command ran without a server"
grep -q "did not start" "$work/err" || fail "no reason given: $(cat "$work/err")"
echo "on_xvfb_test: passed"

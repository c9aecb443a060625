#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) and exits with the command's status.
#
#   on_xvfb.sh SCREEN COMMAND [ARGS...]      SCREEN as WIDTHxHEIGHTxDEPTH, e.g. 1280x1024x24
#
# The server picks a free display itself (-displayfd): it takes a display only when its lock file
# and every one of its sockets are its own, so tests started at the same moment never meet on one,
# not even from a chroot that shares the machine's abstract sockets but not its /tmp. COMMAND starts
# once the server has said which display it took, which it does when it accepts connections.
# The server does not reset when its last client leaves (-noreset): a test's short-lived clients
# (xdotool, the accessibility bus) come and go before and between the programs it starts, and a
# reset would clear the root window's properties under them. Clients get in with a cookie made
# for this run alone (in XAUTHORITY). When COMMAND fails, the
# server's own log follows on stderr, so that a server that could not start or went away says so.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: on_xvfb.sh SCREEN COMMAND [ARGS...]" >&2
    exit 2
fi
screen="$1"
shift

work="$(mktemp -d "${TMPDIR:-/tmp}/hs-xvfb.XXXXXX")" || exit 1
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

show_server_log() {
    echo "on_xvfb.sh: $1; the X server's log:" >&2
    sed 's/^/    /' "$work/xvfb.log" >&2
}

# A cookie for any display number (family "wild"): the number is known only once the server runs.
auth="$work/Xauthority"
: >"$auth"
echo "ffff 0000  0000  0012 $(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n') 0010 $(mcookie)" |
    xauth -q -f "$auth" nmerge - || {
    echo "on_xvfb.sh: could not write the X authority file" >&2
    exit 1
}

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$auth" \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
display=""
read -r -t 60 display <"$work/display"
if ! [[ "$display" =~ ^[0-9]+$ ]]; then
    show_server_log "the X server did not start"
    exit 1
fi

DISPLAY=":$display" XAUTHORITY="$auth" "$@"
status=$?
if [ "$status" -ne 0 ]; then
    if ! kill -0 "$server" 2>/dev/null; then
        show_server_log "the X server on :$display ended before the command did (status $status)"
    else
        show_server_log "the command ended with status $status on :$display"
    fi
fi
exit "$status"

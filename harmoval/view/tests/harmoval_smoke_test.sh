#!/usr/bin/env bash
# Starts the real Harmoval on a real X server (Xvfb), waits for its window by name, checks the
# caption, closes the window as a window manager would and expects the program to end cleanly.
# Usage: harmoval_smoke_test.sh PATH-TO-e2e.sh PATH-TO-x_close_window PATH-TO-harmoval
set -euo pipefail
source "$1"
e2e_under_xvfb 60 "$0" "$@"
e2e_begin smoke "$2"
program="$3"
expected="Harmoval: Lyt til dur-treklange i forskellige stemninger!$(printf '%59s' '')Musik i skolen"

e2e_start_program "$program"
e2e_wait_window '^Harmoval: Lyt til dur-treklange' 20
name="$(e2e_window_name)"
if [ "$name" != "$expected" ]; then
  e2e_fail "window caption is '$name'"
fi
e2e_log "window $E2E_WINDOW is up: '$name'"

e2e_close_window
e2e_expect_clean_exit 10
e2e_log "closed, status 0"

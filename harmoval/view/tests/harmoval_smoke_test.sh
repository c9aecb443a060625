#!/usr/bin/env bash
# Starts the real Harmoval on a real X server (Xvfb), waits for its window by name, checks the
# caption, closes the window as a window manager would and expects the program to end cleanly.
# Usage: harmoval_smoke_test.sh PATH-TO-harmoval PATH-TO-x_close_window
set -euo pipefail

if [ -z "${HARMOVAL_SMOKE_INNER:-}" ]; then
  export HARMOVAL_SMOKE_INNER=1
  exec timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

program="$1"
closer="$2"
expected="Harmoval: Lyt til dur-treklange i forskellige stemninger!$(printf '%59s' '')Musik i skolen"

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window="$(timeout 20 xdotool search --sync --name '^Harmoval: Lyt til dur-treklange')"
window="${window%%$'\n'*}"
name="$(xdotool getwindowname "$window")"
if [ "$name" != "$expected" ]; then
  echo "smoke: window caption is '$name'" >&2
  exit 1
fi
echo "smoke: window $window is up: '$name'"

"$closer" "$window"
for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "smoke: the program did not end after its window was closed" >&2
  exit 1
fi
trap - EXIT
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "smoke: the program ended with status $status" >&2
  exit 1
fi
echo "smoke: closed, status 0"

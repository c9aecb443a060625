#!/usr/bin/env bash
# Runs atspi_check.py for one program on its own X server (Xvfb), its own session D-Bus and its
# own runtime folder, so that the accessibility bus of one run never meets another's.
#
#   atspi_check.sh harmoval|sonavik PROGRAM [--count-only]
set -euo pipefail
here="$(dirname "$(realpath "$0")")"
runtime="$(mktemp -d "${TMPDIR:-/tmp}/hs-atspi.XXXXXX")"
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
# Debian's python3 holds pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
timeout 150 "$here/on_xvfb.sh" 1280x1024x24 \
    dbus-run-session -- "$python" "$here/atspi_check.py" "$@"

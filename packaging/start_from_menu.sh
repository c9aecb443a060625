#!/usr/bin/env bash
# Starts an installed program the way the desktop's menu does, from the Exec line of its .desktop
# entry, on a real X server (Xvfb); waits for its window, checks that its class is the entry's
# StartupWMClass, takes a picture of the window, closes it as a window manager's close button
# does and expects the program to end with status 0.
# Usage: start_from_menu.sh PATH-TO-e2e.sh PATH-TO-x_close_window DESKTOP-FILE CAPTION-REGEX
#                           SCREENSHOT.png
# The program is looked up in PATH, as the menu looks it up.
set -euo pipefail
source "$1"
e2e_under_xvfb 60 "$0" "$@"
desktop_file="$3"
caption="$4"
screenshot="$5"
e2e_begin "$(basename "$desktop_file" .desktop)" "$2"

exec_line="$(sed -n 's/^Exec=//p' "$desktop_file" | head -n 1)"
[ -n "$exec_line" ] || e2e_fail "$desktop_file has no Exec line"
# The field codes (%f, %U, ...) stand for files the menu hands over; these programs take none.
read -r -a command <<<"${exec_line//%[a-zA-Z]/}"
where="$(command -v "${command[0]}")" || e2e_fail "'${command[0]}' of the Exec line is not in PATH"
e2e_log "Exec=$exec_line -> $where"

e2e_start_program "${command[@]}"
e2e_wait_window "$caption" 30
e2e_log "window $E2E_WINDOW is up: $(e2e_window_name)"
# The desktop ties the window to its menu entry (its icon in the task bar) by the window's class.
wm_class="$(sed -n 's/^StartupWMClass=//p' "$desktop_file" | head -n 1)"
if [ -n "$wm_class" ]; then
    classes="$(xprop -id "$E2E_WINDOW" WM_CLASS)" || e2e_fail "cannot read the window's WM_CLASS"
    grep -qF "\"$wm_class\"" <<<"$classes" ||
        e2e_fail "StartupWMClass=$wm_class is not the window's $classes"
    e2e_log "$classes"
fi
# The window has painted once the program is idle after mapping it.
e2e_wait_idle 15
import -window "$E2E_WINDOW" "$screenshot" || e2e_fail "cannot take a picture of the window"
e2e_close_window
e2e_expect_clean_exit 15
e2e_log "closed cleanly; picture in $screenshot"

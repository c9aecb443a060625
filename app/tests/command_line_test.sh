#!/usr/bin/env bash
# The command line of one program, as a teacher or a packager types it: --help and --version in
# English and in Danish, and a wrong option or an argument refused, all without a display.
# Usage: command_line_test.sh PATH-TO-PROGRAM VERSION
set -uo pipefail
program="$1"
version="$2"
name="$(basename "$program")"
title="${name^}"
# The file each program opens, as its help names it.
if [ "$name" = sonavik ]; then file="fil\.sonavik"; else file="skala\.scl"; fi
failures=0

# check LANG-SETTINGS EXPECTED-STATUS STREAM PATTERN ARGS...
#   Runs the program with no display and only the given locale variables, and checks its exit
#   status and that STREAM (out or err) holds a line matching the extended regular expression
#   PATTERN.
check() {
    local locale="$1" expected="$2" stream="$3" pattern="$4"
    shift 4
    local out err status
    out="$(mktemp)"
    err="$(mktemp)"
    # shellcheck disable=SC2086 # the locale settings are words on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
        $locale timeout 20 "$program" "$@" >"$out" 2>"$err"
    status=$?
    local text
    if [ "$stream" = out ]; then text="$(cat "$out")"; else text="$(cat "$err")"; fi
    if [ "$status" -ne "$expected" ] || ! grep -Eq -- "$pattern" <<<"$text"; then
        echo "FAIL: [$locale] $name $* -> status $status (expected $expected)," \
             "$stream does not match '$pattern'"
        echo "  stdout: $(cat "$out")"
        echo "  stderr: $(cat "$err")"
        failures=$((failures + 1))
    else
        echo "ok: [$locale] $name $*"
    fi
    rm -f "$out" "$err"
}

english="LANG=en_US.UTF-8"
british="LANG=en_GB.UTF-8"
german="LANG=de_DE.UTF-8"
danish="LANG=da_DK.UTF-8"
danish_all="LC_ALL=da_DK.UTF-8"
# No language chosen is the programs' own, Danish.
c_locale="LANG=C.UTF-8"
posix="LC_ALL=POSIX"
danish_first="LANGUAGE=da:en LANG=en_US.UTF-8"

check "$english" 0 out "^$title $version\$" --version
check "$danish" 0 out "^$title $version\$" -v
check "$english" 0 out "^Usage: ([^ ]*/)?$name \[options\] \[$file\]\$" --help
check "$british" 0 out "^ *-v, --version +Shows the program's version\.\$" -h
check "$english" 0 out "^$title: " --help
check "$german" 0 out "^Usage: ([^ ]*/)?$name \[options\] \[$file\]\$" --help
check "$c_locale" 0 out "^Brug: ([^ ]*/)?$name \[tilvalg\] \[$file\]\$" --help
check "$posix" 0 out "^Brug: ([^ ]*/)?$name \[tilvalg\] \[$file\]\$" --help
check "LANG=" 0 out "^Brug: ([^ ]*/)?$name \[tilvalg\] \[$file\]\$" --help
check "$danish_first" 0 out "^Brug: ([^ ]*/)?$name \[tilvalg\] \[$file\]\$" --help
check "$danish" 0 out "^Brug: ([^ ]*/)?$name \[tilvalg\] \[$file\]\$" --help
check "$danish" 0 out "^Tilvalg:\$" --help
check "$danish_all" 0 out "^ *-h, --help, -\? +Viser denne hjælp\.\$" -h
check "$english" 2 err "^$name: Unknown option 'colour'\.\$" --help --colour
check "$danish" 2 err "^$name: Ukendt tilvalg 'farve'\.\$" --version --farve
check "$danish" 2 err "^Skriv '$name --help' for at se tilvalgene\.\$" -v --farve
# Qt's own options, which only the window reads, are let through with the help and the version.
check "$english" 0 out "^$title $version\$" -platform offscreen --version
check "$english" 0 out "^$title $version\$" --platform offscreen --version
check "$danish" 0 out "^Brug: ([^ ]*/)?$name \[tilvalg\] \[$file\]\$" -style=fusion -reverse --help
check "$english" 0 out "^$title $version\$" -display :99 -qwindowtitle "-v" -v
check "$english" 2 err "^$name: Unknown option 'x'\.\$" -platform offscreen --version -x
# Anything else is refused without a display too, with the usage error rather than Qt's.
check "$english" 2 err "^$name: unexpected argument 'melodi\.txt'\.\$" "${file/\\/}" melodi.txt
check "$danish" 2 err "^$name: Ukendt tilvalg 'x'\.\$" -x
check "$english" 2 err "^Try '$name --help' for the options\.\$" -platform xcb -- -v -w
check "$english QT_QPA_PLATFORM=offscreen" 2 err "^$name: unexpected argument 'melodi\.txt'\.\$" \
    "${file/\\/}" melodi.txt
check "$danish QT_QPA_PLATFORM=offscreen" 2 err "^$name: Ukendt tilvalg 'x'\.\$" -x

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of $name's command line failed"
    exit 1
fi

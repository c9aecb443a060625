#!/usr/bin/python3
"""Reads a program's window through AT-SPI, the interface screen readers use, and checks that
every control a pupil can reach has a name and that no two sliders share one.

Usage: atspi_check.py harmoval|sonavik PROGRAM [--count-only]

Run it on an X server with a session D-Bus (the CTest test wraps it in xvfb-run and
dbus-run-session). It starts PROGRAM with Qt's AT-SPI bridge switched on, walks the window in
every layout state the program has (Harmoval: both arrangements, a node selected and the tone
moved by hand; Sonavik: every box folded out in turn), pressing buttons through AT-SPI's own
action interface, and prints one line per state: how many controls it found and how many of
them are named. With --count-only it only counts; otherwise it exits 1 on the first fault.
"""

import os
import subprocess
import sys
import time

import pyatspi

# The roles of what a pupil reaches and works: buttons, fields, sliders. A lattice node of
# Harmoval without an accessible of its own shows as a focusless "filler"; it is counted too, so
# that the count of a window without names for its nodes says so.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_MENU_ITEM,
}
SLIDER_ROLES = {pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_SLIDER}


def fail(message):
    print("atspi_check: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:  # an application that went away meanwhile
            continue
    return None


def ended(process):
    """Fails at once when the program has ended: there is nothing left to wait for."""
    status = process.poll()
    if status is not None:
        fail("the program ended (status %d) before it showed on the accessibility bus" % status)
    return None


def showing(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def walk(accessible, found):
    """The showing objects below accessible, depth first; what is not showing hides its
    children too (a folded box's controls)."""
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None or not showing(child):
            continue
        found.append(child)
        walk(child, found)
    return found


def is_lattice_filler(accessible):
    # The nodes of Harmoval's lattice: ellipses 25 x 17 pixels (the rails are 4 wide).
    if accessible.getRole() != pyatspi.ROLE_FILLER or accessible.childCount:
        return False
    size = accessible.queryComponent().getSize()
    return abs(size[0] - 25 * scale()) <= 1 and abs(size[1] - 17 * scale()) <= 1


def scale():
    return float(os.environ.get("QT_SCALE_FACTOR", "1"))


def controls(window):
    return [
        a for a in walk(window, [])
        if a.getRole() in CONTROL_ROLES or is_lattice_filler(a)
    ]


def describe(accessible):
    position = accessible.queryComponent().getPosition(pyatspi.WINDOW_COORDS)
    return "%s at %d,%d" % (accessible.getRoleName(), position[0], position[1])


def check_state(state, window, count_only):
    found = controls(window)
    named = [a for a in found if a.name.strip()]
    print("%s: %d controls, %d named" % (state, len(found), len(named)))
    if count_only:
        return found
    unnamed = [describe(a) for a in found if not a.name.strip()]
    if unnamed:
        fail("%s: %d controls without a name: %s" % (state, len(unnamed), "; ".join(unnamed)))
    sliders = {}
    for a in found:
        if a.getRole() in SLIDER_ROLES:
            sliders.setdefault(a.name, []).append(describe(a))
    shared = {name: where for name, where in sliders.items() if len(where) > 1}
    if shared:
        fail("%s: sliders sharing a name: %s" % (state, shared))
    return found


def press(window, name):
    for a in walk(window, []):
        if a.name == name and a.getRole() in CONTROL_ROLES:
            action = a.queryAction()
            for index in range(action.nActions):
                if action.getName(index) in ("Press", "press", "click"):
                    action.doAction(index)
                    return a
            fail("%s has no press action" % name)
    fail("no control named %r" % name)


def named(window, prefix, role=None):
    for a in walk(window, []):
        if a.name.startswith(prefix) and (role is None or a.getRole() == role):
            return a
    return None


def harmoval(window, count_only):
    check_state("start-up", window, count_only)
    arrangement = wait_for(
        "the arrangement switch",
        lambda: named(window, "vis i KROMATISK") or named(window, "vis i KVINT"), 10)
    caption = arrangement.name
    press(window, caption)
    wait_for("the other arrangement", lambda: named(window, caption) is None, 10)
    check_state("other arrangement", window, count_only)
    if count_only:
        return
    # A node chosen through its own action, its tone moved by hand: the node's name follows.
    node = wait_for("the E node of the thirds", lambda: named(window, "E, tertsrækken"), 10)
    before = node.name
    press(window, before)
    slider = wait_for("E's slider", lambda: named(window, "E:", pyatspi.ROLE_SCROLL_BAR), 10)
    value = slider.queryValue()
    value.currentValue = value.currentValue + 20
    wait_for("the node's name to follow the tuning",
             lambda: named(window, "E, tertsrækken").name != before, 10)
    check_state("tuned by hand", window, count_only)


def sonavik(window, count_only):
    check_state("all folded in", window, count_only)
    for box in range(4):
        buttons = [a for a in walk(window, []) if a.name == "Fold ud!"]
        if len(buttons) <= box:
            fail("fold button %d not found" % (box + 1))
        button = buttons[box]
        action = button.queryAction()
        action.doAction(0)
        wait_for("box %d to fold out" % (box + 1), lambda: button.name != "Fold ud!", 10)
        check_state("box %d folded out" % (box + 1), window, count_only)
        action.doAction(0)
        wait_for("box %d to fold in" % (box + 1), lambda: button.name == "Fold ud!", 10)


def main():
    if len(sys.argv) < 3:
        fail("usage: atspi_check.py harmoval|sonavik PROGRAM [--count-only]")
    which, program = sys.argv[1], sys.argv[2]
    count_only = "--count-only" in sys.argv[3:]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([program], env=env)
    try:
        app = wait_for("the program on the accessibility bus",
                       lambda: application_of(process.pid) or ended(process), 30)
        window = wait_for("its window", lambda: app.getChildAtIndex(0), 10)
        # Harmoval's lattice takes its arrangement just after start: let that pass.
        time.sleep(1)
        {"harmoval": harmoval, "sonavik": sonavik}[which](window, count_only)
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()


if __name__ == "__main__":
    main()

"""The windows that open over the form (the compute command's message box, a field's hint, the
print dialog) are painted on the screen as soon as they show, not left black: read from the
display's own memory under openbox."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop import Program, finish, Screen, find, start_accessibility_bus

# A window counts as painted when most of it is not black; the message box, the hint and the
# dialog all have light backgrounds.
PAINTED_SHARE = 0.5
# How long after a window is announced it may take to show painted.
PAINT_DEADLINE_S = 1.0

failures = []


def wait_for(what, search, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = search()
        if found:
            return found[0]
        time.sleep(0.05)
    failures.append("timed out waiting for the %s" % what)
    return None


def read_until_painted(screen, node, seconds):
    """Reads the node's rectangle from the screen until it is painted or the time is up; returns
    the last share, rectangle and wait. The rectangle is asked for again each time: a window
    can be announced before the window manager has placed it, at 0,0."""
    shown = time.time()
    while True:
        rectangle = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        share = screen.lit_share(*rectangle)
        if share >= PAINTED_SHARE or time.time() - shown >= seconds:
            return share, rectangle, time.time() - shown
        time.sleep(0.02)


def check_painted(screen, what, node):
    share, (x, y, width, height), waited = read_until_painted(screen, node, PAINT_DEADLINE_S)
    print("%s %dx%d at %d,%d: %.0f%% lit after %.2f s" % (what, width, height, x, y, share * 100, waited))
    if share < PAINTED_SHARE:
        failures.append("the %s is still black on the screen after %.1f s" % (what, waited))


def shown_with_role(node, roles):
    """Whether the node is a shown window of one of the roles; a window that closes while it is
    read (the hint that has just gone) is not."""
    try:
        return node is not None and node.getRole() in roles and node.getState().contains(pyatspi.STATE_SHOWING)
    except GLib.GError:
        return False


def top_windows(program, roles):
    """The program's shown top-level windows of these roles; only the application's own children
    are read, so a poll stays quick on a loaded machine."""
    windows = (program.app.getChildAtIndex(index) for index in range(program.app.childCount))
    return [node for node in windows if shown_with_role(node, roles)]


def form_is_active(program):
    form = program.app.getChildAtIndex(0)
    return [form] if form.getState().contains(pyatspi.STATE_ACTIVE) else []


def press(program, name):
    find(program.app, role=pyatspi.ROLE_PUSH_BUTTON, name=name)[0].queryAction().doAction(0)


def close_with_escape():
    subprocess.run(["xdotool", "key", "Escape"], check=True)


def message_box(screen, program):
    press(program, "--Provést výpočet--")  # empty fields: the long message naming all five
    box = wait_for("message box", lambda: top_windows(program, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)))
    if box:
        check_painted(screen, "message box", box)
        close_with_escape()
        wait_for("message box to close",
                 lambda: [] if top_windows(program, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)) else [True])


def field_hint(screen, program):
    # Qt shows hints for the active window only, and a pointer that arrived earlier gets none; the
    # form is active again only once the window manager has handled the message box's closing.
    wait_for("form to be active again", lambda: form_is_active(program))
    field = find(program.app, role=pyatspi.ROLE_TEXT, name="Zde zadejte šířku pole branky (mm)")[0]
    x, y, width, height = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2)], check=True)
    hint = wait_for("hint", lambda: top_windows(program, (pyatspi.ROLE_TOOL_TIP,)))
    if hint:
        check_painted(screen, "hint", hint)
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)


def print_dialog(screen, program):
    values = {"Zde zadejte šířku pole branky (mm)": "1000", "Zde výšku krajní tyčky (mm)": "800",
              "Zde napiš velikost převýšení (mm)": "200", "tlouška tyčky (mm)": "12",
              "přídavky na obrábění (mm)": "0"}
    for name, value in values.items():
        find(program.app, role=pyatspi.ROLE_TEXT, name=name)[0].queryEditableText().setTextContents(value)
    press(program, "--Provést výpočet--")
    wait_for("print button", lambda: [node for node in find(program.app, role=pyatspi.ROLE_PUSH_BUTTON,
                                                             name="--- Vytisknout ---")
                                      if node.getState().contains(pyatspi.STATE_SHOWING)])
    press(program, "--- Vytisknout ---")
    dialog = wait_for("print dialog", lambda: top_windows(program, (pyatspi.ROLE_DIALOG,)), seconds=30)
    if dialog:
        check_painted(screen, "print dialog", dialog)
        close_with_escape()


screen = Screen(os.environ["BRANKY_SCREEN_FILE"])
bus = start_accessibility_bus()
program = Program(sys.argv[1])
try:
    # The screen memory tells black from painted: the bare desktop's corner against the form,
    # given time to show since the program's start is not what is checked here.
    form_share = read_until_painted(screen, program.app.getChildAtIndex(0), 10)[0]
    if screen.lit_share(0, 0, 40, 40) != 0 or form_share < PAINTED_SHARE:
        failures.append("the screen memory shows the bare desktop lit or the form black")
    message_box(screen, program)
    field_hint(screen, program)
    print_dialog(screen, program)
finally:
    program.stop()
    bus.terminate()

finish(failures)

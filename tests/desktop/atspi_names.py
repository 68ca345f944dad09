"""What a screen reader hears of the window, read through the real AT-SPI bus."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

from desktop import Program, finish, find, start_accessibility_bus

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def settle(seconds=0.3):
    """Lets the bus deliver what the program announced meanwhile."""
    deadline = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def check_spin_text(spin):
    """What the spin field shows, its caret, and typing, as a reader hears them."""
    text = spin.queryText()
    check((text.getText(0, -1), text.characterCount) == ("22", 2),
          "the spin field's text reads %r" % text.getText(0, -1))
    inserted = []
    caret_moves = []

    def heard(event):
        if event.source == spin:
            (inserted if event.type.startswith("object:text-changed:insert") else caret_moves).append(event)
    pyatspi.Registry.registerEventListener(heard, "object:text-changed:insert", "object:text-caret-moved")
    try:
        spin.queryComponent().grabFocus()
        settle()
        subprocess.run(["xdotool", "key", "End", "BackSpace", "BackSpace"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "50", "15"], check=True)
        settle(0.5)
        check((text.getText(0, -1), text.caretOffset) == ("15", 2),
              "after typing 15 the field reads %r, caret at %d" % (text.getText(0, -1), text.caretOffset))
        typed = "".join(str(event.any_data) for event in inserted)
        check(typed == "15", "the typed characters announced were %r" % typed)
        check(caret_moves and caret_moves[-1].detail1 == 2, "the caret's moves announced: %r"
              % [event.detail1 for event in caret_moves])
        # The caret set by the reader is where the next character goes.
        check(text.setCaretOffset(1) and text.caretOffset == 1, "the caret could not be set")
        subprocess.run(["xdotool", "type", "7"], check=True)
        settle()
        check(text.getText(0, -1) == "175", "typing at the caret gave %r" % text.getText(0, -1))
        check(text.getText(1, 2) == "7", "a part of the text reads %r" % text.getText(1, 2))
        # Each character is drawn inside the field, one after the other.
        field = spin.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        boxes = [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS) for i in range(3)]
        check(all(field.x <= box[0] and box[0] + box[2] <= field.x + field.width and box[2] > 0 for box in boxes)
              and boxes[0][0] < boxes[1][0] < boxes[2][0], "character boxes %r in the field %r" % (boxes, field))
        middle = (boxes[1][0] + boxes[1][2] // 2, boxes[1][1] + boxes[1][3] // 2)
        check(text.getOffsetAtPoint(middle[0], middle[1], pyatspi.DESKTOP_COORDS) in (1, 2),
              "the offset at the second character's middle is %d" % text.getOffsetAtPoint(middle[0], middle[1], pyatspi.DESKTOP_COORDS))
        # A reader's own editing.
        editable = spin.queryEditableText()
        editable.deleteText(0, 3)
        editable.insertText(0, "9", 1)
        settle()
        check((text.getText(0, -1), text.caretOffset, spin.queryValue().currentValue) == ("9", 1, 9),
              "after the reader's editing the field reads %r" % text.getText(0, -1))
    finally:
        pyatspi.Registry.deregisterEventListener(heard, "object:text-changed:insert", "object:text-caret-moved")


bus = start_accessibility_bus()
# The desktop's opener is replaced by one that only notes the address it was given.
folder = tempfile.mkdtemp()
opened = os.path.join(folder, "opened")
opener = os.path.join(folder, "xdg-open")
with open(opener, "w") as script:
    script.write('#!/bin/sh\necho "$1" > "%s"\n' % opened)
os.chmod(opener, 0o755)
program = Program(sys.argv[1], {"PATH": folder + os.pathsep + os.environ.get("PATH", "")})
try:
    window = program.app
    # The form is a window named by its caption.
    form = window.getChildAtIndex(0)
    check((form.getRole(), form.name) == (pyatspi.ROLE_FRAME, "Výpočet rozměrů okrasných branek."),
          "the form is a %s named %r" % (form.getRoleName(), form.name))
    # Every input by the prompt beside it.
    prompts = {
        "Zde zadejte šířku pole branky (mm)": pyatspi.ROLE_TEXT,
        "Zde výšku krajní tyčky (mm)": pyatspi.ROLE_TEXT,
        "Zde napiš velikost převýšení (mm)": pyatspi.ROLE_TEXT,
        "tlouška tyčky (mm)": pyatspi.ROLE_TEXT,
        "přídavky na obrábění (mm)": pyatspi.ROLE_TEXT,
        "Počet mezer mezi tyčkami:": pyatspi.ROLE_SPIN_BUTTON,
    }
    for prompt, role in prompts.items():
        found = find(window, role=role, name=prompt)
        check(len(found) == 1, "no %s named %r" % (pyatspi.Accessible.getRoleName(found[0]) if found else role, prompt))
    check(not find(window, role=pyatspi.ROLE_TEXT, name="Zadání parametrů."),
          "a field is still named after its group's caption")

    # The spin button: its value and range, and named arrows.
    spins = find(window, role=pyatspi.ROLE_SPIN_BUTTON)
    check(len(spins) == 1, "expected one spin button, found %d" % len(spins))
    if spins:
        value = spins[0].queryValue()
        check((value.currentValue, value.minimumValue, value.maximumValue) == (10, 1, 22),
              "spin value/min/max %r" % ((value.currentValue, value.minimumValue, value.maximumValue),))
        arrows = [spins[0].getChildAtIndex(i) for i in range(spins[0].childCount)]
        names = sorted(arrow.name for arrow in arrows if arrow.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        check(names == sorted(["Zvýšit", "Snížit"]), "arrow buttons named %r" % names)
        value.currentValue = 30  # beyond the range: clamped as leaving the field does
        time.sleep(0.3)
        check(spins[0].queryValue().currentValue == 22, "value set beyond the range was not clamped")
        check_spin_text(spins[0])

    # The result area has a name.
    check(len(find(window, role=pyatspi.ROLE_TEXT, name="Výsledek výpočtu")) == 1, "the result area has no name")

    # The link is a link that can be pressed, and pressing it opens the page.
    links = find(window, role=pyatspi.ROLE_LINK)
    check(len(links) == 1 and links[0].name and links[0].name == links[0].name.upper(),
          "no named link, found %r" % [link.name for link in links])
    if links:
        action = links[0].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check(any(name.lower() == "press" for name in names), "the link's actions are %r" % names)
        if any(name.lower() == "press" for name in names):
            action.doAction([n.lower() for n in names].index("press"))
            # The opener is another program: it may start late, and its file is there (empty)
            # before its address is written.
            def opened_address():
                try:
                    with open(opened) as f:
                        return f.read()
                except FileNotFoundError:
                    return ""
            for _ in range(200):
                if opened_address().startswith("http"):
                    break
                time.sleep(0.1)
            check(opened_address().startswith("http"), "pressing the link opened no web page")
finally:
    program.stop()
    bus.terminate()

finish(failures)

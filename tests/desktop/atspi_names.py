"""What a screen reader hears of the window, read through the real AT-SPI bus."""
import os
import sys
import tempfile
import time

import pyatspi

from desktop import Program, finish, find, start_accessibility_bus

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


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
            for _ in range(50):
                if os.path.exists(opened):
                    break
                time.sleep(0.1)
            check(os.path.exists(opened) and open(opened).read().startswith("http"),
                  "pressing the link opened no web page")
finally:
    program.stop()
    bus.terminate()

finish(failures)

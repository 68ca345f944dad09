"""Whether the compute command's message box is painted on the screen (not left all black)
within three seconds of the press, read from the screen's pixels under openbox.

Not in ctest: today the box stays black on the screen (see "Known problem" in
docs/window.md), so this check fails; it is the check for a cure. Run it with
    bash tests/desktop/session.sh build/ui/branky paint_check.py
"""
import subprocess
import sys
import tempfile
import time

import pyatspi

from desktop import Program, find, start_accessibility_bus


def brightest(x, y, width, height, picture):
    """The brightest channel value (0 to 1) inside the rectangle of the screen picture."""
    # xwd reads what the screen shows; ImageMagick's import reads each window's own content,
    # which can be painted while the screen still shows black there.
    subprocess.run("xwd -root -silent | convert xwd:- " + picture, shell=True, check=True)
    result = subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                             "-format", "%[fx:maxima]", "info:"], check=True, capture_output=True, text=True)
    return float(result.stdout.strip())


bus = start_accessibility_bus()
program = Program(sys.argv[1])
picture = tempfile.mkstemp(suffix=".png")[1]
try:
    compute = find(program.app, role=pyatspi.ROLE_PUSH_BUTTON, name="--Provést výpočet--")[0]
    compute.queryAction().doAction(0)  # empty fields: the message naming all five
    box = None
    deadline = time.time() + 10
    while box is None and time.time() < deadline:
        dialogs = [node for node in find(program.app) if node.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)]
        box = dialogs[0] if dialogs else None
        time.sleep(0.05)
    if box is None:
        raise SystemExit("FAILED: no message box appeared")
    shown = time.time()
    x, y, width, height = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    while True:
        value = brightest(x, y, width, height, picture)
        waited = time.time() - shown
        if value > 0 or waited > 10:
            break
        time.sleep(0.1)
    print("message box %dx%d at %d,%d: %s after %.1f s" % (width, height, x, y,
          "painted" if value > 0 else "still all black", waited))
    sys.exit(0 if value > 0 and waited <= 3.0 else 1)
finally:
    program.stop()
    bus.terminate()

"""The program on the private desktop of session.sh: started, found on the accessibility bus."""
import os
import struct
import subprocess
import sys
import time

import pyatspi

SKIP = 77


def start_accessibility_bus():
    """Starts the accessibility bus and asks toolkits to speak on it, as a screen reader does."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        enabled = subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
             "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled", "<true>"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if enabled.returncode == 0:
            return launcher
        time.sleep(0.1)
    launcher.kill()
    print("SKIPPED: the accessibility bus did not start")
    sys.exit(SKIP)


class Program:
    """The window program, started with a private browser stand-in and found by its name."""

    def __init__(self, path, environment=None):
        self.name = os.path.basename(path)
        env = dict(os.environ)
        env.update(environment or {})
        self.process = subprocess.Popen([path], env=env)
        self.app = None
        deadline = time.time() + 30
        while time.time() < deadline and self.app is None:
            for candidate in pyatspi.Registry.getDesktop(0):
                if candidate is not None and candidate.name == self.name and candidate.childCount > 0:
                    self.app = candidate
            time.sleep(0.2)
        if self.app is None:
            self.stop()
            raise SystemExit("FAILED: the window did not appear on the accessibility bus")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()


def finish(failures):
    """Reports the check's failures and ends it with its exit status."""
    for failure in failures:
        print("FAILED:", failure)
    print("passed" if not failures else "%d failures" % len(failures))
    sys.exit(1 if failures else 0)


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find(root, role=None, name=None):
    return [node for node in walk(root)
            if (role is None or node.getRole() == role) and (name is None or node.name == name)]


class Screen:
    """The display's memory as Xvfb keeps it in its -fbdir file (XWD layout): what a monitor
    would show, read without asking the X server, whose answers for a window can differ."""

    def __init__(self, path):
        self.path = path
        with open(path, "rb") as file:
            header = struct.unpack(">25I", file.read(100))
        (header_size, _, _, depth, self.width, self.height, _, byte_order, _, _, _, bits_per_pixel,
         self.bytes_per_line, _, red, green, blue, _, _, colours) = header[:20]
        if depth != 24 or bits_per_pixel != 32:
            raise SystemExit("FAILED: the screen file is %d bits deep at %d bits a pixel" % (depth, bits_per_pixel))
        self.order = "<" if byte_order == 0 else ">"
        self.colour_mask = red | green | blue
        self.offset = header_size + colours * 12

    def lit_share(self, x, y, width, height):
        """The share (0 to 1) of the rectangle's pixels that are not black."""
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + width, self.width), min(y + height, self.height)
        if x1 <= x0 or y1 <= y0:
            return 0.0
        lit = 0
        with open(self.path, "rb") as file:
            for row in range(y0, y1):
                file.seek(self.offset + row * self.bytes_per_line + x0 * 4)
                pixels = struct.unpack("%s%dI" % (self.order, x1 - x0), file.read((x1 - x0) * 4))
                lit += sum(1 for pixel in pixels if pixel & self.colour_mask)
        return lit / ((x1 - x0) * (y1 - y0))

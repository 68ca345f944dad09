#!/usr/bin/env python3
"""Inch texts and shown inches against exact fractions.

Random lengths written every way a shop writes them must read to the float nearest to their
exact millimetres, and random millimetres must show as the nearest step (halves up), reduced,
with the quarter-step mark, all decided on exact rationals here, independently of the C++.
"""
import argparse
import math
import random
import re
import shlex
import struct
import subprocess
import sys
from fractions import Fraction

MM_PER_INCH = Fraction(254, 10)


def hex_of(x):
    """The bit pattern of a float in hexadecimal."""
    return format(struct.unpack("<Q", struct.pack("<d", x))[0], "x")


def float_of(bits):
    return struct.unpack("<d", struct.pack("<Q", int(bits, 16)))[0]


def written_forms(rng):
    """A random length in inches and some texts that all mean it exactly."""
    denominator = rng.choice([2, 4, 8, 16, 32, 64, 3, 10, 100])
    steps = rng.randrange(0, 200 * denominator)
    inches = Fraction(steps, denominator)
    whole, rest = divmod(steps, denominator)
    feet, inch_left = divmod(whole, 12)
    forms = []
    fraction = f"{rest}/{denominator}"
    forms.append(f"{steps}/{denominator}")
    forms.append(f"{whole} {fraction}" if rest else f"{whole}")
    forms.append(f"{whole}-{fraction}\"" if rest else f"{whole}\"")
    if rest:
        forms.append(f"{feet}' {inch_left}-{fraction}\"")
        forms.append(f"{feet}'{inch_left} {fraction}")
    else:
        forms.append(f"{feet}' {inch_left}\"")
    return inches, forms


def decimal_form(rng):
    """A decimal number of inches with up to 25 digits after the point."""
    digits = rng.randrange(0, 26)
    whole = rng.randrange(0, 10 ** rng.randrange(1, 6))
    fraction = "".join(rng.choice("0123456789") for _ in range(digits))
    text = f"{whole}.{fraction}" if digits else f"{whole}"
    return Fraction(text), [text, text + "\""]


# The inch grammar, written independently of the C++ reader: spaces around, a sign, then feet
# (a decimal and a foot mark) with optional inches after spaces, or inches alone: a fraction,
# a whole number and a fraction (joined by spaces or a hyphen), or a decimal; each inches
# with an optional inch mark.
DECIMAL = r"(?:\d+\.?\d*|\.\d+)"
FRACTION = r"\d+/\d+"
INCHES = rf"(?:{FRACTION}|\d+(?: +|-){FRACTION}|{DECIMAL})[\"\u2033]?"
TEXT = re.compile(rf" *(?P<sign>[-+]?)(?:(?P<feet>{DECIMAL})['\u2032] *(?P<after>{INCHES})?|(?P<inches>{INCHES})) *")


def inch_value(part):
    """The exact inches of a text INCHES matched; None for a zero denominator."""
    part = part.rstrip("\"\u2033")
    whole, fraction = Fraction(0), part
    joined = re.fullmatch(r"(\d+)(?: +|-)(\d+/\d+)", part)
    if joined:
        whole, fraction = Fraction(int(joined.group(1))), joined.group(2)
    if "/" in fraction:
        numerator, denominator = (int(n) for n in fraction.split("/"))
        return None if denominator == 0 else whole + Fraction(numerator, denominator)
    return Fraction(fraction)


def reference_millimetres(text):
    """The float nearest to the millimetres of an inch text, or "none"."""
    match = TEXT.fullmatch(text) if len(text) <= 200 else None
    if not match:
        return "none"
    if match.group("feet") is not None:
        inches = Fraction(match.group("feet")) * 12
        if match.group("after"):
            rest = inch_value(match.group("after"))
            if rest is None:
                return "none"
            inches += rest
    else:
        inches = inch_value(match.group("inches"))
        if inches is None:
            return "none"
    value = float(inches * MM_PER_INCH)
    return -value if match.group("sign") == "-" else value


def mangled_texts(rng, count):
    """Texts near the grammar's edges: random strings of its characters, and written forms with
    a character inserted, dropped or changed."""
    alphabet = "0123456789 '\"/-.+\u2032\u2033"
    texts = []
    for _ in range(count):
        if rng.random() < 0.5:
            texts.append("".join(rng.choice(alphabet) for _ in range(rng.randrange(0, 12))))
        else:
            text = rng.choice(written_forms(rng)[1])
            at = rng.randrange(0, len(text) + 1)
            change = rng.randrange(3)
            if change == 0:
                text = text[:at] + rng.choice(alphabet) + text[at:]
            elif change == 1:
                text = text[:at] + text[at + 1:]
            else:
                text = text[:at] + rng.choice(alphabet) + text[at + 1:]
            texts.append(text)
    return texts


def expected_text(x, denominator, feet):
    """The shown inches of the float x, from its exact value."""
    exact = Fraction(x) / MM_PER_INCH * denominator  # in steps
    magnitude = abs(exact)
    k = math.floor(magnitude)
    rest = magnitude - k
    up = rest >= Fraction(1, 2)
    mark = ""
    if Fraction(1, 4) < rest < Fraction(1, 2):
        mark = "+"
    if up and rest < Fraction(3, 4):
        mark = "\u2212"
    k += 1 if up else 0
    if x < 0 and mark:
        mark = "+" if mark == "\u2212" else "\u2212"
    whole, steps = divmod(k, denominator)

    def inch_part(w, s):
        text = str(w) if (w or not s) else ""
        if s:
            g = math.gcd(s, denominator)
            text += (" " if text else "") + f"{s // g}/{denominator // g}"
        return text + "\""

    if feet:
        f, i = divmod(whole, 12)
        text = (f"{f}' " if f else "") + inch_part(i, steps)
    else:
        text = inch_part(whole, steps)
    return ("-" if x < 0 and k else "") + text + mark


def random_millimetres(rng):
    kind = rng.randrange(4)
    if kind == 0:  # anywhere in a gate's sizes
        return rng.uniform(0, 10000)
    if kind == 1:  # on or next to a half step
        half = (Fraction(rng.randrange(0, 4000)) + Fraction(1, 2)) / rng.choice([8, 16, 32]) * MM_PER_INCH
        near = float(half)
        return rng.choice([near, math.nextafter(near, 0), math.nextafter(near, math.inf)])
    if kind == 2:  # on or next to a quarter step
        quarter = (Fraction(rng.randrange(0, 16000)) + Fraction(rng.choice([1, 3]), 4)) / rng.choice([8, 16, 32]) * MM_PER_INCH
        near = float(quarter)
        return rng.choice([near, math.nextafter(near, 0), math.nextafter(near, math.inf)])
    return -rng.uniform(0, 3000)


# The table, run wherever the probe runs (natively, under node, under the emulator):
# texts with their exact millimetres, texts that are no length, and lengths with their text.
FIXED_READS = [("5' 3-7/16\"", 1611.3125), ("36 1/2", 927.1), ("1/16", 1.5875), ("36.5", 927.1),
               ("36-1/2", 927.1), ("5'", 1524.0), ("5' 3\"", 1600.2), ("5'3.5\"", 1612.9), ("3/16", 4.7625)]
FIXED_REFUSALS = ["", "abc", "1/0", "36 12", "36,5", "1e3", "5''", "3\" 5'", "5' -3\"", "1/2/3", "36 - 1/2"]
FIXED_SHOWS = [(1612.9, 16, False, "63 1/2\""), (2000.0, 16, True, "6' 6 3/4\""),
               (1612.10625, 16, False, "63 1/2\"\u2212"), (1612.1062499999998, 16, False, "63 7/16\"+"),
               (1611.3125, 16, True, "5' 3 7/16\""), (0.0, 16, False, "0\"")]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--cases", type=int, default=20000)
    parser.add_argument("--seed", type=int, default=20261215)
    parser.add_argument("--launcher", default="", help="runs the probe: node, or an emulator")
    args = parser.parse_args()
    rng = random.Random(args.seed)

    questions, expected = [], []
    for text, millimetres in FIXED_READS:
        questions.append(f"read {text}")
        expected.append(millimetres)
    for text in FIXED_REFUSALS:
        questions.append(f"read {text}")
        expected.append("none")
    grammar_faults = [t for t, _ in FIXED_READS if reference_millimetres(t) == "none"]
    grammar_faults += [t for t in FIXED_REFUSALS if reference_millimetres(t) != "none"]
    if grammar_faults:
        print(f"the reference grammar itself disagrees with the table at {grammar_faults}")
        return 1
    for x, denominator, feet, text in FIXED_SHOWS:
        if text != expected_text(x, denominator, feet):
            print(f"the reference itself disagrees with the table at {x}")
            return 1
        questions.append(f"show {denominator} {int(feet)} {hex_of(x)}")
        expected.append(text)
    for _ in range(args.cases):
        inches, forms = written_forms(rng) if rng.random() < 0.7 else decimal_form(rng)
        want = float(inches * MM_PER_INCH)  # Fraction to float rounds correctly
        for text in forms:
            questions.append(f"read {text}")
            expected.append(want)
    for text in mangled_texts(rng, args.cases):
        questions.append(f"read {text}")
        expected.append(reference_millimetres(text))
    for _ in range(args.cases):
        x = random_millimetres(rng)
        denominator = rng.choice([8, 16, 32])
        feet = rng.random() < 0.5
        questions.append(f"show {denominator} {int(feet)} {hex_of(x)}")
        expected.append(expected_text(x, denominator, feet))

    answer = subprocess.run(shlex.split(args.launcher) + [args.probe], input="\n".join(questions) + "\n", capture_output=True,
                            text=True, encoding="utf-8", check=True).stdout.split("\n")
    failures = 0
    for question, want, got in zip(questions, expected, answer):
        if isinstance(want, float) and got != "none":
            got = float_of(got)
        if want != got:
            failures += 1
            if failures <= 20:
                print(f"{question!r}: expected {want!r}, got {got!r}")
    print(f"{len(questions)} questions, {failures} differences")
    return 1 if failures or len(answer) < len(questions) else 0


if __name__ == "__main__":
    sys.exit(main())

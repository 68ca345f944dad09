#!/usr/bin/python3
"""gate-bars' workshop figures against an independent computation in mpmath, and the same JSON
bytes on every processor.

  workshop_reference.py --binary PATH [--launcher CMD] [--cases N] [--seed S]
      N random gates of all six shapes through `--format json` with a rail, mass, price and
      stock: every figure (circle bar lengths, centre distances, total, clear gap, top line,
      radius, angle, cut angles, rail, mass, price) within 1e-9 of the reference computed with
      50 digits; the gap count from --max-gap against exact rational arithmetic.
  workshop_reference.py --binary PATH [--launcher CMD] --digests FILE [--write]
      runs a fixed list of command lines of the circular arcs and compares the SHA-256 of
      each JSON output with FILE (written by the x86-64 build with --write): the same bytes
      on x86-64, ARM64 and WebAssembly.
"""

import argparse
import hashlib
import json
import random
import shlex
import subprocess
import sys
from fractions import Fraction

import mpmath

mpmath.mp.dps = 50
TOLERANCE = mpmath.mpf("1e-9")

SIX_SHAPES = ["arc", "inverted-arc", "roof", "inverted-roof", "circular-arc", "inverted-circular-arc"]


def run(binary, launcher, args):
    done = subprocess.run(launcher + [binary] + args, capture_output=True, timeout=120)
    return done.stdout.decode("utf-8"), done.stderr.decode("utf-8"), done.returncode


# ---------------------------------------------------------------------------
# The reference: the definitions, at 50 digits, written from the geometry.

def direction(shape):
    return -1 if shape.startswith("inverted") else 1


def reference(shape, a, b, c, t, p, n, rail_height, mass_per_metre, price_per_metre):
    a, b, c, t, p = (mpmath.mpf(v) for v in (a, b, c, t, p))
    w = a - t
    d = direction(shape)
    xs = [i * w / n for i in range(n + 1)]
    ref = {"clearGap": w / n - t, "cutAngle": [], "radius": None, "angle": None, "lengths": None, "rail": None}
    deg = lambda radians: radians * 180 / mpmath.pi  # noqa: E731
    if shape.endswith("circular-arc"):
        if c == 0:
            ref["length"] = w
            ref["angle"] = mpmath.mpf(0)
            ref["lengths"] = [b] * (n + 1)
            ref["cutAngle"] = [mpmath.mpf(0)] * (n + 1)
        else:
            r = (w * w / 4 + c * c) / (2 * abs(c))
            theta = 2 * mpmath.asin(w / (2 * r))
            sign = d * mpmath.sign(c)
            ref["radius"], ref["angle"], ref["length"] = r, deg(theta), r * theta
            ref["lengths"] = []
            for x in xs:
                u = x - w / 2
                ref["lengths"].append(b + sign * (mpmath.sqrt(r * r - u * u) - (r - abs(c))))
                ref["cutAngle"].append(deg(mpmath.atan2(-sign * u, mpmath.sqrt(r * r - u * u))))
            if rail_height is not None:
                h = mpmath.mpf(rail_height)
                inside, centre, outside = (r, r + h / 2, r + h) if sign > 0 else (r - h, r - h / 2, r)
                ref["rail"] = {"height": h, "insideRadius": inside, "centreRadius": centre,
                               "outsideRadius": outside, "centreLength": centre * theta}
        ref["centres"] = [x + t / 2 for x in xs]
    elif shape.endswith("roof"):
        ref["length"] = 2 * mpmath.sqrt((w / 2) ** 2 + c * c)
        ref["angle"] = deg(mpmath.atan(2 * abs(c) / w))
        for i in range(n + 1):
            if 2 * i == n:  # under the ridge: two slopes, no single angle (a flat top has 0)
                ref["cutAngle"].append(None if c != 0 else mpmath.mpf(0))
            else:
                ref["cutAngle"].append(deg(mpmath.atan(d * 2 * c / w * (1 if 2 * i < n else -1))))
    else:
        # The line's length as an integral along it, by mpmath's quadrature (not its own
        # elliptic functions, and nothing like the program's mean).
        k = d * c * mpmath.pi / w
        ref["length"] = mpmath.quad(lambda x: mpmath.sqrt(1 + (k * mpmath.cos(mpmath.pi * x / w)) ** 2), [0, w / 2, w])
        ref["cutAngle"] = [deg(mpmath.atan(k * mpmath.cos(mpmath.pi * x / w))) for x in xs]
    return ref


def close(got, expected):
    if expected is None:
        return got is None
    if got is None:
        return False
    # The floor of 1e-12 lets an angle of 0 at a crown pass, where the reference's own
    # 50-digit positions leave some 1e-50 degrees; no other figure comes near it.
    return abs(mpmath.mpf(got) - mpmath.mpf(expected)) <= TOLERANCE * abs(mpmath.mpf(expected)) + mpmath.mpf("1e-12")


def random_case(rng):
    shape = rng.choice(SIX_SHAPES)
    a = round(rng.uniform(300, 6000), rng.choice([0, 1, 2]))
    t = round(rng.uniform(5, 60), rng.choice([0, 1]))
    b = round(rng.uniform(400, 2500), 1)
    w = a - t
    if shape.endswith("circular-arc"):
        c = rng.choice([round(rng.uniform(0.5, w / 2), 1), w / 2, round(rng.uniform(1, 30), 2), 0])
        c = min(c, w / 2)
    else:
        c = rng.choice([round(rng.uniform(1, 390), 1), round(rng.uniform(1, 3 * w), 1), 0.001])
    if rng.random() < 0.2 and not shape.endswith("circular-arc"):
        c = -c
    p = round(rng.uniform(0, 10), 1)
    n = rng.randint(1, 22)
    return shape, a, b, c, t, p, n


def check_random(binary, launcher, cases, seed):
    rng = random.Random(seed)
    failures = []
    for _ in range(cases):
        shape, a, b, c, t, p, n = random_case(rng)
        mass, price = round(rng.uniform(0.1, 20), 3), round(rng.uniform(1, 500), 2)
        args = ["--shape", shape, "--width", repr(a), "--end-height", repr(b), "--rise", repr(c), "--thickness",
                repr(t), "--allowance", repr(p), "--gaps", str(n), "--format", "json", "--mass-per-metre",
                repr(mass), "--price-per-metre", repr(price), "--stock", "6000"]
        rail = None
        if shape.endswith("circular-arc"):
            rail = round(rng.uniform(10, 80), 1)
            args += ["--rail-height", repr(rail)]
        out, err, status = run(binary, launcher, args)
        where = " ".join(shlex.quote(x) for x in args)
        if status != 0:
            # Only a concave rail at least as high as the radius, or a piece that cannot be cut
            # from the stock (longer than it, or of no length), may stop a run of these gates.
            if status == 2 and ("--rail-height" in err or "longer than the stock" in err or "cannot be cut" in err):
                continue
            failures.append(f"{where}: status {status}: {err}")
            continue
        doc = json.loads(out)
        prm = doc["parameters"]
        ref = reference(shape, prm["width"], prm["endHeight"], prm["rise"], prm["thickness"], prm["allowance"],
                        doc["gapCount"], rail, mass, price)

        def expect(what, got, expected):
            if not close(got, expected):
                failures.append(f"{where}: {what}: got {got!r}, expected {mpmath.nstr(expected, 20) if expected is not None else None}")

        expect("clearGap", doc["clearGap"], ref["clearGap"])
        expect("topLine.length", doc["topLine"]["length"], ref["length"])
        expect("topLine.radius", doc["topLine"]["radius"], ref["radius"])
        expect("topLine.angle", doc["topLine"]["angle"], ref["angle"])
        bars = doc["bars"]
        for i, bar in enumerate(bars):
            expect(f"bar {i + 1} cutAngle", bar["cutAngle"], ref["cutAngle"][i])
            if ref["lengths"] is not None:
                expect(f"bar {i + 1} length", bar["length"], ref["lengths"][i])
                expect(f"bar {i + 1} centreDistance", bar["centreDistance"], ref["centres"][i])
        if ref["lengths"] is not None:
            expect("total", doc["total"], sum(ref["lengths"]) + len(bars) * mpmath.mpf(prm["allowance"]))
            # the circle's exact bars: ends B, the crown B + D C, mirror bars equal
            if bars[0]["length"] != prm["endHeight"] or bars[-1]["length"] != prm["endHeight"]:
                failures.append(f"{where}: end bars {bars[0]['length']!r}, {bars[-1]['length']!r}")
            if len(bars) % 2 == 1 and bars[len(bars) // 2]["length"] != prm["endHeight"] + direction(shape) * prm["rise"]:
                failures.append(f"{where}: crown {bars[len(bars) // 2]['length']!r}")
            if any(bars[i]["length"] != bars[-1 - i]["length"] for i in range(len(bars))):
                failures.append(f"{where}: mirror bars differ")
        if ref["rail"] is not None:
            for key, value in ref["rail"].items():
                expect(f"rail.{key}", doc["rail"][key], value)
        total = mpmath.mpf(doc["total"])
        expect("mass", doc["mass"], total / 1000 * mpmath.mpf(mass))
        expect("price", doc["price"], total / 1000 * mpmath.mpf(price))
        bought = doc["stockPlan"]["stockBarCount"] * 6000
        expect("stockPlan.mass", doc["stockPlan"]["mass"], mpmath.mpf(bought) / 1000 * mpmath.mpf(mass))
        expect("stockPlan.price", doc["stockPlan"]["price"], mpmath.mpf(bought) / 1000 * mpmath.mpf(price))
    return failures


def check_max_gap(binary, launcher, cases, seed):
    """The gap count from --max-gap, decided with fractions of the parsed 64-bit values."""
    rng = random.Random(seed + 1)
    failures = []
    plan = [("2000", "20", "178", 10), ("2000", "20", "177.99", 11), ("2000", "20", "1960", 1), ("1000", "10", "35", 22)]
    for _ in range(cases):
        # Whole millimetres put a gate exactly on a boundary: n gaps leave exactly g.
        n, t, g = rng.randint(1, 22), rng.randint(1, 40), rng.randint(1, 300)
        a = n * (g + t) + t
        for maxgap in (str(g), f"{g - 0.5}", f"{g + 0.25}", repr(round(rng.uniform(1, 400), 2))):
            plan.append((str(a), str(t), maxgap, None))
    for a, t, g, expected in plan:
        args = ["--width", a, "--end-height", "1000", "--rise", "300", "--thickness", t, "--allowance", "5",
                "--max-gap", g, "--format", "json"]
        out, err, status = run(binary, launcher, args)
        A, T, G = (Fraction(float(x)) for x in (a, t, g))
        keeps = [n for n in range(1, 23) if (A - T) / n - T <= G]
        if expected is not None and (keeps[:1] or [None])[0] != expected:
            failures.append(f"max gap {a} {t} {g}: the test's own expectation {expected} is wrong")
        if not keeps:
            if status != 2 or "even 22 gaps leave" not in err:
                failures.append(f"max gap {a} {t} {g}: expected status 2, got {status} {err}")
            continue
        if status != 0 or json.loads(out)["gapCount"] != keeps[0]:
            failures.append(f"max gap {a} {t} {g}: expected {keeps[0]} gaps, got status {status} {out[:200]} {err}")
    return failures


# ---------------------------------------------------------------------------
# The same bytes on every processor

def fixed_cases():
    worked = ["--width", "2000", "--end-height", "1000", "--thickness", "20", "--allowance", "5", "--format", "json"]
    cases = []
    for shape in SIX_SHAPES:
        for rise, gaps in [("300", "4"), ("300", "10"), ("990", "22"), ("-123.45", "7"), ("0", "3"), ("0.001", "9")]:
            extra = ["--rail-height", "40"] if shape.endswith("circular-arc") and not rise.startswith("-") else []
            cases.append(worked + ["--shape", shape, "--rise", rise, "--gaps", gaps, "--mass-per-metre", "0.785",
                                   "--price-per-metre", "31.5", "--stock", "6000", "--kerf", "3"] + extra)
    rng = random.Random(18)
    for _ in range(24):
        shape, a, b, c, t, p, n = random_case(rng)
        cases.append(["--shape", shape, "--width", repr(a), "--end-height", repr(b), "--rise", repr(c), "--thickness",
                      repr(t), "--allowance", repr(p), "--gaps", str(n), "--format", "json"])
    return cases


def check_digests(binary, launcher, path, write):
    lines = []
    for args in fixed_cases():
        out, err, status = run(binary, launcher, args)
        digest = hashlib.sha256(f"{status}\n{out}\n{err}".encode("utf-8")).hexdigest()
        lines.append(f"{digest} {shlex.join(args)}\n")
    if write:
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(lines)
        return []
    with open(path, encoding="utf-8") as f:
        expected = f.readlines()
    return [f"different bytes: {line.split(' ', 1)[1].strip()}" for line, want in zip(lines, expected) if line != want] + (
        ["the number of cases differs from the digest file"] if len(lines) != len(expected) else [])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--launcher", default="")
    parser.add_argument("--cases", type=int, default=300)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--digests")
    parser.add_argument("--write", action="store_true")
    args = parser.parse_args()
    launcher = shlex.split(args.launcher)
    if args.digests:
        failures = check_digests(args.binary, launcher, args.digests, args.write)
    else:
        seed = args.seed if args.seed is not None else random.randrange(1 << 30)
        print(f"seed {seed}")
        failures = check_random(args.binary, launcher, args.cases, seed) + check_max_gap(
            args.binary, launcher, args.cases // 3, seed)
    for failure in failures[:40]:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

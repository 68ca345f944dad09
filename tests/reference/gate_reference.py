#!/usr/bin/python3
"""gate-bars' whole gates against an independent computation in mpmath.

  gate_reference.py --binary PATH [--launcher CMD] [--cases N] [--seed S] [--compare-with PATH [--bytes-only]]
      N random gates of all six shapes, one and two leaves, with and without middle rails and
      frames, each in a job file through `--format json`: every picket (x, length, cut length,
      cut angle), stile (edges, cut angle), rail length, hole and slot within 1e-9 of the
      reference. The reference follows the gate's definitions only: the rail's underside and
      centre line are the top line's points moved along its normal, found by root finding; arc
      lengths are quadratures of the speed of those moved points; the picket count from a
      largest gap is decided with fractions. With --compare-with, every gate's JSON must also
      be byte for byte what that binary (the x86-64 hardware build) prints; with --bytes-only
      that is all that is checked, for the hardware build meets the reference on the same gates.
"""

import argparse
import json
import os
import random
import shlex
import subprocess
import sys
import tempfile
from fractions import Fraction

import mpmath

mpmath.mp.dps = 30
TOLERANCE = mpmath.mpf("1e-9")
SIX_SHAPES = ["arc", "inverted-arc", "roof", "inverted-roof", "circular-arc", "inverted-circular-arc"]
mpf = mpmath.mpf
FRAME_MASS, PICKET_PRICE = mpf("4.39"), mpf("52.5")  # per metre, as the job file gives them


class TopLine:
    """The top line over [xa, xb]: its height g(x), slope g1(x) and curvature term g2(x) = g''.
    A roof is two straight lines; side picks one ("left" or "right"), extended past the ridge."""

    def __init__(self, shape, xa, xb, height, rise):
        self.shape, self.xa, self.xb, self.h = shape, xa, xb, height
        self.s = xb - xa
        self.m = (xa + xb) / 2
        self.a = (-1 if shape.startswith("inverted") else 1) * rise  # D C
        self.flat = rise == 0
        self.kind = "flat" if self.flat else ("circle" if "circular" in shape else ("roof" if "roof" in shape else "sine"))
        if self.kind == "circle":
            c = abs(rise)
            self.r = (self.s ** 2 / 4 + c * c) / (2 * c)
            self.sign = 1 if self.a > 0 else -1
            self.yc = height + self.a - self.sign * self.r  # the circle's centre height

    def derivatives(self, x, side):
        if self.kind == "flat":
            return self.h, mpf(0), mpf(0)
        if self.kind == "sine":
            k = mpmath.pi / self.s
            return (self.h + self.a * mpmath.sin(k * (x - self.xa)), self.a * k * mpmath.cos(k * (x - self.xa)),
                    -self.a * k * k * mpmath.sin(k * (x - self.xa)))
        if self.kind == "roof":
            slope = self.a / (self.s / 2)
            if side == "left":
                return self.h + slope * (x - self.xa), slope, mpf(0)
            return self.h + slope * (self.xb - x), -slope, mpf(0)
        u = x - self.m
        root = mpmath.sqrt(self.r ** 2 - u * u)
        return (self.yc + self.sign * root, -self.sign * u / root, -self.sign * self.r ** 2 / root ** 3)

    def side_of(self, x):
        return "left" if x <= self.m else "right"

    def height(self, x):
        if self.kind == "circle":  # a semicircle's slope is infinite at its ends, where 0 may round below 0
            return self.yc + self.sign * mpmath.sqrt(max(self.r ** 2 - (x - self.m) ** 2, 0))
        return self.derivatives(x, self.side_of(x))[0]

    def moved(self, s, d, side):
        """The point d below the top line's point s along its downward normal, and the
        derivatives of that point by s."""
        g, g1, g2 = self.derivatives(s, side)
        q = mpmath.sqrt(1 + g1 * g1)
        x, y = s + d * g1 / q, g - d / q
        dx = 1 + d * g2 / q ** 3
        dy = g1 + d * g1 * g2 / q ** 3
        return x, y, dx, dy

    def parameter(self, x, d, side):
        """The top line's point whose normal meets the vertical at x, d below."""
        if d == 0:
            return x
        return mpmath.findroot(lambda s: self.moved(s, d, side)[0] - x, x)

    def arc(self, d, s1, s2, side):
        """The length of the curve d below between parameters s1 and s2, by quadrature."""
        def speed(s):
            _, _, dx, dy = self.moved(s, d, side)
            return mpmath.sqrt(dx * dx + dy * dy)
        return mpmath.quad(speed, [s1, s2])


def deg(radians):
    return radians * 180 / mpmath.pi


def picket_count(gate, field2_terms, scale):
    """The smallest k >= 0 with (F - k t) / (k + 1) <= G, F from fractions of the parsed values."""
    t, g = Fraction(float(gate["picket"]["thickness"])), Fraction(float(gate["maxGap"]))
    field = sum(c * Fraction(float(v)) for c, v in field2_terms) / scale
    k = 0
    while (field - k * t) / (k + 1) > g:
        k += 1
    return k


def reference(gate):
    """Every figure of the gate, from its definitions."""
    num = lambda key: mpf(float(gate[key]))  # noqa: E731 the parsed 64-bit value
    o, n, gh, h, c = num("opening"), gate["leaves"], num("hingeGap"), num("height"), num("rise")
    closing = num("centreGap" if n == 2 else "latchGap")
    f = mpf(float(gate["frame"]["face"]))
    t = mpf(float(gate["picket"]["thickness"]))
    p = mpf(float(gate["picket"].get("allowance", 0)))
    xa, xb = gh, (o - gh if n == 2 else o - closing)
    s = xb - xa
    w = s if n == 1 else (s - closing) / 2
    field = w - 2 * f
    if "pickets" in gate:
        k = gate["pickets"]
    else:
        terms = ([(1, gate["opening"]), (-1, gate["hingeGap"]), (-1, gate["latchGap"]), (-2, gate["frame"]["face"])] if n == 1 else
                 [(1, gate["opening"]), (-2, gate["hingeGap"]), (-1, gate["centreGap"]), (-4, gate["frame"]["face"])])
        k = picket_count(gate, terms, 1 if n == 1 else 2)
    gap = (field - k * t) / (k + 1)
    line = TopLine(gate["shape"], xa, xb, h, c)
    leaves = []
    for left_edge in ([xa] if n == 1 else [xa, xb - w]):
        right_edge = left_edge + w
        leaf = {"from": left_edge, "to": right_edge, "clearGap": gap, "pickets": [], "stiles": [], "holes": []}
        xs = [left_edge + f + i * gap + (i - mpf(1) / 2) * t for i in range(1, k + 1)]
        for i, x in enumerate(xs, 1):
            side = line.side_of(x)
            sp = line.parameter(x, f, side)
            _, y, dx, dy = line.moved(sp, f, side)
            # a single leaf's middle picket of an odd count stands exactly under the ridge
            at_ridge = line.kind == "roof" and n == 1 and 2 * i == k + 1
            leaf["pickets"].append({"number": i, "x": x, "length": y - f, "cutLength": y - f + p,
                                    "cutAngle": None if at_ridge else deg(mpmath.atan(dy / dx))})
        if f > 0:
            for face in (left_edge, right_edge - f):
                le, re = line.height(face), line.height(face + f)
                leaf["stiles"].append({"x": face, "leftEdge": le, "rightEdge": re, "cutAngle": deg(mpmath.atan((re - le) / f))})
            straight = {"length": field, "holes": [{"picket": i, "position": x - (left_edge + f), "slotLength": t}
                                                   for i, x in enumerate(xs, 1)]}
            leaf["bottomRail"] = straight
            leaf["middleRails"] = [dict(straight, height=mpf(float(v))) for v in gate.get("middleRails", [])]
            a, b = left_edge + f, right_edge - f
            if line.kind == "roof" and a < line.m < b:
                stretches = [(a, line.m, "left"), (line.m, b, "right")]
            else:
                stretches = [(a, b, "left" if a < line.m else "right")]
            pieces = []
            for start, end, side in stretches:
                s1 = line.parameter(start, f / 2, side)
                s2 = line.parameter(end, f / 2, side)
                piece = {"length": line.arc(f / 2, s1, s2, side), "holes": []}
                for i, x in enumerate(xs, 1):
                    # (the picket under the ridge goes with the left piece)
                    left_of_ridge = 2 * i <= k + 1 if n == 1 else x < line.m
                    if len(stretches) == 2 and left_of_ridge != (side == "left"):
                        continue
                    hole = line.parameter(x, f, side)
                    lo, hi = line.parameter(x - t / 2, f, side), line.parameter(x + t / 2, f, side)
                    piece["holes"].append({"picket": i, "position": line.arc(f / 2, s1, hole, side),
                                           "slotLength": line.arc(f / 2, lo, hi, side)})
                pieces.append(piece)
            leaf["topRail"] = {"pieces": pieces}
        else:
            leaf["bottomRail"], leaf["middleRails"], leaf["topRail"] = None, [], None
        leaves.append(leaf)
    # What one gate takes of each profile: the members' cut lengths summed, and their mass and price.
    frame = sum(max(st["leftEdge"], st["rightEdge"]) for leaf in leaves for st in leaf["stiles"])
    if f > 0:
        frame += sum(leaf["bottomRail"]["length"] + sum(r["length"] for r in leaf["middleRails"]) +
                     sum(piece["length"] for piece in leaf["topRail"]["pieces"]) for leaf in leaves)
    pickets = sum(pk["cutLength"] for leaf in leaves for pk in leaf["pickets"])
    materials = []
    if f > 0:
        materials.append({"profile": "frame", "length": frame, "mass": frame / 1000 * FRAME_MASS, "price": None})
    if k > 0:
        materials.append({"profile": "picket", "length": pickets, "mass": None, "price": pickets / 1000 * PICKET_PRICE})
    return {"span": s, "leafWidth": w, "leaves": leaves, "materials": materials}


def close(got, expected):
    if expected is None or got is None:
        return got is None and expected is None
    # A floor of 1e-11 for figures of 0 (a flat top's angles; a hole at a rail's end).
    return abs(mpf(got) - expected) <= TOLERANCE * abs(expected) + mpf("1e-11")


def compare(got, expected, where, failures, worst):
    """Walks the reference; every number in it must be matched."""
    if isinstance(expected, dict):
        if not isinstance(got, dict):
            failures.append(f"{where}: got {got!r}")
            return
        for key, value in expected.items():
            if key == "holes" and "holes" not in got:
                continue
            compare(got.get(key), value, f"{where}.{key}", failures, worst)
    elif isinstance(expected, list):
        if not isinstance(got, list) or len(got) != len(expected):
            failures.append(f"{where}: {len(got) if isinstance(got, list) else got!r} items, expected {len(expected)}")
            return
        for i, (g, e) in enumerate(zip(got, expected)):
            compare(g, e, f"{where}[{i}]", failures, worst)
    elif isinstance(expected, (int, str)) and not isinstance(expected, bool):
        if got != expected:
            failures.append(f"{where}: got {got!r}, expected {expected}")
    else:
        if not close(got, expected):
            failures.append(f"{where}: got {got!r}, expected {mpmath.nstr(expected, 20) if expected is not None else None}")
        elif expected is not None and abs(expected) >= mpf("1e-3"):
            worst[0] = max(worst[0], abs(mpf(got) - expected) / abs(expected))


def text(x, digits):
    return repr(round(x, digits))


def random_gate(rng):
    shape = rng.choice(SIX_SHAPES)
    n = rng.choice([1, 2])
    o = round(rng.uniform(900, 5000), rng.choice([0, 1, 2]))
    gh = round(rng.uniform(0, 20), rng.choice([0, 1]))
    closing = round(rng.uniform(0, 30), 1)
    s = o - gh - (gh if n == 2 else closing)
    w = s if n == 1 else (s - closing) / 2
    h = round(rng.uniform(900, 2200), 1)
    f = rng.choice([0, round(rng.uniform(15, 60), 1), 40])
    if f >= w / 3:
        f = 0
    if "circular" in shape:
        c = rng.choice([round(rng.uniform(1, s / 2), 1), round(rng.uniform(1, 40), 2), 0, s / 2])
    else:
        c = rng.choice([round(rng.uniform(1, 0.3 * s), 1), round(rng.uniform(1, 40), 2), 0])
        if "roof" not in shape and f > 0:
            c = min(c, round(0.9 * s * s / (9.87 * f), 1))  # below where the sine's underside folds
    if rng.random() < 0.15 and "circular" not in shape:
        c = -c
    if shape.startswith("inverted") or c < 0:
        c = min(c, 0.4 * h) if c > 0 else max(c, -0.4 * h)
    t = round(rng.uniform(10, 30), rng.choice([0, 1]))
    gate = {"name": "g", "opening": o, "leaves": n, "hingeGap": gh, ("centreGap" if n == 2 else "latchGap"): closing,
            "height": h, "shape": shape, "rise": c, "frame": {"profile": "frame", "face": f},
            "picket": {"profile": "picket", "thickness": t, "allowance": round(rng.uniform(0, 5), 1)}}
    if rng.random() < 0.5:
        gate["maxGap"] = round(rng.uniform(60, 160), rng.choice([0, 2]))
    else:
        gate["pickets"] = rng.randint(0, max(0, min(14, int((w - 2 * f) / (t + 60)))))
    if f > 0 and rng.random() < 0.5:
        gate["middleRails"] = [round(rng.uniform(200, 800), 1) for _ in range(rng.randint(1, 2))]
    return gate


def run_gate(binary, launcher, gate):
    """gate-bars --job --format json on a job of this one gate: (stdout, stderr, status)."""
    job = {"profiles": {"frame": {"stockLength": 100000, "massPerMetre": "4.39"},
                        "picket": {"stockLength": 100000, "pricePerMetre": "52.5"}}, "gates": [gate]}
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(job, f)
    try:
        done = subprocess.run(launcher + [binary, "--job", f.name, "--format", "json"], capture_output=True, timeout=120)
    finally:
        os.unlink(f.name)
    return done.stdout.decode("utf-8"), done.stderr.decode("utf-8"), done.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--launcher", default="")
    parser.add_argument("--cases", type=int, default=500)
    parser.add_argument("--seed", type=int, default=20261215)
    parser.add_argument("--compare-with", default=None)
    parser.add_argument("--bytes-only", action="store_true")
    args = parser.parse_args()
    if args.bytes_only and not args.compare_with:
        parser.error("--bytes-only needs --compare-with")
    launcher = shlex.split(args.launcher)
    rng = random.Random(args.seed)
    failures, worst, done, kinds, refused = [], [mpf(0)], 0, set(), {}
    while done < args.cases:
        gate = random_gate(rng)
        out, err, status = run_gate(args.binary, launcher, gate)
        where = json.dumps(gate, ensure_ascii=False)
        if args.compare_with and run_gate(args.compare_with, [], gate) != (out, err, status):
            failures.append(f"{where}: not the bytes of {args.compare_with}")
        if status == 2 and err.startswith("gate-bars: gate \"g\": "):
            # a gate the random figures made impossible (a picket of no length, a leaf too narrow)
            reason = err.split(": ", 2)[2].split(",")[0].split(":")[0].strip()
            refused[reason] = refused.get(reason, 0) + 1
            continue
        if status != 0:
            failures.append(f"{where}: status {status}: {err}")
            done += 1
            continue
        got = json.loads(out)["gates"][0]
        if not args.bytes_only:
            compare(got, reference(gate), where, failures, worst)
        kinds.add((gate["shape"], gate["leaves"], bool(gate.get("middleRails")), gate["frame"]["face"] > 0))
        done += 1
    for failure in failures[:40]:
        print(failure)
    checked = ("the bytes of the hardware build" if args.bytes_only else
               f"largest relative error {mpmath.nstr(worst[0], 3)} (of figures from 1e-3 up)")
    print(f"{done} gates ({len(kinds)} kinds of shape, leaves, middle rails, frame), {len(failures)} failures, "
          f"{checked}; refused and left out: {refused}")
    return 1 if failures or len(kinds) < 6 * 2 * 2 else 0


if __name__ == "__main__":
    sys.exit(main())

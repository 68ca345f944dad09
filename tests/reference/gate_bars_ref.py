#!/usr/bin/python3
"""An independent implementation of the gate-bars command-line tool.

Written from the rules alone, in a different language and with different tools
(numpy.longdouble for the x87 80-bit arithmetic, exact integers for decimal text,
mpmath for the correctly rounded sine), so that a misreading shared with the C++
code is unlikely. The differential driver compares its output byte for byte with
the real binary.

Usage as a program: the same arguments as gate-bars, plus
  --author-line TEXT --web-address TEXT   (the build's footer texts, for --report)
"""

import json
import math
import sys
from fractions import Fraction
from xml.etree import ElementTree

import mpmath
import numpy as np

LD = np.longdouble

# ---------------------------------------------------------------------------
# Extended arithmetic with explicit failures


class FloatFailure(Exception):
    """A floating-point failure; str() is the text the user sees (no full stop)."""


OVERFLOW = "Floating point overflow"
DIVISION_BY_ZERO = "Floating point division by zero"
INVALID = "Invalid floating point operation"

EXT_MANT_BITS = 64
EXT_MIN_EXP = -16382 - 63  # exponent of the least subnormal, 2^-16445
EXT_MAX = (2 ** 64 - 1) * Fraction(2) ** (16384 - 64)


def _check(result, *operands):
    if np.isnan(result) and not any(np.isnan(o) for o in operands):
        raise FloatFailure(INVALID)
    if np.isinf(result) and all(np.isfinite(o) for o in operands):
        raise FloatFailure(OVERFLOW)
    return result


def add(a, b):
    with np.errstate(all="ignore"):
        return _check(LD(a) + LD(b), LD(a), LD(b))


def sub(a, b):
    with np.errstate(all="ignore"):
        return _check(LD(a) - LD(b), LD(a), LD(b))


def mul(a, b):
    with np.errstate(all="ignore"):
        return _check(LD(a) * LD(b), LD(a), LD(b))


def div(a, b):
    a, b = LD(a), LD(b)
    if b == 0 and not np.isnan(a):
        if a == 0:
            raise FloatFailure(INVALID)
        if np.isfinite(a):
            raise FloatFailure(DIVISION_BY_ZERO)
    with np.errstate(all="ignore"):
        return _check(a / b, a, b)


def hold(x):
    """Rounds an extended value to a 64-bit real; overflow is a failure."""
    with np.errstate(all="ignore"):
        r = np.float64(x)
    if np.isinf(r) and np.isfinite(x):
        raise FloatFailure(OVERFLOW)
    return r


def exact(x):
    """The exact rational value of a finite extended or 64-bit real."""
    n, d = LD(x).as_integer_ratio()
    return Fraction(n, d)


def nearest_ext(q):
    """The extended real nearest to the rational q, ties to even (inf beyond the range)."""
    q = Fraction(q)
    if q == 0:
        return LD(0)
    neg = q < 0
    q = abs(q)
    # exponent f with 2^f <= q < 2^(f+1)
    f = q.numerator.bit_length() - q.denominator.bit_length()
    if Fraction(2) ** f > q:
        f -= 1
    unit_exp = max(f - (EXT_MANT_BITS - 1), EXT_MIN_EXP)  # weight of the last significand bit
    scaled = q / Fraction(2) ** unit_exp
    m = scaled.numerator // scaled.denominator
    rem = scaled - m
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m * Fraction(2) ** unit_exp > EXT_MAX:
        r = LD(np.inf)
    else:
        # build m exactly from two 32-bit halves, then scale by a power of two
        hi, lo = m >> 32, m & 0xFFFFFFFF
        v = LD(hi) * LD(2 ** 32) + LD(lo)
        r = np.ldexp(v, unit_exp)
    return -r if neg else r


K_1E10 = nearest_ext(Fraction(1, 10 ** 10))
K_1E11 = nearest_ext(Fraction(1, 10 ** 11))
POW10 = {}


def pow10(n):
    if n not in POW10:
        POW10[n] = nearest_ext(Fraction(10) ** n)
    return POW10[n]


mpmath.mp.prec = 320


def _mpf_to_fraction(v):
    sign, man, exp, _ = mpmath.mpf(v)._mpf_  # man_exp would drop the sign
    man = -int(man) if sign else int(man)
    return Fraction(man) * Fraction(2) ** exp if exp >= 0 else Fraction(man, 2 ** (-exp))


PI_EXT = nearest_ext(_mpf_to_fraction(+mpmath.mp.pi))


def ext_sin(x):
    """The extended sine, correctly rounded; 0 for magnitudes of 2^63 or more."""
    x = LD(x)
    if not np.isfinite(x):
        raise FloatFailure(INVALID)
    if abs(x) >= LD(2) ** 63:
        return LD(0)
    if x == 0:
        return x
    q = exact(x)
    v = mpmath.sin(mpmath.mpf(q.numerator) / q.denominator)
    return nearest_ext(_mpf_to_fraction(v))


# ---------------------------------------------------------------------------
# Number text


def parse_number(text):
    """The number rule: (value, error code). Raises FloatFailure on overflow."""
    n = len(text)
    pos = 0
    while pos < n and text[pos] == " ":
        pos += 1
    negative = False
    if pos < n and text[pos] in "+-":
        negative = text[pos] == "-"
        pos += 1
    digits = []
    fraction_digits = 0
    contributed = False
    code = 0
    while pos < n and text[pos].isascii() and text[pos].isdigit():
        digits.append(text[pos])
        pos += 1
        contributed = True
    if pos < n and text[pos] == ".":
        pos += 1
        contributed = True
        while pos < n and text[pos].isascii() and text[pos].isdigit():
            digits.append(text[pos])
            fraction_digits += 1
            pos += 1
    exponent = 0
    if pos < n and text[pos] in "eE":
        pos += 1
        exp_negative = False
        if pos < n and text[pos] in "+-":
            exp_negative = text[pos] == "-"
            pos += 1
        if pos < n and text[pos].isascii() and text[pos].isdigit():
            contributed = True
            while pos < n and text[pos].isascii() and text[pos].isdigit():
                exponent = exponent * 10 + int(text[pos])
                pos += 1
            if exp_negative:
                exponent = -exponent
        else:
            code = n + 1 if pos >= n else pos + 1
    if code == 0:
        if pos < n:
            code = pos + 1
        elif not contributed:
            code = n + 1
    m = LD(0)
    for d in digits:
        m = add(mul(m, LD(10)), LD(int(d)))
    if code != 0:
        return m, code
    e = exponent - fraction_digits
    if e >= 5120:
        value = LD(np.inf)
    elif e <= -5120:
        value = LD(0)
    else:
        a = abs(e)
        op = mul if e > 0 else div
        value = op(m, pow10(a % 32))
        if (a // 32) % 16 != 0:
            value = op(value, pow10(32 * ((a // 32) % 16)))
        if a // 512 != 0:
            value = op(value, pow10(512 * (a // 512)))
    if negative:
        value = -value
    return value, code


def _decimal_digits(q):
    """q > 0 rational -> (D18, e): 18 digits rounded ties-to-even, q ~ 0.D18 x 10^e."""
    e = len(str(q.numerator)) - len(str(q.denominator))
    # adjust so that 10^(e-1) <= q < 10^e
    while Fraction(10) ** e <= q:
        e += 1
    while Fraction(10) ** (e - 1) > q:
        e -= 1
    scaled = q * Fraction(10) ** (18 - e)
    d = scaled.numerator // scaled.denominator
    rem = scaled - d
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and d % 2 == 1):
        d += 1
    if d == 10 ** 18:
        d, e = 10 ** 17, e + 1
    return d, e


def float_text(x, sep):
    x = LD(x)
    if np.isnan(x):
        return "NAN"
    if np.isinf(x):
        return "-INF" if x < 0 else "INF"
    if x == 0:
        return "0"
    d18, e = _decimal_digits(abs(exact(x)))
    d15 = d18 // 1000
    if (d18 // 100) % 10 >= 5:
        d15 += 1
        if d15 == 10 ** 15:
            d15, e = 10 ** 14, e + 1
    digits = str(d15).rstrip("0")
    if e > 15 or e < -3:
        body = digits[0]
        if len(digits) > 1:
            body += sep + digits[1:]
        body += "E" + str(e - 1)
    elif e >= 1:
        body = digits[:e] + "0" * max(0, e - len(digits))
        if len(digits) > e:
            body += sep + digits[e:]
    else:
        body = "0" + sep + "0" * (-e) + digits
    return ("-" if x < 0 else "") + body


def format_field(x, sep):
    x = np.float64(x)
    if x == 0:
        return "0" + sep + "00000"
    wide = LD(x)
    s = add(wide, K_1E10) if x > 0 else sub(wide, K_1E10)
    t = float_text(s, sep)
    before = t.split(sep)[0] if sep and sep in t else t
    # Zeros after a whole number would multiply it (244444 -> 2444440).
    whole_number = not (sep and sep in t) and t[-1].isdigit()
    if "E" in t or len(before) > 7 or (whole_number and len(before) < 7):
        own = float_text(wide, sep)
        return own + " " * max(0, 7 - len(own))
    return (t + "000000")[:7]


def integer_text(n):
    return str(int(n))


# ---------------------------------------------------------------------------
# The spin field

SPIN_MIN, SPIN_MAX = 1, 22


def spin_integer(text):
    pos = 0
    while pos < len(text) and text[pos] == " ":
        pos += 1
    rest = text[pos:]
    hexdigits = "0123456789abcdefABCDEF"
    for prefix in ("0x", "0X", "$", "x", "X"):
        if rest.startswith(prefix):
            body = rest[len(prefix):]
            if body and all(c in hexdigits for c in body):
                v = int(body, 16)
                if v >= 2 ** 32:
                    return None
                return v - 2 ** 32 if v >= 2 ** 31 else v
            if prefix in ("0x", "0X"):
                return None  # "0x" is neither a hexadecimal number nor a decimal one
            return None
    body = rest
    sign = 1
    if body[:1] in ("+", "-"):
        sign = -1 if body[0] == "-" else 1
        body = body[1:]
    if not body or not all(c in "0123456789" for c in body):
        return None
    v = sign * int(body)
    if v < -2 ** 31 or v > 2 ** 31 - 1:
        return None
    return v


def gap_count(text):
    v = spin_integer(text)
    if v is None:
        v = SPIN_MIN
    return min(max(v, SPIN_MIN), SPIN_MAX)


# ---------------------------------------------------------------------------
# The bar routines

HEADER = "č.tyčky" + " " * 8 + "délka" + " " * 13 + "od kraje na střed"
TOTAL_START = "Délka materiálu je: "


class Gate:
    def __init__(self, a, b, c, t, p):
        self.a, self.b, self.c, self.t, self.p = (np.float64(v) for v in (a, b, c, t, p))


def arc_bars(direction, g, n, sep, lines, rows):
    """Appends the table to lines and (number, length, centre distance) to rows; returns the
    total. Raises FloatFailure."""
    step = hold(div(sub(g.a, g.t), add(LD(n), K_1E10)))
    lines.append(HEADER)
    total = np.float64(0)
    if n >= 0:
        for i in range(n + 1):
            x = mul(LD(i), step)
            arg = div(mul(x, PI_EXT), add(sub(g.a, g.t), K_1E11))
            length = add(mul(mul(ext_sin(arg), g.c), LD(direction)), g.b)
            held_length = hold(length)
            length_field = format_field(held_length, sep)
            total = hold(add(add(total, g.p), length))
            centre = hold(add(x, div(g.t, LD(2))))
            centre_field = format_field(centre, sep)
            lines.append(_row(i + 1, length_field, centre_field))
            rows.append((i + 1, held_length, centre))
    return total


def _row(number, length_field, centre_field):
    gap = " " * 10 if number <= 9 else " " * 8
    return "   " + integer_text(number) + "." + gap + length_field + " " * 13 + centre_field


def roof_bars(direction, g, n, sep, lines, rows, e_start=np.float64(0)):
    """Appends the table to lines and (number, length, centre distance) to rows; returns the
    total. Raises FloatFailure.

    When t > A and N is odd, the first bars fall before any bar has risen and take the
    last rising term before it was ever set; the program starts it at 0 (e_start)."""
    step = hold(div(sub(g.a, g.t), add(LD(n), K_1E10)))
    lines.append(HEADER)
    d, j = 1, 0
    e = e_start
    total = np.float64(0)
    if n >= 0:
        odd = n % 2 != 0
        for i in range(n + 1):
            x = mul(LD(i), step)
            half = div(sub(g.a, g.t), LD(2))
            m = div(add(sub(g.a, g.t), K_1E11), LD(2))
            k = div(g.c, m)
            if x <= half:
                h = hold(mul(x, k))
                if odd:
                    e = h
            elif not odd:
                h = hold(sub(g.c, mul(mul(LD(d), step), k)))
                d += 1
            else:
                h = hold(sub(e, mul(mul(LD(j), step), k)))
                j += 1
            length = add(mul(LD(direction), h), g.b)
            held_length = hold(length)
            length_field = format_field(held_length, sep)
            centre = hold(add(x, div(g.t, LD(2))))
            centre_field = format_field(centre, sep)
            lines.append(_row(i + 1, length_field, centre_field))
            rows.append((i + 1, held_length, centre))
            total = hold(add(add(total, g.p), length))
    return total


# ---------------------------------------------------------------------------
# The compute command and the command line

FIELDS = (  # option, word in the message; in the order the command reads them
    ("--width", " ŠÍŘKA "),
    ("--end-height", " VÝŠKA "),
    ("--rise", " PŘVÝŠENÍ "),
    ("--thickness", " TLOUŠŤKA "),
    ("--allowance", " PŘÍDAVKY "),
)
MESSAGE_START = "Byly španě zadány tyto ůdaje : "
SHAPES = {
    "arc": ("OBLOUK", arc_bars, 1),
    "inverted-arc": ("OBRÁCENÝ OBLOUK", arc_bars, -1),
    "roof": ("STŘECHA", roof_bars, 1),
    "inverted-roof": ("OBRÁCENÁ STŘECHA", roof_bars, -1),
}
REPORT_LABELS = ("Délka plotu = ", "Výška v kraji plotu = ", "Velikost převýšení = ",
                 "Tloušťka tyčky = ", "Přídavky na obrábění = ")


def field_value(text):
    """The stored 64-bit value of a field, or None when the field does not parse."""
    try:
        value, code = parse_number(text)
    except FloatFailure:
        return None
    if code != 0 or not np.isfinite(value):
        return None
    try:
        stored = hold(value)
    except FloatFailure:
        return None
    return stored


class Usage(Exception):
    pass


VALUED_OPTIONS = {"--shape", "--width", "--end-height", "--rise", "--thickness", "--allowance", "--gaps",
                  "--decimal-separator", "--format", "--svg", "--stock", "--kerf"}
FORMATS = ("text", "csv", "json")


def millimetres(text, zero_allowed):
    """--stock and --kerf: a field text as a finite value above 0 (or 0 and more); -0 is 0."""
    v = field_value(text)
    if v is None or not (v >= 0 if zero_allowed else v > 0):
        raise Usage()
    return float(v) + 0.0


def parse_arguments(argv):
    opts = {"--shape": "arc", "--gaps": "10", "--decimal-separator": None, "--report": False, "--format": "text"}
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--report":
            opts[a] = True
            i += 1
        elif a in VALUED_OPTIONS:
            if i + 1 >= len(argv):
                raise Usage()
            opts[a] = argv[i + 1]  # the value may start with "-": "--width -5"
            i += 2
        elif a.split("=", 1)[0] in VALUED_OPTIONS and "=" in a:
            name, value = a.split("=", 1)
            opts[name] = value
            i += 1
        else:
            raise Usage()
    if opts["--shape"] not in SHAPES:
        raise Usage()
    if opts["--decimal-separator"] is not None and len(opts["--decimal-separator"]) != 1:
        raise Usage()
    for name, _ in FIELDS:
        if name not in opts:
            raise Usage()
    if opts["--format"] not in FORMATS:
        raise Usage()
    if opts.get("--svg") not in (None, "-"):
        raise Usage()  # the reference writes no files
    if "--stock" in opts:
        length = millimetres(opts["--stock"], False)
        kerf = millimetres(opts["--kerf"], True) if "--kerf" in opts else 0.0
        if kerf >= length:
            raise Usage()
        opts["stock"] = (length, kerf)
    elif "--kerf" in opts:
        raise Usage()
    text = opts["--format"] == "text"
    if (opts["--report"] and not text) or ("stock" in opts and opts["--format"] == "csv"):
        raise Usage()
    if opts.get("--svg") == "-" and (opts["--report"] or "stock" in opts or not text):
        raise Usage()
    return opts


# ---------------------------------------------------------------------------
# The output forms: CSV, JSON, the stock plan (the drawing only as far as SvgExpectation checks)


def shortest_text(x):
    """C++'s std::to_chars(double): the shortest round-trip digits, in the shorter of fixed and
    exponent form (fixed on a tie); a whole number in fixed form has all its digits."""
    x = float(x)
    if math.isnan(x):
        return "-nan" if math.copysign(1, x) < 0 else "nan"
    if math.isinf(x):
        return "-inf" if x < 0 else "inf"
    sign = "-" if math.copysign(1, x) < 0 else ""
    if x == 0:
        return sign + "0"
    m = abs(x)
    mantissa, _, written = repr(m).partition("e")  # Python's repr is the shortest round trip too
    whole, _, fraction = mantissa.partition(".")
    all_digits = whole + fraction
    first = len(all_digits) - len(all_digits.lstrip("0"))
    digits = all_digits[first:].rstrip("0") or "0"
    exponent = int(written or 0) + len(whole) - 1 - first  # m = d.ddd x 10^exponent
    if exponent < 0:
        fixed = "0." + "0" * (-exponent - 1) + digits
    elif exponent >= len(digits) - 1:
        fixed = f"{m:.0f}"
    else:
        fixed = digits[:exponent + 1] + "." + digits[exponent + 1:]
    scientific = digits[0] + ("." + digits[1:] if len(digits) > 1 else "") + ("e-" if exponent < 0 else "e+") + \
        f"{abs(exponent):02d}"
    return sign + (fixed if len(fixed) <= len(scientific) else scientific)


def hundredths_text(x, sep):
    x = float(x)
    if not abs(x) < 1e15:
        return float_text(x, sep)
    text = f"{x:.2f}"
    return ("0.00" if text == "-0.00" else text).replace(".", sep)


def csv_text(rows, allowance):
    lines = ["bar,length,centre_distance,cut_length"]
    for number, length, centre in rows:
        lines.append(f"{number},{shortest_text(length)},{shortest_text(centre)},"
                     f"{shortest_text(float(length) + float(allowance))}")
    return "".join(line + "\r\n" for line in lines)


def json_value(value, depth):
    """The writer of gate-bars: a container of plain values on one line, others indented."""
    if isinstance(value, float):
        return shortest_text(value) if math.isfinite(value) else "null"
    if isinstance(value, (dict, list)) and value:
        items = value.items() if isinstance(value, dict) else ((None, v) for v in value)
        flat = not any(isinstance(v, (dict, list)) for v in (value.values() if isinstance(value, dict) else value))
        parts = [(json.dumps(k, ensure_ascii=False) + ": " if k is not None else "") + json_value(v, depth + 1)
                 for k, v in items]
        opening, closing = ("{", "}") if isinstance(value, dict) else ("[", "]")
        if flat:
            return opening + ", ".join(parts) + closing
        indent = "  " * (depth + 1)
        return opening + ",".join("\n" + indent + part for part in parts) + "\n" + "  " * depth + closing
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


class StockPlanError(Exception):
    pass


class UnsoundPlan(Exception):
    """The program's arrangement of the pieces is no plan, or a worse one than first fit."""


def plan_stock(rows, allowance, length, kerf, sep, arrangement=None):
    """The plan's stock bars, offcuts and waste, summed in extended. The program plans exactly
    (fewest stock bars, which its own tests check); here its arrangement, the
    bar numbers on each stock bar in its order, is checked and its figures recomputed: every
    piece once, every stock bar holding its pieces with a kerf between each two, and no more
    stock bars than first-fit decreasing takes. Without an arrangement, first-fit decreasing's
    own."""
    pieces = []
    too_long = []
    for number, bar_length, _ in rows:
        cut = float(bar_length) + float(allowance)
        if not cut > 0:
            raise StockPlanError(f"bar {number} would be cut at {float_text(cut, sep)} mm (length plus allowance), "
                                 "which cannot be cut")
        if cut > length:
            too_long.append((number, cut))
        pieces.append((number, cut))
    if too_long:
        message = (f"bar {too_long[0][0]} needs {float_text(too_long[0][1], sep)} mm (length plus allowance), "
                   f"longer than the stock length {float_text(length, sep)} mm")
        if len(too_long) > 1:
            others = ", ".join(str(n) for n, _ in too_long[1:])
            message += (f"; bar {others} is too long as well" if len(too_long) == 2
                        else f"; bars {others} are too long as well")
        raise StockPlanError(message)
    pieces.sort(key=lambda piece: -piece[1])  # stable, as the program's

    def used(bar):
        total = LD(0)
        for i, (_, cut) in enumerate(bar):
            if i > 0:
                total = add(total, LD(kerf))
            total = add(total, LD(cut))
        return total

    def fits(bar):  # a kerf between pieces; the last cut may take less than a kerf
        return used(bar) <= LD(length)

    bars = []
    for piece in pieces:
        for bar in bars:
            if fits(bar + [piece]):
                bar.append(piece)
                break
        else:
            bars.append([piece])
    if arrangement is not None:
        cut_of = dict(pieces)
        numbers = [n for bar in arrangement for n in bar]
        if sorted(numbers) != sorted(cut_of):
            raise UnsoundPlan(f"the plan cuts bars {sorted(numbers)}, the table has {sorted(cut_of)}")
        planned = [[(n, cut_of[n]) for n in bar] for bar in arrangement]
        unfit = [i + 1 for i, bar in enumerate(planned) if not bar or not fits(bar)]
        if unfit:
            raise UnsoundPlan(f"stock bars {unfit} do not hold their pieces")
        if len(planned) > len(bars):
            raise UnsoundPlan(f"{len(planned)} stock bars where first-fit decreasing takes {len(bars)}")
        bars = planned
    offcuts = []
    pieces_total = LD(0)
    for bar in bars:
        rest = sub(LD(length), used(bar))
        offcuts.append(0.0 if rest <= LD(kerf) else float(hold(sub(rest, LD(kerf)))))
        for _, cut in bar:
            pieces_total = add(pieces_total, LD(cut))
    waste = float(hold(sub(mul(LD(length), LD(len(bars))), pieces_total)))
    return bars, offcuts, waste


def stock_plan_lines(length, kerf, bars, offcuts, waste, sep):
    lines = [f"Cutting plan: stock bars of {float_text(length, sep)} mm, kerf {float_text(kerf, sep)} mm"]
    for i, (bar, offcut) in enumerate(zip(bars, offcuts)):
        lines.append(f"Stock bar {i + 1}:" + "".join(f" bar {n} = {hundredths_text(cut, sep)}," for n, cut in bar)
                     + f" offcut {hundredths_text(offcut, sep)}")
    lines.append(f"Stock bars needed: {len(bars)}")
    lines.append(f"Total waste: {hundredths_text(waste, sep)} mm (offcuts and saw cuts)")
    return lines


class SvgExpectation:
    """What the reference knows of a drawing: well-formed, one bar rectangle per row, each as
    tall as its bar is long. Byte equality is the other processors' comparison with x86-64."""

    def __init__(self, rows):
        self.rows = rows

    def check(self, data):
        try:
            root = ElementTree.fromstring(data)
        except ElementTree.ParseError:
            return False
        bars = [e for e in root.iter("{http://www.w3.org/2000/svg}rect") if e.get("class") == "bar"]
        return root.tag.endswith("svg") and len(bars) == len(self.rows) and all(
            float(e.get("height")) == abs(float(length)) for e, (_, length, _) in zip(bars, self.rows))


def run(argv, default_separator=".", author_line="", web_address="", arrangement=None):
    """Returns (stdout, stderr text, exit status); stderr is None for a usage error. stdout is
    a text, or an SvgExpectation for a drawing on stdout. arrangement: the program's stock plan
    to check and write (see plan_stock)."""
    try:
        opts = parse_arguments(argv)
    except Usage:
        return "", None, 64
    sep = opts["--decimal-separator"] if opts["--decimal-separator"] is not None else default_separator
    message = MESSAGE_START
    values = []
    for name, word in FIELDS:
        v = field_value(opts[name])
        if v is None:
            message += word
        values.append(v)
    if any(v is None for v in values):
        return "", message + "\n", 2
    a, b, c, t, p = values
    gate = Gate(a, b, c, t, p)
    shape_name, routine, direction = SHAPES[opts["--shape"]]
    gaps = gap_count(opts["--gaps"])
    lines = []
    rows = []
    try:
        total = routine(direction, gate, gaps, sep, lines, rows)
        plan = None
        if "stock" in opts:
            plan = plan_stock(rows, p, *opts["stock"], sep, arrangement)
    except FloatFailure as failure:
        return "", str(failure) + ".\n", 1
    except StockPlanError as error:
        return "", f"gate-bars: {error}\n", 2
    if opts.get("--svg") == "-":
        return SvgExpectation(rows), "", 0
    if opts["--format"] == "csv":
        return csv_text(rows, p), "", 0
    if opts["--format"] == "json":
        document = {"shape": opts["--shape"], "shapeName": shape_name,
                    "parameters": {"width": float(a), "endHeight": float(b), "rise": float(c), "thickness": float(t),
                                   "allowance": float(p)},
                    "gapCount": gaps,
                    "bars": [{"number": n, "length": float(length), "centreDistance": float(centre)}
                             for n, length, centre in rows],
                    "total": float(total)}
        if plan is not None:
            bars, offcuts, waste = plan
            document["stockPlan"] = {
                "stockLength": opts["stock"][0], "kerf": opts["stock"][1],
                "stockBars": [{"pieces": [{"bar": n, "cutLength": cut} for n, cut in bar], "offcut": offcut}
                              for bar, offcut in zip(bars, offcuts)],
                "stockBarCount": len(bars), "totalWaste": waste}
        return json_value(document, 0) + "\n", "", 0
    total_line = TOTAL_START + float_text(total, sep)
    out = lines + [total_line]
    if opts["--report"]:
        out.append("Provedení tvaru = " + shape_name)
        for label, v in zip(REPORT_LABELS, values):
            out.append(label + format_field(v, sep) + "mm")
        out += [total_line, "", author_line, web_address]
    if plan is not None:
        out += [""] + stock_plan_lines(*opts["stock"], *plan, sep)
    return "".join(line + "\n" for line in out), "", 0


def main(argv):
    author, web = "", ""
    rest = []
    i = 0
    while i < len(argv):
        if argv[i] in ("--author-line", "--web-address") and i + 1 < len(argv):
            if argv[i] == "--author-line":
                author = argv[i + 1]
            else:
                web = argv[i + 1]
            i += 2
        else:
            rest.append(argv[i])
            i += 1
    out, err, status = run(rest, ".", author, web)
    sys.stdout.write(out if isinstance(out, str) else "<a drawing>\n")
    sys.stderr.write(err if err is not None else "usage: gate-bars ...\n")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

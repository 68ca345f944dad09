#!/usr/bin/python3
"""gate-bars against the independent reference, byte for byte.

  differential.py --self-test
      checks the reference itself on the known answers (worked tables, edge cases).
  differential.py --binary PATH [--launcher CMD] [--compare-with PATH] [--cases N] [--seed S]
                  [--author-line T] [--web-address T]
      runs N random command lines through the binary and the reference and compares
      stdout, stderr and the exit status; prints the seed and the first differences.
      With --compare-with (the x86-64 hardware build), every line also runs through that
      binary, and the two must give the same bytes: how the software arithmetic, ARM64 and
      WebAssembly are held to the x87.

Every output form is covered (OUTPUT_FORMS): the table, the report, CSV, JSON, the stock
plan and the drawing; the reference writes all but the drawing byte for byte, and of the
drawing checks that it is well-formed and that its bars are the table's. Two things are not
the reference's own: the workshop data in CSV and JSON (the cut angles, the clear gap, the top
line) is left out of the comparison, as workshop_reference.py checks it against mpmath; and the
stock plan's arrangement is the exact planner's choice, which the reference checks (every
piece once, every stock bar holding its pieces, no more bars than first-fit decreasing) before
it writes the plan's figures. A new shape is one
entry in gate_bars_ref.SHAPES, a new option one line in OPTIONAL_OPTIONS, a new output form
one line in OUTPUT_FORMS.
"""

import argparse
import json
import re
import shlex
import concurrent.futures
import locale
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gate_bars_ref as ref  # noqa: E402

# ---------------------------------------------------------------------------
# Self-test of the reference

WORKED = ["--width", "2000", "--end-height", "1000", "--rise", "300", "--thickness", "20", "--allowance", "5"]


def _total(args):
    out, err, status = ref.run(args)
    assert status == 0, (args, err)
    return out.splitlines()[-1]


def self_test():
    failures = []

    def check(what, got, expected):
        if got != expected:
            failures.append(f"{what}: expected {expected!r}, got {got!r}")

    start = ref.TOTAL_START
    for shape, gaps, total in [
        ("arc", "10", "12949.1254544265"),
        ("inverted-arc", "10", "9160.87454557351"),
        ("arc", "1", "2010.00000009425"),
        ("roof", "10", "12555"),
        ("roof", "9", "11383.3333333185"),
        ("inverted-roof", "10", "9555"),
        ("inverted-roof", "9", "8716.66666668149"),
    ]:
        check(f"{shape} N={gaps} total", _total(WORKED + ["--shape", shape, "--gaps", gaps]), start + total)
    # every length exactly B: t = A, C = 0 (whole-millimetre inputs give (N + 1) x (B + p))
    check("t = A", _total(["--width", "20", "--end-height", "1000", "--rise", "300", "--thickness", "20",
                           "--allowance", "5", "--gaps", "10"]), start + "11055")
    check("C = 0 roof", _total(WORKED[:4] + ["--rise", "0"] + WORKED[6:] + ["--shape", "roof"]), start + "11055")
    check("inverted arc, C > B", _total(["--width", "2000", "--end-height", "100", "--rise", "300", "--thickness",
                                         "20", "--allowance", "5", "--gaps", "4", "--shape", "inverted-arc"]),
          start + "-199.264068743827")
    out, _, _ = ref.run(["--width", "10", "--end-height", "1000", "--rise", "300", "--thickness", "20",
                         "--allowance", "5", "--gaps", "4", "--shape", "roof"])
    check("t > A roof lengths", [line[15:22] for line in out.splitlines()[1:6]],
          ["1150.00", "1000.00", "850.000", "1449.99", "1599.99"])
    out, _, _ = ref.run(WORKED + ["--gaps", "10"])
    rows = out.splitlines()
    check("header", rows[0], "č.tyčky        délka             od kraje na střed")
    check("row 9", rows[9], "   9.          1176.33             1593.99")
    check("row 10", rows[10], "   10.        1092.70             1791.99")

    # bars past the half wave (t > A, A - t small): the sine turns negative
    check("sine below 0", float(ref.ext_sin(ref.LD(-1))) < 0 and float(ref.ext_sin(ref.LD(4))) < 0, True)
    check("t > A past pi", _total(["--gaps", "13", "--shape", "inverted-arc", "--rise", "467.41", "--thickness",
                                   "5.59", "--allowance", "5.7", "--end-height", "1256.3", "--width", "+5"]),
          start + "13818.5323205006")
    out, err, status = ref.run(["--width", "", "--end-height", "1", "--rise", "1", "--thickness", "", "--allowance", ""])
    check("message", (out, err, status), ("", "Byly španě zadány tyto ůdaje :  ŠÍŘKA  TLOUŠŤKA  PŘÍDAVKY \n", 2))
    for text in ("1e400", "1e9999", "1e5000", "-1e400"):
        check(f"{text} does not parse", ref.field_value(text), None)
    check("9e307 parses", ref.field_value("9e307"), 9e307)
    check("point parses as 0", ref.field_value("."), 0.0)

    for text, code, value in [("", 1, 0), ("   ", 4, 0), ("-", 2, 0), (".", 0, 0), ("5.", 0, 5), (" 12", 0, 12),
                              ("12 ", 3, 12), ("1,5", 2, 1), ("12.5x", 5, 125), ("-3a", 3, 3), ("1.2.3", 4, 12),
                              ("E", 2, 0), ("e5", 0, 0), ("1e", 3, 1), ("1e+", 4, 1), ("1e5x", 4, 1),
                              ("1E3", 0, 1000), ("$10", 1, 0), ("1e-9999", 0, 0)]:
        v, c = ref.parse_number(text)
        check(f"ParseNumber({text!r})", (c, float(v)), (code, value))
    check("ParseNumber('1.5e-2')", float(ref.parse_number("1.5e-2")[0]), 0.015)

    for value, text in [(0.0, "0"), (100.0, "100"), (1 / 3, "0.333333333333333"), (2 / 3, "0.666666666666667"),
                        (0.00009, "9E-5"), (999999999999999.5, "1E15"), (123456789012345678.0, "1.23456789012346E17"),
                        (2.5e-300, "2.5E-300"), (1.465447773625425, "1.46544777362543")]:
        check(f"FloatText({value!r})", ref.float_text(value, "."), text)
    for value, text in [(0.0, "0,00000"), (-0.0, "0,00000"), (1.0, "1,00000"), (1234.5, "1234,50"),
                        (123456.7, "123456,"), (1234567.0, "1234567"), (12345678.0, "12345678"), (-12.5, "-12,500"),
                        (-0.0001, "-0,0001"), (0.00001, "1E-5   "), (1e15, "1E15   "), (float("inf"), "INF0000")]:
        check(f"FormatField({value!r})", ref.format_field(value, ","), text)
    for text, gaps in [("10", 10), ("50", 22), ("0", 1), ("-3", 1), ("007", 7), ("+7", 7), ("1.5", 1), ("abc", 1),
                       ("", 1), ("$A", 10), ("0x1A", 22), ("2147483648", 1), ("-2147483648", 1), (" 7", 7),
                       ("7 ", 1), ("-$A", 1), ("$FFFFFFFF", 1), ("0x", 1)]:
        check(f"gaps {text!r}", ref.gap_count(text), gaps)

    for failure in failures:
        print("reference self-test:", failure)
    print(f"reference self-test: {'FAILED' if failures else 'passed'}")
    return 1 if failures else 0


# ---------------------------------------------------------------------------
# Random command lines


def realistic_number(rng, lo, hi, decimals):
    v = rng.uniform(lo, hi)
    text = f"{v:.{decimals}f}".rstrip("0").rstrip(".") if decimals else str(int(v))
    return text[:6] if len(text) > 6 and "." in text[:6] else text


ODD_TEXTS = ["", " ", "   ", "-", "+", ".", "-.", "5.", ".5", "-0", "-0.0", "e5", "E", "1e", "1e+", "1e-", "1,5",
             "abc", "12 ", " 12", "1.2.3", "$10", "1e5x", "0e9999", "1e400", "-1e400", "1e9999", "1e5000",
             "-1e5000", "1e-9999", "1e-400", "1e-320", "4e-324", "2e-308", "9e307", "-9e307", "1e308", "-1e308",
             "1.7e308", "1.8e308", "2e308", "1e99999999999", "1e-99999999999", "1e4294967297", "1e2147483648",
             "00000000000000000000012", "123456789012345678901234567890", "\t1", "1\t", "č", "0x10", "inf", "nan"]


VALID_ODD_TEXTS = [".", "-.", "5.", ".5", "-0", "e5", " 12", "0e9999", "1e-400", "1e-320", "4e-324", "2e-308",
                   "9e307", "-9e307", "1e308", "-1e308", "1.7e308", "00000000000000000000012", "-1e-9999",
                   "123456789012345678901234567890", "0.1e1", "+5", "  -3.25", "1e-10", "1e15", "12345678"]


def field_text(rng, lo, hi, mostly_valid):
    r = rng.random()
    if mostly_valid:
        if r < 0.9:
            return realistic_number(rng, lo, hi, rng.choice([0, 0, 1, 2, 3]))
        if r < 0.97:
            return rng.choice(VALID_ODD_TEXTS)
        r = rng.random()
    if r < 0.55:
        return realistic_number(rng, lo, hi, rng.choice([0, 0, 1, 2, 3]))
    if r < 0.70:
        return rng.choice(ODD_TEXTS)
    if r < 0.85:
        alphabet = "0123456789.eE+- "
        return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 6)))
    if r < 0.88:  # long texts: many digits, far exponents
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 45)))
        point = rng.randint(0, len(digits))
        return (rng.choice(["", "-", " "]) + digits[:point] + "." + digits[point:] + "e"
                + str(rng.randint(-5300, 5300)))
    if r < 0.95:  # an exponent form that fits six characters
        return rng.choice(["", "-"]) + str(rng.randint(1, 9)) + rng.choice(["e", "E"]) + rng.choice(
            ["", "-", "+"]) + str(rng.randint(0, 330))
    return str(rng.randint(-99999, 999999))


GAP_TEXTS = ["0", "1", "2", "3", "9", "10", "11", "21", "22", "23", "50", "-3", "abc", "$A", "$a", "0x1A", "x16",
             "X7", "007", "+7", " 7", "7 ", "", "2147483648", "-2147483648", "2147483647", "1.5", "0x", "$",
             "$FFFFFFFF", "$100000000", "-$A", "+0x5", "0X0f", "  0x1A", "1e1", "٣"]


def gaps_option(rng):
    r = rng.random()
    if r < 0.2:
        gaps = rng.choice(GAP_TEXTS)
    elif r < 0.3:
        gaps = "".join(rng.choice("0123456789$xXaAfF+- ") for _ in range(rng.randint(0, 11)))
    else:
        gaps = str(rng.randint(1, 22))
    return ["--gaps", gaps]


STOCK_LENGTHS = ["6000", "3000", "1300", "1005", "2500.5", "1e300", "1e15", "0", "-5", "-0", "x", ""]
KERFS = ["0", "3", "2.5", "-0", "0.001", "1e290", "-1", "6000", "x"]


def stock_options(rng):
    length = rng.choice(STOCK_LENGTHS) if rng.random() < 0.1 else realistic_number(rng, 800, 7000, rng.choice([0, 1]))
    kerf = ["--kerf", rng.choice(KERFS) if rng.random() < 0.2 else realistic_number(rng, 0, 6, 1)]
    return ["--stock", length] + (kerf if rng.random() < 0.7 else [])


# The output forms, one line each: a random command line takes one of them.
OUTPUT_FORMS = {
    "text": lambda rng: [],
    "report": lambda rng: ["--report"],
    "csv": lambda rng: ["--format", "csv"],
    "json": lambda rng: ["--format", "json"],
    "json with stock plan": lambda rng: ["--format", "json"] + stock_options(rng),
    "stock plan": stock_options,
    "report and stock plan": lambda rng: ["--report"] + stock_options(rng),
    "drawing": lambda rng: ["--svg", "-"],
}

# Options a random command line may carry besides the five fields, one line each:
# (how often, the option and its value).
OPTIONAL_OPTIONS = [
    (0.8, lambda rng: ["--shape", rng.choice(list(ref.SHAPES))]),
    (0.85, gaps_option),
    (0.7, lambda rng: ["--decimal-separator", rng.choice([".", ",", ".", ",", "·", "’", "&", "<"])]),
    (1.0, lambda rng: OUTPUT_FORMS[rng.choice(list(OUTPUT_FORMS))](rng)),
]

# Ways a command line is spoilt into a usage error.
SPOILERS = [
    lambda rng: ["--colour", "red"],
    lambda rng: ["--shape", "circle"],
    lambda rng: ["--gaps"],  # no value at the end
    lambda rng: ["--decimal-separator", rng.choice(["", ".,"])],
    lambda rng: ["--format", rng.choice(["xml", "csv --report", ""])],
    lambda rng: ["--kerf", "3"],  # without --stock, or after one
    lambda rng: ["--svg", "-", "--format", rng.choice(["csv", "json"])],
]


def command_line(rng):
    """(argv, usage expected) for one random run."""
    kind = rng.random()
    valid = rng.random() < 0.8

    def field(lo, hi):
        return field_text(rng, lo, hi, valid)

    width = field(300, 6000)
    thickness = field(5, 40)
    if kind < 0.08:
        thickness = width  # t = A
    elif kind < 0.15:
        thickness = realistic_number(rng, 6000, 9000, 0)  # t > A
    elif kind < 0.20:  # t just above or below A: arguments a little past pi, huge slopes
        width = realistic_number(rng, 1, 99, 0)
        thickness = width + rng.choice([".001", ".01", ".5", ".000001", ".9"])
        if rng.random() < 0.3:
            width, thickness = thickness, width
    options = [
        ["--width", width],
        ["--end-height", field(100, 2500)],
        ["--rise", "0" if rng.random() < 0.05 else field(0, 900)],
        ["--thickness", thickness],
        ["--allowance", field(0, 20)],
    ]
    for chance, option in OPTIONAL_OPTIONS:
        if rng.random() < chance:
            options.append(option(rng))
    options = [option for option in options if option]
    rng.shuffle(options)
    if rng.random() < 0.05:  # the joined form, and a repeated option (the last one counts)
        options[0] = [options[0][0] + "=" + options[0][1]] if len(options[0]) == 2 else options[0]
    if rng.random() < 0.05:
        options.insert(0, ["--width", field_text(rng, 300, 6000, True)])
    usage = False
    if rng.random() < 0.02:
        usage = True
        options.append(rng.choice(SPOILERS)(rng))
    return [a for option in options for a in option], usage


def fixed(width, end, rise, thickness, allowance, *more):
    return ["--width", width, "--end-height", end, "--rise", rise, "--thickness", thickness,
            "--allowance", allowance, *more]


# Cases that random lines reach seldom, run first on every seed.
FIXED_CASES = [
    fixed("2000", "1000", "300", "20", "5"),
    fixed("2000", "1000", "300", "20", "5", "--shape", "inverted-roof", "--gaps", "9", "--report"),
    fixed("2000", "100", "300", "20", "5", "--shape", "inverted-arc", "--gaps", "4", "--decimal-separator", ","),
    fixed("10", "1000", "300", "20", "5", "--shape", "roof", "--gaps", "4"),
    fixed("10", "1000", "300", "20", "5", "--shape", "roof", "--gaps", "5"),
    fixed("-5", "-1000", "-300", "-20", "-5", "--shape", "arc", "--report"),
    fixed(".", ".", ".", ".", ".", "--report"),
    fixed("", "", "", "", ""),
    fixed("1e400", "1e9999", "1e5000", "0e9999", "-1e400"),
    fixed("1e-320", "4e-324", "1e-310", "2e-320", "1e-400", "--report"),
    fixed("2000", "1.7e308", "1e308", "20", "5"),
    fixed("2000", "1000", "300", "20", "1e308", "--gaps", "22"),
    fixed("1e308", "1000", "300", "-9e307", "5", "--shape", "roof", "--gaps", "1"),
    fixed("9e307", "9e307", "9e307", "-9e307", "9e307", "--shape", "inverted-roof"),
    fixed("12345678", "0.00001", "1e15", "-0.0001", "123456.7", "--report", "--gaps", "0x1A"),
    fixed("5", "1256.3", "467.41", "5.59", "5.7", "--shape", "inverted-arc", "--gaps", "13"),
    fixed("20", "1000", "300", "20", "5", "--shape", "roof", "--gaps", "$A"),
    fixed("2000", "1000", "0", "20", "5", "--shape", "inverted-roof", "--gaps", "21"),
    fixed("100000", "244444", "0", "999999", "12345", "--report"),  # whole numbers of six digits in the fields
    ["--width=2000", "--end-height", "1000", "--rise=300", "--thickness", "20", "--allowance", "5", "--shape=roof"],
    ["--width", "1", "--width", "2000", "--end-height", "1000", "--rise", "300", "--thickness", "20",
     "--allowance", "5"],
    fixed("2000", "1000", "300", "20", "5", "--shape", "circle"),
    fixed("2000", "1000", "300", "20", "5", "--gaps"),
    ["--end-height", "1000", "--rise", "300", "--thickness", "20", "--allowance", "5"],
    [],
    # every output form on the worked example and on fractional dimensions
    *[fixed("2000", "1000", "300", "20", "5", "--shape", shape, "--gaps", "9", *form)
      for shape in ref.SHAPES for form in (["--format", "csv"], ["--format", "json"], ["--svg", "-"],
                                           ["--stock", "6000", "--kerf", "3"], ["--report"])],
    fixed("2000.5", "1000.25", "300.75", "20", "5", "--svg", "-", "--decimal-separator", "&"),
    fixed("2000", "1000", "300", "20", "5", "--format", "json", "--stock", "6000", "--kerf", "-0"),
    fixed("2000", "1000", "300", "20", "5", "--stock", "1300"),  # a piece longer than the stock
    fixed("2000", "1000", "300", "20", "5", "--gaps", "3", "--stock", "1300", "--kerf", "3"),  # several
    fixed("2000", "1000", "300", "20", "5", "--shape", "roof", "--rise", "0", "--stock", "1005", "--kerf", "3"),
    fixed("2000", "100", "300", "20", "5", "--shape", "inverted-arc", "--gaps", "4", "--stock", "6000"),  # below 0
    fixed("2000", "1000", "300", "20", "5", "--stock", "1e300", "--kerf", "1e290", "--decimal-separator", "."),
    fixed("2000", "1e308", "300", "20", "1e308", "--stock", "1.7e308", "--format", "json"),
    fixed("2000", "1000", "300", "20", "5", "--format", "csv", "--stock", "6000"),  # usage
]


def run_binary(binary, argv, env, launcher=()):
    # a sanitizer build takes its options from the environment, node its module path
    env = dict(env, **{k: v for k, v in os.environ.items()
                       if k.startswith(("ASAN_", "UBSAN_", "LSAN_")) or k == "NODE_PATH"})
    p = subprocess.run(list(launcher) + [binary] + argv, capture_output=True, env=env, timeout=60)
    return p.stdout, p.stderr, p.returncode


def locale_separator(name):
    """The first character of the decimal separator of a locale, "." when it is not there."""
    try:
        old = locale.setlocale(locale.LC_NUMERIC)
        locale.setlocale(locale.LC_NUMERIC, name)
        try:
            return locale.localeconv()["decimal_point"][:1] or "."
        finally:
            locale.setlocale(locale.LC_NUMERIC, old)
    except locale.Error:
        return "."


def build_locales(folder):
    """Compiles a comma locale and one with a two-byte separator into folder, when the
    system has the locale sources; returns their names."""
    built = []
    for source, name in (("cs_CZ", "cs_CZ.UTF-8"), ("ps_AF", "ps_AF.UTF-8")):
        try:
            done = subprocess.run(["localedef", "-i", source, "-f", "UTF-8", os.path.join(folder, name)],
                                  capture_output=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            continue
        if os.path.isdir(os.path.join(folder, name)) and done.returncode in (0, 1):  # 1: warnings only
            built.append(name)
    return built


def environments(locale_folder):
    """Environments for the binary, each with the separator it should write by default."""
    path = os.environ.get("PATH", "/usr/bin:/bin")
    names = ["C", "C.UTF-8", "no_such_locale"]
    extra = {}
    if locale_folder:
        os.environ["LOCPATH"] = locale_folder  # for locale_separator in this process too
        names += build_locales(locale_folder)
        extra = {"LOCPATH": locale_folder}
    result = [({"PATH": path}, ".")]
    for name in names:
        sep = locale_separator(name)
        result += [({"PATH": path, "LC_ALL": name, **extra}, sep), ({"PATH": path, "LANG": name, **extra}, sep),
                   ({"PATH": path, "LC_NUMERIC": name, "LANG": "C", **extra}, sep)]
    return result


def differential(args):
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory() as folder:
        return compare_all(args, rng, environments(folder))


def compare_all(args, rng, envs):
    print("default separators:", sorted({sep for _, sep in envs}))
    started = time.monotonic()
    differences = 0
    statuses = {}
    forms = {}
    lines = [(argv, envs[0]) for argv in FIXED_CASES]
    lines += [(command_line(rng)[0], rng.choice(envs)) for _ in range(args.cases)]
    # the binaries run in other threads while this one computes the reference, each line
    # through the binary and then the hardware build, so that the first lines are done first
    launcher = shlex.split(args.launcher)
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=3)
    runs = [(pool.submit(run_binary, args.binary, argv, env, launcher),
             pool.submit(run_binary, args.compare_with, argv, env) if args.compare_with else None)
            for argv, (env, _) in lines]

    def show(case, argv, env, what, expected, got):
        print(f"difference in case {case} (seed {args.seed}) from {what}:")
        print("  argv:", argv, " environment:", {k: v for k, v in env.items() if k != "PATH"})
        for name, e, g in zip(("stdout", "stderr", "status"), expected, got):
            if e != g:
                print(f"  {name} expected: {e!r}")
                print(f"  {name} got:      {g!r}")

    for case, ((argv, (env, default_sep)), (run, hardware_run)) in enumerate(zip(lines, runs)):
        got = run.result()
        try:
            out, err, status = ref.run(argv, default_sep, args.author_line, args.web_address, planned_bars(got[0]))
        except ref.UnsoundPlan as fault:
            out, err, status = f"<a sound plan: {fault}>", "", 0
        compared = without_workshop_data(got)
        x87 = hardware_run.result() if hardware_run else None
        statuses[status] = statuses.get(status, 0) + 1
        form = form_of(argv)
        forms[form] = forms.get(form, 0) + 1
        if err is None:  # a usage error: only its status and an empty stdout are fixed
            same = got[2] == 64 and got[0] == b"" and got[1] != b""
            expected = (b"", b"<a usage text>", 64)
        elif isinstance(out, ref.SvgExpectation):
            same = out.check(got[0]) and got[1:] == (b"", 0)
            expected = (b"<a well-formed drawing of the table's bars>", b"", 0)
        else:
            expected = (out.encode(), err.encode(), status)
            same = compared == expected
            got = compared
        if not same:
            differences += 1
            if differences <= args.show:
                show(case, argv, env, "the reference", expected, got)
        if x87 is not None and run.result() != x87:
            differences += 1
            if differences <= args.show:
                show(case, argv, env, "the x86-64 hardware build", x87, run.result())
    pool.shutdown()
    compared = " and the x86-64 hardware build" if args.compare_with else ""
    print(f"{len(lines)} cases against the reference{compared}, seed {args.seed}, "
          f"reference exit statuses {dict(sorted(statuses.items()))}, output forms {dict(sorted(forms.items()))}: "
          f"{differences} differences, {time.monotonic() - started:.0f} s")
    return 1 if differences else 0


def planned_bars(stdout):
    """The bar numbers on each stock bar of the program's plan, in its order (text or JSON), or
    None without a plan. The planner chooses among equally short plans; the reference checks
    the choice and recomputes its figures."""
    text = stdout.decode("utf-8", "replace")
    if text.startswith("{"):
        try:
            plan = json.loads(text).get("stockPlan")
        except ValueError:
            return None
        return [[piece["bar"] for piece in bar["pieces"]] for bar in plan["stockBars"]] if plan else None
    bars = [line for line in text.split("\n") if re.match(r"Stock bar \d+:", line)]
    return [[int(n) for n in re.findall(r" bar (\d+) = ", line)] for line in bars] if bars else None


WORKSHOP_KEYS = ("clearGap", "topLine", "cutAngle")


def without_workshop_data(got):
    """The program's output without the workshop data (the CSV's last column cut_angle, the
    JSON's clearGap, topLine and each bar's cutAngle), which workshop_reference.py checks
    against an independent computation; the rest is the seed's and compared byte for byte.
    A JSON document must be exactly what the writer makes of its own values."""
    out, err, status = got
    text = out.decode("utf-8", "replace")
    if text.startswith("bar,length,centre_distance,cut_length,cut_angle\r\n"):
        rows = text.split("\r\n")
        return ("".join(row.rsplit(",", 1)[0] + "\r\n" for row in rows[:-1]).encode(), err, status)
    if text.startswith("{"):
        try:
            document = json.loads(text, parse_int=float)  # "-0" stays a minus zero
        except ValueError:
            return got
        if ref.json_value(document, 0) + "\n" != text:
            return got
        for key in WORKSHOP_KEYS:
            document.pop(key, None)
        for bar in document.get("bars", []):
            bar.pop("cutAngle", None)
        return ((ref.json_value(document, 0) + "\n").encode(), err, status)
    return got


def form_of(argv):
    """The output form a command line asks for, for the tally."""
    words = set(argv) | {a.split("=", 1)[0] for a in argv}
    if "--svg" in words:
        return "drawing"
    for name in ("csv", "json"):
        if f"--format={name}" in argv or any(a == "--format" and b == name for a, b in zip(argv, argv[1:])):
            return name + (" with stock plan" if "--stock" in words else "")
    return " and ".join(n for n, o in (("report", "--report"), ("stock plan", "--stock")) if o in words) or "text"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--binary")
    parser.add_argument("--launcher", default="", help="runs the binary, e.g. 'node' or an emulator")
    parser.add_argument("--compare-with", help="the x86-64 hardware build, whose bytes the binary must give")
    parser.add_argument("--cases", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--show", type=int, default=5)
    parser.add_argument("--author-line", default="")
    parser.add_argument("--web-address", default="")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not args.binary:
        parser.error("--binary is needed")
    if args.compare_with and not os.access(args.compare_with, os.X_OK):
        parser.error(f"--compare-with {args.compare_with}: no such program (build the x86-64 build first: "
                     "cmake --build build --target gate-bars)")
    if args.seed is None:
        args.seed = int(os.environ.get("BRANKY_REFERENCE_SEED", "20261214"))
    status = self_test()
    return status or differential(args)


if __name__ == "__main__":
    sys.exit(main())

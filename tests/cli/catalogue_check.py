#!/usr/bin/env python3
"""The catalogues are the one place where gate-bars' texts live.

  - every PO file passes msgfmt --check, has the same keys (msgctxt) as the others, and
    translates every message;
  - every key is used by the program, and the program uses no key the catalogues lack;
  - every text of the web page (the keys "page.*") is named whole somewhere in the page's
    sources, and the page names no text the catalogues lack (what the page shows in each
    language is checked in the browser, tests/web/language.test.mjs);
  - gate-bars, run in every language and unit over every shape with everything its text
    output can show, and over a job of panels and a gate, prints no word that is not in that
    language's catalogue; nor do its messages on stderr, its --stock plan and its drawings'
    words, beside the user's own words from the command line and the job file.

    catalogue_check.py --binary GATE-BARS --po-dir PO --sources DIR... \
        --author-line LINE --web-address URL --web-dir WEB
"""
import argparse
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "po"))
from generate_catalogue import enumerator, is_page_key, read_po  # noqa: E402

SHAPES = ["arc", "inverted-arc", "roof", "inverted-roof", "circular-arc", "inverted-circular-arc"]
WORD = re.compile(r"[^\W\d_]+")


def words(text):
    return set(WORD.findall(text))


def schema_keys(node):
    """The property names anywhere in a JSON Schema."""
    keys = set()
    if isinstance(node, dict):
        keys |= set(node.get("properties", {}))
        for value in node.values():
            keys |= schema_keys(value)
    elif isinstance(node, list):
        for value in node:
            keys |= schema_keys(value)
    return keys


def message_runs(folder):
    """(argv, stdin file or None) of gate-bars runs that say a message, or show a plan or a drawing."""
    fields = ["--width", "2000", "--end-height", "1000", "--rise", "300", "--thickness", "20", "--allowance", "5"]
    jobs = {
        "number": '{"profiles": {"p": {"stockLength": 6000}}, "panels": [{"width": "12a", "endHeight": 1, "rise": 1,'
                  ' "thickness": 1, "allowance": 0}]}',
        "kind": '{"profiles": {"p": {"stockLength": 6000}}, "panels": [{"width": 2000, "endHeight": 1000, "rise": 300,'
                ' "thickness": 20, "allowance": 5, "quantity": "3", "shape": "arc"}]}',
        "key": '{"profiles": {"p": {"stockLength": 6000, "colour": 1}}, "panels": []}',
        "empty": '{"profiles": {"p": {"stockLength": 6000}}, "panels": []}',
        "missing": '{"profiles": {"p": {"stockLength": 6000}}, "gates": [{"opening": 3000, "leaves": 2}]}',
        "syntax": '{"profiles": {"p": {"stockLength": 6000}}, "panels": [}',
        "long": '{"profiles": {"p": {"stockLength": 1000}}, "panels": [{"width": 2000, "endHeight": 1000, "rise": 300,'
                ' "thickness": 20, "allowance": 5}]}',
        "arc": '{"profiles": {"p": {"stockLength": 6000}}, "panels": [{"width": 200, "endHeight": 1000, "rise": 300,'
               ' "thickness": 20, "allowance": 5, "shape": "circular-arc"}]}',
    }
    paths = {}
    for name, text in jobs.items():
        paths[name] = os.path.join(folder, name + ".json")
        with open(paths[name], "w", encoding="utf-8") as out:
            out.write(text)
    runs = [(fields + extra, None) for extra in (
        ["--units", "cm"], ["--fraction", "16"], ["--format", "xml"], ["--stock", "0"], ["--kerf", "1"],
        ["--stock", "100", "--kerf", "200"], ["--units", "in", "--stock", "6000mm"], ["--max-gap", "100", "--gaps", "3"],
        ["--rail-height", "40"], ["--report", "--format", "csv"], ["--stock", "6000", "--format", "csv"],
        ["--svg", "-", "--report"], ["--decimal-separator", "ab"], ["--mass-per-metre", "x", "--workshop"],
        ["--price-per-foot", "2"], ["--shape", "oval"], ["--stock", "1210", "--gaps", "4"], ["--stock", "1250", "--gaps", "4"],
        ["--end-height", "9e307"], ["--rise", "30x", "--allowance", "5a"], ["--stock", "1500", "--kerf", "3"],
        ["--max-gap", "1"], ["--shape", "circular-arc", "--width", "200"], ["--shape", "circular-arc", "--svg", "-"])]
    runs += [(["--width"], None), (["--bogus"], None), (["stray"], None), (["--feet=1"], None)]
    runs += [(["--job", paths[name]], None) for name in jobs]
    runs += [(["--job", paths["number"], "--width", "1"], None), (["--job", "-"], paths["syntax"])]
    missing = os.path.join(folder, "missing", "file")
    runs += [(["--job", missing], None), (fields + ["--svg", missing], None)]
    return runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--po-dir", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--author-line", required=True)
    parser.add_argument("--web-address", required=True)
    parser.add_argument("--web-dir", required=True)
    args = parser.parse_args()
    failures = []

    paths = sorted(glob.glob(os.path.join(args.po_dir, "*.po")))
    catalogues = {os.path.basename(p)[:-3]: read_po(p) for p in paths}
    if sorted(catalogues) != ["cs", "de", "en", "pl"]:
        failures.append(f"catalogues: {sorted(catalogues)}")
    for path in paths:
        check = subprocess.run(["msgfmt", "--check", "-o", os.devnull, path], capture_output=True, text=True)
        if check.returncode != 0:
            failures.append(f"msgfmt --check {path}: {check.stderr.strip()}")
    keys = set(catalogues["cs"])
    for language, catalogue in catalogues.items():
        if set(catalogue) != keys:
            failures.append(f"{language}.po: keys differ: {sorted(set(catalogue) ^ keys)}")
        failures += [f"{language}.po: {k} untranslated" for k, (_, s) in catalogue.items() if not s]

    code = ""
    for folder in args.sources:
        for path in glob.glob(os.path.join(folder, "*.cpp")) + glob.glob(os.path.join(folder, "*.h")):
            with open(path, encoding="utf-8") as source:
                code += source.read()
    used = set(re.findall(r"Message::(\w+)", code))
    known = {enumerator(k) for k in keys if not is_page_key(k)}
    failures += [f"the program uses Message::{m}, which no catalogue has" for m in sorted(used - known)]
    failures += [f"no program text uses the key of Message::{m}" for m in sorted(known - used)]

    page = ""
    sources = [glob.glob(os.path.join(args.web_dir, pattern)) for pattern in ("*.js", "*.html", "*.webmanifest")]
    for path in sorted(sum(sources, [])):
        with open(path, encoding="utf-8") as source:
            page += source.read()
    named = {key for key in re.findall(r"""['"](page\.[\w.]+)['"]""", page)
             if not os.path.exists(os.path.join(args.web_dir, key))}  # page.js, page.css are files
    page_keys = {k for k in keys if is_page_key(k)}
    failures += [f"the page names the text {k}, which no catalogue has" for k in sorted(named - page_keys)]
    failures += [f"the page never names the text {k}" for k in sorted(page_keys - named)]

    footer = {args.author_line, args.web_address}
    runs = 0
    for language, catalogue in catalogues.items():
        allowed = set()
        for key, (_, text) in catalogue.items():
            if not is_page_key(key):
                allowed |= words(text.replace("%s", " "))
        for units in (["--units", "mm"], ["--units", "in"], ["--units", "in", "--feet", "--fraction", "32"]):
            for shape in SHAPES:
                argv = [args.binary, "--language", language, *units, "--shape", shape, "--gaps", "4",
                        "--width", "2000" if units[1] == "mm" else "78 3/4",
                        "--end-height", "1000" if units[1] == "mm" else "39 3/8",
                        "--rise", "300" if units[1] == "mm" else "11 13/16",
                        "--thickness", "20" if units[1] == "mm" else "3/4",
                        "--allowance", "5" if units[1] == "mm" else "3/16",
                        "--report", "--workshop", "--mass-per-metre", "0.785",
                        "--price-per-metre" if units[1] == "mm" else "--price-per-foot", "2.5"]
                if shape.endswith("circular-arc"):
                    argv += ["--rail-height", "40" if units[1] == "mm" else "1 1/2"]
                run = subprocess.run(argv, capture_output=True, env={"LC_ALL": "C"})
                runs += 1
                if run.returncode != 0:
                    failures.append(f"{argv}: status {run.returncode}: {run.stderr.decode()}")
                    continue
                for line in run.stdout.decode("utf-8").splitlines():
                    strange = words(line) - allowed if line not in footer else set()
                    if strange:
                        failures.append(f"{language} {' '.join(units)} {shape}: {sorted(strange)} in {line!r}")

    # The job path: a job of panels and a gate, in every language and unit. The names the job
    # file gives (panels, gates, profiles) are the user's words, not the program's.
    job = os.path.join(os.path.dirname(__file__), "expected", "job_in.json")
    names = {"fence", "drive"}
    for language, catalogue in catalogues.items():
        allowed = names.copy()
        for key, (_, text) in catalogue.items():
            if not is_page_key(key):
                allowed |= words(text.replace("%s", " "))
        for units in (["--units", "in"], ["--units", "in", "--feet", "--fraction", "32"]):
            argv = [args.binary, "--job", job, "--language", language, *units, "--report", "--workshop"]
            run = subprocess.run(argv, capture_output=True, env={"LC_ALL": "C"})
            runs += 1
            if run.returncode != 0:
                failures.append(f"{argv}: status {run.returncode}: {run.stderr.decode()}")
                continue
            for line in run.stdout.decode("utf-8").splitlines():
                strange = words(line) - allowed if line not in footer else set()
                if strange:
                    failures.append(f"job {language} {' '.join(units)}: {sorted(strange)} in {line!r}")

    # The messages: usage errors, refusals of fields, panels, job files and plans, a floating-point
    # failure, the --stock plan and the drawings' words, in every language. Only the user's own
    # words (the command line's, the job file's) may stand beside the catalogue's.
    # Besides them: the job file's keys (its form's, as a refusal names the place and the known
    # keys), the names the reader gives an unnamed panel, gate or piece ("panel 1"), and the
    # drawings' dimension letters.
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "docs", "job.schema.json"), encoding="utf-8") as schema:
        form = schema_keys(json.load(schema))
    form |= {"panel", "gate", "piece", "A", "B", "C", "O", "W", "H", "g"}
    with tempfile.TemporaryDirectory() as folder:
        for language, catalogue in catalogues.items():
            allowed = set(form)
            for key, (_, text) in catalogue.items():
                if not is_page_key(key):
                    allowed |= words(text.replace("%s", " "))
            for argv, stdin in message_runs(folder):
                run = subprocess.run([args.binary, "--language", language, *argv], capture_output=True,
                                     env={"LC_ALL": "C"}, stdin=stdin and open(stdin, "rb"))
                runs += 1
                said = run.stderr.decode("utf-8")
                if run.returncode == 0:
                    said += "\n".join(re.findall(r"<(?:title|text)[^>]*>([^<]*)</", run.stdout.decode("utf-8")))
                    if "--stock" in argv:
                        said += run.stdout.decode("utf-8").split("\n\n", 1)[-1]
                elif not said:
                    failures.append(f"{language} {argv}: status {run.returncode} and nothing on stderr")
                job = stdin or (argv[argv.index("--job") + 1] if "--job" in argv else None)
                mine = words(" ".join(argv)) | (words(open(job, encoding="utf-8").read()) if job and os.path.exists(job) else set())
                strange = words(said) - allowed - mine
                if strange:
                    failures.append(f"message {language} {argv}: {sorted(strange)} in {said!r}")

    for failure in failures[:40]:
        print("FAILED:", failure)
    print(f"{len(catalogues)} catalogues, {len(keys)} messages, {runs} runs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

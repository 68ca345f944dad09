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
    language's catalogue.

    catalogue_check.py --binary GATE-BARS --po-dir PO --sources DIR... \
        --author-line LINE --web-address URL --web-dir WEB
"""
import argparse
import glob
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "po"))
from generate_catalogue import enumerator, is_page_key, read_po  # noqa: E402

SHAPES = ["arc", "inverted-arc", "roof", "inverted-roof", "circular-arc", "inverted-circular-arc"]
WORD = re.compile(r"[^\W\d_]+")


def words(text):
    return set(WORD.findall(text))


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

    for failure in failures[:40]:
        print("FAILED:", failure)
    print(f"{len(catalogues)} catalogues, {len(keys)} messages, {runs} runs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

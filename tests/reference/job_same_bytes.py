#!/usr/bin/env python3
"""The same bytes from a job on every processor.

  job_same_bytes.py --binary PATH [--launcher CMD] --jobs DIR --digests FILE [--write]

runs gate-bars --job on every job file in DIR as text, JSON and CSV and compares the SHA-256
of each run's status, stdout and stderr with FILE (written by the x86-64 build with --write).
Among the jobs are a large one that the planner proves only through its relaxation and the dive on
it, and a random one with leftovers that it does not prove within its work budget: the longest
road a plan takes, through the relaxation and the dive until the work runs out. The planner's work
budget is a count of search steps, not a clock, so every processor takes the same road to the same
plan.
"""

import argparse
import hashlib
import os
import shlex
import subprocess
import sys

FORMATS = [["--decimal-separator", ".", "--workshop"], ["--format", "json"], ["--format", "csv"]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--launcher", default="")
    parser.add_argument("--jobs", required=True)
    parser.add_argument("--digests", required=True)
    parser.add_argument("--write", action="store_true")
    args = parser.parse_args()
    launcher = shlex.split(args.launcher)
    lines = []
    for name in sorted(os.listdir(args.jobs)):
        for options in FORMATS:
            run = subprocess.run(launcher + [args.binary, "--job", os.path.join(args.jobs, name)] + options,
                                 capture_output=True, env={"LC_ALL": "C", "PATH": os.environ.get("PATH", "")})
            digest = hashlib.sha256(b"%d\n%s\n%s" % (run.returncode, run.stdout, run.stderr)).hexdigest()
            lines.append(f"{digest} {name} {shlex.join(options)}\n")
    if args.write:
        with open(args.digests, "w", encoding="utf-8") as f:
            f.writelines(lines)
        return 0
    with open(args.digests, encoding="utf-8") as f:
        expected = f.readlines()
    failures = [f"different bytes: {line.split(' ', 1)[1].strip()}" for line, want in zip(lines, expected) if line != want]
    if len(lines) != len(expected):
        failures.append("the number of runs differs from the digest file")
    for failure in failures:
        print(failure)
    print(f"{len(lines)} runs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

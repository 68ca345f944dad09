#!/usr/bin/env python3
"""The same bytes from every fence job of the planner's benchmark.

  fence_same_bytes.py --plan-bench PATH --binary PATH [--launcher CMD] [--compare-with PATH]
                      [--jobs N] [--part K/M]

writes the first N fence jobs of the benchmark (plan_bench fence-jobs, x86-64; all 100 by
default) as job files and takes part K of M of them: every M-th job from the K-th, so that
ctest -j runs the parts side by side with the jobs' sizes spread evenly.

Each job is planned in JSON, the form that holds the whole plan (every stock bar's pieces, the
cut list, the counts); how the text and CSV word a plan is compared on the kept jobs of
job_same_bytes.py, and one form here keeps the check within a 2-core machine's CI. With
--compare-with (the x86-64 build), the job goes through the binary and through that build, and
the two must give the same status, stdout and stderr. Without it (the x86-64 build itself), the
binary plans each job twice and the two runs must be the same: the planner's work budget is a
count of steps, so a busy machine must not change a plan.

Either way the job file must hold the benchmark's job: as many pieces as plan_bench made.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys
import tempfile
import time

JSON = ["--format", "json"]
ENV = {"LC_ALL": "C", "PATH": os.environ.get("PATH", "")}


def fence_jobs(plan_bench, count):
    """The benchmark's jobs as {index: (pieces, job file text)}."""
    run = subprocess.run([plan_bench, "fence-jobs", str(count)], capture_output=True, check=True, text=True)
    pieces, files = {}, {}
    for line in run.stdout.splitlines():
        kind, index, rest = line.split(" ", 2)
        if kind == "PIECES":
            pieces[int(index)] = int(rest)
        elif kind == "JOB":
            files[int(index)] = rest + "\n"
    if sorted(files) != list(range(count)) or sorted(pieces) != list(range(count)):
        sys.exit(f"plan_bench fence-jobs {count} gave jobs {sorted(files)}")
    return {i: (pieces[i], files[i]) for i in files}


def run(command):
    started = time.monotonic()
    done = subprocess.run(command, capture_output=True, env=ENV, timeout=300)
    seconds = time.monotonic() - started
    digest = hashlib.sha256(b"%d\n%s\n%s" % (done.returncode, done.stdout, done.stderr)).hexdigest()
    return digest, done, seconds


def pieces_planned(output):
    """The pieces in a job's JSON cut list; None when it is no JSON of a plan."""
    try:
        cut_list = json.loads(output)["cutList"]
        return sum(entry["count"] for entries in cut_list.values() for entry in entries)
    except (ValueError, KeyError, TypeError):
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plan-bench", required=True, help="plan_bench of the x86-64 build")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--launcher", default="", help="runs the binary, e.g. 'node'")
    parser.add_argument("--compare-with", help="gate-bars of the x86-64 build, whose bytes the binary must give")
    parser.add_argument("--jobs", type=int, default=100)
    parser.add_argument("--part", default="0/1", help="K/M: every M-th job from the K-th")
    args = parser.parse_args()
    part, parts = (int(x) for x in args.part.split("/"))
    for program, target in ((args.plan_bench, "plan_bench"), (args.compare_with, "gate-bars")):
        if program and not os.access(program, os.X_OK):
            parser.error(f"{program}: no such program (build the x86-64 build first: cmake --build build --target {target})")
    launcher = shlex.split(args.launcher)
    jobs = {i: job for i, job in fence_jobs(args.plan_bench, args.jobs).items() if i % parts == part}

    against = "the x86-64 build" if args.compare_with else "a second run"
    started = time.monotonic()
    failures, runs, slowest, total, reference_total = [], 0, (0.0, ""), 0.0, 0.0
    # The run to compare with goes beside the binary's, in another thread.
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=2)
    with tempfile.TemporaryDirectory(prefix="fence_jobs_") as folder:
        for i, (pieces, text) in sorted(jobs.items()):
            name = f"fence_{i:02d}"
            path = os.path.join(folder, name + ".json")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            command = launcher + [args.binary, "--job", path] + JSON
            other = pool.submit(run, [args.compare_with, "--job", path] + JSON if args.compare_with else command)
            digest, done, seconds = run(command)
            expected, reference_done, reference_seconds = other.result()
            runs += 2
            total += seconds
            reference_total += reference_seconds
            slowest = max(slowest, (seconds, name))
            if digest != expected:
                failures.append(f"different bytes from {against}: {name} "
                                f"(status {done.returncode}, {len(done.stdout)} bytes; "
                                f"{reference_done.returncode}, {len(reference_done.stdout)} bytes)")
            planned = pieces_planned(reference_done.stdout)
            if planned != pieces:
                failures.append(f"{name}: the job file plans {planned} pieces, the benchmark's job has {pieces}")
    for failure in failures:
        print(failure)
    print(f"part {part}/{parts}: {len(jobs)} fence jobs, {runs} runs, {len(failures)} failures; "
          f"the binary's slowest run {slowest[0]:.2f} s ({slowest[1]}), its runs {total:.1f} s, {against}'s "
          f"{reference_total:.1f} s; {time.monotonic() - started:.1f} s in all")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

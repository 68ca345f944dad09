#!/usr/bin/env python3
"""The job file's JSON Schema and gate-bars agree: the example jobs pass both, and files with
one fault each are refused by both (gate-bars with status 65).

  job_schema_check.py --binary PATH --schema docs/job.schema.json --jobs DIR
"""

import argparse
import copy
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

PANEL = {"width": "2000", "endHeight": "1000", "rise": "300", "thickness": "20", "allowance": "5"}
BASE = {"profiles": {"20x20": {"stockLength": 6000}}, "panels": [PANEL]}
GATE = {"opening": 3000, "leaves": 2, "hingeGap": 10, "centreGap": 15, "height": 1500, "shape": "arc", "rise": 250,
        "frame": {"face": 40}, "picket": {"thickness": 20}, "maxGap": 110}


def faulty_jobs():
    """(what is wrong, job) with one fault each."""
    def changed(change):
        job = copy.deepcopy(BASE)
        change(job)
        return job
    yield "no profiles", changed(lambda j: j.pop("profiles"))
    yield "no panels", changed(lambda j: j.update(panels=[]))
    yield "unknown top-level key", changed(lambda j: j.update(name="x"))
    yield "unknown panel key", changed(lambda j: j["panels"][0].update(widht=5))
    yield "missing field", changed(lambda j: j["panels"][0].pop("allowance"))
    yield "quantity 0", changed(lambda j: j["panels"][0].update(quantity=0))
    yield "quantity as text", changed(lambda j: j["panels"][0].update(quantity="2"))
    yield "unknown shape", changed(lambda j: j["panels"][0].update(shape="dome"))
    yield "gaps and maxGap", changed(lambda j: j["panels"][0].update(gaps=4, maxGap=100))
    yield "field true", changed(lambda j: j["panels"][0].update(rise=True))
    yield "name with a newline", changed(lambda j: j["panels"][0].update(name="a\nb"))
    yield "unknown profile key", changed(lambda j: j["profiles"]["20x20"].update(stock=1))
    yield "no stock length", changed(lambda j: j["profiles"]["20x20"].pop("stockLength"))
    yield "leftovers not a list", changed(lambda j: j["profiles"]["20x20"].update(leftovers=5))
    yield "empty profiles", changed(lambda j: j.update(profiles={}))
    yield "nothing to make", changed(lambda j: j.pop("panels"))
    yield "latch gap on a double gate", changed(lambda j: j.update(gates=[dict(GATE, latchGap=5)]))
    yield "centre gap on a single gate", changed(lambda j: j.update(gates=[dict(GATE, leaves=1)]))
    yield "gate without pickets or maxGap", changed(lambda j: j.update(gates=[{k: v for k, v in GATE.items() if k != "maxGap"}]))
    yield "gate with pickets and maxGap", changed(lambda j: j.update(gates=[dict(GATE, pickets=5)]))
    yield "unknown gate key", changed(lambda j: j.update(gates=[dict(GATE, colour="black")]))
    yield "unknown frame key", changed(lambda j: j.update(gates=[dict(GATE, frame={"face": 40, "depth": 40})]))
    yield "gate without frame", changed(lambda j: j.update(gates=[{k: v for k, v in GATE.items() if k != "frame"}]))
    yield "piece without length", changed(lambda j: j.update(pieces=[{"name": "post"}]))
    yield "empty gates", changed(lambda j: j.update(gates=[]))


def gate_bars_status(binary, job):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(job, f)
    try:
        return subprocess.run([binary, "--job", f.name, "--format", "json"], capture_output=True).returncode
    finally:
        os.unlink(f.name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--schema", required=True)
    parser.add_argument("--jobs", required=True)
    args = parser.parse_args()
    with open(args.schema, encoding="utf-8") as f:
        schema = json.load(f)
    validator = jsonschema.Draft202012Validator(schema)
    failures = []
    good = [("BASE", BASE), ("gates only", {"profiles": BASE["profiles"], "gates": [GATE]}),
            ("pieces only", {"profiles": BASE["profiles"], "pieces": [{"length": 1200, "quantity": 3}]})] + [(name, json.load(open(os.path.join(args.jobs, name), encoding="utf-8")))
                               for name in sorted(os.listdir(args.jobs))]
    for name, job in good:
        errors = [e.message for e in validator.iter_errors(job)]
        if errors:
            failures.append(f"{name}: the schema refuses it: {errors[0]}")
        if gate_bars_status(args.binary, job) != 0:
            failures.append(f"{name}: gate-bars refuses it")
    for what, job in faulty_jobs():
        if validator.is_valid(job):
            failures.append(f"{what}: the schema lets it pass")
        status = gate_bars_status(args.binary, job)
        if status != 65:
            failures.append(f"{what}: gate-bars exits with {status}, not 65")
    for failure in failures:
        print(failure)
    print(f"{len(good)} good and {len(list(faulty_jobs()))} faulty jobs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

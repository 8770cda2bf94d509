#!/usr/bin/env python3
"""Runs `citybus --headless --autopilot --from-menu` in a data folder of its
own, made empty or from a fixture (a JSON of settings rows), and checks how
the run ends: exit 0 and back at the menu, or, with --refused TEXT, a
non-zero exit whose message says TEXT.

Usage: from_menu.py CITYBUS [--fixture FILE] [--refused TEXT]
                    [--expect TEXT]... -- CITYBUS_ARGS...
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile


def make_folder(folder, fixture):
    if not fixture:
        return
    with open(fixture, encoding="utf-8") as f:
        rows = json.load(f)["settings"]
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    db.executemany("INSERT INTO settings VALUES (?, ?)", rows.items())
    db.commit()
    db.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("citybus")
    parser.add_argument("--fixture")
    parser.add_argument("--refused")
    parser.add_argument("--expect", action="append", default=[])
    argv = sys.argv[1:]
    split = argv.index("--") if "--" in argv else len(argv)
    args = parser.parse_args(argv[:split])
    rest = argv[split + 1:]
    with tempfile.TemporaryDirectory(prefix="citybus-menu-") as folder:
        make_folder(folder, args.fixture)
        env = dict(os.environ, CITYBUS_DATA_DIR=folder)
        run = subprocess.run([args.citybus, "--headless", "--autopilot", "--from-menu"] + rest,
                             env=env, capture_output=True, text=True, timeout=600)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    said = run.stdout + run.stderr
    problems = []
    if args.refused is not None:
        if run.returncode == 0:
            problems.append("the run was not refused")
        if args.refused not in run.stderr:
            problems.append("the refusal does not say \"%s\"" % args.refused)
    else:
        if run.returncode != 0:
            problems.append("the run ended with exit code %d" % run.returncode)
        if "back at the menu" not in said:
            problems.append("the run did not get back to the menu")
    for text in args.expect:
        if text not in said:
            problems.append("the run never says \"%s\"" % text)
    for problem in problems:
        print("from_menu.py: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

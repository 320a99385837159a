#!/usr/bin/env python3
"""Runs a generator of committed source files into a temporary folder and
compares every file it writes with the committed file of the same name.

    check_generated.py [--needs FILE] COMMITTED_FOLDER -- GENERATOR ARGS...

GENERATOR gets "--out TEMPORARY_FOLDER" before ARGS. Exit 0 when every
file is the same, 1 naming the files that differ (with the start of their
difference), 77 (skipped) when the input FILE named by --needs is missing
or the generator itself exits with 77 (an input it looks up is missing).
"""

import difflib
import os
import subprocess
import sys
import tempfile


def main():
    args = sys.argv[1:]
    needs = None
    if args[:1] == ["--needs"]:
        needs, args = args[1], args[2:]
    if len(args) < 3 or args[1] != "--":
        raise SystemExit(__doc__)
    committed, generator, extra = args[0], args[2], args[3:]
    if needs and not os.path.exists(needs):
        print("skipped: %s is missing" % needs)
        return 77
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, generator, "--out", out] + extra, stdout=subprocess.DEVNULL)
        if run.returncode == 77:
            print("skipped: an input of %s is missing" % os.path.basename(generator))
            return 77
        if run.returncode != 0:
            print("%s failed (exit code %d)" % (generator, run.returncode))
            return 1
        written = sorted(os.listdir(out))
        if not written:
            print("%s wrote no file" % generator)
            return 1
        failed = False
        for name in written:
            path = os.path.join(committed, name)
            with open(os.path.join(out, name), encoding="utf-8") as f:
                fresh = f.read()
            if not os.path.exists(path):
                print("%s: not committed" % path)
                failed = True
                continue
            with open(path, encoding="utf-8") as f:
                old = f.read()
            if old != fresh:
                failed = True
                print("%s differs from what %s writes:" % (path, os.path.basename(generator)))
                diff = difflib.unified_diff(old.splitlines(), fresh.splitlines(), "committed", "generated",
                                            lineterm="", n=1)
                for line in list(diff)[:20]:
                    print("  " + line)
        print("%d files compared" % len(written))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

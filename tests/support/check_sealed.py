#!/usr/bin/env python3
"""Checks that every test of the build is sealed off from the account that
runs it, however it was added (marvolen_seal_tests in
cmake/MarvolenHelpers.cmake):

    check_sealed.py CTEST BUILD_DIR TEST_HOME TIMEOUT

Every test must set HOME and the XDG base folders inside TEST_HOME, have a
time limit of at most TIMEOUT seconds and need the fixture that makes that
home (marvolen_test_home). Exit 0 when all do, 1 naming those that do not.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

FIXTURE = "marvolen_test_home"
SETUP = "test_home_setup"
FOLDERS = ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR")


def as_list(value):
    return value if isinstance(value, list) else [value]


def faults_of(test, home, limit):
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    faults = []
    env = {}
    for item in as_list(props.get("ENVIRONMENT", [])):
        name, _, value = item.partition("=")
        env[name] = value
    for name in FOLDERS:
        value = env.get(name)
        if value is None:
            faults.append("%s not set" % name)
        elif value != home and not value.startswith(home + "/"):
            faults.append("%s=%s lies outside %s" % (name, value, home))
    for item in as_list(props.get("ENVIRONMENT_MODIFICATION", [])):
        if item.partition("=")[0] in FOLDERS:
            faults.append("ENVIRONMENT_MODIFICATION changes %s" % item)
    timeout = props.get("TIMEOUT")
    if not timeout or float(timeout) <= 0 or float(timeout) > limit:
        faults.append("time limit %s, not 1 to %g seconds" % (timeout, limit))
    if test["name"] == SETUP:
        if FIXTURE not in as_list(props.get("FIXTURES_SETUP", [])):
            faults.append("does not set up %s" % FIXTURE)
    elif FIXTURE not in as_list(props.get("FIXTURES_REQUIRED", [])):
        faults.append("does not need the fixture %s" % FIXTURE)
    return faults


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    ctest, build, home, limit = sys.argv[1], sys.argv[2], sys.argv[3].rstrip("/"), float(sys.argv[4])
    # ctest writes its log even when it only lists: it lists a copy of the
    # build's test files (they include the rest by absolute path), so that
    # the log of the run this test belongs to stays whole.
    with tempfile.TemporaryDirectory() as copy:
        for folder, dirs, files in os.walk(build):
            dirs[:] = [d for d in dirs if d != "Testing"]
            if "CTestTestfile.cmake" in files:
                target = os.path.join(copy, os.path.relpath(folder, build))
                os.makedirs(target, exist_ok=True)
                shutil.copy(os.path.join(folder, "CTestTestfile.cmake"), target)
        listed = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", copy], check=True,
                                capture_output=True, text=True).stdout
    tests = json.loads(listed)["tests"]
    failed = 0
    for test in tests:
        faults = faults_of(test, home, limit)
        if faults:
            failed += 1
            print("%s: %s" % (test["name"], "; ".join(faults)))
    print("%d tests checked, %d not sealed" % (len(tests), failed))
    return 1 if failed or not tests else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""test-targets.py BUILD_DIR [CTEST OPTIONS...]: prints, one a line, the build targets whose
programs the tests chosen by the ctest options run, as the built tree BUILD_DIR lists them.

Every program sits at the top of the build tree under its target's name, so a test needs the
targets named by its command's paths there (the test program itself, and the programs a
script is given); what those programs call in turn they depend on in the build."""
import json
import os
import subprocess
import sys


def main():
    build = os.path.realpath(sys.argv[1])
    listed = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1", *sys.argv[2:]],
                            check=True, stdout=subprocess.PIPE, text=True).stdout
    targets = set()
    for test in json.loads(listed)["tests"]:
        command = test.get("command")
        if not command:
            sys.exit(f"test-targets: {test['name']} has no program: is it built?")
        for word in command:
            path = os.path.realpath(word) if os.path.isabs(word) else None
            if path and os.path.dirname(path) == build and os.access(path, os.X_OK):
                targets.add(os.path.basename(path))
    if not targets:
        sys.exit("test-targets: no test chosen")
    print("\n".join(sorted(targets)))


if __name__ == "__main__":
    main()

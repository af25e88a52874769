#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks every #include of the production folders against the layers' rules.

Lower folders never reach up: base/ is the bottom, the engine stands on it alone, the window
layer (platform/) on base/ alone, and the game's windows (app/, view/, dialogs/) reach the
window layer only through its callers' headers at platform/'s top and the game control only
through its narrow headers. Prints one line per broken rule, naming the file and the line, and
exits 1 if there is any.

usage: check_includes.py SOURCE_DIR
"""
import pathlib
import re
import sys

PRODUCTION = ["base", "engine", "platform", "app", "view", "dialogs", "tools"]

# The window layer's headers that its callers include; the rest of platform/ is its own.
PLATFORM_PUBLIC = {f"platform/{name}.h" for name in
                   ("Platform", "Resources", "Colours", "DataFiles", "Language", "Testing")}
# What the board view and the dialogs may see of the game control.
APP_NARROW = {"app/Game.h", "app/Handles.h"}
GENERATED = {"zymora/Version.h"}


def room(path):
    """The room a source file belongs to, for the rules: 'engine', 'app/Game', 'tools/cli'..."""
    parts = path.parts
    if parts[0] == "tools":
        return "tools/" + parts[1] if len(parts) > 2 else "tools"
    if parts[0] == "app" and path.stem == "Game":
        return "app/Game"
    return parts[0]


# The folders each room may include from (zymora/ is the generated version header).
ALLOWED = {
    "base": {"base"},
    "engine": {"base", "engine"},
    "tools/cli": {"base", "engine", "zymora"},
    "platform": {"base", "platform", "zymora"},
    "app/Game": {"base", "engine", "platform", "app"},
    "app": {"base", "engine", "platform", "app", "view", "dialogs", "zymora"},
    "view": {"base", "engine", "platform", "app", "view", "dialogs"},
    "dialogs": {"base", "engine", "platform", "app", "view", "dialogs", "zymora"},
    "tools/contact-sheet": {"base", "platform", "dialogs"},
    "tools/desktop": {"base", "platform", "dialogs", "zymora"},
}
WHY = {
    "base": "base/ is the bottom folder: it includes nothing of the program's",
    "engine": "the engine stands on base/ alone",
    "tools/cli": "zymora-cli stands on the engine and base/ alone",
    "platform": "the window layer includes nothing of engine/, app/, view/ or dialogs/ (base/ alone)",
    "app/Game": "the game control (app/Game) includes nothing of view/ or dialogs/",
}


def local_rule(source_room, target):
    """Why a quoted include of target is not allowed from source_room, or None when it is."""
    if "/" not in target or target.startswith(source_room + "/"):    # the room's own
        return None
    top = target.split("/")[0]
    if top not in ALLOWED.get(source_room, set()):
        return WHY.get(source_room, f"{source_room}/ does not include {top}/")
    if top == "platform" and source_room != "platform" and target not in PLATFORM_PUBLIC:
        return "outside the window layer only its callers' headers at platform/'s top are included"
    if top == "app" and source_room in ("view", "dialogs") and target not in APP_NARROW:
        return "view/ and dialogs/ reach app/ only through " + " and ".join(sorted(APP_NARROW))
    return None


def system_rule(source_room, target):
    """Why an angle-bracket include of target is not allowed from source_room, or None."""
    if source_room in ("base", "engine") and not re.fullmatch(r"[a-z_]+", target):
        return f"{source_room}/ uses the standard library alone"
    if source_room in ("app", "app/Game", "view", "dialogs") and re.match(r"Q|qt", target):
        return f"{source_room}/ reaches Qt only through the window layer"
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def check(source_dir):
    problems = []
    for folder in PRODUCTION:
        for path in sorted((source_dir / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            relative = path.relative_to(source_dir)
            source_room = room(relative)
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, target = match.group(1) == '"', match.group(2)
                why = local_rule(source_room, target) if quoted else system_rule(source_room, target)
                if why:
                    closing = '"' if quoted else ">"
                    problems.append(f"{relative}:{number}: includes {match.group(1)}{target}{closing}: {why}")
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    problems = check(pathlib.Path(sys.argv[1]))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers' rules", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

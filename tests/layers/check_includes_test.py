#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include checker against a tree of one-line files: each case is a file, what it
includes, and the reason the checker must give (None where the include is allowed)."""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_includes  # noqa: E402

CASES = [
    ("base/Text.h", '"engine/Board.h"', "base/ is the bottom folder"),
    ("engine/Rules.cpp", '"base/Printable.h"', None),
    ("engine/Rules.cpp", '"platform/Platform.h"', "the engine stands on base/ alone"),
    ("engine/Rules.cpp", "<QString>", "standard library alone"),
    ("engine/Rules.cpp", "<unistd.h>", "standard library alone"),
    ("platform/windows/Frame.cpp", '"engine/Printable.h"', "the window layer includes nothing"),
    ("platform/startup/Anchor.cpp", '"platform/windows/Layer.h"', None),
    ("platform/startup/Anchor.cpp", '"zymora/Version.h"', None),
    ("app/Game.cpp", '"dialogs/Ids.h"', "the game control (app/Game)"),
    ("app/Game.cpp", '"view/View.h"', "the game control (app/Game)"),
    ("app/HAND_Client.cpp", '"dialogs/Ids.h"', None),
    ("app/Interface.cpp", '"platform/windows/Window.h"', "only its callers' headers"),
    ("view/HAND_Board.cpp", '"app/Game.h"', None),
    ("view/HAND_Board.cpp", '"app/Interface.h"', "reach app/ only through"),
    ("dialogs/HAND_Help.cpp", '"app/OutOfMemory.h"', "reach app/ only through"),
    ("dialogs/HAND_Help.cpp", "<QWidget>", "reaches Qt only through the window layer"),
    ("view/Speech.cpp", '"Speech.h"', None),
    ("tools/cli/Play.cpp", '"tools/cli/Commands.h"', None),
    ("tools/cli/Play.cpp", '"platform/Platform.h"', "zymora-cli stands on"),
]


def main():
    failures = []
    for path, target, expected in CASES:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            source = root / path
            source.parent.mkdir(parents=True)
            source.write_text(f"// a file\n#include {target}\n", encoding="utf-8")
            problems = check_includes.check(root)
        if expected is None and problems:
            failures.append(f"{path} including {target}: refused, but it is allowed: {problems}")
        elif expected is not None and (len(problems) != 1 or expected not in problems[0]
                                       or not problems[0].startswith(f"{path}:2: ")):
            failures.append(f"{path} including {target}: wanted one line at {path}:2 saying "
                            f"'{expected}', got {problems}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

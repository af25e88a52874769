#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every shipped catalogue compiles with msgfmt --check (and keeps the "~" mnemonics of its
texts), and is complete against the template extracted from the sources: no text missing,
untranslated or fuzzy. Each fault is named with its text."""

import argparse
import os
import re
import subprocess
import sys
import tempfile


def messages(po_text):
    """The entries of a PO file as (msgid, msgstr, fuzzy); the header and obsolete entries left out."""
    entries = []
    for block in re.split(r"\n\s*\n", po_text):
        lines = [line for line in block.splitlines() if not line.startswith("#~")]
        if not any(line.startswith("msgid") for line in lines):
            continue
        fuzzy = any(line.startswith("#,") and "fuzzy" in line for line in lines)
        fields, current = {}, None
        for line in lines:
            match = re.match(r'(msgid|msgstr|msgctxt|msgid_plural|msgstr\[\d+\]) (".*")$', line)
            if match:
                current = match.group(1)
                fields[current] = unquote(match.group(2))
            elif line.startswith('"') and current:
                fields[current] += unquote(line)
        if fields.get("msgid"):
            entries.append((fields["msgid"], fields.get("msgstr", ""), fuzzy))
    return entries


def unquote(quoted):
    return bytes(quoted[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def problems_of(pot_ids, po_path):
    found = []
    check = subprocess.run(["msgfmt", "--check", "--check-accelerators=~", "-o", os.devnull, po_path],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if check.returncode != 0:
        found.append(f"msgfmt --check fails:\n{check.stdout.strip()}")
    with open(po_path, encoding="utf-8") as f:
        entries = {msgid: (msgstr, fuzzy) for msgid, msgstr, fuzzy in messages(f.read())}
    for msgid in pot_ids:
        if msgid not in entries:
            found.append(f"missing: {msgid!r}")
        elif entries[msgid][1]:
            found.append(f"fuzzy: {msgid!r}")
        elif not entries[msgid][0]:
            found.append(f"untranslated: {msgid!r}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pot", required=True)
    parser.add_argument("--po-dir", required=True)
    args = parser.parse_args()
    with open(args.pot, encoding="utf-8") as f:
        pot_ids = [msgid for msgid, _, _ in messages(f.read())]
    if not pot_ids:
        print(f"FAIL: {args.pot} holds no texts")
        return 1
    with open(os.path.join(args.po_dir, "LINGUAS"), encoding="utf-8") as f:
        languages = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    failed = 0
    for lang in languages:
        found = problems_of(pot_ids, os.path.join(args.po_dir, f"{lang}.po"))
        for problem in found:
            print(f"{lang}.po: {problem}")
        print(f"{lang}: {len(pot_ids)} texts, {'complete' if not found else f'{len(found)} problems'}")
        failed += bool(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

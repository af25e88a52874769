#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every shipped catalogue compiles with msgfmt --check (and keeps the "~" mnemonics of its
texts), and is complete against the template extracted from the sources: no text missing,
untranslated or fuzzy, a text with a count translated in every form. The help's titles and
paragraphs are texts of the template too (tools/help_po.py), so a changed English paragraph is
flagged as any changed text is; their translations must read back as one title or paragraph of
the help file made from them. Every translation takes the values its English takes, each as the
program fills it in, whether or not the entry is flagged c-format. Each fault is named with its
text."""

import argparse
import collections
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
import help_po  # noqa: E402

# An entry of a PO file: its context (msgctxt, None without one), its English (msgid), its
# translations (msgstr, or each msgstr[N] of a text with a count) and whether it is fuzzy.
Entry = collections.namedtuple("Entry", "context msgid forms fuzzy")
HELP_CONTEXTS = (help_po.TITLE_CONTEXT, help_po.TEXT_CONTEXT)

# What the program fills in (FillText): "%s" and "%i" take the next value, "%N$s" and "%N$i"
# the Nth; "%%" is a percent sign.
FILLED = re.compile(r"%%|%(?:([1-9])\$)?[si]")
# Any other printf directive, which the program shows as it stands.
PRINTF = re.compile(r"%(?:\d+\$)?[-+ #0']*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|q|j|z|t)?[diouxXeEfFgGaAcspnm]")


def messages(po_text):
    """The entries of a PO file; the header and obsolete entries left out."""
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
            forms = [value for key, value in fields.items() if key.startswith("msgstr[")]
            entries.append(Entry(fields.get("msgctxt"), fields["msgid"], forms or [fields.get("msgstr", "")], fuzzy))
    return entries


def key(entry):
    return entry.context, entry.msgid


def named(context, msgid):
    """A text as a problem names it: the English, and its context if it has one."""
    return f"{msgid!r}" + (f" ({context})" if context else "")


def unquote(quoted):
    return bytes(quoted[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def arguments(text):
    """The values a text takes, as a set of numbers from 1, and the directives the program
    would show as they stand."""
    numbers, unfilled, next_plain, i = set(), [], 1, 0
    while i < len(text):
        filled = FILLED.match(text, i)
        other = None if filled else PRINTF.match(text, i)
        if filled and filled.group(0) != "%%":
            if filled.group(1):
                numbers.add(int(filled.group(1)))
            else:
                numbers.add(next_plain)
                next_plain += 1
        elif other:
            unfilled.append(other.group(0))
        i = (filled or other).end() if filled or other else i + 1
    return numbers, unfilled


def argument_problems(entry):
    """How the translations of an entry take other values than its English, or take them in a
    form the program does not fill in."""
    wanted, _ = arguments(entry.msgid)
    found = []
    for number, form in enumerate(entry.forms):
        if not form:
            continue
        numbers, unfilled = arguments(form)
        which = f"form {number}" if len(entry.forms) > 1 else "the translation"
        if wanted and unfilled:
            found.append(f"values: {entry.msgid!r}: {which} has {', '.join(unfilled)}, which the program "
                         f"does not fill in (%s, %i, %N$s or %N$i)")
        elif numbers != wanted:
            found.append(f"values: {entry.msgid!r}: {which} takes {sorted(numbers) or 'none'}, "
                         f"the English {sorted(wanted) or 'none'}")
    return found


def help_problems(entry):
    """How the translations of a help title or paragraph would not read back as one."""
    if entry.context not in HELP_CONTEXTS or entry.fuzzy:
        return []
    return [f"help: {named(*key(entry))}: {problem}"
            for problem in map(help_po.unreadable, filter(None, entry.forms)) if problem]


def problems_of(pot_keys, po_path):
    """The faults of a catalogue against the template's texts, each given by its key()."""
    found = []
    check = subprocess.run(["msgfmt", "--check", "--check-accelerators=~", "-o", os.devnull, po_path],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if check.returncode != 0:
        found.append(f"{os.path.basename(po_path)}: msgfmt --check fails:\n{check.stdout.strip()}")
    with open(po_path, encoding="utf-8") as f:
        entries = {key(entry): entry for entry in messages(f.read())}
    for pot_key in pot_keys:
        entry = entries.get(pot_key)
        if entry is None:
            found.append(f"missing: {named(*pot_key)}")
        elif entry.fuzzy:
            found.append(f"fuzzy: {named(*pot_key)}")
        elif not all(entry.forms):
            found.append(f"untranslated: {named(*pot_key)}")
    for entry in entries.values():
        found += argument_problems(entry) + help_problems(entry)
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pot", required=True)
    parser.add_argument("--po-dir", required=True)
    args = parser.parse_args()
    with open(args.pot, encoding="utf-8") as f:
        pot_keys = [key(entry) for entry in messages(f.read())]
    help_texts = sum(context in HELP_CONTEXTS for context, _ in pot_keys)
    if not help_texts:
        print(f"FAIL: {args.pot} holds no texts of the help")
        return 1
    with open(os.path.join(args.po_dir, "LINGUAS"), encoding="utf-8") as f:
        languages = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    failed = 0
    for lang in languages:
        found = problems_of(pot_keys, os.path.join(args.po_dir, f"{lang}.po"))
        for problem in found:
            print(f"{lang}: {problem}")
        print(f"{lang}: {len(pot_keys)} texts, {help_texts} of them the help's, "
              f"{'complete' if not found else f'{len(found)} problems'}")
        failed += bool(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every shipped catalogue compiles with msgfmt --check (and keeps the "~" mnemonics of its
texts), and is complete against the template extracted from the sources: no text missing,
untranslated or fuzzy, a text with a count translated in every form. Every translation takes
the values its English takes, each as the program fills it in, whether or not the entry is
flagged c-format. Each language's help file has the English one's pages, in the same topics,
each with its title and text, and the same number of paragraphs. Each fault is named with its
text or page."""

import argparse
import collections
import os
import re
import subprocess
import sys

# An entry of a PO file: its English (msgid), its translations (msgstr, or each msgstr[N] of a
# text with a count) and whether it is fuzzy.
Entry = collections.namedtuple("Entry", "msgid forms fuzzy")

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
            entries.append(Entry(fields["msgid"], forms or [fields.get("msgstr", "")], fuzzy))
    return entries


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


def problems_of(pot_ids, po_path):
    found = []
    check = subprocess.run(["msgfmt", "--check", "--check-accelerators=~", "-o", os.devnull, po_path],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if check.returncode != 0:
        found.append(f"{os.path.basename(po_path)}: msgfmt --check fails:\n{check.stdout.strip()}")
    with open(po_path, encoding="utf-8") as f:
        entries = {entry.msgid: entry for entry in messages(f.read())}
    for msgid in pot_ids:
        entry = entries.get(msgid)
        if entry is None:
            found.append(f"missing: {msgid!r}")
        elif entry.fuzzy:
            found.append(f"fuzzy: {msgid!r}")
        elif not all(entry.forms):
            found.append(f"untranslated: {msgid!r}")
    for entry in entries.values():
        found += argument_problems(entry)
    return found


def help_pages(path):
    """The pages of a help file as {number: {key: value}}, each continued line a paragraph of its own."""
    pages, page, key = {}, None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith((";", "#")):
                continue
            section = re.match(r"\[page(\d+)\]$", line.strip())
            if section:
                page = pages.setdefault(int(section.group(1)), {})
                key = None
            elif line[0] in " \t" and page is not None and key:
                page[key].append(line.strip())
            elif page is not None and "=" in line:
                key, value = (part.strip() for part in line.split("=", 1))
                page[key] = [value]
    return pages


def help_problems(english, translated_path):
    if not os.path.exists(translated_path):
        return [f"no help file {translated_path}"]
    translated = help_pages(translated_path)
    found = []
    for number, page in sorted(english.items()):
        other = translated.get(number)
        if other is None:
            found.append(f"page{number} ({page['TITLE'][0]}) is missing")
            continue
        if not other.get("TITLE", [""])[0] or not other.get("DATA", [""])[0]:
            found.append(f"page{number} lacks its TITLE or DATA")
        if bool(other.get("TYPE")) != bool(page.get("TYPE")):
            found.append(f"page{number} ({page['TITLE'][0]}) is not in the same topic as the English")
        if len(other.get("DATA", [])) != len(page.get("DATA", [])):
            found.append(f"page{number} ({page['TITLE'][0]}) has {len(other.get('DATA', []))} paragraphs, "
                         f"the English {len(page['DATA'])}")
        if any(" ;" in text for text in other.get("DATA", []) + other.get("TITLE", [])):
            found.append(f"page{number}: ' ;' would end the text there")
    for number in sorted(set(translated) - set(english)):
        found.append(f"page{number} is not in the English help")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pot", required=True)
    parser.add_argument("--po-dir", required=True)
    parser.add_argument("--help-ini", required=True, help="the English help file")
    args = parser.parse_args()
    with open(args.pot, encoding="utf-8") as f:
        pot_ids = [entry.msgid for entry in messages(f.read())]
    if not pot_ids:
        print(f"FAIL: {args.pot} holds no texts")
        return 1
    with open(os.path.join(args.po_dir, "LINGUAS"), encoding="utf-8") as f:
        languages = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    failed = 0
    for lang in languages:
        found = problems_of(pot_ids, os.path.join(args.po_dir, f"{lang}.po"))
        found += [f"HELP.INI: {problem}" for problem in
                  help_problems(help_pages(args.help_ini), os.path.join(args.po_dir, lang, "HELP.INI"))]
        for problem in found:
            print(f"{lang}: {problem}")
        print(f"{lang}: {len(pot_ids)} texts and the help file, {'complete' if not found else f'{len(found)} problems'}")
        failed += bool(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

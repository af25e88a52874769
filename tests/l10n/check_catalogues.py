#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every shipped catalogue compiles with msgfmt --check (and keeps the "~" mnemonics of its
texts), and is complete against the template extracted from the sources: no text missing,
untranslated or fuzzy. Each language's help file has the English one's pages, in the same
topics, each with its title and text, and the same number of paragraphs. Each fault is named
with its text or page."""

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
            # A text with a count is translated when every one of its forms is.
            forms = [value for key, value in fields.items() if key.startswith("msgstr[")]
            msgstr = fields.get("msgstr", "") if not forms else (forms[0] if all(forms) else "")
            entries.append((fields["msgid"], msgstr, fuzzy))
    return entries


def unquote(quoted):
    return bytes(quoted[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def problems_of(pot_ids, po_path):
    found = []
    check = subprocess.run(["msgfmt", "--check", "--check-accelerators=~", "-o", os.devnull, po_path],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if check.returncode != 0:
        found.append(f"{os.path.basename(po_path)}: msgfmt --check fails:\n{check.stdout.strip()}")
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
        pot_ids = [msgid for msgid, _, _ in messages(f.read())]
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

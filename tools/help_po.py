#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The help file's texts for the translators, and the help file in their language.

  help_po.py template HELP.INI POT        each page's title and paragraphs as entries of a PO
                                          template, for zymora.pot
  help_po.py translate HELP.INI MO OUT    the help file with each title and paragraph that the
                                          compiled catalogue MO translates in its place

A title is an entry of the context "help page title", a paragraph (a line of a page's text) one
of "help page text": a page split or moved keeps its translations, and a changed English
paragraph is a new entry, which the merge into the catalogues marks fuzzy in every language. A
text the catalogue leaves untranslated (or fuzzy) stays English in the translated file, as the
program's other texts do. The English file is read strictly: anything the game would read
differently from how it is written here is refused with its line."""

import collections
import gettext
import os
import re
import sys
import tempfile

TITLE_CONTEXT = "help page title"
TEXT_CONTEXT = "help page text"

# A piece of the file: the page it is on, the key, the text, the line (from 1) and whether it is
# a continued line.
Text = collections.namedtuple("Text", "page key value line continued")
Page = collections.namedtuple("Page", "number title topic paragraphs")

SECTION = re.compile(r"\[page([1-9][0-9]*)\]$")
KEY = re.compile(r"(TITLE|DATA|TYPE)[ \t]*=[ \t]*(.*)$")


def read_lines(path):
    """The lines of the English help file, each as None (a comment, a blank line, a section) or
    the Text it holds."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    texts, page, key, keys = [], None, None, set()
    for number, line in enumerate(lines, 1):
        where = f"{path}:{number}"
        stripped = line.strip(" \t")
        section = SECTION.match(line)
        match = KEY.match(line)
        if not stripped or stripped.startswith((";", "#")):
            texts.append(None)
            continue
        if section:
            page, key, keys = int(section.group(1)), None, set()
            texts.append(None)
        elif line[0] in " \t":
            if key != "DATA":
                raise ValueError(f"{where}: only a page's DATA goes on over indented lines")
            texts.append(Text(page, key, stripped, number, True))
        elif match and page is not None:
            key = match.group(1)
            if key in keys:
                raise ValueError(f"{where}: page{page} has a second {key}")
            keys.add(key)
            texts.append(Text(page, key, match.group(2).rstrip(" \t"), number, False))
        else:
            raise ValueError(f"{where}: not a section, a TITLE, DATA or TYPE line, a comment or a "
                             f"continued line: {line!r}")
        if texts[-1] and (problem := unreadable(texts[-1].value)):
            raise ValueError(f"{where}: {problem}")
    return texts


def pages(texts):
    """The pages, in number order, as the game shows them."""
    found = {}
    for text in filter(None, texts):
        page = found.setdefault(text.page, {"TITLE": None, "TYPE": "", "DATA": []})
        if text.key == "DATA":
            page["DATA"].append(text)
        else:
            page[text.key] = text if text.key == "TITLE" else text.value
    if sorted(found) != list(range(1, len(found) + 1)):
        raise ValueError(f"the pages are not numbered from 1 without a gap: {sorted(found)}")
    result = []
    for number, page in sorted(found.items()):
        if page["TITLE"] is None:
            raise ValueError(f"page{number} has no TITLE, which would end the pages there")
        result.append(Page(number, page["TITLE"], bool(page["TYPE"]), page["DATA"]))
    return result


def unreadable(text):
    """Why the game would not read this text back as one title or paragraph, or None."""
    if "\n" in text or "\r" in text:
        return "a line break in the text: each paragraph is one line"
    if re.search(r"[ \t];", text):
        return "' ;' would end the text there (a comment follows)"
    if not text.strip():
        return "the text is blank"
    if text.strip().startswith((";", "#", "[")):
        return "a text must not begin with ';', '#' or '['"
    if text.strip() == "**":
        return "a title '**' ends the pages"
    return None


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    return f'"{escaped}"'


def template(help_path, pot_path):
    """Writes the PO template of the help's titles and paragraphs, each entry's source reference
    the help file's path as given."""
    entries = collections.OrderedDict()
    for page in pages(read_lines(help_path)):
        where = "a topic's tab down the right edge" if page.topic else "its tab along the bottom"
        comment = f"Help page {page.number}: its title, on {where}; a title too long is cut there"
        entries.setdefault((TITLE_CONTEXT, page.title.value), []).append((comment, page.title.line))
        for index, paragraph in enumerate(page.paragraphs, 1):
            comment = (f"Help page {page.number} ({page.title.value}), paragraph {index} of "
                       f"{len(page.paragraphs)}: one line of the page, which it wraps")
            entries.setdefault((TEXT_CONTEXT, paragraph.value), []).append((comment, paragraph.line))
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for (context, msgid), places in entries.items():
        out += [f"#. {comment}" for comment, _ in places]
        out += [f"#: {help_path}:{line}" for _, line in places]
        out += [f"msgctxt {po_string(context)}", f"msgid {po_string(msgid)}", 'msgstr ""', ""]
    write_replacing(pot_path, "\n".join(out))


def translate(help_path, mo_path, out_path):
    """Writes the help file with each text the catalogue translates in its place."""
    with open(mo_path, "rb") as f:
        catalogue = gettext.GNUTranslations(f)
    language = catalogue.info().get("language", "LANG")
    with open(help_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    problems = []
    for text in filter(None, read_lines(help_path)):
        if text.key == "TYPE":
            continue
        context = TITLE_CONTEXT if text.key == "TITLE" else TEXT_CONTEXT
        translated = catalogue.pgettext(context, text.value).strip(" \t")
        if problem := unreadable(translated):
            problems.append(f"{mo_path}: {text.value!r} ({context}): {problem}")
        lines[text.line - 1] = f"  {translated}" if text.continued else f"{text.key}={translated}"
    if problems:
        raise ValueError("\n".join(problems))
    lines.insert(1, f"; The help in the language {language}, made from the English help file and the "
                    f"catalogue po/{language}.po: translate it there.")
    write_replacing(out_path, "\n".join(lines))


def write_replacing(path, text):
    """Writes the file whole or not at all; a link in its place is replaced, not followed."""
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".help-po-")
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as f:
            f.write(text if text.endswith("\n") else text + "\n")
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv):
    try:
        if len(argv) == 3 and argv[0] == "template":
            template(*argv[1:])
        elif len(argv) == 4 and argv[0] == "translate":
            translate(*argv[1:])
        else:
            print(__doc__.split("\n\n")[1], file=sys.stderr)
            return 2
    except (OSError, ValueError) as error:
        print(f"help_po.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The help's paragraphs tracked in the catalogues, on copies of the shipped files: an English
paragraph changed in a copy of the help file, its template merged into a copy of each shipped
catalogue as `update-po` merges, is fuzzy in every language, with its old translation and the
English it had, and the catalogue check names it; the help file made for the language shows the
new English there until it is translated again. A help file is made whole from its catalogue,
and a translation that would not read back as one paragraph is refused."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "../../tools"))
import check_catalogues  # noqa: E402
import help_po  # noqa: E402

ARGS = None


def texts(path):
    """A help file's pages as the game shows them: (title, topic or not, paragraphs)."""
    return [(page.title.value, page.topic, [p.value for p in page.paragraphs])
            for page in help_po.pages(help_po.read_lines(path))]


def languages():
    with open(os.path.join(ARGS.po_dir, "LINGUAS"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def previous_english(po_text, msgid):
    """What the entry of this English kept of the English it had (its "#|" lines), joined."""
    for block in re.split(r"\n\s*\n", po_text):
        if any(entry.msgid == msgid for entry in check_catalogues.messages(block)):
            return "".join(check_catalogues.unquote(quoted) for quoted in
                           re.findall(r'^#\| (?:msgctxt |msgid )?(".*")$', block, re.MULTILINE))
    return None


class ChangedEnglishTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zymora-help-po-")
        self.help = os.path.join(self.folder, "HELP.INI")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def merged(self, help_text, lang):
        """A copy of the language's catalogue brought up to the template of this help file."""
        with open(self.help, "w", encoding="utf-8") as f:
            f.write(help_text)
        pot = os.path.join(self.folder, "help.pot")
        help_po.template(self.help, pot)
        po = os.path.join(self.folder, f"{lang}.po")
        shutil.copyfile(os.path.join(ARGS.po_dir, f"{lang}.po"), po)
        subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--previous", po, pot], check=True)
        with open(pot, encoding="utf-8") as f:
            keys = [check_catalogues.key(entry) for entry in check_catalogues.messages(f.read())]
        return po, keys

    def made_help(self, po):
        mo, made = po[:-3] + ".mo", po[:-3] + ".ini"
        subprocess.run(["msgfmt", "--check", "-o", mo, po], check=True)
        help_po.translate(self.help, mo, made)
        return texts(made)

    def test_a_changed_english_paragraph_is_flagged_in_every_language(self):
        with open(ARGS.help_ini, encoding="utf-8") as f:
            english = f.read()
        old = next(p.value for page in help_po.pages(help_po.read_lines(ARGS.help_ini))
                   for p in page.paragraphs if " the " in p.value)
        new = old.replace(" the ", " that ", 1)
        changed = english.replace(old, new, 1)
        self.assertGreater(len(languages()), 0)
        for lang in languages():
            with self.subTest(lang):
                po, keys = self.merged(english, lang)
                self.assertEqual(check_catalogues.problems_of(keys, po), [], "complete before the change")
                translated = self.made_help(po)

                po, keys = self.merged(changed, lang)
                self.assertEqual(check_catalogues.problems_of(keys, po), [f"fuzzy: {new!r} ({help_po.TEXT_CONTEXT})"])
                with open(po, encoding="utf-8") as f:
                    self.assertIn(old, previous_english(f.read(), new), "the translator sees the English it had")
                shown = self.made_help(po)
                self.assertNotEqual(shown, translated)
                for (title, topic, paragraphs), (title_was, topic_was, paragraphs_was) in zip(shown, translated):
                    self.assertEqual((title, topic, len(paragraphs)), (title_was, topic_was, len(paragraphs_was)))
                    for paragraph, paragraph_was in zip(paragraphs, paragraphs_was):
                        if paragraph != paragraph_was:
                            self.assertEqual(paragraph, new, "only the changed paragraph, in its new English")


FIXTURE = """; SPDX-License-Identifier: GPL-3.0-or-later
; A comment kept.

[page1]
TITLE=One
TYPE=1
DATA=First line.
  Second line.
[page2]
TITLE=Two
DATA=Only line.
"""


def catalogue(entries):
    body = "".join(f'msgctxt "{context}"\nmsgid "{msgid}"\nmsgstr "{msgstr}"\n\n' for context, msgid, msgstr in entries)
    return ('msgid ""\nmsgstr ""\n"Language: ru\\n"\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n' + body)


class MadeHelpTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zymora-help-po-")
        self.help = os.path.join(self.folder, "HELP.INI")
        with open(self.help, "w", encoding="utf-8") as f:
            f.write(FIXTURE)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def translate(self, entries):
        po, mo, out = (os.path.join(self.folder, name) for name in ("ru.po", "ru.mo", "ru.ini"))
        with open(po, "w", encoding="utf-8") as f:
            f.write(catalogue(entries))
        subprocess.run(["msgfmt", "-o", mo, po], check=True)
        # A link where the file goes, as an older build tree had: replaced, its target untouched.
        os.symlink(self.help, out)
        help_po.translate(self.help, mo, out)
        self.assertFalse(os.path.islink(out))
        return po, out

    def test_every_title_and_paragraph_in_the_language_the_rest_kept(self):
        _, out = self.translate([(help_po.TITLE_CONTEXT, "One", "Один"), (help_po.TITLE_CONTEXT, "Two", "Два"),
                                 (help_po.TEXT_CONTEXT, "First line.", "Первая."),
                                 (help_po.TEXT_CONTEXT, "Second line.", "Вторая.")])
        self.assertEqual(texts(out), [("Один", True, ["Первая.", "Вторая."]),
                                      ("Два", False, ["Only line."])], "an untranslated paragraph stays English")
        with open(out, encoding="utf-8") as f:
            made = f.read()
        self.assertIn("; A comment kept.\n", made)
        self.assertIn("po/ru.po", made, "the file says where to translate it")
        self.assertEqual(texts(self.help)[0][0], "One", "the English file untouched")

    def test_a_translation_that_would_not_read_back_is_named_and_refused(self):
        cases = {"a comment after ' ;'": "Первая ;вторая.", "a section header": "[page3]",
                 "a line break": "Первая.\\nВторая."}
        for name, translation in cases.items():
            with self.subTest(name):
                for path in os.listdir(self.folder):
                    if path != "HELP.INI":
                        os.unlink(os.path.join(self.folder, path))
                with self.assertRaises(ValueError):
                    self.translate([(help_po.TEXT_CONTEXT, "First line.", translation)])
                po = os.path.join(self.folder, "ru.po")
                found = check_catalogues.problems_of([(help_po.TEXT_CONTEXT, "First line.")], po)
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith("help: 'First line.' (help page text): "), found)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--po-dir", required=True)
    parser.add_argument("--help-ini", required=True, help="the English help file")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)

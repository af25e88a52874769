#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The catalogue check on small catalogues of its own: a text with a count is translated only
when every form is, and a translation must take its English's values as the program fills
them in, also where msgfmt --check lets it pass (an entry that lost its c-format flag, a
directive the program does not fill)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_catalogues  # noqa: E402

HEADER = r'''msgid ""
msgstr ""
"Project-Id-Version: Zymora 0.90\n"
"PO-Revision-Date: 2027-01-03 09:00+0000\n"
"Last-Translator: Zymora developers <developers@zymora.org>\n"
"Language-Team: Russian <developers@zymora.org>\n"
"Language: ru\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

'''

PANEL = "%s: %i piece, %s"
JUMPED = "%s jumped from %s to %s"


def panel(forms, flags="#, c-format\n"):
    lines = "".join(f'msgstr[{n}] "{form}"\n' for n, form in enumerate(forms))
    return f'{flags}msgid "{PANEL}"\nmsgid_plural "%s: %i pieces, %s"\n{lines}\n'


def single(msgid, msgstr, flags="#, c-format\n"):
    return f'{flags}msgid "{msgid}"\nmsgstr "{msgstr}"\n\n'


class CatalogueCheckTest(unittest.TestCase):
    def problems(self, entries, pot_ids=(PANEL,)):
        """The check's findings in a catalogue of these entries, against a template of these texts."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "ru.po")
            with open(path, "w", encoding="utf-8") as f:
                f.write(HEADER + entries)
            return check_catalogues.problems_of([(None, msgid) for msgid in pot_ids], path)

    def msgfmt_passes(self, entries):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "ru.po")
            with open(path, "w", encoding="utf-8") as f:
                f.write(HEADER + entries)
            return subprocess.run(["msgfmt", "--check", "-o", os.devnull, path],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    def test_a_text_with_every_form_translated_is_complete(self):
        self.assertEqual(self.problems(panel(["%s: %i фишка, %s", "%s: %i фишки, %s", "%s: %i фишек, %s"])), [])

    def test_a_text_with_a_form_missing_is_untranslated(self):
        self.assertIn(f"untranslated: {PANEL!r}", self.problems(panel(["%s: %i фишка, %s", "%s: %i фишки, %s", ""])))

    def test_values_taken_in_another_order_are_the_same_values(self):
        self.assertEqual(self.problems(panel(["%3$s, %1$s: %2$i фишка"] + ["%3$s, %1$s: %2$i фишек"] * 2)), [])

    def test_values_the_program_does_not_fill_in_are_named(self):
        cases = {
            "%d, which msgfmt takes for %i": panel(["%s: %i фишка, %s", "%s: %i фишки, %s", "%s: %d фишек, %s"]),
            "a width": panel(["%s: %i фишка, %5s"] + ["%s: %i фишек, %s"] * 2),
        }
        for name, entries in cases.items():
            with self.subTest(name):
                self.assertTrue(self.msgfmt_passes(entries), "msgfmt --check lets it pass")
                found = self.problems(entries)
                self.assertEqual(len(found), 1, found)
                self.assertIn("does not fill in", found[0])

    def test_values_lost_or_added_are_named_also_without_the_c_format_flag(self):
        cases = {
            "a value dropped": (single(JUMPED, "%s прыгнул с %s", flags=""), JUMPED,
                                "the translation takes [1, 2], the English [1, 2, 3]"),
            "a value added to a text that takes none": (single("Board", "Доска %s", flags=""), "Board",
                                                        "the translation takes [1], the English none"),
            "the count dropped from a form": (panel(["%s: %i фишка, %s", "%s: %i фишки, %s", "%s: фишек, %s"], flags=""),
                                              PANEL, "form 2 takes [1, 2], the English [1, 2, 3]"),
        }
        for name, (entries, msgid, wanted) in cases.items():
            with self.subTest(name):
                self.assertTrue(self.msgfmt_passes(entries), "msgfmt --check lets it pass")
                self.assertEqual(self.problems(entries, [msgid]), [f"values: {msgid!r}: {wanted}"])

if __name__ == "__main__":
    unittest.main()

# SPDX-License-Identifier: GPL-3.0-or-later
# Read by ctest before it runs a test (the tests folder's TEST_INCLUDE_FILES): every test starts
# in C.UTF-8, which glibc always has, with no LANGUAGE, whatever locale the caller works in, so
# the suite checks the program's own English texts. A test that wants a language asks for it in
# its own ENVIRONMENT (the l10n tests do).
set(ENV{LC_ALL} C.UTF-8)
set(ENV{LANG} C.UTF-8)
unset(ENV{LANGUAGE})

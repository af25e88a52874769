#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/spdx.sh [--check] [TREE]: gives every tracked file we wrote its SPDX licence line, in
# the file's own comment syntax, on its first line (after a shebang or an XML declaration). With
# --check it changes nothing and lists the files without one, exiting 1 if there are any. TREE
# is a git checkout, this one by default.
# Left out: the licence texts, the Debian changelog and source format, binary pictures, the
# fuzzers' samples (their bytes are the test) and files whose syntax takes no comment.
set -euo pipefail
check=false
if [ "${1:-}" = --check ]; then check=true; shift; fi
cd "${1:-$(dirname "$0")/..}"
LINE="SPDX-License-Identifier: GPL-3.0-or-later"

# skipped FILE: whether FILE needs no SPDX line.
skipped() {
  case $1 in
    COPYING | debian/copyright | debian/changelog | debian/source/format) return 0 ;;
    .ci/* | tests/fuzz/corpus*/* | *.png | *.json | *.pot) return 0 ;;   # .pot: written by xgettext
  esac
  [ -L "$1" ]   # a link: its target carries the line
}

# comment FILE: the SPDX line as a comment of FILE's syntax; nothing when it has none we know.
comment() {
  case $1 in
    *.cpp | *.h | *.c | *.h.in) echo "// $LINE" ;;
    *.md | *.xml | *.xml.in | *.svg | *.its | *.loc | *.ui) echo "<!-- $LINE -->" ;;
    *.ini | *.INI) echo "; $LINE" ;;
    *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.bash | *.h2m | *.h2m.in | *.desktop.in | \
      *.po | */LINGUAS | LINGUAS | */POTFILES* | *.yml | *.yaml | *.supp | \
      .gitignore | */.gitignore | debian/control | debian/rules | debian/*lintian-overrides) echo "# $LINE" ;;
  esac
}

has_line() {
  head -n 5 "$1" | grep -q 'SPDX-License-Identifier:'
}

# stamp FILE LINE: LINE on the first line of FILE, or the second after a shebang or an XML
# declaration; the file's mode kept.
stamp() {
  local first
  first=$(head -n 1 "$1")
  if [[ $first == '#!'* || $first == '<?xml'* ]]; then
    { printf '%s\n%s\n' "$first" "$2"; tail -n +2 "$1"; } >"$1.spdx"
  else
    { printf '%s\n' "$2"; cat "$1"; } >"$1.spdx"
  fi
  chmod --reference="$1" "$1.spdx"
  mv "$1.spdx" "$1"
}

missing=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  skipped "$file" && continue
  has_line "$file" && continue
  line=$(comment "$file")
  if [ -z "$line" ]; then
    echo "no SPDX line, and tools/spdx.sh knows no comment syntax for it: $file"
    missing=1
  elif $check; then
    echo "no SPDX line: $file"
    missing=1
  else
    stamp "$file" "$line"
    echo "stamped: $file"
  fi
done < <(git ls-files -z)
if $check && [ $missing -ne 0 ]; then
  echo "run tools/spdx.sh to stamp them" >&2
fi
exit $missing

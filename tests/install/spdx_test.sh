#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# spdx_test.sh SPDX_SH: tools/spdx.sh on a small checkout of one file of each kind stamps each
# in its comment syntax, in the right place, once; leaves the skipped files alone; and --check
# names what it cannot stamp.
set -euo pipefail
spdx=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
line="SPDX-License-Identifier: GPL-3.0-or-later"

cd "$tree"
git -c init.defaultBranch=main init -q
mkdir -p src tests/fuzz/corpus debian
printf 'int main() {}\n' >src/a.cpp
printf '#!/bin/sh\necho hi\n' >src/run.sh
chmod +x src/run.sh
printf '<?xml version="1.0"?>\n<component/>\n' >src/meta.xml.in
printf '[page1]\nTITLE=x\n' >src/HELP.INI
printf '# Title\n' >README.md
printf 'add_library(x a.cpp)\n' >src/CMakeLists.txt
printf 'licence text\n' >COPYING
printf 'msgid ""\n' >src/de.po
printf 'msgid ""\n' >src/zymora.pot
printf '[page1]\n' >tests/fuzz/corpus/sample.ini
printf '// %s\nint b;\n' "$line" >src/b.h
printf 'data\n' >src/odd.xyz
git add .

"$spdx" --check "$tree" >check.out && fail "--check passed on unstamped files"
grep -q "no SPDX line: src/a.cpp" check.out || fail "--check does not list src/a.cpp"
"$spdx" "$tree" >stamp.out && fail "stamping passed with a file of no known syntax"
grep -q "no comment syntax for it: src/odd.xyz" stamp.out || fail "src/odd.xyz is not reported: $(cat stamp.out)"
rm src/odd.xyz
git rm -q --cached src/odd.xyz

# expect FILE LINE...: FILE's first lines are LINE...
expect() {
  local file=$1
  shift
  diff <(printf '%s\n' "$@") <(head -n $# "$file") >/dev/null || fail "$file begins: $(head -n $# "$file" | tr '\n' '|')"
}
expect src/a.cpp "// $line" "int main() {}"
expect src/run.sh "#!/bin/sh" "# $line" "echo hi"
expect src/meta.xml.in '<?xml version="1.0"?>' "<!-- $line -->" "<component/>"
expect src/HELP.INI "; $line" "[page1]"
expect README.md "<!-- $line -->" "# Title"
expect src/CMakeLists.txt "# $line" "add_library(x a.cpp)"
expect src/b.h "// $line" "int b;"
expect src/de.po "# $line" 'msgid ""'
expect COPYING "licence text"
expect src/zymora.pot 'msgid ""'
expect tests/fuzz/corpus/sample.ini "[page1]"
[ -x src/run.sh ] || fail "src/run.sh lost its mode"
"$spdx" --check "$tree" >check.out || fail "--check fails after stamping: $(cat check.out)"
before=$(cat src/run.sh)
"$spdx" "$tree" >/dev/null
[ "$(cat src/run.sh)" = "$before" ] || fail "a second run stamps again"
[ $status -eq 0 ] && echo "PASS: spdx"
exit $status

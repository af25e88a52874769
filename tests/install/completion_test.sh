#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# completion_test.sh COMPLETION ZYMORA_CLI: the bash completion of zymora-cli offers, for each
# line typed so far, what the program accepts there.
set -euo pipefail
source "$1"
cli=$2
status=0
# check EXPECTED WORD...: completing the last word of "zymora-cli WORD..." offers EXPECTED.
check() {
  local expected=$1
  shift
  COMP_WORDS=("$cli" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _zymora_cli || true   # compgen fails when nothing matches
  local offered="${COMPREPLY[*]}"
  if [ "$offered" != "$expected" ]; then
    echo "FAIL: zymora-cli $* <Tab>: offered '$offered', expected '$expected'"
    status=1
  fi
}
check "--help --version play perft bestmove selfplay bench" ""
check "play perft" p
check "bestmove bench" b
check "--version" --v
check "--help --position" perft 3 --
check "--help --position --depth --seed" bestmove --position "r...g/...../...../...../g...r r" --depth 2 --
check "--rows" selfplay --r --games 3 --ro
check "courtyard" selfplay --type c
check "arena" selfplay --rows 5 --type a
check "" selfplay --type x
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/positions.txt" "$folder/other"
check "$folder/positions.txt" bench --positions "$folder/pos"
[ "$(complete -p zymora-cli)" = "complete -F _zymora_cli zymora-cli" ] || { echo "FAIL: not registered for zymora-cli"; status=1; }
[ $status -eq 0 ] && echo "PASS: completion"
exit $status

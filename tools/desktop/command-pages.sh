#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# command-pages.sh PROGRAM OUT: a help2man include file with a COMMANDS section that gives, for
# each subcommand PROGRAM --help lists, its usage, what it does and each of its arguments and
# options, all read from PROGRAM SUBCOMMAND --help.
set -eu
program=$1
out=$2
name=$(basename "$program")
commands=$("$program" --help | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1; next } on { exit }')
[ -n "$commands" ] || { echo "command-pages.sh: $program --help lists no subcommand" >&2; exit 1; }
{
  echo "[COMMANDS]"
  for command in $commands; do
    "$program" "$command" --help | awk -v name="$name" '
      function roff(text) { gsub(/\\/, "\\e", text); gsub(/-/, "\\-", text); return text }
      function flush() { if (term != "" && term !~ /^-h,--help/) printf ".TP\n.B %s\n%s\n", roff(term), roff(text); term = "" }
      NR == 1 { summary = $0; next }
      /^Usage: / { sub(/^Usage: /, ""); printf ".SS \"%s\"\n%s.\n", roff($0), roff(summary); next }
      /^(Positionals|Options):$/ { inlist = 1; next }
      /^$/ { flush(); next }
      !/^ / { flush(); inlist = 0; next }
      inlist && /^                              / { sub(/^ +/, ""); text = text (text == "" ? "" : " ") $0; next }
      # The description starts in column 31, or on the next line after a long term.
      inlist && (length($0) <= 30 || substr($0, 30, 1) != " ") { flush(); term = $0; sub(/^ +/, "", term); text = ""; next }
      inlist { flush(); term = substr($0, 3, 28); sub(/ +$/, "", term); text = substr($0, 31); sub(/^ +/, "", text) }
      END { flush() }'
  done
} >"$out"

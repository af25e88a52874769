#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# release_test.sh RELEASE_CMAKE: the trees cmake/Release.cmake takes and those it stops. The
# release date comes from the metadata's entry of the project's version; a debian/changelog is
# optional, and when there is one its upstream version must be the project's, whatever epoch,
# revision or repack suffix a distribution gives it.
set -euo pipefail
release=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
printf 'cmake_minimum_required(VERSION 3.25)\ninclude(%s)\nmessage(NOTICE "${ZYMORA_RELEASE_DATE} ${ZYMORA_RELEASE_YEAR} ${ZYMORA_RELEASE_EPOCH}")\n' \
  "$release" >"$work/probe.cmake"

# tree NAME CHANGELOG_HEADING [RELEASE_LINE]: a tree with the metadata and, unless the heading
# is "-", a debian/changelog whose first line it is; prints what configuring it says.
tree() {
  local dir=$work/$1
  mkdir -p "$dir/tools/desktop"
  printf '<releases>\n    %s\n</releases>\n' \
    "${3:-<release version=\"@PROJECT_VERSION@\" date=\"2026-12-18\">}" >"$dir/tools/desktop/zymora.metainfo.xml.in"
  if [ "$2" != - ]; then
    mkdir -p "$dir/debian"
    printf '%s\n\n  * Release.\n\n -- A <a@example.org>  Mon, 01 Jan 2024 00:00:00 +0000\n' "$2" >"$dir/debian/changelog"
  fi
  cmake -DPROJECT_SOURCE_DIR="$dir" -DPROJECT_VERSION=0.90 -P "$work/probe.cmake" 2>&1
}

# takes NAME HEADING: the tree configures, with the metadata's date.
takes() {
  local said
  said=$(tree "$@") || { fail "$1: refused: $said"; return; }
  [ "$said" = "2026-12-18 2026 1797552000" ] || fail "$1: the release is '$said'"
}
# stops NAME HEADING [RELEASE_LINE] WORDS: configuring stops with a message holding WORDS.
stops() {
  local name=$1 heading=$2 words=${*: -1} said
  if said=$(tree "${@:1:$#-1}"); then fail "$name: taken: $said"; return; fi
  said=$(tr -s ' \n' '  ' <<<"$said")   # CMake folds its messages
  grep -qF -- "$words" <<<"$said" || fail "$name: the message does not say '$words': $said"
}

takes native "zymora (0.90) unstable; urgency=medium"
takes revision "zymora (0.90-3) unstable; urgency=medium"
takes epoch_and_repack "zymora (1:0.90+dfsg-2) unstable; urgency=medium"
takes renamed_source "zymora-game (0.90-1) unstable; urgency=medium"
takes no_debian -
stops newer "zymora (0.91-1) unstable; urgency=medium" "top entry is version 0.91-1, the project is 0.90"
stops shorter "zymora (0.9-1) unstable; urgency=medium" "top entry is version 0.9-1"
stops no_heading "not a changelog" "no 'SOURCE (VERSION)' heading"
stops no_release - '<release version="0.89" date="2026-01-01">' 'the first release must be <release version="@PROJECT_VERSION@"'
stops undated - '<release version="@PROJECT_VERSION@">' 'date="YYYY-MM-DD"'
[ $status -eq 0 ] && echo "PASS: release"
exit $status

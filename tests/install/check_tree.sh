#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_tree.sh PREFIX BINDIR VERSION APP_ID SOURCE: checks what an install put under PREFIX (a
# staging folder's usr/, an unpacked package's, or /usr itself) with the tools desktops and
# distributions use: the theme icons against an SVG renderer, the desktop entry, the AppStream
# metadata and the manual pages, each in every language the source's po/LINGUAS names.
set -euo pipefail
usr=$1 bindir=$2 version=$3 id=$4 source=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
languages=$(grep -v '^#' "$source/po/LINGUAS")

echo "--- theme icons: the right size; from 32 pixels up, what an SVG renderer draws of the scalable icon"
svg="$usr/share/icons/hicolor/scalable/apps/$id.svg"
grep -q 'viewBox="0 0 32 32" shape-rendering="crispEdges"' "$svg" || fail "$svg is not a crisp 32 by 32 drawing"
for size in 16 22 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not $size by $size"
done
for size in 32 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/rendered.png"
  differ=$(compare -metric AE "$icon" "$work/rendered.png" null: 2>&1 || true)
  [ "$differ" = "0" ] || fail "$icon is not the scalable icon at $size pixels ($differ pixels differ)"
done
# Between the whole factors the cells stay sharp: no colour that the picture does not have.
colours() { convert "$1" -format %c histogram:info:- | sed 's/^ *[0-9]*: //' | sort; }
extra=$(comm -23 <(colours "$usr/share/icons/hicolor/48x48/apps/$id.png") <(colours "$usr/share/icons/hicolor/32x32/apps/$id.png"))
[ -z "$extra" ] || fail "the 48 pixel icon has blurred edges: $extra"

echo "--- desktop entry, metadata, manual pages"
desktop="$usr/share/applications/$id.desktop"
desktop-file-validate "$desktop"
grep -qx 'StartupNotify=true' "$desktop" || fail "the desktop entry lacks StartupNotify=true"
metainfo="$usr/share/metainfo/$id.metainfo.xml"
appstream=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $appstream"
echo "$appstream"
# AppStream 0.16 (Debian 12) does not know <developer>, which 1.0 asks for: its one note, left.
if grep -E '^(E|W|P):' <<<"$appstream"; then fail "appstreamcli reports errors, warnings or pedantic notes"; fi
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "the metadata's release is not $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metadata has no project licence"
for lang in $languages; do
  grep -q "^Comment\[$lang\]=" "$desktop" || fail "the desktop entry has no $lang comment"
  grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "the metadata has no $lang summary"
done
# A distribution's catalogue (appstream-compose) finds the catalogues the metadata names and
# tells software centres how complete each language is; composed from a copy of the files it
# reads, so that an install under /usr is composed alone.
compose_root="$work/compose-root/usr/share"
mkdir -p "$compose_root"
cp -r "$usr/share/metainfo" "$usr/share/applications" "$usr/share/icons" "$compose_root/"
for lang in $languages; do
  mkdir -p "$compose_root/locale/$lang/LC_MESSAGES"
  cp "$usr/share/locale/$lang/LC_MESSAGES/zymora.mo" "$compose_root/locale/$lang/LC_MESSAGES/"
done
appstreamcli compose --no-net --origin=zymora --prefix=/usr --result-root="$work/compose" "$work/compose-root" >/dev/null ||
  fail "appstreamcli compose fails on the install"
composed=$(zcat "$work/compose/usr/share/swcatalog/xml/zymora.xml.gz")
for lang in $languages; do
  grep -q "<lang percentage=\"100\">$lang</lang>" <<<"$composed" ||
    fail "the composed catalogue does not list $lang as complete: $(grep '<lang ' <<<"$composed" | tr -s ' ')"
done
for page in zymora zymora-cli; do
  text=$(MANWIDTH=200 man --warnings -l "$usr/share/man/man6/$page.6.gz" 2>"$work/man.err")
  [ ! -s "$work/man.err" ] || fail "man -l $page: $(cat "$work/man.err")"
  grep -q "$page $version" <<<"$text" || fail "the page of $page lacks its version"
  grep -q "^COPYRIGHT" <<<"$text" || fail "the page of $page has no COPYRIGHT"
  grep -q "NO WARRANTY" <<<"$text" || fail "the page of $page does not say there is no warranty"
  printf '%s\n' "$text" >"$work/$page.txt"
done
for heading in NAME SYNOPSIS DESCRIPTION KEYS MOUSE 'EXIT STATUS' ENVIRONMENT FILES DISPLAY WAYLAND_DISPLAY \
               QT_QPA_PLATFORM LANGUAGE ./HELP.INI Ctrl+Z H P S; do
  grep -q "^ *$heading\b" "$work/zymora.txt" || fail "the page of zymora has no '$heading'"
done
for heading in COMMANDS NOTATION 'EXIT STATUS' EXAMPLES; do
  grep -q "^$heading" "$work/zymora-cli.txt" || fail "the page of zymora-cli has no $heading"
done
for command in play perft bestmove selfplay bench; do
  grep -q "^ *zymora-cli $command " "$work/zymora-cli.txt" || fail "the page of zymora-cli lacks the command $command"
  for option in $("$usr/$bindir/zymora-cli" "$command" --help | grep -o '^  --[a-z]*'); do
    sed -n "/^ *zymora-cli $command /,/^ *zymora-cli [a-z]* \[/p" "$work/zymora-cli.txt" | grep -q -- "^ *$option " ||
      fail "the page of zymora-cli lacks $command $option"
  done
done
echo "PASS: the installed tree"

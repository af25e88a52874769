#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_install.sh BUILD_DIR: installs the build into a staging folder and checks the tree with
# the tools desktops and distributions use; builds the Debian source package twice from clean
# copies of the source, in two places at once, and checks the package (lintian, hardening, the
# two builds byte for byte); starts the packaged game, moved elsewhere, from an empty folder
# under Xvfb.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
id=$(sed -n 's/^#define ZYMORA_APP_ID "\(.*\)"$/\1/p' "$build/generated/zymora/Version.h")
version=$(sed -n 's/^#define ZYMORA_VERSION "\(.*\)"$/\1/p' "$build/generated/zymora/Version.h")
work=$(mktemp -d)
builds=()
# The background builds have process groups of their own, ended with the check.
cleanup() {
  for pid in "${builds[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  wait
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The Debian builds run in the background while the install is checked.
# clean_copy DIR: the source's files as a fresh clone has them (tracked or new, not ignored).
clean_copy() {
  mkdir -p "$1"
  if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
       xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
       tar --null -T - -cf -) | tar -xf - -C "$1"
  else
    (cd "$source" && tar --exclude='./build*' --exclude=./obj-* -cf - .) | tar -xf - -C "$1"
  fi
}
jobs=$(( $(nproc) / 2 > 1 ? $(nproc) / 2 : 1 ))
clean_copy "$work/first/zymora"
clean_copy "$work/second/zymora-again"
# The first builds the source package too, for lintian to check; the second the binaries only,
# in another folder, time zone, locale and umask.
set -m
(cd "$work/first/zymora" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc) >"$work/first.log" 2>&1 &
first=$!
(cd "$work/second/zymora-again" && umask 0002 && export TZ=Pacific/Kiritimati LANG=C.UTF-8 LC_ALL=C.UTF-8 &&
   DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) >"$work/second.log" 2>&1 &
second=$!
set +m
builds=("$first" "$second")

echo "--- staging install"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/stage/usr"
expected=(bin/zymora bin/zymora-cli share/zymora/HELP.INI "share/applications/$id.desktop"
          "share/metainfo/$id.metainfo.xml" share/man/man6/zymora.6.gz share/man/man6/zymora-cli.6.gz
          share/bash-completion/completions/zymora-cli "share/icons/hicolor/scalable/apps/$id.svg"
          share/doc/zymora/copyright share/doc/zymora/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
languages=$(grep -v '^#' "$source/po/LINGUAS")
for lang in $languages; do
  expected+=("share/locale/$lang/LC_MESSAGES/zymora.mo" "share/zymora/$lang/HELP.INI")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort) \
  || fail "the installed tree is not the expected one"
cmp -s "$usr/share/doc/zymora/copyright" "$source/debian/copyright" || fail "the installed copyright is not debian/copyright"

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
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metadata has no project licence"
for lang in $languages; do
  grep -q "^Comment\[$lang\]=" "$desktop" || fail "the desktop entry has no $lang comment"
  grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "the metadata has no $lang summary"
done
# A distribution's catalogue (appstream-compose) finds the catalogues the metadata names and
# tells software centres how complete each language is.
appstreamcli compose --no-net --origin=zymora --prefix=/usr --result-root="$work/compose" "$work/stage" >/dev/null ||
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
  printf '%s\n' "$text" >"$work/$page.txt"
done
for heading in NAME SYNOPSIS DESCRIPTION KEYS MOUSE 'EXIT STATUS' ENVIRONMENT FILES DISPLAY WAYLAND_DISPLAY \
               QT_QPA_PLATFORM ./HELP.INI Ctrl+Z; do
  grep -q "^ *$heading\b" "$work/zymora.txt" || fail "the page of zymora has no '$heading'"
done
for heading in COMMANDS NOTATION 'EXIT STATUS' EXAMPLES; do
  grep -q "^$heading" "$work/zymora-cli.txt" || fail "the page of zymora-cli has no $heading"
done
for command in play perft bestmove selfplay bench; do
  grep -q "^ *zymora-cli $command " "$work/zymora-cli.txt" || fail "the page of zymora-cli lacks the command $command"
  for option in $("$build/zymora-cli" "$command" --help | grep -o '^  --[a-z]*'); do
    sed -n "/^ *zymora-cli $command /,/^ *zymora-cli [a-z]* \[/p" "$work/zymora-cli.txt" | grep -q -- "^ *$option " ||
      fail "the page of zymora-cli lacks $command $option"
  done
done

echo "--- Debian package: two builds from clean copies"
wait "$first" || { tail -30 "$work/first.log"; fail "dpkg-buildpackage -us -uc failed"; }
wait "$second" || { tail -30 "$work/second.log"; fail "dpkg-buildpackage -us -uc -b failed"; }
builds=()
deb="$work/first/zymora_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"
for file in "zymora_${version}_amd64.deb" "zymora-dbgsym_${version}_amd64.deb"; do
  cmp "$work/first/$file" "$work/second/$file" || fail "two builds of $file differ"
done
echo "the two builds are byte-identical: $(cd "$work/first" && sha256sum zymora*.deb | tr '\n' ' ')"
contents=$(dpkg-deb -c "$deb")
for path in usr/games/zymora usr/games/zymora-cli usr/share/zymora/HELP.INI \
            "usr/share/applications/$id.desktop" "usr/share/icons/hicolor/scalable/apps/$id.svg" \
            "usr/share/metainfo/$id.metainfo.xml" usr/share/man/man6/zymora.6.gz \
            usr/share/bash-completion/completions/zymora-cli usr/share/doc/zymora/copyright \
            usr/share/locale/de/LC_MESSAGES/zymora.mo usr/share/zymora/de/HELP.INI; do
  grep -q " \./$path\( \|$\)" <<<"$contents" || fail "the package lacks $path"
done
if grep -q ' \./usr/bin/' <<<"$contents"; then fail "the package has /usr/bin; Debian keeps games in /usr/games"; fi
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libqt6gui6 libinih1; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
lintian_status=0
lintian_report=$(lintian --pedantic --fail-on error,warning "$work/first/zymora_${version}_amd64.changes" 2>&1) || lintian_status=$?
grep -v 'running with root privileges' <<<"$lintian_report" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"
dpkg-deb -x "$deb" "$work/package"
zcat "$work/package/usr/share/man/man6/zymora.6.gz" | grep -qx '.I /usr/share/zymora/HELP.INI' ||
  fail "the packaged page of zymora does not name /usr/share/zymora/HELP.INI"
# Debian 12's C start files carry no control-flow marks, so no program linked on it can have them.
hardening-check --nocfprotection "$work/package/usr/games/zymora" "$work/package/usr/games/zymora-cli" ||
  fail "hardening-check: the programs lack some hardening"

echo "--- the packaged game, moved, started from an empty folder"
mv "$work/package" "$work/moved"
command=$(sed -n 's/^Exec=//p' "$work/moved/usr/share/applications/$id.desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$work/moved/usr/share/applications/$id.desktop")
python3 "$source/tests/install/installed_help.py" --game "$work/moved/usr/games/$command" --source "$source" \
  --wm-class "$wm_class"
echo "PASS: install and package"

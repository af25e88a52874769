#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_install.sh BUILD_DIR: installs the build into a staging folder and checks the tree with
# the tools desktops and distributions use (check_tree.sh); builds the Debian package twice from
# clean copies of the source, in two places at once, the first with its tests and the source
# package, the second with DEB_BUILD_OPTIONS=nocheck, and checks it (lintian, hardening, the two
# builds byte for byte); then runs the package's own tests (debian/tests) against it unpacked
# and moved elsewhere, the game started from an empty folder under Xvfb among them.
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
total=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
jobs=$(( total / 2 > 1 ? total / 2 : 1 ))
clean_copy "$work/first/zymora"
clean_copy "$work/second/zymora-again"
# The first builds the source package too, for lintian to check, and runs the tests; the second
# the binaries only, without the tests, in another folder, time zone, locale and umask.
set -m
(cd "$work/first/zymora" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc) >"$work/first.log" 2>&1 &
first=$!
(cd "$work/second/zymora-again" && umask 0002 && export TZ=Pacific/Kiritimati LANG=C.UTF-8 LC_ALL=C.UTF-8 &&
   DEB_BUILD_OPTIONS="parallel=$jobs nocheck" dpkg-buildpackage -us -uc -b) >"$work/second.log" 2>&1 &
second=$!
set +m
builds=("$first" "$second")

echo "--- staging install"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/stage/usr"
expected=(bin/zymora bin/zymora-cli share/zymora/HELP.INI "share/applications/$id.desktop"
          "share/metainfo/$id.metainfo.xml" share/man/man6/zymora.6.gz share/man/man6/zymora-cli.6.gz
          share/bash-completion/completions/zymora-cli "share/icons/hicolor/scalable/apps/$id.svg"
          share/doc/zymora/COPYING share/doc/zymora/README.md)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
languages=$(grep -v '^#' "$source/po/LINGUAS")
for lang in $languages; do
  expected+=("share/locale/$lang/LC_MESSAGES/zymora.mo" "share/zymora/$lang/HELP.INI")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort) \
  || fail "the installed tree is not the expected one"
cmp -s "$usr/share/doc/zymora/COPYING" "$source/COPYING" || fail "the installed licence is not COPYING"
"$source/tests/install/check_tree.sh" "$usr" bin "$version" "$id" "$source"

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
grep -q "the tests passed\|tests passed, 0 tests failed" "$work/first.log" || fail "the first build ran no tests"
if grep -q "tests passed" "$work/second.log"; then fail "the build with DEB_BUILD_OPTIONS=nocheck ran the tests"; fi
dpkg-deb -x "$deb" "$work/package"
page=$(MANWIDTH=200 man -l "$work/package/usr/share/man/man6/zymora.6.gz")
for path in /usr/share/zymora/HELP.INI /usr/share/zymora/LANG/HELP.INI /usr/share/common-licenses/GPL-3; do
  grep -q "^ *$path\$" <<<"$page" || fail "the packaged page of zymora does not name $path"
done
# Debian 12's C start files carry no control-flow marks, so no program linked on it can have them.
hardening-check --nocfprotection "$work/package/usr/games/zymora" "$work/package/usr/games/zymora-cli" ||
  fail "hardening-check: the programs lack some hardening"

echo "--- the package's own tests, against the package unpacked and moved"
mv "$work/package" "$work/moved"
(cd "$work/first/zymora" && ZYMORA_PREFIX="$work/moved/usr" AUTOPKGTEST_TMP="$work/autopkgtest" \
   debian/tests/installed-programs) || fail "debian/tests/installed-programs failed"
echo "PASS: install and package"

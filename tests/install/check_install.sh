#!/usr/bin/env bash
# check_install.sh BUILD_DIR: installs the build into a staging folder and checks the tree
# with the tools desktops and distributions use, builds the Debian package and checks it,
# and starts the installed game, moved elsewhere, from an empty folder under Xvfb.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
id=$(sed -n 's/^#define ZYMORA_APP_ID "\(.*\)"$/\1/p' "$build/generated/zymora/Version.h")
version=$(sed -n 's/^#define ZYMORA_VERSION "\(.*\)"$/\1/p' "$build/generated/zymora/Version.h")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "--- staging install"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/stage/usr"
expected=(bin/zymora bin/zymora-cli share/zymora/HELP.INI "share/applications/$id.desktop"
          "share/metainfo/$id.metainfo.xml" share/man/man6/zymora.6.gz share/man/man6/zymora-cli.6.gz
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

echo "--- theme icons: the right size, whole blocks of the 16 or 32 pixel picture"
for size in 16 22 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not $size by $size"
done
for pair in 48:16 64:32 128:32 256:32; do
  size=${pair%:*} picture=${pair#*:}
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  # Sampled down to the picture and back up, a nearest-neighbour enlargement comes back the same.
  convert "$icon" -sample "${picture}x${picture}" -sample "${size}x${size}" "$work/resampled.png"
  differ=$(compare -metric AE "$icon" "$work/resampled.png" null: 2>&1 || true)
  [ "$differ" = "0" ] || fail "$icon is not a sharp enlargement ($differ pixels differ)"
done

echo "--- desktop entry, metadata, manual pages"
desktop-file-validate "$usr/share/applications/$id.desktop"
appstream=$(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $appstream"
if grep -E '^(E|W):' <<<"$appstream"; then fail "appstreamcli reports errors or warnings"; fi
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" || fail "the metadata's release is not $version"
for lang in $languages; do
  grep -q "^Comment\[$lang\]=" "$usr/share/applications/$id.desktop" || fail "the desktop entry has no $lang comment"
  grep -q "<summary xml:lang=\"$lang\">" "$usr/share/metainfo/$id.metainfo.xml" || fail "the metadata has no $lang summary"
done
for page in zymora zymora-cli; do
  text=$(MANWIDTH=80 man -l "$usr/share/man/man6/$page.6.gz" 2>"$work/man.err")
  [ ! -s "$work/man.err" ] || fail "man -l $page: $(cat "$work/man.err")"
  grep -q "^NAME" <<<"$text" && grep -q "$page $version" <<<"$text" || fail "the page of $page lacks its name or version"
done

echo "--- Debian package"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$build/zymora_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"
contents=$(dpkg-deb -c "$deb")
for path in usr/games/zymora usr/games/zymora-cli usr/bin/zymora usr/share/zymora/HELP.INI \
            "usr/share/applications/$id.desktop" "usr/share/icons/hicolor/256x256/apps/$id.png" \
            "usr/share/metainfo/$id.metainfo.xml" usr/share/man/man6/zymora.6.gz; do
  grep -q " \./$path\( \|$\)" <<<"$contents" || fail "the package lacks $path"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libqt6gui6 libinih1; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
lintian_status=0
lintian_report=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
grep -v 'running with root privileges' <<<"$lintian_report" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"

echo "--- the installed game, moved, started from an empty folder"
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$usr/share/applications/$id.desktop")
python3 "$source/tests/install/installed_help.py" --game "$work/moved/bin/zymora" --source "$source" \
  --wm-class "$wm_class"
echo "PASS: install and package"

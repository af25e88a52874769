#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, with apt-get, whatever Debian packages the build, the game and the tests need
# and are not on this machine yet. Runs as root, or through sudo for anyone else.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  libinih-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xdotool x11-utils x11-apps imagemagick python3
  openbox icewm wmctrl libx11-dev libxfixes-dev
  fonts-dejavu-core
  gettext help2man desktop-file-utils appstream appstream-compose man-db dpkg-dev debhelper file lintian devscripts librsvg2-bin git reuse
  weston qt6-wayland qt6-translations-l10n
  at-spi2-core python3-pyatspi dbus-x11 adwaita-qt6 qt6-gtk-platformtheme gnome-themes-extra
  orca speech-dispatcher
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: packages missing (${missing[*]}) and neither root nor sudo is available to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

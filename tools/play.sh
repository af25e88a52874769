#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Zymora and starts the game. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
# The help window reads HELP.INI from the folder the game starts in, else the shipped one in
# the player's language from the build tree's data folder: the game starts where there is none.
cd build
exec ./zymora

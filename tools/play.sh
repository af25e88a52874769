#!/usr/bin/env bash
# Builds Zymora and starts the game. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
if [ ! -x build/zymora ]; then
  echo "Built build/zymora-cli. The game window is not written yet; it comes with a later release."
  exit 0
fi
# The help window reads HELP.INI from the folder the game starts in.
cd dialogs
exec ../build/zymora

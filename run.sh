#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target verdalis
exec build/verdalis "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the Release game and runs it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release -DTEMPEST_TESTS=OFF -DTEMPEST_BENCH=OFF > /dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/src/tempest "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite three times: a
# Release build, an AddressSanitizer + UndefinedBehaviorSanitizer build, and a
# ThreadSanitizer build, each of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

for preset in release asan tsan; do
  echo "== $preset: build"
  cmake --preset "$preset" -DTEMPEST_TESTS=ON > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done
echo "== all tests passed"

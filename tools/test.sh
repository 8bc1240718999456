#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: a Release
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build; then the
# platform's threaded tests under ThreadSanitizer. Each build is of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

for preset in release asan; do
  echo "== $preset: build"
  cmake --preset "$preset" -DTEMPEST_TESTS=ON > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done
# ThreadSanitizer: the platform's tests, where the threads are (drawing bands, the
# one-second timer, audio synthesis and streaming, web requests, the worker-process
# pool); the game above runs on one thread. Building only these keeps CI short.
echo "== tsan: build (platform tests)"
cmake --preset tsan -DTEMPEST_TESTS=ON > /dev/null
cmake --build --preset tsan -j "$jobs" --target test_platform
echo "== tsan: tests"
ctest --preset tsan -j "$jobs" -L '^test_platform$'
echo "== all tests passed"

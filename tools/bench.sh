#!/usr/bin/env bash
# Builds the Release benchmarks and prints every figure.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release -DTEMPEST_BENCH=ON > /dev/null
cmake --build --preset release -j "$(nproc)" --target bench

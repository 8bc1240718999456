#!/usr/bin/env bash
# Fuzzes every reader of outside data for SECONDS each (default 60) under
# AddressSanitizer + UndefinedBehaviorSanitizer.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
#
# With clang and libFuzzer (Debian: clang, libclang-rt-14-dev; tools/install-deps.sh
# --fuzz installs them) the targets are built in build/fuzz and fuzzed with coverage
# feedback; new inputs collect in build/fuzz/work/TARGET. Without clang the asan
# preset's targets run the plain mutation driver instead. A crash or hang is kept
# in build/fuzz/findings/TARGET/ and the script exits 1: fix it, then add the input
# to fuzz/corpus/TARGET/ so that every later test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
all=(replay_reader script_parser fighter_palettes arena_palettes animator_controller profile_reader cross_list settings_file notification_schedule missions_reader)
targets=("${@:-${all[@]}}")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
jobs="$(nproc)"
[ "$jobs" -gt 4 ] && jobs=4
tools/install-deps.sh --fuzz || echo "fuzz: clang and libFuzzer could not be installed"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if command -v clang++ > /dev/null && clang++ -fsanitize=fuzzer -x c++ -o /dev/null - <<< \
    'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' 2> /dev/null; then
  mode=libfuzzer
  build=build/fuzz
  # The sanitizers are set here rather than by TEMPEST_SANITIZE: clang 14 cannot
  # assemble its function-type check together with the coverage instrumentation.
  flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function -fno-omit-frame-pointer"
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEMPEST_LIBFUZZER=ON \
    -DTEMPEST_TESTS=OFF -DTEMPEST_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags -fno-sanitize-recover=all -Wno-unknown-warning-option" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
else
  mode=driver
  build=build/asan
  echo "fuzz: no clang with libFuzzer; using the plain mutation driver (no coverage feedback)"
  cmake --preset asan -DTEMPEST_TESTS=ON > /dev/null
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

failed=()
for t in "${targets[@]}"; do
  findings="build/fuzz/findings/$t"
  work="build/fuzz/work/$t"
  mkdir -p "$findings" "$work"
  echo "== $t: $seconds s ($mode)"
  if [ "$mode" = libfuzzer ]; then
    dict=()
    [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
    if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=1048576 \
        -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "$work" "fuzz/corpus/$t" \
        > "$findings/log.txt" 2>&1; then
      failed+=("$t")
    fi
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$findings/log.txt" || true
  else
    if ! "$build/fuzz/fuzz_$t" --mutate "$seconds" --seed "$RANDOM" --out "$findings" "fuzz/corpus/$t" \
        > "$findings/log.txt" 2>&1; then
      failed+=("$t")
    fi
    tail -1 "$findings/log.txt"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}: see build/fuzz/findings/<target>/"
  exit 1
fi
echo "fuzz: nothing found"

#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in a build folder of their own and runs each
# for a bounded time from its seed folder fuzz/seeds/<target>/. A finding
# stops the run, with the input that caused it saved in the corpus folder.
# A developer's check, not part of ./test.sh or CI.
#   ./scripts/fuzz.sh [seconds per target] [target...]
# Defaults: 300 seconds, every target. Inputs that reach new code collect in
# $MARVOLEN_FUZZ_DIR/corpus/<target>/ (default build-fuzz);
# MARVOLEN_FUZZ_JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
seconds="${1:-300}"
shift || true
build_dir="${MARVOLEN_FUZZ_DIR:-build-fuzz}"
jobs="${MARVOLEN_FUZZ_JOBS:-$(nproc)}"
./scripts/configure-clang.sh "$build_dir" "-fsanitize=fuzzer-no-link" \
  -DMARVOLEN_BUILD_GUI=OFF -DMARVOLEN_BUILD_TESTS=OFF -DMARVOLEN_BUILD_FUZZERS=ON
targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(find fuzz -maxdepth 1 -name '*Fuzzer.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
fi
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in "${targets[@]}"; do
  corpus="$build_dir/corpus/$t"
  mkdir -p "$corpus"
  echo "== $t: $seconds s"
  "$build_dir/fuzz/$t" -max_total_time="$seconds" -max_len=262144 -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$corpus/" -print_final_stats=1 "$corpus" "fuzz/seeds/$t"
done

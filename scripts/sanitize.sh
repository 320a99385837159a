#!/usr/bin/env bash
# Builds the tests with clang's AddressSanitizer and UndefinedBehaviorSanitizer
# (float-to-int overflow included) in a build folder of their own and runs
# them; any finding fails the run. Run it before ending work that reads
# outside input. A developer's check, not part of ./test.sh or CI.
#   ./scripts/sanitize.sh [ctest arguments...]
# MARVOLEN_SANITIZE_DIR chooses the folder (default: build-sanitize),
# MARVOLEN_SANITIZE_JOBS the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build_dir="${MARVOLEN_SANITIZE_DIR:-build-sanitize}"
jobs="${MARVOLEN_SANITIZE_JOBS:-$(nproc)}"
./scripts/configure-clang.sh "$build_dir" ""
cmake --build "$build_dir" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize-lsan.supp:print_suppressions=0"
# The run under a held clock (faketime) is left out: libfaketime's clock
# hooks deadlock the address sanitizer's allocator as the program starts.
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" -E '^RunToolTest\.PdfFilesAreTheSameOnEveryRun$' "$@"

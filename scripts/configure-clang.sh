#!/usr/bin/env bash
# Configures a build folder with Debian's clang and the sanitizers, once;
# used by sanitize.sh and fuzz.sh.
#   configure-clang.sh <folder> <compile flags> [cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="$1"
flags="$2"
shift 2
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer-no-link -x c++ -c -o /dev/null /dev/null 2>/dev/null; then
  echo "configure-clang: clang with its sanitizer runtimes is needed:" >&2
  echo "  sudo apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi
if [ -f "$build_dir/build.ninja" ]; then
  exit 0
fi
sanitizers="-fsanitize=address,undefined,float-cast-overflow"
cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g -fno-omit-frame-pointer $sanitizers -fno-sanitize-recover=all $flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$sanitizers" \
  -DMARVOLEN_BUILD_BENCHMARKS=OFF "$@"

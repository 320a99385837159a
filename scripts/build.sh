#!/usr/bin/env bash
# Configures and builds the project with Ninja.
#   ./scripts/build.sh                 everything: program, tools, tests, benchmarks
#   ./scripts/build.sh <target>...     only those targets and what they need
# MARVOLEN_BUILD_DIR chooses the build folder (default: build).
# MARVOLEN_BUILD_TYPE chooses the CMake build type (default: RelWithDebInfo
# for a new folder); a folder configured with another type is reconfigured.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${MARVOLEN_BUILD_DIR:-build}"
configure=()
if [ ! -f "$build_dir/build.ninja" ]; then
  configure=(-DCMAKE_BUILD_TYPE="${MARVOLEN_BUILD_TYPE:-RelWithDebInfo}" -DMARVOLEN_WARNINGS_AS_ERRORS=ON)
elif [ -n "${MARVOLEN_BUILD_TYPE:-}" ]; then
  current="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)"
  if [ "$current" != "$MARVOLEN_BUILD_TYPE" ]; then
    echo "build: switching $build_dir from '${current}' to '$MARVOLEN_BUILD_TYPE'"
    configure=(-DCMAKE_BUILD_TYPE="$MARVOLEN_BUILD_TYPE")
  fi
fi
if ((${#configure[@]})); then
  cmake -S . -B "$build_dir" -G Ninja "${configure[@]}"
fi
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"

#!/usr/bin/env bash
# Configures (once) and builds the project with Ninja.
# MARVOLEN_BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${MARVOLEN_BUILD_DIR:-build}"
# Let ccache share results between build folders of the same tree.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${MARVOLEN_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$build_dir" -j "$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh
./scripts/build-reference-db.sh
build_dir="${MARVOLEN_BUILD_DIR:-build}"
exec "$build_dir/bin/marvolen" "$@"

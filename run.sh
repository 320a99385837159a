#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
# Only the program and the tool that builds the reference database.
./scripts/build.sh marvolen marvolen_refdb
./scripts/build-reference-db.sh
build_dir="${MARVOLEN_BUILD_DIR:-build}"
exec "$build_dir/bin/marvolen" "$@"

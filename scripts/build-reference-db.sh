#!/usr/bin/env bash
# Builds the reference EPSG database (EPSG/epsg.db in the user's databases
# folder) from PROJ's proj.db when it is missing or outdated; a current one
# is kept. Run after the build. The tests build their own in the build
# folder (the test test_home_setup) and never read this one. MARVOLEN_BUILD_DIR chooses the build folder (default:
# build); further arguments go to the tool (see its --help).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${MARVOLEN_BUILD_DIR:-build}"
tool="$build_dir/bin/marvolen_refdb"
if [ ! -x "$tool" ]; then
  echo "build-reference-db: $tool is missing; run ./scripts/build.sh first" >&2
  exit 1
fi
exec "$tool" --if-outdated "$@"

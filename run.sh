#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without
# arguments it opens a working copy of the bundled example project
# (examples/Example3D), made in the build folder when missing.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
# Only the program and the tool that builds the reference database.
./scripts/build.sh marvolen marvolen_refdb
./scripts/build-reference-db.sh
build_dir="${MARVOLEN_BUILD_DIR:-build}"
if [ "$#" -eq 0 ]; then
  example_dir="$(pwd)/$build_dir/example"
  if [ ! -f "$example_dir/Example3D.mvprj" ]; then
    mkdir -p "$example_dir"
    cp -R examples/Example3D/. "$example_dir/"
    sed "s|@EXAMPLE_DIR@|$example_dir|g" examples/Example3D/Example3D.mvprj.in > "$example_dir/Example3D.mvprj"
    rm -f "$example_dir/Example3D.mvprj.in"
  fi
  set -- "$example_dir/Example3D.mvprj"
fi
exec "$build_dir/bin/marvolen" "$@"

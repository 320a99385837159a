#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#
# Every test runs in a home of its own in the build folder, which holds the
# reference EPSG database the tests use (cmake/MarvolenHelpers.cmake), so
# ctest itself runs here with HOME a fresh read-only folder: the run fails
# when that folder is not left as it was, or when a test skipped for want
# of the reference database.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh
build_dir="${MARVOLEN_BUILD_DIR:-build}"

home="$(mktemp -d)"
trap 'chmod -R u+w "$home"; rm -rf "$home"' EXIT
chmod a-w "$home"
# Names, modes, sizes, times and contents: what "left as it was" means.
snapshot() {
  find "$home" -printf '%M %s %T@ %p\n' | LC_ALL=C sort
  find "$home" -type f -exec sha256sum {} + | LC_ALL=C sort
}
before="$(snapshot)"
status=0
HOME="$home" ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@" || status=$?
after="$(snapshot)"
if [ "$before" != "$after" ]; then
  echo "test.sh: the tests changed the home folder they were given ($home):" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  status=1
fi
if grep -q "^no reference EPSG database" "$build_dir/Testing/Temporary/LastTest.log" 2>/dev/null; then
  echo "test.sh: tests skipped for want of the reference EPSG database (see $build_dir/Testing/Temporary/LastTest.log)" >&2
  status=1
fi
exit "$status"

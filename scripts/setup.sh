#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
# Safe to run any number of times.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 zlib1g-dev libminizip-dev libshp-dev libpcre2-dev
  libcurl4-openssl-dev libssl-dev libfmt-dev libgeographiclib-dev libgeos-dev
  qt6-base-dev
  proj-data libproj-dev proj-bin geographiclib-tools
  xvfb xauth
  unrtf poppler-utils qpdf fonts-liberation2 fonts-inconsolata
  gdal-bin python3-ezdxf libxml2-utils shapelib unzip faketime mawk
  openssh-server openssl python3-pyftpdlib python3-openssl
)

# One dpkg-query for all of them (one call per package took seconds): a
# package is missing unless it is reported installed. Unknown names make
# dpkg-query fail; they are simply not reported.
declare -A installed=()
while read -r name state; do
  if [ "$state" = "installed" ]; then
    installed["$name"]=1
  fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

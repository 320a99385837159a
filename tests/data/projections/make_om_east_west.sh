#!/bin/sh
# Regenerates om_east_west.txt: Hotine Oblique Mercator variant B with an
# east-west initial line, EPSG 2056 (CH1903+ / LV95) and 23700 (HD72 / EOV),
# on points either side of the centre's meridian over each CRS's area.
# Grid values from cs2cs with the EPSG definitions; convergence and point
# scale factor from PROJ's proj_factors on the same projection
# (proj_factors.c). Needs proj-bin and libproj-dev.
set -e
here=$(dirname "$0")
tool=$(mktemp)
trap 'rm -f "$tool"' EXIT
cc -O2 -o "$tool" "$here/proj_factors.c" -lproj

table() {
    crs=$1 geog=$2 lats=$3 lons=$4
    points=$(for lat in $lats; do for lon in $lons; do echo "$lat $lon"; done; done)
    def=$(projinfo -q -o PROJ "EPSG:$crs" | sed 's/ +towgs84=[^ ]*//; s/ +type=crs//')
    echo "$points" | cs2cs -f %.6f "EPSG:$geog" "EPSG:$crs" > "$tool.grid"
    echo "$points" | "$tool" "$def" | paste -d' ' - "$tool.grid" |
        awk -v crs="$crs" '{ printf "%s %s %s %s %s %s %s\n", crs, $1, $2, $7, $8, $5, $6 }'
    rm -f "$tool.grid"
}

{
    echo "# Hotine Oblique Mercator variant B, azimuth 90 degrees: regenerate with make_om_east_west.sh"
    echo "# $(cs2cs 2>&1 | head -1)"
    echo "# crs latitude longitude easting northing convergence scale (degrees, metres; convergence is the grid bearing of true north)"
    table 2056 4150 "45.85 46.5 46.9524055555556 47.3 47.8" "5.97 6.8 7.3 7.43958333333333 7.6 8.5 9.4 10.45"
    table 23700 4237 "45.8 46.6 47.1443937222222 47.7 48.55" "16.15 17.5 18.6 19.0485717777778 19.5 20.6 21.8 22.85"
} > "$here/om_east_west.txt"

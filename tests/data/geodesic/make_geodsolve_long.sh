#!/bin/sh
# Regenerates geodsolve_long.txt: 100 direct geodesics on WGS 84 of 19,000
# to 30,000 km (up to and well past the antipode) solved by GeographicLib's
# GeodSolve (geographiclib-tools). Starts are drawn by awk with a fixed seed
# (mawk and gawk draw different ones; either serves).
set -e
here=$(dirname "$0")
{
    echo "# Long geodesics on WGS 84 solved by GeographicLib: \"GeodSolve -f -p 9\" (input lat1 lon1 azi1 s12); regenerate with make_geodsolve_long.sh; $(GeodSolve --version)"
    echo "# kind lat1 lon1 azi1 lat2 lon2 azi2 s12 m12 (degrees, metres; azi2 is the forward azimuth at point 2, m12 the reduced length)"
    awk 'BEGIN { srand(20); for (i = 0; i < 100; i++)
        printf "%.9f %.9f %.9f %.3f\n", -89 + 178 * rand(), -180 + 360 * rand(),
            -180 + 360 * rand(), 19000000 + 11000000 * rand() }' |
        GeodSolve -f -p 9 | awk '{ print "D", $1, $2, $3, $4, $5, $6, $7, $9 }'
} > "$here/geodsolve_long.txt"

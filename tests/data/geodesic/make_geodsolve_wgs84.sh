#!/bin/sh
# Regenerates the solutions in geodsolve_wgs84.txt from its own inputs with
# GeographicLib's GeodSolve (geographiclib-tools): I rows from lat1 lon1
# lat2 lon2 by "GeodSolve -i -f -p 9", D rows from lat1 lon1 azi1 s12 by
# "GeodSolve -f -p 9". Prints the new table; compare or redirect it.
set -e
table=$(dirname "$0")/geodsolve_wgs84.txt
grep '^#' "$table"
awk '$1 == "I" { print $2, $3, $5, $6 }' "$table" | GeodSolve -i -f -p 9 |
    awk '{ print "I", $1, $2, $3, $4, $5, $6, $7, $9 }'
awk '$1 == "D" { print $2, $3, $4, $8 }' "$table" | GeodSolve -f -p 9 |
    awk '{ print "D", $1, $2, $3, $4, $5, $6, $7, $9 }'

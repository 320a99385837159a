#!/bin/sh
# Writes the ".prj" files of this folder as GDAL 3.6 writes them: the ESRI
# dialect ogr2ogr puts beside a shapefile, and GDAL's WKT 1 on one line.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'id,WKT\n1,"POINT (500000 5700000)"\n' > "$tmp/p.csv"
esri() {  # name srs
    ogr2ogr -f "ESRI Shapefile" "$tmp/$1.shp" "$tmp/p.csv" -oo GEOM_POSSIBLE_NAMES=WKT -lco SPATIAL_INDEX=NO -a_srs "$2"
    cp "$tmp/$1.prj" "$1.prj"
}
wkt1() {  # name srs
    gdalsrsinfo -o wkt1 --single-line "$2" | tr -d '\n' > "$1.prj"
}
TOWGS84="+proj=utm +zone=31 +ellps=intl +towgs84=-87,-98,-121,0,0,0,0 +units=m +no_defs"
esri ed50_utm31n_esri EPSG:23031
esri ed50_esri EPSG:4230
wkt1 ed50_utm31n_wkt1 EPSG:23031
wkt1 towgs84_utm31n_wkt1 "$TOWGS84"
esri towgs84_utm31n_esri "$TOWGS84"
esri nad27_esri EPSG:4267

#!/usr/bin/env bash
# Makes a copy of the bundled example project (examples/Example3D) with its
# survey perimeter and platform exclusion scaled about the perimeter's
# south-west corner, for timing runs of marvolen_run_preplot on large
# surveys: factor 6.57 gives about 1.2 million shots at the example's 25 m,
# 13.14 about 4.7 million.
#   ./scripts/scaled-example.sh FOLDER FACTOR [every|stored]
# every (the default): every output switch on but OBN, every shot in every
# line file, the KML and the shapefiles; stored: the same project with
# "Write output files" off. FOLDER is replaced.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -lt 2 ] || [ "$#" -gt 3 ]; then
  echo "usage: $0 FOLDER FACTOR [every|stored]" >&2
  exit 2
fi
dest="$1"
factor="$2"
mode="${3:-every}"
case "$mode" in every|stored) ;; *) echo "$0: mode is every or stored" >&2; exit 2 ;; esac
mkdir -p "$dest"
dest="$(cd "$dest" && pwd)"
rm -rf "${dest:?}"/*
cp -R examples/Example3D/. "$dest/"
rm -f "$dest/Example3D.mvprj.in"
project="$dest/Example3D.mvprj"
sed "s|@EXAMPLE_DIR@|$dest|g" examples/Example3D/Example3D.mvprj.in > "$project"
for file in perimeter platform; do
  awk -F, -v f="$factor" '{ printf "%.3f,%.3f\n", 500000 + ($1 - 500000) * f, 6000000 + ($2 - 6000000) * f }' \
    "examples/Example3D/Input/$file.csv" > "$dest/Input/$file.csv"
done
for key in output_sail_lines_p190 output_sail_lines_p111 output_cmp_lines_p190 output_cmp_lines_p111 \
  output_sps_s output_sps_s_gam output_sps_cmp output_bin_definition_p698 output_bin_definition_p611 \
  output_report_pdf output_report_txt output_shapefile_polylineM output_shapefile_pointM \
  output_shapefile_polylineM_cmp output_shapefile_pointM_cmp output_shapefile_survey_polygon \
  output_shapefile_ff_polygon output_dxf output_map_pdf output_csv output_kml output_seisintel; do
  sed -i "s/^$key=.*/$key=1/" "$project"
done
sed -i "s/^output_interval=.*/output_interval=1/; s/^kml_point_interval=.*/kml_point_interval=1/" "$project"
if [ "$mode" = stored ]; then
  sed -i "s/^output_master_write=.*/output_master_write=0/" "$project"
fi
echo "$project"

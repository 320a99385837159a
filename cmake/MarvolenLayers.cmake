# The libraries of src/ by layer, lowest first. A library may include the
# headers of its own layer and of the layers below it, never of one above.
# Every library folder of src/ is named here, and the libraries that share
# a parent folder share a layer. Checked by cmake/CheckLayers.cmake.
set(MARVOLEN_LAYERS
  "foundation"
  "epsg/model epsg/identify epsg/values"
  "db"
  "epsgdb epsgbuiltin"
  "geodesy/gridshift geodesy/transformations geodesy/projections geodesy/conversion geodesy/converter geodesy/moduledata"
  "crsservices"
  "project"
  "graphicsbase"
  "externaldata"
  "projectdb"
  "geometry"
  "obn"
  "commondata"
  "plotedit"
  "preplot"
  "graphics dxf reports ukooa headermapping shellservices import/kestine import/p6 output
   px/builder px/check px/header px/reader px/recordclasses px/records px/values"
  "gui/common gui/plot gui/reports gui/crs gui/setup gui/main"
  "app")

# The libraries of src/ in their order, lowest first, on floors. A library
# may include the headers of the libraries before it in this order (those
# of its own floor listed before it, and every floor below), never of one
# after it. Every library folder of src/ is named here, and the libraries
# that share a parent folder share a floor. Checked by cmake/CheckLayers.cmake.
set(MARVOLEN_LAYERS
  "foundation"
  "epsg/model epsg/identify epsg/values"
  "db"
  "epsgdb epsgbuiltin"
  "geodesy/gridshift geodesy/transformations geodesy/projections geodesy/conversion geodesy/converter
   geodesy/moduledata"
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
  "px/values px/header px/records px/recordclasses px/builder px/mapping px/check px/reader
   dxf graphics reports ukooa headermapping shellservices import/kestine import/p6 output"
  "gui/common gui/plot gui/reports gui/crs gui/setup gui/main"
  "app")

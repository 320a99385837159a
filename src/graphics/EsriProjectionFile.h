#pragma once

// ESRI ".prj" files: the WKT 1 text of a projected CRS in the ESRI dialect.

#include "epsg/model/SharedDomainTypes.h"

#include <string>

namespace App::Shapefiles {

// The ESRI name of an EPSG projection parameter.
std::string esriParameterName(const std::string& epsgName, int epsgCode);

// The ESRI name of an EPSG method; parameters decide between the north and
// south pole forms of polar stereographic variant B.
std::string esriProjectionName(const Domain::ProjectionSummary& summary);

// The one-line text of the summary: angles in decimal degrees, lengths in
// the CRS's length unit and scale factors as ratios, each converted from
// the unit it is stored in.
std::string esriWkt(const Domain::ProjectionSummary& summary);

// Writes esriWkt in Windows-1252 to the path with the extension "prj";
// false when the file cannot be written.
bool writeEsriWkt(const std::string& path, const Domain::ProjectionSummary& summary);

}  // namespace App::Shapefiles

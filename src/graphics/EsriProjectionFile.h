#pragma once

// ESRI ".prj" files: the WKT 1 text of a projected CRS in the ESRI dialect.

#include "epsg/model/SharedDomainTypes.h"

#include <cstddef>
#include <string>
#include <vector>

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

namespace App::Shapefiles {

// Reading: methods and parameters are recognised by name through fixed
// alias tables (EPSG names, the names written here and those GDAL, QGIS and
// ArcGIS write), nothing is looked up in the EPSG database.

// The EPSG method of a ".prj" PROJECTION name; 0 when not recognised. The
// parameter names (lower-cased, as in the file) decide where one name
// stands for two methods.
int methodCodeFromName(const std::string& name, const std::vector<std::string>& parameterNames);
// The EPSG parameter of a ".prj" PARAMETER name under a method; 0 when not
// recognised.
int parameterCodeFromName(int methodCode, const std::string& name);
// 9102 for angles, 9201 for scale factors, 9001 for lengths, else 0.
int parameterUnitCode(int parameterCode);

// The largest ".prj" read; the rest of a longer file is ignored.
inline constexpr std::size_t MAX_PRJ_BYTES = 64 * 1024;

// Parses a ".prj" text into the summary and the factor of its angular unit.
// Each problem adds one warning (path + "\n\nShape .prj file error: " +
// what) and ends the parse; a geographic CRS (no PROJCS, no PROJECTION) is
// no problem.
void parseEsriWkt(const std::string& text, const std::string& path, Domain::ProjectionSummary& summary,
                  double& angularUnitFactor, std::vector<std::string>& warnings);

// Reads the ".prj" beside a shapefile (at most MAX_PRJ_BYTES) and parses it.
void readEsriPrj(const std::string& shapefilePath, Domain::ProjectionSummary& summary, double& angularUnitFactor,
                 std::vector<std::string>& warnings);

}  // namespace App::Shapefiles

/*
 * Loads a geodetic parameter file and either summarises it or stores it as database entities. Both
 * paths parse with a fresh GeoFileReader and then ask datumProblem, since the parse itself also
 * succeeds on a text file of other content. An import then hands the records to a
 * UkooaToEPSGMapper and passes its errors back as text.
 */
#include "headermapping/GeoFileMappingService.h"

#include "headermapping/GeoFileReader.h"
#include "headermapping/UkooaToEPSGMapper.h"

#include <memory>

namespace Domain {

// The definition is filled only after both checks pass, so a refused file leaves it unchanged.
bool GeoFileMappingService::read(const std::string& path, EPSG::GeoFileDefinition& definition)
{
    datum_struct datum;
    UkooaProjection projection;
    UkooaField field;
    GeoFileReader reader;
    // A file whose datum lines hold no datum is no geodetic parameter file.
    if (!reader.read(path, datum, projection, field) || !reader.datumProblem().empty())
        return false;
    definition.datumName = ukooaText(datum.name);
    definition.ellipsoidName = ukooaText(datum.ellipsoidName);
    definition.projectionName = ukooaFieldText(projection.name);
    definition.referenceDatumIndex = datum.referenceIndex;
    definition.isWGS84 = datum.isWGS84();
    return true;
}

bool GeoFileMappingService::import(EPSG::EPSG_DB* target, const std::string& path, const EPSG::GeoFileNames& names,
                                   std::string& error)
{
    datum_struct datum;
    UkooaProjection projection;
    UkooaField field;
    GeoFileReader reader;
    if (!reader.read(path, datum, projection, field)) {
        error = "Unable to read geodetic parameter file: " + path;
        return false;
    }
    if (const std::string problem = reader.datumProblem(); !problem.empty()) {
        error = "The file holds no geodetic datum: " + problem;
        return false;
    }
    UkooaToEPSGMapper mapper(target);
    mapper.setNames(names.geographicCRS, names.projectedCRS, names.transformation, names.ellipsoid);
    // False leaves out the WGS 84 3D CRS; the mapper still ensures the 2D one.
    if (!mapper.mapDefinition(datum, projection, false)) {
        error = mapper.errorsText();
        return false;
    }
    return true;
}

void GeoFileMappingService::install()
{
    EPSG::installGeoFileService(std::make_shared<GeoFileMappingService>());
}

}  // namespace Domain

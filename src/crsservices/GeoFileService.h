#pragma once

// The reading and mapping of geodetic parameter files ("*.geo"), which live
// above this layer. The program installs an implementation at start-up; the
// CRS manager reaches it through geoFileService().

#include <memory>
#include <string>

namespace Domain::EPSG {

class EPSG_DB;

// What a preview needs of a file's datum and projection.
struct GeoFileDefinition {
    std::string datumName;
    std::string ellipsoidName;
    std::string projectionName;
    int referenceDatumIndex = 0;  // 0: the shift leads to WGS 84
    bool isWGS84 = false;
};

// The four names an import gives what it creates.
struct GeoFileNames {
    std::string geographicCRS;
    std::string projectedCRS;
    std::string transformation;
    std::string ellipsoid;
};

class GeoFileService {
public:
    virtual ~GeoFileService() = default;
    // False when the file cannot be read; the definition is then untouched.
    virtual bool read(const std::string& path, GeoFileDefinition& definition) = 0;
    // Reads the file and maps it into the target database as one
    // transaction; false with the reason when nothing was stored.
    virtual bool import(EPSG_DB* target, const std::string& path, const GeoFileNames& names,
                        std::string& error) = 0;
};

// Replaces the installed service (null removes it).
void installGeoFileService(std::shared_ptr<GeoFileService> service);
std::shared_ptr<GeoFileService> geoFileService();

}  // namespace Domain::EPSG

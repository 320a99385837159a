#pragma once

// The geodetic parameter file service of the CRS manager: reads "*.geo"
// files with GeoFileReader and maps them with UkooaToEPSGMapper.

#include "crsservices/GeoFileService.h"

namespace Domain {

class GeoFileMappingService : public EPSG::GeoFileService {
public:
    bool read(const std::string& path, EPSG::GeoFileDefinition& definition) override;
    bool import(EPSG::EPSG_DB* target, const std::string& path, const EPSG::GeoFileNames& names,
                std::string& error) override;

    // Installs a GeoFileMappingService for the CRS manager.
    static void install();
};

}  // namespace Domain

/*
 * Keeps one shared GeoFileService for the whole program, empty until installed; callers get
 * shared_ptr copies, so a replaced service lives on while someone holds it.
 */
#include "crsservices/GeoFileService.h"

#include <utility>

namespace Domain::EPSG {

namespace {

std::shared_ptr<GeoFileService>& installed()
{
    static std::shared_ptr<GeoFileService> service;
    return service;
}

}  // namespace

void installGeoFileService(std::shared_ptr<GeoFileService> service)
{
    installed() = std::move(service);
}

std::shared_ptr<GeoFileService> geoFileService()
{
    return installed();
}

}  // namespace Domain::EPSG

#pragma once

// Small EPSG fixtures shared by the maintenance-service and the CRS manager
// tests: a user-defined projected CRS whose components nothing else uses,
// and the lines of a geodetic parameter (".geo") file.

#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace TestSupport {

// In a database holding 4230 and 23031 with what they use: "Local
// projected" (40101) on "Local geographic" (40100), on datum "North grid
// datum" (42001) with ellipsoid "Local ellipsoid" (43000) and prime meridian
// "Local meridian" (44000). False when a row could not be stored.
inline bool storeLocalProjectedCRS(Domain::EPSG::EPSG_DB& db)
{
    auto copyOf = [](auto* entity, int code, const std::string& name) {
        using T = std::remove_pointer_t<decltype(entity)>;
        auto copy = std::make_unique<T>();
        if (entity != nullptr)
            copy->copyFrom(*entity);
        copy->code = code;
        copy->name = name;
        return copy;
    };
    auto ellipsoid = copyOf(db.ellipsoidDAO().getByCode(7022), 43000, "Local ellipsoid");
    auto pm = copyOf(db.primeMeridianDAO().getByCode(8901), 44000, "Local meridian");
    auto datum = copyOf(db.datumDAO().getByCode(6230), 42001, "North grid datum");
    datum->ellipsoidCode = 43000;
    datum->primeMeridianCode = 44000;
    auto geographic = copyOf(db.coordRefSysDAO().getByCode(4230), 40100, "Local geographic");
    geographic->datumCode = 42001;
    auto projected = copyOf(db.coordRefSysDAO().getByCode(23031), 40101, "Local projected");
    projected->baseCRSCode = 40100;
    const bool stored = db.ellipsoidDAO().store(std::move(ellipsoid)) && db.primeMeridianDAO().store(std::move(pm)) &&
                        db.datumDAO().store(std::move(datum)) && db.coordRefSysDAO().store(std::move(geographic)) &&
                        db.coordRefSysDAO().store(std::move(projected));
    db.notifyObserversNow();
    return stored;
}

// ED50 / UTM zone 31N with its shift to WGS 84, as the file's lines ending
// CR LF; overrides by line index.
inline std::string geoFileBytes(std::initializer_list<std::pair<int, std::string>> overrides = {})
{
    std::vector<std::string> lines = {
        "ED50 UTM 31N", "-87", "-98", "-121", "0", "0", "0", "0", "6378388", "297", "0", "ED50", "21", "",
        "0", "1", "30", "0", "", "UTM 31N", "003\xB0 00' 00.000\"E", "000\xB0 00' 00.000\"N", "500000", "0",
        "0.9996"};
    lines.resize(33);
    for (const auto& [index, text] : overrides)
        lines[static_cast<std::size_t>(index)] = text;
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

}  // namespace TestSupport

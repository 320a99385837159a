#pragma once

// Coordinate axes (epsg_coordinateaxis). An axis resolves its axis name and
// its unit. Summaries show "abbreviation - axis name(orientation) - unit
// name" (empty when the name or unit row is missing), always in code order.
// The axis of a coordinate system at an order (1 to 3) is found through a
// memo of axis codes that lives as long as the object: clearing the cache
// leaves it, and the axis itself is read again through getByCode.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordAxis.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace Domain::EPSG {

class CoordAxisName_EPSG_DAO;
class UOM_EPSG_DAO;

class CoordAxis_EPSG_DAO : public EPSG_Entity_DAO_Base<CoordAxis> {
public:
    // The DAOs belong to the database and outlive this object.
    CoordAxis_EPSG_DAO(DB::SQLite& connection, int schemaState, CoordAxisName_EPSG_DAO& coordAxisNameDAO,
                       UOM_EPSG_DAO& uomDAO);

    std::string selectSql(const std::string& clause) const override;
    void resolveReferences(CoordAxis& entity) override;
    bool update(const CoordAxis& entity) override { return mapper().update(entity); }
    bool insert(const CoordAxis& entity) override { return mapper().insert(entity); }

    // The axis of the coordinate system with coord_axis_order order; null
    // for an order outside 1 to 3 (without a query) and when there is none
    // (asked again next time).
    CoordAxis* getByCoordSysAndOrder(std::int32_t coordSysCode, int order);

private:
    CoordAxisName_EPSG_DAO* coordAxisNameDAO_;
    UOM_EPSG_DAO* uomDAO_;
    // Per order 1, 2, 3: coordinate-system code -> axis code (0: unknown).
    std::array<std::map<std::int32_t, std::int32_t>, 3> axisCodeMemo_;
};

}  // namespace Domain::EPSG

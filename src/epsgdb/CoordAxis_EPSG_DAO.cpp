/*
 * Reads coordinate axes and links each one to its name and unit through two other DAOs. Loading
 * goes through the base class, which takes the table, key column and mapper from the constructor.
 * The search by coordinate system and order finds a code first, by memo or query, and then hands
 * it to getByCode, so callers get the same objects either way.
 */
#include "epsgdb/CoordAxis_EPSG_DAO.h"

#include "epsgdb/CoordAxisName_EPSG_DAO.h"
#include "epsgdb/CoordAxis_DBMapper.h"
#include "epsgdb/UOM_EPSG_DAO.h"

namespace Domain::EPSG {

CoordAxis_EPSG_DAO::CoordAxis_EPSG_DAO(DB::SQLite& connection, int schemaState,
                                       CoordAxisName_EPSG_DAO& coordAxisNameDAO, UOM_EPSG_DAO& uomDAO)
    : EPSG_Entity_DAO_Base<CoordAxis>(connection, "epsg_coordinateaxis", "coord_axis_code", "coord_axis_name_code",
                                      "", false, 33000,
                                      std::make_unique<CoordAxis_DBMapper>(connection, schemaState)),
      coordAxisNameDAO_(&coordAxisNameDAO),
      uomDAO_(&uomDAO)
{
}

// The clause goes in after the joins and before the ordering, so it has to be empty or a condition
// on the aliases ca, can and uom. A name reads like "E - Easting(east) - metre".
std::string CoordAxis_EPSG_DAO::selectSql(const std::string& clause) const
{
    return "select ca.coord_axis_code, ca.coord_axis_abbreviation || ' - ' || can.coord_axis_name || '(' || "
           "ca.coord_axis_orientation || ')' || ' - ' || uom.unit_of_meas_name as 'display_name' "
           "from epsg_coordinateaxis ca "
           "left join epsg_coordinateaxisname can on (ca.coord_axis_name_code = can.coord_axis_name_code) "
           "left join epsg_unitofmeasure uom on (ca.uom_code = uom.uom_code) " +
           clause + " order by ca.coord_axis_code";
}

void CoordAxis_EPSG_DAO::resolveReferences(CoordAxis& entity)
{
    entity.axisName = coordAxisNameDAO_->getByCode(entity.axisNameCode);
    entity.uom = uomDAO_->getByCode(entity.uomCode);
}

CoordAxis* CoordAxis_EPSG_DAO::getByCoordSysAndOrder(std::int32_t coordSysCode, int order)
{
    if (order < 1 || order > 3)
        return nullptr;
    // operator[] adds a 0 entry for a new system. The reference stays valid while other entries
    // are added, because std::map never moves its elements.
    std::int32_t& memo = axisCodeMemo_[order - 1][coordSysCode];
    std::int32_t axisCode = memo;
    if (axisCode <= 0) {
        auto query = cachedStatement(firstDerivedSlot, "select coord_axis_code from epsg_coordinateaxis "
                                                       "where coord_sys_code = ? and coord_axis_order = ?");
        query->bindInt(coordSysCode);
        query->bindInt(order);
        auto row = connection().step(*query);
        axisCode = row ? row->columnInt(0) : 0;
    }
    if (axisCode == 0)
        return nullptr;
    CoordAxis* axis = getByCode(axisCode);
    // An axis whose row has gone is looked for again next time.
    memo = axis ? axisCode : 0;
    return axis;
}

}  // namespace Domain::EPSG

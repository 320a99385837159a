/*
 * Builds an entity from plain column values and hands it to the storeNew template, which gives it
 * a code if it has none, writes it and, when the data-access object caches, resolves its
 * references. The create methods differ in the fields they fill and in the data-access object they
 * ask db_ for. A failed write reaches the caller as a result whose entity is null.
 */
#include "epsg/model/EPSG_EntityFactory.h"

#include <utility>

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"

namespace Domain::EPSG {

// Only a reference is kept, so the database must outlive the factory.
EPSG_EntityFactory::EPSG_EntityFactory(EPSG_DAOProvider& db) : db_(db) {}

StoredEntity<CoordAxis> EPSG_EntityFactory::createCoordAxis(int code, int coordSysCode,
                                                            int axisNameCode,
                                                            const std::string& orientation,
                                                            const std::string& abbreviation,
                                                            int uomCode, int order) {
    auto axis = std::make_unique<CoordAxis>();
    axis->code = code;
    axis->coordSysCode = coordSysCode;
    axis->axisNameCode = axisNameCode;
    axis->orientation = orientation;
    axis->abbreviation = abbreviation;
    axis->uomCode = uomCode == UnitCode::DEGREE_SUPPLIER_DEFINED ? UnitCode::DEGREE : uomCode;
    axis->order = order;
    // The local pointer is empty after the move. The code in the result differs from the argument
    // when that was 0, because storeNew then assigns the next user code.
    return storeNew(db_.coordAxisDAO(), std::move(axis));
}

StoredEntity<CoordSys> EPSG_EntityFactory::createCoordSys(int code, const std::string& name,
                                                          int type, int dimension,
                                                          EntityMetaData metaData) {
    auto cs = std::make_unique<CoordSys>();
    cs->code = code;
    cs->name = name;
    cs->coordSysType = type;
    cs->dimension = dimension;
    // Replaces the whole default record, including the revision date of today set by its
    // constructor.
    cs->metaData = std::move(metaData);
    return storeNew(db_.coordSysDAO(), std::move(cs));
}

StoredEntity<UOM> EPSG_EntityFactory::createUOM(int code, const std::string& name, int type,
                                                int targetUOMCode, double factorB, double factorC,
                                                EntityMetaData metaData) {
    auto uom = std::make_unique<UOM>();
    uom->code = code;
    uom->name = name;
    uom->type = type;
    uom->targetUOMCode = targetUOMCode;
    uom->factorB = factorB;
    uom->factorC = factorC;
    uom->metaData = std::move(metaData);
    return storeNew(db_.uomDAO(), std::move(uom));
}

}  // namespace Domain::EPSG

/*
 * Turns an entity and what it refers to into flat tree rows, depth-first. walk() adds the entity's
 * own row and then calls the type's addChildren(), which wraps each referenced entity in a walker
 * of its own type and calls walk() on that one level deeper. The walkers of one walk share a path
 * of (type, code) pairs, and an entity already on that path gets no row. Only the CRS walker
 * queries the database, for operations that have the CRS as source or target.
 */
#include "crsservices/TreeWalker.h"

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/Area.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/EntitySummary.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"

#include <algorithm>

namespace Domain::EPSG {

template <class T>
void EntityTreeWalker<T>::walk(std::vector<TreeNode>& rows, int level)
{
    // A reference that is not set gives no row, so addChildren() can pass pointers on without
    // checking them.
    if (entity == nullptr)
        return;
    Path own;
    // The root walker has no path yet and uses a local one; the walkers below it receive the
    // pointer through walkChild().
    if (path_ == nullptr)
        path_ = &own;
    const std::pair<int, int> key(static_cast<int>(entity->entityType()), entity->getCode());
    // Only the path is searched, not the rows: a unit used by axis 1 and axis 2 is listed under
    // both, while a chain of units A, B, A stops before the second A.
    if (std::find(path_->begin(), path_->end(), key) == path_->end()) {
        TreeNode row;
        row.level = level;
        row.code = entity->getCode();
        row.name = entity->getName();
        row.entityType = static_cast<int>(entity->entityType());
        row.label = label;
        row.integrityState = entity->integrityState();
        rows.push_back(std::move(row));
        path_->push_back(key);
        addChildren(rows, level + 1);
        path_->pop_back();
    }
    // The local path ends with this call, so no pointer to it may stay behind.
    if (path_ == &own)
        path_ = nullptr;
}

// walk() is defined here and not in the header, so a walker links only if its entity type is
// instantiated in this list.
template class EntityTreeWalker<Area>;
template class EntityTreeWalker<CoordAxisName>;
template class EntityTreeWalker<CoordOpMethod>;
template class EntityTreeWalker<Extent>;
template class EntityTreeWalker<CoordAxis>;
template class EntityTreeWalker<CoordSys>;
template class EntityTreeWalker<Datum>;
template class EntityTreeWalker<Ellipsoid>;
template class EntityTreeWalker<PrimeMeridian>;
template class EntityTreeWalker<UOM>;
template class EntityTreeWalker<CoordOp>;
template class EntityTreeWalker<CoordRefSys>;

// Leaves of the tree: they get a row of their own and nothing below it.
void AreaTreeWalker::addChildren(std::vector<TreeNode>&, int) {}
void CoordAxisNameTreeWalker::addChildren(std::vector<TreeNode>&, int) {}
void CoordOpMethodTreeWalker::addChildren(std::vector<TreeNode>&, int) {}
void ExtentTreeWalker::addChildren(std::vector<TreeNode>&, int) {}

void CoordAxisTreeWalker::addChildren(std::vector<TreeNode>& rows, int level)
{
    child<CoordAxisNameTreeWalker>(entity->axisName, "Coord Axis Name", rows, level);
    child<UOMTreeWalker>(entity->uom, "UOM", rows, level);
}

void CoordSysTreeWalker::addChildren(std::vector<TreeNode>& rows, int level)
{
    child<CoordAxisTreeWalker>(entity->axis1, "Axis 1", rows, level);
    child<CoordAxisTreeWalker>(entity->axis2, "Axis 2", rows, level);
    child<CoordAxisTreeWalker>(entity->axis3, "Axis 3", rows, level);
}

void DatumTreeWalker::addChildren(std::vector<TreeNode>& rows, int level)
{
    child<EllipsoidTreeWalker>(entity->ellipsoid, "Ellipsoid", rows, level);
    child<PrimeMeridianTreeWalker>(entity->primeMeridian, "Prime Meridian", rows, level);
}

void EllipsoidTreeWalker::addChildren(std::vector<TreeNode>& rows, int level)
{
    child<UOMTreeWalker>(entity->uom, "UOM", rows, level);
}

void PrimeMeridianTreeWalker::addChildren(std::vector<TreeNode>& rows, int level)
{
    child<UOMTreeWalker>(entity->uom, "UOM", rows, level);
}

void UOMTreeWalker::addChildren(std::vector<TreeNode>& rows, int level)
{
    // A unit that is its own target ends the chain.
    if (entity->targetUOMCode != entity->code)
        child<UOMTreeWalker>(entity->targetUOM, "Target UOM", rows, level);
}

void CoordOpTreeWalker::addChildren(std::vector<TreeNode>& rows, int level)
{
    child<CoordOpMethodTreeWalker>(entity->method, "Method", rows, level);
    if (!entity->isConcatenated())
        return;
    // A step is an operation too, so a concatenated step opens its own steps one level deeper.
    // Labels count from 1: steps[0] becomes "Concatenated Step 1".
    for (std::size_t i = 0; i < entity->steps.size(); ++i) {
        const std::string stepLabel = "Concatenated Step " + std::to_string(i + 1);
        walkChild(*this, CoordOpTreeWalker(entity->steps[i], stepLabel), rows, level);
    }
}

void CoordRefSysTreeWalker::addChildren(std::vector<TreeNode>& rows, int level)
{
    CoordRefSys& crs = *entity;
    child<AreaTreeWalker>(crs.area, "Area", rows, level);
    child<ExtentTreeWalker>(crs.extent, "Extent", rows, level);
    child<CoordSysTreeWalker>(crs.coordSys, "Coordinate System", rows, level);
    child<DatumTreeWalker>(crs.datum, "Datum", rows, level);

    std::vector<EntitySummary> operations;
    if (database != nullptr)
        database->coordOpDAO().summariesBySourceOrTargetCRS(crs.code, operations, true);
    // child() builds walkers from an entity and a label only; a CRS walker also needs to be told
    // which database to use, if any.
    auto walkCRS = [&](CoordRefSys* part, const char* partLabel, EPSG_DB* db) {
        walkChild(*this, CoordRefSysTreeWalker(part, partLabel, db), rows, level);
    };

    if (crs.isProjected()) {
        child<CoordOpTreeWalker>(crs.projection, "Projection", rows, level);
        walkCRS(crs.baseCRS, "Base Geographic CRS", database);
        for (const EntitySummary& summary : operations) {
            // The list is filled only when there is a database, so the pointer is not null inside
            // this loop.
            CoordOp* operation = database->coordOpDAO().getByCode(summary.code);
            if (operation == nullptr || operation->method == nullptr || !operation->method->isBinGridMethod())
                continue;
            // The CRS at the opposite end of the operation, whichever way round the operation is
            // stored.
            CoordRefSys* other = nullptr;
            if (crs.code == operation->sourceCRSCode)
                other = operation->targetCRS;
            else if (crs.code == operation->targetCRSCode)
                other = operation->sourceCRS;
            if (other == nullptr)
                continue;
            // With no database this CRS lists no operations of its own, which would bring the same
            // transformation in again below it.
            walkCRS(other, "Engineering CRS", nullptr);
            // One level deeper than the CRS row before it: with level 1 here, the CRS is at 1 and
            // its transformation at 2.
            child<CoordOpTreeWalker>(operation, "Transformation", rows, level + 1);
        }
    }

    // A CRS that is not projected gets the heading even with no operations below it; a projected
    // one gets it only when there are some.
    if (database != nullptr && (!crs.isProjected() || !operations.empty())) {
        TreeNode heading;
        heading.level = level;
        heading.name = "Transformations";
        heading.isHeading = true;
        rows.push_back(std::move(heading));
        // Takes every operation found, so a bin grid transformation listed with its engineering
        // CRS appears here a second time.
        for (const EntitySummary& summary : operations)
            child<CoordOpTreeWalker>(database->coordOpDAO().getByCode(summary.code), "Transformation", rows,
                                     level + 1);
    }

    // For a CRS without these parts the pointers are null and add nothing. The parts keep the
    // database and so list their own transformations.
    walkCRS(crs.horizontalCRS, "Compound Horizontal CRS", database);
    walkCRS(crs.verticalCRS, "Compound Vertical CRS", database);
}

}  // namespace Domain::EPSG

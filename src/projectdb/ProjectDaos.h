#pragma once

// The seventeen table objects of the project database. Each maps one
// in-memory type to the columns of its table (table order, as the schema of
// MainDB creates them).
//
// Stored forms kept as existing files have them: line lengths are rounded
// half-up to 2 decimals and the segment values from E1 to back_az to 3 when
// bound (fsp and lsp unrounded); the segment columns J1 and I2 are crossed
// (column J1 holds the end point's I, column I2 the start point's J) both
// ways, so an entity reads back as it was written. Flags are 0 or 1, the
// change time the text "yyyy-mm-dd hh:mm:ss.zzz".

#include "projectdb/EntityDao.h"
#include "projectdb/PreplotTypes.h"
#include "project/DomainValueTypes.h"
#include "project/ProjectChange.h"

namespace DB {

#define MARVOLEN_DECLARE_DAO(ClassName, EntityType)                                        \
    class ClassName : public EntityDao<EntityType> {                                       \
    public:                                                                                \
        ClassName();                                                                       \
        void readRow(const SQLiteResult& row, EntityType& entity) const override;          \
                                                                                           \
    protected:                                                                             \
        void bindKey(SQLiteQuery& query, const EntityType& entity) const override;         \
        void bindValues(SQLiteQuery& query, const EntityType& entity) const override;      \
    };

MARVOLEN_DECLARE_DAO(PreplotLineDao, PreplotLine)
MARVOLEN_DECLARE_DAO(PreplotLineSegmentDao, PreplotLineSegment)
MARVOLEN_DECLARE_DAO(PreplotPointDao, PreplotPoint)
MARVOLEN_DECLARE_DAO(PreplotPolygonDao, PreplotPolygon)
MARVOLEN_DECLARE_DAO(PreplotPolygonNodeDao, PreplotPolygonNode)
MARVOLEN_DECLARE_DAO(PreplotOBNNodeSetDao, PreplotOBNNodeSet)
MARVOLEN_DECLARE_DAO(PreplotOBNNodeDao, PreplotOBNNode)
MARVOLEN_DECLARE_DAO(ProjectParmChangeDao, App::ProjectParmChange)
MARVOLEN_DECLARE_DAO(PlotBookmarkDao, Domain::PlotBookmark)
MARVOLEN_DECLARE_DAO(PreplotPointOfInterestDao, PreplotPointOfInterest)
MARVOLEN_DECLARE_DAO(PreplotCircleDao, PreplotCircle)
MARVOLEN_DECLARE_DAO(NodeDetourOptionsDao, Domain::NodeDetourOptions)
MARVOLEN_DECLARE_DAO(NodeDetourCircleDao, Domain::NodeDetourCircle)
MARVOLEN_DECLARE_DAO(InfillLinesSetDao, InfillLinesSet)
MARVOLEN_DECLARE_DAO(InfillLinesPolygonDao, InfillLinesPolygon)
MARVOLEN_DECLARE_DAO(PreplotExclusionSetDao, PreplotExclusionSet)
MARVOLEN_DECLARE_DAO(PreplotExclusionPolygonDao, PreplotExclusionPolygon)

#undef MARVOLEN_DECLARE_DAO

}  // namespace DB

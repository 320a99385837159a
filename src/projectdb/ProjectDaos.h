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

class PreplotLineDao : public EntityDao<PreplotLine> {
public:
    PreplotLineDao();
};

class PreplotLineSegmentDao : public EntityDao<PreplotLineSegment> {
public:
    PreplotLineSegmentDao();
};

class PreplotPointDao : public EntityDao<PreplotPoint> {
public:
    PreplotPointDao();
};

class PreplotPolygonDao : public EntityDao<PreplotPolygon> {
public:
    PreplotPolygonDao();
};

class PreplotPolygonNodeDao : public EntityDao<PreplotPolygonNode> {
public:
    PreplotPolygonNodeDao();
};

class PreplotOBNNodeSetDao : public EntityDao<PreplotOBNNodeSet> {
public:
    PreplotOBNNodeSetDao();
};

class PreplotOBNNodeDao : public EntityDao<PreplotOBNNode> {
public:
    PreplotOBNNodeDao();
};

class ProjectParmChangeDao : public EntityDao<App::ProjectParmChange> {
public:
    ProjectParmChangeDao();
};

class PlotBookmarkDao : public EntityDao<Domain::PlotBookmark> {
public:
    PlotBookmarkDao();
};

class PreplotPointOfInterestDao : public EntityDao<PreplotPointOfInterest> {
public:
    PreplotPointOfInterestDao();
};

class PreplotCircleDao : public EntityDao<PreplotCircle> {
public:
    PreplotCircleDao();
};

class NodeDetourOptionsDao : public EntityDao<Domain::NodeDetourOptions> {
public:
    NodeDetourOptionsDao();
};

class NodeDetourCircleDao : public EntityDao<Domain::NodeDetourCircle> {
public:
    NodeDetourCircleDao();
};

class InfillLinesSetDao : public EntityDao<InfillLinesSet> {
public:
    InfillLinesSetDao();
};

class InfillLinesPolygonDao : public EntityDao<InfillLinesPolygon> {
public:
    InfillLinesPolygonDao();
};

class PreplotExclusionSetDao : public EntityDao<PreplotExclusionSet> {
public:
    PreplotExclusionSetDao();
};

class PreplotExclusionPolygonDao : public EntityDao<PreplotExclusionPolygon> {
public:
    PreplotExclusionPolygonDao();
};

}  // namespace DB

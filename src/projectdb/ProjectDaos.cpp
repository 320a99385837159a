/*
 * Ties the structs of the preplot model to their tables in the project database. Each constexpr
 * array pairs member pointers with column names, and the matching constructor further down hands
 * the array and the table name to EntityDao. One entry serves both directions, so changing it
 * alters how existing rows are read as well as how new ones are stored. The compiler checks the
 * member pointers but not the column texts, which must match the schema by hand. Tables whose rows
 * have their own id go through idTable; the three without one go through keyedTable with a count
 * of leading columns.
 */
#include "projectdb/ProjectDaos.h"

namespace DB {

namespace {

// preplot_line -------------------------------------------------------------

constexpr TableColumn<PreplotLine> LINE_COLUMNS[] = {
    column<&PreplotLine::id>("id"),
    column<&PreplotLine::version>("version"),
    column<&PreplotLine::num>("num"),
    column<&PreplotLine::name>("name"),
    column<&PreplotLine::suffix>("suffix"),
    roundedColumn<2, &PreplotLine::total_grid_len>("total_grid_len"),
    roundedColumn<2, &PreplotLine::total_ellip_len>("total_ellip_len"),
    column<&PreplotLine::reversed>("reversed"),
    column<&PreplotLine::type>("type"),
    column<&PreplotLine::sub_type>("sub_type"),
};

// preplot_line_segment -----------------------------------------------------

using Segment = PreplotLineSegment;

// A segment with start I=10, J=20 and end I=30, J=40 is stored as I1=10, J1=30, I2=20, J2=40.
// Loading through the same two crossed entries puts 30 back into the member I2 and 20 into J1.
// Straightening the names would swap these values in every row already stored, and SQL that reads
// the columns directly has to allow for the crossing. The three azimuths are bound without
// rounding: an error of 0.0005 radians moves the end of a 10000 m extension sideways by 5 m, while
// a coordinate rounded to three decimals is off by at most 0.0005.
constexpr TableColumn<Segment> SEGMENT_COLUMNS[] = {
    column<&Segment::preplot_line_id>("preplot_line_id"),
    column<&Segment::idx>("idx"),
    column<&Segment::fsp>("fsp"),
    column<&Segment::lsp>("lsp"),
    column<&Segment::num_sp>("num_sp"),
    roundedColumn<3, &Segment::E1>("E1"),
    roundedColumn<3, &Segment::N1>("N1"),
    roundedColumn<3, &Segment::E2>("E2"),
    roundedColumn<3, &Segment::N2>("N2"),
    roundedColumn<3, &Segment::fspE>("fspE"),
    roundedColumn<3, &Segment::fspN>("fspN"),
    roundedColumn<3, &Segment::I1>("I1"),
    roundedColumn<3, &Segment::I2>("J1"),  // crossed
    roundedColumn<3, &Segment::J1>("I2"),  // crossed
    roundedColumn<3, &Segment::J2>("J2"),
    roundedColumn<3, &Segment::grid_len>("grid_len"),
    // Azimuths are radians: three decimals would turn a line by up to
    // 0.03 degrees when it is extended along its stored azimuth.
    column<&Segment::grid_az>("grid_az"),
    roundedColumn<3, &Segment::ellip_len>("ellip_len"),
    column<&Segment::for_az>("for_az"),
    column<&Segment::back_az>("back_az"),
};

// preplot_point ------------------------------------------------------------

constexpr TableColumn<PreplotPoint> POINT_COLUMNS[] = {
    column<&PreplotPoint::id>("id"),
    column<&PreplotPoint::preplot_line_id>("preplot_line_id"),
    column<&PreplotPoint::num>("num"),
    column<&PreplotPoint::src_id>("src_id"),
    column<&PreplotPoint::name>("name"),
    column<&PreplotPoint::E>("E"),
    column<&PreplotPoint::N>("N"),
    column<&PreplotPoint::I>("I"),
    column<&PreplotPoint::J>("J"),
    column<&PreplotPoint::lat>("lat"),
    column<&PreplotPoint::lon>("lon"),
};

// preplot_polygon ----------------------------------------------------------

constexpr TableColumn<PreplotPolygon> POLYGON_COLUMNS[] = {
    column<&PreplotPolygon::id>("id"),
    column<&PreplotPolygon::version>("version"),
    column<&PreplotPolygon::type>("type"),
    column<&PreplotPolygon::sub_type>("sub_type"),
    column<&PreplotPolygon::idx>("idx"),
    column<&PreplotPolygon::target>("target"),
    column<&PreplotPolygon::file_path>("file_path"),
};

// preplot_polygon_node -----------------------------------------------------

constexpr TableColumn<PreplotPolygonNode> POLYGON_NODE_COLUMNS[] = {
    column<&PreplotPolygonNode::preplot_polygon_id>("preplot_polygon_id"),
    column<&PreplotPolygonNode::idx>("idx"),
    column<&PreplotPolygonNode::E>("E"),
    column<&PreplotPolygonNode::N>("N"),
    column<&PreplotPolygonNode::I>("I"),
    column<&PreplotPolygonNode::J>("J"),
};

// obn_node_set -------------------------------------------------------------

constexpr TableColumn<PreplotOBNNodeSet> NODE_SET_COLUMNS[] = {
    column<&PreplotOBNNodeSet::id>("id"),
    column<&PreplotOBNNodeSet::version>("version"),
    column<&PreplotOBNNodeSet::sub_type>("sub_type"),
};

// obn_node -----------------------------------------------------------------

constexpr TableColumn<PreplotOBNNode> NODE_COLUMNS[] = {
    column<&PreplotOBNNode::id>("id"),
    column<&PreplotOBNNode::node_set_id>("node_set_id"),
    column<&PreplotOBNNode::E>("E"),
    column<&PreplotOBNNode::N>("N"),
    column<&PreplotOBNNode::line_num>("line_num"),
    column<&PreplotOBNNode::num>("num"),
    column<&PreplotOBNNode::status>("status"),
    column<&PreplotOBNNode::I>("I"),
    column<&PreplotOBNNode::J>("J"),
    column<&PreplotOBNNode::cable_start>("cable_start"),
    column<&PreplotOBNNode::cable_end>("cable_end"),
};

// project_parm_change ------------------------------------------------------

using ParmChange = App::ProjectParmChange;

// The first three entries identify a change and are the ones ProjectParmChangeFilter tests; the
// values, the user and the time follow as plain data. The stored time has a fixed width with the
// largest unit first, so comparing two of these texts also compares the times.
constexpr TableColumn<ParmChange> PARM_CHANGE_COLUMNS[] = {
    column<&ParmChange::project_section>("project_section"),
    column<&ParmChange::parm_name>("parm_name"),
    column<&ParmChange::version>("version"),
    column<&ParmChange::old_val>("old_val"),
    column<&ParmChange::new_val>("new_val"),
    column<&ParmChange::username>("username"),
    dateTimeColumn<&ParmChange::dt>("dt"),
};

// plot_bookmark ------------------------------------------------------------

using Bookmark = Domain::PlotBookmark;
using App::MapExtent;

// The extent is a nested struct in memory but four flat columns in the table. An entry with two
// member pointers goes through view to the member of MapExtent. Member and column names differ
// here (Emin and E_min, trueScale and true_scale), so neither can be derived from the other.
constexpr TableColumn<Bookmark> BOOKMARK_COLUMNS[] = {
    column<&Bookmark::id>("id"),
    column<&Bookmark::name>("name"),
    column<&Bookmark::view, &MapExtent::Emin>("E_min"),
    column<&Bookmark::view, &MapExtent::Emax>("E_max"),
    column<&Bookmark::view, &MapExtent::Nmin>("N_min"),
    column<&Bookmark::view, &MapExtent::Nmax>("N_max"),
    column<&Bookmark::trueScale>("true_scale"),
    column<&Bookmark::orientation>("orientation"),
};

// point_of_interest --------------------------------------------------------

constexpr TableColumn<PreplotPointOfInterest> POINT_OF_INTEREST_COLUMNS[] = {
    column<&PreplotPointOfInterest::id>("id"),
    column<&PreplotPointOfInterest::E>("E"),
    column<&PreplotPointOfInterest::N>("N"),
    column<&PreplotPointOfInterest::radius>("radius"),
};

// preplot_circle -----------------------------------------------------------

constexpr TableColumn<PreplotCircle> CIRCLE_COLUMNS[] = {
    column<&PreplotCircle::id>("id"),
    column<&PreplotCircle::centre_E>("centre_E"),
    column<&PreplotCircle::centre_N>("centre_N"),
    column<&PreplotCircle::radius>("radius"),
    column<&PreplotCircle::num>("num"),
    column<&PreplotCircle::order_num>("order_num"),
};

// obn_node_detour_options --------------------------------------------------

using DetourOptions = Domain::NodeDetourOptions;

// This table has no version column, so PreplotVersionFilter cannot be used on it.
// PreplotOBNNodeDetourSortFilter sorts by the inline_dist column and falls back on id for equal
// distances.
constexpr TableColumn<DetourOptions> DETOUR_OPTIONS_COLUMNS[] = {
    column<&DetourOptions::id>("id"),
    column<&DetourOptions::mode>("mode"),
    column<&DetourOptions::line_num>("line_num"),
    column<&DetourOptions::low_num>("low_num"),
    column<&DetourOptions::high_num>("high_num"),
    column<&DetourOptions::moveout_centre_E>("moveout_centre_E"),
    column<&DetourOptions::moveout_centre_N>("moveout_centre_N"),
    column<&DetourOptions::turn_radius>("turn_radius"),
    column<&DetourOptions::side>("side"),
    column<&DetourOptions::inline_dist>("inline_dist"),
};

// obn_node_detour_circle ---------------------------------------------------

using DetourCircle = Domain::NodeDetourCircle;

// A pure link between a detour and a circle. Centre and radius stay in the preplot_circle row, so
// an edit to that circle needs no change here.
constexpr TableColumn<DetourCircle> DETOUR_CIRCLE_COLUMNS[] = {
    column<&DetourCircle::id>("id"),
    column<&DetourCircle::obn_node_detour_options_id>("obn_node_detour_options_id"),
    column<&DetourCircle::preplot_circle_id>("preplot_circle_id"),
};

// infill_lines_set ---------------------------------------------------------

constexpr TableColumn<InfillLinesSet> INFILL_SET_COLUMNS[] = {
    column<&InfillLinesSet::id>("id"),
    column<&InfillLinesSet::version>("version"),
    column<&InfillLinesSet::parms, &InfillLinesParms::line_azimuth_deg>("line_azimuth_deg"),
    column<&InfillLinesSet::parms, &InfillLinesParms::line_separation>("line_separation"),
};

// infill_lines_polygon -----------------------------------------------------

constexpr TableColumn<InfillLinesPolygon> INFILL_POLYGON_COLUMNS[] = {
    column<&InfillLinesPolygon::id>("id"),
    column<&InfillLinesPolygon::infill_lines_set_id>("infill_lines_set_id"),
    column<&InfillLinesPolygon::polygon_id>("polygon_id"),
};

// preplot_exclusion_set ----------------------------------------------------

constexpr TableColumn<PreplotExclusionSet> EXCLUSION_SET_COLUMNS[] = {
    column<&PreplotExclusionSet::id>("id"),
    column<&PreplotExclusionSet::version>("version"),
    column<&PreplotExclusionSet::file_path>("file_path"),
};

// preplot_exclusion_polygon ------------------------------------------------

constexpr TableColumn<PreplotExclusionPolygon> EXCLUSION_POLYGON_COLUMNS[] = {
    column<&PreplotExclusionPolygon::id>("id"),
    column<&PreplotExclusionPolygon::preplot_exclusion_set_id>("preplot_exclusion_set_id"),
    column<&PreplotExclusionPolygon::preplot_polygon_id>("preplot_polygon_id"),
    column<&PreplotExclusionPolygon::idx>("idx"),
};

}  // namespace

// The two lengths keep 2 decimals, so 1234.567 is stored as 1234.57 and a reloaded line can differ
// slightly from the one that was saved. Compare lengths with a tolerance, not for equality.
PreplotLineDao::PreplotLineDao() : EntityDao("preplot_line", idTable(LINE_COLUMNS)) {}

// Segments have no id of their own: the 2 stands for the leading entries preplot_line_id and idx,
// which must stay first in SEGMENT_COLUMNS. Giving a segment another idx therefore gives it
// another key.
PreplotLineSegmentDao::PreplotLineSegmentDao() : EntityDao("preplot_line_segment", keyedTable(2, SEGMENT_COLUMNS))
{
}

// Point coordinates are not rounded, unlike those of segments, so a point at the end of a segment
// can differ from the stored segment end by up to 0.0005. A point has no version either; it
// belongs to one through its line.
PreplotPointDao::PreplotPointDao() : EntityDao("preplot_point", idTable(POINT_COLUMNS)) {}

// The id is what the nodes, the infill links and the exclusion links refer to, so a polygon stored
// again under a new id needs its dependent rows written with that id.
PreplotPolygonDao::PreplotPolygonDao() : EntityDao("preplot_polygon", idTable(POLYGON_COLUMNS)) {}

// Keyed like the segments, by the owning polygon and the position idx. The outline depends on the
// idx order, which PreplotPolygonNodeFilter restores on reading.
PreplotPolygonNodeDao::PreplotPolygonNodeDao()
    : EntityDao("preplot_polygon_node", keyedTable(2, POLYGON_NODE_COLUMNS))
{
}

PreplotOBNNodeSetDao::PreplotOBNNodeSetDao() : EntityDao("obn_node_set", idTable(NODE_SET_COLUMNS)) {}

// Nodes carry only node_set_id. The version and sub type are in obn_node_set, so the nodes of a
// version are found by way of its sets.
PreplotOBNNodeDao::PreplotOBNNodeDao() : EntityDao("obn_node", idTable(NODE_COLUMNS)) {}

// Three leading columns form the key: section, parameter name and version. The count has to change
// together with the front of PARM_CHANGE_COLUMNS.
ProjectParmChangeDao::ProjectParmChangeDao()
    : EntityDao("project_parm_change", keyedTable(3, PARM_CHANGE_COLUMNS))
{
}

PlotBookmarkDao::PlotBookmarkDao() : EntityDao("plot_bookmark", idTable(BOOKMARK_COLUMNS)) {}

PreplotPointOfInterestDao::PreplotPointOfInterestDao()
    : EntityDao("point_of_interest", idTable(POINT_OF_INTEREST_COLUMNS))
{
}

PreplotCircleDao::PreplotCircleDao() : EntityDao("preplot_circle", idTable(CIRCLE_COLUMNS)) {}

NodeDetourOptionsDao::NodeDetourOptionsDao() : EntityDao("obn_node_detour_options", idTable(DETOUR_OPTIONS_COLUMNS))
{
}

NodeDetourCircleDao::NodeDetourCircleDao() : EntityDao("obn_node_detour_circle", idTable(DETOUR_CIRCLE_COLUMNS)) {}

// Both parameters are reached through the nested parms member. The azimuth is named in degrees
// here while the segment azimuths are radians, so a value needs converting when it passes between
// them.
InfillLinesSetDao::InfillLinesSetDao() : EntityDao("infill_lines_set", idTable(INFILL_SET_COLUMNS)) {}

InfillLinesPolygonDao::InfillLinesPolygonDao() : EntityDao("infill_lines_polygon", idTable(INFILL_POLYGON_COLUMNS))
{
}

PreplotExclusionSetDao::PreplotExclusionSetDao() : EntityDao("preplot_exclusion_set", idTable(EXCLUSION_SET_COLUMNS))
{
}

// A link row with an order: idx gives the polygon's place within its exclusion set, and the
// version is found through the set.
PreplotExclusionPolygonDao::PreplotExclusionPolygonDao()
    : EntityDao("preplot_exclusion_polygon", idTable(EXCLUSION_POLYGON_COLUMNS))
{
}

}  // namespace DB

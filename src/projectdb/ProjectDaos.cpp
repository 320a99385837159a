#include "projectdb/ProjectDaos.h"

#include "foundation/NumericUtils.h"

namespace DB {

namespace {

// Reads the columns of a row one after the other.
class Columns {
public:
    explicit Columns(const SQLiteResult& row) : row_(row) {}

    std::int32_t integer() { return row_.columnInt(next_++); }
    double real() { return row_.columnDouble(next_++); }
    std::string text() { return row_.columnText(next_++); }
    bool flag()
    {
        bool value = false;
        row_.getBool(next_++, value);
        return value;
    }
    TDateTime dateTime() { return row_.getDateTime(next_++); }

private:
    const SQLiteResult& row_;
    int next_ = 0;
};

TableColumns idTable(std::vector<std::string> names)
{
    return TableColumns{std::move(names), 1, true};
}

TableColumns keyedTable(int keyCount, std::vector<std::string> names)
{
    return TableColumns{std::move(names), keyCount, false};
}

double round2(double x)
{
    return Utils::roundTo(x, 2);
}

double round3(double x)
{
    return Utils::roundTo(x, 3);
}

}  // namespace

// preplot_line -------------------------------------------------------------

PreplotLineDao::PreplotLineDao()
    : EntityDao("preplot_line", idTable({"id", "version", "num", "name", "suffix", "total_grid_len",
                                         "total_ellip_len", "reversed", "type", "sub_type"}))
{
}

void PreplotLineDao::bindKey(SQLiteQuery& query, const PreplotLine& line) const
{
    query.bindInt(line.id);
}

void PreplotLineDao::bindValues(SQLiteQuery& query, const PreplotLine& line) const
{
    query.bindInt(line.version);
    query.bindInt(line.num);
    query.bindText(line.name);
    query.bindText(line.suffix);
    query.bindDouble(round2(line.total_grid_len));
    query.bindDouble(round2(line.total_ellip_len));
    query.bindBool(line.reversed);
    query.bindInt(line.type);
    query.bindInt(line.sub_type);
}

void PreplotLineDao::readRow(const SQLiteResult& row, PreplotLine& line) const
{
    Columns c(row);
    line.id = c.integer();
    line.version = c.integer();
    line.num = c.integer();
    line.name = c.text();
    line.suffix = c.text();
    line.total_grid_len = c.real();
    line.total_ellip_len = c.real();
    line.reversed = c.flag();
    line.type = c.integer();
    line.sub_type = c.integer();
}

// preplot_line_segment -----------------------------------------------------

PreplotLineSegmentDao::PreplotLineSegmentDao()
    : EntityDao("preplot_line_segment",
                keyedTable(2, {"preplot_line_id", "idx", "fsp", "lsp", "num_sp", "E1", "N1", "E2", "N2", "fspE",
                               "fspN", "I1", "J1", "I2", "J2", "grid_len", "grid_az", "ellip_len", "for_az",
                               "back_az"}))
{
}

void PreplotLineSegmentDao::bindKey(SQLiteQuery& query, const PreplotLineSegment& segment) const
{
    query.bindInt(segment.preplot_line_id);
    query.bindInt(segment.idx);
}

void PreplotLineSegmentDao::bindValues(SQLiteQuery& query, const PreplotLineSegment& segment) const
{
    query.bindDouble(segment.fsp);
    query.bindDouble(segment.lsp);
    query.bindInt(segment.num_sp);
    query.bindDouble(round3(segment.E1));
    query.bindDouble(round3(segment.N1));
    query.bindDouble(round3(segment.E2));
    query.bindDouble(round3(segment.N2));
    query.bindDouble(round3(segment.fspE));
    query.bindDouble(round3(segment.fspN));
    query.bindDouble(round3(segment.I1));
    query.bindDouble(round3(segment.I2));  // column J1: crossed
    query.bindDouble(round3(segment.J1));  // column I2: crossed
    query.bindDouble(round3(segment.J2));
    query.bindDouble(round3(segment.grid_len));
    query.bindDouble(round3(segment.grid_az));
    query.bindDouble(round3(segment.ellip_len));
    query.bindDouble(round3(segment.for_az));
    query.bindDouble(round3(segment.back_az));
}

void PreplotLineSegmentDao::readRow(const SQLiteResult& row, PreplotLineSegment& segment) const
{
    Columns c(row);
    segment.preplot_line_id = c.integer();
    segment.idx = c.integer();
    segment.fsp = c.real();
    segment.lsp = c.real();
    segment.num_sp = c.integer();
    segment.E1 = c.real();
    segment.N1 = c.real();
    segment.E2 = c.real();
    segment.N2 = c.real();
    segment.fspE = c.real();
    segment.fspN = c.real();
    segment.I1 = c.real();
    segment.I2 = c.real();  // column J1: crossed
    segment.J1 = c.real();  // column I2: crossed
    segment.J2 = c.real();
    segment.grid_len = c.real();
    segment.grid_az = c.real();
    segment.ellip_len = c.real();
    segment.for_az = c.real();
    segment.back_az = c.real();
}

// preplot_point ------------------------------------------------------------

PreplotPointDao::PreplotPointDao()
    : EntityDao("preplot_point",
                idTable({"id", "preplot_line_id", "num", "src_id", "name", "E", "N", "I", "J", "lat", "lon"}))
{
}

void PreplotPointDao::bindKey(SQLiteQuery& query, const PreplotPoint& point) const
{
    query.bindInt(point.id);
}

void PreplotPointDao::bindValues(SQLiteQuery& query, const PreplotPoint& point) const
{
    query.bindInt(point.preplot_line_id);
    query.bindDouble(point.num);
    query.bindInt(point.src_id);
    query.bindText(point.name);
    query.bindDouble(point.E);
    query.bindDouble(point.N);
    query.bindDouble(point.I);
    query.bindDouble(point.J);
    query.bindDouble(point.lat);
    query.bindDouble(point.lon);
}

void PreplotPointDao::readRow(const SQLiteResult& row, PreplotPoint& point) const
{
    Columns c(row);
    point.id = c.integer();
    point.preplot_line_id = c.integer();
    point.num = c.real();
    point.src_id = c.integer();
    point.name = c.text();
    point.E = c.real();
    point.N = c.real();
    point.I = c.real();
    point.J = c.real();
    point.lat = c.real();
    point.lon = c.real();
}

// preplot_polygon ----------------------------------------------------------

PreplotPolygonDao::PreplotPolygonDao()
    : EntityDao("preplot_polygon", idTable({"id", "version", "type", "sub_type", "idx", "target", "file_path"}))
{
}

void PreplotPolygonDao::bindKey(SQLiteQuery& query, const PreplotPolygon& polygon) const
{
    query.bindInt(polygon.id);
}

void PreplotPolygonDao::bindValues(SQLiteQuery& query, const PreplotPolygon& polygon) const
{
    query.bindInt(polygon.version);
    query.bindInt(polygon.type);
    query.bindInt(polygon.sub_type);
    query.bindInt(polygon.idx);
    query.bindInt(polygon.target);
    query.bindText(polygon.file_path);
}

void PreplotPolygonDao::readRow(const SQLiteResult& row, PreplotPolygon& polygon) const
{
    Columns c(row);
    polygon.id = c.integer();
    polygon.version = c.integer();
    polygon.type = c.integer();
    polygon.sub_type = c.integer();
    polygon.idx = c.integer();
    polygon.target = c.integer();
    polygon.file_path = c.text();
}

// preplot_polygon_node -----------------------------------------------------

PreplotPolygonNodeDao::PreplotPolygonNodeDao()
    : EntityDao("preplot_polygon_node", keyedTable(2, {"preplot_polygon_id", "idx", "E", "N", "I", "J"}))
{
}

void PreplotPolygonNodeDao::bindKey(SQLiteQuery& query, const PreplotPolygonNode& node) const
{
    query.bindInt(node.preplot_polygon_id);
    query.bindInt(node.idx);
}

void PreplotPolygonNodeDao::bindValues(SQLiteQuery& query, const PreplotPolygonNode& node) const
{
    query.bindDouble(node.E);
    query.bindDouble(node.N);
    query.bindDouble(node.I);
    query.bindDouble(node.J);
}

void PreplotPolygonNodeDao::readRow(const SQLiteResult& row, PreplotPolygonNode& node) const
{
    Columns c(row);
    node.preplot_polygon_id = c.integer();
    node.idx = c.integer();
    node.E = c.real();
    node.N = c.real();
    node.I = c.real();
    node.J = c.real();
}

// obn_node_set -------------------------------------------------------------

PreplotOBNNodeSetDao::PreplotOBNNodeSetDao() : EntityDao("obn_node_set", idTable({"id", "version", "sub_type"})) {}

void PreplotOBNNodeSetDao::bindKey(SQLiteQuery& query, const PreplotOBNNodeSet& set) const
{
    query.bindInt(set.id);
}

void PreplotOBNNodeSetDao::bindValues(SQLiteQuery& query, const PreplotOBNNodeSet& set) const
{
    query.bindInt(set.version);
    query.bindInt(set.sub_type);
}

void PreplotOBNNodeSetDao::readRow(const SQLiteResult& row, PreplotOBNNodeSet& set) const
{
    Columns c(row);
    set.id = c.integer();
    set.version = c.integer();
    set.sub_type = c.integer();
}

// obn_node -----------------------------------------------------------------

PreplotOBNNodeDao::PreplotOBNNodeDao()
    : EntityDao("obn_node", idTable({"id", "node_set_id", "E", "N", "line_num", "num", "status", "I", "J",
                                     "cable_start", "cable_end"}))
{
}

void PreplotOBNNodeDao::bindKey(SQLiteQuery& query, const PreplotOBNNode& node) const
{
    query.bindInt(node.id);
}

void PreplotOBNNodeDao::bindValues(SQLiteQuery& query, const PreplotOBNNode& node) const
{
    query.bindInt(node.node_set_id);
    query.bindDouble(node.E);
    query.bindDouble(node.N);
    query.bindDouble(node.line_num);
    query.bindDouble(node.num);
    query.bindInt(node.status);
    query.bindDouble(node.I);
    query.bindDouble(node.J);
    query.bindBool(node.cable_start);
    query.bindBool(node.cable_end);
}

void PreplotOBNNodeDao::readRow(const SQLiteResult& row, PreplotOBNNode& node) const
{
    Columns c(row);
    node.id = c.integer();
    node.node_set_id = c.integer();
    node.E = c.real();
    node.N = c.real();
    node.line_num = c.real();
    node.num = c.real();
    node.status = c.integer();
    node.I = c.real();
    node.J = c.real();
    node.cable_start = c.flag();
    node.cable_end = c.flag();
}

// project_parm_change ------------------------------------------------------

ProjectParmChangeDao::ProjectParmChangeDao()
    : EntityDao("project_parm_change", keyedTable(3, {"project_section", "parm_name", "version", "old_val",
                                                      "new_val", "username", "dt"}))
{
}

void ProjectParmChangeDao::bindKey(SQLiteQuery& query, const App::ProjectParmChange& change) const
{
    query.bindInt(static_cast<std::int32_t>(change.project_section));
    query.bindText(change.parm_name);
    query.bindInt(change.version);
}

void ProjectParmChangeDao::bindValues(SQLiteQuery& query, const App::ProjectParmChange& change) const
{
    query.bindText(change.old_val);
    query.bindText(change.new_val);
    query.bindText(change.username);
    query.bindDateTime(change.dt);
}

void ProjectParmChangeDao::readRow(const SQLiteResult& row, App::ProjectParmChange& change) const
{
    Columns c(row);
    change.project_section = static_cast<App::ProjectSection>(c.integer());
    change.parm_name = c.text();
    change.version = c.integer();
    change.old_val = c.text();
    change.new_val = c.text();
    change.username = c.text();
    change.dt = c.dateTime();
}

// plot_bookmark ------------------------------------------------------------

PlotBookmarkDao::PlotBookmarkDao()
    : EntityDao("plot_bookmark",
                idTable({"id", "name", "E_min", "E_max", "N_min", "N_max", "true_scale", "orientation"}))
{
}

void PlotBookmarkDao::bindKey(SQLiteQuery& query, const Domain::PlotBookmark& bookmark) const
{
    query.bindInt(bookmark.id);
}

void PlotBookmarkDao::bindValues(SQLiteQuery& query, const Domain::PlotBookmark& bookmark) const
{
    query.bindText(bookmark.name);
    query.bindDouble(bookmark.view.Emin);
    query.bindDouble(bookmark.view.Emax);
    query.bindDouble(bookmark.view.Nmin);
    query.bindDouble(bookmark.view.Nmax);
    query.bindBool(bookmark.trueScale);
    query.bindInt(bookmark.orientation);
}

void PlotBookmarkDao::readRow(const SQLiteResult& row, Domain::PlotBookmark& bookmark) const
{
    Columns c(row);
    bookmark.id = c.integer();
    bookmark.name = c.text();
    bookmark.view.Emin = c.real();
    bookmark.view.Emax = c.real();
    bookmark.view.Nmin = c.real();
    bookmark.view.Nmax = c.real();
    bookmark.trueScale = c.flag();
    bookmark.orientation = c.integer();
}

// point_of_interest --------------------------------------------------------

PreplotPointOfInterestDao::PreplotPointOfInterestDao()
    : EntityDao("point_of_interest", idTable({"id", "E", "N", "radius"}))
{
}

void PreplotPointOfInterestDao::bindKey(SQLiteQuery& query, const PreplotPointOfInterest& point) const
{
    query.bindInt(point.id);
}

void PreplotPointOfInterestDao::bindValues(SQLiteQuery& query, const PreplotPointOfInterest& point) const
{
    query.bindDouble(point.E);
    query.bindDouble(point.N);
    query.bindDouble(point.radius);
}

void PreplotPointOfInterestDao::readRow(const SQLiteResult& row, PreplotPointOfInterest& point) const
{
    Columns c(row);
    point.id = c.integer();
    point.E = c.real();
    point.N = c.real();
    point.radius = c.real();
}

// preplot_circle -----------------------------------------------------------

PreplotCircleDao::PreplotCircleDao()
    : EntityDao("preplot_circle", idTable({"id", "centre_E", "centre_N", "radius", "num", "order_num"}))
{
}

void PreplotCircleDao::bindKey(SQLiteQuery& query, const PreplotCircle& circle) const
{
    query.bindInt(circle.id);
}

void PreplotCircleDao::bindValues(SQLiteQuery& query, const PreplotCircle& circle) const
{
    query.bindDouble(circle.centre_E);
    query.bindDouble(circle.centre_N);
    query.bindDouble(circle.radius);
    query.bindInt(circle.num);
    query.bindInt(circle.order_num);
}

void PreplotCircleDao::readRow(const SQLiteResult& row, PreplotCircle& circle) const
{
    Columns c(row);
    circle.id = c.integer();
    circle.centre_E = c.real();
    circle.centre_N = c.real();
    circle.radius = c.real();
    circle.num = c.integer();
    circle.order_num = c.integer();
}

// obn_node_detour_options --------------------------------------------------

NodeDetourOptionsDao::NodeDetourOptionsDao()
    : EntityDao("obn_node_detour_options",
                idTable({"id", "mode", "line_num", "low_num", "high_num", "moveout_centre_E", "moveout_centre_N",
                         "turn_radius", "side", "inline_dist"}))
{
}

void NodeDetourOptionsDao::bindKey(SQLiteQuery& query, const Domain::NodeDetourOptions& options) const
{
    query.bindInt(options.id);
}

void NodeDetourOptionsDao::bindValues(SQLiteQuery& query, const Domain::NodeDetourOptions& options) const
{
    query.bindInt(options.mode);
    query.bindDouble(options.line_num);
    query.bindDouble(options.low_num);
    query.bindDouble(options.high_num);
    query.bindDouble(options.moveout_centre_E);
    query.bindDouble(options.moveout_centre_N);
    query.bindDouble(options.turn_radius);
    query.bindInt(options.side);
    query.bindDouble(options.inline_dist);
}

void NodeDetourOptionsDao::readRow(const SQLiteResult& row, Domain::NodeDetourOptions& options) const
{
    Columns c(row);
    options.id = c.integer();
    options.mode = c.integer();
    options.line_num = c.real();
    options.low_num = c.real();
    options.high_num = c.real();
    options.moveout_centre_E = c.real();
    options.moveout_centre_N = c.real();
    options.turn_radius = c.real();
    options.side = c.integer();
    options.inline_dist = c.real();
}

// obn_node_detour_circle ---------------------------------------------------

NodeDetourCircleDao::NodeDetourCircleDao()
    : EntityDao("obn_node_detour_circle", idTable({"id", "obn_node_detour_options_id", "preplot_circle_id"}))
{
}

void NodeDetourCircleDao::bindKey(SQLiteQuery& query, const Domain::NodeDetourCircle& link) const
{
    query.bindInt(link.id);
}

void NodeDetourCircleDao::bindValues(SQLiteQuery& query, const Domain::NodeDetourCircle& link) const
{
    query.bindInt(link.obn_node_detour_options_id);
    query.bindInt(link.preplot_circle_id);
}

void NodeDetourCircleDao::readRow(const SQLiteResult& row, Domain::NodeDetourCircle& link) const
{
    Columns c(row);
    link.id = c.integer();
    link.obn_node_detour_options_id = c.integer();
    link.preplot_circle_id = c.integer();
}

// infill_lines_set ---------------------------------------------------------

InfillLinesSetDao::InfillLinesSetDao()
    : EntityDao("infill_lines_set", idTable({"id", "version", "line_azimuth_deg", "line_separation"}))
{
}

void InfillLinesSetDao::bindKey(SQLiteQuery& query, const InfillLinesSet& set) const
{
    query.bindInt(set.id);
}

void InfillLinesSetDao::bindValues(SQLiteQuery& query, const InfillLinesSet& set) const
{
    query.bindInt(set.version);
    query.bindDouble(set.parms.line_azimuth_deg);
    query.bindDouble(set.parms.line_separation);
}

void InfillLinesSetDao::readRow(const SQLiteResult& row, InfillLinesSet& set) const
{
    Columns c(row);
    set.id = c.integer();
    set.version = c.integer();
    set.parms.line_azimuth_deg = c.real();
    set.parms.line_separation = c.real();
}

// infill_lines_polygon -----------------------------------------------------

InfillLinesPolygonDao::InfillLinesPolygonDao()
    : EntityDao("infill_lines_polygon", idTable({"id", "infill_lines_set_id", "polygon_id"}))
{
}

void InfillLinesPolygonDao::bindKey(SQLiteQuery& query, const InfillLinesPolygon& link) const
{
    query.bindInt(link.id);
}

void InfillLinesPolygonDao::bindValues(SQLiteQuery& query, const InfillLinesPolygon& link) const
{
    query.bindInt(link.infill_lines_set_id);
    query.bindInt(link.polygon_id);
}

void InfillLinesPolygonDao::readRow(const SQLiteResult& row, InfillLinesPolygon& link) const
{
    Columns c(row);
    link.id = c.integer();
    link.infill_lines_set_id = c.integer();
    link.polygon_id = c.integer();
}

// preplot_exclusion_set ----------------------------------------------------

PreplotExclusionSetDao::PreplotExclusionSetDao()
    : EntityDao("preplot_exclusion_set", idTable({"id", "version", "file_path"}))
{
}

void PreplotExclusionSetDao::bindKey(SQLiteQuery& query, const PreplotExclusionSet& set) const
{
    query.bindInt(set.id);
}

void PreplotExclusionSetDao::bindValues(SQLiteQuery& query, const PreplotExclusionSet& set) const
{
    query.bindInt(set.version);
    query.bindText(set.file_path);
}

void PreplotExclusionSetDao::readRow(const SQLiteResult& row, PreplotExclusionSet& set) const
{
    Columns c(row);
    set.id = c.integer();
    set.version = c.integer();
    set.file_path = c.text();
}

// preplot_exclusion_polygon ------------------------------------------------

PreplotExclusionPolygonDao::PreplotExclusionPolygonDao()
    : EntityDao("preplot_exclusion_polygon",
                idTable({"id", "preplot_exclusion_set_id", "preplot_polygon_id", "idx"}))
{
}

void PreplotExclusionPolygonDao::bindKey(SQLiteQuery& query, const PreplotExclusionPolygon& link) const
{
    query.bindInt(link.id);
}

void PreplotExclusionPolygonDao::bindValues(SQLiteQuery& query, const PreplotExclusionPolygon& link) const
{
    query.bindInt(link.preplot_exclusion_set_id);
    query.bindInt(link.preplot_polygon_id);
    query.bindInt(link.idx);
}

void PreplotExclusionPolygonDao::readRow(const SQLiteResult& row, PreplotExclusionPolygon& link) const
{
    Columns c(row);
    link.id = c.integer();
    link.preplot_exclusion_set_id = c.integer();
    link.preplot_polygon_id = c.integer();
    link.idx = c.integer();
}

}  // namespace DB

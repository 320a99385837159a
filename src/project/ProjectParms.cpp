#include "project/ProjectParms.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/NumericUtils.h"
#include "project/ShapefileFiles.h"

#include <unordered_set>

std::vector<std::int32_t> GeodeticParms::chosenOperations() const
{
    const std::int32_t wgs84First[] = {selected_op_wgs84_input_code, selected_op_wgs84_output_code, selected_op_code};
    const std::int32_t transformationFirst[] = {selected_op_code, selected_op_wgs84_input_code,
                                                selected_op_wgs84_output_code};
    std::vector<std::int32_t> codes;
    for (std::int32_t code : apply_wgs84_trans ? wgs84First : transformationFirst) {
        if (code != 0)
            codes.push_back(code);
    }
    return codes;
}

bool BinGridParms::operator==(const BinGridParms& other) const
{
    using Utils::nearlyEqual9;
    return method == other.method && nearlyEqual9(i_0, other.i_0) && nearlyEqual9(j_0, other.j_0) &&
           nearlyEqual9(i_inc, other.i_inc) && nearlyEqual9(j_inc, other.j_inc) &&
           nearlyEqual9(origin_E, other.origin_E) && nearlyEqual9(origin_N, other.origin_N) &&
           nearlyEqual9(origin_lat, other.origin_lat) && nearlyEqual9(origin_lon, other.origin_lon) &&
           nearlyEqual9(bin_wid, other.bin_wid) && nearlyEqual9(bin_len, other.bin_len) &&
           nearlyEqual9(orientation, other.orientation) && definition_source == other.definition_source &&
           bin_wid_calc_mode == other.bin_wid_calc_mode && target_alignment == other.target_alignment &&
           origin_coords_type == other.origin_coords_type && origin_location == other.origin_location &&
           extent_mode == other.extent_mode && i_offset == other.i_offset && j_offset == other.j_offset &&
           i_max == other.i_max && j_max == other.j_max && iaxis_inline == other.iaxis_inline &&
           auto_grid_orientation == other.auto_grid_orientation && polygon_alignment == other.polygon_alignment;
}

OBNReceiverFileParms::OBNReceiverFileParms()
{
    Type = 1;
    WithLineNames = true;
    WithPointNumbers = true;
}

GeometryParms::GeometryParms()
{
    polyfile_parms.Type = 1;
    linefile_parms.Type = 2;
}

OBNParms::OBNParms()
{
    source_poly_file_parms.Type = 1;
    source_poly_file_hires_parms.Type = 1;
}

double OBNParms::firstNodeLineDirection() const
{
    return receiver_file_parms.empty() ? 0.0 : receiver_file_parms.front().node_line_direction;
}

double OBNParms::firstNodeAlongLineInterval() const
{
    return receiver_file_parms.empty() ? 100.0 : receiver_file_parms.front().node_alongline_interval;
}

double OBNParms::firstNodeAcrossLineInterval() const
{
    return receiver_file_parms.empty() ? 0.0 : receiver_file_parms.front().node_acrossline_interval;
}

char ShotPointParms::recordTypeCode() const
{
    using App::RecordType;
    switch (recordType()) {
    case RecordType::CMP: return 'C';
    case RecordType::Source: return 'S';
    case RecordType::Vessel: return 'V';
    case RecordType::Other: return 'Z';
    default: return ' ';
    }
}

InfoHeader::InfoHeader() : start_date(Utils::today()), issue_date(start_date) {}

void GraphicsParms::collectFiles(std::vector<std::string>& paths) const
{
    for (const GraphicsFileInfo& file : graphics_files) {
        if (App::isShapefilePath(file.path))
            App::Shapefiles::appendShapefileFiles(file.path, paths);
        else
            paths.push_back(file.path);
    }
}

bool MapParms::hasAnyLayer() const
{
    return layer_sail_lines || layer_cmp_lines || layer_obn || layer_binning_grid || layer_geog_graticule ||
           layer_proj_graticule || layer_polygon || layer_info || layer_coastline || layer_imported_graphics ||
           layer_ff_polygon;
}

namespace Domain {

void removeDuplicateStrings(std::vector<std::string>& texts)
{
    std::unordered_set<std::string> seen;
    std::vector<std::string> kept;
    kept.reserve(texts.size());
    for (std::string& text : texts) {
        if (seen.insert(text).second)
            kept.push_back(std::move(text));
    }
    texts = std::move(kept);
}

}  // namespace Domain

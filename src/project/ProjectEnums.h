#pragma once

// The enumerated project parameters: one enumeration per parameter kind,
// numbered as the project file stores it, and one table per enumeration
// holding each value's display text (version comparison, preplot report)
// and, where the setup frame words it otherwise, its choice label. The
// table's order is the order of the setup frame's choices. The project
// records keep the stored integers (ProjectParms.h); code compares them
// through these enumerations. A stored number outside a table gives an
// empty text.

#include "foundation/AppDefinitions.h"

#include <cstdint>
#include <span>
#include <string>

namespace App {

// Survey type (general survey_type).
enum class SurveyType : std::int32_t {
    ThreeD = 0,           //!< 3D streamer survey on a bin grid
    TwoD = 1,             //!< 2D lines from a line file
    OBN = 2,              //!< ocean-bottom nodes on a bin grid
    ThreeDSegmented = 3,  //!< 3D with line segments between direction nodes
    Spiral = 4,           //!< one spiral line
    Circle = 5,           //!< concentric circles
    Coil = 6,             //!< circles with centres moving along a line
};

// How the I axis lies against the J axis (bin grid method).
enum class BinGridMethod : std::int32_t {
    JPlus90 = 0,   //!< I = J + 90 degrees
    JMinus90 = 1,  //!< I = J - 90 degrees
};

// A value the program derives, or one the user types: bin grid
// definition_source, extent_mode and bin_wid_calc_mode, geometry
// sail_line_separation_mode, map coastline_limits_mode.
enum class AutoManual : std::int32_t {
    Automatic = 0,
    Manual = 1,
};

// Where the bin grid origin lies in its bin (bin grid origin_location).
enum class BinGridOriginLocation : std::int32_t {
    BinCorner = 0,
    BinCentre = 1,
};

// Where perimeters and targets align to the bins (bin grid
// polygon_alignment and target_alignment).
enum class BinAlignment : std::int32_t {
    BinEdge = 0,
    BinCentre = 1,
};

// The coordinates the bin grid origin is given in (bin grid
// origin_coords_type).
enum class CoordSystemType : std::int32_t {
    Geographic = 0,
    Grid = 1,
};

// Which CMP line numbers a sail line (line name cmp_for_line_numbering).
enum class CMPForLineNumbering : std::int32_t {
    High = 0,
    Low = 1,
};

// How sail lines are numbered (line name numbering_mode).
enum class LineNumberingMode : std::int32_t {
    AutoFromCMP = 0,
    CmpLineLowHigh = 1,
    Manual = 2,
    NearestBin = 3,
};

// Where the line name goes beside the number (line name pos).
enum class LineNamePosition : std::int32_t {
    Prefix = 0,
    Suffix = 1,
};

// Along which surface shot-point distances run (shot points distance_mode).
enum class DistanceMode : std::int32_t {
    Ellipsoid = 0,
    Grid = 1,
};

// Where shot-point numbers come from (shot points num_source).
enum class ShotPointNumberSource : std::int32_t {
    FromBin = 0,  //!< the bin numbers
    Manual = 1,   //!< from first_num in steps of inc
};

// What a shot-point record positions (shot points record_type).
enum class RecordType : std::int32_t {
    CMP = 0,
    Source = 1,
    Vessel = 2,
    Other = 3,
};

// The position a shot point stands for (shot points shooting_point); the
// number 3 is not used.
enum class ShootingPoint : std::int32_t {
    VesselReference = 0,
    MeanGunPosition = 1,  //!< no skew correction
    MeanReceiverPosition = 2,
    MeanCMP = 4,
    MeanGunPositionSkewCorrected = 5,
};

// Revision of the SPS files (output sps_format_revision).
enum class SPSFormatRevision : std::int32_t {
    Revision1_0 = 0,
    Revision2_1 = 1,
};

// Version of the P1/11 and P6/11 files (output
// output_sail_lines_p111_format_version, output_cmp_lines_p111_format_version,
// output_bin_definition_p611_format_version).
enum class FormatVersion : std::int32_t {
    V1_1 = 1,
    V2_0 = 2,
};

// The OBN source perimeter (OBN source_polygon_mode).
enum class SourcePolygonMode : std::int32_t {
    Compute = 0,
    FromFile = 1,
};

// How OBN nodes are numbered (OBN node_numbering_mode).
enum class NodeNumberingMode : std::int32_t {
    ByBin = 0,
    Consecutive = 1,
};

// What the OBN receiver files hold (OBN receiver_file_type).
enum class ReceiverFileType : std::int32_t {
    Nodes = 0,
    Perimeters = 1,
};

// How segment borders of a 3D Segmented survey are found (geometry
// segment_border_calculation_type).
enum class SegmentBorderCalculationType : std::int32_t {
    NodeAngleBisection = 0,
    NearestOppositeNode = 1,
};

// The set of preplot lines a line output holds. Not a stored parameter: it
// picks the lines, file name and texts of the sail, CMP and receiver line
// files.
enum class LineSet : std::int32_t {
    Sail = 0,      //!< sail lines: the shots at their sources
    CMP = 1,       //!< CMP lines
    Receiver = 2,  //!< receiver lines
};

// One value of an enumeration: its display text and, when the setup frame
// words it otherwise, its choice label.
template <class E>
struct EnumEntry {
    E value;
    const char* text;
    const char* label = nullptr;

    constexpr const char* choiceLabel() const { return label != nullptr ? label : text; }
};

template <class E>
using EnumTable = std::span<const EnumEntry<E>>;

// The stored number of a value, and the value of a stored number.
template <class E>
constexpr std::int32_t stored(E value)
{
    return static_cast<std::int32_t>(value);
}

template <class E>
constexpr E enumOf(std::int32_t number)
{
    return static_cast<E>(number);
}

// The tables, in the order of the setup frame's choices.
extern const EnumTable<SurveyType> kSurveyTypes;
extern const EnumTable<BinGridMethod> kBinGridMethods;
extern const EnumTable<AutoManual> kAutoManual;
extern const EnumTable<BinGridOriginLocation> kBinGridOriginLocations;
extern const EnumTable<BinAlignment> kBinAlignments;
extern const EnumTable<CoordSystemType> kCoordSystemTypes;
extern const EnumTable<CMPForLineNumbering> kCMPForLineNumbering;
extern const EnumTable<LineNumberingMode> kLineNumberingModes;
extern const EnumTable<LineNamePosition> kLineNamePositions;
extern const EnumTable<DistanceMode> kDistanceModes;
extern const EnumTable<ShotPointNumberSource> kShotPointNumberSources;
extern const EnumTable<RecordType> kRecordTypes;
extern const EnumTable<ShootingPoint> kShootingPoints;
extern const EnumTable<SPSFormatRevision> kSPSFormatRevisions;
extern const EnumTable<FormatVersion> kFormatVersions;
extern const EnumTable<SourcePolygonMode> kSourcePolygonModes;
extern const EnumTable<NodeNumberingMode> kNodeNumberingModes;
extern const EnumTable<ReceiverFileType> kReceiverFileTypes;
extern const EnumTable<SegmentBorderCalculationType> kSegmentBorderCalculationTypes;
extern const EnumTable<PaperSize> kPaperSizes;
extern const EnumTable<InfoPanelPosition> kInfoPanelPositions;
extern const EnumTable<Quality> kCoastlineResolutions;

// The display text of a stored number; empty when the table lacks it.
template <class E>
std::string enumText(EnumTable<E> table, std::int32_t number)
{
    for (const EnumEntry<E>& entry : table) {
        if (stored(entry.value) == number)
            return entry.text;
    }
    return {};
}

std::string definitionSourceText(std::int32_t value);       // bin grid definition_source
std::string extentModeText(std::int32_t value);             // bin grid extent_mode
std::string binGridMethodText(std::int32_t value);          // bin grid method
std::string originLocationText(std::int32_t value);         // bin grid origin_location
std::string binWidthModeText(std::int32_t value);           // bin grid bin_wid_calc_mode
std::string cmpForLineNumberingText(std::int32_t value);    // line name cmp_for_line_numbering
std::string coastlineLimitsModeText(std::int32_t value);    // map coastline_limits_mode
std::string originCoordsTypeText(std::int32_t value);       // bin grid origin_coords_type
std::string distanceModeText(std::int32_t value);           // shot points distance_mode
std::string lineNumberingModeText(std::int32_t value);      // line name numbering_mode
std::string lineNamePosText(std::int32_t value);            // line name pos
std::string sourcePolygonModeText(std::int32_t value);      // OBN source_polygon_mode
std::string nodeNumberingModeText(std::int32_t value);      // OBN node_numbering_mode
std::string polygonAlignmentText(std::int32_t value);       // bin grid polygon_alignment
std::string sailLineSeparationModeText(std::int32_t value); // geometry sail_line_separation_mode
// No text for 3.
std::string shootingPointText(std::int32_t value);          // shot points shooting_point
std::string recordTypeText(std::int32_t value);             // shot points record_type
std::string surveyTypeText(std::int32_t value);             // general survey_type
std::string targetAlignmentText(std::int32_t value);        // bin grid target_alignment

}  // namespace App

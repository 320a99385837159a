/*
 * Holds the wording of the enumerated project parameters and turns stored numbers into display
 * texts. Each row array pairs an enumeration's values with a text and, where needed, a separate
 * choice label; a public table is a view over one array, and the text functions search such a
 * table through enumText. The search compares values, not positions, so rows can be reordered
 * without changing a text, though the order of the choices changes with them. All of it is
 * constant data, so no call depends on an earlier one.
 */
#include "project/ProjectEnums.h"

namespace App {

namespace {

using ST = SurveyType;
// The texts in one table have to differ from each other: the version comparison works on texts, so
// two values worded alike would hide a change from one to the other.
constexpr EnumEntry<ST> kSurveyTypeRows[] = {
    {ST::ThreeD, "3D"},  {ST::TwoD, "2D"},     {ST::OBN, "OBN"},  {ST::ThreeDSegmented, "3D Segmented"},
    {ST::Spiral, "Spiral"}, {ST::Circle, "Circle"}, {ST::Coil, "Coil"},
};

// The second column is the display text, the third the choice label. Stored 0 therefore reads "J +
// 90 deg" in a report and "I = J + 90°" as a choice.
constexpr EnumEntry<BinGridMethod> kBinGridMethodRows[] = {
    {BinGridMethod::JPlus90, "J + 90 deg", "I = J + 90°"},
    {BinGridMethod::JMinus90, "J - 90 deg", "I = J - 90°"},
};

// Shared by several parameters, so a new wording shows up in all of them. Manual has no label of
// its own, and choiceLabel falls back to its text.
constexpr EnumEntry<AutoManual> kAutoManualRows[] = {
    {AutoManual::Automatic, "Auto", "Automatic"},
    {AutoManual::Manual, "Manual"},
};

constexpr EnumEntry<BinGridOriginLocation> kOriginLocationRows[] = {
    {BinGridOriginLocation::BinCorner, "Bin corner", "Bin Corner"},
    {BinGridOriginLocation::BinCentre, "Bin centre", "Bin Centre"},
};

constexpr EnumEntry<BinAlignment> kBinAlignmentRows[] = {
    {BinAlignment::BinEdge, "Bin edge", "Bin Edge"},
    {BinAlignment::BinCentre, "Bin centre", "Bin Centre"},
};

constexpr EnumEntry<CoordSystemType> kCoordSystemTypeRows[] = {
    {CoordSystemType::Geographic, "Geographic", "Geographic Coords"},
    {CoordSystemType::Grid, "Grid", "Grid Coords"},
};

constexpr EnumEntry<CMPForLineNumbering> kCMPForLineNumberingRows[] = {
    {CMPForLineNumbering::High, "High", "CMP High"},
    {CMPForLineNumbering::Low, "Low", "CMP Low"},
};

using LN = LineNumberingMode;
// Rows do not follow the stored numbers, which run 0, 1, 3, 2 here. A choice's position must be
// mapped through the row's value: the third choice stores 3 and the fourth stores 2.
constexpr EnumEntry<LN> kLineNumberingModeRows[] = {
    {LN::AutoFromCMP, "Auto from CMP", "Auto (from CMP)"},
    {LN::CmpLineLowHigh, "Cmp line LowHigh", "CMP low-high"},
    {LN::NearestBin, "Nearest bin", "Nearest CMP"},
    {LN::Manual, "Manual"},
};

constexpr EnumEntry<LineNamePosition> kLineNamePositionRows[] = {
    {LineNamePosition::Prefix, "Prefix"},
    {LineNamePosition::Suffix, "Suffix"},
};

constexpr EnumEntry<DistanceMode> kDistanceModeRows[] = {
    {DistanceMode::Ellipsoid, "Ellipsoid"},
    {DistanceMode::Grid, "Grid"},
};

constexpr EnumEntry<ShotPointNumberSource> kShotPointNumberSourceRows[] = {
    {ShotPointNumberSource::FromBin, "From bin"},
    {ShotPointNumberSource::Manual, "Manual"},
};

constexpr EnumEntry<RecordType> kRecordTypeRows[] = {
    {RecordType::CMP, "CMP"},
    {RecordType::Source, "Source"},
    {RecordType::Vessel, "Vessel"},
    {RecordType::Other, "Other"},
};

using SP = ShootingPoint;
// The stored numbers run 0, 4, 1, 5, 2 in this order, which keeps the two gun positions side by
// side. The second choice, Mean CMP, thus stores 4, not 1.
constexpr EnumEntry<SP> kShootingPointRows[] = {
    {SP::VesselReference, "Vessel Reference"},
    {SP::MeanCMP, "Mean CMP"},
    {SP::MeanGunPosition, "Mean Gun Position (no skew correction)"},
    {SP::MeanGunPositionSkewCorrected, "Mean Gun Position (with skew correction)"},
    {SP::MeanReceiverPosition, "Mean Receiver Position"},
};

constexpr EnumEntry<SPSFormatRevision> kSPSFormatRevisionRows[] = {
    {SPSFormatRevision::Revision1_0, "Revision 1.0"},
    {SPSFormatRevision::Revision2_1, "Revision 2.1"},
};

// Stored numbers start at 1 here, so a 0 matches no row and gives an empty text, and the first
// choice stores 1.
constexpr EnumEntry<FormatVersion> kFormatVersionRows[] = {
    {FormatVersion::V1_1, "v1.1"},
    {FormatVersion::V2_0, "v2.0"},
};

constexpr EnumEntry<SourcePolygonMode> kSourcePolygonModeRows[] = {
    {SourcePolygonMode::Compute, "Compute"},
    {SourcePolygonMode::FromFile, "From file", "From File"},
};

constexpr EnumEntry<NodeNumberingMode> kNodeNumberingModeRows[] = {
    {NodeNumberingMode::ByBin, "By Bin", "Number by bin"},
    {NodeNumberingMode::Consecutive, "Consecutive", "Number consecutively"},
};

// The texts are singular although the enumerators are plural; lookups go by value, so the two need
// not agree.
constexpr EnumEntry<ReceiverFileType> kReceiverFileTypeRows[] = {
    {ReceiverFileType::Nodes, "Node"},
    {ReceiverFileType::Perimeters, "Perimeter"},
};

constexpr EnumEntry<SegmentBorderCalculationType> kSegmentBorderCalculationTypeRows[] = {
    {SegmentBorderCalculationType::NodeAngleBisection, "Node angle bisection"},
    {SegmentBorderCalculationType::NearestOppositeNode, "Nearest opposite node"},
};

// PaperSize is not declared in ProjectEnums.h, nor are InfoPanelPosition and Quality below; only
// their tables are.
constexpr EnumEntry<PaperSize> kPaperSizeRows[] = {
    {PaperSize::A0, "A0"}, {PaperSize::A1, "A1"}, {PaperSize::A2, "A2"}, {PaperSize::A3, "A3"}, {PaperSize::A4, "A4"},
};

constexpr EnumEntry<InfoPanelPosition> kInfoPanelPositionRows[] = {
    {InfoPanelPosition::Automatic, "Automatic"},
    {InfoPanelPosition::Side, "Side"},
    {InfoPanelPosition::Bottom, "Bottom"},
};

// The coastline files come in three resolutions: no Very High.
constexpr EnumEntry<Quality> kCoastlineResolutionRows[] = {
    {Quality::Low, "Low"},
    {Quality::Medium, "Medium"},
    {Quality::High, "High"},
};

}  // namespace

// Each table is a span that points into its row array and takes its length from it, so an added
// row needs no count changed here. constinit makes the compiler reject a table that would need
// run-time initialisation, so static initialisers in other source files can already read them.
constinit const EnumTable<SurveyType> kSurveyTypes{kSurveyTypeRows};
constinit const EnumTable<BinGridMethod> kBinGridMethods{kBinGridMethodRows};
constinit const EnumTable<AutoManual> kAutoManual{kAutoManualRows};
constinit const EnumTable<BinGridOriginLocation> kBinGridOriginLocations{kOriginLocationRows};
constinit const EnumTable<BinAlignment> kBinAlignments{kBinAlignmentRows};
constinit const EnumTable<CoordSystemType> kCoordSystemTypes{kCoordSystemTypeRows};
constinit const EnumTable<CMPForLineNumbering> kCMPForLineNumbering{kCMPForLineNumberingRows};
constinit const EnumTable<LineNumberingMode> kLineNumberingModes{kLineNumberingModeRows};
constinit const EnumTable<LineNamePosition> kLineNamePositions{kLineNamePositionRows};
constinit const EnumTable<DistanceMode> kDistanceModes{kDistanceModeRows};
constinit const EnumTable<ShotPointNumberSource> kShotPointNumberSources{kShotPointNumberSourceRows};
constinit const EnumTable<RecordType> kRecordTypes{kRecordTypeRows};
constinit const EnumTable<ShootingPoint> kShootingPoints{kShootingPointRows};
constinit const EnumTable<SPSFormatRevision> kSPSFormatRevisions{kSPSFormatRevisionRows};
constinit const EnumTable<FormatVersion> kFormatVersions{kFormatVersionRows};
constinit const EnumTable<SourcePolygonMode> kSourcePolygonModes{kSourcePolygonModeRows};
constinit const EnumTable<NodeNumberingMode> kNodeNumberingModes{kNodeNumberingModeRows};
constinit const EnumTable<ReceiverFileType> kReceiverFileTypes{kReceiverFileTypeRows};
constinit const EnumTable<SegmentBorderCalculationType> kSegmentBorderCalculationTypes{
    kSegmentBorderCalculationTypeRows};
constinit const EnumTable<PaperSize> kPaperSizes{kPaperSizeRows};
constinit const EnumTable<InfoPanelPosition> kInfoPanelPositions{kInfoPanelPositionRows};
constinit const EnumTable<Quality> kCoastlineResolutions{kCoastlineResolutionRows};

// Every function here takes a plain integer, so the compiler cannot notice a number passed to the
// wrong one; the function name alone ties a parameter to its table. For this one 0 gives "Auto",
// not the label "Automatic", 1 gives "Manual" and 2 gives an empty string.
std::string definitionSourceText(std::int32_t value) { return enumText(kAutoManual, value); }
std::string extentModeText(std::int32_t value) { return enumText(kAutoManual, value); }
std::string binGridMethodText(std::int32_t value) { return enumText(kBinGridMethods, value); }
std::string originLocationText(std::int32_t value) { return enumText(kBinGridOriginLocations, value); }
std::string binWidthModeText(std::int32_t value) { return enumText(kAutoManual, value); }
std::string cmpForLineNumberingText(std::int32_t value) { return enumText(kCMPForLineNumbering, value); }
std::string coastlineLimitsModeText(std::int32_t value) { return enumText(kAutoManual, value); }
std::string originCoordsTypeText(std::int32_t value) { return enumText(kCoordSystemTypes, value); }
std::string distanceModeText(std::int32_t value) { return enumText(kDistanceModes, value); }
// Finds the row by value: 2 gives "Manual" from the last row, and 3 gives "Nearest bin" from the
// row before it.
std::string lineNumberingModeText(std::int32_t value) { return enumText(kLineNumberingModes, value); }
std::string lineNamePosText(std::int32_t value) { return enumText(kLineNamePositions, value); }
std::string sourcePolygonModeText(std::int32_t value) { return enumText(kSourcePolygonModes, value); }
std::string nodeNumberingModeText(std::int32_t value) { return enumText(kNodeNumberingModes, value); }
// Uses the same table as targetAlignmentText, so perimeters and targets cannot be worded
// differently without a second table.
std::string polygonAlignmentText(std::int32_t value) { return enumText(kBinAlignments, value); }
std::string sailLineSeparationModeText(std::int32_t value) { return enumText(kAutoManual, value); }
// 5 gives "Mean Gun Position (with skew correction)", although the table has only five rows;
// indexing it by the stored number would go past the end.
std::string shootingPointText(std::int32_t value) { return enumText(kShootingPoints, value); }
std::string recordTypeText(std::int32_t value) { return enumText(kRecordTypes, value); }
std::string surveyTypeText(std::int32_t value) { return enumText(kSurveyTypes, value); }
std::string targetAlignmentText(std::int32_t value) { return enumText(kBinAlignments, value); }

}  // namespace App

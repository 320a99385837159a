/*
 * Holds the importer's key table against a second table written by hand, then sends the same keys
 * through a real import. The first test compares the two tables row by row, with kindWord()
 * turning the importer's kinds into the words used here. The second test builds one .ppf from the
 * written values, imports it and reads the resulting project file directly by section and key.
 * Both depend on kDocumentedKeys, so a change to the importer's keys has to be made there too.
 */
#include "import/kestine/KestineKeyMap.h"
#include "import/kestine/KestineProjectImporter.h"

#include "KestineTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace KestineKeyMapTest {

// The plain keys of a design version as the format documents them, written
// out here independently of the importer's table: the key, its .ppf
// section, how it is read, its default, where the project file keeps it,
// and a value to write with what the project file must then hold.
struct DocumentedKey {
    // Spelled as it stands before the "=" in the .ppf.
    const char* key;
    // Must be one of the six sections EveryKeyReachesItsProjectField writes, or the key never gets
    // into its .ppf.
    const char* section;
    // Has to match a word from kindWord() exactly. It also decides whether the stored value is
    // compared as text or as a number.
    const char* kind;
    // Compared as text and not as a value, so "0" and "0.0" would count as different.
    const char* defaultText;
    // Not compared with the importer's table; a wrong section shows up only when the stored value
    // is looked up after the import.
    const char* projectSection;
    // Empty for a key without a plain project key of its own. Both tests then skip the project
    // side of the row.
    const char* projectKey;
    // Differs from the default in every row that has one, so a key the importer ignored cannot
    // pass by leaving its default in place. Empty keeps the key out of the .ppf.
    const char* written;
    // For enumerated and record rows this is the number the word or letter turns into, such as
    // "Manual" to 1. Outside the text and character kinds it must be readable by std::stod.
    const char* stored;
};

// The rows stand in the order of the importer's table, since the first test pairs them by index; a
// new key goes in at the same position in both. The stored number of an enumerated key cannot be
// told from its default: "High" is stored as 0 although "Low" is the default, and "Nearest Bin" as
// 3. The two text kinds differ in their brackets: CRSId1 keeps "<<ED50>>" whole, while the
// unquoted LineName turns "<<L1>>" into "L1".
const DocumentedKey kDocumentedKeys[] = {
    {"SurveyType", "General", "integer", "0", "GENERAL", "survey_type", "3", "3"},
    {"Is4DBase", "Base4D", "boolean", "0", "GENERAL", "is_4d_base", "1", "1"},
    {"SelectedCRSCode", "General", "integer", "0", "GEODETIC", "selected_crs_code", "23031", "23031"},
    {"SelectedCRSCode2", "General", "integer", "0", "GEODETIC", "selected_crs_code_2", "23032", "23032"},
    {"SelectedOpCode", "General", "integer", "0", "GEODETIC", "selected_op_code", "1311", "1311"},
    {"ApplyWGS84Trans", "General", "boolean", "0", "GEODETIC", "apply_wgs84_trans", "1", "1"},
    {"SelectedOpWGS84InputCode", "General", "integer", "0", "GEODETIC", "selected_op_wgs84_input_code", "1133", "1133"},
    {"SelectedOpWGS84OutputCode", "General", "integer", "0", "GEODETIC", "selected_op_wgs84_output_code", "1134", "1134"},
    {"SecondCRSActive", "General", "boolean", "0", "GEODETIC", "second_crs_active", "1", "1"},
    {"CRSId1", "General", "text", "", "GEODETIC", "crs_id_1", "<<ED50>>", "<<ED50>>"},
    {"CRSId2", "General", "text", "", "GEODETIC", "crs_id_2", "WGS", "WGS"},
    {"BinGridMethod", "General", "integer", "0", "BINNING_GRID", "method", "1", "1"},
    {"I0", "General", "number", "0", "BINNING_GRID", "i_0", "2.5", "2.5"},
    {"J0", "General", "number", "0", "BINNING_GRID", "j_0", "3.5", "3.5"},
    {"IInc", "General", "number", "1", "BINNING_GRID", "i_inc", "2", "2"},
    {"JInc", "General", "number", "1", "BINNING_GRID", "j_inc", "3", "3"},
    {"BinningGridEasting", "General", "number", "0", "BINNING_GRID", "origin_E", "456781.25", "456781.25"},
    {"BinningGridNorthing", "General", "number", "0", "BINNING_GRID", "origin_N", "5836723.5", "5836723.5"},
    {"BinningGridOriginLatitude", "General", "number", "0", "BINNING_GRID", "origin_lat", "0.5", "0.5"},
    {"BinningGridOriginLongitude", "General", "number", "0", "BINNING_GRID", "origin_lon", "0.25", "0.25"},
    {"BinWid", "General", "number", "0", "BINNING_GRID", "bin_wid", "25", "25"},
    {"BinLen", "General", "number", "6.25", "BINNING_GRID", "bin_len", "12.5", "12.5"},
    {"BinningGridOrientation", "General", "number", "0", "BINNING_GRID", "orientation", "0.75", "0.75"},
    {"BinGridDefinitionSource", "General", "enumerated", "Automatic", "BINNING_GRID", "definition_source", "Manual", "1"},
    {"BinWidCalcMode", "General", "enumerated", "Automatic", "BINNING_GRID", "bin_wid_calc_mode", "Manual", "1"},
    {"TargetAlignment", "General", "integer", "0", "BINNING_GRID", "target_alignment", "1", "1"},
    {"BinningGridOriginSourceType", "General", "enumerated", "Grid Coordinates", "BINNING_GRID", "origin_coords_type", "Geographic Coordinates", "0"},
    {"BinGridOriginLocation", "General", "enumerated", "Bin Corner", "BINNING_GRID", "origin_location", "BinCentre", "1"},
    {"BinningGridExtentMode", "General", "enumerated", "Automatic", "BINNING_GRID", "extent_mode", "Manual", "1"},
    {"IOrig", "General", "integer", "0", "BINNING_GRID", "i_offset", "4", "4"},
    {"JOrig", "General", "integer", "0", "BINNING_GRID", "j_offset", "5", "5"},
    {"IMax", "General", "number", "0", "BINNING_GRID", "i_max", "800", "800"},
    {"JMax", "General", "number", "0", "BINNING_GRID", "j_max", "900", "900"},
    {"IAxisInline", "General", "boolean", "0", "BINNING_GRID", "iaxis_inline", "1", "1"},
    {"AutoGridOrientation", "General", "boolean", "0", "BINNING_GRID", "auto_grid_orientation", "1", "1"},
    {"PolygonAlignment", "General", "enumerated", "BinEdge", "BINNING_GRID", "polygon_alignment", "BinCentre", "1"},
    {"LineDirection", "General", "number", "0", "GEOMETRY", "line_direction", "33.5", "33.5"},
    {"SailLineSeparationMode", "General", "enumerated", "Automatic", "GEOMETRY", "sail_line_separation_mode", "Manual", "1"},
    {"SailLineSeparation", "General", "number", "0", "GEOMETRY", "sail_line_separation", "600", "600"},
    {"SpiralE0", "General", "number", "0", "GEOMETRY", "spiral_E0", "1", "1"},
    {"SpiralN0", "General", "number", "0", "GEOMETRY", "spiral_N0", "2", "2"},
    {"SpiralMaxRadius", "General", "number", "0", "GEOMETRY", "spiral_max_radius", "3", "3"},
    {"SpiralMinRadius", "General", "number", "0", "GEOMETRY", "spiral_min_radius", "4", "4"},
    {"SpiralAzimuth", "General", "number", "0", "GEOMETRY", "spiral_azimuth", "5", "5"},
    {"SpiralDir", "General", "boolean", "0", "GEOMETRY", "spiral_dir", "1", "1"},
    {"SpiralSpacing", "General", "number", "0", "GEOMETRY", "spiral_spacing", "6", "6"},
    {"SpiralE1", "General", "number", "0", "GEOMETRY", "spiral_E1", "7", "7"},
    {"SpiralN1", "General", "number", "0", "GEOMETRY", "spiral_N1", "8", "8"},
    {"SpiralCoilSpacing", "General", "number", "0", "GEOMETRY", "spiral_coil_spacing", "9", "9"},
    {"SegmentBorderCalculationType", "ThreeDSegmented", "integer", "0", "GEOMETRY", "segment_border_calculation_type", "1", "1"},
    {"MinSegmentGap", "ThreeDSegmented", "number", "500", "GEOMETRY", "min_segment_gap", "250", "250"},
    {"OBNOffsetRadius", "General", "number", "0", "OBN", "offset_radius", "750", "750"},
    {"OBNMaxRcvr", "General", "number", "0", "OBN", "max_rcvr_dist", "350", "350"},
    {"OBNSourcePolygon", "General", "integer", "0", "OBN", "source_polygon_mode", "1", "1"},
    {"OBNPolyFile", "General", "path", "", "", "", "", ""},
    {"OBNAngularInterpolation", "General", "number", "0", "OBN", "angular_interpolation", "30", "30"},
    {"DistMode", "General", "integer", "0", "SHOT_POINTS", "distance_mode", "1", "1"},
    {"SPNumSource", "General", "integer", "0", "SHOT_POINTS", "num_source", "1", "1"},
    {"FirstSPNum", "General", "number", "0", "SHOT_POINTS", "first_num", "1001", "1001"},
    {"SPNumInc", "General", "number", "1", "SHOT_POINTS", "inc", "2", "2"},
    {"SPNdp", "General", "integer", "0", "SHOT_POINTS", "ndp", "1", "1"},
    {"SPInterval", "General", "number", "1", "SHOT_POINTS", "interval", "25", "25"},
    {"OutputSPInterval", "General", "integer", "0", "SHOT_POINTS", "output_interval", "2", "2"},
    {"InstrumentCodeSource", "General", "character", " ", "SHOT_POINTS", "instrument_code_src", "Q", "Q"},
    {"InstrumentCodeRcvr", "General", "character", "R", "SHOT_POINTS", "instrument_code_rcvr", "G", "G"},
    {"AlignSPs", "General", "boolean", "0", "SHOT_POINTS", "align_sps", "1", "1"},
    {"RunIn", "General", "integer", "0", "SHOT_POINTS", "run_in", "100", "100"},
    {"RunOut", "General", "integer", "0", "SHOT_POINTS", "run_out", "200", "200"},
    {"Dithering", "General", "boolean", "0", "SHOT_POINTS", "dithering", "1", "1"},
    {"DitherRange", "General", "number", "0", "SHOT_POINTS", "dither_range", "0.5", "0.5"},
    {"MaxSPsPerLine", "General", "integer", "0", "SHOT_POINTS", "max_sps_per_line", "3000", "3000"},
    {"Record", "General", "record", " ", "SHOT_POINTS", "record_type", "S", "1"},
    {"OffsetSurveyPoly", "General", "boolean", "0", "SURVEY_OFFSET", "apply_to_survey_polygon", "1", "1"},
    {"OffsetExclusionPoly", "General", "boolean", "0", "SURVEY_OFFSET", "apply_to_exclusion_polygon", "1", "1"},
    {"OffsetR", "General", "number", "0", "SURVEY_OFFSET", "range", "150", "150"},
    {"OffsetB", "General", "number", "0", "SURVEY_OFFSET", "bearing", "45", "45"},
    {"LineName", "General", "text, unquoted", "", "LINE_NAME", "name", "<<L1>>", "L1"},
    {"LineNamePos", "General", "integer", "0", "LINE_NAME", "pos", "1", "1"},
    {"LineNumbering", "General", "enumerated", "Undefined", "LINE_NAME", "numbering_mode", "Nearest Bin", "3"},
    {"FirstSailLineNumber", "General", "number", "0", "LINE_NAME", "first_sail_line_number", "1000", "1000"},
    {"SailLineNumberIncrement", "General", "number", "0", "LINE_NAME", "sail_line_number_increment", "4", "4"},
    {"CMPForLineNumbering", "General", "enumerated", "Low", "LINE_NAME", "cmp_for_line_numbering", "High", "0"},
    {"IncludeDirInLineName", "Base4D", "boolean", "1", "LINE_NAME", "include_dir_in_linename", "0", "0"},
    {"ProjectIdentifier", "Header", "text", "", "PX_HEADER", "project_id", "PRJ-1", "PRJ-1"},
    {"SurveyLayoutDescription", "Header", "text", "", "PX_HEADER", "survey_layout_description", "Racetrack", "Racetrack"},
    {"CountryCodeNumeric", "Header", "integer", "0", "PX_HEADER", "country_code_numeric", "578", "578"},
    {"CountryCodeText", "Header", "text", "", "PX_HEADER", "country_code_text", "NOR", "NOR"},
    {"RootFileName", "General", "text, unquoted", "", "OUTPUT", "root_file_name", "<<Root>>", "Root"},
    {"SPSFormatRevision", "General", "integer", "-1", "OUTPUT", "sps_format_revision", "2", "2"},
    {"OutputCMP", "General", "boolean", "0", "OUTPUT", "output_cmp_lines_p190", "1", "1"},
    {"DMM", "General", "boolean", "0", "OUTPUT", "dmm", "1", "1"},
    {"OutputReportPdf", "General", "boolean", "1", "OUTPUT", "output_report_pdf", "0", "0"},
    {"OutputReportTxt", "General", "boolean", "1", "OUTPUT", "output_report_txt", "0", "0"},
    {"OutputPolylineMFile", "ShapeFile", "boolean", "1", "OUTPUT", "output_shapefile_polylineM", "0", "0"},
    {"LegsAsSeparateLinesInPolylineMFile", "ShapeFile", "boolean", "1", "OUTPUT", "legs_as_separate_lines_in_polylineM", "0", "0"},
    {"OutputPointMFile", "ShapeFile", "boolean", "1", "OUTPUT", "output_shapefile_pointM", "0", "0"},
    {"OutputPolygon", "ShapeFile", "boolean", "1", "OUTPUT", "output_shapefile_survey_polygon", "0", "0"},
    {"ShapeFileOutputSPInterval", "ShapeFile", "integer", "1", "OUTPUT", "shapefile_output_sp_interval", "5", "5"},
    {"ShapeFileOutputLabelInterval", "ShapeFile", "integer", "1", "OUTPUT", "shapefile_output_label_interval", "6", "6"},
    {"PaperSize", "General", "integer", "0", "MAP", "paper_size", "3", "3"},
    {"GridSpacing", "General", "number", "0", "MAP", "grid_spacing", "1000", "1000"},
    {"InfoPos", "General", "integer", "0", "MAP", "info_pos", "1", "1"},
    {"LMargin", "General", "number", "0", "MAP", "l_margin", "11", "11"},
    {"RMargin", "General", "number", "0", "MAP", "r_margin", "12", "12"},
    {"TMargin", "General", "number", "0", "MAP", "t_margin", "13", "13"},
    {"BMargin", "General", "number", "0", "MAP", "b_margin", "14", "14"},
    {"ASP", "General", "boolean", "0", "MAP", "sp", "1", "1"},
    {"ASPInterval", "General", "number", "0", "MAP", "sp_interval", "50", "50"},
    {"ATick", "General", "boolean", "0", "MAP", "tick", "1", "1"},
    {"ATickInterval", "General", "integer", "0", "MAP", "tick_interval", "10", "10"},
    {"ASize", "General", "integer", "0", "MAP", "size", "8", "8"},
    {"CoastlineResolution", "Coastline", "enumerated", "LowRes", "MAP", "coastline_resolution", "HighRes", "2"},
    {"CoastlineLimits", "Coastline", "enumerated", "Automatic", "MAP", "coastline_limits_mode", "Manual", "1"},
    {"MaxLat", "Coastline", "number", "0", "MAP", "coastline_limit_max_lat", "61.5", "61.5"},
    {"MinLat", "Coastline", "number", "0", "MAP", "coastline_limit_min_lat", "58.25", "58.25"},
    {"MaxLon", "Coastline", "number", "0", "MAP", "coastline_limit_max_lon", "4.5", "4.5"},
    {"MinLon", "Coastline", "number", "0", "MAP", "coastline_limit_min_lon", "1.75", "1.75"},
};

// Gives the importer's enumerators the names used in the kind column, so that the table above does
// not depend on the enumeration.
const char* kindWord(App::KestineKind kind)
{
    // There is no default case, which lets a compiler that checks switches over enumerations warn
    // when a new kind has no word here.
    switch (kind) {
    case App::KestineKind::Integer: return "integer";
    case App::KestineKind::Number: return "number";
    case App::KestineKind::Boolean: return "boolean";
    case App::KestineKind::Character: return "character";
    case App::KestineKind::Text: return "text";
    case App::KestineKind::TextUnquoted: return "text, unquoted";
    case App::KestineKind::Path: return "path";
    case App::KestineKind::Enumerated: return "enumerated";
    case App::KestineKind::RecordLetter: return "record";
    }
    // A kind without a case ends up here, and as no row has an empty kind, its comparison fails.
    return "";
}

// Covers what the importer's table says about reading a key, plus the project key. The project
// section and the stored values are left to the next test.
TEST(KestineKeyMap, MatchesTheDocumentedKeys)
{
    const auto map = App::kestineKeyMap();
    // Has to stop the test on a mismatch, because the loop runs to the size of the importer's
    // table and a longer one would read past the end of kDocumentedKeys.
    ASSERT_EQ(map.size(), std::size(kDocumentedKeys));
    for (std::size_t i = 0; i < map.size(); ++i) {
        const DocumentedKey& expected = kDocumentedKeys[i];
        // Names the key in a failure message, where the index alone would say little. When one row
        // is out of place, the rows after it fail too, so the first key reported is the one to
        // look at.
        SCOPED_TRACE(expected.key);
        EXPECT_EQ(map[i].key, expected.key);
        EXPECT_EQ(App::kestineSectionName(map[i].section), expected.section);
        // Both sides are C strings, and EXPECT_EQ would compare their addresses.
        EXPECT_STREQ(kindWord(map[i].kind), expected.kind);
        EXPECT_EQ(map[i].defaultText, expected.defaultText);
        // Tests the first character for the terminator, so an absent project key must be written
        // as "" and never as a null pointer.
        if (*expected.projectKey != 0) {
            EXPECT_EQ(map[i].projectKey, expected.projectKey);
        }
    }
}

// Every key written with a value of its own reaches the project file under
// its project key.
TEST(KestineKeyMap, EveryKeyReachesItsProjectField)
{
    KestineTest::Workspace ws;
    std::string ppf;
    // Each section gets one header followed by all its keys. The table mixes sections, with
    // Is4DBase among the General keys, so it is scanned once for each section. For Base4D this
    // gives the header, then Is4DBase=1 and IncludeDirInLineName=0.
    for (const char* section : {"General", "Base4D", "Header", "ThreeDSegmented", "ShapeFile", "Coastline"}) {
        ppf += "[" + std::string(section) + "]\n";
        // The section is compared through a std::string, because == on two C strings would compare
        // pointers.
        for (const DocumentedKey& row : kDocumentedKeys)
            if (row.section == std::string(section) && *row.written != 0)
                ppf += std::string(row.key) + "=" + row.written + "\n";
    }
    App::KestineProjectImporter importer;
    // No .gpf is placed beside this .ppf, and the CRS and operation codes are expected back as
    // written, 23031 as 23031. Warnings are not looked at here.
    ASSERT_TRUE(importer.importProject(ws.write("all.ppf", ppf), ws.target));
    // Reads the file by section and key instead of loading it as a project, so the names on disk
    // are tested along with the values.
    App::IniSettings stored(ws.target.project_file_path, true);
    for (const DocumentedKey& row : kDocumentedKeys) {
        // Without a project key there is nowhere to look the value up. This passes over
        // OBNPolyFile, the one row of kind "path".
        if (*row.projectKey == 0)
            continue;
        SCOPED_TRACE(row.key);
        // A std::string makes the comparisons below go by content.
        const std::string kind = row.kind;
        // Integers, numbers, booleans, enumerated values and record letters take the numeric
        // branch. A path row given a project key would land there as well, and std::stod throws on
        // text that does not start with a number, so such a row would need adding to this
        // condition.
        if (kind == "text" || kind == "text, unquoted" || kind == "character") {
            // Texts may be kept between "<<" and ">>".
            const std::string raw = stored.readString(row.projectSection, row.projectKey, "?");
            // For RootFileName both "Root" and "<<Root>>" pass. For CRSId1 the brackets belong to
            // the stored value itself, so a bare "ED50" fails.
            EXPECT_TRUE(raw == row.stored || raw == "<<" + std::string(row.stored) + ">>") << raw;
        } else {
            // Comparing as numbers accepts any spelling of the same value, such as 25 and 25.0.
            // Exact equality works because the stored numbers are whole or end in .25, .5 or .75,
            // which a double holds without rounding. The fallback -12345 matches no row, so a
            // missing key cannot pass for a stored 0.
            EXPECT_EQ(stored.readFloat(row.projectSection, row.projectKey, -12345.0), std::stod(row.stored));
        }
    }
}

}  // namespace KestineKeyMapTest

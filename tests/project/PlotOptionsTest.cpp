#include "project/PlotOptions.h"

#include "foundation/AppDefinitions.h"
#include "foundation/IniSettings.h"
#include "project/MarvolenSettings.h"
#include "project/ProjectParms.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace SettingsTest;

namespace {

PlotOptions sampleOptions()
{
    PlotOptions options;
    options.colour_background = 0x00123456;
    options.colour_poi = 0xFFFFFFFF;  // the top byte survives too
    options.custom_colours = {"ColorA=FFFFFF", "ColorB=00FF00"};
    options.layers_panel_width = 250;
    options.poi_radius = 12.5;
    options.sp_colour_mode = 1;
    options.instrument_code_colours = {{"A1", 0x000000FF}, {"B2", 0x00FF0000}};
    options.seismic_datum_code_colours = {{7, 0x0000FF00}};
    return options;
}

double degreesToRadians(double degrees)
{
    return degrees * DEG_TO_RAD;
}

}  // namespace

TEST(PlotOptions, WrittenSectionMatchesTheFileLayout)
{
    TempFolder tmp;
    const std::string path = tmp.path("plot.ini");
    ASSERT_TRUE(App::Settings().savePlotOptions(path, sampleOptions()));
    EXPECT_EQ(bytesOf(path), bytesOf(dataFile("plot_options_golden.ini")));
}

TEST(PlotOptions, RoundTripThroughAFile)
{
    TempFolder tmp;
    const std::string path = tmp.path("sub/marvolen_plot_options.ini");
    const App::Settings settings;
    const PlotOptions written = sampleOptions();
    ASSERT_TRUE(settings.savePlotOptions(path, written));

    PlotOptions read;
    read.custom_colours = {"stale"};
    ASSERT_TRUE(settings.loadPlotOptions(path, read));
    EXPECT_EQ(read, written);

    // Empty lists and a negative radius come back too.
    PlotOptions empty;
    empty.poi_radius = -0.125;  // two decimals, half-up: -0.12
    empty.sp_colour_mode = 2;
    ASSERT_TRUE(settings.savePlotOptions(path, empty));
    ASSERT_TRUE(settings.loadPlotOptions(path, read));
    EXPECT_TRUE(read.custom_colours.empty());
    EXPECT_TRUE(read.instrument_code_colours.empty());
    EXPECT_TRUE(read.seismic_datum_code_colours.empty());
    EXPECT_DOUBLE_EQ(read.poi_radius, -0.12);
    EXPECT_EQ(read.sp_colour_mode, 2);
}

TEST(PlotOptions, FileWithoutPlotSectionReadsTheDefaults)
{
    TempFolder tmp;
    const std::string path = tmp.path("other.ini");
    writeBytes(path, "[Report]\r\nTitle=x\r\n");
    PlotOptions read = sampleOptions();
    ASSERT_TRUE(App::Settings().loadPlotOptions(path, read));
    EXPECT_EQ(read, PlotOptions());
}

TEST(PlotOptions, ValuesThatDoNotConvert)
{
    PlotOptions read;
    ASSERT_TRUE(App::Settings().loadPlotOptions(dataFile("plot_options_odd_values.ini"), read));
    EXPECT_EQ(read.colour_obn_nodes_adj, 0x000000FFu);  // red
    EXPECT_EQ(read.colour_shots, 0u);                   // "red" is not a number: black
    EXPECT_EQ(read.colour_background, 0u);              // present but empty
    EXPECT_EQ(read.colour_poi, PlotOptions().colour_poi);
    EXPECT_EQ(read.poi_radius, 0.0);

    // A count of two with only entry 0 stored: the second is an empty code in yellow.
    const std::vector<InstrumentCodeColour> expected = {{"A1", 0x00FF0000}, {"", 0x0000FFFF}};
    EXPECT_EQ(read.instrument_code_colours, expected);
    // A negative count is an empty list.
    EXPECT_TRUE(read.seismic_datum_code_colours.empty());
}

TEST(PlotOptions, DamagedCountDoesNotBuildAHugeList)
{
    TempFolder tmp;
    const std::string path = tmp.path("huge.ini");
    writeBytes(path, "[PLOT]\r\ninstrument_code_colours_count=2000000000\r\n"
                     "seismic_datum_code_colours_count=2147483647\r\n"
                     "seismic_datum_code_colours_seismic_datum_code_1=5\r\n");
    PlotOptions read;
    ASSERT_TRUE(App::Settings().loadPlotOptions(path, read));
    EXPECT_EQ(read.instrument_code_colours.size(), static_cast<std::size_t>(App::Settings::maxCodeColours));
    ASSERT_EQ(read.seismic_datum_code_colours.size(), static_cast<std::size_t>(App::Settings::maxCodeColours));
    EXPECT_EQ(read.seismic_datum_code_colours[1].code, 5);
}

TEST(PlotOptions, ShorterCodeListLeavesOldEntriesThatReadersIgnore)
{
    TempFolder tmp;
    const std::string path = tmp.path("codes.ini");
    const App::Settings settings;
    {
        App::IniSettings ini(path);
        settings.writeInstrumentCodeColours(ini, "PLOT", "instrument_code_colours",
                                            {{"A1", 1}, {"A2", 2}, {"A3", 3}});
        settings.writeSeismicDatumCodeColours(ini, "CODES", "datum", {{4, 5}, {6, 7}});
        ASSERT_TRUE(ini.updateFile());
    }
    {
        App::IniSettings ini(path);
        settings.writeInstrumentCodeColours(ini, "PLOT", "instrument_code_colours", {{"B1", 8}, {"B2", 9}});
        settings.writeSeismicDatumCodeColours(ini, "CODES", "datum", {{10, 11}});
        ASSERT_TRUE(ini.updateFile());
    }
    App::IniSettings ini(path, true);
    EXPECT_EQ(ini.readString("PLOT", "instrument_code_colours_instrument_code_2", ""), "A3");
    EXPECT_EQ(ini.readString("PLOT", "instrument_code_colours_instrument_code_colour_2", ""), "0x00000003");
    EXPECT_EQ(ini.readString("CODES", "datum_seismic_datum_code_1", ""), "6");
    EXPECT_EQ(settings.readInstrumentCodeColours(ini, "PLOT", "instrument_code_colours"),
              (std::vector<InstrumentCodeColour>{{"B1", 8}, {"B2", 9}}));
    EXPECT_EQ(settings.readSeismicDatumCodeColours(ini, "CODES", "datum"),
              (std::vector<SeismicDatumCodeColour>{{10, 11}}));
}

TEST(PlotOptions, ExportKeepsTheFilesOtherSectionsAndKeys)
{
    TempFolder tmp;
    const std::string path = tmp.path("existing.ini");
    fs::copy_file(dataFile("plot_options_existing.ini"), path);
    ASSERT_TRUE(App::Settings().savePlotOptions(path, sampleOptions()));

    const std::string text = bytesOf(path);
    EXPECT_EQ(text.rfind("; exported by hand\r\n[Report]\r\nTitle=North Sea 2024\r\n\r\n[PLOT]\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n[Window]\r\nPlotOptionsForm_Top=40\r\n"), std::string::npos) << text;

    App::IniSettings ini(path, true);
    EXPECT_EQ(ini.readString("PLOT", "extra_key", ""), "kept");
    EXPECT_EQ(ini.readString("PLOT", "colour_shots", ""), "0x0000FFFF");
    EXPECT_EQ(ini.readString("PLOT", "poi_radius", ""), "12.50");
    EXPECT_EQ(ini.readString("PLOT", "instrument_code_colours_count", ""), "2");
    EXPECT_EQ(ini.readString("PLOT", "instrument_code_colours_instrument_code_2", ""), "X2");

    PlotOptions read;
    ASSERT_TRUE(App::Settings().loadPlotOptions(path, read));
    EXPECT_EQ(read, sampleOptions());
}

TEST(PlotOptions, ImportNeitherCreatesNorRewritesTheFile)
{
    TempFolder tmp;
    const App::Settings settings;
    PlotOptions read = sampleOptions();

    // A missing file reads as the defaults and stays missing.
    const std::string missing = tmp.path("missing.ini");
    ASSERT_TRUE(settings.loadPlotOptions(missing, read));
    EXPECT_EQ(read, PlotOptions());
    EXPECT_FALSE(fs::exists(missing));

    // An existing file keeps its exact bytes (LF line ends, odd spacing).
    const std::string existing = tmp.path("lf.ini");
    writeBytes(existing, "[plot]\nsp_colour_mode = 2\n");
    ASSERT_TRUE(settings.loadPlotOptions(existing, read));
    EXPECT_EQ(read.sp_colour_mode, 2);
    EXPECT_EQ(bytesOf(existing), "[plot]\nsp_colour_mode = 2\n");
}

TEST(PlotOptions, FileThatCannotBeOpenedChangesNothing)
{
    TempFolder tmp;
    const std::string folder = tmp.path("a_folder.ini");
    fs::create_directories(folder);
    const App::Settings settings;
    PlotOptions options = sampleOptions();
    EXPECT_FALSE(settings.loadPlotOptions(folder, options));
    EXPECT_EQ(options, sampleOptions());
    EXPECT_FALSE(settings.savePlotOptions(folder, options));
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(PlotOptions, IndexedKey)
{
    EXPECT_EQ(App::Settings::indexedKey("list", 0), "list_0");
    EXPECT_EQ(App::Settings::indexedKey("list_instrument_code", 12), "list_instrument_code_12");
}

TEST(PlotOptions, ShotPointColour)
{
    PlotOptions options;
    options.colour_shots = 0x000001;
    options.colour_shots_infill = 0x000002;
    options.instrument_code_colours = {{"a2", 0x0000A2}, {"A2", 0x0000B2}, {"A2", 0x0000C2}, {"A12", 0x0000D2}};
    options.seismic_datum_code_colours = {{3, 0x000003}, {7, 0x000007}, {7, 0x000008}};

    ShotPointParms shots;
    shots.instrument_code_src = 'A';
    shots.seismic_datum_code = 7;

    struct Case {
        std::int32_t mode;
        std::int32_t source;
        bool applyDatum;
        bool infill;
        TColor expected;
        const char* what;
    };
    const Case cases[] = {
        {0, 2, false, false, 0x000001, "one colour"},
        {0, 2, false, true, 0x000002, "one colour, infill"},
        {1, 2, false, false, 0x0000B2, "first exact code, case-sensitive"},
        {1, 2, false, true, 0x0000B2, "infill ignored by code"},
        {1, 12, false, false, 0x0000D2, "two-digit source"},
        {1, 3, false, false, 0x000001, "no code"},
        {2, 1, true, false, 0x000007, "first datum code"},
        {2, 1, true, true, 0x000007, "infill ignored by datum"},
        {2, 1, false, false, 0x000001, "datum code not applied"},
        {3, 2, true, true, 0x000001, "unknown mode"},
        {-1, 2, true, true, 0x000001, "negative mode"},
    };
    for (const Case& c : cases) {
        options.sp_colour_mode = c.mode;
        shots.apply_seismic_datum_code = c.applyDatum;
        EXPECT_EQ(options.spColour(c.source, shots, c.infill), c.expected) << c.what;
    }

    // A datum code missing from the list, and an 8-bit instrument letter
    // matched against its UTF-8 code text.
    options.sp_colour_mode = 2;
    shots.apply_seismic_datum_code = true;
    shots.seismic_datum_code = 5;
    EXPECT_EQ(options.spColour(1, shots, false), 0x000001u);
    options.sp_colour_mode = 1;
    options.instrument_code_colours = {{"\xC3\x89" "1", 0x0000E1}};  // "É1"
    shots.instrument_code_src = '\xC9';
    EXPECT_EQ(options.spColour(1, shots, false), 0x0000E1u);
}

TEST(PlotOptions, LatLonTexts)
{
    struct Case {
        double latDeg;
        double lonDeg;
        bool decimalMinutes;
        const char* lat;
        const char* lon;
    };
    const Case cases[] = {
        {50.5, -3.25, true, "50 30.0000 N", "003 15.0000 W"},
        {50.5, -3.25, false, "50 30 00.000 N", "003 15 00.000 W"},
        {-33.925, 151.2075, true, "33 55.5000 S", "151 12.4500 E"},
        {-33.925, 151.2075, false, "33 55 30.000 S", "151 12 27.000 E"},
        {0.0, 0.0, false, "00 00 00.000 N", "000 00 00.000 E"},
        // Minutes of 59.99997 and seconds of 59.9996 print as the next
        // degree, not as 60.
        {10.0 + 59.99997 / 60.0, -(20.0 + 59.99997 / 60.0), true, "11 00.0000 N", "021 00.0000 W"},
        {10.0 + 59.0 / 60.0 + 59.9996 / 3600.0, 179.0 + 59.0 / 60.0 + 59.9996 / 3600.0, false, "11 00 00.000 N",
         "180 00 00.000 E"},
        // Just below the carry.
        {10.0 + 59.99994 / 60.0, 0.0, true, "10 59.9999 N", "000 00.0000 E"},
    };
    for (const Case& c : cases) {
        std::string lat;
        std::string lon;
        Domain::formatLatLon(degreesToRadians(c.latDeg), degreesToRadians(c.lonDeg), c.decimalMinutes, lat, lon);
        EXPECT_EQ(lat, c.lat) << c.latDeg;
        EXPECT_EQ(lon, c.lon) << c.lonDeg;
    }

    std::string lat = "old";
    std::string lon = "old";
    Domain::formatLatLon(std::nan(""), 0.1, true, lat, lon);
    EXPECT_EQ(lat, "");
    EXPECT_EQ(lon, "");
}

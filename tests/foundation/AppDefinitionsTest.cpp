/*
 * Checks constants, small value types and helper functions against literal expected results, so a
 * changed constant or default has to be changed here too. The tests call the library directly and
 * stand alone, each building the values it needs. The one state they alter outside themselves is
 * the process environment: the folder test sets variables through ScopedEnv, calls the folder
 * functions while these hold, and has the former values back at the end of the block.
 */
#include "foundation/AppDefinitions.h"
#include "foundation/UserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(AppDefinitions, ConstantsKeepTheirStoredValues)
{
    // Written as a difference because 2147483648 does not fit a 32-bit int, so a plain -2147483648
    // would be the negation of a wider type.
    EXPECT_EQ(NULL_INT, -2147483647 - 1);
    EXPECT_EQ(NULL_VALUE, -999999999.9);
    EXPECT_EQ(NULL_DATE, 0.0);
    // Each factor is the double nearest to its exact value.
    EXPECT_EQ(DEG_TO_RAD, PI / 180);
    EXPECT_EQ(RAD_TO_DEG, 180 / PI);
    EXPECT_EQ(GRAD_TO_RAD, PI / 200);
    EXPECT_EQ(RAD_TO_GRAD, 200 / PI);
    // The arc-second pair is rounded, not pi / 648000.
    EXPECT_NE(ARCSEC_TO_RAD, PI / 648000);
    EXPECT_NEAR(ARCSEC_TO_RAD * RAD_TO_ARCSEC, 1.0, 1e-15);
    // 648000 is 180 * 3600, the arc-seconds in pi radians. The exact factor is about 206264.80625
    // and the stored one about 206264.80672, so a "more exact" constant fails here.
    EXPECT_NEAR(RAD_TO_ARCSEC - 648000 / PI, 0.00047205394, 1e-10);
}

TEST(AppDefinitions, FiltersJoinIntoOneDialogFilter)
{
    EXPECT_EQ(std::string(FILTER_CSV_FILES) + FILTER_ALL_FILES, "CSV files|*.csv|All files|*.*|");

    // Every filter is "description|patterns|" so that joined ones stay in pairs;
    // only the report configuration filter, meant to come last, has no final bar.
    const char* filters[] = {
        FILTER_P1_FILES, FILTER_P2_FILES, FILTER_P6_FILES, FILTER_PX11_FILES, FILTER_SPS_FILES,
        FILTER_SPS_FILES_WITH_X, FILTER_ZIP_FILES, FILTER_TEXT_FILES, FILTER_CSV_FILES, FILTER_EXCEL_FILES,
        FILTER_RTF_FILES, FILTER_LOG_FILES, FILTER_CONFIG_FILES, FILTER_GEO_FILES, FILTER_DXF_FILES,
        FILTER_SHAPEFILES, FILTER_GRAPHICS_FILES, FILTER_PDF_FILES, FILTER_ADS_FILES, FILTER_ALL_FILES,
        FILTER_IMAGE_FILES, FILTER_INI_FILES,
    };
    // Two bars, one of them at the end, make exactly one pair. Without the last bar the next
    // description would run into the patterns before it when filters are concatenated.
    for (const std::string f : filters) {
        EXPECT_EQ(std::count(f.begin(), f.end(), '|'), 2) << f;
        EXPECT_EQ(f.back(), '|') << f;
    }
    EXPECT_EQ(std::string(FILTER_REPORT_CONFIG_FILES), "Report configuration files|*.rep");
}

// Sets an environment variable for the life of the object, or unsets it for a null value, then
// restores the earlier state. Objects for the same variable must end in reverse order, as block
// scope ensures. The name is kept as a pointer, so its text has to outlive the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied before the change, since setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable was unset; one that was set to empty text comes
        // back as set and empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Where the program keeps what it writes: under the XDG base folders, never
// beside the program.
TEST(AppDefinitions, UserFoldersFollowTheXdgBaseFolders)
{
    using App::UserFolder;
    ScopedEnv home("HOME", "/home/surveyor");
    struct Case {
        const char* config;  // XDG_CONFIG_HOME (nullptr: unset)
        const char* data;    // XDG_DATA_HOME
        const char* settings;
        const char* databases;
        const char* projects;
        const char* templates;
    };
    // Trailing separators are dropped before the program's own part is added: "/cfg/" gives
    // "/cfg/ZELK/marvolen". Databases sit directly under ZELK, the other folders one level deeper
    // under marvolen.
    const Case cases[] = {
        {"/cfg/", "/data/share/", "/cfg/ZELK/marvolen", "/data/share/ZELK/Databases",
         "/data/share/ZELK/marvolen/Project", "/data/share/ZELK/marvolen/Templates"},
        {nullptr, nullptr, "/home/surveyor/.config/ZELK/marvolen", "/home/surveyor/.local/share/ZELK/Databases",
         "/home/surveyor/.local/share/ZELK/marvolen/Project", "/home/surveyor/.local/share/ZELK/marvolen/Templates"},
        // Empty and relative values are ignored, as the XDG rules say.
        {"", "", "/home/surveyor/.config/ZELK/marvolen", "/home/surveyor/.local/share/ZELK/Databases",
         "/home/surveyor/.local/share/ZELK/marvolen/Project", "/home/surveyor/.local/share/ZELK/marvolen/Templates"},
        {"relative/cfg", "relative/share", "/home/surveyor/.config/ZELK/marvolen",
         "/home/surveyor/.local/share/ZELK/Databases", "/home/surveyor/.local/share/ZELK/marvolen/Project",
         "/home/surveyor/.local/share/ZELK/marvolen/Templates"},
        // The root folder gives single separators.
        {"/", "//", "/ZELK/marvolen", "/ZELK/Databases", "/ZELK/marvolen/Project", "/ZELK/marvolen/Templates"},
    };
    for (const Case& c : cases) {
        // Made anew in each pass, so one case's values are gone before the next begins. The
        // functions must read the environment at each call; a result cached from the first case
        // would fail the second.
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv data("XDG_DATA_HOME", c.data);
        const std::string label = std::string(c.config ? c.config : "(unset)") + " " + (c.data ? c.data : "(unset)");
        EXPECT_EQ(App::userFolder(UserFolder::Settings), c.settings) << label;
        EXPECT_EQ(App::userFolder(UserFolder::Databases), c.databases) << label;
        EXPECT_EQ(App::userFolder(UserFolder::Projects), c.projects) << label;
        EXPECT_EQ(App::userFolder(UserFolder::Templates), c.templates) << label;
        EXPECT_EQ(App::defaultDatabasesDir(), c.databases) << label;
    }
    EXPECT_NE(DEFAULT_DATABASES_DIR.find("/ZELK/Databases"), std::string::npos);
}

TEST(AppDefinitions, PointOperations)
{
    EXPECT_TRUE(App::isNullCoord({NULL_VALUE, 5.0}));
    EXPECT_TRUE(App::isNullCoord({5.0, NULL_VALUE}));
    EXPECT_FALSE(App::isNullCoord({0.0, 0.0}));
    // One tenth away from the marker is already a real coordinate, so any tolerance in the null
    // test has to stay below 0.1.
    EXPECT_FALSE(App::isNullCoord({-999999999.8, 0.0}));

    EXPECT_TRUE(App::coordsNearlyEqual({1, 2}, {1 + 0.5e-10, 2 - 0.5e-10}));
    EXPECT_FALSE(App::coordsNearlyEqual({0, 0}, {1e-10, 0}));  // strict
    EXPECT_FALSE(App::coordsNearlyEqual({0, 0}, {0, -2e-10}));

    coord_struct a(1, 2);
    // addCoord changes its first argument and also returns the result: (1, 2) plus (10, 20) leaves
    // (11, 22) in both a and sum. subtractCoord works the same way and takes a back to (10, 20).
    const coord_struct sum = App::addCoord(a, {10, 20});
    EXPECT_EQ(a.x, 11);
    EXPECT_EQ(a.y, 22);
    EXPECT_EQ(sum.x, 11);
    const coord_struct diff = App::subtractCoord(a, {1, 2});
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(diff.y, 20);

    coord_struct p;
    EXPECT_EQ(p.x, 0);
    p.set(3, 4);
    EXPECT_EQ(p.y, 4);
}

TEST(AppDefinitions, MapExtent)
{
    // The arguments are Emin, Emax, Nmin, Nmax. An extent with no width or no height is invalid,
    // even when the other side has a length.
    EXPECT_FALSE(App::MapExtent(0, 0, 0, 10).isValid());
    EXPECT_FALSE(App::MapExtent(0, 10, 5, 5).isValid());
    EXPECT_TRUE(App::MapExtent(5, 1, 0, 10).isValid());  // minima above maxima still count
    EXPECT_FALSE(App::MapExtent().isValid());

    App::MapExtent e(0, 100, 0, 50);
    // The percentage is of the full side and is added at both ends: 10% of the width 100 moves
    // each east limit by 10, and 10% of the height 50 moves each north limit by 5.
    e.expandByPercent(10);
    EXPECT_TRUE(e.equals({-10, 110, -5, 55}));
    e.expandBy(5);
    EXPECT_TRUE(e.equals({-15, 115, -10, 60}));
    e.offsetBy(100, -10);
    EXPECT_TRUE(e.equals({85, 215, -20, 50}));
    EXPECT_FALSE(e.equals({85, 215, -20, 50.000001}));
    e.clear();
    EXPECT_TRUE(e.equals({}));

    App::MapExtent r(PI, -PI / 2, PI / 4, 0);
    r.radiansToDegrees();
    EXPECT_DOUBLE_EQ(r.Emin, 180);
    EXPECT_DOUBLE_EQ(r.Emax, -90);
    EXPECT_DOUBLE_EQ(r.Nmin, 45);

    App::MapExtent s(3, 17, -23, -17);
    // Minima go down and maxima up to a multiple of the step, also below zero: -23 becomes -30 and
    // -17 becomes -10. Rounding toward zero would give -20 for -23 and cut off part of the area.
    s.snapOutward(10);
    EXPECT_TRUE(s.equals({0, 20, -30, -10}));
    s.snapOutward(0);
    EXPECT_TRUE(s.equals({0, 20, -30, -10}));
    App::MapExtent t(3, 17, -23, -17);
    // A step of zero or less has no multiples to snap to and leaves the extent as it is.
    t.snapOutward(-5);
    EXPECT_TRUE(t.equals({3, 17, -23, -17}));

    EXPECT_EQ(App::MapExtent(1, 2, 3, 4.5).toText(), "Emin=1.00,Emax=2.00,Nmin=3.00,Nmax=4.50");
    // A small negative value that rounds to zero must lose its sign, and large values are written
    // without an exponent.
    EXPECT_EQ(App::MapExtent(-0.001, 2.345, 1e7, -12.5).toText(),
              "Emin=0.00,Emax=2.35,Nmin=10000000.00,Nmax=-12.50");
}

TEST(AppDefinitions, RecordDefaults)
{
    const App::WindowPlacement w;
    EXPECT_EQ(w.top + w.left + w.height + w.width + w.state, 0);
    EXPECT_TRUE(w.visible);

    const App::ApplicationSettings s;
    EXPECT_TRUE(s.showDatabasesPanel);
    EXPECT_FALSE(s.showAppDataPanel || s.showLaunchOnStartupPanel || s.showDiskUsagePanel);
    EXPECT_EQ(s.databasesPath, "");
    EXPECT_EQ(s.updateCheckFrequency, 3);
    EXPECT_FALSE(s.useAppDataPath || s.runAtWindowsStartup);
    EXPECT_TRUE(s.diskSpaceWarningActive);
    EXPECT_EQ(s.diskSpaceWarningThreshold, 95);

    // The extra parentheses are needed: the commas inside the braces would otherwise split the
    // macro's argument. Both fields compare with regard to case.
    EXPECT_TRUE((App::GeneralInfo{"Client", "ACME"} == App::GeneralInfo{"Client", "ACME"}));
    EXPECT_FALSE((App::GeneralInfo{"Client", "ACME"} == App::GeneralInfo{"Client", "acme"}));
    EXPECT_FALSE((App::GeneralInfo{"Client", "ACME"} == App::GeneralInfo{"client", "ACME"}));
}

TEST(AppDefinitions, GraphicsFileTypeFromTheExtension)
{
    struct Case {
        const char* path;
        App::GraphicsFileType type;
        const char* name;
    };
    // Only what follows the last dot of the file name decides, in any case of letters. So
    // "coast.shp.bak" is not a shapefile, and the dot in the folder "/maps.dxf/" does not count.
    const Case cases[] = {
        {"/maps/coast.Shp", App::GraphicsFileType::SHP, "SHP"},
        {"/maps/block.dxf", App::GraphicsFileType::DXF, "DXF"},
        {"wells.CSV", App::GraphicsFileType::CSV, "CSV"},
        {"/maps/notes.txt", App::GraphicsFileType::Other, ""},
        {"/maps/noextension", App::GraphicsFileType::Other, ""},
        {"/maps/trailing.", App::GraphicsFileType::Other, ""},
        {"/maps/coast.shp.bak", App::GraphicsFileType::Other, ""},
        {"/maps.dxf/coast", App::GraphicsFileType::Other, ""},
        {"", App::GraphicsFileType::Other, ""},
    };
    for (const auto& c : cases) {
        const App::GraphicsFileAttributes g(c.path, true, 0xFF0000, 0xFFFFFF);
        EXPECT_EQ(g.type, c.type) << c.path;
        EXPECT_EQ(g.typeName(), c.name) << c.path;
        EXPECT_EQ(g.isEnabled(), c.type != App::GraphicsFileType::Other) << c.path;
    }

    const App::GraphicsFileAttributes g("/maps/coast.shp", false, 0x00FF00, 0xFFFFFF);
    EXPECT_EQ(g.fileName, "/maps/coast.shp");
    EXPECT_FALSE(g.plot);
    EXPECT_TRUE(g.output);
    EXPECT_EQ(g.colour, 0x00FF00u);
    EXPECT_EQ(g.secondColour, 0xFFFFFFu);

    EXPECT_TRUE(App::isShapefilePath("a/b.SHP"));
    EXPECT_FALSE(App::isShapefilePath("a/b.shx"));
    EXPECT_TRUE(App::isDxfPath("b.Dxf"));
    EXPECT_FALSE(App::isDxfPath("dxf"));
}

TEST(AppDefinitions, EnumerationTexts)
{
    EXPECT_EQ(App::paperSizeName(App::PaperSize::A0), "A0");
    EXPECT_EQ(App::paperSizeName(App::PaperSize::A4), "A4");
    EXPECT_EQ(App::paperSizeName(static_cast<App::PaperSize>(5)), "");
    EXPECT_EQ(App::qualityName(App::Quality::VeryHigh), "Very High");
    EXPECT_EQ(App::qualityName(static_cast<App::Quality>(-1)), "");
    EXPECT_EQ(App::infoPanelPositionName(App::InfoPanelPosition::Bottom), "Bottom");
    EXPECT_EQ(App::infoPanelPositionName(static_cast<App::InfoPanelPosition>(3)), "");
    EXPECT_EQ(App::graphicsFileTypeName(App::GraphicsFileType::CSV), "CSV");
    EXPECT_EQ(App::graphicsFileTypeName(App::GraphicsFileType::Other), "");
    EXPECT_EQ(App::graphicsFileTypeName(static_cast<App::GraphicsFileType>(9)), "");
}

// The second argument is the orientation: 0 gives the long side first, 1 swaps the pair, so A4
// turns from (297, 210) into (210, 297). An unknown size gives (0, 0), which a caller must test
// for before dividing by a side.
TEST(AppDefinitions, PaperSizeInMillimetres)
{
    using Mm = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(App::paperSizeMm(App::PaperSize::A0, 0), Mm(1189, 841));
    EXPECT_EQ(App::paperSizeMm(App::PaperSize::A3, 0), Mm(420, 297));
    EXPECT_EQ(App::paperSizeMm(App::PaperSize::A4, 0), Mm(297, 210));
    EXPECT_EQ(App::paperSizeMm(App::PaperSize::A4, 1), Mm(210, 297));
    EXPECT_EQ(App::paperSizeMm(App::PaperSize::A1, 2), Mm(841, 594));  // only 1 swaps
    EXPECT_EQ(App::paperSizeMm(static_cast<App::PaperSize>(7), 0), Mm(0, 0));
    EXPECT_EQ(App::paperSizeMm(static_cast<App::PaperSize>(-1), 1), Mm(0, 0));
}

}  // namespace

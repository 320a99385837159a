// The Binning Grid and Vessel sections: decimals, the truncated source
// separation, the source and streamer lists and the older streamer keys.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using SectionTest::Scratch;

// Reads the Vessel section into a fresh project, so nothing from an earlier read can leak into the
// result. The survey type and the 4D base flag are set before the read because the reader uses
// them when it rebuilds streamers from the older keys.
MarvolenProject readVessel(Scratch& file, int surveyType = 0, bool is4DBase = false)
{
    file.reopen();
    MarvolenProject project;
    project.general.survey_type = surveyType;
    project.general.is_4d_base = is4DBase;
    MarvolenProjectManager().readVessel(file.ini(), project);
    return project;
}

TEST(BinningGridSection, FloatsKeepTheirDecimals)
{
    Scratch file;
    MarvolenProject project;
    // Latitude, longitude and orientation carry ten decimals, while origin_E, i_max and bin_len
    // carry six. So 0.12345678901234 is stored as 0.1234567890, with its trailing zero.
    project.bin_grid.origin_lat = 0.12345678901234;
    project.bin_grid.origin_lon = -2.5;
    project.bin_grid.orientation = 0.78539816339745;
    project.bin_grid.origin_E = 123456.1234567;
    // At six decimals this rounds to zero, and the text must be 0.000000 without a minus sign.
    project.bin_grid.i_max = -0.0000001;
    MarvolenProjectManager().writeBinningGrid(file.ini(), project);
    EXPECT_EQ(file.get("BINNING_GRID", "origin_lat"), "0.1234567890");
    EXPECT_EQ(file.get("BINNING_GRID", "origin_lon"), "-2.5000000000");
    EXPECT_EQ(file.get("BINNING_GRID", "orientation"), "0.7853981634");
    EXPECT_EQ(file.get("BINNING_GRID", "origin_E"), "123456.123457");
    EXPECT_EQ(file.get("BINNING_GRID", "i_max"), "0.000000");
    // bin_len and origin_coords_type were not set, so these are the defaults of a new project.
    EXPECT_EQ(file.get("BINNING_GRID", "bin_len"), "6.250000");
    EXPECT_EQ(file.get("BINNING_GRID", "origin_coords_type"), "1");
}

TEST(BinningGridSection, UnreadableValuesFollowTheirForms)
{
    Scratch file;
    file.set("BINNING_GRID", "bin_len", "abc");          // a float that is not a number reads 0
    file.set("BINNING_GRID", "bin_wid", "");             // an empty float reads its default
    file.set("BINNING_GRID", "origin_coords_type", "x"); // an integer that is not a number reads its default
    file.set("BINNING_GRID", "iaxis_inline", "2");       // any integer but 0 is true
    MarvolenProject project;
    // The values 99 and 0 differ from the expected results, so a reader that skipped a bad key
    // would be noticed. bin_len needs no such start: a new project has 6.25, and the unreadable
    // text must turn it into 0.
    project.bin_grid.bin_wid = 99.0;
    project.bin_grid.origin_coords_type = 0;
    MarvolenProjectManager().readBinningGrid(file.ini(), project);
    EXPECT_EQ(project.bin_grid.bin_len, 0.0);
    EXPECT_EQ(project.bin_grid.bin_wid, 0.0);
    EXPECT_EQ(project.bin_grid.origin_coords_type, 1);
    EXPECT_TRUE(project.bin_grid.iaxis_inline);
}

TEST(VesselSection, SourceSeparationIsWrittenAsAFloatAndReadTruncated)
{
    Scratch file;
    MarvolenProjectManager().writeVessel(file.ini(), MarvolenProject{});
    EXPECT_EQ(file.get("VESSEL", "dflt_source_sep"), "50.000000");
    EXPECT_EQ(readVessel(file).vessel.dflt_source_sep, 50);

    // The fraction is cut towards zero, so -2.5 gives -2 and not -3. Text that is not a number
    // gives 0, not the default 50, and 1e12 is held at the largest 32-bit integer instead of
    // overflowing.
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"37.9", 37}, {"-2.5", -2}, {"12", 12}, {"many", 0}, {"1e12", 2147483647}};
    for (const auto& [text, expected] : cases) {
        file.set("VESSEL", "dflt_source_sep", text);
        EXPECT_EQ(readVessel(file).vessel.dflt_source_sep, expected) << text;
    }
}

TEST(VesselSection, ListsAreWrittenBeforeTheirDefaultsAndKeepEightDecimals)
{
    Scratch file;
    MarvolenProject project;
    // The ninth decimal is lost: 12.123456785 is stored as 12.12345679, and the read below is
    // compared with that rounded number. The streamer's 1.0e-8 is one unit in the last stored
    // place, so it survives.
    project.vessel.sources = {{4, 12.123456785, -0.5}};
    project.vessel.streamers = {{9, 240, -37.55555555, 1.0e-8}, {10, 0, 0.0, 0.0}};
    MarvolenProjectManager().writeVessel(file.ini(), project);
    EXPECT_EQ(file.get("VESSEL", "SourceDefinitionCount"), "1");
    EXPECT_EQ(file.get("VESSEL", "SourceDefinition_id_0"), "4");
    EXPECT_EQ(file.get("VESSEL", "SourceDefinition_X_0"), "12.12345679");
    EXPECT_EQ(file.get("VESSEL", "SourceDefinition_Y_0"), "-0.50000000");
    EXPECT_EQ(file.get("VESSEL", "StreamerDefinitionCount"), "2");
    EXPECT_EQ(file.get("VESSEL", "StreamerDefinition_num_rx_0"), "240");
    EXPECT_EQ(file.get("VESSEL", "StreamerDefinition_X_0"), "-37.55555555");
    EXPECT_EQ(file.get("VESSEL", "StreamerDefinition_Y_0"), "0.00000001");

    const MarvolenProject read = readVessel(file);
    ASSERT_EQ(read.vessel.sources.size(), 1u);
    EXPECT_DOUBLE_EQ(read.vessel.sources[0].X, 12.12345679);
    ASSERT_EQ(read.vessel.streamers.size(), 2u);
    EXPECT_EQ(read.vessel.streamers[0], (StreamerDefinition{9, 240, -37.55555555, 1.0e-8}));
    // The scalars are read as they are and do not rebuild the lists.
    EXPECT_EQ(read.vessel.dflt_num_sources, 2);
    EXPECT_EQ(read.vessel.dflt_num_streamers, 1);
}

TEST(VesselSection, EmptySectionGivesNoSourcesAndNoStreamers)
{
    Scratch file;
    // This key makes the section exist while no streamer key does. The streamer count then falls
    // to 0, unlike the 1 read back from a written project, but the start id and the separation
    // still get their defaults.
    file.set("VESSEL", "SourceDefinitionCount", "0");
    const VesselParms vessel = readVessel(file).vessel;
    EXPECT_TRUE(vessel.sources.empty());
    EXPECT_TRUE(vessel.streamers.empty());
    EXPECT_EQ(vessel.dflt_num_streamers, 0);
    EXPECT_EQ(vessel.dflt_streamer_start_id, 1);
    EXPECT_EQ(vessel.streamer_sep, 100.0);
}

TEST(VesselSection, OlderStreamerKeysRebuildTheList)
{
    Scratch file;
    file.set("VESSEL", "num_streamers", "4");
    file.set("VESSEL", "streamer_sep", "75");
    // The start id 7 and the 33 receivers are there to be ignored: the rebuild takes the count and
    // the separation from the file, but numbers streamers from 1 and gives them no receivers, and
    // the scalars follow the rebuilt list.
    file.set("VESSEL", "dflt_streamer_start_id", "7");
    file.set("VESSEL", "dflt_num_rx_per_streamer", "33");
    const VesselParms vessel = readVessel(file).vessel;
    VesselParms expected;
    expected.setStreamerDefaults(4, 1, 0, 75.0, 0.0);
    EXPECT_EQ(vessel.streamers, expected.streamers);
    ASSERT_EQ(vessel.streamers.size(), 4u);
    // The streamers are centred on zero with the first at the positive end: four of them 75 apart
    // span 225, so X runs from 112.5 down to -112.5.
    EXPECT_EQ(vessel.streamers[0].X, 112.5);
    EXPECT_EQ(vessel.streamers[3].X, -112.5);
    EXPECT_EQ(vessel.dflt_num_streamers, 4);
    EXPECT_EQ(vessel.dflt_streamer_start_id, 1);
    EXPECT_EQ(vessel.dflt_num_rx_per_streamer, 0);
    EXPECT_EQ(vessel.streamer_sep, 75.0);
}

TEST(VesselSection, OlderStreamerKeysOfA4DBaseProject)
{
    // One file variant and its expected streamers. rxInterval is text because it is stored as the
    // key's value exactly as given.
    struct Case {
        int surveyType;
        bool is4DBase;
        const char* rxInterval;
        std::int32_t rxPerStreamer;
        double yOffset;
    };
    // For the first case, 6000 / 12.5 gives 480 receivers. The sources lie at -200 and -300, so
    // their mean of -250 less the layback of 100 gives the offset -350. An interval of 0.000001
    // would give 6000000000 receivers, which is held at the 32-bit maximum. The offset does not
    // depend on the interval, so it stays -350 even when the receiver count is 0.
    const Case cases[]{
        {0, true, "12.5", 480, -350.0},
        // Without a receiver interval there is nothing to divide by.
        {0, true, "0", 0, -350.0},
        {0, true, "0.000001", 2147483647, -350.0},
        // Only a 3D survey is a 4D base.
        {3, true, "12.5", 0, 0.0},
        {0, false, "12.5", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rxInterval);
        Scratch file;
        file.set("VESSEL", "SourceDefinitionCount", "2");
        // The two sources have only their Y keys, which is enough for both to be read and to take
        // part in the offset.
        file.set("VESSEL", "SourceDefinition_Y_0", "-200");
        file.set("VESSEL", "SourceDefinition_Y_1", "-300");
        file.set("VESSEL", "num_streamers", "2");
        file.set("VESSEL", "streamer_sep", "100");
        file.set("VESSEL", "layback_4d", "100");
        file.set("VESSEL", "streamer_len_4d", "6000");
        file.set("VESSEL", "rx_interval", c.rxInterval);
        const VesselParms vessel = readVessel(file, c.surveyType, c.is4DBase).vessel;
        ASSERT_EQ(vessel.streamers.size(), 2u);
        // The second streamer is checked because the receiver count and the offset have to reach
        // the whole list, not just its first entry.
        EXPECT_EQ(vessel.streamers[1].num_rx, c.rxPerStreamer);
        EXPECT_EQ(vessel.streamers[1].Y, c.yOffset);
        EXPECT_EQ(vessel.dflt_streamer_Y_offset, c.yOffset);
    }
}

TEST(VesselSection, OlderKeysAreNeverWritten)
{
    Scratch file;
    file.set("VESSEL", "num_streamers", "3");
    // Reading as a 4D base picks the case in which the layback and length keys are used, so their
    // absence after the write holds there too.
    MarvolenProject project = readVessel(file, 0, true);
    MarvolenProjectManager().writeVessel(file.ini(), project);
    EXPECT_EQ(file.get("VESSEL", "StreamerDefinitionCount"), "3");
    EXPECT_FALSE(file.has("VESSEL", "layback_4d"));
    EXPECT_FALSE(file.has("VESSEL", "streamer_len_4d"));
    // The key stays from the older file but a list now takes precedence.
    file.set("VESSEL", "num_streamers", "8");
    EXPECT_EQ(readVessel(file).vessel.streamers.size(), 3u);
}

TEST(VesselSection, ForgedCountsAreHeldToTheEntriesPresent)
{
    Scratch file;
    // Reading walks the entries and stops at the first index without keys. Entry 0 has an id,
    // entry 1 has only an X, which is enough to count, and entry 2 has nothing, so two sources
    // result. Trusting the count would mean building two billion entries.
    file.set("VESSEL", "SourceDefinitionCount", "2000000000");
    file.set("VESSEL", "SourceDefinition_id_0", "1");
    file.set("VESSEL", "SourceDefinition_X_1", "5");
    file.set("VESSEL", "SourceDefinition_id_3", "4");  // after a gap: not reached
    file.set("VESSEL", "StreamerDefinitionCount", "2147483647");
    file.set("VESSEL", "StreamerDefinition_id_0", "1");
    VesselParms vessel = readVessel(file).vessel;
    EXPECT_EQ(vessel.sources.size(), 2u);
    EXPECT_EQ(vessel.streamers.size(), 1u);

    // The older form has no entries: its count is held to the longest list
    // a file holds.
    Scratch older;
    // With no entries to walk, the limit is a fixed 100 streamers. A negative count gives an empty
    // list.
    older.set("VESSEL", "num_streamers", "2000000000");
    EXPECT_EQ(readVessel(older).vessel.streamers.size(), 100u);
    older.set("VESSEL", "num_streamers", "-5");
    EXPECT_TRUE(readVessel(older).vessel.streamers.empty());

    // A negative count reads as no entries.
    file.set("VESSEL", "SourceDefinitionCount", "-1");
    EXPECT_TRUE(readVessel(file).vessel.sources.empty());
}

TEST(VesselSection, StreamerListPresentByItsFirstEntryAlone)
{
    // A list counts as present when its "_0" entry exists, even without the
    // count; the count then reads 0.
    Scratch file;
    // The key is the name of the count with _0 added, not StreamerDefinition_id_0. Its presence
    // alone shuts out the older num_streamers, so the four streamers are not rebuilt.
    file.set("VESSEL", "StreamerDefinitionCount_0", "1");
    file.set("VESSEL", "num_streamers", "4");
    EXPECT_TRUE(readVessel(file).vessel.streamers.empty());
}

TEST(GeodeticSection, TextsAndCodesReadBack)
{
    Scratch file;
    file.set("GEODETIC", "crs_id_1", "  ED50 UTM31  ");
    file.set("GEODETIC", "selected_crs_code", "23031");
    // A flag is true for a non-zero integer, so -1 switches the second system on.
    file.set("GEODETIC", "second_crs_active", "-1");
    file.reopen();
    MarvolenProject project;
    MarvolenProjectManager().readGeodetic(file.ini(), project);
    EXPECT_EQ(project.geodetic.crs_id_1, "ED50 UTM31");  // values are trimmed
    EXPECT_EQ(project.geodetic.selected_crs_code, 23031);
    EXPECT_TRUE(project.geodetic.second_crs_active);
}

}  // namespace

#include "import/kestine/KestineProjectImporter.h"

#include "KestineTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace KestineImportFlowTest {

using KestineTest::storedVersion;
using KestineTest::Workspace;

// Imports the text as a .ppf into the workspace's project.
void importText(Workspace& ws, const std::string& text, App::KestineProjectImporter& importer)
{
    ASSERT_TRUE(importer.importProject(ws.write("survey.ppf", text), ws.target));
}

bool hasWarning(const App::KestineProjectImporter& importer, const std::string& part)
{
    for (const std::string& w : importer.messages().warnings())
        if (w.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(KestineImport, WorkedExampleStoresEveryVersionAndOpensAtTheCurrentOne)
{
    Workspace ws;
    const std::string ppf = ws.copy("worked.ppf", "survey.ppf");
    ws.target.shot_points.record_type = 0;
    ws.target.plot_edit.infill_lines_separation = 321.0;  // not a Kestine field
    App::KestineProjectImporter importer;
    ASSERT_TRUE(importer.importProject(ppf, ws.target));

    const std::string file = ws.target.project_file_path;
    const MarvolenProject v1 = storedVersion(file, 1);
    EXPECT_EQ(v1.general.survey_type, 2);
    EXPECT_EQ(v1.bin_grid.polygon_alignment, 1);  // OBN: bin centres
    EXPECT_EQ(v1.shot_points.record_type, 2);
    EXPECT_EQ(v1.line_name.name, "L1");
    EXPECT_EQ(v1.geodetic.crs_id_1, "<<ED50>>");

    const MarvolenProject v2 = storedVersion(file, 2);
    EXPECT_EQ(v2.bin_grid.bin_len, 12.5);
    EXPECT_EQ(v2.bin_grid.polygon_alignment, 0);
    EXPECT_EQ(v2.shot_points.record_type, 2);  // an absent "Record" keeps version 1's
    EXPECT_EQ(v2.line_name.name, "");          // an absent key takes its default, not version 1's value

    const MarvolenProject v3 = storedVersion(file, 3);
    EXPECT_EQ(v3.bin_grid.bin_len, 6.25);
    EXPECT_EQ(v3.bin_grid.i_inc, 1.0);
    EXPECT_EQ(v3.bin_grid.j_inc, 1.0);
    EXPECT_EQ(v3.shot_points.inc, 1.0);
    EXPECT_EQ(v3.shot_points.interval, 1.0);
    EXPECT_EQ(v3.geometry.min_segment_gap, 500.0);
    EXPECT_EQ(v3.vessel.streamers.size(), 1u);
    EXPECT_EQ(v3.vessel.streamer_sep, 0.0);
    EXPECT_EQ(v3.vessel.dflt_streamer_Y_offset, 100.0);
    EXPECT_TRUE(v3.vessel.sources.empty());
    EXPECT_EQ(v3.shot_points.instrument_code_rcvr, 'R');
    EXPECT_EQ(v3.output.sps_format_revision, -1);
    EXPECT_TRUE(v3.output.output_shapefile_polylineM && v3.output.legs_as_separate_lines_in_polylineM &&
                v3.output.output_shapefile_pointM && v3.output.output_shapefile_survey_polygon);
    EXPECT_TRUE(v3.output.output_report_pdf && v3.output.output_report_txt);
    EXPECT_EQ(v3.output.shapefile_output_sp_interval, 1);
    EXPECT_EQ(v3.output.shapefile_output_label_interval, 1);
    EXPECT_TRUE(v3.line_name.include_dir_in_linename);
    EXPECT_EQ(v3.obn.receiver_file_parms.size(), 1u);
    EXPECT_EQ(v3.plot_edit.infill_lines_separation, 321.0);

    EXPECT_EQ(ws.target.current_version, 2);
    EXPECT_EQ(ws.target.max_version, 3);
    EXPECT_EQ(ws.target.bin_grid.bin_len, 12.5);
    App::IniSettings ini(file, true);
    EXPECT_EQ(ini.readInteger("VERSION", "current_version", 0), 2);
    EXPECT_EQ(ini.readInteger("VERSION", "max_version", 0), 3);
    EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();
}

TEST(KestineImport, FileShapesWithoutOddities)
{
    struct Case {
        const char* label;
        const char* ppf;
        std::int32_t current;
        std::int32_t storedVersions;  // highest version section in the project file
    };
    const Case cases[] = {
        {"no VERSION section: one version from the bare sections", "[General]\nBinLen=20\n[2_General]\nBinLen=30\n",
         1, 1},
        {"MaxVersion 0 stores nothing and reads back", "[VERSION]\nVersion=1\nMaxVersion=0\n[General]\nBinLen=20\n",
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Workspace ws;
        App::KestineProjectImporter importer;
        importText(ws, c.ppf, importer);
        EXPECT_EQ(ws.target.current_version, c.current);
        App::IniSettings ini(ws.target.project_file_path, true);
        EXPECT_EQ(ini.sectionExists("GENERAL"), c.storedVersions >= 1);
        EXPECT_FALSE(ini.sectionExists("2_GENERAL"));
        if (c.storedVersions >= 1) {
            EXPECT_EQ(storedVersion(ws.target.project_file_path, 1).bin_grid.bin_len, 20.0);
        }
    }
}

// Only the versions the file holds sections for are imported, under their
// own numbers; a version number beyond what a project holds is refused.
// A lone high section once made that many versions (20,000 took 93 s and a
// 166 MB project file; 2,000,000 did not end).
TEST(KestineImport, OnlyTheVersionsWithSectionsAreImported)
{
    struct Stored {
        std::int32_t version;
        double binLength;
    };
    struct Case {
        const char* label;
        const char* ppf;
        std::vector<Stored> stored;  // highest version first
        std::int32_t current;
        std::vector<const char*> warnings;
    };
    const Case cases[] = {
        {"gaps keep their numbers",
         "[VERSION]\nVersion=4\nMaxVersion=5\n[General]\nBinLen=20\n[2_General]\nBinLen=30\n"
         "[4_General]\nBinLen=40\n",
         {{4, 40.0}, {2, 30.0}, {1, 20.0}},
         4,
         {"\"MaxVersion\" 5 is beyond the versions the file holds, the last of which is 4.",
          "1 version from 1 to 4 has no sections in the file and is not imported."}},
        {"one high section",
         "[VERSION]\nVersion=3000\nMaxVersion=3000\n[General]\nBinLen=20\n[3000_General]\nBinLen=30\n",
         {{3000, 30.0}, {1, 20.0}},
         3000,
         {"2998 versions from 1 to 3000 have no sections in the file and are not imported."}},
        {"beyond the project's highest version",
         "[VERSION]\nVersion=20000\nMaxVersion=20000\n[General]\nBinLen=20\n[20000_General]\nBinLen=30\n",
         {{1, 20.0}},
         1,
         {"1 version above 9999, the highest version number a project holds, is not imported.",
          "\"Version\" 20000 is not a version of the file: the project opens at version 1."}},
        {"two million", "[VERSION]\nMaxVersion=2000000\n[2000000_General]\nBinLen=30\n", {{1, 6.25}}, 1,
         {"1 version above 9999"}},
        {"sections above MaxVersion stay unread", "[General]\nBinLen=20\n[2_General]\nBinLen=30\n",
         {{1, 20.0}}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Workspace ws;
        App::KestineProjectImporter importer;
        importText(ws, c.ppf, importer);
        EXPECT_EQ(ws.target.current_version, c.current);
        EXPECT_EQ(ws.target.max_version, c.stored.front().version);
        std::vector<std::int32_t> listed;
        for (const Stored& v : c.stored)
            listed.push_back(v.version);
        EXPECT_EQ(MarvolenProjectManager().listVersions(ws.target), listed);
        std::size_t generalSections = 0;
        for (const std::string& name : App::IniSettings(ws.target.project_file_path, true).sectionNames())
            if (name.ends_with("GENERAL"))
                ++generalSections;
        EXPECT_EQ(generalSections, c.stored.size());
        for (const Stored& v : c.stored)
            EXPECT_EQ(storedVersion(ws.target.project_file_path, v.version).bin_grid.bin_len, v.binLength)
                << "version " << v.version;
        for (const char* warning : c.warnings)
            EXPECT_TRUE(hasWarning(importer, warning)) << warning << "\n" << importer.messages().warningsText();
        if (c.warnings.empty()) {
            EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();
        }
    }
}

TEST(KestineImport, MissingProjectFileFailsAndLeavesTheProjectUntouched)
{
    Workspace ws;
    ws.target.bin_grid.bin_len = 99.0;
    const MarvolenProject before = ws.target;
    for (const std::string& path : {ws.folder.path("kestine/absent.ppf"), ws.folder.path("nowhere/absent.ppf"),
                                    ws.folder.path("kestine"), std::string()}) {
        SCOPED_TRACE(path);
        App::KestineProjectImporter importer;
        EXPECT_FALSE(importer.importProject(path, ws.target));
        EXPECT_TRUE(ws.target == before);
        EXPECT_FALSE(std::filesystem::exists(ws.target.project_file_path));
    }
    EXPECT_FALSE(std::filesystem::exists(ws.folder.path("nowhere")));  // no folder made for a read
}

TEST(KestineImport, HostileFileFinishesAtOnceWithWarnings)
{
    Workspace ws;
    const std::string ppf = ws.copy("hostile.ppf", "hostile.ppf");
    ws.write("poly.txt", "1,2\n");
    const auto start = std::chrono::steady_clock::now();
    App::KestineProjectImporter importer;
    ASSERT_TRUE(importer.importProject(ppf, ws.target));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));  // a cap, not a speed goal

    EXPECT_EQ(ws.target.max_version, 2);  // the highest version with sections
    EXPECT_EQ(ws.target.current_version, 1);
    EXPECT_TRUE(hasWarning(importer, "\"MaxVersion\" 2147483647"));
    EXPECT_TRUE(hasWarning(importer, "\"Version\" 99"));
    EXPECT_TRUE(hasWarning(importer, "\"SourceInfoCount\" 100000000"));
    EXPECT_TRUE(hasWarning(importer, "\"ExclusionPolyFileCount\" 100000000"));
    EXPECT_TRUE(hasWarning(importer, "\"GraphicsFilesCount\" 2147483647"));
    // Dates that are none keep the fields, silently.
    EXPECT_FALSE(hasWarning(importer, "date"));

    // Counts are capped: ten thousand sources, not a hundred million.
    const MarvolenProject v1 = storedVersion(ws.target.project_file_path, 1);
    ASSERT_EQ(v1.vessel.sources.size(), std::size_t{App::KestineProjectImporter::maxListCount});
    EXPECT_EQ(v1.vessel.sources[0].id, 7);
    EXPECT_EQ(v1.vessel.sources.back().id, -1);
    EXPECT_TRUE(hasWarning(importer, "\"SourceInfoCount\" 100000000 is more than 10000; only the first 10000 "
                                     "entries are read."));
    std::vector<PreplotPolygonParms> exclusions;
    {
        App::IniSettings ini(ppf, true);
        App::KestineProjectImporter reader;
        reader.setSectionNames(1);
        reader.readExclusionPolyFiles(ini, exclusions);
    }
    EXPECT_EQ(exclusions.size(), std::size_t{App::KestineProjectImporter::maxListCount});
    // The project file keeps the entries that name a file.
    ASSERT_EQ(v1.geometry.excl_polyfile_parms.size(), 2u);
    const std::string outside =
        (ws.folder.folder() / "kestine/../../x.txt").lexically_normal().string();
    EXPECT_EQ(v1.geometry.excl_polyfile_parms[0].DataFilePath, outside);
    EXPECT_TRUE(hasWarning(importer, "the file \"" + outside + "\" was not found"));
    // A drive path of the other machine: the file of that name beside the .ppf.
    EXPECT_EQ(v1.geometry.excl_polyfile_parms[1].DataFilePath, ws.folder.path("kestine/poly.txt"));
    EXPECT_TRUE(hasWarning(importer, "\"C:\\Data\\POLY.TXT\" was not found; \"" + ws.folder.path("kestine/poly.txt")));
    EXPECT_EQ(v1.geometry.excl_polyfile_parms[1].Delimiter, "^T");
    ASSERT_EQ(v1.graphics.graphics_files.size(), 1u);
    EXPECT_EQ(v1.graphics.graphics_files[0].path, "C:/Data/missing.shp");
    EXPECT_TRUE(hasWarning(importer, "the file \"C:/Data/missing.shp\" was not found"));
}

}  // namespace KestineImportFlowTest

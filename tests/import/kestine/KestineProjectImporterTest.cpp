/*
 * Runs whole imports and checks what they leave behind. Each test gives importProject a .ppf file
 * and the workspace's target project, then compares three results: the target in memory, which
 * holds the version the project opens at, the versions stored in the project file, and the
 * importer's messages. Versions other than the open one can be seen only through the project file,
 * so the tests read them back with storedVersion. Refused imports are checked from the other side:
 * the target must equal a copy taken before the call, or no project file may exist. Most tests run
 * a table of cases, with a fresh workspace and importer for each case.
 */
#include "import/kestine/KestineProjectImporter.h"

#include "KestineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

namespace KestineImportFlowTest {

using KestineTest::storedVersion;
using KestineTest::Workspace;

// Imports the text as a .ppf into the workspace's project.
void importText(Workspace& ws, const std::string& text, App::KestineProjectImporter& importer)
{
    // A fatal assertion leaves only this helper, not the test that called it, so after a failed
    // import the caller's own checks still run, against a target that was not filled.
    ASSERT_TRUE(importer.importProject(ws.write("survey.ppf", text), ws.target));
}

// The part is matched anywhere in a warning, with case and punctuation counting. A call with a
// short part proves only that some warning mentions it; tests that care about the exact list
// compare warnings() instead.
bool hasWarning(const App::KestineProjectImporter& importer, const std::string& part)
{
    for (const std::string& w : importer.messages().warnings())
        if (w.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(KestineImport, WorkedExampleStoresEveryVersionAndOpensAtTheCurrentOne)
{
    // Two fields are set before the import so that their later values show where they came from.
    // Record type 0 must turn into the 2 that version 1 stores, while the 321.0 must come through
    // unchanged.
    Workspace ws;
    const std::string ppf = ws.copy("worked.ppf", "survey.ppf");
    ws.target.shot_points.record_type = 0;
    ws.target.plot_edit.infill_lines_separation = 321.0;  // not a Kestine field
    App::KestineProjectImporter importer;
    ASSERT_TRUE(importer.importProject(ppf, ws.target));

    const std::string file = ws.target.project_file_path;
    // Versions 1 and 3 are not in the target after the import, which opens at version 2, so all
    // three are read back from the project file in the same way.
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
    // The value set on the target before the import is still there in the last version stored, so
    // fields that the .ppf does not describe have to be carried through the reading of each
    // version.
    EXPECT_EQ(v3.plot_edit.infill_lines_separation, 321.0);

    // The project opens at version 2 although version 3 is the highest. The target must hold
    // version 2's bin length of 12.5 and not the 6.25 of version 3.
    EXPECT_EQ(ws.target.current_version, 2);
    EXPECT_EQ(ws.target.max_version, 3);
    EXPECT_EQ(ws.target.bin_grid.bin_len, 12.5);
    // The project file must name the same current and highest version as the target in memory, or
    // the project would open elsewhere the next time it is loaded.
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
    // Sections without a number belong to version 1 and "2_" marks those of version 2. Without
    // MaxVersion only version 1 is read, so the 30 in [2_General] must not turn up. With
    // MaxVersion 0 or below the import still succeeds and the current version is 1, but no version
    // is stored.
    const Case cases[] = {
        {"no VERSION section: one version from the bare sections", "[General]\nBinLen=20\n[2_General]\nBinLen=30\n",
         1, 1},
        {"MaxVersion 0 stores nothing and reads back", "[VERSION]\nVersion=1\nMaxVersion=0\n[General]\nBinLen=20\n",
         1, 0},
        {"a negative MaxVersion as 0", "[VERSION]\nMaxVersion=-3\n[General]\nBinLen=20\n", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Workspace ws;
        App::KestineProjectImporter importer;
        importText(ws, c.ppf, importer);
        EXPECT_EQ(ws.target.current_version, c.current);
        App::IniSettings ini(ws.target.project_file_path, true);
        // In the project file the section names are in capitals, and version 1 again has no
        // number: GENERAL for version 1, 2_GENERAL for version 2.
        EXPECT_EQ(ini.sectionExists("GENERAL"), c.storedVersions >= 1);
        EXPECT_FALSE(ini.sectionExists("2_GENERAL"));
        // With no version stored there is no section to read a bin length from, so this check is
        // left to the case that stores one.
        if (c.storedVersions >= 1) {
            EXPECT_EQ(storedVersion(ws.target.project_file_path, 1).bin_grid.bin_len, 20.0);
        }
    }
}

// An expected version with the bin length it must hold. The tables give each version of a case its
// own length, so a version stored under another's number shows up as a wrong length.
struct StoredBinLength {
    std::int32_t version;
    double binLength;
};

// The versions listed in the project file, highest first, and the number
// of its version sections.
void expectStoredVersions(const Workspace& ws, const std::vector<StoredBinLength>& stored)
{
    // The comparison with listVersions takes order into account, so the expected versions must be
    // passed highest first.
    std::vector<std::int32_t> listed;
    for (const StoredBinLength& v : stored)
        listed.push_back(v.version);
    EXPECT_EQ(MarvolenProjectManager().listVersions(ws.target), listed);
    // Counting the sections finds versions that were written but are not listed. Version 1's
    // section is plain GENERAL and does not end in "_GENERAL", so only versions above 1 count on
    // both sides: for versions 4, 2 and 1 the number is 2.
    std::size_t generalSections = 0;
    for (const std::string& name : App::IniSettings(ws.target.project_file_path, true).sectionNames())
        if (name.ends_with("_GENERAL"))
            ++generalSections;
    EXPECT_EQ(generalSections, std::count_if(stored.begin(), stored.end(),
                                             [](const StoredBinLength& v) { return v.version > 1; }));
    for (const StoredBinLength& v : stored)
        EXPECT_EQ(storedVersion(ws.target.project_file_path, v.version).bin_grid.bin_len, v.binLength)
            << "version " << v.version;
}

// The versions from 1 to MaxVersion that have sections are imported under
// their own numbers; one without sections is not made, and is told of, so
// that a runaway MaxVersion makes no thousands of versions of defaults.
TEST(KestineImport, VersionsWithSectionsAreImported)
{
    struct Case {
        const char* label;
        const char* ppf;
        std::vector<StoredBinLength> stored;  // highest version first
        std::int32_t current;
        std::vector<const char*> warnings;
    };
    // Where "Version" names no imported version, these cases open at the lowest one there is: 1
    // when versions 1 and 3 or 1 and 2 exist, 9999 when that is the only one. An absent "Version"
    // counts as 1, which is why the second case is warned of a version 1 that its file never
    // mentions.
    const Case cases[] = {
        {"versions without sections are not made",
         "[VERSION]\nVersion=4\nMaxVersion=5\n[General]\nBinLen=20\n[2_General]\nBinLen=30\n"
         "[4_General]\nBinLen=40\n",
         {{4, 40.0}, {2, 30.0}, {1, 20.0}},
         4,
         {"Versions 3 and 5 of 1 to 5 have no sections in the file and are not imported."}},
        {"only the highest version has sections",
         "[VERSION]\nMaxVersion=9999\n[9999_General]\nBinLen=40\n[9999_ExclusionPolyFiles_0]\n",
         {{9999, 40.0}},
         9999,
         {"Versions 1 to 9998 of 1 to 9999 have no sections in the file and are not imported.",
          "\"Version\" 1 is not a version of the file: the project opens at version 9999."}},
        {"a current version without sections",
         "[VERSION]\nVersion=2\nMaxVersion=3\n[General]\nBinLen=20\n[3_Geometry]\n[3_General]\nBinLen=30\n",
         {{3, 30.0}, {1, 20.0}},
         1,
         {"Version 2 of 1 to 3 has no sections in the file and is not imported.",
          "\"Version\" 2 is not a version of the file: the project opens at version 1."}},
        {"a current version beyond MaxVersion",
         "[VERSION]\nVersion=7\nMaxVersion=2\n[General]\nBinLen=20\n[2_General]\nBinLen=30\n",
         {{2, 30.0}, {1, 20.0}},
         1,
         {"\"Version\" 7 is not a version of the file: the project opens at version 1."}},
        {"sections above MaxVersion stay unread", "[General]\nBinLen=20\n[2_General]\nBinLen=30\n",
         {{1, 20.0}}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Workspace ws;
        App::KestineProjectImporter importer;
        importText(ws, c.ppf, importer);
        EXPECT_EQ(ws.target.current_version, c.current);
        // The highest version is the highest one imported, not MaxVersion: the first case has
        // MaxVersion 5 but ends at 4. Taking it from front() relies on the list being ordered
        // highest first and not empty.
        EXPECT_EQ(ws.target.max_version, c.stored.front().version);
        expectStoredVersions(ws, c.stored);
        // The texts become std::string so that they are compared by content and not by pointer.
        // The whole list must match, so a missing, additional or reordered warning fails the case.
        std::vector<std::string> expected(c.warnings.begin(), c.warnings.end());
        EXPECT_EQ(importer.messages().warnings(), expected);
    }
}

// The versions without sections are named, a run of them by its ends, the
// first ten entries named and the rest counted.
TEST(KestineImport, VersionsWithoutSectionsAreNamed)
{
    // Version 1 comes from the bare [General] and the loop adds the odd versions 3 to 29. The even
    // versions 2 to 30 are then missing, fifteen single entries: 2 to 20 are the ten that are
    // named, and 22 to 30 are the "5 more".
    std::string oddVersions = "[VERSION]\nMaxVersion=30\n[General]\n";
    for (int v = 3; v <= 29; v += 2)
        oddVersions += "[" + std::to_string(v) + "_General]\n";
    const struct {
        std::string ppf;
        const char* warning;
    } cases[] = {
        {"[VERSION]\nMaxVersion=3\n[General]\n[2_General]\n",
         "Version 3 of 1 to 3 has no sections in the file and is not imported."},
        {"[VERSION]\nMaxVersion=9\n[2_General]\n[3_Geometry]\n[7_General]\n",
         "Versions 1, 4 to 6, 8 and 9 of 1 to 9 have no sections in the file and are not imported."},
        {oddVersions, "Versions 2, 4, 6, 8, 10, 12, 14, 16, 18, 20 and 5 more of 1 to 30 have no sections in the file "
                      "and are not imported."},
    };
    // In the second case versions 2, 3 and 7 have sections, version 3 by [3_Geometry] alone. The
    // gaps are 1, then 4 to 6 as a run, then 8 and 9, where two neighbours are named one by one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ppf);
        Workspace ws;
        App::KestineProjectImporter importer;
        importText(ws, c.ppf, importer);
        // Only the first warning is compared, since others can follow it: in the second case
        // version 1 is missing too, so the absent "Version" also names no version of the file.
        EXPECT_EQ(importer.messages().warnings().front(), c.warning);
    }
}

// A file cut inside a version, with garbage after it: the version is
// imported as far as it reads, and named.
TEST(KestineImport, AVersionNotReadWholeIsNamed)
{
    Workspace ws;
    App::KestineProjectImporter importer;
    // The text stops in the middle of a key with no line break, so the garbage added next
    // continues that same line.
    std::string text = "[VERSION]\r\nVersion=1\r\nMaxVersion=2\r\n[General]\r\nFirstSPNum=1001\r\n"
                       "; a comment\r\nLineName=L1\r\n[2_General]\r\nFirstSPNum=2001\r\nLineNa";
    // The length is given because the literal starts with a zero byte, where a conversion from a
    // plain C string would stop and add nothing. The 18 bytes include the zero that ends the
    // literal.
    text += std::string("\0\x13\xff\xfegarbage\n\x01\x02=\x03\n", 18);
    importText(ws, text, importer);
    EXPECT_EQ(ws.target.max_version, 2);
    EXPECT_EQ(storedVersion(ws.target.project_file_path, 1).shot_points.first_num, 1001);
    EXPECT_EQ(storedVersion(ws.target.project_file_path, 2).shot_points.first_num, 2001);
    // Version 1 holds a comment line and is not warned of, so a comment is not counted among the
    // lines that are not a value.
    const std::vector<std::string> expected = {
        "Version 2 could not be read whole: the section \"2_General\" holds 2 lines that are not a value (the file "
        "may be cut or damaged). Check the settings of version 2."};
    EXPECT_EQ(importer.messages().warnings(), expected);
}

TEST(KestineImport, MissingProjectFileFailsAndLeavesTheProjectUntouched)
{
    Workspace ws;
    // The 99.0 makes the target differ from a fresh one, so an import that reset the project
    // before failing would be caught by the comparison.
    ws.target.bin_grid.bin_len = 99.0;
    const MarvolenProject before = ws.target;
    // Four ways of having no file to read: a missing file name, a missing folder, the name of the
    // folder the .ppf files are written to, and an empty path.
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
    // This file has to exist before the import, because the import looks for data files while it
    // reads. The .ppf names it as C:\Data\POLY.TXT, so it is found by its name alone and
    // regardless of case.
    ws.write("poly.txt", "1,2\n");
    App::KestineProjectImporter importer;
    ASSERT_TRUE(importer.importProject(ppf, ws.target));

    // MaxVersion is cut to the 9999 versions a project holds, and of those
    // the two with sections are imported: no thousands of versions of
    // defaults (that took seconds and a file of 90 MB).
    EXPECT_EQ(ws.target.max_version, 2);
    EXPECT_EQ(ws.target.current_version, 1);
    EXPECT_EQ(MarvolenProjectManager().listVersions(ws.target), (std::vector<std::int32_t>{2, 1}));
    EXPECT_LT(std::filesystem::file_size(ws.target.project_file_path), 2'000'000u);
    EXPECT_EQ(storedVersion(ws.target.project_file_path, 2).general.survey_type, 0);
    EXPECT_TRUE(hasWarning(importer, "\"MaxVersion\" 2147483647 is more than 9999, the highest version number a "
                                     "project holds: no version above 9999 is imported."));
    // The missing versions are counted up to the cut value 9999, not up to the 2147483647 in the
    // file.
    EXPECT_TRUE(hasWarning(importer, "Versions 3 to 9999 of 1 to 9999 have no sections in the file and are not "
                                     "imported."));
    EXPECT_TRUE(hasWarning(importer, "\"Version\" 99 is not a version of the file: the project opens at version 1."));
    EXPECT_TRUE(hasWarning(importer, "\"SourceInfoCount\" 100000000"));
    EXPECT_TRUE(hasWarning(importer, "\"ExclusionPolyFileCount\" 100000000"));
    EXPECT_TRUE(hasWarning(importer, "\"GraphicsFilesCount\" 2147483647"));
    // Dates that are none keep the fields, silently.
    EXPECT_FALSE(hasWarning(importer, "date"));

    // Counts are capped: ten thousand sources, not a hundred million.
    const MarvolenProject v1 = storedVersion(ws.target.project_file_path, 1);
    // The assertion is fatal because the next lines index the list. Entry 0 has the ID 7 from the
    // file, while the last entry has -1, the ID of an entry that the file does not describe.
    ASSERT_EQ(v1.vessel.sources.size(), std::size_t{App::KestineProjectImporter::maxListCount});
    EXPECT_EQ(v1.vessel.sources[0].id, 7);
    EXPECT_EQ(v1.vessel.sources.back().id, -1);
    EXPECT_TRUE(hasWarning(importer, "\"SourceInfoCount\" 100000000 is more than 10000; only the first 10000 "
                                     "entries are read."));
    std::vector<PreplotPolygonParms> exclusions;
    {
        // Reads the same list again without storing it, to show that the two entries are the
        // result of the reading and not of saving. setSectionNames(1) has to come first, since
        // readExclusionPolyFiles is given no version and the section names depend on it.
        App::IniSettings ini(ppf, true);
        App::KestineProjectImporter reader;
        reader.setSectionNames(1);
        reader.readExclusionPolyFiles(ini, exclusions);
    }
    // Of the ten thousand entries read, those that name a file.
    EXPECT_EQ(exclusions.size(), 2u);
    ASSERT_EQ(v1.geometry.excl_polyfile_parms.size(), 2u);
    // The path climbs out of the workspace: for a workspace /t/w it comes to /t/x.txt. The import
    // keeps such a path in its normal form and warns that the file was not found, but does not
    // drop the entry.
    const std::string outside =
        (ws.folder.folder() / "kestine/../../x.txt").lexically_normal().string();
    EXPECT_EQ(v1.geometry.excl_polyfile_parms[0].DataFilePath, outside);
    EXPECT_TRUE(hasWarning(importer, "the file \"" + outside + "\" was not found"));
    // A drive path of the other machine: the file of that name beside the .ppf.
    EXPECT_EQ(v1.geometry.excl_polyfile_parms[1].DataFilePath, ws.folder.path("kestine/poly.txt"));
    EXPECT_TRUE(hasWarning(importer, "\"C:\\Data\\POLY.TXT\" was not found; \"" + ws.folder.path("kestine/poly.txt")));
    EXPECT_EQ(v1.geometry.excl_polyfile_parms[1].Delimiter, "^T");
    // No file of this name was put beside the .ppf, so there is nothing to replace the drive path
    // with, and it is stored as it stands with a warning.
    ASSERT_EQ(v1.graphics.graphics_files.size(), 1u);
    EXPECT_EQ(v1.graphics.graphics_files[0].path, "C:/Data/missing.shp");
    EXPECT_TRUE(hasWarning(importer, "the file \"C:/Data/missing.shp\" was not found"));
}


// Random bytes, zeros, UTF-16 text or text without a Kestine section are no
// Kestine project: refused with the reason, the project untouched and no
// project file made.
TEST(KestineImport, FileWithoutAKestineSectionIsRefused)
{
    // As plain text this would be a valid project. The UTF-16 cases hold the same characters, so
    // they can only be refused for their encoding.
    const std::string project = "[VERSION]\r\nMaxVersion=1\r\n[General]\r\nBinLen=12.5\r\n";
    std::string utf16le = "\xff\xfe";
    std::string utf16leBare;
    // Each character is ASCII, so its UTF-16 form is the byte itself and a zero byte, the zero
    // second in little-endian order and first in big-endian. The bare variant lacks the byte-order
    // mark and must be recognised without it.
    for (const char c : project) {
        utf16le += std::string{c, '\0'};
        utf16leBare += std::string{c, '\0'};
    }
    std::string utf16be = "\xfe\xff";
    for (const char c : project)
        utf16be += std::string{'\0', c};
    // The seed is fixed and the sequence of mt19937 is set by the C++ standard, so the noise is
    // the same in each run and a failure can be repeated.
    std::mt19937 random(5);
    std::string noise;
    for (int i = 0; i < 3000; ++i)
        noise += static_cast<char>(random() & 0xff);
    const std::string noSection = "it holds no section of a Kestine Preplot project.";
    const std::string utf16 = "it is UTF-16 text, which is not read. Save it as UTF-8 or ANSI text and import it again.";
    // In the last case [12_Foo] has a version number but an unknown name, and [General2] only
    // begins like a known one. The key BinLen does not help either, as it stands in a section that
    // is not Kestine's.
    const struct {
        const char* label;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"random bytes", noise, noSection},
        {"zeros", std::string(4096, '\0'), noSection},
        {"empty", "", noSection},
        {"UTF-16 little-endian", utf16le, utf16},
        {"UTF-16 without a byte-order mark", utf16leBare, utf16},
        {"UTF-16 big-endian", utf16be, utf16},
        {"text with other sections", "[Settings]\nBinLen=12.5\n[12_Foo]\n[General2]\nx=1\n", noSection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Workspace ws;
        ws.target.bin_grid.bin_len = 99.0;
        const MarvolenProject before = ws.target;
        const std::string ppf = ws.write("survey.ppf", c.bytes);
        App::KestineProjectImporter importer;
        EXPECT_FALSE(importer.importProject(ppf, ws.target));
        // Exactly one error is expected. The reason is its last part, so a UTF-16 file must not be
        // reported as one that merely lacks sections.
        EXPECT_EQ(importer.messages().errors(),
                  std::vector<std::string>{"Error reading Kestine Preplot project file \"" + ppf + "\": " + c.reason});
        EXPECT_TRUE(ws.target == before);
        EXPECT_FALSE(std::filesystem::exists(ws.folder.path("project/imported.mvprj")));
        EXPECT_FALSE(std::filesystem::exists(ws.folder.path("project/imported.gpf")));
    }
    // One section the import knows is enough, whatever else the file holds.
    Workspace ws;
    App::KestineProjectImporter importer;
    // The line break before the section is needed because the noise need not end with one, and a
    // section name must start its line. The name has both a version number and a list index, and
    // still counts as known.
    EXPECT_TRUE(importer.importProject(ws.write("survey.ppf", noise + "\n[2_ExclusionPolyFiles_0]\n" + noise),
                                       ws.target));
}

// A value that does not read is named with the file, section and key, and
// the key's default is taken: "twelve" is no bin length of 0.
TEST(KestineImport, ValuesThatDoNotReadRefuseTheImportNamingTheirLine)
{
    // A value the file holds that does not read is no number of the file:
    // it is named with its line, section and key, and nothing is imported.
    struct Case {
        const char* label;
        const char* ppf;
        int line;
        const char* section;
        const char* key;
        const char* value;
        // The kind of value the key is read as. Lengths and increments may have a fraction;
        // counts, types, colours and switches must be whole numbers, so 2.5 is refused for
        // SurveyType though it would do for BinLen.
        const char* what;
    };
    const Case cases[] = {
        {"a word for a number", "[General]\nBinLen=twelve\n", 2, "General", "BinLen", "twelve", "a number"},
        {"a blank number", "[General]\nBinLen=\n", 2, "General", "BinLen", "", "a number"},
        {"a decimal comma", "[VERSION]\nMaxVersion=2\nVersion=2\n[General]\n[2_General]\nSPNumInc=2,5\n", 6,
         "2_General", "SPNumInc", "2,5", "a number"},
        {"a fraction for a whole number", "[General]\nSurveyType=2.5\n", 2, "General", "SurveyType", "2.5",
         "a whole number"},
        {"a word for a switch", "[ShapeFile]\nOutputPolygon=no\n", 2, "ShapeFile", "OutputPolygon", "no",
         "a whole number"},
        {"the number of versions", "[VERSION]\nMaxVersion=three\n[General]\n[2_General]\n", 2, "VERSION",
         "MaxVersion", "three", "a whole number"},
        {"a list count", "[SourceInfo]\nSourceInfoCount=2x\nSourceInfoID_0=4\n", 2, "SourceInfo", "SourceInfoCount",
         "2x", "a whole number"},
        {"a list entry", "[SourceInfo]\nSourceInfoCount=1\nSourceInfoID_0=4\nSourceInfoOffset_0=left\n", 4,
         "SourceInfo", "SourceInfoOffset_0", "left", "a number"},
        {"a data file's start record",
         "[ExclusionPolyFiles]\nExclusionPolyFileCount=1\n[ExclusionPolyFiles_0]\nDatafile=poly.txt\n"
         "StartRecord=first\n",
         5, "ExclusionPolyFiles_0", "StartRecord", "first", "a whole number"},
        {"a graphics colour", "[Graphics]\nGraphicsFilesCount=1\nGraphicsFileName_0=poly.txt\nGraphicsFileColour_0=red\n",
         4, "Graphics", "GraphicsFileColour_0", "red", "a whole number"},
        {"a node of the line direction",
         "[General]\nLineDirectionNode_Count=2\nLineDirectionNode_0=3\nLineDirectionNode_1=x\n", 4, "General",
         "LineDirectionNode_1", "x", "a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Workspace ws;
        // Some cases name this file as their data file. It exists so that the value under test is
        // the only thing wrong with them.
        ws.write("poly.txt", "1,2\n");
        const std::string ppf = ws.write("survey.ppf", c.ppf);
        App::KestineProjectImporter importer;
        EXPECT_FALSE(importer.importProject(ppf, ws.target));
        EXPECT_FALSE(std::filesystem::exists(ws.target.project_file_path));
        // One bad value gives two errors, the one that names it and a closing one that says
        // nothing was imported. A value such as "2x" is quoted whole and not read as 2.
        EXPECT_EQ(importer.messages().errors(),
                  (std::vector<std::string>{
                      "Error reading Kestine Preplot project file \"" + ppf + "\" at line " + std::to_string(c.line) +
                          ", section \"" + c.section + "\", key \"" + c.key + "\": \"" + c.value + "\" is not " +
                          c.what + ".",
                      "Nothing was imported: correct the values in the Kestine Preplot project file and import it "
                      "again."}));
    }

    // Values that read, with blanks, signs, exponents and hexadecimal, are
    // taken silently.
    {
        Workspace ws;
        App::KestineProjectImporter importer;
        // The exponent form comes to 12.5 after its blanks are ignored, 0x2 is read as 2, and a
        // switch is on for -1 as well, not only for 1.
        importText(ws, "[General]\nBinLen= 1.25e1 \nIInc=+2\nSurveyType=0x2\nOutputCMP=-1\n", importer);
        EXPECT_EQ(ws.target.bin_grid.bin_len, 12.5);
        EXPECT_EQ(ws.target.bin_grid.i_inc, 2.0);
        EXPECT_EQ(ws.target.general.survey_type, 2);
        EXPECT_TRUE(ws.target.output.output_cmp_lines_p190);
        EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();
    }

    // The first ten are named, the rest counted.
    std::string many = "[VERSION]\nMaxVersion=3\n";
    // Three versions with four bad values each make twelve. Ten are named, one line counts the
    // other two and one closes the list, which again makes twelve errors.
    for (const char* section : {"[General]\n", "[2_General]\n", "[3_General]\n"})
        many += std::string(section) + "BinLen=a\nBinWid=b\nIInc=c\nJInc=d\n";
    Workspace ws;
    App::KestineProjectImporter importer;
    EXPECT_FALSE(importer.importProject(ws.write("many.ppf", many), ws.target));
    const std::vector<std::string> errors = importer.messages().errors();
    ASSERT_EQ(errors.size(), 12u);
    EXPECT_NE(errors[9].find("at line 17, section \"3_General\", key \"JInc\": \"d\""), std::string::npos) << errors[9];
    EXPECT_EQ(errors[10], "2 more values could not be read.");
}

}  // namespace KestineImportFlowTest

/*
 * Checks how single parts of a .ppf are turned into project fields: record letters, data file
 * descriptions, lists, header lines and the client comments kept in a file of their own. Most
 * tests import a small text and look at the target, which then holds the version the project opens
 * at. Where storing would change a result, the importer's readers are called directly on the same
 * .ppf, and setSectionNames must be called before them to choose the version. Fields are often
 * given unusual values beforehand, so that a kept value can be told from a default.
 */
#include "import/kestine/KestineProjectImporter.h"

#include "foundation/DateTimeUtils.h"
#include "KestineTestSupport.h"

#include <gtest/gtest.h>

namespace KestineSubReaderTest {

using KestineTest::storedVersion;
using KestineTest::Workspace;

// Imports a one-version .ppf into a fresh target and returns the result.
MarvolenProject importText(Workspace& ws, const std::string& text, App::KestineProjectImporter& importer)
{
    // The check is not a fatal one, because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value. After a failed import the caller gets the target as it then
    // stands.
    EXPECT_TRUE(importer.importProject(ws.write("sub.ppf", text), ws.target));
    return ws.target;
}

TEST(KestineSubReaders, RecordLetters)
{
    // The letters are case-sensitive: "V" is 2, but "v" is as unknown as a blank. Z and A share
    // type 3. The 9 stands for no letter; it is the value set before the import, so it shows that
    // the field was left alone.
    const std::pair<const char*, std::int32_t> cases[] = {{"C", 0}, {"S", 1}, {"V", 2}, {"Z", 3}, {"A", 3},
                                                          {"v", 9}, {" ", 9}, {"X", 9}};
    for (const auto& [letter, type] : cases) {
        Workspace ws;
        ws.target.shot_points.record_type = 9;
        App::KestineProjectImporter importer;
        const MarvolenProject p = importText(ws, std::string("[General]\nRecord=") + letter + "\n", importer);
        EXPECT_EQ(p.shot_points.record_type, type) << letter;
    }
}

TEST(KestineSubReaders, DataFileDescriptions)
{
    Workspace ws;
    // Written before the import so that the relative names in the .ppf lead to a file. Otherwise
    // the check for no warnings below would fail.
    ws.write("lines.txt", "L1 1 2\n");
    App::KestineProjectImporter importer;
    const MarvolenProject p = importText(ws,
                                         "[PolyFileParms]\nFormat=<<xy>>\nDelimited=1\nDelimiter=^t\nStartRecord=3\n"
                                         "[LineFileParms]\nDatafile=<<lines.txt>>\nDelimiter=,\nSHPDBFSPField=<<F>>\n"
                                         "[OBNNodeFileParms]\nDatafile=   \nDelimiter=^T\n"
                                         "[ExclusionPolyFiles]\nExclusionPolyFileCount=4\n"
                                         "[ExclusionPolyFiles_0]\nDatafile=lines.txt\nFormat=nxy\n"
                                         "[ExclusionPolyFiles_2]\nFormat=nxy\n"
                                         "[ExclusionPolyFiles_3]\nDatafile=lines.txt\n",
                                         importer);
    // The << >> around a value is removed, and a relative name is taken from the folder of the
    // .ppf. Format is absent from this section and so becomes a single blank, not an empty text.
    const Domain::ExdatParms& lines = p.geometry.linefile_parms;
    EXPECT_EQ(lines.DataFilePath, ws.folder.path("kestine/lines.txt"));
    EXPECT_EQ(lines.Delimiter, ",");
    EXPECT_EQ(lines.SHPDBFSPField, "F");
    EXPECT_EQ(lines.Format, " ");
    EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();

    // The readers' own results (the project file keeps no blank path).
    App::IniSettings ini(ws.folder.path("kestine/sub.ppf"), true);
    // The import above may have left the names of another version in place, so version 1 is chosen
    // again before the readers are used on their own.
    importer.setSectionNames(1);
    Domain::ExdatParms poly;
    importer.readDataFileParms(ini, "PolyFileParms", poly);
    EXPECT_EQ(poly.Format, "xy");
    EXPECT_EQ(poly.DataFilePath, " ");  // absent: one blank, so the file counts as set
    EXPECT_TRUE(poly.isSet());
    EXPECT_TRUE(poly.Delimited);
    EXPECT_EQ(poly.Delimiter, "^t");  // as stored; the format reads it as a tab
    EXPECT_EQ(poly.StartRecord, 3);
    EXPECT_FALSE(poly.PolylineEndpointsOnly);
    EXPECT_EQ(poly.SHPDBLineNameField, " ");
    // A path that is present but blank ends up empty, while an absent one ends up as a single
    // blank. The two must stay apart, since the blank is what makes isSet() true.
    Domain::ExdatParms node;
    importer.readDataFileParms(ini, "OBNNodeFileParms", node);
    EXPECT_EQ(node.DataFilePath, "");  // present and blank: as read
    EXPECT_EQ(node.Delimiter, "^T");

    // The entries below the count that name a data file: one without its
    // section, or whose section names none, describes no polygon.
    std::vector<PreplotPolygonParms> exclusions;
    // The count is 4, but entry 1 has no section and entry 2 names no data file. Entries 0 and 3
    // are left and move together, so exclusions[1] is the file's entry 3.
    importer.readExclusionPolyFiles(ini, exclusions);
    ASSERT_EQ(exclusions.size(), 2u);
    EXPECT_EQ(exclusions[0].Format, "nxy");
    EXPECT_EQ(exclusions[0].DataFilePath, ws.folder.path("kestine/lines.txt"));
    EXPECT_EQ(exclusions[0].Type, 1);
    // This entry gives nothing but its data file, so the other fields show the defaults. Type and
    // type are two separate fields whose names differ only in case.
    const PreplotPolygonParms& second = exclusions[1];
    EXPECT_EQ(second.type, -1);
    EXPECT_EQ(second.plot_colour, 0x800080u);
    EXPECT_EQ(second.Type, 1);
    EXPECT_EQ(second.DataFilePath, ws.folder.path("kestine/lines.txt"));
    EXPECT_EQ(second.Format, " ");
    EXPECT_EQ(second.Delimiter, " ");
    EXPECT_EQ(second.StartRecord, 1);
    EXPECT_FALSE(second.Delimited);
    EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();
}

TEST(KestineSubReaders, ListsAndTheirSectionsPerVersion)
{
    Workspace ws;
    for (const char* name : {"a.shp", "c.dxf", "x.txt"})
        ws.write(name, "");
    // The target starts with three receiver entries of an unusual colour. After the import there
    // must be one, still with colour 123, so the list is cut down and its first entry is not
    // replaced by a fresh one.
    OBNReceiverFileParms kept;
    kept.plot_colour = 123;
    ws.target.obn.receiver_file_parms = {kept, kept, kept};
    App::KestineProjectImporter importer;
    // Versions 1 and 3 hold nearly the same keys, but only version 3 has usable counts. Comparing
    // the two shows what a count does. Version 2 has no sections at all.
    ASSERT_TRUE(importer.importProject(
        ws.write("lists.ppf",
                 "[VERSION]\nMaxVersion=3\nVersion=3\n"
                 "[3_General]\nLineDirectionNode_Count=2\nLineDirectionNode_0=4\nLineDirectionNode_1=7\n"
                 "LineDirectionNode_5=9\n"
                 "[General]\nLineDirectionNode_0=4\nLineDirectionNode_1=7\nLineDirectionNode_5=9\n"
                 "[3_SourceInfo]\nSourceInfoCount=4\nSourceInfoID_0=5\nSourceInfoOffset_0=-25\nSourceInfoOffset_2=12.5\n"
                 "[SourceInfo]\nSourceInfoCount=-3\nSourceInfoID_0=5\n"
                 "[3_Graphics]\nGraphicsFilesCount=3\nGraphicsFileName_0=a.shp\nGraphicsFileColour_0=255\n"
                 "GraphicsFilePlot_0=0\nGraphicsFileName_2=c.dxf\n"
                 "[3_ExclusionPolyFiles]\nExclusionPolyFileCount=1\n"
                 "[3_ExclusionPolyFiles_0]\nDatafile=x.txt\n"
                 "[ExclusionPolyFiles_0]\nDatafile=a.shp\n"),
        ws.target));
    const MarvolenProject v1 = storedVersion(ws.target.project_file_path, 1);
    // Without a count each node in the file is taken and gaps are skipped, so indexes 0, 1 and 5
    // give 4, 7 and 9. Version 3 has the count 2, which ends its list before index 5.
    EXPECT_EQ(v1.geometry.segment_direction_nodes, (std::vector<std::int32_t>{4, 7, 9}));
    // A count of -3 gives an empty list, although an ID for entry 0 is present.
    EXPECT_TRUE(v1.vessel.sources.empty());
    EXPECT_TRUE(v1.geometry.excl_polyfile_parms.empty());  // no count in version 1
    EXPECT_TRUE(v1.graphics.graphics_files.empty());

    const MarvolenProject& v3 = ws.target;
    EXPECT_EQ(v3.current_version, 3);
    EXPECT_EQ(v3.geometry.segment_direction_nodes, (std::vector<std::int32_t>{4, 7}));
    // Gaps in a list, and entries past the last the file holds, read as
    // defaults.
    ASSERT_EQ(v3.vessel.sources.size(), 4u);
    EXPECT_EQ(v3.vessel.sources[0], SourceDefinition(5, -25.0, 0.0));
    EXPECT_EQ(v3.vessel.sources[1], SourceDefinition(-1, -1.0, 0.0));
    EXPECT_EQ(v3.vessel.sources[2], SourceDefinition(-1, 12.5, 0.0));
    EXPECT_EQ(v3.vessel.sources[3], SourceDefinition(-1, -1.0, 0.0));
    // The gap at version 2 causes a warning of its own, so the test cannot ask for no warnings at
    // all and looks only for one about this count.
    EXPECT_EQ(importer.messages().warningsText().find("SourceInfoCount"), std::string::npos)
        << importer.messages().warningsText();
    // Unlike a source, a graphics entry without a file name is left out: the count is 3, entry 1
    // has no name, and entry 2 becomes the second in the list. The plot value 0 switches off both
    // flags of the first file; where it is absent both are on and the colour is 0.
    ASSERT_EQ(v3.graphics.graphics_files.size(), 2u);
    EXPECT_EQ(v3.graphics.graphics_files[0], GraphicsFileInfo(ws.folder.path("kestine/a.shp"), 255, false, false));
    EXPECT_EQ(v3.graphics.graphics_files[1], GraphicsFileInfo(ws.folder.path("kestine/c.dxf"), 0, true, true));
    ASSERT_EQ(v3.geometry.excl_polyfile_parms.size(), 1u);
    EXPECT_EQ(v3.geometry.excl_polyfile_parms[0].DataFilePath, ws.folder.path("kestine/x.txt"));
    ASSERT_EQ(v3.obn.receiver_file_parms.size(), 1u);
    EXPECT_EQ(v3.obn.receiver_file_parms[0].plot_colour, 123);
}

TEST(KestineSubReaders, HeaderLines)
{
    // Dates in the short date form; any other text keeps the field, and
    // nothing is reported.
    struct Case {
        const char* label;
        // This text goes into P1Header_2, the start date, and the next one into P1Header_9, the
        // number of receiver groups per shot.
        const char* line2;
        const char* line9;
        Utils::DateTimeParts start;  // kept when not a date
        std::int32_t groups;
    };
    // Must be the same day as the start date set on the target in the loop, since the cases use it
    // to say that the date was kept.
    const Utils::DateTimeParts kept{2001, 2, 3};
    // The two fields fail differently: a bad date keeps the earlier one, while a number that does
    // not read as a whole becomes 0, so "12a" gives 0 and not 12. Neither stops the import or is
    // reported.
    const Case cases[] = {
        {"short date", "2020-07-14", "12", {2020, 7, 14}, 12},
        {"one-digit month and day", "2020-7-4", "<<12>>", {2020, 7, 4}, 12},
        {"digits then a letter", "2020-07-14", "12a", {2020, 7, 14}, 0},
        {"empty keeps", "", "", kept, 0},
        {"day first is no date", "14/07/2020", "7", kept, 7},
        {"day first with points", "14.07.2020", "7", kept, 7},
        {"no such day", "2020-02-30", "7", kept, 7},
        {"words are no date", "14 July 2020", "7", kept, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Workspace ws;
        ws.target.info.start_date = Utils::encodeDate(2001, 2, 3);
        App::KestineProjectImporter importer;
        const MarvolenProject p =
            importText(ws,
                       std::string("[General]\nP1Header_0=<<Area 51>>\nP1Header_1=Details\nP1Header_2=") + c.line2 +
                           "\nP1Header_3=2021-01-02\nP1Header_5=Client\nP1Header_9=" + c.line9 +
                           "\nP1Header_10=MSL\n",
                       importer);
        EXPECT_EQ(p.info.survey_area, "Area 51");
        EXPECT_EQ(p.info.survey_details, "Details");
        EXPECT_EQ(p.info.client, "Client");
        // P1Header_4 and P1Header_6 to P1Header_8 are not in the text, and a header line that is
        // absent leaves its field empty.
        EXPECT_EQ(p.info.tape_version, "");
        EXPECT_EQ(p.info.vertical_datum, "MSL");
        EXPECT_EQ(p.info.rx_groups_per_shot, c.groups);
        EXPECT_EQ(p.info.start_date, Utils::encodeDate(c.start.year, c.start.month, c.start.day));
        // A start date that fails does not stop the issue date.
        EXPECT_EQ(p.info.issue_date, Utils::encodeDate(2021, 1, 2));
        EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();
    }
}

TEST(KestineSubReaders, ClientCommentsBesideTheFile)
{
    Workspace ws;
    // The comments are found from the path of the .ppf, by the same name with the ending .ccf. No
    // survey.ppf is needed for that, and none is written here.
    ws.copy("comments.ccf", "survey.ccf");
    const std::vector<std::string> lines =
        App::KestineProjectImporter::readClientComments(ws.folder.path("kestine/survey.ppf"));
    // Not UTF-8 as a whole: read as Windows-1252.
    EXPECT_EQ(lines, (std::vector<std::string>{"First comment", "Second, with \xC3\xA9",
                                               "\xC3\x82\xC2\xA0Third without line end"}));

    // A line of 100,000 characters or more ends the comments; one short of
    // that is a comment. Characters, not bytes: "\xC3\xA9" is one.
    const std::string longest = "\xC3\xA9" + std::string(99998, 'x');
    ws.write("long.ccf", "first\n" + longest + "\r\n" + longest + "x\nlast\n");
    EXPECT_EQ(App::KestineProjectImporter::readClientComments(ws.folder.path("kestine/long.ppf")),
              (std::vector<std::string>{"first", longest}));
    EXPECT_TRUE(App::KestineProjectImporter::readClientComments(ws.folder.path("kestine/none.ppf")).empty());

    // A missing file empties the project's comments.
    ws.target.info.header_client_comment = {"old"};
    App::KestineProjectImporter importer;
    EXPECT_TRUE(importText(ws, "[General]\n", importer).info.header_client_comment.empty());
}

}  // namespace KestineSubReaderTest

// The Geometry and OBN sections: data-file descriptions under a prefix,
// perimeter-file lists and receiver-file lists.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using SectionTest::Scratch;

// Builds a perimeter entry with two fields that differ only in case. Type belongs to the data-file
// description and is 1, the value the reader gives, so that a written entry can equal the one read
// back. The lower-case type is the perimeter's own kind, which the reader may map to another
// number.
PreplotPolygonParms polygon(const std::string& path, std::int32_t type, std::int32_t target)
{
    PreplotPolygonParms p;
    p.DataFilePath = path;
    p.Type = 1;
    p.type = type;
    p.target = target;
    return p;
}

TEST(ExdatParmsKeys, ElevenKeysUnderThePrefixWithWrappedTexts)
{
    Scratch file;
    Domain::ExdatParms parms;
    parms.Type = 3;
    // A lone blank would be lost when values are trimmed on reading; the << >> markers keep it.
    parms.Delimiter = " ";
    parms.Format = "L1-8";
    parms.DataFilePath = "/data/p.txt";
    MarvolenProjectManager::writeExdatParms(file.ini(), "GEOMETRY", "polyfile_parms", parms);
    const std::vector<std::string> keys = file.keys("GEOMETRY");
    ASSERT_EQ(keys.size(), 11u);
    EXPECT_EQ(keys[0], "polyfile_parms_format");
    EXPECT_EQ(keys[1], "polyfile_parms_data_file_path");
    EXPECT_EQ(file.get("GEOMETRY", "polyfile_parms_delimiter"), "<< >>");
    EXPECT_EQ(file.get("GEOMETRY", "polyfile_parms_format"), "<<L1-8>>");
    // The path is stored bare here, while the format, the delimiter and the shape-file field names
    // get markers.
    EXPECT_EQ(file.get("GEOMETRY", "polyfile_parms_data_file_path"), "/data/p.txt");
    EXPECT_EQ(file.get("GEOMETRY", "polyfile_parms_shpdb_line_name_field"), "<<LineName>>");

    // The type is not stored: a description read in place keeps its own.
    file.reopen();
    Domain::ExdatParms read;
    read.Type = 2;
    read.WithLineNames = true;
    MarvolenProjectManager::readExdatParms(file.ini(), "GEOMETRY", "polyfile_parms", read);
    EXPECT_EQ(read.Delimiter, " ");
    EXPECT_EQ(read.Type, 2);
    EXPECT_TRUE(read.WithLineNames);
    // Type and WithLineNames were set apart on purpose to show that the read leaves them alone.
    // Aligning them now lets one comparison cover the remaining fields.
    read.Type = parms.Type;
    read.WithLineNames = false;
    EXPECT_EQ(read, parms);
}

TEST(ExdatParmsKeys, TextsWrittenWithoutMarkersReadUnchanged)
{
    Scratch file;
    file.set("OBN", "source_poly_file_parms_delimiter", ";");
    // An opening marker is removed even though no closing one follows, which leaves SP_NO.
    file.set("OBN", "source_poly_file_parms_shpdb_sp_field", "<<SP_NO");  // one marker only
    MarvolenProject project;
    project.obn.source_poly_file_parms.StartRecord = 9;
    MarvolenProjectManager().readOBN(file.ini(), project);
    EXPECT_EQ(project.obn.source_poly_file_parms.Delimiter, ";");
    EXPECT_EQ(project.obn.source_poly_file_parms.SHPDBSPField, "SP_NO");
    EXPECT_EQ(project.obn.source_poly_file_parms.StartRecord, 1);  // absent: the default
    EXPECT_EQ(project.obn.source_poly_file_parms.Type, 1);
}

TEST(PolygonList, EntriesWithoutAFileAreDroppedAndOlderTypesMapped)
{
    Scratch file;
    MarvolenProject project;
    // The kinds 9, 7, 10 and 11 are read as 6, while 8 and 6 stay as they are; the target is
    // unchanged in each case, even at -1. The second entry has no path and disappears.
    project.geometry.excl_polyfile_parms = {polygon("/a.txt", 9, 2), polygon("", 3, 1), polygon("/c.txt", 7, 1),
                                            polygon("/d.txt", 8, 1), polygon("/e.txt", 10, -1),
                                            polygon("/f.txt", 11, 2), polygon("/g.txt", 6, 2)};
    project.geometry.excl_polyfile_parms[0].excl_dist = 12.3456;
    MarvolenProjectManager manager;
    // Mapping and dropping belong to the read; the write must not alter what the project holds.
    manager.writeGeometry(file.ini(), project);
    // Every entry is written unchanged.
    EXPECT_EQ(file.get("GEOMETRY", "excl_polyfile_parms_count"), "7");
    // Two key shapes meet in one list: the perimeter's own fields end in the index, as in type_0,
    // while the data-file fields carry it in the middle, as in 1_data_file_path.
    EXPECT_EQ(file.get("GEOMETRY", "excl_polyfile_parms_type_0"), "9");
    EXPECT_EQ(file.get("GEOMETRY", "excl_polyfile_parms_type_2"), "7");
    EXPECT_EQ(file.get("GEOMETRY", "excl_polyfile_parms_1_data_file_path"), "");
    // Three decimals are kept, so 12.3456 becomes 12.346, and that rounded number is what the read
    // below returns.
    EXPECT_EQ(file.get("GEOMETRY", "excl_polyfile_parms_excl_dist_0"), "12.346");
    EXPECT_EQ(file.get("GEOMETRY", "excl_polyfile_parms_plot_colour_0"), "8388736");

    file.reopen();
    MarvolenProject read;
    manager.readGeometry(file.ini(), read);
    const auto& list = read.geometry.excl_polyfile_parms;
    ASSERT_EQ(list.size(), 6u);
    // Six pairs for seven written entries: after the entry without a path is dropped, the later
    // ones move up, so /c.txt is found at index 1.
    const std::vector<std::pair<std::int32_t, std::int32_t>> typeAndTarget{{6, 2}, {6, 1}, {8, 1},
                                                                           {6, -1}, {6, 2}, {6, 2}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].type, typeAndTarget[i].first) << i;
        EXPECT_EQ(list[i].target, typeAndTarget[i].second) << i;
        EXPECT_EQ(list[i].Type, 1);
    }
    EXPECT_EQ(list[0].DataFilePath, "/a.txt");
    EXPECT_EQ(list[1].DataFilePath, "/c.txt");
    EXPECT_EQ(list[0].excl_dist, 12.346);
}

TEST(PolygonList, AShorterListLeavesNoOldEntries)
{
    Scratch file;
    MarvolenProjectManager manager;
    MarvolenProject project;
    for (int i = 0; i < 5; ++i)
        project.obn.excl_polyfile_parms_obn.push_back(polygon("/p" + std::to_string(i), 1, 1));
    manager.writeOBN(file.ini(), project);
    // Indices 3 and 4 must vanish in both key shapes when the list is written again, while index
    // 2, the last one kept, stays.
    project.obn.excl_polyfile_parms_obn.resize(3);
    manager.writeOBN(file.ini(), project);
    EXPECT_FALSE(file.has("OBN", "excl_polyfile_parms_obn_4_data_file_path"));
    EXPECT_FALSE(file.has("OBN", "excl_polyfile_parms_obn_target_3"));
    EXPECT_TRUE(file.has("OBN", "excl_polyfile_parms_obn_target_2"));

    file.reopen();
    MarvolenProject read;
    manager.readOBN(file.ini(), read);
    // The lists can match in full because each entry has a path and kind 1 is not mapped.
    EXPECT_EQ(read.obn.excl_polyfile_parms_obn, project.obn.excl_polyfile_parms_obn);
}

TEST(PolygonList, ForgedCountStopsAtTheEntriesPresent)
{
    Scratch file;
    // Entry 1 exists through its type key, so the walk passes it, but it is dropped for want of a
    // path. Entry 2 has no keys and ends the walk, so the path of entry 3 is not read.
    file.set("GEOMETRY", "excl_polyfile_parms_count", "2147483647");
    file.set("GEOMETRY", "excl_polyfile_parms_0_data_file_path", "/a.txt");
    file.set("GEOMETRY", "excl_polyfile_parms_type_1", "3");  // entry 1 has no file: dropped
    file.set("GEOMETRY", "excl_polyfile_parms_3_data_file_path", "/after_gap.txt");
    file.set("OBN", "receiver_file_parms_count", "1000000000");
    // One key of its own makes receiver entry 0 exist. It stays in the list without a path, unlike
    // a perimeter entry.
    file.set("OBN", "receiver_file_parms_plot_0", "0");
    MarvolenProject project;
    MarvolenProjectManager().readGeometry(file.ini(), project);
    MarvolenProjectManager().readOBN(file.ini(), project);
    ASSERT_EQ(project.geometry.excl_polyfile_parms.size(), 1u);
    EXPECT_EQ(project.geometry.excl_polyfile_parms[0].DataFilePath, "/a.txt");
    ASSERT_EQ(project.obn.receiver_file_parms.size(), 1u);
    EXPECT_FALSE(project.obn.receiver_file_parms[0].plot);
}

TEST(ReceiverFileList, EntriesWithoutAFileStayAndKeepSixDecimals)
{
    Scratch file;
    MarvolenProject project;
    OBNReceiverFileParms rx;
    rx.node_alongline_interval = 25.1234564;
    // At six decimals this rounds up to 360.000000, and it is stored that way, not wrapped to 0.
    rx.node_line_direction = 359.9999996;
    // Both entries start as copies of rx, and only the second gets a path, so the list shows that
    // an empty path does not remove an entry.
    project.obn.receiver_file_parms = {rx, rx};
    project.obn.receiver_file_parms[1].DataFilePath = "/nodes.csv";
    MarvolenProjectManager manager;
    manager.writeOBN(file.ini(), project);
    EXPECT_EQ(file.get("OBN", "receiver_file_parms_count"), "2");
    EXPECT_EQ(file.get("OBN", "receiver_file_parms_node_alongline_interval_0"), "25.123456");
    EXPECT_EQ(file.get("OBN", "receiver_file_parms_node_line_direction_1"), "360.000000");
    EXPECT_EQ(file.get("OBN", "receiver_file_parms_plot_colour_0"), "16777215");  // white, decimal
    EXPECT_EQ(file.get("OBN", "receiver_file_parms_0_delimiter"), "<<,>>");

    file.reopen();
    MarvolenProject read;
    manager.readOBN(file.ini(), read);
    const auto& list = read.obn.receiver_file_parms;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].DataFilePath.empty());
    EXPECT_EQ(list[0].node_alongline_interval, 25.123456);
    EXPECT_EQ(list[1].DataFilePath, "/nodes.csv");
    // A receiver file is a coordinate file with line names and node numbers.
    EXPECT_EQ(list[0].Type, 1);
    EXPECT_TRUE(list[0].WithLineNames);
    EXPECT_TRUE(list[0].WithPointNumbers);
}

TEST(GeometrySection, SegmentDirectionNodesAreAnIniList)
{
    Scratch file;
    MarvolenProject project;
    project.geometry.segment_direction_nodes = {5, 9, 2};
    project.geometry.line_direction = 12.12345678905;
    MarvolenProjectManager manager;
    manager.writeGeometry(file.ini(), project);
    EXPECT_EQ(file.get("GEOMETRY", "segment_direction_nodes_Count"), "3");
    EXPECT_EQ(file.get("GEOMETRY", "segment_direction_nodes_2"), "2");
    // Only the length is compared. The eleventh decimal is a 5, whose binary form may lie just
    // below or above the half, so the last digit could round either way; ten decimals give 13
    // characters in both cases.
    EXPECT_EQ(file.get("GEOMETRY", "line_direction").size(), std::string("12.1234567891").size());

    // A shorter list deletes the old entries first.
    project.geometry.segment_direction_nodes = {4};
    manager.writeGeometry(file.ini(), project);
    EXPECT_FALSE(file.has("GEOMETRY", "segment_direction_nodes_1"));

    // Without the count the entries that exist below 100 are read.
    Scratch older;
    older.set("GEOMETRY", "segment_direction_nodes_0", "8");
    // The gap between 0 and 3 does not end this list, unlike the lists of files: each index below
    // 100 is tried and the values found are packed together as 8, 6. Index 100 is out of reach.
    older.set("GEOMETRY", "segment_direction_nodes_3", "6");
    older.set("GEOMETRY", "segment_direction_nodes_100", "1");
    MarvolenProject read;
    manager.readGeometry(older.ini(), read);
    EXPECT_EQ(read.geometry.segment_direction_nodes, (std::vector<std::int32_t>{8, 6}));
    EXPECT_EQ(read.geometry.min_segment_gap, 500.0);
    // The file holds no key for these two types, yet the perimeter file must come out as type 1
    // and the line file as type 2.
    EXPECT_EQ(read.geometry.polyfile_parms.Type, 1);
    EXPECT_EQ(read.geometry.linefile_parms.Type, 2);
}

}  // namespace

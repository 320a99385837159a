// The record schema and the entity classes against tables transcribed from
// the record layouts of the P1/11 family (record-fields.txt) and from the
// member lists the record writers read (writer-members.txt).

#include "px/header/Px11EntityAccess.h"
#include "px/header/Px11RecordSchema.h"
#include "px/values/Px11RecordDefinitions.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Domain;

namespace {

// Splits a table row at its bars and keeps empty columns, because the tests address columns by
// position. An empty line gives no columns at all.
std::vector<std::string> splitBars(const std::string& line)
{
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '|'))
        parts.push_back(part);
    // getline yields nothing after a final bar, so the empty last column is added by hand. For
    // "a||" the loop finds "a" and one empty part, and this step adds the third.
    if (!line.empty() && line.back() == '|')
        parts.emplace_back();
    return parts;
}

// Reads a bar-separated table from the test data, leaving out blank lines and those starting with
// '#'. Rows keep their file order, which the callers compare with schema order.
std::vector<std::vector<std::string>> readTable(const std::string& name)
{
    std::ifstream in(TestSupport::testDataDir() + "/px/header/" + name);
    // A fatal ASSERT needs a function returning void, so a file that cannot be opened is reported
    // here and the result is empty. The size assertions in the callers then end the test.
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            rows.push_back(splitBars(line));
    return rows;
}

// Joins the field numbers under revisions 0, 1 and 2 in the form the table uses, so {0, 8, 8}
// becomes "0,8,8". A 0 means that the revision does not have the field.
std::string numbersText(const Px11FieldSchema& f)
{
    return std::to_string(f.fieldNumbers[0]) + "," + std::to_string(f.fieldNumbers[1]) + "," +
           std::to_string(f.fieldNumbers[2]);
}

}  // namespace

TEST(Px11Schema, OneRowPerKindBesideTheKindTable)
{
    const auto rows = px11RecordSchemas();
    ASSERT_EQ(rows.size(), 163u);
    int lists = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row i describes kind i + 1. The next check compares addresses, so the lookup by kind
        // must hand out the table's own row and not a copy.
        EXPECT_EQ(rows[i].kind, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(px11RecordSchema(rows[i].kind), &rows[i]);
        // Adding the flag counts the rows that have a list. The 24 rows left over are the kinds
        // spelled out in the DataKindsHaveNoList test.
        lists += rows[i].hasList;
        const std::string_view prefix = rows[i].className.substr(0, 3);
        const std::int32_t family = recordFamily(rows[i].kind);
        EXPECT_EQ(prefix, family == 0 ? "HC_" : family == 1 ? "P1_" : family == 2 ? "P2_" : "P6_");
    }
    EXPECT_EQ(163 - lists, 24);
    // Kinds are counted from 1, so 0 and 164 are the first numbers outside the table, and both
    // give null.
    EXPECT_EQ(px11RecordSchema(0), nullptr);
    EXPECT_EQ(px11RecordSchema(164), nullptr);
}

TEST(Px11Schema, FieldsMatchTheTranscribedRecordTables)
{
    // The second column decides what a row is. "group" and "further" rows carry a first field and
    // a size; in other rows that column is the record identifier, followed by the record name,
    // class, field name, type, field numbers, optional revisions and default text.
    std::map<int, std::vector<std::vector<std::string>>> fields;
    std::map<int, std::vector<std::string>> groups, further;
    for (auto& row : readTable("record-fields.txt")) {
        const int kind = std::stoi(row[0]);
        if (row[1] == "group")
            groups[kind] = row;
        else if (row[1] == "further")
            further[kind] = row;
        else
            fields[kind].push_back(row);
    }
    // Counted before the lookups below, because operator[] on the map would quietly add an empty
    // list for a kind the table lacks.
    ASSERT_EQ(fields.size(), 163u);
    const auto& kinds = px11RecordKinds();
    for (const auto& schema : px11RecordSchemas()) {
        SCOPED_TRACE("kind " + std::to_string(schema.kind));
        const auto& expected = fields[schema.kind];
        ASSERT_EQ(schema.fields.size(), expected.size());
        // The kind table is indexed by the kind itself, while the schema row of the same kind sits
        // one place lower.
        EXPECT_EQ(kinds[schema.kind].identifier, expected[0][1]);
        EXPECT_EQ(kinds[schema.kind].name, expected[0][2]);
        EXPECT_EQ(schema.className, expected[0][3]);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& f = schema.fields[i];
            SCOPED_TRACE(expected[i][4]);
            EXPECT_EQ(f.name, expected[i][4]);
            EXPECT_EQ(px11ValueTypeWord(f.type), expected[i][5]);
            EXPECT_EQ(numbersText(f), expected[i][6]);
            EXPECT_EQ(std::to_string(f.optionalRevisions), expected[i][7]);
            EXPECT_EQ(f.defaultText, expected[i][8]);
        }
        if (groups.count(schema.kind)) {
            EXPECT_EQ(schema.groupFirstField, std::stoi(groups[schema.kind][2]));
            EXPECT_EQ(schema.groupSize, std::stoi(groups[schema.kind][3]));
        } else {
            // A kind without a group row must have no group in the schema either, so a group added
            // on one side alone is noticed.
            EXPECT_EQ(schema.groupSize, 0);
        }
        if (further.count(schema.kind)) {
            const auto& row = further[schema.kind];
            EXPECT_EQ(schema.furtherFirstField, std::stoi(row[2]));
            EXPECT_EQ(schema.furtherSize, std::stoi(row[3]));
            // The first four columns are the kind, the word "further", the first field and the
            // size. Each column after them describes one slot, so a row of six columns stands for
            // two slots.
            ASSERT_EQ(schema.furtherSlots.size(), row.size() - 4);
            for (std::size_t s = 0; s < schema.furtherSlots.size(); ++s) {
                const auto& slot = schema.furtherSlots[s];
                // Rebuilds the table's spelling of a slot: field number, a blank, the name of the
                // field it fills and, where it applies, " (optional)". The slot refers to its
                // field by index, so a wrong index shows up as a wrong name.
                const std::string text = std::to_string(slot.fieldNumber) + " " +
                                         std::string(schema.fields[static_cast<std::size_t>(slot.fieldIndex)].name) +
                                         (slot.optional ? " (optional)" : "");
                EXPECT_EQ(text, row[4 + s]);
            }
        } else {
            EXPECT_EQ(schema.furtherSize, 0);
        }
    }
}

TEST(Px11Schema, WriterMemberListsMatchTheEntityClasses)
{
    // Rows are grouped by class but keep their file order within it, so the position of a member
    // can be compared with the position of a schema field.
    std::map<std::string, std::vector<std::vector<std::string>>> byClass;
    for (auto& row : readTable("writer-members.txt"))
        byClass[row[0]].push_back(row);
    // A lower bound that keeps the test from passing on an empty or cut-off table, where the loop
    // below would have little or nothing to compare.
    ASSERT_GE(byClass.size(), 70u);
    std::map<std::string, const Px11RecordSchema*> schemas;
    for (const auto& schema : px11RecordSchemas())
        schemas[std::string(schema.className)] = &schema;
    for (const auto& [className, members] : byClass) {
        SCOPED_TRACE(className);
        ASSERT_TRUE(schemas.count(className));
        const auto& fields = schemas[className]->fields;
        ASSERT_EQ(fields.size(), members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(fields[i].name, members[i][2]);
            std::string type(px11ValueTypeWord(fields[i].type));
            // The member lists know one date-time type where the schema tells date and time apart,
            // so both are folded into it before comparing.
            if (type == "date" || type == "time")
                type = "date-time";
            EXPECT_EQ(type, members[i][1]) << members[i][2];
        }
    }
}

// The layouts that differ between revisions, and the records read under
// some revisions only.
TEST(Px11Schema, RevisionLayouts)
{
    struct Case {
        std::int32_t kind;
        const char* field;
        std::array<std::int16_t, 3> numbers;
    };
    // The three numbers belong to revisions 0, 1 and 2, with 0 for an absent field. A field added
    // in front shifts its followers: kind 24 gains an EPSG code at 8 from revision 1 on, which
    // moves the CRS name from 8 to 9.
    const Case cases[] = {
        {24, "EPSG Horizontal CRS Code", {0, 8, 8}},
        {24, "Horizontal CRS Name", {8, 9, 9}},
        {25, "EPSG Vertical CRS Code", {0, 8, 8}},
        {25, "Vertical CRS Name", {8, 9, 9}},
        {26, "Base CRS Name", {0, 9, 9}},
        {27, "Realization Epoch", {0, 9, 9}},
        {27, "Publication Date", {0, 0, 10}},
        {27, "Frame Reference Epoch", {0, 0, 11}},
        {50, "Receiver Type Reference Code", {0, 0, 8}},
        {50, "Receiver Type", {8, 8, 9}},
        {50, "Receiver Model Details", {9, 9, 10}},
        {63, "Record Type Number", {0, 6, 6}},
        {63, "Number of Record Extension Fields Recorded Per Position Record", {6, 9, 9}},
        {63, "Record Extension Field Definition", {7, 10, 10}},
        {133, "Coordinate Epoch", {0, 0, 12}},
        {133, "Description", {12, 12, 13}},
        {137, "Coordinate Epoch", {0, 0, 12}},
        {137, "DCS Component Description", {14, 14, 15}},
        {3, "Comment", {0, 0, 5}},
        {5, "Comment", {5, 5, 0}},
        {144, "Description of Update", {8, 8, 0}},
        {145, "Description of Update", {0, 0, 8}},
        {80, "Preplot Point Number", {0, 0, 5}},
    };
    for (const Case& c : cases) {
        const auto* schema = px11RecordSchema(c.kind);
        const std::int32_t index = schema->fieldIndex(c.field);
        // Checked before the cast below, since a negative index would turn into a huge unsigned
        // one.
        ASSERT_GE(index, 0) << c.field;
        EXPECT_EQ(schema->fields[static_cast<std::size_t>(index)].fieldNumbers, c.numbers)
            << c.kind << " " << c.field;
    }
    // The definitions of H1,3,0,0 are mandatory in 1.0 and optional after.
    const auto& run = px11RecordSchema(63)->fields[static_cast<std::size_t>(px11RecordSchema(63)->definitionRunIndex)];
    EXPECT_FALSE(run.isOptional(0));
    EXPECT_TRUE(run.isOptional(1));
    EXPECT_TRUE(run.isOptional(2));
    EXPECT_TRUE(px11RecordSchema(3)->isReadUnder(2));
    // Revision 7 is answered like revision 2, so a number above the known ones does not make the
    // record unreadable.
    EXPECT_TRUE(px11RecordSchema(3)->isReadUnder(7));
    EXPECT_FALSE(px11RecordSchema(3)->isReadUnder(1));
    // Kind 144 ends where kind 145 takes over: the table above has "Description of Update" at
    // field 8 in 144 for revisions 0 and 1, and in 145 for revision 2.
    EXPECT_FALSE(px11RecordSchema(144)->isReadUnder(2));
    EXPECT_TRUE(px11RecordSchema(144)->isReadUnder(0));
}

TEST(Px11Schema, GroupsRunsAndFurtherReceivers)
{
    struct Case {
        std::int32_t kind;
        std::int16_t first, size;
        const char* firstGroupField;
        const char* before;  // the last field before the group
    };
    // Each case gives the first field number of the repeating group and the fields in one repeat.
    // For kind 43 the group starts at 8 and has 4 fields, so the first repeat fills fields 8 to 11
    // and a second starts at 12.
    const Case groups[] = {
        {18, 7, 2, "Unit Number", "Example number"},
        {43, 8, 4, "CRS Number", "Point Name"},
        {62, 8, 11, "Group number of first seismic receiver group in regular section", "Streamer reference number"},
        {74, 5, 9, "Point Number", "Point Group Number"},
        {76, 5, 8, "Preplot Point Number", "Segment Number"},
        {94, 7, 8, "Preplot Point Number", "Segment Number"},
        {148, 12, 9, "Gun Number", "Time"},
    };
    for (const Case& c : groups) {
        const auto* s = px11RecordSchema(c.kind);
        EXPECT_EQ(s->groupFirstField, c.first) << c.kind;
        EXPECT_EQ(s->groupSize, c.size) << c.kind;
        const auto at = static_cast<std::size_t>(s->fieldIndex(c.firstGroupField));
        // The group's first field is inside, the field before it outside and the record's last
        // field inside, so the group reaches to the end of the record.
        EXPECT_TRUE(s->isInGroup(at)) << c.kind;
        EXPECT_FALSE(s->isInGroup(static_cast<std::size_t>(s->fieldIndex(c.before)))) << c.kind;
        EXPECT_TRUE(s->isInGroup(s->fields.size() - 1)) << c.kind;
    }

    // A further receiver leaves CRS B (and for R1 CRS C) empty.
    const auto cleared = [](std::int32_t kind) {
        std::vector<std::string> names;
        const auto* s = px11RecordSchema(kind);
        for (auto index : s->furtherCleared)
            names.emplace_back(s->fields[static_cast<std::size_t>(index)].name);
        return names;
    };
    const std::vector<std::string> crsB = {"CRS B Coordinate 1", "CRS B Coordinate 2", "CRS B Coordinate 3"};
    EXPECT_EQ(cleared(81), crsB);
    EXPECT_EQ(cleared(98), crsB);
    auto crsBC = crsB;
    crsBC.insert(crsBC.end(), {"CRS C Coordinate 1", "CRS C Coordinate 2", "CRS C Coordinate 3"});
    EXPECT_EQ(cleared(83), crsBC);
    // One further receiver of kind 83 takes ten fields from 28 on, which is 28 to 37.
    EXPECT_EQ(px11RecordSchema(83)->furtherFirstField, 28);
    EXPECT_EQ(px11RecordSchema(83)->furtherSize, 10);
    EXPECT_EQ(px11RecordSchema(81)->furtherFirstField, 15);
    EXPECT_EQ(px11RecordSchema(98)->furtherFirstField, 17);

    // Trailing definition runs.
    for (auto [kind, field] : {std::pair{49, 11}, {58, 13}, {59, 12}, {64, 18}, {90, 18}, {159, 10}}) {
        // The definition run must be the last field, as the number of definitions varies and
        // nothing could keep a fixed number behind them. With a run at field 11, three definitions
        // fill fields 11 to 13.
        const auto* s = px11RecordSchema(kind);
        ASSERT_GE(s->definitionRunIndex, 0) << kind;
        const auto& run = s->fields[static_cast<std::size_t>(s->definitionRunIndex)];
        EXPECT_EQ(run.type, Px11ValueType::REFDefinitionList);
        EXPECT_EQ(run.fieldNumber(2), field) << kind;
        EXPECT_EQ(static_cast<std::size_t>(s->definitionRunIndex), s->fields.size() - 1);
    }
}

TEST(Px11Schema, DataKindsHaveNoList)
{
    std::vector<std::int32_t> without;
    for (const auto& s : px11RecordSchemas())
        if (!s.hasList)
            without.push_back(s.kind);
    // Listed in ascending order because the vectors are compared element by element and the schema
    // rows are visited by rising kind.
    const std::vector<std::int32_t> expected = {71,  72,  73,  82,  83,  84,  85,  86,  140, 141, 142, 143,
                                                144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 162};
    EXPECT_EQ(without, expected);
}

// The rows that the entity cases starting from a line rest on, checked here
// until the record classes parse such lines into entities.
TEST(Px11Schema, RowsOfTheLineCases)
{
    // Records read under some revisions only: a line of another revision
    // leaves every member at its constructor value.
    for (std::int32_t kind : {3, 4, 6, 14, 15, 22, 44, 54, 66, 68, 69, 71, 72, 73, 80, 81, 87, 92, 98, 112, 113, 145,
                              146, 155}) {
        const auto* s = px11RecordSchema(kind);
        EXPECT_FALSE(s->isReadUnder(0)) << kind;
        EXPECT_FALSE(s->isReadUnder(1)) << kind;
        EXPECT_TRUE(s->isReadUnder(2)) << kind;
        // With no negative field numbers, a sum of 0 means the field is absent from both older
        // revisions.
        for (const auto& f : s->fields)
            EXPECT_EQ(f.fieldNumber(0) + f.fieldNumber(1), 0) << kind << " " << f.name;
    }
    for (std::int32_t kind : {5, 144}) {
        // The reverse of the loop above: these two kinds are read under the older revisions and no
        // longer under revision 2.
        EXPECT_TRUE(px11RecordSchema(kind)->isReadUnder(0));
        EXPECT_FALSE(px11RecordSchema(kind)->isReadUnder(2));
    }

    // H2,0,5,2: two groups of three from field 10 after the shared fields.
    const auto* tidal = px11RecordSchema(106);
    EXPECT_EQ(tidal->groupFirstField, 10);
    EXPECT_EQ(tidal->groupSize, 3);
    EXPECT_FALSE(tidal->isInGroup(static_cast<std::size_t>(tidal->fieldIndex("Additional Data Fields"))));
    EXPECT_TRUE(tidal->isInGroup(static_cast<std::size_t>(tidal->fieldIndex("Time Offset"))));

    // B6: fields 2 to 5 mandatory, the rest optional; M6: one point per line.
    const auto* b6 = px11RecordSchema(162);
    // Compares two truths for each field, so it fails for an optional field below number 6 as well
    // as for a mandatory one from 6 on.
    for (const auto& f : b6->fields)
        EXPECT_EQ(f.isOptional(2), f.fieldNumber(2) >= 6) << f.name;
    EXPECT_EQ(px11RecordSchema(163)->groupSize, 0);
    EXPECT_EQ(px11RecordSchema(163)->furtherSize, 0);

    // T2,3,3,1: the gun modes are single characters.
    const auto* guns = px11RecordSchema(148);
    for (const char* name : {"Gun Mode", "Detect Mode", "Auto Fire"})
        EXPECT_EQ(guns->fields[static_cast<std::size_t>(guns->fieldIndex(name))].type, Px11ValueType::Character);

    // HC,1,4,3 and HC,1,4,4 keep their 2.0 descriptions; the record decides
    // the text of older and dynamic lines.
    EXPECT_EQ(px11RecordSchema(26)->fields[0].defaultText, "Base CRS Details");
    // The default is the starting point for the written description. The writer turns kind 27 into
    // "Dynamic Geodetic Datum" and kind 26 into "Base Geographic CRS" where the revision calls for
    // it.
    EXPECT_EQ(px11RecordSchema(27)->fields[0].defaultText, "Geodetic Datum");
    // Parameter, attribute and definition records have free descriptions.
    for (std::int32_t kind : {34, 41, 42, 47, 50, 53})
        EXPECT_TRUE(px11RecordSchema(kind)->fields[0].defaultText.empty()) << kind;
    // Without a fixed description the first field carries a name of its own, which is why its
    // default has to be empty.
    EXPECT_EQ(px11RecordSchema(34)->fields[0].name, "Parameter Name");
}

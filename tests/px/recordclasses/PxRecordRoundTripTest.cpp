// The record classes against the record-line writers: a line written from
// an entity with every member set reads back without fault and writes the
// same line again, and every line of the golden headers reads back whole.

#include "RecordCases.h"

#include "foundation/TextEncoding.h"
#include "px/header/PxRecord_out.h"
#include "px/values/Px11RecordDefinitions.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using PxGeneratedTest::hasWarning;
using PxGeneratedTest::readLine;

// Every member of the entity set to a value its writer writes and its
// reader reads back; fixed descriptions keep their preset texts.
void fillEveryMember(Domain::Px11::Px11Entity& entity)
{
    // The schema pointer is dereferenced unchecked, so the entity's kind must have a schema. A
    // field's position in schema.fields is also the index px11Member takes.
    const Domain::Px11RecordSchema& schema = *Domain::px11RecordSchema(entity.recordKind);
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
        const Domain::Px11FieldSchema& field = schema.fields[i];
        // px11Member hands back a variant of typed pointers into the entity. Where the schema's
        // type and the member's type disagree, std::get throws std::bad_variant_access, so the
        // mismatch fails the test instead of writing through a wrong pointer.
        auto ref = Domain::Px11::px11Member(entity, static_cast<std::int32_t>(i));
        // Numbers and plain texts carry the field's position so that two swapped fields give a
        // different line. At position 3 an Integer becomes 13, a Double 5.5, a Text "Text 3" and a
        // Variant "103.5".
        const auto n = static_cast<std::int32_t>(i);
        switch (field.type) {
        case Domain::Px11ValueType::Integer:
            *std::get<std::int32_t*>(ref) = 10 + n;
            break;
        case Domain::Px11ValueType::Double:
            *std::get<double*>(ref) = 2.5 + n;
            break;
        case Domain::Px11ValueType::Date:
            *std::get<double*>(ref) = 45429.0;  // 2024-05-17
            break;
        case Domain::Px11ValueType::Time:
            *std::get<double*>(ref) = 0.25;
            break;
        case Domain::Px11ValueType::Character:
            *std::get<char*>(ref) = 'C';
            break;
        case Domain::Px11ValueType::Text:
            // A comment text is given commas, a colon, an ampersand and a semicolon, the
            // characters that separate fields and parts elsewhere, to show that they come back as
            // text. Other texts stay free of them.
            if (field.reading == Domain::Px11FieldReading::Comment)
                *std::get<std::string*>(ref) = "a, b: c & d; e";
            else if (field.reading != Domain::Px11FieldReading::FixedDescription)
                *std::get<std::string*>(ref) = "Text " + std::to_string(n);
            break;
        case Domain::Px11ValueType::Variant:
            std::get<Domain::Px11::Variant*>(ref)->setText(std::to_string(100 + n) + ".5");
            break;
        case Domain::Px11ValueType::REF:
            *std::get<Domain::Px11::REF*>(ref) = Domain::Px11::REF::fromText("1.5;abc");
            break;
        case Domain::Px11ValueType::IntegerList:
            *std::get<std::vector<std::int32_t>*>(ref) = {1, 2};
            break;
        case Domain::Px11ValueType::DoubleList:
            *std::get<std::vector<double>*>(ref) = {1.5, 2.5};
            break;
        case Domain::Px11ValueType::TextList:
            *std::get<std::vector<std::string>*>(ref) = {"A", "B"};
            break;
        // Two definitions make the writer join a list. The second leaves its second part empty, so
        // an empty part between semicolons has to survive as well.
        case Domain::Px11ValueType::REFDefinitionList:
            *std::get<std::vector<Domain::Px11::REFDefinition>*>(ref) = {
                Domain::Px11::REFDefinition::fromText("1;2&3;Depth;4"),
                Domain::Px11::REFDefinition::fromText("2;;Speed;1")};
            break;
        }
    }
}

TEST(PxRecordRoundTrip, EveryWrittenKindReadsBack)
{
    int checked = 0;
    // Must run before the loop: constructorFor is asked below, and a kind without a registered
    // class is skipped rather than reported.
    PxGeneratedTest::registerClassesOnce();
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        if (!Domain::px11HasRecordWriter(kind) || !Domain::PxRecordFactory::constructorFor(kind))
            continue;
        for (std::int32_t revision = 0; revision <= 2; ++revision) {
            // The kind table is indexed by the kind number itself, and its revisions member is a
            // bit mask. A kind takes part under a revision when that revision's bit is set and its
            // schema is read under it too.
            const bool recognised = (Domain::px11RecordKinds()[static_cast<std::size_t>(kind)].revisions &
                                     Domain::px11RevisionBit(revision)) != 0;
            if (!recognised || !Domain::px11RecordSchema(kind)->isReadUnder(revision))
                continue;
            auto entity = Domain::Px11::makePx11Entity(kind);
            fillEveryMember(*entity);
            // This first line is the reference. The record read from it must give the same text
            // again under the same revision.
            const std::string line = Domain::px11RecordLine(*entity, revision);
            if (line.empty())
                continue;  // the writers write this kind under other revisions only
            SCOPED_TRACE("revision " + std::to_string(revision) + ": " + line);
            const auto record = readLine(line, revision);
            // Fatal, because the checks below make sense for a record of this kind alone; the
            // reference cast would throw std::bad_cast on a record that is no PxLayoutRecord.
            ASSERT_EQ(record->getKind(), kind);
            EXPECT_EQ(record->getStatus(), Domain::PX_STATUS_OK);
            // Checked besides the status, since a field can carry a note that hasWarning finds
            // while the record's status is looked at separately.
            EXPECT_FALSE(hasWarning(*record));
            const auto& read = dynamic_cast<const Domain::PxLayoutRecord&>(*record);
            ASSERT_EQ(read.entityCount(), 1u);
            // Comparing whole lines covers each value the writer puts out, whatever the kind,
            // without naming members here.
            EXPECT_EQ(Domain::px11RecordLine(read.entityAt(0), revision), line);
            ++checked;
        }
    }
    // The skips above could leave the loop with little to do and still pass, so at least 131 pairs
    // of kind and revision must have gone the whole way.
    EXPECT_GT(checked, 130);
}

std::vector<std::string> goldenLines(const std::string& file)
{
    const std::string bytes = TestSupport::bytesOf(TestSupport::testDataDir() + "/px/" + file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Lines end at CR LF. A last line without an ending is kept, and an ending at the very end
        // of the file adds no empty line: "A\r\nB" gives "A" and "B", and start then stands at 6,
        // past the size of 4.
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        // The bytes are split first and converted line by line, so the offsets above count bytes
        // of the file and not of the converted text.
        lines.push_back(Utils::fromAnsi(std::string_view(bytes).substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

TEST(PxRecordRoundTrip, GoldenHeadersReadBackWhole)
{
    struct Golden {
        std::int32_t revision;
        const char* file;
        std::size_t units;
    };
    const Golden goldens[] = {{2, "ed50_utm31_rev20.p111", 4}, {1, "ed50_utm31_rev11.p111", 4},
                              {0, "ed50_utm31_rev10.p111", 4}};
    for (const Golden& g : goldens) {
        // A fresh header for each file, as transfer adds to it and the sizes checked at the end
        // are those of one file.
        Domain::Px11Header header;
        std::size_t count = 0;
        for (std::string line : goldenLines(g.file)) {
            // The file's date and time are masked in the golden files.
            const std::size_t masked = line.find(",*,*,");
            // The five characters ",*,*," give way to a date and a time with their commas, so the
            // number of fields stays the same and both fields can be read as real values.
            if (masked != std::string::npos)
                line.replace(masked, 5, ",2024:05:17,10:20:30,");
            SCOPED_TRACE(std::string(g.file) + ": " + line);
            const auto record = readLine(line, g.revision);
            // Kind 0 is the factory's answer to a line it does not recognise. The test stops
            // there, as such a record has no entity to compare.
            ASSERT_NE(record->getKind(), 0);
            EXPECT_EQ(record->getStatus(), Domain::PX_STATUS_OK);
            EXPECT_FALSE(hasWarning(*record));
            const auto& read = dynamic_cast<const Domain::PxLayoutRecord&>(*record);
            ASSERT_EQ(read.entityCount(), 1u);
            // Our own lines are written again as they were read.
            EXPECT_EQ(Domain::px11RecordLine(read.entityAt(0), g.revision), line);
            record->transfer(header);
            ++count;
        }
        // A file that yields no lines would pass the loop without one check; this count catches
        // that.
        EXPECT_GT(count, 40u);
        // The sizes show that transfer put the entities into the header's lists, which the line
        // comparison above cannot tell.
        EXPECT_EQ(header.hc.unitsofMeasureDefinition.size(), g.units);
        EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification.size(), 3u);
        EXPECT_EQ(header.hc.examplePointConversion.size(), 3u);
        // Revisions 0 and 1 share header generation 1; revision 2 has generation 2.
        EXPECT_EQ(header.hc.headerGeneration(), g.revision == 2 ? 2 : 1);
    }
}

}  // namespace

namespace {

// A P6/11 bin-grid file as lines: file identification, a CRS, the P6
// header with two perimeters of four M6 points, then 1,000 B6 nodes; read
// line by line under 1.1 (OGP) and 2.0 (IOGP).
TEST(PxRecordRoundTrip, WholeP6FileReachesTheP6Container)
{
    // The identification line is the one line that differs between the two revisions; the rest of
    // the file is the same for both.
    for (const std::int32_t revision : {1, 2}) {
        std::vector<std::string> lines = {
            revision == 2 ? "IOGP,IOGP P6,6,2.0,1,2024:05:17,10:20:30,grid.p611,ZELK Limited"
                          : "OGP,OGP P6,6,1.1,1,2024:05:17,10:20:30,grid.p611,ZELK Limited",
            "HC,1,3,0,CRS Number/EPSG Code/Name/Source,1,23031,ED50 / UTM zone 31N,10.076,2022:08:31,EPSG,",
            "H6,0,0,0,File Contents Description,Bin grid,",
            "H6,0,1,0,Processing Details,Computed",
            "H6,0,2,0,Bin size,1,12.5,1,metre",
            "H6,1,0,0,Bin Node Position Record Definition,1,1,1,0",
            "H6,3,0,0,Bin width,1,1,12.5,1,metre",
        };
        // Each perimeter's definition comes before its points, and the M6 lines repeat the
        // perimeter number in their second field after the identifier. The points run from
        // 500100.0 to 500400.0 in steps of 100.
        for (int perimeter = 1; perimeter <= 2; ++perimeter) {
            lines.push_back("H6,2,0,0,Survey Perimeter Definition," + std::to_string(perimeter) +
                            ",Full fold,1,1,1,Full fold,0");
            for (int point = 1; point <= 4; ++point)
                lines.push_back("M6,1," + std::to_string(perimeter) + ",1," + std::to_string(point) + ",1," +
                                std::to_string(500000 + 100 * point) + ".0,6000000.0,,,,,");
        }
        // The nodes fill a grid of 100 by 10: node 0 is 1001, 2001, node 100 is 1001, 2002 and
        // node 999 is 1100, 2010.
        for (int node = 0; node < 1000; ++node)
            lines.push_back("B6,1,1," + std::to_string(1001 + node % 100) + "," + std::to_string(2001 + node / 100) +
                            ",500000.0,6000000.0,54.1,3.0,");
        Domain::Px11Header header;
        for (const std::string& line : lines) {
            const auto record = readLine(line, revision);
            // Fatal, so that one bad line is named once and the counts below are not judged on a
            // file read in part.
            ASSERT_EQ(record->getStatus(), Domain::PX_STATUS_OK) << line;
            record->transfer(header);
        }
        EXPECT_EQ(header.p6.fileContentsDescription.size(), 1u);
        EXPECT_EQ(header.p6.fileProcessingDetails.size(), 1u);
        EXPECT_EQ(header.p6.fileContentsAttribute.size(), 1u);
        EXPECT_EQ(header.p6.binNodePositionRecordTypeDefinitions.size(), 1u);
        EXPECT_EQ(header.p6.binGridAttributes.size(), 1u);
        // These two sizes are fatal because element 7 is read next. It is the last of two times
        // four points, so perimeter number 2 there also shows that the points keep the order of
        // the file.
        ASSERT_EQ(header.p6.m6SurveyPerimeterDefinition.size(), 2u);
        ASSERT_EQ(header.p6.surveyPerimeterPositions.size(), 8u);
        EXPECT_EQ(header.p6.surveyPerimeterPositions[7].perimeterNumber, 2);
        EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification.size(), 1u);
    }
}

}  // namespace

/*
 * Writes header records through the exporters into a temporary file and compares the lines or
 * bytes that reach the disk. Most tests hand a write callback to exported(), which opens the
 * stream, runs the callback, closes the stream and only then reads the file back. linesOf and
 * identifierOf reduce that content to lines and record identifiers, so that order can be checked
 * apart from the field values. The revision given to an exporter decides the wording, the
 * identifiers and whether some records are written at all. The last test drives a stream into a
 * full disk instead and checks that the failure is reported.
 */
#include "foundation/DateTimeUtils.h"
#include "foundation/StreamWriter.h"
#include "px/header/Px11Export.h"
#include "px/header/Px11HeaderRecords.h"
#include "support/DiskFull.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Domain;
using namespace Domain::Px11;

namespace {

// Only CR LF ends a line, so a bare LF stays inside its line and breaks the comparison.
// "a\r\nb\r\n" gives two lines, not three: the final line end adds no empty entry.
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t at = bytes.find("\r\n", from);
        // A last line without a line end is still returned, so this function can't show a missing
        // one; tests that care look at the bytes.
        if (at == std::string::npos) {
            lines.push_back(bytes.substr(from));
            break;
        }
        lines.push_back(bytes.substr(from, at - from));
        from = at + 2;
    }
    return lines;
}

// Returns the leading fields that name the record type. How many there are depends on the first
// letters, and the line must hold at least that many commas, because a failed find would start the
// search again from the front.
std::string identifierOf(const std::string& line)
{
    std::size_t end = 0;
    // No comma means that the first field alone is the identifier, as for IOGP and OGP. N records
    // use two fields, the M1 and M6 records below one, and the others four.
    int commas = line.rfind("IOGP", 0) == 0 || line.rfind("OGP", 0) == 0 ? 0 : line[0] == 'N' ? 2 : 4;
    if (line.rfind("M1", 0) == 0 || line.rfind("M6", 0) == 0)
        commas = 1;
    // After each round, end is just past a comma. For "HC,1,3,0,x" it goes 3, 5, 7, 9, and cutting
    // at end - 1 = 8 leaves "HC,1,3,0".
    for (int i = 0; i < commas; ++i)
        end = line.find(',', end) + 1;
    return commas == 0 ? line.substr(0, line.find(',')) : line.substr(0, end - 1);
}

// Writes through a fresh file of the temporary folder and returns its lines.
template <class Write>
std::vector<std::string> exported(const TestSupport::TempFolder& folder, Write write, std::string* bytes = nullptr)
{
    const std::string path = folder.path("out.p111");
    {
        // The inner scope ends the writer's life before the file is read, and close() is checked
        // because buffered text may fail only when it is flushed.
        App::TextStreamWriter out(path);
        EXPECT_TRUE(write(out));
        EXPECT_TRUE(out.close());
    }
    const std::string content = TestSupport::bytesOf(path);
    // The raw bytes show what the lines hide: the final line end and the exact encoding.
    if (bytes)
        *bytes = content;
    return linesOf(content);
}

// The number is what links an identification to its definitions, so HeaderOrder sets it on both
// sides.
HC_CoordinateReferenceSystemImplicitIdentification crsIdentification(std::int32_t number)
{
    HC_CoordinateReferenceSystemImplicitIdentification e;
    e.crsNumber = number;
    e.crsName = "CRS " + std::to_string(number);
    return e;
}

HC_CoordinateReferenceSystemDetails_ExplicitDefinition crsDefinition(std::int32_t number)
{
    HC_CoordinateReferenceSystemDetails_ExplicitDefinition e;
    e.crsNumber = number;
    return e;
}

}  // namespace

TEST(Px11ExportBaseTest, ListsWriteOneLinePerEntityInOrder)
{
    TestSupport::TempFolder folder;
    std::vector<HC_Client> clients(3);
    clients[0].clientCompanyName = "A";
    clients[1].clientCompanyName = "B";
    clients[2].clientCompanyName = "C";
    std::string bytes;
    const auto lines = exported(
        folder, [&](App::StreamWriter& out) { return Px11ExportBase(2).writeHCClient(clients, out); }, &bytes);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), ",A");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 2), ",C");
    // The last record ends with a line end as well.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    // An empty list counts as success, since exported() expects true from the callback, and it
    // leaves the file empty.
    const auto none = exported(folder, [&](App::StreamWriter& out) {
        return Px11ExportBase(2).writeHCClient({}, out);
    }, &bytes);
    EXPECT_EQ(bytes, "");

    // A record absent in the revision writes nothing, not even a line end.
    std::vector<HC_Comment_general> comments(2);
    exported(folder, [&](App::StreamWriter& out) { return Px11ExportBase(0).writeHCCommentgeneral(comments, out); },
             &bytes);
    EXPECT_EQ(bytes, "");

    // The same record carries a different description in each revision.
    std::vector<HC_ProjectionConversionDetails> projections(1);
    const auto older = exported(folder, [&](App::StreamWriter& out) {
        return Px11ExportBase(0).writeHCProjectionConversionDetails(projections, out);
    });
    const auto newer = exported(folder, [&](App::StreamWriter& out) {
        return Px11ExportBase(2).writeHCProjectionConversionDetails(projections, out);
    });
    EXPECT_NE(older[0].find("Map Projection"), std::string::npos);
    // The leading comma keeps "Map Projection" from matching, and the two blanks show that the
    // shorter description is padded.
    EXPECT_NE(newer[0].find(",Projection  "), std::string::npos);
}

TEST(Px11ExportBaseTest, HeaderGroupsGoListByList)
{
    TestSupport::TempFolder folder;
    // Five lists are filled but only the two file contents records come out; the comment,
    // attribute, perimeter and preplot records aren't part of what the group call writes.
    Px11HeaderRecordsP1 p1;
    p1.p1SpecificHeaderComment.resize(1);
    p1.productionSystemAttributeRecord.resize(1);
    p1.surveyPerimeterPositions.push_back(P1_SurveyPerimeterPositions());
    p1.preplotLine_SinglePositionRecord.push_back(P1_PreplotLine_SinglePositionRecord());
    p1.fileContentsDescription.resize(2);
    const auto p1Lines =
        exported(folder, [&](App::StreamWriter& out) { return Px11ExportBase(2).writeP1HeaderGroup(p1, out); });
    ASSERT_EQ(p1Lines.size(), 2u);
    for (const auto& line : p1Lines)
        EXPECT_EQ(identifierOf(line), "H1,0,0,0");

    // The perimeter positions stay out here too, while the grid attributes come before the
    // perimeter definition.
    Px11HeaderRecordsP6 p6;
    p6.binGridAttributes.resize(1);
    p6.m6SurveyPerimeterDefinition.resize(1);
    p6.surveyPerimeterPositions.resize(1);
    const auto p6Lines =
        exported(folder, [&](App::StreamWriter& out) { return Px11ExportBase(2).writeP6HeaderGroup(p6, out); });
    ASSERT_EQ(p6Lines.size(), 2u);
    EXPECT_EQ(identifierOf(p6Lines[0]), "H6,2,0,0");
    EXPECT_EQ(identifierOf(p6Lines[1]), "H6,3,0,0");
}

TEST(Px11ExportTest, FileIdentification)
{
    TestSupport::TempFolder folder;
    // A TDateTime counts days, with the time of day as the fraction, so date and time are simply
    // added.
    const TDateTime stamp = Utils::encodeDate(2024, 5, 17) + Utils::encodeTime(13, 15, 9);
    struct Case {
        std::int32_t revision;
        Px11FileKind kind;
        const char* line;
    };
    // Revisions 0, 1 and 2 print as 1.0, 1.1 and 2.0, and only the last uses the IOGP prefix. The
    // file kind changes both the name and the number after it, from P1 and 1 to P6 and 6.
    const Case cases[] = {
        {2, Px11FileKind::P1, "IOGP,IOGP P1,1,2.0,1,2024:05:17,13:15:09,line 7.p111,ZELK Limited"},
        {0, Px11FileKind::P1, "OGP,OGP P1,1,1.0,1,2024:05:17,13:15:09,line 7.p111,ZELK Limited"},
        {1, Px11FileKind::P1, "OGP,OGP P1,1,1.1,1,2024:05:17,13:15:09,line 7.p111,ZELK Limited"},
        {2, Px11FileKind::P6, "IOGP,IOGP P6,6,2.0,1,2024:05:17,13:15:09,line 7.p111,ZELK Limited"},
    };
    for (const Case& c : cases) {
        // Only the part after the last slash reaches the line, with its blank kept.
        const Px11Export exporter("/data/survey/out/line 7.p111", c.revision);
        const auto lines = exported(
            folder, [&](App::StreamWriter& out) { return exporter.writeFileIdentification(out, c.kind, stamp); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
    EXPECT_EQ(Px11Export("plain.p611", 2).nameOfFile(), "plain.p611");
    EXPECT_EQ(Px11Export("", 2).nameOfFile(), "");
}

TEST(Px11ExportTest, HeaderOrder)
{
    TestSupport::TempFolder folder;
    Px11Header header;
    auto& hc = header.hc;
    // The first seven lists each get a record that has no line in the expected order, so a list
    // that starts to be written shows up as an extra identifier.
    hc.fileversionhistory.resize(1);
    hc.preplotProducer.resize(1);
    hc.binGridProducer.resize(1);
    hc.coordinateReferenceSystemRelatedFileVersion.resize(1);
    hc.examplepointconversion_involvingadynamicCRS.resize(1);
    hc.fileIdentificationRecordv2.resize(1);
    hc.commonHeaderComment_contextsensitive.resize(1);
    hc.client.resize(1);
    hc.projectName.resize(1);
    hc.coordinateReferenceSystemImplicitIdentification = {crsIdentification(1), crsIdentification(2),
                                                          crsIdentification(1), crsIdentification(9)};
    // Definitions are matched to identifications by number. Identifications 1, 2, 1 and 9 against
    // definitions 2, 1 and 5 give three definition lines, after all four identification lines.
    hc.coordinateReferenceSystemDetails_ExplicitDefinition = {crsDefinition(2), crsDefinition(1), crsDefinition(5)};
    HC_CoordinateTransformationImplicitIdentification transformation;
    transformation.coordinateTransformationNumber = 1;
    hc.coordinateTransformationImplicitIdentification = {transformation};
    HC_CoordinateTransformationName name1, name7;
    name1.coordinateTransformationNumber = 1;
    name7.coordinateTransformationNumber = 7;
    // Number 7 has no identification, so of the two names only the one numbered 1 is written.
    hc.coordinateTransformationName = {name7, name1};
    hc.examplePointConversion.resize(1);
    hc.objectSummaryInformation.resize(1);
    hc.generalSurveyConfigurationInformation.resize(1);
    // Both comment lists are filled, but each revision writes just one of them; the two texts tell
    // which.
    HC_Comment_general general;
    general.comment = "general";
    hc.comment_general.push_back(general);
    hc.additionalInformation.resize(1);
    hc.additionalInformation[0].comment = "additional";
    header.p6.fileContentsDescription.resize(1);

    for (std::int32_t revision : {0, 2}) {
        const Px11Export exporter("x.p611", revision);
        const auto lines = exported(folder, [&](App::StreamWriter& out) {
            // The order of the calls is the order in the file, and && stops at the first call that
            // fails.
            return exporter.writeFileIdentification(out, Px11FileKind::P6) && exporter.writeHeader(hc, out) &&
                   exporter.writeP6HeaderGroup(header.p6, out) && exporter.writeComments(hc, out);
        });
        std::vector<std::string> identifiers;
        for (const auto& line : lines)
            identifiers.push_back(identifierOf(line));
        const std::vector<std::string> expected = {
            revision == 2 ? "IOGP" : "OGP",
            "HC,0,1,0",
            "HC,0,4,0",
            "HC,1,3,0",
            "HC,1,3,0",
            "HC,1,3,0",
            "HC,1,3,0",
            "HC,1,4,0",  // CRS 1
            "HC,1,4,0",  // CRS 2
            "HC,1,4,0",  // CRS 1 again; CRS 9 has no records, CRS 5 no identification
            "HC,1,7,0",
            "HC,1,8,0",
            "HC,1,9,0",
            "HC,2,0,0",
            "HC,2,3,0",
            "H6,0,0,0",
            revision == 2 ? "CC,0,0,0" : "CC,1,0,0",
        };
        EXPECT_EQ(identifiers, expected) << revision;
        // The nine characters dropped are the identifier and its comma, "CC,0,0,0," or
        // "CC,1,0,0,", which leaves the comment text.
        EXPECT_EQ(lines.back().substr(9), revision == 2 ? "general" : "additional");
    }
}

TEST(Px11ExportTest, BytesOfTheFile)
{
    TestSupport::TempFolder folder;
    Px11HeaderRecordsHC hc;
    // The input is UTF-8. A hex escape swallows every hex digit that follows, so the letter or
    // blank after each one matters: "\xBCrich" works only because r isn't a hex digit.
    for (const char* text : {"Z\xC3\xBCrich", "\xE2\x82\xAC and \xE4\xB8\xAD"}) {  // euro sign; a letter the code page lacks
        HC_Comment_general comment;
        comment.comment = text;
        hc.comment_general.push_back(comment);
    }
    std::string bytes;
    exported(folder, [&](App::StreamWriter& out) { return Px11Export("f", 2).writeComments(hc, out); }, &bytes);
    // Each character becomes a single byte: the two bytes C3 BC turn into FC, the three bytes of
    // the euro sign into 80, and the letter without a code into a question mark.
    EXPECT_EQ(bytes, "CC,0,0,0,Z\xFCrich\r\nCC,0,0,0,\x80 and ?\r\n");
}

TEST(Px11ExportTest, FailedStreamIsReported)
{
    // Each line holds at least the number 1001 and its line end, so 20000 of them exceed the 64 KB
    // limit used below.
    std::vector<P1_PreplotLine_SinglePositionRecord> points(20000);
    for (auto& p : points) {
        p.preplotLineReferenceNumber = 1001;
        p.crsACoordinate1 = Variant(500000.0, 2);
    }
    // A full disk, as a file-size limit in a child.
    TestSupport::TempFolder folder;
    // All conditions are folded into one bool, the only result that the callback hands back.
    EXPECT_TRUE(TestSupport::whenDiskFull(64 * 1024, [&] {
        App::TextStreamWriter out(folder.path("full.P111"));
        const Px11ExportBase exporter(2);
        // The buffer fills before the list ends, or the close shows the failure.
        const bool written = exporter.writeP1PreplotLineSinglePositionRecord(points, out);
        const bool closed = out.close();
        // The failure has to last: after the failed close the stream still reports errors, and
        // another write to it returns false.
        return !closed && out.hasErrors() && !exporter.writeP1PreplotLineSinglePositionRecord(points, out) &&
               !(written && closed);
    }));
}

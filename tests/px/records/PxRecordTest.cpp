#include "px/records/PxRecord.h"

#include "TestRecords.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Domain;
using PxTest::Layout;
using PxTest::TestRecord;

namespace {

std::unique_ptr<TestRecord> prepared(const std::string& line, const Layout& layout, TestRecord::Parser parser = {},
                                     int kind = 7, int revision = 2)
{
    auto r = std::make_unique<TestRecord>(kind, line, 12, layout, std::move(parser));
    r->prepare(revision);
    return r;
}

std::string fieldsLine(int count)
{
    std::string line = "HC";
    for (int i = 1; i < count; ++i)
        line += "," + std::to_string(i);
    return line;
}

}  // namespace

TEST(PxRecordTest, SplitTrimsBlanksOnly)
{
    const TestRecord r(7, " a , 7  ,   ,\tb\t, \"q\" :;&,last \r\n", 1, Layout{});
    EXPECT_EQ(PxTest::fieldsOf(r), (std::vector<std::string>{"a", "7", "", "\tb\t", "\"q\" :;&", "last"}));
    EXPECT_EQ(r.getStatus(), PX_STATUS_NOT_READ);
    EXPECT_FALSE(r.isValid());

    EXPECT_EQ(PxTest::fieldsOf(TestRecord(7, "", 1, Layout{})), std::vector<std::string>{""});
    EXPECT_EQ(PxTest::fieldsOf(TestRecord(7, "a,\r\n", 1, Layout{})), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(PxTest::fieldsOf(TestRecord(7, "a,b\n,c", 1, Layout{})), (std::vector<std::string>{"a", "b\n", "c"}));

    // Runs of blanks shorter and longer than eight, fields of blanks only,
    // blanks inside a text and a last field ending in blanks and a line end.
    const std::string pad7(7, ' ');
    const std::string pad8(8, ' ');
    const std::string pad17(17, ' ');
    const std::string line = "Name" + pad7 + ",Name B" + pad8 + "," + pad17 + "," + pad8 + ",x" + pad8 + "y" + pad17 +
                             ",1234567" + pad8 + "," + pad8 + "last" + pad17 + " \r\n";
    EXPECT_EQ(PxTest::fieldsOf(TestRecord(7, line, 1, Layout{})),
              (std::vector<std::string>{"Name", "Name B", "", "", "x" + pad8 + "y", "1234567", "last"}));
}

TEST(PxRecordTest, SplitFindsEveryCommaWhereverItFalls)
{
    // The line is searched eight bytes at a time: commas at the first and
    // last byte of a word, runs of commas across words and a short last
    // word, against a plain split.
    const auto plainSplit = [](const std::string& line) {
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == ',')
                fields.emplace_back();
            else if (c != ' ')
                fields.back() += c;
        }
        return fields;
    };
    std::vector<std::string> lines = {",",         ",,,,,,,,,,,,,,,,,",     "abcdefg,h",  "abcdefgh,i",
                                      "abcdefghijklmno,", "abcdefghijklmnop,q", ",abcdefgh,", "a,b,c,d,e,f,g,h,i,j"};
    for (std::size_t length = 1; length <= 40; ++length) {
        std::string line;
        for (std::size_t i = 0; i < length; ++i)
            line += (i * 7 + length) % 5 == 0 || (i * 3 + length) % 11 == 0 ? ',' : static_cast<char>('a' + i % 26);
        lines.push_back(line);
    }
    // A byte the one-pass split does not take as plain (a control byte,
    // DEL is plain) or just takes ('!', '~'), in every place of the words.
    for (const char c : {'\t', '\x01', '\x1F', '!', '~', '\x7F'}) {
        for (std::size_t at = 0; at < 21; ++at) {
            std::string line = "ab,cdefghij,klmnopqrstu";
            line.insert(at, 1, c);
            lines.push_back(line);
        }
    }
    for (const std::string& line : lines)
        EXPECT_EQ(PxTest::fieldsOf(TestRecord(7, line, 1, Layout{})), plainSplit(line)) << line;
}

TEST(PxRecordTest, SplitAndReservedCharactersAtEveryOffset)
{
    // A comma, a reserved character, a blank, a control byte or a letter
    // above ASCII at every offset of lines of 1 to 49 bytes: both sides of
    // the blocks the line is scanned in, and its end. Every field is read as
    // a text, which may hold none of ':', ';' and '&' and only printable
    // ASCII.
    const auto expectedFields = [](const std::string& line) {
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == ',')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        for (std::string& field : fields) {
            field.erase(0, field.find_first_not_of(' '));
            field.erase(field.find_last_not_of(' ') + 1);
        }
        return fields;
    };
    for (const std::string special : {",", ":", ";", "&", " ", "\x01", "\xC3\xA9"}) {
        for (std::size_t length = 1; length < 50; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string line;
                for (std::size_t i = 0; i < length; ++i)
                    line += i % 6 == 5 ? ',' : static_cast<char>('a' + i % 26);
                line.replace(at, 1, special);
                const std::vector<std::string> fields = expectedFields(line);
                const auto count = static_cast<int>(fields.size());
                const auto r = prepared(line, Layout{count}, [count](TestRecord& t) {
                    for (int i = 1; i <= count; ++i)
                        t.getText(i, "Text", true);
                });
                ASSERT_EQ(PxTest::fieldsOf(*r), fields) << line;
                ASSERT_EQ(r->getFieldObjects().size(), fields.size()) << line;
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    const bool reserved = fields[i].find_first_of(":;&") != std::string::npos;
                    const bool unprintable = fields[i].find_first_of("\x01\xC3") != std::string::npos;
                    EXPECT_EQ(r->getFieldObjects()[i]->status, reserved  ? PX_STATUS_RESERVED_CHARACTER
                                                               : unprintable ? PX_STATUS_NOT_PRINTABLE
                                                                         : PX_STATUS_OK)
                        << line << " field " << i + 1;
                }
            }
        }
    }
}

TEST(PxRecordTest, SplitWorksOnWindows1252Bytes)
{
    // "é" is one byte in the code page, "€" one too, a CJK character becomes "?".
    const TestRecord r(7, "caf\xC3\xA9 , 5\xE2\x82\xAC,\xE4\xB8\xAD", 1, Layout{});
    EXPECT_EQ(PxTest::fieldsOf(r), (std::vector<std::string>{"caf\xC3\xA9", "5\xE2\x82\xAC", "?"}));
}

TEST(PxRecordTest, LineAndFieldLimits)
{
    const auto tooLong = prepared(std::string(PxRecord::MAX_LINE_BYTES + 1, 'x'), Layout{});
    EXPECT_TRUE(PxTest::fieldsOf(*tooLong).empty());
    EXPECT_EQ(tooLong->getStatus(), PX_STATUS_TOO_FEW_FIELDS);
    EXPECT_FALSE(tooLong->isValid());

    std::string longLine = "HC";
    while (longLine.size() + 1001 <= PxRecord::MAX_LINE_BYTES)
        longLine += "," + std::string(1000, 'y');
    longLine += "," + std::string(PxRecord::MAX_LINE_BYTES - longLine.size() - 1, 'z');
    ASSERT_EQ(longLine.size(), PxRecord::MAX_LINE_BYTES);
    const TestRecord atLimit(7, longLine, 1, Layout{});
    ASSERT_EQ(PxTest::fieldsOf(atLimit).size(), 206u);
    EXPECT_EQ(PxTest::fieldsOf(atLimit)[1].size(), 1000u);
    EXPECT_EQ(PxTest::fieldsOf(atLimit).back(), std::string(PxRecord::MAX_LINE_BYTES - 2 - 204 * 1001 - 1, 'z'));

    // A field of 30,000 characters is cut to 20,478 and ends the split; the
    // record is not complete, whatever the layout.
    const auto cut = prepared("HC," + std::string(30000, 'x') + ",tail", Layout{3});
    ASSERT_EQ(PxTest::fieldsOf(*cut).size(), 3u);
    EXPECT_EQ(PxTest::fieldsOf(*cut)[1].size(), PxRecord::MAX_FIELD_BYTES);
    EXPECT_EQ(PxTest::fieldsOf(*cut)[2], "");
    EXPECT_EQ(cut->getStatus(), PX_STATUS_TOO_FEW_FIELDS);
    EXPECT_FALSE(cut->isValid());

    const auto justBelow = prepared("HC," + std::string(PxRecord::MAX_FIELD_BYTES - 1, 'x') + ",tail", Layout{3});
    EXPECT_EQ(PxTest::fieldsOf(*justBelow)[2], "tail");
    EXPECT_EQ(justBelow->getStatus(), PX_STATUS_OK);
}

TEST(PxRecordTest, LastFieldAtTheFieldLimitCountsItsLineEnd)
{
    // The limit applies to the field before its line end is trimmed, with
    // or without a blank elsewhere in the line (sizes compared: the texts
    // are long).
    for (const std::string lead : {"HC,", "HC ,"}) {
        const auto cut = prepared(lead + std::string(PxRecord::MAX_FIELD_BYTES - 2, 'x') + "\r\n", Layout{2});
        EXPECT_EQ(PxTest::fieldsOf(*cut)[1].size(), PxRecord::MAX_FIELD_BYTES - 2) << lead;
        EXPECT_EQ(cut->getStatus(), PX_STATUS_TOO_FEW_FIELDS) << lead;
        const auto whole = prepared(lead + std::string(PxRecord::MAX_FIELD_BYTES - 3, 'x') + "\r\n", Layout{2});
        EXPECT_EQ(PxTest::fieldsOf(*whole)[1].size(), PxRecord::MAX_FIELD_BYTES - 3) << lead;
        EXPECT_EQ(whole->getStatus(), PX_STATUS_OK) << lead;
    }
}

TEST(PxRecordTest, ReservedCharactersFoundInTheFieldThatHoldsThem)
{
    // Each field is read as a variant (';' and '&' reserved) and a date
    // (the same), in lines with and without blanks and letters above ASCII.
    struct Case {
        std::string line;
        std::vector<int> statuses;  // of fields 2 to 4
    };
    const Case cases[] = {
        {"HC,1,2,3", {0, 0, 0}},
        {"HC,1&2,3,4", {6, 0, 0}},
        {"HC,1,2,3;4", {0, 0, 6}},
        {"HC,1:2,3,4", {0, 0, 0}},
        {"HC, 1 ,2&,3", {0, 6, 0}},
        {"HC,\xC3\xA9,;,3", {0, 6, 0}},
        {"HC,\xC3\xA9,2,3\r\n", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto r = prepared(c.line, Layout{4}, [](TestRecord& t) {
            for (int i = 2; i <= 4; ++i)
                t.getVariant(i, "Value", true);
        });
        ASSERT_EQ(r->getFieldObjects().size(), 3u) << c.line;
        bool faulty = false;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(r->getFieldObjects()[i]->status, c.statuses[i]) << c.line << " field " << i + 2;
            faulty = faulty || c.statuses[i] != 0;
        }
        EXPECT_EQ(r->getStatus(), faulty ? PX_STATUS_FIELD_FAULT : PX_STATUS_OK) << c.line;
    }
}

TEST(PxRecordTest, LineFieldTextsAreTheFieldsWhereverTheRangeLies)
{
    // Ranges inside the line, from field 0, reaching beyond it and wholly
    // beyond it: each view the field's text, empty outside the line.
    const TestRecord r(7, "N1,1,,abc, 12 ,x", 1, Layout{});
    const std::size_t count = r.getFieldCount();
    ASSERT_EQ(count, 6U);
    for (std::size_t shift = 0; shift <= count + 2; ++shift)
        for (std::size_t first = 0; first <= count + 2; ++first)
            for (std::size_t last = first; last <= count + 2; ++last) {
                std::vector<std::string_view> views(last + 1, std::string_view("unset"));
                ASSERT_TRUE(r.lineFieldTexts(views.data(), first, last, shift));
                for (std::size_t n = 0; n < first; ++n)
                    EXPECT_EQ(views[n], "unset");
                for (std::size_t n = first; n <= last; ++n) {
                    const auto field = static_cast<std::int32_t>(n + shift);
                    EXPECT_EQ(views[n], r.getFieldText(field)) << first << ".." << last << " +" << shift;
                    if (field >= 1 && static_cast<std::size_t>(field) <= count) {
                        EXPECT_EQ(views[n].data(), r.getFieldText(field).data());
                    }
                }
            }
    // Decoded fields are not the line's own; a record without its fields
    // has none.
    const TestRecord decoded(7, "N1,\xc3\xa9t\xc3\xa9,2", 1, Layout{});
    std::string_view views[3];
    EXPECT_FALSE(decoded.lineFieldTexts(views, 1, 2));
    TestRecord released(7, "N1,1,2", 1, Layout{});
    released.releaseFields();
    EXPECT_FALSE(released.lineFieldTexts(views, 1, 2));
}

TEST(PxRecordTest, EntryCountsAndFieldCountStatuses)
{
    struct Case {
        Layout layout;
        int kind;
        int fields;
        int entries;
        int status;
    };
    const Case cases[] = {
        {{10, 8, 0}, 7, 10, 1, 0},
        {{10, 8, 0}, 7, 13, 2, 0},
        {{10, 8, 0}, 7, 12, 2, 3},
        {{10, 8, 0}, 7, 16, 3, 0},
        {{10, 8, 0}, 7, 9, 1, 3},
        {{10, 0, 0}, 7, 11, 2, 4},
        {{10, 0, 0}, 4, 11, 2, 0},    // a comment record takes any number
        {{10, 0, 0}, 54, 30, 3, 0},
        {{10, 0, 0}, 7, 10, 1, 0},
        {{10, 0, 0, true}, 7, 9, 1, 0},
        {{10, 0, 0, true}, 7, 8, 1, 3},
        {{10, 10, 0}, 7, 14, 5, 0},  // a group of one field
        {{12, 5, 0}, 76, 28, 3, 0},  // the N1,1 layout: groups of 8 from field 5
        {{12, 5, 0}, 76, 27, 3, 3},
        {{12, 5, 3}, 7, 17, 2, 0},   // a group of 5 with 3 trailing fields
        {{10, 12, 0}, 7, 14, 1, 4},  // the group starts beyond the layout
        {{10, 12, 0}, 7, 10, 1, 0},
        {{10, 11, 0}, 7, 11, 1, 4},
    };
    for (const Case& c : cases) {
        const auto r = prepared(fieldsLine(c.fields), c.layout, {}, c.kind);
        EXPECT_EQ(r->getEntryCount(), c.entries) << c.layout.expected << "/" << c.layout.groupStart << " with "
                                                 << c.fields;
        EXPECT_EQ(r->getStatus(), c.status) << c.layout.expected << "/" << c.layout.groupStart << " with "
                                            << c.fields;
        EXPECT_EQ(r->isValid(), c.status == 0);
        for (int e = 0; e < c.entries; ++e)
            EXPECT_FALSE(r->isEntrySkipped(e));
        EXPECT_TRUE(r->isEntrySkipped(c.entries));
        EXPECT_TRUE(r->isEntrySkipped(-1));
    }
}

TEST(PxRecordTest, GettersReadFieldsAndJudgeTheLine)
{
    std::int32_t integer = 0, beyond = 0;
    const auto r = prepared("HC,12,abc,hello,5", Layout{5}, [&](TestRecord& t) {
        integer = t.getInteger(2, "Number", false);
        t.getDummyField(3, "Dummy");
        t.getText(4, "Text", false);
        beyond = t.getInteger(12, "Beyond", false);
    });
    EXPECT_EQ(integer, 12);
    EXPECT_EQ(beyond, PX_INTEGER_NONE);
    ASSERT_EQ(r->getFieldObjects().size(), 4u);
    EXPECT_EQ(r->getFieldObjects()[1]->status, PX_STATUS_OK);
    EXPECT_TRUE(r->getFieldObjects()[1]->mayBeBlank);  // a dummy field always may be blank
    EXPECT_EQ(r->getFieldObjects()[1]->text, "");  // and never holds a text, "abc" though it reads
    EXPECT_EQ(r->getFieldObjects()[3]->status, PX_STATUS_OK);
    EXPECT_EQ(r->getStatus(), PX_STATUS_OK);
    EXPECT_TRUE(r->isValid());
    EXPECT_EQ(r->parseCalls, 1);
    EXPECT_EQ(r->lastRevision, 2);

    const auto bad = prepared("HC,12a,x,y,z", Layout{5}, [](TestRecord& t) { t.getInteger(2, "Number", false); });
    EXPECT_EQ(bad->getStatus(), PX_STATUS_FIELD_FAULT);
    EXPECT_FALSE(bad->isValid());

    // A field-count fault wins over a field fault.
    const auto both = prepared("HC,12a", Layout{5}, [](TestRecord& t) { t.getInteger(2, "Number", false); });
    EXPECT_EQ(both->getStatus(), PX_STATUS_TOO_FEW_FIELDS);

    EXPECT_FALSE(r->getFieldText(2).empty());
    EXPECT_TRUE(prepared("HC,,x", Layout{3})->getFieldText(2).empty());
    EXPECT_TRUE(r->getFieldText(6).empty());
}

TEST(PxRecordTest, FixedDescriptionForRevisions)
{
    const TestRecord baseCRS(26, "HC,1,4,3", 1, Layout{});
    EXPECT_EQ(baseCRS.fixedDescriptionTextFor(1, "anything", false), "Base Geographic CRS");
    EXPECT_EQ(baseCRS.fixedDescriptionTextFor(0, "anything", true), "Base Geographic CRS");
    EXPECT_EQ(baseCRS.fixedDescriptionTextFor(2, "Base CRS", false), "Base CRS");
    const TestRecord datum(27, "HC,1,4,4", 1, Layout{});
    EXPECT_EQ(datum.fixedDescriptionTextFor(2, "Geodetic Datum", true), "Dynamic Geodetic Datum");
    EXPECT_EQ(datum.fixedDescriptionTextFor(7, "Geodetic Datum", false), "Geodetic Datum");
    EXPECT_EQ(datum.fixedDescriptionTextFor(1, "Geodetic Datum", true), "Geodetic Datum");
}

TEST(PxRecordTest, BlankFieldsAndNotes)
{
    PxRecordsRefData refData(1);
    PxRecordsVariantData variantData;
    auto parser = [](TestRecord& t) {
        t.getText(2, "Name", true);
        t.getDate(3, "Date", false);
        t.getText(5, "Project Name", false);
        t.getFixedDescription(6, "Description", "Geodetic Datum", false);
        t.getInteger(9, "CRS Number", false);
        t.getDummyField(10, "Dummy");
    };
    auto r = prepared("HC,,2012:02:30,x,,Datum,6,7,,", Layout{10}, parser);
    r->registerAndCheckBlanks(refData, variantData, false);
    EXPECT_FALSE(r->getHasMessages());
    EXPECT_TRUE(r->getMandatoryMessages().empty());
    EXPECT_TRUE(r->getHasFieldNote());
    EXPECT_EQ(r->getFieldNote(), "Field 6 \"Description\": expected \"Geodetic Datum\" but found \"Datum\"");

    auto checked = prepared("HC,,2012:02:30,x,,Datum,6,7,,", Layout{10}, parser);
    checked->registerAndCheckBlanks(refData, variantData, true);
    EXPECT_TRUE(checked->getHasMessages());
    EXPECT_EQ(checked->getMandatoryMessages(),
              (std::vector<std::string>{"Mandatory field 5 \"Project Name\" is blank",
                                        "Mandatory field 9 \"CRS Number\" is blank"}));
}

// A record that keeps only the reads judging it needs (as the reader's do)
// comes to the same status, blank-field messages and note as one that
// keeps every read; its field objects are the fields with a fault, a note
// or a blank text where the field may not be blank.
TEST(PxRecordTest, KeepingOnlyNeededReadsJudgesTheSame)
{
    auto parser = [](TestRecord& t) {
        t.getText(2, "Name", true);
        t.getDate(3, "Date", false);
        t.getText(5, "Project Name", false);
        t.getFixedDescription(6, "Description", "Geodetic Datum", false);
        t.getInteger(9, "CRS Number", false);
        t.getDummyField(10, "Dummy");
    };
    struct Case {
        std::string line;
        std::vector<std::int32_t> kept;  // the fields of the lean record's objects
    };
    const Case cases[] = {
        {"HC,,2012:02:30,x,,Datum,6,7,,", {3, 5, 6, 9}},
        {"HC,a,2012:02:28,x,Name,Geodetic Datum,6,7,12a,", {9}},
        {"HC,a;b,2012:02:28,x,P,Geodetic Datum,6,7,12,", {2}},
        {"HC,a,2012:02:28,x,P,Geodetic Datum,6,7,12,", {}},
        {"HC,a,2012:02:28", {5, 6, 9}},
    };
    for (const Case& c : cases) {
        PxRecordsRefData refData(1);
        PxRecordsVariantData variantData;
        auto full = std::make_unique<TestRecord>(7, c.line, 12, Layout{10}, parser);
        auto lean = std::make_unique<TestRecord>(7, c.line, 12, Layout{10}, parser);
        lean->setKeepsEveryRead(false);
        full->prepare(2);
        lean->prepare(2);
        full->registerAndCheckBlanks(refData, variantData, true);
        lean->registerAndCheckBlanks(refData, variantData, true);
        EXPECT_EQ(lean->getStatus(), full->getStatus()) << c.line;
        EXPECT_EQ(lean->isValid(), full->isValid()) << c.line;
        EXPECT_EQ(lean->getMandatoryMessages(), full->getMandatoryMessages()) << c.line;
        EXPECT_EQ(lean->getFieldNote(), full->getFieldNote()) << c.line;
        EXPECT_EQ(full->getFieldObjects().size(), 6u) << c.line;
        std::vector<std::int32_t> kept;
        for (const auto& field : lean->getFieldObjects())
            kept.push_back(field->index);
        EXPECT_EQ(kept, c.kept) << c.line;
    }
}

TEST(PxRecordTest, RegistryMessagesAreAppendedAndReportedOnce)
{
    PxRecordsRefData refData(1);
    PxRecordsVariantData variantData;
    TestRecord* record = nullptr;
    auto r = prepared("HC,1,2", Layout{3, 0, 0, false, true});
    record = r.get();
    record->onRegister = [&] {
        refData.checkRefDefined(Px11::CRSREF, 5, true);
        variantData.unitDataType(3);
    };
    EXPECT_TRUE(record->hasRecordChecks());
    record->registerAndCheckBlanks(refData, variantData, true);
    EXPECT_TRUE(record->getHasMessages());
    EXPECT_EQ(record->getReferenceMessages(), std::vector<std::string>{"Reference CRSREF value 5 is not defined"});
    EXPECT_EQ(record->getVariantMessages(), std::vector<std::string>{"Cannot find data type for UNITREF 3"});
    EXPECT_FALSE(refData.hasMessages());
    EXPECT_FALSE(variantData.hasMessages());

    // Deferred: the first-pass messages stay, the flag goes down.
    record->clearMessages();
    EXPECT_FALSE(record->getHasMessages());
    EXPECT_EQ(record->getReferenceMessages().size(), 1u);
    EXPECT_TRUE(record->newReferenceMessages().empty());

    record->runRecordChecks(refData, variantData);  // the checks add nothing
    EXPECT_FALSE(record->getHasMessages());

    record->onCheck = [&] { refData.checkRefDefined(Px11::TRSREF, 9, true); };
    record->runRecordChecks(refData, variantData);
    EXPECT_TRUE(record->getHasMessages());
    EXPECT_EQ(record->getReferenceMessages(), (std::vector<std::string>{"Reference CRSREF value 5 is not defined",
                                                                        "Reference TRSREF value 9 is not defined"}));
    const auto newReference = record->newReferenceMessages();
    EXPECT_EQ(std::vector<std::string>(newReference.begin(), newReference.end()),
              std::vector<std::string>{"Reference TRSREF value 9 is not defined"});
    EXPECT_TRUE(record->newVariantMessages().empty());
}

// A record used again for another line reports that line's messages only,
// and the texts made in the room of longer ones given back hold their own
// words exactly.
TEST(PxRecordTest, ReusedRecordMakesItsMessagesAfresh)
{
    PxRecordsRefData refData(1);
    PxRecordsVariantData variantData;
    auto r = prepared("HC,1,2", Layout{3, 0, 0, false, true});
    r->onRegister = [&] {
        refData.checkRefDefined(Px11::CRSREF, 123456789, true);
        refData.checkNameRefDefined(Px11::OBJNAME, "a rather long object name to fill the room", true);
        variantData.unitDataType(987654);
    };
    r->registerAndCheckBlanks(refData, variantData, true);
    EXPECT_EQ(r->getReferenceMessages().size(), 2u);
    EXPECT_EQ(r->getVariantMessages().size(), 1u);

    r->reuse("HC,1,3", 13);
    EXPECT_TRUE(r->getReferenceMessages().empty());
    EXPECT_TRUE(r->getVariantMessages().empty());
    r->onRegister = [&] {
        refData.checkRefDefined(Px11::CRSREF, 5, true);
        refData.checkNameRefDefined(Px11::OBJNAME, "", true);
        refData.checkNameRefDefined(Px11::OBJNAME, "V1", true);
    };
    r->registerAndCheckBlanks(refData, variantData, true);
    EXPECT_EQ(r->getReferenceMessages(),
              (std::vector<std::string>{"Reference CRSREF value 5 is not defined", "Reference OBJNAME is blank",
                                        "Reference OBJNAME value V1 is not defined"}));
    EXPECT_TRUE(r->getVariantMessages().empty());
    EXPECT_EQ(r->getLineNumber(), 13);
}

// A record used again after a line that left something of its own (a
// field note, messages reported, a CRS context, a skip mark) holds none of
// it for the next line: it is a plain kept record again, and the next
// line's messages are all new.
TEST(PxRecordTest, ReusedRecordHoldsNothingOfTheLineBefore)
{
    PxRecordsRefData refData(1);
    PxRecordsVariantData variantData;
    auto r = prepared("HC,1,2", Layout{3, 0, 0, false, true}, [](TestRecord& t) {
        if (t.parseCalls == 1)
            t.getDate(2, "Date", true);
    });
    ASSERT_TRUE(r->isPlainKept());
    r->onRegister = [&] { refData.checkRefDefined(Px11::CRSREF, 5, true); };
    r->registerAndCheckBlanks(refData, variantData, true);
    ASSERT_TRUE(r->getHasFieldNote());
    r->clearMessages();
    r->applyCRSContext(3, "ED50");
    r->setEntrySkipped(0);
    EXPECT_FALSE(r->isPlainKept());

    r->onRegister = {};
    r->reuse("HC,1,3", 13);
    EXPECT_TRUE(r->isPlainKept());
    EXPECT_FALSE(r->getHasFieldNote());
    EXPECT_TRUE(r->getFieldNote().empty());
    EXPECT_EQ(r->getCRSRefNumber(), 0);
    EXPECT_TRUE(r->getCRSName().empty());
    EXPECT_FALSE(r->isEntrySkipped(0));
    EXPECT_TRUE(r->getReferenceMessages().empty());

    r->onRegister = [&] { refData.checkRefDefined(Px11::CRSREF, 6, true); };
    r->registerAndCheckBlanks(refData, variantData, true);
    EXPECT_TRUE(r->getHasMessages());
    const auto fresh = r->newReferenceMessages();
    EXPECT_EQ(std::vector<std::string>(fresh.begin(), fresh.end()),
              std::vector<std::string>{"Reference CRSREF value 6 is not defined"});
}

TEST(PxRecordTest, FamilyCheckRunsFirst)
{
    PxRecordsRefData refData(1);
    PxRecordsVariantData variantData;
    auto r = prepared("H2,0,0,0", Layout{4}, {}, 88);
    r->registerAndCheckBlanks(refData, variantData, false);
    EXPECT_EQ(r->getReferenceMessages(), std::vector<std::string>{"File format is P111 but this record is from P211"});
}

TEST(PxRecordTest, CRSContextAndHandOver)
{
    auto r = prepared("HC,1,4,1", Layout{4}, {}, 24);
    EXPECT_EQ(r->getCRSRef(), 0);
    r->applyCRSContext(0, "WGS 84");
    EXPECT_EQ(r->getCRSRefNumber(), 0);
    EXPECT_EQ(r->getCRSName(), "WGS 84");

    PxTest::RecordingHandler handler;
    r->accept(handler);
    EXPECT_EQ(handler.calls, std::vector<std::string>{"HC,1,4,1"});
    // The header model is not part of this layer; transfer never touches it here.
    alignas(16) unsigned char storage[16] = {};
    r->transfer(reinterpret_cast<Px11Header&>(storage));
    EXPECT_EQ(r->transfers, 1);

    r->setEntrySkipped(0);
    EXPECT_TRUE(r->isEntrySkipped(0));
    r->setEntrySkipped(0, false);
    EXPECT_FALSE(r->isEntrySkipped(0));
}

TEST(PxRecordTest, RecordsMadeOnOneThreadAndDestroyedOnAnother)
{
    // Field memory is kept per thread; records cross threads in both ways.
    const TestRecord::Parser texts = [](TestRecord& t) {
        for (int i = 1; i <= 7; ++i)
            t.getText(i, "Text", false);
    };
    std::vector<std::unique_ptr<TestRecord>> made;
    std::thread maker([&made, &texts] {
        for (int i = 0; i < 200; ++i)
            made.push_back(prepared("HC,1,2,3,4,5,6", Layout{7}, texts));
    });
    maker.join();
    for (const auto& r : made)
        EXPECT_EQ(r->getStatus(), PX_STATUS_OK);
    std::vector<std::unique_ptr<TestRecord>> mine;
    for (int i = 0; i < 200; ++i)
        mine.push_back(prepared("HC,1,2,3,4,5,6", Layout{7}, texts));
    std::thread destroyer([&mine] { mine.clear(); });
    destroyer.join();
    made.clear();
    EXPECT_EQ(prepared("HC,1,2,3,4,5,6", Layout{7}, texts)->getFieldObjects().size(), 7u);
}

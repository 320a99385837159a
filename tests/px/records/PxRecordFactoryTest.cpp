/*
 * Checks how a factory turns a line into a record: which kind it recognises under each revision,
 * who owns the record, and what happens when a kind has no class. The expected kinds come from a
 * table kept here, from fixed cases, or from the static recogniseKind, which serves as the measure
 * for a factory that has already read other lines. Constructors are registered for all factories
 * together, so a test that removes one has to put it back.
 */
#include "px/records/PxRecordFactory.h"

#include "TestRecords.h"
#include "px/records/PxRecord_Unknown.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Domain;

namespace {

// The revisions in which each identifier exists, as the format lists them:
// "a" all, "2" 2.0 only, "12" 1.1 and 2.0, "01" 1.0 and 1.1.
const char* revisionsOf(int kind)
{
    // Kinds not listed exist in all revisions, so a new kind needs an entry here unless that holds
    // for it.
    switch (kind) {
    case 3: case 4: case 6: case 14: case 15: case 22: case 44: case 54: case 66: case 68: case 69: case 71:
    case 72: case 73: case 80: case 81: case 87: case 92: case 98: case 112: case 113: case 145: case 146:
    case 155:
        return "2";
    case 49: case 62: case 65: case 70: case 117:
        return "12";
    case 5: case 144:
        return "01";
    default:
        return "a";
    }
}

bool existsIn(int kind, int revision)
{
    const std::string r = revisionsOf(kind);
    // Any number other than 0 and 1 counts as 2.0, so revision 7 has the same kinds as 2. Kind
    // 145, marked "2", exists under 7 but not under 1.
    const bool v2 = revision != 0 && revision != 1;
    if (r == "a")
        return true;
    if (r == "2")
        return v2;
    if (r == "12")
        return revision == 1 || v2;
    // Only "01" is left at this point.
    return !v2;
}

class PxRecordFactoryTest : public ::testing::Test {
protected:
    // Built anew for each test of the fixture, before its body makes a factory.
    PxTest::GenericRecordClasses classes;
};

TEST_F(PxRecordFactoryTest, WholeKindTableUnderEveryRevision)
{
    for (int revision : {0, 1, 2, 7}) {
        PxRecordFactory factory(revision);
        for (int kind = 1; kind <= PX11_RECORD_KIND_COUNT; ++kind) {
            const std::string line = recordIdentifierText(kind) + ",x,y";
            int expected = existsIn(kind, revision) ? kind : 0;
            // The comment kinds do not follow the table alone. Kind 3 does not exist under
            // revision 1, yet its line is not unknown there: it is read as kind 5, and the 0 set
            // above is replaced.
            if (kind == 3 && revision < 2)
                expected = 5;  // every CC line is CC,1,0,0 before 2.0
            if (kind == 4 && revision < 2)
                expected = 5;
            if (kind == 5 && revision >= 2)
                expected = 3;  // CC,1,0,0 is the context-sensitive comment in 2.0
            EXPECT_EQ(PxRecordFactory::recogniseKind(line, revision), expected)
                << recordIdentifierText(kind) << " revision " << revision;
            // The kind doubles as the line number, so the number checked below differs from record
            // to record.
            const auto record = factory.createRecord(line, kind);
            EXPECT_EQ(record->getKind(), expected);
            EXPECT_EQ(record->getLineNumber(), kind);
            if (expected == 0) {
                EXPECT_EQ(record->getStatus(), PX_STATUS_UNKNOWN_RECORD);
                EXPECT_NE(dynamic_cast<PxRecord_Unknown*>(record.get()), nullptr);
            } else {
                EXPECT_NE(record->getStatus(), PX_STATUS_NOT_READ);
                // The factory has parsed the record itself, once, and passed the revision on as
                // given: the record sees 7, not 2. The static_cast relies on the fixture's classes
                // being TestRecords.
                EXPECT_EQ(static_cast<PxTest::TestRecord&>(*record).parseCalls, 1);
                EXPECT_EQ(static_cast<PxTest::TestRecord&>(*record).lastRevision, revision);
            }
        }
    }
}

TEST_F(PxRecordFactoryTest, RecognitionEdgeCases)
{
    struct Case {
        const char* line;
        int revision;
        int kind;
    };
    // The rows fix the rules at their edges. Case and leading blanks count, so "hc" and " HC" are
    // unknown. Semicolons may separate the identifier's parts. What follows a complete identifier
    // does not matter: "HC,1,4,12" is still kind 24. "M1" is enough alone while "N1" needs its
    // ",1". Under 2.0 a CC line is kind 4 when it starts with CC,0,0,0 and kind 3 otherwise, so
    // the shorter "CC,0,0" is 3.
    const Case cases[] = {
        {"HC,1,4,1", 0, 24},
        {"HC,1,4,1", 1, 24},
        {"HC,1,4,1", 2, 24},
        {"HC;1;4;1", 2, 24},
        {"HC,1,4,12", 2, 24},
        {"hc,1,4,1", 2, 0},
        {" HC,1,4,1", 2, 0},
        {"N1", 2, 0},
        {"N1,1", 2, 76},
        {"M1", 2, 74},
        {"M1,5,6", 1, 74},
        {"CC,1,0,0", 2, 3},
        {"CC,1,0,0", 1, 5},
        {"CC,0,0,0", 0, 5},
        {"CC,0,0,0", 2, 4},
        {"CC,0,0", 2, 3},
        {"CC", 2, 3},
        {"CC text", 1, 5},
        {"C1,x", 1, 0},
        {"C1,x", 2, 54},
        {"T2,1,1,2", 2, 0},
        {"T2,1,1,2", 1, 144},
        {"T2,1,1,3", 1, 0},
        {"T2,1,1,3", 7, 145},
        {"A1", 0, 0},
        {"A1", 1, 70},
        {"HC,2,1,3", 0, 0},
        {"HC,2,1,3", 1, 49},
        {"IOGP,P1/11", 0, 1},
        {"OGP,P1/11", 0, 2},
        {"IOGP", 7, 1},
        {"OGP", 1, 2},
        {"OG", 1, 0},
        {"IOG", 1, 0},
        {"XYZ,1,2", 2, 0},
        {"", 2, 0},
        {"   ", 2, 0},
        {"H", 2, 0},
        {"\xC3\xA9", 2, 0},
    };
    for (const Case& c : cases) {
        PxRecordFactory factory(c.revision);
        EXPECT_EQ(factory.createRecord(c.line, 1)->getKind(), c.kind) << c.line << " revision " << c.revision;
    }
}

// One factory reading lines one after the other, the same identifiers
// again and again among others, finds the kind each line has on its own.
TEST_F(PxRecordFactoryTest, RunsOfLinesAreRecognisedLineByLine)
{
    PxRecordFactory factory(2);
    // Repeated heads stand next to shortened ones, to near misses such as "CC,0,0,0x" and to
    // unknown ones, so a kind remembered from the line before would show up as wrong.
    const char* const lines[] = {"N1,1,1,1,a", "N1,1,1,1,b", "N1,1,1,1", "N1,1,1", "N1,1,1,1", "HC,1,4,1,x",
                                 "N1,1,1,1,c", "T2,1,1,2,x", "T2,1,1,2,x", "CC,0,0,0", "CC,0,0,0x", "CC,0,0,1",
                                 "\xC3\xA9,1,1,1,1", "N1,1,1,1,d", "ZZ,1,1,1,1", "ZZ,1,1,1,1"};
    // Going back to 2 after 1 shows that nothing remembered under one revision answers for
    // another: "T2,1,1,2" is kind 144 under 1 and unknown under 2.
    for (const int revision : {2, 1, 2, 0}) {
        factory.setRevision(revision);
        for (const char* line : lines)
            EXPECT_EQ(factory.createRecord(line, 1)->getKind(), PxRecordFactory::recogniseKind(line, revision))
                << line << " revision " << revision;
    }
}

// More identifiers taking turns than the factory keeps heads for: heads
// that share a place push each other out, and each line still gets the
// kind it has on its own, before and after a change of revision.
TEST_F(PxRecordFactoryTest, ManyIdentifiersTakingTurnsAreRecognisedLineByLine)
{
    std::vector<std::string> lines;
    for (int kind = 1; kind <= PX11_RECORD_KIND_COUNT; ++kind)
        lines.push_back(recordIdentifierText(kind) + ",1,2");
    lines.push_back("N1,1,1,1 ,1");  // a near miss of a known head
    PxRecordFactory factory(2);
    for (const int revision : {2, 0, 2}) {
        factory.setRevision(revision);
        for (int round = 0; round < 3; ++round) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // The middle round runs backwards. It starts with the line just read and then
                // meets the heads in the opposite order, so those that share a place displace each
                // other the other way round.
                const std::string& line = round == 1 ? lines[lines.size() - 1 - i] : lines[i];
                EXPECT_EQ(factory.createRecord(line, 1)->getKind(),
                          PxRecordFactory::recogniseKind(line, revision))
                    << line << " revision " << revision;
            }
        }
    }
}

TEST_F(PxRecordFactoryTest, RevisionCanChange)
{
    PxRecordFactory factory;
    // A factory made without a revision reads under 1, where T2,1,1,3 does not exist; the same
    // line becomes kind 145 once the revision is 2.
    EXPECT_EQ(factory.getRevision(), 1);
    EXPECT_EQ(factory.createRecord("T2,1,1,3,1", 1)->getKind(), 0);
    factory.setRevision(2);
    EXPECT_EQ(factory.createRecord("T2,1,1,3,1", 1)->getKind(), 145);
}

// A lent record is the factory's until it is taken, once; the next line of
// its kind is read into a new one.
TEST_F(PxRecordFactoryTest, ALentRecordIsTakenOnce)
{
    PxRecordFactory factory;
    PxRecord& lent = factory.readRecord("CC,1,0,0,first", 1);
    EXPECT_EQ(&factory.readRecord("CC,1,0,0,second", 2), &lent);
    // Ownership moves to taken while the reference lent stays valid, as the object itself does not
    // move.
    const std::unique_ptr<PxRecord> taken = factory.take(lent);
    EXPECT_EQ(taken.get(), &lent);
    EXPECT_THROW(factory.take(lent), std::logic_error);
    // The factory no longer owns the old record and must not overwrite it: taken keeps line number
    // 2 while the new record has 3.
    PxRecord& next = factory.readRecord("CC,1,0,0,third", 3);
    EXPECT_NE(&next, &lent);
    EXPECT_EQ(taken->getLineNumber(), 2);
    EXPECT_EQ(next.getLineNumber(), 3);
    const auto elsewhere = PxRecordFactory().createRecord("CC,1,0,0,fourth", 4);
    // A factory gives away only what it lent itself; a record made by another one is refused in
    // the same way as a second take.
    EXPECT_THROW(factory.take(*elsewhere), std::logic_error);
}

TEST(PxRecordFactoryWithoutClasses, RecognisedKindWithoutClassThrows)
{
    // registerConstructor returns the constructor it replaces. It is kept so that kind 24 can be
    // restored below; otherwise later tests in the same process would find no class for it.
    const PxRecordFactory::Constructor saved = PxRecordFactory::registerConstructor(24, nullptr);
    PxRecordFactory factory(2);
    try {
        factory.createRecord("HC,1,4,1,x", 1);
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        // The message has to name both the kind number and the identifier, so that the missing
        // class can be found from the text.
        EXPECT_NE(std::string(e.what()).find("24"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("HC,1,4,1"), std::string::npos);
    }
    // An unknown line never needs a class.
    EXPECT_EQ(factory.createRecord("ZZ", 1)->getStatus(), PX_STATUS_UNKNOWN_RECORD);
    PxRecordFactory::registerConstructor(24, saved);
    // Kinds outside the table are refused at both ends: 0, which marks an unknown record, and 164.
    EXPECT_THROW(PxRecordFactory::registerConstructor(0, nullptr), std::out_of_range);
    EXPECT_THROW(PxRecordFactory::registerConstructor(164, nullptr), std::out_of_range);
}

TEST(PxRecordUnknownTest, CarriesNothing)
{
    for (int revision : {0, 1, 2}) {
        PxRecordFactory factory(revision);
        auto record = factory.createRecord("XYZ, a ,b", 4);
        EXPECT_EQ(record->getKind(), 0);
        EXPECT_EQ(record->getStatus(), PX_STATUS_UNKNOWN_RECORD);
        EXPECT_FALSE(record->isValid());
        // The blanks around "a" are gone: the line is split into trimmed fields although no field
        // objects are made.
        EXPECT_EQ(PxTest::fieldsOf(*record), (std::vector<std::string>{"XYZ", "a", "b"}));
        EXPECT_TRUE(record->getFieldObjects().empty());
        EXPECT_EQ(record->getCRSRef(), 0);
        EXPECT_EQ(record->getEntryCount(), 0);

        // Parsing again changes nothing; an unknown record does not become valid under any of the
        // three revisions.
        record->parse(revision);
        EXPECT_EQ(record->getStatus(), PX_STATUS_UNKNOWN_RECORD);
        EXPECT_FALSE(record->isValid());

        PxTest::RecordingHandler handler;
        record->accept(handler);
        EXPECT_TRUE(handler.calls.empty());
        alignas(16) unsigned char storage[16] = {};
        record->transfer(reinterpret_cast<Px11Header&>(storage));
    }
}

}  // namespace

/*
 * These tests drive the registry that keeps reference numbers, names, object data and check
 * messages while records are read. A typical test defines something, asks a check about it, and
 * then drains the messages with take, so that each comparison sees just what was reported since
 * the last drain. Many checks take a final flag that decides whether a miss is written down or
 * only returned. The constructor argument picks the file format or revision, and setFormatVersion
 * later adds the numbers of a newer one. The last test compares a combined, cached check with the
 * single checks it stands for.
 */
#include "px/records/PxRecordsRefData.h"

#include <gtest/gtest.h>

using namespace Domain;
using namespace Domain::Px11;

namespace {

constexpr int BLANK = PxRecordsRefData::BLANK;

// Starts from an empty list and leaves the registry without messages, so a test that skips this
// call carries its old messages into the next comparison.
std::vector<std::string> take(PxRecordsRefData& r)
{
    std::vector<std::string> list;
    r.takeMessages(list);
    return list;
}

}  // namespace

TEST(PxRecordsRefDataTest, PredefinedReferences)
{
    PxRecordsRefData r(1);
    EXPECT_EQ(r.getRevision(), 1);
    // With the last argument true a miss would leave a message, so found numbers are asked with
    // true and missing ones with false. The hasMessages line below then covers both halves:
    // neither a hit nor a silent miss may write anything.
    EXPECT_TRUE(r.checkRefDefined(DATATYPEREF, 3, true));
    EXPECT_FALSE(r.checkRefDefined(DATATYPEREF, 13, false));
    EXPECT_TRUE(r.checkRefDefined(FORMATREF, 0, true));
    EXPECT_TRUE(r.checkRefDefined(OBJTYPEREF, 62, true));
    EXPECT_FALSE(r.checkRefDefined(OBJTYPEREF, 54, false));
    EXPECT_FALSE(r.checkRefDefined(TIMEREF, 5, false));
    EXPECT_FALSE(r.checkRefDefined(RXTYPEREF, 1, false));
    EXPECT_FALSE(r.hasMessages());

    r.setFormatVersion(2.0);
    EXPECT_EQ(r.getRevision(), 2);
    // The same number was missing under revision 1 above. The version change adds to the registry
    // in place, with no new object needed.
    EXPECT_TRUE(r.checkRefDefined(TIMEREF, 5, true));
    EXPECT_TRUE(r.checkRefDefined(PPTYPEATTREF, 123, true));
    EXPECT_FALSE(r.checkRefDefined(PPTYPEATTREF, 9, false));
    EXPECT_FALSE(r.hasMessages());

    // A second identification record of 2.0 reports its numbers as duplicates.
    r.setFormatVersion(2.0);
    const auto messages = take(r);
    // An ASSERT rather than an EXPECT, since front() on an empty vector is undefined and the test
    // must stop here first.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "Reference FORMATREF value 7 already defined");

    // Going back to 1.1 removes nothing.
    r.setFormatVersion(1.1);
    EXPECT_EQ(r.getRevision(), 1);
    EXPECT_TRUE(r.checkRefDefined(TIMEREF, 5, false));
}

TEST(PxRecordsRefDataTest, NumbersOfOneHundredAndMore)
{
    PxRecordsRefData r(1);
    // In these four types a number from 100 up counts as defined although no one defined it: 100,
    // 150 and 1000 pass, 99 does not. CRSREF has no such rule, so its 150 is missing.
    EXPECT_TRUE(r.checkRefDefined(ATTREF, 150, true));
    EXPECT_TRUE(r.checkRefDefined(OBSTYPEREF, 100, true));
    EXPECT_TRUE(r.checkRefDefined(RXATTREF, 100, true));
    EXPECT_TRUE(r.checkRefDefined(OBJATTREF, 1000, true));
    EXPECT_FALSE(r.checkRefDefined(ATTREF, 99, false));
    EXPECT_FALSE(r.checkRefDefined(CRSREF, 150, false));
    // Below the limit an ordinary definition still works, and being the first one for 99 it
    // reports no duplicate.
    r.defineRef(ATTREF, 99, true);
    EXPECT_TRUE(r.checkRefDefined(ATTREF, 99, false));
    EXPECT_FALSE(r.hasMessages());
}

TEST(PxRecordsRefDataTest, DefiningAndCheckingNumbers)
{
    PxRecordsRefData r(1);
    // A blank number gets its own wording instead of the "is not defined" text with a value in it.
    EXPECT_FALSE(r.checkRefDefined(CRSREF, BLANK, true));
    EXPECT_EQ(take(r), std::vector<std::string>{"Reference CRSREF is blank"});

    r.defineRef(CRSREF, 4, true);
    // The flag of defineRef rules the duplicate message: the second definition of 4 is silent with
    // false, the third is reported with true. The number stays defined throughout.
    r.defineRef(CRSREF, 4, false);
    EXPECT_FALSE(r.hasMessages());
    r.defineRef(CRSREF, 4, true);
    EXPECT_EQ(take(r), std::vector<std::string>{"Reference CRSREF value 4 already defined"});
    // Defining a blank is a silent no-op, even with reporting on, and the check two lines below
    // shows that it did not become a defined number.
    r.defineRef(CRSREF, BLANK, true);
    EXPECT_FALSE(r.hasMessages());
    EXPECT_FALSE(r.checkRefDefined(CRSREF, BLANK, false));
    // defineRefNumber has no reporting flag, and repeating a number through it leaves no message.
    r.defineRefNumber(UNITREF, 2);
    r.defineRefNumber(UNITREF, 2);
    EXPECT_TRUE(r.checkRefDefined(UNITREF, 2, true));

    // The list check does not stop at the first miss: each missing number gives a message, in list
    // order. An empty list passes, and one missing number, as 5 in {4, 5}, is enough to fail the
    // whole list.
    EXPECT_FALSE(r.checkRefListDefined(TRSREF, {7, 8, 9}, true));
    EXPECT_EQ(take(r), (std::vector<std::string>{"Reference TRSREF value 7 is not defined",
                                                 "Reference TRSREF value 8 is not defined",
                                                 "Reference TRSREF value 9 is not defined"}));
    EXPECT_TRUE(r.checkRefListDefined(TRSREF, {}, true));
    EXPECT_FALSE(r.checkRefListDefined(CRSREF, {4, 5}, false));

    // Optional means that a blank passes. Any other number is looked up as usual, so -3 is
    // reported as undefined and not taken for a blank because it is negative.
    EXPECT_TRUE(r.checkOptionalRefDefined(TRSREF, BLANK, true));
    EXPECT_FALSE(r.checkOptionalRefDefined(TRSREF, -3, true));
    EXPECT_EQ(take(r), std::vector<std::string>{"Reference TRSREF value -3 is not defined"});

    r.defineRef(P1TYPEREF_QUALITY, 3, true);
    // A number found in the second type alone is enough, and the miss in the first leaves no
    // message. When both miss, one message covers the pair.
    EXPECT_TRUE(r.checkRefDefinedInEither(P1TYPEREF, P1TYPEREF_QUALITY, 3, true));
    EXPECT_FALSE(r.hasMessages());
    EXPECT_FALSE(r.checkRefDefinedInEither(P1TYPEREF, P1TYPEREF_QUALITY, 4, true));
    EXPECT_EQ(take(r), std::vector<std::string>{"References P1TYPEREF and P1TYPEREF do not contain value 4"});
    EXPECT_TRUE(r.checkOptionalRefDefinedInEither(CRSREF, UNITREF, BLANK, true));
    // BLANK + 1 is the nearest number to the blank, and it must be treated as an ordinary,
    // undefined one.
    EXPECT_FALSE(r.checkOptionalRefDefinedInEither(CRSREF, TRSREF, BLANK + 1, false));
    EXPECT_FALSE(r.hasMessages());
}

// Numbers are held in a flat table up to a limit and in a map beyond it:
// every kind of number is found where it was defined, and nowhere else.
TEST(PxRecordsRefDataTest, NumbersOfEveryMagnitude)
{
    PxRecordsRefData r(1);
    const std::size_t before = r.entryCount();
    // The pairs 63 and 64, 4095 and 4096 lie on either side of binary sizes, where a table or a
    // word of it could end. The largest int, negatives and the neighbour of BLANK cover the far
    // ends.
    const int numbers[] = {0, 1, 63, 64, 4095, 4096, 65536, 2147483647, -1, -4096, BLANK + 1};
    for (int n : numbers)
        r.defineRef(TRSREF, n, true);
    EXPECT_FALSE(r.hasMessages());
    for (int n : numbers) {
        EXPECT_TRUE(r.checkRefDefined(TRSREF, n, false)) << n;
        // The same numbers under another type must stay missing, which would fail if two types
        // shared a slot.
        EXPECT_FALSE(r.checkRefDefined(UNITREF, n, false)) << n;
    }
    for (int n : {2, 62, 65, 4094, 4097, 65535, -2})
        EXPECT_FALSE(r.checkRefDefined(TRSREF, n, false)) << n;
    // One entry is added for each of the eleven numbers, however large, so 2147483647 costs no
    // more entries than 0. The count is relative to the start because the registry is born with
    // predefined numbers.
    EXPECT_EQ(r.entryCount(), before + std::size(numbers));
    // Repeats are recognised on both sides of the limit and add no entry. Only the defineRef call
    // reports, as defineRefNumber is silent about 64.
    r.defineRef(TRSREF, 4096, true);
    r.defineRefNumber(TRSREF, 64);
    EXPECT_EQ(take(r), std::vector<std::string>{"Reference TRSREF value 4096 already defined"});
    EXPECT_EQ(r.entryCount(), before + std::size(numbers));
    // A type beyond the codes keeps its numbers apart too.
    r.defineRefNumber(500, 7);
    EXPECT_TRUE(r.checkRefDefined(500, 7, false));
    EXPECT_FALSE(r.checkRefDefined(501, 7, false));
    // A negative type must give a plain false, like a type that holds nothing.
    EXPECT_FALSE(r.checkRefDefined(-1, 7, false));

    r.setObjectName(5000, "far");
    r.setObjectName(5, "near");
    r.setObjectName(-5, "below");
    // A later name replaces the earlier one, so object 5 answers to "again". Object 6 has no name
    // and therefore matches the empty text.
    r.setObjectName(5, "again");
    EXPECT_TRUE(r.checkObjectName(5000, "far", false));
    EXPECT_TRUE(r.checkObjectName(5, "again", false));
    EXPECT_TRUE(r.checkObjectName(-5, "below", false));
    EXPECT_TRUE(r.checkObjectName(6, "", false));
    EXPECT_TRUE(r.checkObjectName(5000, "far", true));
    // The neighbour of a named object must not pick up its name: 4999 reports an empty expected
    // name although 5000 is "far".
    EXPECT_FALSE(r.checkObjectName(4999, "far", true));
    EXPECT_EQ(take(r), std::vector<std::string>{"OBJREF 4999 does not match object name \"far\", expected \"\""});
    r.setStreamerRecordType(9000, 3);
    r.setStreamerRecordType(9000, 4);  // the first stays
    EXPECT_EQ(r.streamerRecordType(9000), 3);
}

TEST(PxRecordsRefDataTest, NameReferences)
{
    PxRecordsRefData r(1);
    r.defineNameRef(OBJNAME, "Vessel A");
    EXPECT_FALSE(r.hasMessages());
    // The wording of a duplicate depends on the type: object names and full names get a
    // recommendation, while OBJTYPE below gets the "already defined" text used for numbers.
    // addNameRef, further down, accepts repeats silently.
    r.defineNameRef(OBJNAME, "Vessel A");
    EXPECT_EQ(take(r), std::vector<std::string>{"OBJNAME \"Vessel A\" is not unique (not mandatory but recommended)"});
    r.defineNameRef(OBJFULLNAME, "Full");
    r.defineNameRef(OBJFULLNAME, "Full");
    EXPECT_EQ(take(r), std::vector<std::string>{"Object Full Name \"Full\" is not unique (not mandatory but recommended)"});
    r.defineNameRef(OBJTYPE, "Gun");
    r.defineNameRef(OBJTYPE, "Gun");
    EXPECT_EQ(take(r), std::vector<std::string>{"Reference OBJTYPE value Gun already defined"});
    r.addNameRef(RXTYPE, "Geophone");
    r.addNameRef(RXTYPE, "Geophone");
    EXPECT_FALSE(r.hasMessages());

    EXPECT_TRUE(r.checkNameRefDefined(OBJNAME, "Vessel A", true));
    // Names are compared with their case, so "vessel a" is not "Vessel A". An empty name is
    // reported as blank instead of undefined.
    EXPECT_FALSE(r.checkNameRefDefined(OBJNAME, "vessel a", true));
    EXPECT_FALSE(r.checkNameRefDefined(OBJNAME, "", true));
    EXPECT_EQ(take(r), (std::vector<std::string>{"Reference OBJNAME value vessel a is not defined",
                                                 "Reference OBJNAME is blank"}));
    // Two of three fail here: "Hydrophone" is undefined and the last name is blank. The found
    // "Geophone" adds no message.
    EXPECT_FALSE(r.checkNameRefListDefined(RXTYPE, {"Geophone", "Hydrophone", ""}, true));
    EXPECT_EQ(take(r).size(), 2u);
    // A list is checked name by name each time: found whole, it is found
    // again; the same names of another type, a longer list and one name
    // changed are not.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(r.checkNameRefListDefined(OBJNAME, {"Vessel A", "Vessel A"}, true));
    // A name repeated in a list is reported once per place, which gives the two equal RXTYPE
    // messages. The next two lists hold one unknown name each and give one message each.
    EXPECT_FALSE(r.checkNameRefListDefined(RXTYPE, {"Vessel A", "Vessel A"}, true));
    EXPECT_FALSE(r.checkNameRefListDefined(OBJNAME, {"Vessel A", "Vessel A", "Vessel Z"}, true));
    EXPECT_FALSE(r.checkNameRefListDefined(OBJNAME, {"Vessel A", "Vessel Z"}, true));
    EXPECT_EQ(take(r), (std::vector<std::string>{"Reference RXTYPE value Vessel A is not defined",
                                                 "Reference RXTYPE value Vessel A is not defined",
                                                 "Reference OBJNAME value Vessel Z is not defined",
                                                 "Reference OBJNAME value Vessel Z is not defined"}));

    // Names of one length and of others, added in no order, each found and
    // their neighbours not.
    for (const char* name : {"V2", "Vessel B", "V1", "B", "V10", "Vessel A2", "A"})
        r.addNameRef(OBJNAME, name);
    for (const char* name : {"V2", "Vessel B", "V1", "B", "V10", "Vessel A2", "A", "Vessel A"})
        EXPECT_TRUE(r.checkNameRefDefined(OBJNAME, name, false)) << name;
    // These are near misses of the defined names: one character changed, a prefix, a longer text,
    // and "V1" with a trailing blank, which shows that names are not trimmed before the lookup.
    for (const char* name : {"V3", "V0", "Vessel C", "Vessel", "C", "V", "V100", "Vessel A1", "V1 "})
        EXPECT_FALSE(r.checkNameRefDefined(OBJNAME, name, false)) << name;
    EXPECT_FALSE(r.checkNameRefDefined(OBJFULLNAME, "V1", false));
    EXPECT_TRUE(r.checkNameRefDefined(OBJFULLNAME, "Full", false));
    EXPECT_FALSE(r.hasMessages());
}

TEST(PxRecordsRefDataTest, RecordFamilies)
{
    PxRecordsRefData p6(6);
    // Some header kinds are refused in P6/11 files with a message naming the header, while a
    // record of another family, as 76 below, gets the message about the two formats.
    EXPECT_FALSE(p6.checkRecordFamily(52));
    EXPECT_EQ(take(p6), std::vector<std::string>{
                            "Header record \"HC,2,3,0: Object Summary Information\" is not allowed in P6/11 files"});
    for (int kind : {8, 11, 12, 13, 45, 53})
        EXPECT_FALSE(p6.checkRecordFamily(kind)) << kind;
    // The texts of these refusals are not compared; they are dropped so that the next comparison
    // holds one message.
    take(p6);
    for (int kind : {1, 2, 7, 9, 10, 14, 44, 155, 163})
        EXPECT_TRUE(p6.checkRecordFamily(kind)) << kind;
    EXPECT_FALSE(p6.checkRecordFamily(76));
    EXPECT_EQ(take(p6), std::vector<std::string>{"File format is P611 but this record is from P111"});

    PxRecordsRefData p1(1);
    EXPECT_FALSE(p1.checkRecordFamily(88));
    EXPECT_EQ(take(p1), std::vector<std::string>{"File format is P111 but this record is from P211"});
    // Kinds 1 to 86 all pass for P1/11, among them those that P6/11 refused above, such as 8, 52
    // and 76.
    for (int kind = 1; kind <= 86; ++kind)
        EXPECT_TRUE(p1.checkRecordFamily(kind)) << kind;
    EXPECT_FALSE(p1.hasMessages());
    // A kind that does not belong is reported every time, also right after
    // one that does.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(p1.checkRecordFamily(82));
        EXPECT_FALSE(p1.checkRecordFamily(140));
    }
    EXPECT_EQ(take(p1).size(), 2u);
}

TEST(PxRecordsRefDataTest, VesselsAndSources)
{
    PxRecordsRefData r(1);
    r.setObjectType(1, 1);   // vessel
    r.setObjectType(2, 2);   // streamer towed by 1
    r.setTowingObject(2, 1);
    r.setObjectType(3, 10);  // float towed by 2
    r.setTowingObject(3, 2);
    r.setObjectType(4, 4);   // gun array towed by nothing
    r.setObjectType(5, 9);   // a cycle 5 -> 6 -> 5
    r.setTowingObject(5, 6);
    r.setObjectType(6, 9);
    r.setTowingObject(6, 5);
    // Object 7 tows itself, the shortest possible cycle, and has no type.
    r.setTowingObject(7, 7);
    // A vessel is its own answer. Object 3 reaches it in two steps, 3 to 2 to 1. A chain that ends
    // without a vessel, an unknown object and a cycle all give 0.
    EXPECT_EQ(r.findVessel(1), 1);
    EXPECT_EQ(r.findVessel(3), 1);
    EXPECT_EQ(r.findVessel(4), 0);
    EXPECT_EQ(r.findVessel(99), 0);
    EXPECT_EQ(r.findVessel(5), 0);
    EXPECT_EQ(r.findVessel(7), 0);
    r.setTowingObject(20, 5);  // into the cycle from outside it
    EXPECT_EQ(r.findVessel(20), 0);

    // The vessel at the end of a chain as long as the towing map.
    PxRecordsRefData chain(2);
    chain.setTowingObject(10, 11);
    chain.setTowingObject(11, 12);
    chain.setTowingObject(12, 13);
    chain.setObjectType(13, 1);
    // Three towing entries mean three steps, 10 to 11 to 12 to 13. A guard against cycles that
    // stopped one step early would pass the cycles above and lose this vessel.
    EXPECT_EQ(chain.findVessel(10), 13);
    EXPECT_EQ(chain.findVessel(12), 13);

    r.checkSourceObject(4);
    EXPECT_FALSE(r.hasMessages());
    // A streamer and an object without any type are both refused, with the same text, hence two
    // equal messages.
    r.checkSourceObject(2);
    r.checkSourceObject(42);
    EXPECT_EQ(take(r), (std::vector<std::string>(2, "Source Ref. Number must refer to an object that has a source type")));

    // User types of the older revisions go by their names.
    r.setObjectType(20, 37);
    r.setObjectTypeName(37, "AIR GUN SOURCE");
    r.checkSourceObject(20);
    EXPECT_FALSE(r.hasMessages());
    r.setObjectType(21, 13);  // Air Gun: a source only in 2.0
    r.checkSourceObject(21);
    EXPECT_TRUE(r.hasMessages());
    take(r);

    PxRecordsRefData v2(1);
    v2.setFormatVersion(2.0);
    // Raising the version may leave messages, which must go before hasMessages can speak for the
    // source checks alone.
    take(v2);
    v2.setObjectType(21, 13);
    v2.checkSourceObject(21);
    EXPECT_FALSE(v2.hasMessages());
    // Under 2.0 the name does not make type 150 a source, unlike the named type 37 under the older
    // revision above.
    v2.setObjectType(22, 150);
    v2.setObjectTypeName(150, "air gun source");
    v2.checkSourceObject(22);
    EXPECT_TRUE(v2.hasMessages());
}

TEST(PxRecordsRefDataTest, SideTablesAndLabels)
{
    PxRecordsRefData r(2);
    // Asking for something never set gives a neutral answer, an empty text or CS_NONE, instead of
    // an error.
    EXPECT_EQ(r.unitQuantityType(1), "");
    r.setUnitQuantityType(1, "length");
    EXPECT_EQ(r.unitQuantityType(1), "length");
    EXPECT_EQ(r.csType(4), CS_NONE);
    r.setCSType(4, CS_CARTESIAN);
    EXPECT_EQ(r.csType(4), CS_CARTESIAN);
    r.setMaxReceivers(3, 240);
    // The maximum itself is allowed: 240 passes and 241 fails.
    EXPECT_TRUE(r.checkReceiverCount(3, 240));
    EXPECT_FALSE(r.checkReceiverCount(3, 241));
    EXPECT_FALSE(r.checkReceiverCount(2, 1));  // none set for the type
    r.setObjectName(1, "A");
    r.setObjectName(1, "B");
    EXPECT_TRUE(r.checkObjectName(1, "B", false));
    // The label ends in a blank, so the rest of a message can be appended to it directly.
    EXPECT_EQ(PxRecordsRefData::fieldLabel(5, "CRS Number"), "Field 5 \"CRS Number\" ");
}

TEST(PxRecordsRefDataTest, TakeMessagesAppendsInOrder)
{
    PxRecordsRefData r(1);
    r.checkRefDefined(CRSREF, 1, true);
    r.checkRefDefined(UNITREF, 2, true);
    // The list already holds an entry, which shows that takeMessages appends behind it and does
    // not clear the caller's list.
    std::vector<std::string> list{"earlier"};
    r.takeMessages(list);
    EXPECT_EQ(list, (std::vector<std::string>{"earlier", "Reference CRSREF value 1 is not defined",
                                              "Reference UNITREF value 2 is not defined"}));
    EXPECT_FALSE(r.hasMessages());
}

// The objects of a position record give, each time they are asked for,
// the messages of their checks made one by one, counted or written out;
// the checks run once while the registry stays as it is, and again after
// each definition that could change their outcome and for other lists.
TEST(PxRecordsRefDataTest, PositionObjectsAreTheChecks)
{
    PxRecordsRefData r(1);
    static const std::string noName;
    // The order of these calls is the order of the expected messages, so it must match that of
    // checkPositionObjects. Objects beyond the end of the names are checked against an empty name.
    const auto direct = [&](const std::vector<std::int32_t>& numbers, const std::vector<std::string>& names,
                            std::int32_t type) {
        r.checkRefListDefined(OBJREF, numbers, true);
        r.checkNameRefListDefined(OBJNAME, names, true);
        r.checkRefDefined(P1TYPEREF, type, true);
        for (std::size_t i = 0; i < numbers.size(); ++i)
            r.checkObjectName(numbers[i], i < names.size() ? names[i] : noName, true);
    };
    const auto messagesLeft = [&](bool texts) {
        // hasMessages is read before take empties the registry. With texts off, just the fact that
        // something was reported is compared, so any non-empty outcome becomes the single word
        // "counted".
        const bool counted = !texts && r.hasMessages();
        std::vector<std::string> list = take(r);
        return counted ? std::vector<std::string>{"counted"} : list;
    };
    // Asked twice in each mode, the mode ending as it starts, so that the
    // first asking may find what the call before kept: after a change it
    // must not be reused.
    const auto expectChecks = [&](const std::vector<std::int32_t>& numbers, const std::vector<std::string>& names,
                                  std::int32_t type) {
        for (const bool texts : {true, false, true}) {
            r.setMessageTexts(texts);
            std::vector<std::string> asked[2];
            for (auto& messages : asked) {
                r.checkPositionObjects(numbers, names, type);
                messages = messagesLeft(texts);
            }
            // The single checks run last on the same registry, so they also see whatever the two
            // combined calls may have changed in it.
            direct(numbers, names, type);
            const std::vector<std::string> expected = messagesLeft(texts);
            EXPECT_EQ(asked[0], expected) << numbers.size() << " " << names.size() << " " << type << " " << texts;
            EXPECT_EQ(asked[1], expected) << numbers.size() << " " << names.size() << " " << type << " " << texts;
        }
    };
    const std::vector<std::int32_t> one = {1};
    const std::vector<std::int32_t> two = {1, 2};
    const std::vector<std::string> vessel = {"V1"};
    expectChecks(one, vessel, 1);  // nothing defined
    // From here each step removes one cause of a message: the type, then the object number, the
    // object name reference and finally the name of object 1. A result kept from before a step
    // would still show the removed message.
    r.defineRef(P1TYPEREF, 1, true);
    expectChecks(one, vessel, 1);
    r.defineRef(OBJREF, 1, true);
    expectChecks(one, vessel, 1);
    r.defineNameRef(OBJNAME, "V1");
    expectChecks(one, vessel, 1);
    r.setObjectName(1, "V1");
    expectChecks(one, vessel, 1);  // all found
    expectChecks(one, {"V2"}, 1);  // another name
    expectChecks(two, vessel, 1);  // a second object without its name
    expectChecks(one, vessel, 2);  // another type
    // The range 2 to 5 makes object 2 defined, but its name is still missing until the next two
    // calls, so the messages shrink in stages.
    r.defineRefRange(OBJREF, 2, 5);
    expectChecks(two, vessel, 1);
    r.setObjectName(2, "V2");
    r.addNameRef(OBJNAME, "V2");
    expectChecks(two, {"V1", "V2"}, 1);
    r.defineRefNumber(P1TYPEREF, 2);
    expectChecks(one, vessel, 2);
    // No objects at all and a blank type: the loops have nothing to do, and what remains is the
    // message about the type.
    expectChecks({}, {}, PxRecordsRefData::BLANK);
}

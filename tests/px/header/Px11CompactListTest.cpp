// The compact list of N1,1 entities gives back exactly the entities stored:
// those a read makes (variants from the line's fields, typed once) from
// their slots, every other one whole.

#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11FieldSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Px11 = Domain::Px11;
using Entity = Px11::P1_PreplotLine_SinglePositionRecord;
using List = Px11::Px11CompactList<Entity>;

namespace {

// The fields 1 to Last of a line, field 1 at [1]; those the line lacks
// are empty.
template <std::size_t Last>
std::array<std::string_view, Last + 1> lineFields(std::string_view line)
{
    std::array<std::string_view, Last + 1> fields;
    Px11::FieldSplit::fields(line, fields.data(), Last);
    return fields;
}

// Stores entry e of its line with the fields given as a reading gives
// them: record and entry fields 3 and 4, then the entry's own 5 to last.
void pushGiven(List& list, const Entity& entity, std::size_t e, std::size_t last)
{
    List::Fields fields;
    std::vector<std::string_view> all(std::max<std::size_t>(40, 8 * e + last + 1));
    Px11::FieldSplit::fields(entity.lineText.view(), all.data(), all.size() - 1);
    fields[3] = all[3];
    fields[4] = all[4];
    for (std::size_t n = 5; n <= last; ++n)
        fields[n] = all[n + 8 * e];
    Px11::Px11LineStore::Place line = Px11::Px11LineStore::EMPTY;
    list.push_back(entity, fields, e, line);
}

std::string lineOf(int point, const std::string& segment = "1")
{
    return "N1,1,3," + segment + "," + std::to_string(point) + ",500000.25,6000000.0,,54.1234567,N 003 12 30.5,0:00:01.25,";
}

// An entity as a read makes it: each variant reset to its field's text.
Entity readEntity(int point, std::int32_t lineNumber, const std::string& segment = "1")
{
    const std::string line = lineOf(point, segment);
    Entity e(line, lineNumber, 0);
    e.preplotLineReferenceNumber = 3;
    // A read gives none for a segment number that is no integer.
    e.segmentNumber = segment == "1" ? 1 : Px11::PX11_INTEGER_NONE;
    const auto fields = lineFields<11>(line);
    Px11::Variant* variants[] = {&e.preplotPointNumber, &e.crsACoordinate1, &e.crsACoordinate2, &e.crsACoordinate3,
                                 &e.crsBCoordinate1,    &e.crsBCoordinate2, &e.crsBCoordinate3};
    for (std::size_t k = 0; k < 7; ++k)
        variants[k]->resetToText(fields[5 + k], !fields[5 + k].empty());
    return e;
}

void expectSameVariant(const Px11::Variant& a, const Px11::Variant& b, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(a.getText(), b.getText());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.getValue()), std::bit_cast<std::uint64_t>(b.getValue()));
    EXPECT_EQ(a.getDataType(), b.getDataType());
    EXPECT_EQ(a.getAxis(), b.getAxis());
    EXPECT_EQ(a.getDecimals(), b.getDecimals());
    EXPECT_EQ(a.isSet(), b.isSet());
    EXPECT_EQ(a.getIsCoordinate(), b.getIsCoordinate());
    Px11::Variant ca = a;
    Px11::Variant cb = b;
    EXPECT_EQ(ca.getMicroseconds(), cb.getMicroseconds());
}

void expectSameEntity(const Entity& a, const Entity& b)
{
    EXPECT_EQ(a.lineText, b.lineText);
    EXPECT_EQ(a.crsContextName, b.crsContextName);
    EXPECT_EQ(a.epsgVersion, b.epsgVersion);
    EXPECT_EQ(a.recordKind, b.recordKind);
    EXPECT_EQ(a.lineNumber, b.lineNumber);
    EXPECT_EQ(a.crsContextRef, b.crsContextRef);
    EXPECT_EQ(a.preplotLineReferenceNumber, b.preplotLineReferenceNumber);
    EXPECT_EQ(a.segmentNumber, b.segmentNumber);
    expectSameVariant(a.preplotPointNumber, b.preplotPointNumber, "point");
    expectSameVariant(a.crsACoordinate1, b.crsACoordinate1, "A1");
    expectSameVariant(a.crsACoordinate2, b.crsACoordinate2, "A2");
    expectSameVariant(a.crsACoordinate3, b.crsACoordinate3, "A3");
    expectSameVariant(a.crsBCoordinate1, b.crsBCoordinate1, "B1");
    expectSameVariant(a.crsBCoordinate2, b.crsBCoordinate2, "B2");
    expectSameVariant(a.crsBCoordinate3, b.crsBCoordinate3, "B3");
    EXPECT_EQ(a.recordExtensionFields.isSet, b.recordExtensionFields.isSet);
    EXPECT_EQ(a.recordExtensionFields.toText(), b.recordExtensionFields.toText());
}

struct Case {
    const char* name;
    std::function<void(Entity&)> change;
    bool whole;
};

const Case kCases[] = {
    {"as read", [](Entity&) {}, false},
    {"typed as a read types it",
     [](Entity& e) {
         e.preplotPointNumber.setDataType(Px11::DT_INTEGER);
         e.crsACoordinate1.setDataType(Px11::DT_FLOAT, 1);
         e.crsACoordinate2.setDataType(Px11::DT_FLOAT_2_TO_6, 2);
         e.crsBCoordinate1.setDataType(Px11::DT_DEGREE_HEMISPHERE, 1);
         e.crsBCoordinate2.setDataType(Px11::DT_HEMISPHERE_DEGREE_MINUTE_SECOND, 2);
         e.crsBCoordinate3.setDataType(Px11::DT_RELATIVE_TIME);
         e.crsACoordinate3.setDataType(Px11::DT_FLOAT, 3);  // an empty field typed
     },
     false},
    {"codes beyond a byte", [](Entity& e) { e.crsACoordinate1.setDataType(300, -400); }, false},
    {"typed twice", [](Entity& e) {
         e.crsACoordinate1.setDataType(Px11::DT_FLOAT);
         e.crsACoordinate1.setDataType(Px11::DT_INTEGER);
     },
     true},
    {"a text the parse rewrites", [](Entity& e) { e.crsACoordinate1.setDataType(Px11::DT_BOOLEAN); }, true},
    {"a text set", [](Entity& e) { e.crsACoordinate1.setText("500000.25"); }, true},
    {"decimals", [](Entity& e) {
         e.crsACoordinate1.setDataType(Px11::DT_FLOAT);
         e.crsACoordinate1.setDecimals(1);
     },
     true},
    {"the part of a second asked", [](Entity& e) {
         e.crsACoordinate1.setDataType(Px11::DT_FLOAT);
         e.crsACoordinate1.getMicroseconds();
     },
     true},
    {"a value given", [](Entity& e) { e.crsACoordinate1 = Px11::Variant(500000.25, Px11::DT_FLOAT); }, true},
    {"another field's text", [](Entity& e) { e.crsACoordinate1.resetToText("6000000.0", true); }, true},
    {"a field left unset", [](Entity& e) { e.crsACoordinate1.resetToText("", false); }, false},
    {"a CRS context name", [](Entity& e) { e.crsContextName = "ED50"; }, true},
    {"an EPSG version", [](Entity& e) { e.epsgVersion = "10.076"; }, true},
    {"record extension fields", [](Entity& e) { e.recordExtensionFields = Px11::REF::fromText("1;2"); }, true},
    {"no line", [](Entity& e) { e = Entity(); }, false},
    {"fields beyond the first 255 bytes",
     [](Entity& e) {
         const Entity far = readEntity(1001, 7, std::string(300, '1'));
         e = far;
         e.crsACoordinate1.setDataType(Px11::DT_FLOAT, 1);
     },
     false},
};

}  // namespace

TEST(Px11CompactList, GivesBackWhatWasStored)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Entity e = readEntity(1001, 7);
        e.crsContextRef = 2;
        c.change(e);
        List list;
        list.push_back(e);
        EXPECT_EQ(list.storedWhole(0), c.whole);
        // The line is kept only for a slot that makes the entity again.
        const bool lineKept = !c.whole && !e.lineText.empty();
        EXPECT_EQ(list.lineBytes() != 0, lineKept);
        expectSameEntity(list[0], e);
        // Taken out and stored back unchanged, it stays as it was.
        Entity taken;
        list.take(0, taken);
        list.store(0, taken);
        EXPECT_EQ(list.storedWhole(0), c.whole);
        EXPECT_EQ(list.lineBytes() != 0, lineKept);
        expectSameEntity(list[0], e);
    }
}

// The CRS context number is kept with the form: entities of one form but
// for it, taking turns, each come back with their own, the forms found
// again (more turns than a list keeps forms).
TEST(Px11CompactList, CrsContextNumbersTakingTurns)
{
    List list;
    std::vector<Entity> stored;
    for (int i = 0; i < 600; ++i) {
        Entity e = readEntity(1001 + i, i + 1);
        e.crsContextRef = i % 3;
        list.push_back(e);
        stored.push_back(e);
    }
    List more;
    Entity last = readEntity(2001, 9);
    last.crsContextRef = 7;
    more.push_back(last);
    stored.push_back(last);
    list.append(std::move(more));
    ASSERT_EQ(list.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(list.storedWhole(i));
        expectSameEntity(list[i], stored[i]);
    }
}

// A list appended behind one whose forms leave too few for its own: the
// entities past the forms come back whole, as they were stored.
TEST(Px11CompactList, AppendedPastTheFormsComesBackWhole)
{
    List list;
    List more;
    std::vector<Entity> stored;
    for (int i = 0; i < 300; ++i) {
        Entity e = readEntity(1001 + i, i + 1);
        // A form each.
        e.crsContextRef = i;
        (i < 200 ? list : more).push_back(e);
        stored.push_back(e);
    }
    list.append(std::move(more));
    EXPECT_TRUE(more.empty());
    ASSERT_EQ(list.size(), stored.size());
    EXPECT_FALSE(list.storedWhole(0));
    EXPECT_TRUE(list.storedWhole(299));
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameEntity(list[i], stored[i]);
    }
}

// Places hold through erasing, storing, appending and copying, slots and
// whole entities mixed.
TEST(Px11CompactList, KeepsOrderAcrossChanges)
{
    const auto points = [](const List& list) {
        std::vector<std::string> out;
        for (const auto& e : list)
            out.push_back(std::string(e.preplotPointNumber.getText()) + (e.crsContextName.empty() ? "" : "*"));
        return out;
    };
    const auto whole = [](int point) {
        Entity e = readEntity(point, point);
        e.crsContextName = "ctx";
        return e;
    };
    List a;
    a.push_back(readEntity(1, 1));
    a.push_back(whole(2));
    a.push_back(readEntity(3, 3));
    a.erase(0);
    a.store(1, whole(4));
    EXPECT_EQ(points(a), (std::vector<std::string>{"2*", "4*"}));

    // Forms of their own in the list appended: typed there, not here.
    a.push_back(readEntity(8, 8));
    List b;
    b.push_back(whole(5));
    Entity typed = readEntity(6, 6);
    typed.crsACoordinate1.setDataType(Px11::DT_FLOAT, 1);
    b.push_back(typed);
    a.append(std::move(b));
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(points(a), (std::vector<std::string>{"2*", "4*", "8", "5*", "6"}));
    EXPECT_EQ(a[4].lineNumber, 6);
    EXPECT_EQ(a[4].crsACoordinate1.getValue(), 500000.25);
    EXPECT_EQ(a[2].crsACoordinate1.getDataType(), 0);
    a.erase(2);

    const List copy = a;
    while (a.size() > 1)
        a.erase(a.size() - 1);
    EXPECT_EQ(points(a), (std::vector<std::string>{"2*"}));
    EXPECT_EQ(points(copy), (std::vector<std::string>{"2*", "4*", "5*", "6"}));
    a.push_back(Entity());
    EXPECT_EQ(a[1].preplotPointNumber.isSet(), false);
    a.clear();
    a.push_back(whole(7));
    EXPECT_EQ(points(a), (std::vector<std::string>{"7*"}));
    EXPECT_EQ(a[0].lineNumber, 7);
}

// Commas at every offset of lines up to 49 bytes, across the 16-byte
// blocks, against a plain split; fields past the line's are empty.
TEST(Px11CompactList, LineFieldsAsAPlainSplit)
{
    const auto plain = [](const std::string& line) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                return fields;
            start = comma + 1;
        }
    };
    for (std::size_t length = 0; length < 50; ++length)
        for (std::size_t step = 1; step < 9; ++step)
            for (std::size_t first = 0; first < step; ++first) {
                std::string line(length, 'x');
                for (std::size_t i = first; i < length; i += step)
                    line[i] = ',';
                const std::vector<std::string> expected = plain(line);
                const auto fields = lineFields<11>(line);
                for (std::size_t n = 1; n <= 11; ++n)
                    ASSERT_EQ(fields[n], n <= expected.size() ? expected[n - 1] : std::string())
                        << "line \"" << line << "\" field " << n;
            }
}

// Past the forms a list keeps, entities are stored whole and still come
// back as they went in.
TEST(Px11CompactList, ManyFormsStoredWhole)
{
    List list;
    std::vector<Entity> stored;
    for (int i = 0; i < 300; ++i) {
        Entity e = readEntity(1000 + i, i);
        e.crsACoordinate1.setDataType(Px11::DT_FLOAT, i % 200 - 100);
        e.crsACoordinate2.setDataType(Px11::DT_FLOAT, i / 200);
        list.push_back(e);
        stored.push_back(e);
    }
    std::size_t whole = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        whole += list.storedWhole(i) ? 1 : 0;
        expectSameEntity(list[i], stored[i]);
    }
    EXPECT_EQ(whole, 300u - 256u);
}

// Fields handed in with an entity are where its texts are looked for only
// when they are parts of its line, and are checked against its texts.
TEST(Px11CompactList, GivenFieldsAreChecked)
{
    const Entity e = readEntity(1001, 1);
    const std::string elsewhere(e.lineText.view());
    List list;
    Px11::Px11LineStore::Place line = Px11::Px11LineStore::EMPTY;
    list.push_back(e, lineFields<12>(elsewhere), 0, line);
    EXPECT_FALSE(list.storedWhole(0));
    expectSameEntity(list[0], e);

    auto wrong = lineFields<12>(e.lineText.view());
    std::swap(wrong[6], wrong[7]);
    line = Px11::Px11LineStore::EMPTY;
    list.push_back(e, wrong, 0, line);
    EXPECT_TRUE(list.storedWhole(1));
    expectSameEntity(list[1], e);
}

// Typing stored entities in place makes them what the same setDataType
// calls make of them taken out; it is refused, nothing changed, for every
// entity of the call where those calls would not give a form (a variant
// typed twice, a text the typing rewrites), for one stored whole, and
// where the caller finds something in an entity's readings.
TEST(Px11CompactList, TypingInPlace)
{
    using Typing = List::Typing;
    using Readings = List::StoredReadings;
    // Variants 1, 2, 4 and 5 typed; 3 typed to nothing; 6 an empty field typed.
    Typing typing;
    const std::pair<std::size_t, std::pair<std::int8_t, std::int8_t>> typed[] = {
        {1, {Px11::DT_FLOAT, 0}}, {2, {Px11::DT_FLOAT_2_TO_6, 0}}, {3, {0, 0}},
        {4, {Px11::DT_DEGREE_HEMISPHERE, 1}}, {5, {Px11::DT_FLOAT, 0}}, {6, {Px11::DT_FLOAT, 2}}};
    for (const auto& [k, codes] : typed)
        typing.type(k, codes.first, codes.second);
    const auto typedAsTheCheck = [&](Entity e) {
        Px11::Variant* variants[] = {&e.preplotPointNumber, &e.crsACoordinate1, &e.crsACoordinate2,
                                     &e.crsACoordinate3,    &e.crsBCoordinate1, &e.crsBCoordinate2,
                                     &e.crsBCoordinate3};
        for (const auto& [k, codes] : typed)
            variants[k]->setDataType(codes.first, codes.second);
        return e;
    };
    // The readings given for each entity, as the variants typed out of the
    // list have them.
    std::vector<Readings> given;
    const auto all = [&given](const Readings& readings, std::size_t) {
        given.push_back(readings);
        return true;
    };
    const auto readingsOf = [&](const Entity& e) {
        const Entity t = typedAsTheCheck(e);
        const Px11::Variant* variants[] = {&t.preplotPointNumber, &t.crsACoordinate1, &t.crsACoordinate2,
                                           &t.crsACoordinate3,    &t.crsBCoordinate1, &t.crsBCoordinate2,
                                           &t.crsBCoordinate3};
        Readings readings;
        for (std::size_t k = 0; k < std::size(variants); ++k) {
            readings.set |= static_cast<std::uint32_t>(variants[k]->isSet()) << k;
            readings.value |= static_cast<std::uint32_t>(typing.types(k) && variants[k]->hasValue()) << k;
        }
        return readings;
    };
    const auto sameReadings = [](const Readings& a, const Readings& b) {
        return a.set == b.set && a.value == b.value;
    };

    Entity asRead = readEntity(1001, 1);
    asRead.preplotPointNumber.setDataType(Px11::DT_INTEGER);
    List list;
    list.push_back(asRead);
    list.push_back(readEntity(1002, 2));
    list.prepareTyping(typing);
    ASSERT_TRUE(list.typeStored(0, 2, all));
    ASSERT_EQ(given.size(), 2u);
    EXPECT_TRUE(sameReadings(given[0], readingsOf(asRead)));
    EXPECT_TRUE(sameReadings(given[1], readingsOf(readEntity(1002, 2))));
    EXPECT_FALSE(list.storedWhole(0));
    expectSameEntity(list[0], typedAsTheCheck(asRead));
    expectSameEntity(list[1], typedAsTheCheck(readEntity(1002, 2)));
    // Stored again and appended behind others, as typed.
    list.store(1, list[1]);
    expectSameEntity(list[1], typedAsTheCheck(readEntity(1002, 2)));

    const auto refusedAndKept = [&](const Entity& e) {
        List more;
        more.push_back(readEntity(1010, 10));
        more.push_back(e);
        more.prepareTyping(typing);
        EXPECT_FALSE(more.typeStored(0, 2, all));
        // Neither entity of the call is typed.
        expectSameEntity(more[0], readEntity(1010, 10));
        expectSameEntity(more[1], e);
    };
    // A variant typed already would be typed a second time.
    Entity typedOnce = readEntity(1003, 3);
    typedOnce.crsACoordinate2.setDataType(Px11::DT_FLOAT);
    refusedAndKept(typedOnce);
    // Stored whole: no slot to type in.
    Entity whole = readEntity(1004, 4);
    whole.crsContextName = "ED50";
    refusedAndKept(whole);
    // A text its typing rewrites: "1" is a Boolean's only text kept.
    {
        Typing boolean;
        boolean.type(1, Px11::DT_BOOLEAN);
        List more;
        more.push_back(readEntity(1005, 5));
        more.prepareTyping(boolean);
        EXPECT_FALSE(more.typeStored(0, 1, all));
        expectSameEntity(more[0], readEntity(1005, 5));
    }
    // The caller finds something in the second entity.
    {
        List more;
        more.push_back(readEntity(1006, 6));
        more.push_back(readEntity(1007, 7));
        int asked = 0;
        const auto firstOnly = [&](const Readings&, std::size_t) { return ++asked == 1; };
        more.prepareTyping(typing);
        EXPECT_FALSE(more.typeStored(0, 2, firstOnly));
        EXPECT_EQ(asked, 2);
        expectSameEntity(more[0], readEntity(1006, 6));
    }
    List more;
    more.push_back(readEntity(1008, 8));
    more.prepareTyping(typing);
    ASSERT_TRUE(more.typeStored(0, 1, all));
    list.append(std::move(more));
    expectSameEntity(list[2], typedAsTheCheck(readEntity(1008, 8)));
}

// Slots moved into another list keep what their forms say of each variant
// (typed already, set or not), whether the list was empty (its room taken
// over) or held entities of other forms (the forms numbered again); and
// entities of one form typed by other codes take those codes.
TEST(Px11CompactList, TypingInPlaceAfterAppend)
{
    List::Typing easting;
    easting.type(1, Px11::DT_FLOAT);
    easting.type(3, Px11::DT_FLOAT);
    List::Typing other;
    other.type(1, Px11::DT_FLOAT_2_TO_6);
    Entity typedOnce = readEntity(1002, 2);
    typedOnce.crsACoordinate1.setDataType(Px11::DT_FLOAT);
    for (const bool intoEmpty : {true, false}) {
        SCOPED_TRACE(intoEmpty);
        List list;
        if (!intoEmpty) {
            Entity ofOtherForm = readEntity(1000, 1);
            ofOtherForm.crsBCoordinate1.setDataType(Px11::DT_FLOAT);
            list.push_back(ofOtherForm);
        }
        List more;
        more.push_back(readEntity(1001, 1));
        more.push_back(typedOnce);
        more.push_back(readEntity(1003, 3));
        list.append(std::move(more));
        const std::size_t first = intoEmpty ? 0 : 1;

        std::vector<List::StoredReadings> given;
        const auto all = [&given](const List::StoredReadings& readings, std::size_t) {
            given.push_back(readings);
            return true;
        };
        list.prepareTyping(easting);
        ASSERT_TRUE(list.typeStored(first, 1, all));
        ASSERT_EQ(given.size(), 1u);
        // Bit k: the k-th variant; the easting set and typed to a value,
        // the northing set and not typed, the elevation not set.
        EXPECT_EQ(given[0].set & 0b1110, 0b0110u);
        EXPECT_EQ(given[0].value & 0b1110, 0b0010u);
        EXPECT_EQ(list[first].crsACoordinate1.getDataType(), Px11::DT_FLOAT);
        EXPECT_EQ(list[first].crsACoordinate3.getDataType(), Px11::DT_FLOAT);

        list.prepareTyping(easting);
        EXPECT_FALSE(list.typeStored(first + 1, 1, all));
        expectSameEntity(list[first + 1], typedOnce);

        list.prepareTyping(other);
        ASSERT_TRUE(list.typeStored(first + 2, 1, all));
        Entity typedOther = readEntity(1003, 3);
        typedOther.crsACoordinate1.setDataType(Px11::DT_FLOAT_2_TO_6);
        expectSameEntity(list[first + 2], typedOther);
    }
}

namespace {

// Entry e of a record of several points: its variants from the fields
// 5 + 8e to 11 + 8e of the line.
Entity entryOf(const std::string& line, const std::vector<std::string_view>& fields, std::size_t e)
{
    Entity entity(line, 7, 0);
    entity.preplotLineReferenceNumber = 3;
    entity.segmentNumber = 1;
    Px11::Variant* variants[] = {&entity.preplotPointNumber, &entity.crsACoordinate1, &entity.crsACoordinate2,
                                 &entity.crsACoordinate3,    &entity.crsBCoordinate1, &entity.crsBCoordinate2,
                                 &entity.crsBCoordinate3};
    for (std::size_t k = 0; k < 7; ++k)
        variants[k]->resetToText(fields[5 + 8 * e + k], !fields[5 + 8 * e + k].empty());
    return entity;
}

// The entities of a record of several points, an entry each.
std::vector<Entity> entriesOf(const std::string& line)
{
    // Room for every field and a group's more, which stay empty.
    std::vector<std::string_view> fields(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 10);
    Px11::FieldSplit::fields(line, fields.data(), fields.size() - 1);
    std::vector<Entity> entities;
    for (std::size_t e = 0; 5 + 8 * e < fields.size() && !fields[5 + 8 * e].empty(); ++e) {
        entities.push_back(entryOf(line, fields, e));
    }
    return entities;
}

}  // namespace

// The entities of a record of several points are kept in slots, entry by
// entry, whether their fields are given or looked for (also when two
// entries are alike, when the same line comes again, for fields past the
// first 255 bytes, and for fields written with blanks around them), and
// come back as they went in.
TEST(Px11CompactList, EntriesOfTheRepeatingGroupInSlots)
{
    const std::string point = ",500000.25,6000000.0,,54.1234567,3.5,,";
    const std::vector<std::string> lines = {
        "N1,1,3,1,1001" + point + "1002,500012.5,6000000.0,,54.12,3.51,,,1003,500025.0,6000000.125,,54.13,3.52,,",
        "N1,1,3,1,1004" + point + ",1004" + point + ",1005" + point,
        "N1,1,3,1,7" + std::string(260, '0') + point + ",8,1.5,2.5,,3.5,4.5,,,9,1.25,2.25,,3.25,4.25,,",
        // Blanks around fields, which a record's fields are without.
        "N1,1,3,1,1001 , 500000.25,6000000.0 ,,54.12,3.5,,,1002,500012.5,6000000.0,,54.12,3.51,,,1003,500025.0,"
        "6000000.125,,54.13,3.52,  ,",
        "N1,1,3,1,7" + std::string(260, '0') + point + ",8, 1.5 ,2.5,,3.5,4.5,,,9,1.25,  2.25,,3.25,4.25,,",
    };
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "fields given" : "fields looked for");
        List list;
        std::vector<Entity> stored;
        for (int round = 0; round < 2; ++round)
            for (const std::string& line : lines) {
                const std::vector<Entity> entities = entriesOf(line);
                ASSERT_EQ(entities.size(), 3u);
                for (std::size_t e = 0; e < entities.size(); ++e) {
                    if (given) {
                        pushGiven(list, entities[e], e, 11);
                    } else {
                        list.push_back(entities[e]);
                    }
                    stored.push_back(entities[e]);
                }
            }
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(list.storedWhole(i));
            expectSameEntity(list[i], stored[i]);
        }
    }
}

namespace {

// The entities of the first count entries of an N1,1 line as a read makes
// them, each with its extension fields as read from its field.
std::vector<Entity> entriesWithExtensions(const std::string& line, std::size_t count)
{
    std::vector<std::string_view> fields(13 + 8 * count);
    Px11::FieldSplit::fields(line, fields.data(), fields.size() - 1);
    std::vector<Entity> entities;
    for (std::size_t e = 0; e < count; ++e) {
        Entity entity = entryOf(line, fields, e);
        const std::string_view extension = fields[12 + 8 * e];
        entity.recordExtensionFields = extension.empty() ? Px11::REF() : Px11::REF::fromText(extension);
        entities.push_back(entity);
    }
    return entities;
}

// The extension values typed as a check types them: a number, then texts.
void typeExtension(Entity& e)
{
    for (std::size_t i = 0; i < e.recordExtensionFields.values.size(); ++i)
        e.recordExtensionFields.values[i].setDataType(i == 0 ? Px11::DT_FLOAT : Px11::DT_TEXT);
}

void expectSameExtension(const Entity& a, const Entity& b)
{
    expectSameEntity(a, b);
    const auto& x = a.recordExtensionFields.values;
    const auto& y = b.recordExtensionFields.values;
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        expectSameVariant(x[i], y[i], "extension value");
}

}  // namespace

// The record extension fields of each entry are kept in its slot, as read
// and as typed by a check, whether the fields are given or looked for,
// wherever they stand: after empty fields, with blanks, past the first
// 255 bytes, after fields that are all empty. An entity with more values
// than a form keeps, or a value that is not its field's (one holding the
// separator, a value where the field is empty), is stored whole.
TEST(Px11CompactList, ExtensionFieldsKeptInSlots)
{
    const std::string point = ",500000.25,6000000.0,,54.1234567,3.5,,";
    const std::string full = ",500000.25,6000000.0,12.5,54.1234567,3.5,7.25,";
    struct ExtensionCase {
        const char* name;
        std::string line;
        std::vector<bool> whole;
        std::function<void(Entity&)> change = nullptr;
    };
    const std::vector<ExtensionCase> cases = {
        {"after an empty field", "N1,1,3,1,1001" + point + "0.5;S1,1002" + point + "0.75;S2", {false, false}},
        {"after a set field", "N1,1,3,1,1001" + full + "0.5;S1,1002" + full + "0.75", {false, false}},
        {"with blanks", "N1,1,3,1,1001" + point + " 0.5 ; S1 ,1002" + point + " 0.75 ;S2 \r", {false, false}},
        {"past 255 bytes", "N1,1,3,1,7" + std::string(260, '0') + point + "0.5;S1,8" + point + "0.25;S3",
         {false, false}},
        {"one empty, one set", "N1,1,3,1,1001" + point + ",1002" + point + "0.75;S2", {false, false}},
        {"all other fields empty", "N1,1,3,1,,,,,,,,0.5;S1,,,,,,,,0.75;S2", {false, false}},
        {"empty values", "N1,1,3,1,1001" + point + ";;,1002" + point + "0.75;", {false, false}},
        {"more values than kept", "N1,1,3,1,1001" + point + "1;2;3;4;5;6;7;8;9,1002" + point + "1;2;3;4;5;6;7;8",
         {true, false}},
        {"a value not its field's", "N1,1,3,1,1001" + point + "0.5;S1,1002" + point + "0.75;S2", {true, true},
         [](Entity& e) { e.recordExtensionFields.values[0].setText("0.5"); }},
        {"a value of the whole field, separator and all", "N1,1,3,1,1001" + point + "0.5;S1,1002" + point + "0.75;S2",
         {true, true},
         [](Entity& e) {
             const std::string whole = e.recordExtensionFields.toText();
             e.recordExtensionFields.values.resize(1);
             e.recordExtensionFields.values[0].resetToText(whole, true);
         }},
        {"a value of an empty field", "N1,1,3,1,1001" + point + ",1002" + point + "0.75;S2", {true, false},
         [](Entity& e) {
             if (!e.recordExtensionFields.values.empty())
                 return;
             e.recordExtensionFields.isSet = true;
             e.recordExtensionFields.values.resize(1);
             e.recordExtensionFields.values[0].resetToText("", true);
         }},
    };
    for (const ExtensionCase& c : cases)
        for (const bool given : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (given ? ", fields given" : ", fields looked for"));
            std::vector<Entity> entities = entriesWithExtensions(c.line, c.whole.size());
            List list;
            for (std::size_t e = 0; e < entities.size(); ++e) {
                if (c.change)
                    c.change(entities[e]);
                if (given) {
                    pushGiven(list, entities[e], e, 12);
                } else {
                    list.push_back(entities[e]);
                }
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(list.storedWhole(i), c.whole[i]);
                expectSameExtension(list[i], entities[i]);
                // Typed by a check and stored back.
                Entity typed = list[i];
                typeExtension(typed);
                list.store(i, typed);
                EXPECT_EQ(list.storedWhole(i), c.whole[i]);
                expectSameExtension(list[i], typed);
            }
        }
}

// The record extension values typed where they are stored give each entity
// what typing its values taken out gives (text, value, axis), whatever the
// types: numbers, texts, an angle with its hemisphere; a typing that would
// rewrite a text, or a value typed already, leaves the list as it was.
TEST(Px11CompactList, ExtensionValuesTypedInPlace)
{
    const std::string point = ",500000.25,6000000.0,,54.1234567,3.5,,";
    struct Case {
        const char* name;
        std::string first, second;  // the two entries' extension fields
        std::vector<std::pair<std::int8_t, std::int8_t>> codes;  // a value's type and axis; type 0: not typed
        bool typed;
        bool typedBefore = false;
    };
    const Case cases[] = {
        {"a number and a text", "0.5;S1", "0.75;S2", {{Px11::DT_FLOAT, 0}, {Px11::DT_TEXT, 0}}, true},
        {"with blanks", " 0.5 ; S1 ", "0.75 ;S2\t", {{Px11::DT_FLOAT, 0}, {Px11::DT_TEXT, 0}}, true},
        {"integers, no number, empty", "12;x;", ";-3;7.5",
         {{Px11::DT_INTEGER, 0}, {Px11::DT_FLOAT, 0}, {Px11::DT_INTEGER, 0}}, true},
        {"the second alone", "0.5;S1", "0.75;S2", {{0, 0}, {Px11::DT_TEXT, 0}}, true},
        {"an angle with its hemisphere", "N 003 12 30.5;1", "S 054 07 12.25;1",
         {{Px11::DT_HEMISPHERE_DEGREE_MINUTE_SECOND, 1}, {Px11::DT_BOOLEAN, 0}}, true},
        {"a Boolean's text rewritten", "1;S1", "0.5;S2", {{Px11::DT_BOOLEAN, 0}, {Px11::DT_TEXT, 0}}, false},
        {"a value typed before", "0.5;S1", "0.75;S2", {{Px11::DT_FLOAT, 0}, {Px11::DT_TEXT, 0}}, false, true},
    };
    for (const Case& c : cases)
        for (const bool given : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (given ? ", fields given" : ", fields looked for"));
            const std::string line = "N1,1,3,1,1001" + point + c.first + ",1002" + point + c.second;
            std::vector<Entity> entities = entriesWithExtensions(line, 2);
            List::Typing typing;
            for (std::size_t i = 0; i < c.codes.size(); ++i)
                if (c.codes[i].first != 0)
                    typing.type(List::FIRST_EXTENSION_PLACE + i, c.codes[i].first, c.codes[i].second);
            if (c.typedBefore)
                entities[1].recordExtensionFields.values[0].setDataType(Px11::DT_FLOAT);
            List list;
            for (std::size_t e = 0; e < entities.size(); ++e)
                if (given)
                    pushGiven(list, entities[e], e, 12);
                else
                    list.push_back(entities[e]);
            std::vector<std::size_t> counts;
            const auto count = [&](const List::StoredReadings&, std::size_t values) {
                counts.push_back(values);
                return true;
            };
            list.prepareTyping(typing);
            const bool typed = list.typeStored(0, 2, count);
            ASSERT_EQ(typed, c.typed);
            for (std::size_t e = 0; e < entities.size(); ++e) {
                SCOPED_TRACE(e);
                EXPECT_FALSE(list.storedWhole(e));
                Entity expected = entities[e];
                if (typed) {
                    EXPECT_EQ(counts.at(e), c.codes.size());
                    for (std::size_t i = 0; i < c.codes.size(); ++i)
                        if (c.codes[i].first != 0)
                            expected.recordExtensionFields.values[i].setDataType(c.codes[i].first, c.codes[i].second);
                }
                expectSameExtension(list[e], expected);
            }
        }
}

// Where an entry's fields lie in the line does not decide how it is
// stored: the entries of a line of thousands of characters, and one with a
// field of hundreds of bytes, are held in their slots and typed where they
// are stored, and each comes back as it went in.
TEST(Px11CompactList, EntriesAnywhereInALongLineArePlaced)
{
    const std::string point = ",500000.25,6000000.0,,54.1234567,3.5,,";
    struct LongLine {
        const char* name;
        std::string line;
        std::vector<bool> placed;
    };
    // Points 1 to count, the one at wide with a point number of 300 digits.
    const auto lineOfPoints = [&](int count, int wide) {
        std::string line = "N1,1,3,1";
        for (int i = 1; i <= count; ++i)
            line += "," + std::to_string(i) + (i == wide ? std::string(300, '1') : "") + point;
        return line;
    };
    const std::vector<LongLine> cases = {
        {"10 entries, 440 bytes", lineOfPoints(10, 0), std::vector<bool>(10, true)},
        {"100 entries, 4,500 bytes", lineOfPoints(100, 0), std::vector<bool>(100, true)},
        {"a field of 300 bytes", lineOfPoints(3, 2), {true, true, true}},
    };
    List::Typing easting;
    easting.type(1, Px11::DT_FLOAT);
    const auto fits = [](const List::StoredReadings&, std::size_t) { return true; };
    for (const LongLine& c : cases) {
        SCOPED_TRACE(c.name);
        List list;
        const std::vector<Entity> entities = entriesOf(c.line);
        ASSERT_EQ(entities.size(), c.placed.size());
        for (const Entity& e : entities)
            list.push_back(e);
        for (std::size_t i = 0; i < entities.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(list.storedWhole(i));
            expectSameEntity(list[i], entities[i]);
            list.prepareTyping(easting);
            EXPECT_EQ(list.typeStored(i, 1, fits), c.placed[i]);
        }
    }
}

// A slot holds no places of fields: an entity's fields are found in its
// line wherever they lie, however wide, and are typed there in place as
// the check types them, each entity coming back byte for byte.
TEST(Px11CompactList, TypingInPlaceAnywhereInALongLine)
{
    static_assert(List::SLOT_BYTES == 16);
    static_assert(Px11::Px11CompactList<Px11::P1_SurveyPerimeterPositions>::SLOT_BYTES == 20);
    static_assert(Px11::Px11CompactList<Px11::P1_PreplotLine_StraightLineSegmentRecord>::SLOT_BYTES == 12);
    const std::string point = ",500000.25,6000000.0,,54.1234567,3.5,,";
    const std::string wide = "5" + std::string(280, '0') + ".25";
    // Points 1 to count, the one at wideAt with its first coordinate wide.
    const auto lineOfPoints = [&](int count, int wideAt) {
        std::string line = "N1,1,3,1";
        for (int i = 1; i <= count; ++i)
            line += "," + std::to_string(i)
                  + (i == wideAt ? "," + wide + ",6000000.0,,54.1234567,3.5,," : point);
        return line;
    };
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"a wide coordinate in the first entry", lineOfPoints(3, 1)},
        {"entries after a wide coordinate", lineOfPoints(4, 2)},
        {"a wide coordinate 3,000 bytes in", lineOfPoints(80, 75)},
    };
    List::Typing typing;
    for (const std::size_t k : {1, 2, 4, 5})
        typing.type(k, Px11::DT_FLOAT);
    const auto typedAsTheCheck = [](Entity e) {
        for (Px11::Variant* variant : {&e.crsACoordinate1, &e.crsACoordinate2, &e.crsBCoordinate1, &e.crsBCoordinate2})
            variant->setDataType(Px11::DT_FLOAT);
        return e;
    };
    for (const auto& c : cases) {
        for (const bool given : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (given ? ", fields given" : ", fields looked for"));
            const std::vector<Entity> entities = entriesOf(c.line);
            List list;
            for (std::size_t e = 0; e < entities.size(); ++e)
                if (given)
                    pushGiven(list, entities[e], e, 11);
                else
                    list.push_back(entities[e]);
            std::size_t asked = 0;
            const auto fits = [&](const List::StoredReadings& readings, std::size_t) {
                ++asked;
                return (readings.set & readings.value & 0b10) != 0 && (readings.set & 0b1000) == 0;
            };
            list.prepareTyping(typing);
            ASSERT_TRUE(list.typeStored(0, list.size(), fits));
            EXPECT_EQ(asked, entities.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_FALSE(list.storedWhole(i));
                expectSameEntity(list[i], typedAsTheCheck(entities[i]));
            }
        }
    }
}

// The list keeps its lines in a store of its own, packed: every field's
// text, of any form, comes back as it was, with the line, whether the
// entities are stored as read or typed, and after being taken out and
// stored back.
TEST(Px11CompactList, FieldTextsOfAnyFormComeBackAsTheyWere)
{
    const std::vector<std::string> texts = {
        "+1.50", "001", "1e5", "-0.0", " 12.3", "12.", ".5", "54.123456789012", std::string(70, '8') + ".25",
        "N 003 12 30.5", "Z\xFC" "rich", "Z\xC3\xBC" "rich", "\xFF\x0F\xF0", "", "-", "+"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string line = "N1,1,3,1,1001," + text + ",6000000.0,,54.1234567," + text + ",,,1002,500012.5,"
                               + text + ",,54.12,3.51,,";
        std::vector<Entity> entities = entriesOf(line);
        ASSERT_EQ(entities.size(), 2u);
        for (const bool typed : {false, true}) {
            if (typed)
                for (Entity& e : entities) {
                    e.crsACoordinate1.setDataType(Px11::DT_FLOAT, 1);
                    e.crsACoordinate2.setDataType(Px11::DT_FLOAT, 2);
                    e.crsBCoordinate1.setDataType(Px11::DT_FLOAT, 1);
                }
            List list;
            for (const Entity& e : entities)
                list.push_back(e);
            pushGiven(list, entities[0], 0, 12);
            pushGiven(list, entities[1], 1, 12);
            ASSERT_EQ(list.size(), 4u);
            for (std::size_t i = 0; i < list.size(); ++i) {
                SCOPED_TRACE(i);
                const Entity& e = entities[i % 2];
                EXPECT_FALSE(list.storedWhole(i));
                expectSameEntity(list[i], e);
                Entity taken;
                list.take(i, taken);
                list.store(i, taken);
                expectSameEntity(list[i], e);
            }
        }
    }
}

// The slots' chunks: past a chunk's end, erased across a boundary, copied,
// moved and cleared, the slots are those of a plain vector given the same.
// Only the chunks after ADVISED_AFTER bytes of chunks are advised.
TEST(Px11CompactList, SlotChunksAcrossTheirBoundaries)
{
    using Chunks = Px11::Px11SlotChunks<std::string>;
    const std::size_t chunk = Chunks::CHUNK;
    Chunks chunks;
    std::vector<std::string> expected;
    std::size_t advised = 0;
    static std::size_t* advisedBytes = nullptr;
    advisedBytes = &advised;
    chunks.setAdvice([](void*, std::size_t bytes) { *advisedBytes += bytes; });
    for (std::size_t i = 0; i < 2 * chunk + 3; ++i) {
        chunks.push_back(std::to_string(i) + std::string(i % 3 == 0 ? 20 : 0, 'x'));
        expected.push_back(chunks[i]);
        if (i + 1 == chunk) {
            EXPECT_EQ(advised, 0u);
        }
    }
    const std::size_t chunkBytes = chunk * sizeof(std::string);
    std::size_t expectedAdvised = 0;
    for (std::size_t k = 1; k < 3; ++k)
        if (k * chunkBytes >= Chunks::ADVISED_AFTER)
            expectedAdvised += chunkBytes;
    EXPECT_GT(expectedAdvised, 0u);
    EXPECT_EQ(advised, expectedAdvised);
    for (const std::size_t at : {chunk - 1, std::size_t{0}, 2 * chunk - 1, 2 * chunk + 1}) {
        chunks.erase(at);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const auto same = [&](const Chunks& list) {
        if (list.size() != expected.size())
            return false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (list[i] != expected[i])
                return false;
        return true;
    };
    EXPECT_TRUE(same(chunks));
    const Chunks copy(chunks);
    Chunks moved(std::move(chunks));
    EXPECT_TRUE(same(copy));
    EXPECT_TRUE(same(moved));
    EXPECT_TRUE(chunks.empty());
    moved.pop_back();
    expected.pop_back();
    moved.push_back("last");
    expected.push_back("last");
    EXPECT_TRUE(same(moved));
    // Taken back across a boundary, then filled into the chunks kept.
    while (moved.size() > chunk - 2) {
        moved.pop_back();
        expected.pop_back();
    }
    for (std::size_t i = 0; i < chunk + 4; ++i) {
        moved.push_back("again " + std::to_string(i));
        expected.push_back(moved[moved.size() - 1]);
    }
    EXPECT_TRUE(same(moved));
    EXPECT_EQ(moved.capacity(), 3 * chunk);
    moved.clear();
    EXPECT_EQ(moved.size(), 0u);
    EXPECT_EQ(moved.capacity(), 0u);
    moved.push_back("after clearing");
    EXPECT_EQ(moved[0], "after clearing");
}

// The list's iterator steps to the entities by their place: a binary search
// and a walk find them there.
static_assert(std::forward_iterator<List::const_iterator>);

TEST(Px11CompactList, IteratorGoesWhereItsPlaceSays)
{
    List list;
    for (int i = 0; i < 40; ++i)
        list.push_back(readEntity(1001 + i, 10 + 2 * i));
    const auto found = std::lower_bound(list.begin(), list.end(), 51,
                                        [](const Entity& e, std::int32_t n) { return e.lineNumber < n; });
    ASSERT_EQ(std::distance(list.begin(), found), 21);
    EXPECT_EQ((*found).lineNumber, 52);
    EXPECT_EQ((*std::next(list.begin(), 2)).lineNumber, 14);
    std::vector<std::int32_t> lines;
    for (const Entity& e : list)
        lines.push_back(e.lineNumber);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines.front(), 10);
    EXPECT_EQ(lines.back(), 88);
}

// A survey perimeter position's slot holds its perimeter number and
// segment computation method, whatever their fields' texts: the checks
// read them of every position without its line cut. Its other integers
// are its fields' values, and one that is not is stored whole.
TEST(Px11CompactList, PerimeterPositionsHoldTheirPerimeterAndMethod)
{
    using Position = Px11::P1_SurveyPerimeterPositions;
    using Positions = Px11::Px11CompactList<Position>;
    const auto read = [](const std::string& line) {
        Position p(line, 7, 0);
        const auto fields = lineFields<13>(line);
        std::int32_t* ints[] = {&p.recordVersion, &p.perimeterNumber, &p.pointGroupNumber, &p.pointNumber,
                                &p.segmentComputationMethodToNextPoint};
        for (std::size_t k = 0; k < 5; ++k)
            *ints[k] = Px11::px11IntegerFieldValue(fields[2 + k]);
        Px11::Variant* variants[] = {&p.crsACoordinate1, &p.crsACoordinate2, &p.crsACoordinate3,
                                     &p.crsBCoordinate1, &p.crsBCoordinate2, &p.crsBCoordinate3};
        for (std::size_t k = 0; k < 6; ++k)
            variants[k]->resetToText(fields[7 + k], !fields[7 + k].empty());
        p.recordExtensionFields.readText(fields[13]);
        return p;
    };
    const std::string coordinates = ",500003.25,6000001.50,,54.10001000,3.00001000,,";
    const struct {
        const char* name;
        std::string line;
        std::function<void(Position&)> change;
        bool whole;
    } cases[] = {
        {"as read", "M1,1,2,1,1001,1" + coordinates, [](Position&) {}, false},
        {"a perimeter number past 16 bits, no method", "M1,1,123456789,1,1001," + coordinates, [](Position&) {},
         false},
        {"a negative perimeter number, a method out of range", "M1,1,-3,1,1001,9" + coordinates,
         [](Position&) {}, false},
        {"a perimeter number that is no integer", "M1,1,x1,1,1001,1" + coordinates, [](Position&) {}, false},
        {"a perimeter number not its field's", "M1,1,2,1,1001,1" + coordinates,
         [](Position& p) { p.perimeterNumber = 5; }, false},
        {"a method not its field's", "M1,1,2,1,1001,1" + coordinates,
         [](Position& p) { p.segmentComputationMethodToNextPoint = Px11::PX11_INTEGER_NONE; }, false},
        {"a point number not its field's", "M1,1,2,1,1001,1" + coordinates, [](Position& p) { p.pointNumber = 3; },
         true},
        // Integers a read gives of fields other than a few plain digits,
        // and values one off them.
        {"a signed point number", "M1,1,2,1,-1001,1" + coordinates, [](Position&) {}, false},
        {"a signed point number not its field's", "M1,1,2,1,-1001,1" + coordinates,
         [](Position& p) { p.pointNumber = 1001; }, true},
        {"a point number of ten digits", "M1,1,2,1,1234567890,1" + coordinates, [](Position&) {}, false},
        {"a point number of ten digits not its field's", "M1,1,2,1,1234567890,1" + coordinates,
         [](Position& p) { p.pointNumber = 123456789; }, true},
        {"a point number past 32 bits", "M1,1,2,1,12345678901,1" + coordinates, [](Position&) {}, false},
        {"a point number past 32 bits given its first digits", "M1,1,2,1,12345678901,1" + coordinates,
         [](Position& p) { p.pointNumber = 1234567890; }, true},
        {"a point number with a blank", "M1,1,2,1,1001 ,1" + coordinates, [](Position&) {}, false},
        {"a point number with a blank one off", "M1,1,2,1,1001 ,1" + coordinates,
         [](Position& p) { p.pointNumber = 1002; }, true},
        {"a point number that is no integer given 0", "M1,1,2,1,x,1" + coordinates,
         [](Position& p) { p.pointNumber = 0; }, true},
        {"an empty point number given 0", "M1,1,2,1,,1" + coordinates, [](Position& p) { p.pointNumber = 0; },
         true},
        {"a record version not its field's", "M1,1,2,1,1001,1" + coordinates,
         [](Position& p) { p.recordVersion = 2; }, true},
        {"a point group number one off", "M1,1,2,9,1001,1" + coordinates,
         [](Position& p) { p.pointGroupNumber = 8; }, true},
    };
    Positions list;
    std::vector<Position> stored;
    for (const auto& c : cases) {
        Position p = read(c.line);
        c.change(p);
        list.push_back(p);
        stored.push_back(p);
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Position& p = stored[i];
        EXPECT_EQ(list.storedWhole(i), cases[i].whole);
        EXPECT_EQ(list.integerAt<&Position::perimeterNumber>(i), p.perimeterNumber);
        EXPECT_EQ(list.integerAt<&Position::segmentComputationMethodToNextPoint>(i),
                  p.segmentComputationMethodToNextPoint);
        EXPECT_EQ(list.integerAt<&Position::pointNumber>(i), p.pointNumber);
        const Position back = list[i];
        EXPECT_EQ(back.lineText, p.lineText);
        EXPECT_EQ(back.lineNumber, p.lineNumber);
        EXPECT_EQ(back.recordVersion, p.recordVersion);
        EXPECT_EQ(back.perimeterNumber, p.perimeterNumber);
        EXPECT_EQ(back.pointGroupNumber, p.pointGroupNumber);
        EXPECT_EQ(back.pointNumber, p.pointNumber);
        EXPECT_EQ(back.segmentComputationMethodToNextPoint, p.segmentComputationMethodToNextPoint);
        expectSameVariant(back.crsACoordinate1, p.crsACoordinate1, "A1");
        expectSameVariant(back.crsBCoordinate2, p.crsBCoordinate2, "B2");
        EXPECT_EQ(back.recordExtensionFields.toText(), p.recordExtensionFields.toText());
    }
}

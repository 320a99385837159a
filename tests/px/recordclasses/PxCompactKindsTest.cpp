// Every kind whose header list holds its entities compact gives back, entity
// for entity, what the records of its lines made: as read and as a check
// types them, every member the same (texts, values, data types, axes, set
// marks, integers of the repeating group and outside it, extension fields
// and the base members), those a slot can make again kept in slots.

#include "RecordCases.h"

#include "px/header/Px11EntityAccess.h"
#include "px/recordclasses/PxLayoutRecord.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/header/Px11RecordSchema.h"
#include "px/values/Px11CodeTables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

namespace Px11 = Domain::Px11;
using PxGeneratedTest::registerClassesOnce;

// Each factory here is made with this revision, so every sample line below has to be valid under
// it.
constexpr std::int32_t KEPT_REVISION = 2;

// A kind with no schema counts as 0 members, which leaves the loops over members with nothing to
// do.
std::size_t memberCount(std::int32_t kind)
{
    for (const Domain::Px11RecordSchema& schema : Domain::px11RecordSchemas())
        if (schema.kind == kind)
            return schema.fields.size();
    return 0;
}

// Every member of the entity, its base's too, as text.
std::string allMembersOf(const Px11::Px11Entity& entity)
{
    // Works on a copy because px11Member hands out pointers through which members can be changed,
    // while the entity passed in is const.
    const auto copy = Px11::copyPx11Entity(entity);
    std::string out = std::to_string(copy->recordKind) + " " + std::to_string(copy->lineNumber) + " "
                    + std::to_string(copy->crsContextRef) + " " + std::string(copy->crsContextName.view()) + " "
                    + std::string(copy->epsgVersion.view()) + " [" + std::string(copy->lineText.view()) + "]";
    for (std::size_t i = 0; i < memberCount(copy->recordKind); ++i) {
        out += " |";
        std::visit(
            [&out](auto member) {
                using T = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    out += std::to_string(*member);
                } else if constexpr (std::is_same_v<T, Px11::Variant>) {
                    const Px11::Variant& v = *member;
                    // The value is written as its bit pattern, so equal text means exactly the
                    // same double. Decimal text would round small differences away, and comparing
                    // with == would take -0.0 for 0.0: here 0.0 prints as 0 and -0.0 as
                    // 9223372036854775808.
                    out += std::string(v.getText()) + "/"
                         + std::to_string(std::bit_cast<std::uint64_t>(v.getValue())) + "/"
                         + std::to_string(v.getDataType()) + "/" + std::to_string(v.getAxis()) + "/"
                         + std::to_string(v.getDecimals()) + "/" + (v.isSet() ? "set" : "unset") + "/"
                         + (v.getIsCoordinate() ? "coordinate" : "");
                } else if constexpr (std::is_same_v<T, Px11::REF>) {
                    out += (member->isSet ? "set:" : "unset:") + member->toText();
                } else {
                    out += "?";
                }
            },
            Px11::px11Member(*copy, static_cast<std::int32_t>(i)));
    }
    return out;
}

// The entity as a record check types it: each variant given a data type,
// and some an axis.
template <class Entity>
Entity typedAsChecked(Entity entity)
{
    // Counts variants only, not members, so the types go round in threes however many integers lie
    // between: the first variant gets DT_FLOAT with axis 1, the second DT_FLOAT_2_TO_6 with axis
    // 2, the third DT_INTEGER with no axis given, and the fourth starts again.
    std::int32_t k = 0;
    for (std::size_t i = 0; i < memberCount(entity.recordKind); ++i) {
        Px11::Px11MemberRef member = Px11::px11Member(entity, static_cast<std::int32_t>(i));
        if (Px11::Variant** variant = std::get_if<Px11::Variant*>(&member)) {
            switch (k++ % 3) {
            case 0: (*variant)->setDataType(Px11::DT_FLOAT, 1); break;
            case 1: (*variant)->setDataType(Px11::DT_FLOAT_2_TO_6, 2); break;
            default: (*variant)->setDataType(Px11::DT_INTEGER); break;
            }
        }
    }
    return entity;
}

// Every integer and variant member of the layout asked for one by one
// (px11IntegerAt, px11TypedValueAt) is as the entity holds it.
template <class Entity, class List>
void expectMembersAt(const List& list, std::size_t i, const Entity& entity)
{
    using Layout = Px11::Px11CompactLayout<Entity>;
    // The member pointers are template arguments and must be compile-time constants, so an index
    // sequence takes the place of a loop. A layout with no integers expands to no checks.
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        const auto expectAt = [](std::int32_t at, std::int32_t held, std::size_t k) {
            EXPECT_EQ(at, held) << "integer " << k;
        };
        (expectAt(Px11::px11IntegerAt<Layout::ints[K]>(list, i), entity.*Layout::ints[K], K), ...);
    }(std::make_index_sequence<Layout::ints.size()>());
    // Compares the data type and whether there is a value; the values themselves are compared
    // through allMembersOf.
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        const auto expectAt = [&](Px11::Px11TypedValue at, const Px11::Variant& v, std::size_t k) {
            EXPECT_EQ(at.dataType, v.getDataType()) << "variant " << k;
            EXPECT_EQ(at.hasValue, v.hasValue()) << "variant " << k;
        };
        (expectAt(Px11::px11TypedValueAt<Layout::variants[K]>(list, i), entity.*Layout::variants[K], K), ...);
    }(std::make_index_sequence<Layout::variants.size()>());
}

// Parses the lines into entities, puts them in a header list and compares what comes back in three
// settings: straight from the list, after a copy is appended to another list, and after variants
// are typed in place. Each entity goes in twice, as read and then as typedAsChecked leaves it, so
// even indexes are as read and odd ones typed.
template <class Entity>
void expectKeptAsMade(const std::vector<std::string>& lines)
{
    registerClassesOnce();
    Domain::PxRecordFactory factory(KEPT_REVISION);
    std::vector<Entity> made;
    std::vector<bool> asRead;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto record = factory.createRecord(lines[n], static_cast<std::int32_t>(n + 1));
        // A failed ASSERT leaves this function only; the test that called it carries on with its
        // next kind.
        ASSERT_TRUE(record->isValid()) << lines[n] << ": " << record->statusText();
        ASSERT_GT(record->entityCount(), 0u) << lines[n];
        for (std::size_t e = 0; e < record->entityCount(); ++e) {
            const auto& layout = dynamic_cast<const Domain::PxLayoutRecord&>(*record);
            // A cast to a reference throws when the type does not match, so a line of another kind
            // cannot slip through unnoticed.
            const auto& entity = dynamic_cast<const Entity&>(layout.entityAt(e));
            made.push_back(entity);
            asRead.push_back(true);
            made.push_back(typedAsChecked(entity));
            asRead.push_back(false);
        }
    }
    Px11::Px11HeaderList<Entity> list;
    for (const Entity& entity : made)
        list.push_back(entity);
    // Checked before indexing, since the loops below use one index for made, asRead and the list.
    ASSERT_EQ(list.size(), made.size());
    using Layout = Px11::Px11CompactLayout<Entity>;
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(allMembersOf(list[i]), allMembersOf(made[i])) << i;
        EXPECT_EQ(Px11::px11LineNumberAt(list, i), made[i].lineNumber) << i;
        expectMembersAt(list, i, made[i]);
        const auto& extension = made[i].recordExtensionFields;
        // An entity as read, with no extension fields, has to fit a slot even when a field holds
        // text such as 5x0300.0 or the very long number. Typed entities and those with extension
        // fields may be held either way, so only their content is checked.
        if (asRead[i] && !extension.isSet && extension.values.empty()) {
            EXPECT_FALSE(list.storedWhole(i)) << allMembersOf(made[i]);
        }
    }
    // Appended behind other entities and copied, they stay as they were.
    Px11::Px11HeaderList<Entity> joined;
    // The last entity goes in first, so everything appended lands one place further on: made[i] is
    // found at joined[i + 1]. An entity that relied on its old position would come back wrong.
    joined.push_back(made.back());
    // Appending takes its argument by move, so a copy is given up and the list itself stays whole
    // for the typing below.
    Px11::Px11HeaderList<Entity> copy = list;
    joined.append(std::move(copy));
    ASSERT_EQ(joined.size(), made.size() + 1);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(allMembersOf(joined[i + 1]), allMembersOf(made[i])) << i;
        expectMembersAt(joined, i + 1, made[i]);
    }
    // A typing in place: the variants it types are read again by it, not
    // by what the slot knew before.
    typename Px11::Px11HeaderList<Entity>::Typing typing;
    // Types every second variant: 0, 4 and 8 become DT_FLOAT, 2 and 6 become DT_INTEGER. The odd
    // ones stay out of the typing, so typed and untyped variants sit side by side in one entity.
    for (std::size_t k = 0; k < Layout::variants.size(); k += 2)
        typing.type(k, static_cast<std::int8_t>(k % 4 == 0 ? Px11::DT_FLOAT : Px11::DT_INTEGER));
    // The typing is prepared once on the list before it is applied to single entities.
    list.prepareTyping(typing);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        const auto all = [](const auto&, std::size_t) { return true; };
        // The order of the test matters: typeStored changes the entry, so entities that were typed
        // before being added are ruled out first. An entry for which it returns false is skipped.
        if (!asRead[i] || !list.typeStored(i, 1, all))
            continue;
        const Entity taken = list[i];
        for (std::size_t k = 0; k < Layout::variants.size(); ++k) {
            if (typing.types(k)) {
                EXPECT_EQ((taken.*Layout::variants[k]).getDataType(), typing.dataType[k]);
            }
        }
        // Reading members one by one has to agree with the whole entity after the typing as well.
        expectMembersAt(list, i, taken);
    }
}

// A number of 252 characters, about 5.6e249: still within the range of a double, but far longer
// than any real coordinate.
const std::string FAR_NUMBER = std::string(250, '5') + ".0";

}  // namespace

// The first three lines hold one, two and three points. The rest vary how fields are written:
// blanks around a number, a sign, a bare leading or trailing point, exponents, negative zero,
// letters inside a number, blank fields and an extension field. Each has to come back with its
// text as written, not only its value.
TEST(PxCompactKinds, PerimeterPositionsOfOneToThreePoints)
{
    // Stops the build if this kind is no longer held compact, because the slot checks would then
    // prove nothing.
    static_assert(Px11::Px11Compact<Px11::P1_SurveyPerimeterPositions>);
    expectKeptAsMade<Px11::P1_SurveyPerimeterPositions>({
        "M1,1,1,1,1,1,500000.0,6000000.0,,54.14694587,3.00000000,,",
        "M1,1,2,3,1,1,500000.5,6000000.25,,54.1,3.0,,0.5,2,4,500010.125,6000000.5,,54.1,3.0,,",
        "M1,1,1,1,7,1,500200.0,6000200.0,,54.1,3.0,,,8,2,5x0300.0,,1.5,,3.0,,,9,,500400.0,6000400.0,,N 54 06,3.0,,",
        "M1,1,1,1,6,, 500000.0 ,6000000.0,1.5,54.1,3.0,,",
        "M1,1,2,1,3,1," + FAR_NUMBER + ",6000000.5,,54.1,3.0,,,4,,500000.5,6000000.25,,54.1,3.0,,0.5;S1",
        "M1,2,-3,0,-1,0,+5.,.5,-0.0,3E0,1e-3,,",
    });
}

TEST(PxCompactKinds, PreplotLineSegments)
{
    // Both pieces end in a comma, so the comma added after each leaves one blank field before the
    // next. In the second arc line start is followed by two commas, which leaves the end point's
    // number blank as well.
    const std::string start = "1001,500000.0,6000000.0,,54.14694587,3.00000000,";
    const std::string end = "1008,500087.5,6000000.0,,54.14694700,3.00134000,";
    expectKeptAsMade<Px11::P1_PreplotLine_StraightLineSegmentRecord>({
        "N1,2,1,1,1,12.5,1," + start + "," + end + ",",
        "N1,2,1,2,-1, 12.5 ,2,1008,5x0087.5,,,54.1,3.0,,1016,500187.5,6000000.0,1.5,,3.0,,",
        "N1,2,1,3,1,12.5,1,1016," + FAR_NUMBER + ",6000000.0,,54.1,3.0,,1024,500287.5,6000000.0,,54.1,3.0,,",
        "N1,2,1,4,1,12.5,1," + start + "," + end + ",0.5;S1",
    });
    expectKeptAsMade<Px11::P1_PreplotLine_ArcSegmentRecord>({
        "N1,3,1,1,1,12.5,1," + start + "," + end + ",500043.75,5999500.0,,10.0,",
        "N1,3,2,1,1,,1," + start + ",," + FAR_NUMBER + ",6000000.0,,,3.0,,500043.75,,,-10.5,0.5",
    });
    expectKeptAsMade<Px11::P1_PreplotLine_SpiralSegmentRecord>({
        "N1,4,1,1,1,12.5,1," + start + "," + end + ",500043.75,5999500.0,,10.0,0.5,",
        "N1,4,1,2,1,12.5,1," + start + "," + end + ",500043.75,5999500.0,1.0,1e1,,",
    });
}

// The two kinds have a different number of fields before the first point, so each is run through
// its own layout. Between them the lines hold one to three points, some with blank or unreadable
// coordinates.
TEST(PxCompactKinds, PreplotSinglePositionsOfP1AndP2)
{
    // Starts with a comma so that it can follow a point number directly: "1001" + point is one
    // complete position with its last field blank.
    const std::string point = ",500000.0,6000000.0,,54.14694587,3.00000000,,";
    expectKeptAsMade<Px11::P2_PreplotLine_SinglePositionRecord>({
        "H2,0,2,1,1,1,1001" + point,
        "H2,0,2,1,2,1,1001,500000.5,6000025.25,,54.1,3.0,,0.5,1002,500012.75,6000025.25,,54.1,3.0,,",
        "H2,0,2,1,1,1,1002,500012.5,,,54.1,3.0,,,1003,50x025.0,6000000.0,1.5,54.1,3.0,,,1004" + point,
        "H2,0,2,1,1,2,,500050.0,6000000.0,,54.1,3.0,,,1005," + FAR_NUMBER + ",6000000.0,,54.1,3.0,,",
    });
    expectKeptAsMade<Px11::P1_PreplotLine_SinglePositionRecord>({
        "N1,1,1,1,1001" + point,
        "N1,1,1,1,1001,500000.5,6000025.25,,54.1,3.0,,0.5,1002, 500012.75 ,6000025.25,,54.1,3.0,,",
        "N1,1,1,2,1003," + FAR_NUMBER + ",6000000.0,,54.1,3.0,,,1004" + point,
    });
}

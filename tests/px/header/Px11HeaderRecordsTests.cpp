// The header containers: their lists, the CRS queries and the selections of
// one CRS's or one transformation's records, and clearing.

#include "px/header/Px11EntityAccess.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/header/Px11RecordSchema.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Domain;
using namespace Domain::Px11;

// Fills header containers by hand, without reading a file, and checks what their walks, queries,
// selections and clearing give back. The helpers name and count records through forEachList, so a
// list missing from that walk would be missing from their results too; the first test therefore
// holds the walk against the schema table. Selections come back as containers of the same kind and
// are counted as a whole, which catches a record that slipped in beside the expected ones. Each
// test builds its own containers, so the tests can run in any order.
static_assert(!std::is_destructible_v<Px11HeaderRecords>, "containers are never deleted through the base");
// The trait needs a usable destructor as well, so a concrete container can be copied and destroyed
// as itself even though the base cannot be destroyed.
static_assert(std::is_copy_constructible_v<Px11HeaderRecordsHC>);

namespace {

// Returns the kinds in the order of the walk, empty lists included. The callback is generic
// because the lists hold different entity types.
template <class Container>
std::vector<std::int32_t> listKinds(Container& c)
{
    std::vector<std::int32_t> kinds;
    c.forEachList([&](std::int32_t kind, auto& list) {
        using Entity = typename std::decay_t<decltype(list)>::value_type;
        // A fresh entity of the list's own type must carry the kind the walk reports, so a list
        // paired with the wrong kind fails even while it is empty.
        EXPECT_EQ(Entity().recordKind, kind);
        kinds.push_back(kind);
    });
    return kinds;
}

// The forwarding reference lets a selection be counted straight from the call that returns it, as
// well as a named container.
template <class Container>
std::size_t entityCount(Container&& c)
{
    std::size_t n = 0;
    c.forEachList([&](std::int32_t, auto& list) { n += list.size(); });
    return n;
}

// Being no template, this overload wins for a header that is a non-const lvalue; a const or
// temporary one would go to the template above. It sums the four containers and leaves the
// header's maps out.
std::size_t entityCount(Px11Header& h)
{
    return entityCount(h.hc) + entityCount(h.p1) + entityCount(h.p2) + entityCount(h.p6);
}

HC_CoordinateReferenceSystemImplicitIdentification crsId(std::int32_t number, const char* name)
{
    HC_CoordinateReferenceSystemImplicitIdentification e;
    e.crsNumber = number;
    e.crsName = name;
    return e;
}

}  // namespace

TEST(Px11HeaderRecords, ListsFollowTheRecordKinds)
{
    Px11Header header;
    std::vector<std::int32_t> expected;
    // Kinds without a list are skipped, while the table's order is kept for the comparison at the
    // end.
    for (const auto& schema : px11RecordSchemas())
        if (schema.hasList)
            expected.push_back(schema.kind);
    std::vector<std::int32_t> kinds = listKinds(header.hc);
    EXPECT_EQ(kinds.size(), 53u);
    const auto p1 = listKinds(header.p1);
    const auto p2 = listKinds(header.p2);
    const auto p6 = listKinds(header.p6);
    EXPECT_EQ(p1.size(), 25u);
    EXPECT_EQ(p2.size(), 53u);
    // The walk goes from 161 to 163, so the final comparison passes only if the table has no
    // listed kind 162 between them.
    EXPECT_EQ(p6, (std::vector<std::int32_t>{155, 156, 157, 158, 159, 160, 161, 163}));
    kinds.insert(kinds.end(), p1.begin(), p1.end());
    kinds.insert(kinds.end(), p2.begin(), p2.end());
    kinds.insert(kinds.end(), p6.begin(), p6.end());
    // Comparing the sequences checks order and duplicates too: HC, P1, P2 and P6 joined give 53 +
    // 25 + 53 + 8 = 139 kinds in the table's order.
    EXPECT_EQ(kinds, expected);
}

TEST(Px11HeaderRecords, QueriesOfAnEmptyHeader)
{
    // Being const, the container also shows that the queries and both selections can be called
    // without changing it.
    const Px11HeaderRecordsHC hc;
    HC_CoordinateReferenceSystemImplicitIdentification found;
    // A marker text: a lookup that fails must leave the caller's entity as it was, not reset it.
    found.crsName = "unchanged";
    EXPECT_EQ(hc.headerGeneration(), 1);
    // 0 stands for no coordinate system record at all. A record that is there but has a blank
    // dimension gives PX11_INTEGER_NONE instead, as CRSQueries checks.
    EXPECT_EQ(hc.getCSDimension(1), 0);
    EXPECT_FALSE(hc.findCRSImplicitIdentification(1, found));
    EXPECT_EQ(found.crsName, "unchanged");
    EXPECT_FALSE(hc.hasCRSOfType(1, 1));
    EXPECT_FALSE(hc.isProjectedCRS(1));
    EXPECT_FALSE(hc.isEngineeringCRS(1));
    auto crs = hc.selectCRSRecords(1);
    auto transformation = hc.selectTransformationRecords(1);
    EXPECT_EQ(entityCount(crs), 0u);
    EXPECT_EQ(entityCount(transformation), 0u);
}

TEST(Px11HeaderRecords, HeaderGeneration)
{
    Px11HeaderRecordsHC hc;
    hc.fileIdentificationRecord.emplace_back();
    EXPECT_EQ(hc.headerGeneration(), 1);
    hc.fileIdentificationRecordv2.emplace_back();
    EXPECT_EQ(hc.headerGeneration(), 2);
    hc.fileIdentificationRecord.clear();
    // The v2 list alone decides: one v2 record gives 2 with or without a record in the older list,
    // and without one the answer is 1.
    EXPECT_EQ(hc.headerGeneration(), 2);
}

TEST(Px11HeaderRecords, CRSQueries)
{
    Px11HeaderRecordsHC hc;
    auto first = crsId(3, "ED50 / UTM zone 31N");
    first.lineNumber = 20;
    first.crsContextRef = 3;
    first.setEPSGVersion("10.076");
    // Two records share number 3. The lookup must return the earlier one with all its fields, not
    // just the number and name.
    hc.coordinateReferenceSystemImplicitIdentification = {crsId(1, "WGS 84"), first, crsId(3, "second of 3")};

    HC_CoordinateReferenceSystemImplicitIdentification found;
    ASSERT_TRUE(hc.findCRSImplicitIdentification(3, found));
    EXPECT_EQ(found.crsName, "ED50 / UTM zone 31N");
    EXPECT_EQ(found.lineNumber, 20);
    EXPECT_EQ(found.crsContextRef, 3);
    EXPECT_EQ(found.epsgVersion, "10.076");

    HC_CoordinateReferenceSystemDetails_ExplicitDefinition details;
    details.crsNumber = 3;
    details.crsTypeCode = 1;
    hc.coordinateReferenceSystemDetails_ExplicitDefinition.push_back(details);
    EXPECT_TRUE(hc.isProjectedCRS(3));
    // A number without a definition record answers false, just like a CRS of another type.
    EXPECT_FALSE(hc.isProjectedCRS(4));
    EXPECT_FALSE(hc.isEngineeringCRS(3));
    // The type code comes first and the CRS number second. Unequal arguments show this, which the
    // call with 1 and 1 on the empty header could not.
    EXPECT_TRUE(hc.hasCRSOfType(1, 3));
    // The same local entity is changed and pushed again; the list holds its own copy, so the
    // record of CRS 3 keeps type code 1.
    details.crsNumber = 5;
    details.crsTypeCode = 6;
    hc.coordinateReferenceSystemDetails_ExplicitDefinition.push_back(details);
    EXPECT_TRUE(hc.isEngineeringCRS(5));

    HC_CoordinateSystemDetails cs;
    cs.crsNumber = 3;
    cs.dimension = 2;
    hc.coordinateSystemDetails.push_back(cs);
    cs.dimension = 3;
    hc.coordinateSystemDetails.push_back(cs);
    // CRS 3 has two records, with dimensions 2 and 3, and the first one in list order wins.
    EXPECT_EQ(hc.getCSDimension(3), 2);
    cs.crsNumber = 4;
    cs.dimension = PX11_INTEGER_NONE;
    hc.coordinateSystemDetails.push_back(cs);
    EXPECT_EQ(hc.getCSDimension(4), PX11_INTEGER_NONE);
}

// A compound CRS 3 of a projected CRS 1 and a vertical CRS 2.
TEST(Px11HeaderRecords, SelectCRSRecordsOfACompoundCRS)
{
    Px11HeaderRecordsHC hc;
    hc.coordinateReferenceSystemImplicitIdentification = {crsId(3, "compound")};
    for (std::int32_t n : {1, 2, 3}) {
        HC_CoordinateReferenceSystemDetails_ExplicitDefinition d;
        d.crsNumber = n;
        hc.coordinateReferenceSystemDetails_ExplicitDefinition.push_back(d);
    }
    HC_CompoundCRSHorizontalCRSIdentification horizontal;
    horizontal.compoundCRSNumber = 3;
    horizontal.horizontalCRSNumber = 1;
    hc.compoundCRSHorizontalCRSIdentification.push_back(horizontal);
    HC_CompoundCRSVerticalCRSIdentification vertical;
    vertical.compoundCRSNumber = 3;
    vertical.verticalCRSNumber = 2;
    hc.compoundCRSVerticalCRSIdentification.push_back(vertical);
    // Each part gets one coordinate system and two axes, so a selection that mixed up the parts
    // would show in the counts.
    for (std::int32_t n : {1, 2}) {
        HC_CoordinateSystemDetails cs;
        cs.crsNumber = n;
        hc.coordinateSystemDetails.push_back(cs);
        HC_CoordinateAxisDetails axis;
        axis.crsNumber = n;
        hc.coordinateAxisDetails.push_back(axis);
        hc.coordinateAxisDetails.push_back(axis);
    }
    HC_GeodeticDatumDetails datum;
    datum.crsNumber = 1;
    hc.geodeticDatumDetails.push_back(datum);
    HC_VerticalDatumDetails verticalDatum;
    verticalDatum.crsNumber = 2;
    hc.verticalDatumDetails.push_back(verticalDatum);

    // A selection goes by the compound's own number and does not follow the links to its parts. A
    // caller that needs the records of CRS 1 or 2 has to select those numbers as well.
    auto compound = hc.selectCRSRecords(3);
    ASSERT_EQ(compound.coordinateReferenceSystemDetails_ExplicitDefinition.size(), 1u);
    EXPECT_EQ(compound.coordinateReferenceSystemDetails_ExplicitDefinition[0].crsNumber, 3);
    ASSERT_EQ(compound.compoundCRSHorizontalCRSIdentification.size(), 1u);
    EXPECT_EQ(compound.compoundCRSHorizontalCRSIdentification[0].horizontalCRSNumber, 1);
    EXPECT_EQ(compound.compoundCRSVerticalCRSIdentification.size(), 1u);
    EXPECT_EQ(entityCount(compound), 3u);  // not the implicit identification, nor the parts' records

    auto projected = hc.selectCRSRecords(1);
    EXPECT_EQ(projected.coordinateReferenceSystemDetails_ExplicitDefinition.size(), 1u);
    EXPECT_EQ(projected.coordinateAxisDetails.size(), 2u);
    EXPECT_EQ(projected.coordinateSystemDetails.size(), 1u);
    EXPECT_EQ(projected.geodeticDatumDetails.size(), 1u);
    // One definition, two axes, one coordinate system and one datum make 5. The horizontal link
    // record also names CRS 1, but as the part and not as the compound, so it is not taken.
    EXPECT_EQ(entityCount(projected), 5u);

    // The source is unchanged and an empty number matches only itself.
    EXPECT_EQ(hc.coordinateAxisDetails.size(), 4u);
    EXPECT_EQ(entityCount(hc.selectCRSRecords(PX11_INTEGER_NONE)), 0u);
    HC_EllipsoidDetails blank;
    hc.ellipsoidDetails.push_back(blank);
    // A default entity's CRS number is PX11_INTEGER_NONE, so the blank record is found by that
    // value and by no real number.
    EXPECT_EQ(hc.selectCRSRecords(PX11_INTEGER_NONE).ellipsoidDetails.size(), 1u);
}

TEST(Px11HeaderRecords, SelectTransformationRecords)
{
    Px11HeaderRecordsHC hc;
    HC_CoordinateTransformationImplicitIdentification id;
    id.coordinateTransformationNumber = 1;
    hc.coordinateTransformationImplicitIdentification.push_back(id);
    // The records of transformation 1 are kept apart by one of transformation 2, so the selection
    // has to search the whole list and not stop at the first run of matches.
    for (std::int32_t n : {1, 2, 1}) {
        HC_CoordinateTransformationName name;
        name.coordinateTransformationNumber = n;
        // The list's size before the push numbers the names 0, 1 and 2, which lets the checks
        // below prove that the selection keeps the list's order.
        name.transformationName = "transformation " + std::to_string(hc.coordinateTransformationName.size());
        hc.coordinateTransformationName.push_back(name);
        HC_TransformationParameterDetails parameter;
        parameter.coordinateTransformationNumber = n;
        hc.transformationParameterDetails.push_back(parameter);
    }
    HC_CoordinateTransformationDetails details;
    details.coordinateTransformationNumber = 1;
    hc.coordinateTransformationDetails.push_back(details);
    HC_CoordinateTransformationMethodDetails method;
    method.coordinateTransformationNumber = 1;
    hc.coordinateTransformationMethodDetails.push_back(method);
    HC_TransformationParameterFileDetails file;
    file.coordinateTransformationNumber = 2;
    hc.transformationParameterFileDetails.push_back(file);

    auto one = hc.selectTransformationRecords(1);
    ASSERT_EQ(one.coordinateTransformationName.size(), 2u);
    EXPECT_EQ(one.coordinateTransformationName[0].transformationName, "transformation 0");
    EXPECT_EQ(one.coordinateTransformationName[1].transformationName, "transformation 2");
    EXPECT_EQ(one.transformationParameterDetails.size(), 2u);
    EXPECT_TRUE(one.coordinateTransformationImplicitIdentification.empty());
    // Two names, two parameters, the details and the method make 6; the implicit identification is
    // left out. Transformation 2 has a name, a parameter and a file record, hence 3.
    EXPECT_EQ(entityCount(one), 6u);
    EXPECT_EQ(entityCount(hc.selectTransformationRecords(2)), 3u);
}

TEST(Px11HeaderRecords, ClearEmptiesEveryListAndKeepsTheMaps)
{
    Px11Header header;
    header.hc.projectName.emplace_back();
    header.hc.fileIdentificationRecordv2.emplace_back();
    for (int i = 0; i < 10; ++i)
        header.p1.preplotLine_SinglePositionRecord.push_back(P1_PreplotLine_SinglePositionRecord());
    header.p2.gunArrayDefinition.emplace_back();
    header.p6.surveyPerimeterPositions.resize(3);
    header.objectSummaries.emplace(1, HC_ObjectSummaryInformation());
    header.timeReferenceSystems.emplace(1, HC_TimeReferenceSystem());
    // 1 + 1 + 10 + 1 + 3 entities; the two map entries do not count.
    EXPECT_EQ(entityCount(header), 16u);

    header.clear();
    EXPECT_EQ(entityCount(header), 0u);
    // Clearing leaves both maps filled, so code that reuses a header and needs them empty must
    // clear them separately.
    EXPECT_EQ(header.objectSummaries.size(), 1u);
    EXPECT_EQ(header.timeReferenceSystems.size(), 1u);
    // With the v2 identification gone, the generation falls back to that of an empty header.
    EXPECT_EQ(header.hc.headerGeneration(), 1);
    // Filled again for another file.
    header.p1.preplotLine_SinglePositionRecord.push_back(P1_PreplotLine_SinglePositionRecord());
    EXPECT_EQ(entityCount(header), 1u);
}

TEST(Px11HeaderRecords, P6ClearKeepsTheStorage)
{
    Px11HeaderRecordsP6 p6;
    // Clearing a container that never held anything must work too.
    p6.clear();
    EXPECT_EQ(entityCount(p6), 0u);

    p6.fileContentsAttribute.resize(3);
    p6.surveyPerimeterPositions.emplace_back();
    // Capacity and address are taken before clearing, since they are what the checks afterwards
    // compare with.
    const auto attributeCapacity = p6.fileContentsAttribute.capacity();
    const auto* storage = p6.fileContentsAttribute.data();
    p6.clear();
    EXPECT_EQ(entityCount(p6), 0u);
    EXPECT_EQ(p6.fileContentsAttribute.capacity(), attributeCapacity);
    EXPECT_GE(p6.surveyPerimeterPositions.capacity(), 1u);
    p6.fileContentsAttribute.resize(3);
    EXPECT_EQ(p6.fileContentsAttribute.data(), storage);  // no new storage up to the old capacity
}

TEST(Px11HeaderRecords, CopiesAreIndependent)
{
    Px11HeaderRecordsP1 p1;
    P1_SurveyPerimeterPositions m1;
    m1.perimeterNumber = 1;
    m1.crsACoordinate1 = Variant("500000.0", 2);
    p1.surveyPerimeterPositions.push_back(m1);
    // The same entity pushed twice stays two entries; the list does not merge duplicates.
    p1.surveyPerimeterPositions.push_back(m1);
    Px11HeaderRecordsP1 copy = p1;
    // The entity is taken out by value, so changing it has no effect on the list until store puts
    // it back at its index.
    P1_SurveyPerimeterPositions changed = p1.surveyPerimeterPositions[0];
    changed.crsACoordinate1 = Variant("1.0", 2);
    p1.surveyPerimeterPositions.store(0, changed);
    p1.clear();
    ASSERT_EQ(copy.surveyPerimeterPositions.size(), 2u);
    // Had the copy shared storage with its source, the store would show here as 1.0 and the clear
    // would have left the copy empty.
    EXPECT_EQ(copy.surveyPerimeterPositions[0].crsACoordinate1.getText(), "500000.0");
}

// Every common-header kind holds an entity of number 7 and one of 8 in its
// first number field (field 6): a selection takes exactly the number-7
// entity of each kind it covers, and nothing of the others.
TEST(Px11HeaderRecords, SelectionsCoverTheirKindsOnly)
{
    Px11HeaderRecordsHC hc;
    hc.forEachList([](std::int32_t kind, auto& list) {
        // 8 goes in before 7, so a selection that simply took the first entity of a list would
        // fail.
        for (std::int32_t number : {8, 7}) {
            typename std::decay_t<decltype(list)>::value_type entity;
            const auto* schema = px11RecordSchema(kind);
            // The field is found through the schema, which lets one loop serve all entity types.
            // The type test has to come before the member is fetched, because std::get throws if
            // the member is not an integer. Kinds without such a field get two entities that carry
            // neither number.
            for (std::size_t i = 0; i < schema->fields.size(); ++i)
                if (schema->fields[i].fieldNumber(2) == 6 && schema->fields[i].type == Px11ValueType::Integer)
                    *std::get<std::int32_t*>(px11Member(entity, static_cast<std::int32_t>(i))) = number;
            list.push_back(std::move(entity));
        }
    });
    const auto kindsHeld = [](Px11HeaderRecordsHC& c) {
        std::vector<std::int32_t> kinds;
        c.forEachList([&](std::int32_t kind, auto& list) {
            for (const auto& entity : list) {
                // The kind is noted once per entity, so one taken twice, or both the 7 and the 8,
                // would appear as a repeated kind and break the comparison.
                kinds.push_back(kind);
                EXPECT_EQ(entity.lineNumber, 0);
            }
        });
        return kinds;
    };
    auto crs = hc.selectCRSRecords(7);
    std::vector<std::int32_t> expected;
    // The CRS selection covers the 14 kinds from 23 to 36. Other kinds may hold a 7 in the same
    // field and must still stay out.
    for (std::int32_t kind = 23; kind <= 36; ++kind)
        expected.push_back(kind);
    EXPECT_EQ(kindsHeld(crs), expected);
    // The list of kinds does not tell which of the two entities was taken, so the number itself is
    // checked on samples.
    EXPECT_EQ(crs.coordinateAxisDetails[0].crsNumber, 7);
    EXPECT_EQ(crs.compoundCRSVerticalCRSIdentification[0].compoundCRSNumber, 7);

    auto transformation = hc.selectTransformationRecords(7);
    // Kind 37 belongs to neither selection: the CRS kinds end at 36 and the transformation kinds
    // begin at 38.
    EXPECT_EQ(kindsHeld(transformation), (std::vector<std::int32_t>{38, 39, 40, 41, 42}));
    EXPECT_EQ(transformation.transformationParameterDetails[0].coordinateTransformationNumber, 7);
}

// The entity classes: constructor values, deep copies, cheap moves and the
// EPSG codes of the common-header definitions.

#include "px/header/Px11EntitiesHC.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP2.h"
#include "px/header/Px11EntitiesP6.h"
#include "px/header/Px11EntityAccess.h"
#include "px/header/Px11RecordSchema.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Domain;
using namespace Domain::Px11;

namespace {

// True when the member holds its type's constructor value (a fixed
// description its default text).
bool atConstructorValue(const Px11MemberRef& ref, const Px11FieldSchema& field)
{
    // The visitor has one overload for each kind of member pointer. std::visit needs them all, so
    // a new alternative in Px11MemberRef stops the build here, in Fill and in Text until each
    // handles it.
    struct Check {
        const Px11FieldSchema& field;
        // An index without a member is a failure, so a schema field that the member access doesn't
        // know can't pass unnoticed.
        bool operator()(std::monostate) const { return false; }
        bool operator()(std::int32_t* v) const { return *v == PX11_INTEGER_NONE; }
        bool operator()(double* v) const
        {
            // Dates, times and plain numbers all arrive as double*, so only the schema's type
            // tells which start value applies: 0.0 for a date or time, PX11_DOUBLE_NONE for the
            // rest.
            const bool dateOrTime = field.type == Px11ValueType::Date || field.type == Px11ValueType::Time;
            return *v == (dateOrTime ? 0.0 : PX11_DOUBLE_NONE);
        }
        bool operator()(char* v) const { return *v == ' '; }
        bool operator()(std::string* v) const { return *v == field.defaultText; }
        bool operator()(Variant* v) const
        {
            // All four parts are compared because isSet() alone would accept a Variant that is
            // unset but still carries text, a value or a data type.
            return !v->isSet() && v->getText().empty() && v->getValue() == Variant::NONE && v->getDataType() == 0;
        }
        bool operator()(REF* v) const { return v->values.empty() && !v->isSet; }
        bool operator()(std::vector<std::int32_t>* v) const { return v->empty(); }
        bool operator()(std::vector<double>* v) const { return v->empty(); }
        bool operator()(std::vector<std::string>* v) const { return v->empty(); }
        bool operator()(std::vector<REFDefinition>* v) const { return v->empty(); }
    };
    return std::visit(Check{field}, ref);
}

// Gives the member a value that differs from its constructor value.
void fill(const Px11MemberRef& ref, int seed)
{
    // The seed separates one fill from the next: tests pass index + 1 first and 1000 later, so a
    // value that wrongly follows the original shows up as a difference.
    struct Fill {
        int seed;
        void operator()(std::monostate) const {}
        void operator()(std::int32_t* v) const { *v = seed; }
        // A half is exact in binary and survives the six decimals of valueText: seed 4 gives 4.5,
        // printed as 4.500000.
        void operator()(double* v) const { *v = seed + 0.5; }
        void operator()(char* v) const { *v = 'A'; }
        // The text is longer than the small-string buffer of the usual libraries, so a copy has to
        // allocate its own block and can't pass merely by copying the bytes inside the object.
        void operator()(std::string* v) const { *v = "text " + std::to_string(seed) + " long enough to own heap memory"; }
        void operator()(Variant* v) const { *v = Variant(std::to_string(seed), 2); }
        void operator()(REF* v) const { *v = REF::fromText("1;2;" + std::to_string(seed)); }
        void operator()(std::vector<std::int32_t>* v) const { *v = {seed, seed + 1}; }
        void operator()(std::vector<double>* v) const { *v = {seed + 0.25}; }
        void operator()(std::vector<std::string>* v) const { *v = {"a", std::to_string(seed)}; }
        void operator()(std::vector<REFDefinition>* v) const
        {
            *v = {REFDefinition::fromText(std::to_string(seed) + ";1&2;Water Depth;4")};
        }
    };
    std::visit(Fill{seed}, ref);
}

// The member's value as text, for comparing two entities.
std::string valueText(const Px11MemberRef& ref)
{
    // Equal text stands for equal value in the copy test, so each overload must print everything
    // that fill changes in its type.
    struct Text {
        std::string operator()(std::monostate) const { return "?"; }
        std::string operator()(std::int32_t* v) const { return std::to_string(*v); }
        std::string operator()(double* v) const { return std::to_string(*v); }
        std::string operator()(char* v) const { return std::string(1, *v); }
        std::string operator()(std::string* v) const { return *v; }
        std::string operator()(Variant* v) const
        {
            // Text and number are both printed, so a copy that loses either one differs.
            return std::string(v->getText()) + "/" + std::to_string(v->getValue());
        }
        std::string operator()(REF* v) const { return v->toText(); }
        std::string operator()(std::vector<std::int32_t>* v) const
        {
            // The mark after each element keeps the boundaries visible: {1, 23} gives 1&23& while
            // {12, 3} gives 12&3&.
            std::string t;
            for (auto x : *v)
                t += std::to_string(x) + "&";
            return t;
        }
        std::string operator()(std::vector<double>* v) const
        {
            std::string t;
            for (auto x : *v)
                t += std::to_string(x) + "&";
            return t;
        }
        std::string operator()(std::vector<std::string>* v) const
        {
            std::string t;
            for (auto& x : *v)
                t += x + "&";
            return t;
        }
        std::string operator()(std::vector<REFDefinition>* v) const
        {
            std::string t;
            for (auto& x : *v)
                t += x.toText() + "&";
            return t;
        }
    };
    return std::visit(Text{}, ref);
}

// When std::vector reallocates, it moves copyable elements only if their move constructor is
// noexcept, and otherwise copies them. One member with a throwing move is enough to lose this for
// the whole entity. Both folds run over the full pack, so a single failing class makes the result
// false.
template <class... Entities>
constexpr bool allMoveWithoutThrowing()
{
    return (std::is_nothrow_move_constructible_v<Entities> && ...) &&
           (std::is_nothrow_move_assignable_v<Entities> && ...);
}

}  // namespace

// Growing a list moves its entities instead of copying them.
static_assert(allMoveWithoutThrowing<Px11Entity, HC_ProjectName, HC_UnitsofMeasureDefinition,
                                     HC_CoordinateReferenceSystemImplicitIdentification, HC_ObjectSummaryInformation,
                                     P1_PreplotLine_SinglePositionRecord, P1_ReceiverPositionRecord,
                                     P2_SourceFiredEventandGunFiringData, P6_SurveyPerimeterPositions>());

// The loop runs over the schema table, so a kind added there is tested without a change here.
// Position i in schema.fields must be the member that px11Member returns for index i.
TEST(Px11Entity, EveryClassStartsAtItsConstructorValues)
{
    for (const auto& schema : px11RecordSchemas()) {
        SCOPED_TRACE(schema.className);
        auto entity = makePx11Entity(schema.kind);
        ASSERT_TRUE(entity);
        EXPECT_EQ(entity->recordKind, schema.kind);
        EXPECT_TRUE(entity->lineText.empty());
        EXPECT_EQ(entity->lineNumber, 0);
        EXPECT_EQ(entity->crsContextRef, 0);
        EXPECT_TRUE(entity->crsContextName.empty());
        EXPECT_TRUE(entity->epsgVersion.empty());
        for (std::size_t i = 0; i < schema.fields.size(); ++i)
            EXPECT_TRUE(atConstructorValue(px11Member(*entity, static_cast<std::int32_t>(i)), schema.fields[i]))
                << schema.fields[i].name;
        // One past the last field must yield no member. This catches a member access that knows
        // more members than the schema lists.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(
            px11Member(*entity, static_cast<std::int32_t>(schema.fields.size()))));
    }
    // Numbers without a class give a null pointer, so callers have to test the result before using
    // it.
    EXPECT_EQ(makePx11Entity(0), nullptr);
    EXPECT_EQ(makePx11Entity(164), nullptr);
}

TEST(Px11Entity, ConstructorKeepsLineAndContext)
{
    // The arguments are line text, line number, CRS context reference and CRS context name.
    const HC_CoordinateAxisDetails axis("HC,1,6,1,Coordinate System Axis 1,3,1", 42, 3, "ED50 / UTM zone 31N");
    EXPECT_EQ(axis.recordKind, 36);
    EXPECT_EQ(axis.lineText, "HC,1,6,1,Coordinate System Axis 1,3,1");
    EXPECT_EQ(axis.lineNumber, 42);
    EXPECT_EQ(axis.crsContextRef, 3);
    EXPECT_EQ(axis.crsContextName, "ED50 / UTM zone 31N");
    // The line says "Axis 1" but the description still ends in "n": the constructor stores the
    // line without parsing it, and the description comes from the class.
    EXPECT_EQ(axis.fixedDescription, "Coordinate System Axis n");

    // Fixed descriptions and the free descriptions without one.
    EXPECT_EQ(HC_ProjectName().fixedDescription, "Project Name");
    EXPECT_EQ(HC_Fileversionhistory().fixedDescription, "File Version History");
    EXPECT_EQ(HC_BaseCRSDetails().fixedDescription, "Base CRS Details");
    EXPECT_EQ(HC_GeodeticDatumDetails().fixedDescription, "Geodetic Datum");
    EXPECT_EQ(P1_N1PreplotAdditionalDataFieldsDefinition().fixedDescription, "N1 Record Extension Field Definition");
    EXPECT_EQ(P6_BinNodePositionRecordTypeDefinitions().fixedDescription, "Bin Node Position Record Definition");
    EXPECT_TRUE(HC_ProjectionConversionParameterDetails().parameterName.empty());
    EXPECT_TRUE(HC_TransformationParameterFileDetails().parameterName.empty());
    EXPECT_TRUE(HC_ReceiverTypeDefinition().receiverTypeFullName.empty());
    // A single-character member has no empty state, so a blank stands for "no value", as in
    // atConstructorValue.
    EXPECT_EQ(P2_SourceFiredEventandGunFiringData().gunMode, ' ');
}

TEST(Px11Entity, CopiesAreDeepAndMovesKeepEverything)
{
    for (const auto& schema : px11RecordSchemas()) {
        SCOPED_TRACE(schema.className);
        // The kind doubles as the line number, which gives each entity its own text and number to
        // compare.
        auto original = makePx11Entity(schema.kind, "line of kind " + std::to_string(schema.kind), schema.kind);
        original->crsContextRef = 7;
        original->crsContextName = "context";
        original->setEPSGVersion("10.076");
        // Seeds start at 1 and rise with the index, so two neighbouring numbers or texts differ
        // and a copy that swaps them is noticed.
        for (std::size_t i = 0; i < schema.fields.size(); ++i)
            fill(px11Member(*original, static_cast<std::int32_t>(i)), static_cast<int>(i) + 1);

        // The argument is a reference to the base class, yet the copy must be of the concrete
        // class; the loop over the schema fields below proves that the derived members came along.
        auto copy = copyPx11Entity(*original);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->lineText, original->lineText);
        // Comparing the data pointers shows what comparing the contents can't: both entities refer
        // to the same characters.
        EXPECT_EQ(copy->lineText.data(), original->lineText.data());  // one line, shared
        EXPECT_EQ(copy->lineNumber, schema.kind);
        EXPECT_EQ(copy->crsContextRef, 7);
        EXPECT_EQ(copy->crsContextName, "context");
        EXPECT_EQ(copy->epsgVersion, "10.076");
        // The texts are kept aside because the original is refilled below and can no longer serve
        // as the reference.
        std::vector<std::string> before;
        for (std::size_t i = 0; i < schema.fields.size(); ++i) {
            const auto index = static_cast<std::int32_t>(i);
            before.push_back(valueText(px11Member(*original, index)));
            EXPECT_EQ(valueText(px11Member(*copy, index)), before.back()) << schema.fields[i].name;
        }
        // Changing the original leaves the copy alone.
        for (std::size_t i = 0; i < schema.fields.size(); ++i)
            fill(px11Member(*original, static_cast<std::int32_t>(i)), 1000);
        // As the characters are shared, assign has to give the original a new line instead of
        // writing into the old one, or the copy's lineText would change too.
        original->lineText.assign("another line");
        original->crsContextName = "another context";
        original->setEPSGVersion({});
        EXPECT_EQ(copy->lineText, "line of kind " + std::to_string(schema.kind));
        EXPECT_EQ(copy->crsContextName, "context");
        EXPECT_EQ(copy->epsgVersion, "10.076");
        for (std::size_t i = 0; i < schema.fields.size(); ++i)
            EXPECT_EQ(valueText(px11Member(*copy, static_cast<std::int32_t>(i))), before[i]) << schema.fields[i].name;
    }
}

// The values cover a shared line, a plain number, a Variant and a REF, so a member left out of the
// move shows in the target. The source isn't read afterwards, as nothing here fixes its state
// after the move.
TEST(Px11Entity, MoveLeavesTheValuesInTheTarget)
{
    P1_PreplotLine_SinglePositionRecord source("N1,1,1,1,1,100.5,200.5", 12);
    source.preplotLineReferenceNumber = 1001;
    source.crsACoordinate1 = Variant("100.5", 2);
    source.recordExtensionFields = REF::fromText("1;2");
    const P1_PreplotLine_SinglePositionRecord moved(std::move(source));
    EXPECT_EQ(moved.lineText, "N1,1,1,1,1,100.5,200.5");
    EXPECT_EQ(moved.lineNumber, 12);
    EXPECT_EQ(moved.preplotLineReferenceNumber, 1001);
    EXPECT_EQ(moved.crsACoordinate1.getText(), "100.5");
    EXPECT_EQ(moved.recordExtensionFields.values.size(), 2u);
}

TEST(Px11Entity, EPSGCodes)
{
    struct Case {
        std::int32_t kind;
        const char* field;
    };
    // Each row pairs a kind with the schema name of the field that getEPSGCode() must return. A
    // kind that isn't listed is expected to answer 0.
    const Case overriding[] = {
        {17, "EPSG Unit Code"},
        {21, "EPSG CRS Code"},
        {23, "EPSG CRS Code"},
        {24, "EPSG Horizontal CRS Code"},
        {25, "EPSG Vertical CRS Code"},
        {26, "EPSG Base CRS Code"},
        {27, "EPSG Datum Code"},
        {28, "EPSG Prime Meridian Code"},
        {29, "EPSG Ellipsoid Code"},
        {30, "EPSG Datum Code"},
        {31, "EPSG Datum Code"},
        {32, "EPSG Coordinate Operation Code"},
        {33, "EPSG Coordinate Operation Method Code"},
        {34, "EPSG Coordinate Operation Parameter Code"},
        {35, "EPSG Coordinate System Code"},
        {36, "EPSG Coordinate Axis Code"},
        {37, "EPSG Coordinate Operation Code"},
        {38, "EPSG Coordinate Operation Code"},
    };
    int overridingCount = 0;
    for (const auto& schema : px11RecordSchemas()) {
        auto entity = makePx11Entity(schema.kind);
        const Case* c = nullptr;
        for (const Case& o : overriding)
            if (o.kind == schema.kind)
                c = &o;
        // Every integer field is set to 4326 before the call, so a class that reads one of its
        // fields by mistake returns 4326 instead of 0.
        if (!c) {
            EXPECT_EQ(schema.epsgCodeIndex, -1) << schema.kind;
            for (std::size_t i = 0; i < schema.fields.size(); ++i)
                fill(px11Member(*entity, static_cast<std::int32_t>(i)), 4326);
            EXPECT_EQ(entity->getEPSGCode(), 0) << schema.kind;
            continue;
        }
        ++overridingCount;
        // The schema's index is checked against the field found by name, so reordering the fields
        // of a record without updating epsgCodeIndex fails here.
        const std::int32_t index = schema.fieldIndex(c->field);
        EXPECT_EQ(schema.epsgCodeIndex, index) << schema.kind;
        // An empty code gives the integer no-value.
        EXPECT_EQ(entity->getEPSGCode(), PX11_INTEGER_NONE) << schema.kind;
        *std::get<std::int32_t*>(px11Member(*entity, index)) = 4326;
        // The value is written through px11Member and read through getEPSGCode(), which proves
        // that both reach the same member.
        EXPECT_EQ(entity->getEPSGCode(), 4326) << schema.kind;
    }
    // Rows are looked up from the schema side, so a row whose kind has no schema would be skipped
    // silently; the count exposes it.
    EXPECT_EQ(overridingCount, 18);

    // This record holds a source and a target code, and neither counts as the code of the record,
    // so the answer stays 0.
    HC_CoordinateTransformationDetails details;
    details.sourceCRSEPSGCode = 4230;
    details.targetCRSEPSGCode = 4326;
    EXPECT_EQ(details.getEPSGCode(), 0);
    // The call goes through the base class to show that the override is reached; binding to a
    // const reference keeps the temporary alive until the end of the test.
    const Px11Entity& base = HC_CompoundCRSHorizontalCRSIdentification();
    // The smallest 32-bit integer is written as a difference because 2147483648 doesn't fit an int
    // before the minus sign is applied.
    EXPECT_EQ(base.getEPSGCode(), -2147483647 - 1);
}

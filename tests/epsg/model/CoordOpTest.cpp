/*
 * Covers CoordOp, which ties together two CRSs, a method, parameter values, an area or extent, a
 * scope and, when concatenated, a list of steps. Each link exists as a stored code, a pointer or
 * both: copying keeps the codes, while describing, validating and computing follow the pointers.
 * Values meet the method's parameters in two ways, by position in describe and by code in the
 * summary and the numeric records. The tests build these objects by hand, and HelmertFixture
 * supplies a complete transformation that single tests then alter.
 */
#include "epsg/model/CoordOp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "epsg/model/Area.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Extent.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"

using namespace Domain::EPSG;

namespace {

constexpr double kPi = 3.141592653589793;

// Builds a unit whose base value is the number times b / c. The target is given as a code, and no
// pointer to the target unit is set, which the integrity walk below relies on.
UOM unit(int code, const std::string& name, int type, int target, double b, double c) {
    UOM u;
    u.code = code;
    u.name = name;
    u.type = type;
    u.targetUOMCode = target;
    u.factorB = b;
    u.factorC = c;
    return u;
}

// The units of the hand-built operations, as the EPSG dataset defines them.
struct Units {
    UOM metre = unit(9001, "metre", 0, 9001, 1, 1);
    // 180 degrees are 648000 arc-seconds, so one is pi / 648000, about 0.0000048481368 radian.
    UOM arcSecond = unit(9104, "arc-second", 1, 9101, kPi, 648000);
    UOM ppm = unit(9202, "parts per million", 2, 9201, 1, 1000000);
    UOM unity = unit(9201, "unity", 2, 9201, 1, 1);
    UOM degree = unit(9102, "degree", 1, 9101, kPi, 180);
    UOM coefficient = unit(9203, "coefficient", 2, 9201, 1, 1);
};

CoordOpParm parm(int code, const std::string& name) {
    CoordOpParm p;
    p.code = code;
    p.name = name;
    return p;
}

// Keeps uomCode in step with the unit pointer. Without a unit both are unset, so the value has
// nothing to convert or name it by. The unit is referred to and not copied into the value, so it
// must outlive it.
CoordOpParmVal value(int parameterCode, double v, UOM* uom, int opCode = 0) {
    CoordOpParmVal pv;
    pv.parameterCode = parameterCode;
    pv.coordOpCode = opCode;
    pv.value = v;
    pv.uom = uom;
    pv.uomCode = uom != nullptr ? uom->code : 0;
    return pv;
}

CoordRefSys crs(int code, const std::string& name, int kind) {
    CoordRefSys c;
    c.code = code;
    c.name = name;
    c.crsKind = kind;
    return c;
}

// WGS 72 to WGS 84 by the position vector method (EPSG 1238), with the
// figures of the published worked example: tZ 4.5 m, rZ 0.554", dS 0.219 ppm.
struct HelmertFixture {
    // The units must stay declared before the values. Members are initialised in declaration
    // order, and value() reads the code of the unit it is given while the fixture is being
    // constructed.
    Units u;
    CoordRefSys source = crs(4322, "WGS 72", 3);
    CoordRefSys target = crs(4326, "WGS 84", 3);
    CoordOpParm tx = parm(8605, "X-axis translation");
    CoordOpParm ty = parm(8606, "Y-axis translation");
    CoordOpParm tz = parm(8607, "Z-axis translation");
    CoordOpParm rx = parm(8608, "X-axis rotation");
    CoordOpParm ry = parm(8609, "Y-axis rotation");
    CoordOpParm rz = parm(8610, "Z-axis rotation");
    CoordOpParm ds = parm(8611, "Scale difference");
    CoordOpMethod method;
    CoordOpParmVal vtx = value(8605, 0, &u.metre, 1238);
    CoordOpParmVal vty = value(8606, 0, &u.metre, 1238);
    CoordOpParmVal vtz = value(8607, 4.5, &u.metre, 1238);
    CoordOpParmVal vrx = value(8608, 0, &u.arcSecond, 1238);
    CoordOpParmVal vry = value(8609, 0, &u.arcSecond, 1238);
    CoordOpParmVal vrz = value(8610, 0.554, &u.arcSecond, 1238);
    CoordOpParmVal vds = value(8611, 0.219, &u.ppm, 1238);
    // op holds pointers to the other members of this same object. A copied fixture would still
    // point into the original, so each test creates its own.
    CoordOp op;

    HelmertFixture() {
        method.code = 9606;
        method.name = "Position Vector transformation (geog2D domain)";
        method.reverseOp = true;
        // Keep this order the same as that of parameterValues below, because describe pairs the
        // two lists by position.
        method.parameters = {&tx, &ty, &tz, &rx, &ry, &rz, &ds};
        op.code = 1238;
        op.name = "WGS 72 to WGS 84 (2)";
        op.coordOpType = 1;
        op.sourceCRSCode = 4322;
        op.targetCRSCode = 4326;
        op.methodCode = 9606;
        // Set along with the codes above, since the code paths differ: copying carries the codes,
        // while describe and the numeric methods need the objects.
        op.sourceCRS = &source;
        op.targetCRS = &target;
        op.method = &method;
        op.parameterValues = {&vtx, &vty, &vtz, &vrx, &vry, &vrz, &vds};
    }
};

std::vector<std::string> describeOf(const Entity& e, int depth = 0) {
    std::vector<std::string> lines;
    e.describe(lines, depth);
    return lines;
}

}  // namespace

TEST(CoordOpTest, NewOperationIsAShownConversionThatNeedsAMethod) {
    CoordOp op;
    EXPECT_EQ(op.entityType(), EntityType::CoordOp);
    EXPECT_TRUE(op.showOperation);
    // With no type set, the operation counts as a conversion. That is also why validate reports a
    // missing method but no missing CRSs.
    EXPECT_TRUE(op.isConversion());
    EXPECT_FALSE(op.isTransformation());
    EXPECT_FALSE(op.isConcatenated());
    EXPECT_FALSE(op.isReversible());
    op.validate();
    EXPECT_EQ(op.integrityErrors(),
              (std::vector<std::string>{"coordinate operation method is missing"}));
}

TEST(CoordOpTest, KindAndFilterByTypeAndMethod) {
    struct Case {
        int type;
        int methodCode;
        bool conversion, transformation, concatenated;
        // As the rows show, 0 accepts everything, 1 conversions, 2 transformations, 3 concatenated
        // operations and 4 either of the last two. 5 matches nothing, as does -1.
        bool filters[6];  // filter codes 0 to 5
    };
    // Method 9659 makes an operation a transformation whatever its type. Type 0 then stops being a
    // conversion, and type 2 is transformation and concatenated at once, so the three kinds must
    // not be treated as exclusive.
    const Case cases[] = {
        {0, 9807, true, false, false, {true, true, false, false, false, false}},
        // Geographic3D to 2D conversion counts as a transformation.
        {0, 9659, false, true, false, {true, false, true, false, true, false}},
        {1, 9603, false, true, false, {true, false, true, false, true, false}},
        {1, 9659, false, true, false, {true, false, true, false, true, false}},
        {2, 0, false, false, true, {true, false, false, true, true, false}},
        {2, 9659, false, true, true, {true, false, true, true, true, false}},
    };
    for (const Case& c : cases) {
        CoordOp op;
        op.coordOpType = c.type;
        op.methodCode = c.methodCode;
        EXPECT_EQ(op.isConversion(), c.conversion) << c.type << "/" << c.methodCode;
        EXPECT_EQ(op.isTransformation(), c.transformation) << c.type << "/" << c.methodCode;
        EXPECT_EQ(op.isConcatenated(), c.concatenated) << c.type << "/" << c.methodCode;
        for (int f = 0; f < 6; ++f) {
            EXPECT_EQ(op.matchesFilter(f), c.filters[f])
                << c.type << "/" << c.methodCode << " filter " << f;
        }
        EXPECT_FALSE(op.matchesFilter(-1));
    }
}

TEST(CoordOpTest, ValidateNamesMissingReferencesInOrder) {
    CoordRefSys source = crs(4230, "ED50", 3);
    CoordOpMethod method;

    // With all three references absent, the messages come in a fixed order: method, source CRS,
    // target CRS. The comparison is exact, so changing that order or the wording fails here.
    CoordOp bare;
    bare.coordOpType = 1;
    bare.validate();
    EXPECT_EQ(bare.integrityErrors(),
              (std::vector<std::string>{"coordinate operation method is missing",
                                        "source CRS is missing", "target CRS is missing"}));

    CoordOp half;
    half.coordOpType = 1;
    half.method = &method;
    half.sourceCRS = &source;
    half.validate();
    EXPECT_EQ(half.integrityErrors(), (std::vector<std::string>{"target CRS is missing"}));

    // A conversion needs no CRSs; a concatenated operation neither a method.
    CoordOp conversion;
    conversion.method = &method;
    conversion.validate();
    EXPECT_FALSE(conversion.hasIntegrityErrors());

    CoordOp concatenated;
    concatenated.coordOpType = 2;
    concatenated.validate();
    EXPECT_FALSE(concatenated.hasIntegrityErrors());
    // There are no steps here, and a rule that every step must be reversible holds for an empty
    // list.
    EXPECT_TRUE(concatenated.isReversible());
}

TEST(CoordOpTest, ReversibleFollowsTheMethodOrEveryStep) {
    CoordOpMethod reversible;
    reversible.reverseOp = true;
    CoordOpMethod oneWay;

    CoordOp a;
    a.method = &reversible;
    CoordOp b;
    b.method = &reversible;
    CoordOp c;
    c.method = &oneWay;
    // A step like this one makes a path irreversible, just as a null step does: without a method
    // there is nothing that says the step can be reversed.
    CoordOp noMethod;
    EXPECT_TRUE(a.isReversible());
    EXPECT_FALSE(c.isReversible());
    EXPECT_FALSE(noMethod.isReversible());

    CoordOp path;
    path.coordOpType = 2;
    path.method = &oneWay;  // the path's own method does not matter
    path.steps = {&a, &b};
    EXPECT_TRUE(path.isReversible());
    path.steps = {&a, &c};
    EXPECT_FALSE(path.isReversible());
    path.steps = {&a, &noMethod};
    EXPECT_FALSE(path.isReversible());
    path.steps = {&a, nullptr};
    EXPECT_FALSE(path.isReversible());
}

TEST(CoordOpTest, DescribeHelmertTransformation) {
    HelmertFixture f;
    Extent extent;
    extent.code = 1262;
    extent.name = "World";
    f.op.extent = &extent;
    const std::vector<std::string> lines = describeOf(f.op, 1);
    const std::string L = "1,Coordinate Operation,";
    std::vector<std::string> expected = {
        L + "code,1238",
        L + "name,WGS 72 to WGS 84 (2)",
        L + "type,transformation",
        L + "source CRS,WGS 72",
        L + "target CRS,WGS 84",
        L + "method,Position Vector transformation (geog2D domain)",
    };
    // The extent writes its own lines one level deeper, and they belong between the method line
    // and the parameter lines. Taking them from the extent itself keeps this test independent of
    // their format.
    const std::vector<std::string> extentLines = describeOf(extent, 2);
    expected.insert(expected.end(), extentLines.begin(), extentLines.end());
    // Each number has the decimals of its parameter code: three for 8605 to 8610, seven for 8611.
    // So 0.219 becomes 0.2190000, followed by the unit's name.
    for (const std::string& p : {
             std::string("8605 X-axis translation 0.000 metre"),
             std::string("8606 Y-axis translation 0.000 metre"),
             std::string("8607 Z-axis translation 4.500 metre"),
             std::string("8608 X-axis rotation 0.000 arc-second"),
             std::string("8609 Y-axis rotation 0.000 arc-second"),
             std::string("8610 Z-axis rotation 0.554 arc-second"),
             std::string("8611 Scale difference 0.2190000 parts per million"),
         }) {
        expected.push_back(L + "parameter," + p);
    }
    EXPECT_EQ(lines, expected);
}

TEST(CoordOpTest, DescribePairsValuesWithMethodParametersByPosition) {
    Units u;
    CoordOpParm lat = parm(8801, "Latitude of natural origin");
    CoordOpParm fe = parm(8806, "False easting");
    CoordOpMethod method;
    method.name = "m";
    // Pairing goes by index, not by code. The first line joins 8806 with 52.5 and its unit degree,
    // in the one decimal of 8806. The second joins 8801 with 500000 in eight decimals and has no
    // unit to add. The third value has no parameter at its index and gets no line.
    method.parameters = {&fe, &lat};  // not the values' order
    CoordOpParmVal v1 = value(8801, 52.5, &u.degree);
    CoordOpParmVal v2 = value(8806, 500000, nullptr);
    CoordOpParmVal v3 = value(8807, 0, &u.metre);
    CoordOp op;
    op.method = &method;
    op.parameterValues = {&v1, &v2, &v3};
    std::vector<std::string> lines = describeOf(op);
    ASSERT_EQ(lines.size(), 6u);  // code, name, type, method, two parameters
    EXPECT_EQ(lines[4], "0,Coordinate Operation,parameter,8806 False easting 52.5 degree");
    EXPECT_EQ(lines[5],
              "0,Coordinate Operation,parameter,8801 Latitude of natural origin 500000.00000000");

    // A method parameter that is not resolved leaves the line without its
    // text, but the unit is still named.
    method.parameters = {nullptr, &lat};
    lines = describeOf(op);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "0,Coordinate Operation,parameter, degree");

    // Without a method there are no parameter lines.
    op.method = nullptr;
    // What is left is code, name and type; the CRS lines are missing as well, because neither CRS
    // is attached.
    EXPECT_EQ(describeOf(op).size(), 3u);
}

TEST(CoordOpTest, DescribeListsAreaAndStepsOneLevelDeeper) {
    Area area;
    area.code = 1262;
    CoordOp step1;
    step1.code = 1;
    CoordOp step2;
    step2.code = 2;
    CoordOp path;
    path.code = 9;
    path.coordOpType = 2;
    path.area = &area;
    path.steps = {&step1, &step2};
    const std::vector<std::string> lines = describeOf(path);
    // The path has no CRSs and no method, so its own part ends after three lines. The area follows
    // and then the steps in list order, all at depth 1.
    std::vector<std::string> expected = {"0,Coordinate Operation,code,9",
                                         "0,Coordinate Operation,name,",
                                         "0,Coordinate Operation,type,concatenated operation"};
    for (const Entity* e : std::initializer_list<const Entity*>{&area, &step1, &step2}) {
        const std::vector<std::string> inner = describeOf(*e, 1);
        expected.insert(expected.end(), inner.begin(), inner.end());
    }
    EXPECT_EQ(lines, expected);
}

TEST(CoordOpTest, CopyTakesStoredColumnsOnly) {
    HelmertFixture f;
    Scope scope;
    f.op.coordTfmVersion = "NIMA-Wld";
    f.op.coordOpVariant = 2;
    f.op.areaOfUseCode = 1262;
    f.op.scope = "Satellite navigation.";
    f.op.accuracy = 2.5;
    f.op.uomCodeSourceCoordDiff = 9102;
    f.op.uomCodeTargetCoordDiff = 9001;
    f.op.showOperation = false;
    f.op.scopeEntity = &scope;
    // Any step would do; the operation itself merely fills the list so that the check below can
    // show it is left behind.
    f.op.steps = {&f.op};

    CoordOp copy;
    copy.copyFrom(f.op);
    EXPECT_EQ(copy.code, 1238);
    EXPECT_EQ(copy.name, f.op.name);
    EXPECT_EQ(copy.coordOpType, 1);
    EXPECT_EQ(copy.sourceCRSCode, 4322);
    EXPECT_EQ(copy.targetCRSCode, 4326);
    EXPECT_EQ(copy.coordTfmVersion, "NIMA-Wld");
    EXPECT_EQ(copy.coordOpVariant, 2);
    EXPECT_EQ(copy.areaOfUseCode, 1262);
    EXPECT_EQ(copy.scope, "Satellite navigation.");
    EXPECT_EQ(copy.accuracy, 2.5);
    EXPECT_EQ(copy.methodCode, 9606);
    EXPECT_EQ(copy.uomCodeSourceCoordDiff, 9102);
    EXPECT_EQ(copy.uomCodeTargetCoordDiff, 9001);
    EXPECT_FALSE(copy.showOperation);
    // A copy keeps the codes 4322, 4326 and 9606 but not the objects they name, so the references
    // have to be attached again before it can be validated or computed with. The scope text is a
    // stored column and is copied, unlike scopeEntity.
    EXPECT_EQ(copy.sourceCRS, nullptr);
    EXPECT_EQ(copy.targetCRS, nullptr);
    EXPECT_EQ(copy.method, nullptr);
    EXPECT_EQ(copy.scopeEntity, nullptr);
    EXPECT_TRUE(copy.steps.empty());
    EXPECT_TRUE(copy.parameterValues.empty());

    CoordOpMethod other;
    EXPECT_THROW(copy.copyFrom(other), std::bad_cast);
}

TEST(CoordOpTest, IntegrityWalkVisitsReferencesInOrder) {
    HelmertFixture f;
    Area area;
    area.code = 10;
    Extent extent;
    extent.code = 11;
    Scope scope;
    scope.code = 12;
    UOM diff1 = unit(9102, "degree", 1, 9101, kPi, 180);
    // A separate copy of the metre, so the entry for the target difference unit can be recognised
    // by code 9001.
    UOM diff2 = f.u.metre;
    CoordOp step;
    step.code = 13;
    f.op.area = &area;
    f.op.extent = &extent;
    f.op.scopeEntity = &scope;
    f.op.sourceCoordDiffUOM = &diff1;
    f.op.targetCoordDiffUOM = &diff2;
    f.op.steps = {&step};
    f.op.addIntegrityError("x");

    std::vector<IntegrityError> list;
    f.op.collectIntegrityErrors(list, 0);
    // Reduces each entry to code and depth, so a single comparison checks both the order and the
    // nesting.
    std::vector<std::pair<int, int>> seen;
    for (const IntegrityError& e : list) {
        seen.emplace_back(e.summary.code, e.depth);
    }
    // The degree visits its target unit only when resolved, which it is not.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1238, 0},
                                                       {4322, 1},
                                                       {4326, 1},
                                                       {10, 1},
                                                       {11, 1},
                                                       {9606, 1},
                                                       {9102, 1},
                                                       {9001, 1},
                                                       {13, 1}}));
    EXPECT_EQ(list[0].errors, (std::vector<std::string>{"x"}));
}

TEST(CoordOpTest, ScopeTextPrefersTheScopeEntity) {
    CoordOp op;
    // The stored text is the fallback while no Scope object is attached. Attaching one replaces
    // the answer without altering the stored column.
    op.scope = "Stored scope.";
    EXPECT_EQ(op.scopeText(), "Stored scope.");
    Scope scope;
    scope.scope = "Geodesy.";
    op.scopeEntity = &scope;
    EXPECT_EQ(op.scopeText(), "Geodesy.");
}

TEST(CoordOpTest, HelmertParametersInBaseUnits) {
    HelmertFixture f;
    const double arcSecond = kPi / 648000.0;
    Domain::SevenParameterValues h = f.op.helmertParameters();
    EXPECT_EQ(h.dX, 0.0);
    EXPECT_EQ(h.dY, 0.0);
    EXPECT_DOUBLE_EQ(h.dZ, 4.5);
    EXPECT_EQ(h.rX, 0.0);
    EXPECT_EQ(h.rY, 0.0);
    // Published figure of the worked example: 0.000002685868 rad.
    EXPECT_NEAR(h.rZ, 2.685868e-6, 5e-13);
    // The check above allows 5e-13, half a unit in the last digit of the twelve-decimal published
    // figure. This one requires the conversion itself to be right: 0.554 times pi / 648000.
    EXPECT_DOUBLE_EQ(h.rZ, 0.554 * arcSecond);
    EXPECT_DOUBLE_EQ(h.dS, 0.219e-6);

    // Signs as stored, whatever the sign-reversal flag says.
    f.vtz.value = -4.5;
    f.vtz.signReversal = true;
    f.tz.signReversal = true;
    // A later value of the same parameter overwrites an earlier one.
    CoordOpParmVal again = value(8605, 12.0, &f.u.metre);
    CoordOpParmVal other = value(8617, 99.0, &f.u.metre);
    f.op.parameterValues.push_back(&again);
    // 8617 is no Helmert parameter, so its value goes into no field, and the null entry after it
    // is skipped. Only 8605 changes dX, from 0 to 12.
    f.op.parameterValues.push_back(&other);
    f.op.parameterValues.push_back(nullptr);
    h = f.op.helmertParameters();
    EXPECT_DOUBLE_EQ(h.dZ, -4.5);
    EXPECT_DOUBLE_EQ(h.dX, 12.0);
}

TEST(CoordOpTest, HelmertParametersOneArcSecondByCoordinateFrameMethod) {
    HelmertFixture f;
    // The rotation keeps its stored sign under this method as well: 1 arc-second gives a positive
    // rX. The method code is not folded into the result, so a caller has to take the rotation
    // convention from the method.
    f.method.code = 9607;
    f.vrx.value = 1.0;
    EXPECT_NEAR(f.op.helmertParameters().rX, 4.8481368e-6, 1e-13);
}

TEST(CoordOpTest, HelmertParametersOnlyForGeocentricMethods) {
    for (int code : {1031, 1035, 1037, 1038, 9603, 9606, 9607}) {
        HelmertFixture f;
        // The operation's own methodCode remains 9606 throughout, so these loops show that the
        // decision rests on the attached method's code. The kind tests above, in contrast, set
        // methodCode alone.
        f.method.code = code;
        EXPECT_DOUBLE_EQ(f.op.helmertParameters().dZ, 4.5) << code;
    }
    for (int code : {9615, 9636, 1053, 9651}) {
        HelmertFixture f;
        f.method.code = code;
        const Domain::SevenParameterValues h = f.op.helmertParameters();
        EXPECT_EQ(h.dZ, 0.0) << code;
        EXPECT_EQ(h.rZ, 0.0) << code;
        EXPECT_EQ(h.dS, 0.0) << code;
    }
    HelmertFixture f;
    // methodCode is still 9606, but without the method object the record stays at zero.
    f.op.method = nullptr;
    EXPECT_EQ(f.op.helmertParameters().dZ, 0.0);
}

TEST(CoordOpTest, HelmertValueWithoutResolvedUnitConvertsByItsUnitCode) {
    HelmertFixture f;
    for (CoordOpParmVal* v : f.op.parameterValues) {
        // value() had already stored the unit codes, so 9001, 9104 and 9202 remain as the sole
        // source for the conversion. The results must equal those obtained with resolved units.
        v->uom = nullptr;
    }
    // 1000 milliarc-seconds are 1 arc-second, hence the expected pi / 648000. No unit object for
    // this code exists in the test, so the factor comes from the code.
    f.vrx.uomCode = 1031;  // milliarc-second
    f.vrx.value = 1000.0;
    const Domain::SevenParameterValues h = f.op.helmertParameters();
    EXPECT_DOUBLE_EQ(h.dZ, 4.5);
    EXPECT_DOUBLE_EQ(h.rX, kPi / 648000.0);
    EXPECT_DOUBLE_EQ(h.rZ, 0.554 * kPi / 648000.0);
    EXPECT_DOUBLE_EQ(h.dS, 0.219e-6);
}

TEST(CoordOpTest, PolynomialCoefficientsByParameterCode) {
    // The index is the position in the coefficient record. The codes are not consecutive, as 8723
    // at index 8 is followed by 8632 at index 9, so a position cannot be computed from a code.
    static constexpr int aCodes[15] = {8623, 8716, 8717, 8718, 8719, 8720, 8721, 8722,
                                       8723, 8632, 8633, 8634, 8635, 8636, 8637};
    static constexpr int bCodes[15] = {8639, 8724, 8725, 8726, 8643, 8644, 8645, 8646,
                                       8647, 8648, 8649, 8650, 8651, 8652, 8653};
    Units u;
    CoordOpMethod method;
    method.code = 9651;
    std::vector<CoordOpParmVal> values;
    values.reserve(40);
    // Evaluation point and scaling factor are not coefficients.
    values.push_back(value(8617, 55.0, &u.degree));
    values.push_back(value(8696, 3600.0, &u.unity));
    // Filling the record in arrival order would put 114 into A[0]. By code, 8632 has to reach A[9]
    // as 109 and 8643 has to reach B[4] as -204.
    for (int i = 14; i >= 0; --i) {  // in another order than the record's
        values.push_back(value(aCodes[i], 100.0 + i, &u.coefficient));
        values.push_back(value(bCodes[i], -200.0 - i, &u.coefficient));
    }
    CoordOp op;
    op.method = &method;
    // The addresses are taken after the vector has all its 32 elements. A push_back that moved the
    // storage would leave earlier pointers dangling.
    for (CoordOpParmVal& v : values) {
        op.parameterValues.push_back(&v);
    }
    const Domain::PolynomialCoefficients p = op.polynomialParameters();
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(p.A[i], 100.0 + i) << i;
        EXPECT_EQ(p.B[i], -200.0 - i) << i;
    }

    // The values stay attached, so the zeros below come from the method no longer being the
    // polynomial one.
    method.code = 9606;
    const Domain::PolynomialCoefficients none = op.polynomialParameters();
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(none.A[i], 0.0);
        EXPECT_EQ(none.B[i], 0.0);
    }
}

TEST(CoordOpTest, BinGridDefinitionOverDefaults) {
    Units u;
    CoordOpMethod method;
    method.code = 1049;
    CoordOpParmVal width = value(8738, 12.5, &u.metre);
    CoordOp op;
    op.method = &method;
    op.parameterValues = {&width};
    // Starting from a default record and changing one field checks in a single comparison that the
    // other nine items keep their defaults.
    Domain::BinGridDefinition expected;
    expected.binWidthI = 12.5;
    EXPECT_EQ(op.binGridDefinition(), expected);

    // Every item of a 9666 grid; values taken as stored, not converted.
    method.code = 9666;
    std::vector<CoordOpParmVal> values = {
        value(8733, 1000, &u.unity),        value(8734, 2000, &u.unity),
        value(8735, 456781, &u.metre),      value(8736, 5836723, &u.metre),
        value(8737, 0.99984, &u.unity),     value(8738, 25, &u.metre),
        value(8739, 12.5, &u.metre),        value(8740, 20, &u.degree),
        value(8741, 2, &u.unity),           value(8742, 4, &u.unity),
    };
    op.parameterValues.clear();
    for (CoordOpParmVal& v : values) {
        op.parameterValues.push_back(&v);
    }
    const Domain::BinGridDefinition g = op.binGridDefinition();
    EXPECT_EQ(g.originI, 1000);
    EXPECT_EQ(g.originJ, 2000);
    EXPECT_EQ(g.originEasting, 456781);
    EXPECT_EQ(g.originNorthing, 5836723);
    EXPECT_EQ(g.scaleFactor, 0.99984);
    EXPECT_EQ(g.binWidthI, 25);
    EXPECT_EQ(g.binWidthJ, 12.5);
    // The bearing has the unit degree and stays 20; conversion to the base unit would give about
    // 0.349 radian.
    EXPECT_EQ(g.bearingJ, 20);
    EXPECT_EQ(g.nodeIncrementI, 2);
    EXPECT_EQ(g.nodeIncrementJ, 4);

    // Any other method, or none, gives the defaults.
    method.code = 9606;
    // The ten values are still attached, so it is the method code that decides whether they are
    // read.
    EXPECT_EQ(op.binGridDefinition(), Domain::BinGridDefinition{});
    op.method = nullptr;
    EXPECT_EQ(op.binGridDefinition(), Domain::BinGridDefinition{});
}

TEST(CoordOpTest, TransformationSummary) {
    HelmertFixture f;
    // A second value of 8607 is not the one summarised; 8608 has none.
    CoordOpParmVal later = value(8607, 99, &f.u.metre);
    // The summary takes the first value whose code fits, so 8607 stays 4.5. This is the opposite
    // of helmertParameters, where the last one counts. The values for 8608 and 8609 are dropped.
    f.op.parameterValues = {&f.vtx, &f.vty, &f.vtz, &later, &f.vrz, &f.vds};
    f.method.parameters.push_back(nullptr);
    const Domain::TransformationSummary s = f.op.transformationSummary();
    EXPECT_EQ(s.operation.code, 1238);
    EXPECT_EQ(s.operation.name, "WGS 72 to WGS 84 (2)");
    EXPECT_EQ(s.method.code, 9606);
    EXPECT_EQ(s.method.name, f.method.name);
    // There is one row for each method parameter, whether or not it has a value: the seven of the
    // fixture and the null entry added above, which becomes an empty row with code 0.
    ASSERT_EQ(s.parameters.size(), 8u);
    // Each value carries its unit, so a report can say "0.554 arc-second".
    struct Row {
        int code;
        std::string value;
        int unitCode;
        std::string withUnit;
    };
    // Numbers appear in their plain text form, without the fixed decimals of describe: "0" here,
    // where describe writes 0.000. A row without a value has unit code 0, and its combined text is
    // empty rather than a lone blank.
    const Row expected[] = {
        {8605, "0", 9001, "0 metre"},         {8606, "0", 9001, "0 metre"},
        {8607, "4.5", 9001, "4.5 metre"},     {8608, "", 0, ""},
        {8609, "", 0, ""},                    {8610, "0.554", 9104, "0.554 arc-second"},
        {8611, "0.219", 9202, "0.219 parts per million"}, {0, "", 0, ""},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(s.parameters[i].parameter.code, expected[i].code) << i;
        EXPECT_EQ(s.parameters[i].value, expected[i].value) << i;
        EXPECT_EQ(s.parameters[i].unitCode, expected[i].unitCode) << i;
        EXPECT_EQ(s.parameters[i].valueWithUnit(), expected[i].withUnit) << i;
    }
    EXPECT_EQ(s.parameters[2].parameter.name, "Z-axis translation");
    EXPECT_EQ(s.parameters[7].parameter.name, "");

    // A concatenated operation is summarised without its method.
    f.op.coordOpType = 2;
    const Domain::TransformationSummary path = f.op.transformationSummary();
    EXPECT_EQ(path.operation.code, 1238);
    EXPECT_EQ(path.method.code, 0);
    EXPECT_EQ(path.method.name, "<concatenated>");
    EXPECT_TRUE(path.parameters.empty());

    // No method: code 0, no name, no parameters.
    f.op.coordOpType = 1;
    f.op.method = nullptr;
    const Domain::TransformationSummary bare = f.op.transformationSummary();
    EXPECT_EQ(bare.method.code, 0);
    EXPECT_EQ(bare.method.name, "");
    EXPECT_TRUE(bare.parameters.empty());
}

/*
 * Tests the behaviour that the transformation classes have in common, together with the factory
 * that picks one of them by method code. Operations are built in the fixture's store and go either
 * through create, which yields a ready object, or through refusal, which yields the error text.
 * The checks follow an operation through its life: resolving the CRSs at both ends, comparing the
 * number of parameters, loading and if need be negating them, preparing, and transforming with
 * results written back only on success. Where a real method could not show a call or fail on
 * demand, a small probe class takes its place.
 */
#include "geodesy/transformations/CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"
#include "foundation/MathError.h"
#include "geodesy/transformations/Concatenated_CoordinateTransformation.h"
#include "geodesy/transformations/Geocentric_CoordinateTransformation.h"
#include "geodesy/transformations/GeogGeocen_CoordinateTransformation.h"
#include "geodesy/transformations/Geographic2DOffsets_CoordinateTransformation.h"
#include "geodesy/transformations/Geographic3Dto2D_CoordinateTransformation.h"
#include "geodesy/transformations/LR_CoordinateTransformation.h"
#include "geodesy/transformations/Molodensky_Badekas_CoordinateTransformation.h"
#include "geodesy/transformations/Parm7_CoordinateTransformation.h"
#include "geodesy/transformations/Poly4_CoordinateTransformation.h"
#include "geodesy/transformations/SeismicBinGridCoordinateTransformation.h"
#include "geodesy/transformations/TD_Geocen_CoordinateTransformation.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace TransformationTest;
using Domain::EPSG::CoordOpType;

// A transformation that counts prepare calls and fails on request.
class ProbeTransformation : public CoordinateTransformation {
public:
    // Selects how transform ends. The six arguments have already been changed by then, whichever
    // mode is set.
    enum class Mode { Shift, Throw, NaN, Refuse };

    ProbeTransformation(const CoordOp* op, bool reversed, int count, Mode m = Mode::Shift)
        : CoordinateTransformation(op, reversed), mode(m)
    {
        // Set in the constructor because loadParameters, which is called later, compares it with
        // the number of values stored in the operation.
        requiredParameterCount = count;
    }

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override
    {
        // Changes every argument before the mode is looked at, so a failing call leaves altered
        // values in its references. A caller that promises untouched coordinates therefore has to
        // work on copies or restore them.
        lat += 1.0;
        lon += 1.0;
        height += 1.0;
        X += 1.0;
        Y += 1.0;
        Z += 1.0;
        switch (mode) {
        case Mode::Throw:
            throw X_EMathError("Math error type DOMAIN: sqrt; -1, 0");
        case Mode::NaN:
            // Reports success with an unusable latitude, so a caller that trusts the return value
            // alone would accept the point.
            lat = std::numeric_limits<double>::quiet_NaN();
            return true;
        case Mode::Refuse:
            return false;
        case Mode::Shift:
            break;
        }
        return true;
    }

    // Public so that a test can tell not only that prepare ran but that it ran exactly once, or
    // not at all.
    int prepareCalls = 0;
    // Can be changed after construction, which lets one probe first succeed and then throw.
    Mode mode;

protected:
    // Does nothing but count, so no real preparation can fail and blur what the test sees.
    void prepare() override { ++prepareCalls; }
};

// Two geographic CRSs on different datums, and operations between them.
class TransformationBaseTest : public testing::Test {
protected:
    TransformationBaseTest()
    {
        ed50 = store.geographicCRS(4230, "ED50", store.geodeticDatum("ED50", INTERNATIONAL_1924));
        wgs84 = store.geographicCRS(4326, "WGS 84", store.geodeticDatum("WGS 84", WGS84));
    }

    // The order of the result matters to the tests below: the first three entries are taken as a
    // plain translation, and removing the last one takes away the scale difference 8611.
    std::vector<Param> helmert(double tx, double ty, double tz, double rx, double ry, double rz,
                               double ds) const
    {
        return {{8605, tx, METRE},      {8606, ty, METRE},      {8607, tz, METRE},
                {8608, rx, ARC_SECOND}, {8609, ry, ARC_SECOND}, {8610, rz, ARC_SECOND},
                {8611, ds, PPM}};
    }

    // Keeps the entities reachable for the whole test, so their fields can still be altered
    // through the returned pointers before a transformation is created.
    EntityStore store;
    CoordRefSys* ed50 = nullptr;
    CoordRefSys* wgs84 = nullptr;
};

// All seven values are non-zero on purpose: zero and negated zero compare equal, so a zero
// parameter could not show whether its sign was changed.
TEST_F(TransformationBaseTest, ReversedPositionVectorReceivesNegatedParameters)
{
    CoordOp* op = store.operation(1311, "ED50 to WGS 84 (18)", 9606,
                                  "Position Vector transformation (geog2D domain)", ed50, wgs84,
                                  helmert(-89.5, -93.8, -123.1, 0.1, -0.2, -0.156, -1.2));
    // A half turn has 180 * 3600 = 648000 arc-seconds, hence pi / 648000 radians for one.
    const double arcSecond = PI_EPSG / 648000.0;
    // Loaded values are in metres, radians and plain ratios, whatever unit was stored: -0.156
    // arc-seconds becomes about -7.56e-7 and -1.2 ppm becomes -1.2e-6.
    const double expected[] = {-89.5,         -93.8,         -123.1,         0.1 * arcSecond,
                               -0.2 * arcSecond, -0.156 * arcSecond, -1.2e-6};
    const int codes[] = {8605, 8606, 8607, 8608, 8609, 8610, 8611};

    auto forward = create(op, false);
    auto reversed = create(op, true);
    ASSERT_TRUE(forward && reversed);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_DOUBLE_EQ(forward->parameterValue(codes[i]), expected[i]);
        EXPECT_DOUBLE_EQ(reversed->parameterValue(codes[i]), -expected[i]);
    }
    // The ends are exchanged.
    EXPECT_EQ(forward->getSourceCRS(), ed50);
    // Source and target mean the ends of the run and not of the stored operation, so the reversed
    // object starts at the stored target. The datums follow the same rule.
    EXPECT_EQ(reversed->getSourceCRS(), wgs84);
    EXPECT_EQ(reversed->getTargetDatum(), ed50->datum);
}

TEST_F(TransformationBaseTest, ReversedMolodenskyBadekasKeepsStoredSigns)
{
    std::vector<Param> params = helmert(-270.933, 115.599, -360.226, -5.266, -1.238, 2.381, -5.109);
    // These three bring the count to the ten values that the method requires.
    params.push_back({8617, 2464351.59, METRE});
    params.push_back({8618, -5783466.61, METRE});
    params.push_back({8667, 974809.81, METRE});
    CoordOp* op = store.operation(1771, "La Canoa to REGVEN (1)", 9636,
                                  "Molodensky-Badekas (CF geog2D domain)", ed50, wgs84, params);
    auto reversed = create(op, true);
    ASSERT_TRUE(reversed);
    // Reversal does not mean negation for every method. Here the values are converted to base
    // units, -5.109 ppm to -5.109e-6, but keep their stored signs, so code reading them cannot
    // infer the direction from the sign.
    EXPECT_DOUBLE_EQ(reversed->parameterValue(8605), -270.933);
    EXPECT_DOUBLE_EQ(reversed->parameterValue(8611), -5.109e-6);
    EXPECT_DOUBLE_EQ(reversed->parameterValue(8617), 2464351.59);
}

TEST_F(TransformationBaseTest, WrongParameterCountNamesOperationAndMethod)
{
    std::vector<Param> six = helmert(1, 2, 3, 0, 0, 0, 0);
    // Drops 8611 and leaves six values, one fewer than the method needs.
    six.pop_back();
    CoordOp* op = store.operation(1, "Short Helmert", 9606,
                                  "Position Vector transformation (geog2D domain)", ed50, wgs84,
                                  six);
    // The whole text is compared, blank line included, so a change of wording or layout in the
    // message breaks this test.
    EXPECT_EQ(refusal(op),
              "Short Helmert\nPosition Vector transformation (geog2D domain)\n\n"
              "Parameters required: 7\nParameters found: 6");

    // More values than required fail too.
    std::vector<Param> eight = helmert(1, 2, 3, 0, 0, 0, 0);
    // The seven expected codes are all present here. The extra eighth value alone causes the
    // refusal, because the count must match exactly and a surplus is not ignored.
    eight.push_back({8617, 0.0, METRE});
    CoordOp* op8 = store.operation(2, "Long Helmert", 9607, "Coordinate Frame rotation", ed50,
                                   wgs84, eight);
    EXPECT_NE(refusal(op8).find("Parameters required: 7\nParameters found: 8"),
              std::string::npos);
}

TEST_F(TransformationBaseTest, NadconValuesStayOutOfTheMapAndPrepareRuns)
{
    CoordOp* op = store.operation(1241, "NAD27 to NAD83 (1)", 9613, "NADCON", ed50, wgs84,
                                  {{8657, 0.0, 0}, {8658, 0.0, 0}});
    // The parameters of this method refer to grid files. The references are set on the stored
    // values after the operation has been built.
    op->parameterValues[0]->fileRef = "conus.las";
    op->parameterValues[1]->fileRef = "conus.los";
    ProbeTransformation probe(op, false, 2);
    ASSERT_FALSE(probe.hasError());
    // A separate call after construction. A virtual call made from the base constructor would not
    // reach the probe's own prepare, so the object has to be complete first.
    probe.loadParameters();
    EXPECT_FALSE(probe.hasError());
    // Both values satisfied the count of 2, yet neither is kept as a number. Asking the map for
    // 8657 would find nothing.
    EXPECT_TRUE(probe.parameterMap().empty());
    EXPECT_EQ(probe.prepareCalls, 1);
}

TEST_F(TransformationBaseTest, PrepareRunsOnceAlsoWithoutParameters)
{
    CoordOp* op = store.operation(3, "No values", 9602, "Geographic/geocentric conversions",
                                  ed50, wgs84, {});
    // Zero required and zero stored counts as a match, so prepare still runs although there is
    // nothing to load.
    ProbeTransformation probe(op, false, 0);
    probe.loadParameters();
    EXPECT_EQ(probe.prepareCalls, 1);

    // One required against none stored is an error, and prepare is then skipped. An override of
    // prepare can thus rely on the count having been checked.
    ProbeTransformation wrong(op, false, 1);
    wrong.loadParameters();
    EXPECT_EQ(wrong.prepareCalls, 0);
    EXPECT_TRUE(wrong.hasError());
}

TEST_F(TransformationBaseTest, ConversionTypeResolvesNoCRS)
{
    // Both CRSs are given, but the type Conversion keeps them from being resolved. Code that asks
    // for a CRS or datum must expect null for such operations.
    CoordOp* op = store.operation(15593, "Geographic3D to 2D", 9659,
                                  "Geographic3D to 2D conversion", ed50, wgs84, {},
                                  CoordOpType::Conversion);
    auto t = create(op, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getSourceCRS(), nullptr);
    EXPECT_EQ(t->getTargetCRS(), nullptr);
    EXPECT_EQ(t->getSourceDatum(), nullptr);
    EXPECT_EQ(t->getTargetDatum(), nullptr);
    // The geographic and the Cartesian values are separate arguments. This method clears the third
    // one of each group, so the height goes from 100 to 0 and z from 3 to 0.
    double lat = 0.5;
    double lon = 0.25;
    double h = 100.0;
    double x = 1.0;
    double y = 2.0;
    double z = 3.0;
    EXPECT_TRUE(t->safeTransform(lat, lon, h, x, y, z));
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(z, 0.0);
}

TEST_F(TransformationBaseTest, CRSChecksNameTheEndAndTheMissingPart)
{
    auto noDatum = store.geographicCRS(9991, "No datum", nullptr);
    Datum* bare = store.geodeticDatum("Bare", WGS84);
    // The datum stays in place and only its ellipsoid goes, which separates this case from the one
    // with no datum at all.
    bare->ellipsoid = nullptr;
    auto noEllipsoid = store.geographicCRS(9992, "No ellipsoid", bare);
    Datum* unitless = store.geodeticDatum("Unitless", WGS84);
    // The ellipsoid still exists but its axis lengths have no unit, so the check gets one stage
    // further and fails on the derived constants.
    unitless->ellipsoid->uom = nullptr;
    auto noConstants = store.geographicCRS(9993, "No constants", unitless);
    // The compound CRS takes the CRS without datum as its horizontal part, so the fault lies one
    // level down and the message names that part too.
    auto compound = store.compoundCRS(9994, "Compound", noDatum, store.verticalCRS(5701, "ODN"));
    auto engineering = store.engineeringCRS(9995, "Bin grid");

    struct Case {
        const char* what;
        CoordRefSys* source;
        CoordRefSys* target;
        bool reversed;
        std::string text;
    };
    // Input and Output in the texts refer to the direction of the run. In the reversed row the
    // stored target lacks a datum and is reported as Input.
    const Case cases[] = {
        {"input without datum", noDatum, wgs84, false, "Op: Input Datum undefined"},
        {"output without datum", wgs84, noDatum, false, "Op: Output Datum undefined"},
        {"reversed: stored target is the input", wgs84, noDatum, true,
         "Op: Input Datum undefined"},
        {"no CRS", nullptr, wgs84, false, "Op: Input CRS undefined"},
        {"no ellipsoid", noEllipsoid, wgs84, false, "Op: Input Ellipsoid undefined"},
        {"ellipsoid without unit", wgs84, noConstants, false,
         "Op: Output Ellipsoid - cannot compute constants"},
        {"compound, horizontal part", compound, wgs84, false,
         "Op: Input , Horizontal Datum undefined"},
        // The last failing check is reported.
        {"both ends", noDatum, noEllipsoid, false, "Op: Output Ellipsoid undefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three values are what method 9603 requires, so the parameter check has no complaint of
        // its own and the text can only come from the CRS checks.
        CoordOp* op = store.operation(7, "Op", 9603, "Geocentric translations", c.source,
                                      c.target, {{8605, 1, METRE}, {8606, 2, METRE},
                                                 {8607, 3, METRE}});
        EXPECT_EQ(refusal(op, c.reversed), c.text);
    }

    // An engineering datum needs no ellipsoid.
    CoordOp* grid = store.operation(8, "Op", 9659, "Geographic3D to 2D conversion", engineering,
                                    wgs84, {});
    EXPECT_TRUE(create(grid, false));
}

TEST_F(TransformationBaseTest, FactoryRefusals)
{
    EXPECT_EQ(refusal(nullptr), "invalid coordinate operation");

    CoordOp* noMethod = store.operation(10, "Orphan", 9603, "x", ed50, wgs84, {});
    // Removed after the operation has been built, since the store always takes a method code and
    // name.
    noMethod->method = nullptr;
    EXPECT_EQ(refusal(noMethod), "Orphaninvalid transformation method");

    // A method object is present here, but the code 0 counts as having no method. This gives a
    // different text from the null pointer above.
    CoordOp* zero = store.operation(11, "Zero", 0, "Nothing", ed50, wgs84, {});
    EXPECT_EQ(refusal(zero), "Zero\n\nNo method for operation");

    // The geocentric-domain Helmert methods and any method without a class.
    const std::pair<int, const char*> unsupported[] = {
        {1032, "Coordinate Frame rotation (geocentric domain)"},
        {1033, "Position Vector transformation (geocentric domain)"},
        {9620, "Norway Offshore Interpolation"},
    };
    for (const auto& [code, name] : unsupported) {
        CoordOp* op = store.operation(12, "Unsupported", code, name, ed50, wgs84,
                                      helmert(1, 2, 3, 0, 0, 0, 0));
        // This refusal begins with the name of the method, unlike the two before it, which begin
        // with the name of the operation.
        EXPECT_EQ(refusal(op), std::string(name) + "\n\nMethod not supported - contact ZELK");
    }
}

// Each supported method code gives its class with its parameter count.
TEST_F(TransformationBaseTest, FactoryChoosesTheClassByMethodCode)
{
    using namespace Domain::EPSG;
    auto geocentric = store.geocentricCRS(4978, "WGS 84 geocentric", wgs84->datum);
    auto projected = store.projectedCRS(32631, "WGS 84 / UTM zone 31N", wgs84);
    auto binGrid = store.engineeringCRS(9999, "Bin grid");

    // Builds values for cases where only the presence of the right number of codes matters. The
    // value and the unit code are both 0.
    const auto zeros = [](const std::vector<int>& codes) {
        std::vector<Param> p;
        for (int c : codes)
            p.push_back({c, 0.0, 0});
        return p;
    };
    const std::vector<Param> seven = helmert(1, 2, 3, 0, 0, 0, 0);
    // Copies 8605, 8606 and 8607, relying on the order in which helmert returns its entries.
    const std::vector<Param> three(seven.begin(), seven.begin() + 3);
    std::vector<Param> ten = seven;
    ten.insert(ten.end(), {{8617, 0, METRE}, {8618, 0, METRE}, {8667, 0, METRE}});
    // Seven Helmert values, seven rates from 1040 to 1046 and the epoch 1047 make 15.
    std::vector<Param> fifteen = zeros({8605, 8606, 8607, 8608, 8609, 8610, 8611, 1040, 1041,
                                        1042, 1043, 1044, 1045, 1046, 1047});
    // Three codes here and thirty from the loop below give the 33 that the table expects for
    // method 9651.
    std::vector<int> polyCodes = {8617, 8618, 8696};
    for (int c : {8623, 8716, 8717, 8718, 8719, 8720, 8721, 8722, 8723, 8632, 8633, 8634, 8635,
                  8636, 8637, 8639, 8724, 8725, 8726, 8643, 8644, 8645, 8646, 8647, 8648, 8649,
                  8650, 8651, 8652, 8653})
        polyCodes.push_back(c);
    const std::vector<Param> binParams = {
        {8733, 1, UNITY}, {8734, 1, UNITY}, {8735, 0, METRE},  {8736, 0, METRE},
        {8737, 1, UNITY}, {8738, 25, METRE}, {8739, 12.5, METRE}, {8740, 0, DEGREE},
        {8741, 1, UNITY}, {8742, 1, UNITY}};

    using Check = std::function<bool(CoordinateTransformation*)>;
    // The argument is a null pointer that is never read; only its type is used, to choose the
    // class for the dynamic_cast. An object of a derived class would pass as well.
    const auto is = [](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        return Check([](CoordinateTransformation* t) { return dynamic_cast<T*>(t) != nullptr; });
    };
    // Methods 9606 and 9607 give the same class and differ only in the variant, so a test of the
    // class alone would not notice if the two were exchanged. The lambda copies v because it is
    // called after this function has returned.
    const auto helmertVariant = [](std::int32_t v) {
        return Check([v](CoordinateTransformation* t) {
            auto* p = dynamic_cast<Parm7_CoordinateTransformation*>(t);
            return p != nullptr && p->getVariant() == v;
        });
    };
    // The same check for the time-dependent class: 1053 to 1055 must give the position vector
    // variant, 1056 to 1058 the coordinate frame one.
    const auto tdVariant = [](std::int32_t v) {
        return Check([v](CoordinateTransformation* t) {
            auto* p = dynamic_cast<TD_Geocen_CoordinateTransformation*>(t);
            return p != nullptr && p->getVariant() == v;
        });
    };

    // The CRSs are part of a case because the ends vary with the method: 9602 runs from geographic
    // to geocentric, and the bin grid methods from projected to engineering.
    struct Case {
        int code;
        std::vector<Param> params;
        int count;
        Check check;
        CoordRefSys* source;
        CoordRefSys* target;
    };
    const std::vector<Case> cases = {
        {1031, three, 3, is((Geocentric_CoordinateTransformation*)nullptr), geocentric,
         geocentric},
        {1035, three, 3, is((Geocentric_CoordinateTransformation*)nullptr), ed50, wgs84},
        {9603, three, 3, is((Geocentric_CoordinateTransformation*)nullptr), ed50, wgs84},
        {1037, seven, 7, helmertVariant(HELMERT_POSITION_VECTOR), ed50, wgs84},
        {9606, seven, 7, helmertVariant(HELMERT_POSITION_VECTOR), ed50, wgs84},
        {1038, seven, 7, helmertVariant(HELMERT_COORDINATE_FRAME), ed50, wgs84},
        {9607, seven, 7, helmertVariant(HELMERT_COORDINATE_FRAME), ed50, wgs84},
        {1034, ten, 10, is((Molodensky_Badekas_CoordinateTransformation*)nullptr), ed50, wgs84},
        {1039, ten, 10, is((Molodensky_Badekas_CoordinateTransformation*)nullptr), ed50, wgs84},
        {9636, ten, 10, is((Molodensky_Badekas_CoordinateTransformation*)nullptr), ed50, wgs84},
        {1061, ten, 10, is((Molodensky_Badekas_CoordinateTransformation*)nullptr), ed50, wgs84},
        {1062, ten, 10, is((Molodensky_Badekas_CoordinateTransformation*)nullptr), ed50, wgs84},
        {1063, ten, 10, is((Molodensky_Badekas_CoordinateTransformation*)nullptr), ed50, wgs84},
        {1053, fifteen, 15, tdVariant(HELMERT_POSITION_VECTOR), ed50, wgs84},
        {1054, fifteen, 15, tdVariant(HELMERT_POSITION_VECTOR), ed50, wgs84},
        {1055, fifteen, 15, tdVariant(HELMERT_POSITION_VECTOR), ed50, wgs84},
        {1056, fifteen, 15, tdVariant(HELMERT_COORDINATE_FRAME), ed50, wgs84},
        {1057, fifteen, 15, tdVariant(HELMERT_COORDINATE_FRAME), ed50, wgs84},
        {1058, fifteen, 15, tdVariant(HELMERT_COORDINATE_FRAME), ed50, wgs84},
        {9602, {}, 0, is((GeogGeocen_CoordinateTransformation*)nullptr), wgs84, geocentric},
        {9601, zeros({8602}), 1, is((LR_CoordinateTransformation*)nullptr), ed50, wgs84},
        {9618, zeros({8601, 8602, 8604}), 3,
         is((Geographic2DOffsets_CoordinateTransformation*)nullptr), ed50, wgs84},
        {9619, zeros({8601, 8602}), 2,
         is((Geographic2DOffsets_CoordinateTransformation*)nullptr), ed50, wgs84},
        {9651, zeros(polyCodes), 33, is((Poly4_CoordinateTransformation*)nullptr), ed50, wgs84},
        {9659, {}, 0, is((Geographic3Dto2D_CoordinateTransformation*)nullptr), ed50, wgs84},
        {1049, binParams, 10,
         is((SeismicBinGridJMinus90_CoordinateTransformation*)nullptr), projected, binGrid},
        {9666, binParams, 10, is((SeismicBinGridJPlus90_CoordinateTransformation*)nullptr),
         projected, binGrid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Adding 20000 gives each case an operation code of its own, from 21031 to 29666, which
        // stays below the 30000 used for the chain.
        CoordOp* op = store.operation(20000 + c.code, "Op", c.code, "Method", c.source,
                                      c.target, c.params);
        auto t = create(op, false);
        ASSERT_TRUE(t);
        EXPECT_TRUE(c.check(t.get()));
        EXPECT_EQ(t->requiredParameters(), c.count);
    }

    // A concatenated operation needs no method.
    CoordOp* chain = store.concatenated(30000, "Chain", ed50, wgs84, {});
    // The chain has no steps either, and creation still succeeds. Its class follows from the kind
    // of operation, before any method code is looked at.
    auto t = create(chain, false);
    ASSERT_TRUE(t);
    EXPECT_NE(dynamic_cast<Concatenated_CoordinateTransformation*>(t.get()), nullptr);
}

TEST_F(TransformationBaseTest, SafeTransformWritesOnlyOnSuccess)
{
    CoordOp* op = store.operation(40, "Probe", 9659, "Probe", ed50, wgs84, {});
    struct Case {
        ProbeTransformation::Mode mode;
        bool ok;
    };
    // Three ways to fail: an exception, a result that is not a number although success was
    // reported, and a plain false. The guarded call must turn each of them into false.
    const Case cases[] = {{ProbeTransformation::Mode::Shift, true},
                          {ProbeTransformation::Mode::Throw, false},
                          {ProbeTransformation::Mode::NaN, false},
                          {ProbeTransformation::Mode::Refuse, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Used without loadParameters, since the probe neither needs parameters nor prepares
        // anything.
        ProbeTransformation probe(op, false, 0, c.mode);
        double v[6] = {0.1, 0.2, 3.0, 4.0, 5.0, 6.0};
        EXPECT_EQ(probe.safeTransform(v[0], v[1], v[2], v[3], v[4], v[5]), c.ok);
        // On success 0.1 becomes 1.1 and 6.0 becomes 7.0. On failure both must keep their old
        // values, although the probe had already added 1 to its arguments. The first and the last
        // argument stand for all six.
        const double delta = c.ok ? 1.0 : 0.0;
        EXPECT_DOUBLE_EQ(v[0], 0.1 + delta);
        EXPECT_DOUBLE_EQ(v[5], 6.0 + delta);
    }
}

TEST_F(TransformationBaseTest, TransformPointAndTransformXY)
{
    double a = 7.0;
    double b = 8.0;
    // A null transformation is a plain failure here, and the outputs keep the values they had
    // before the call.
    EXPECT_FALSE(CoordinateTransformation::transformPoint(nullptr, 1.0, 2.0, a, b));
    EXPECT_EQ(a, 7.0);
    EXPECT_EQ(b, 8.0);

    CoordOp* op = store.operation(41, "Probe", 9659, "Probe", ed50, wgs84, {});
    ProbeTransformation probe(op, false, 0);
    // The input pair is passed separately from the outputs, so 1 and 2 arrive in a and b as 2 and
    // 3. The probe shifts all six arguments, so the test does not depend on which of them carry
    // the pair.
    EXPECT_TRUE(CoordinateTransformation::transformPoint(&probe, 1.0, 2.0, a, b));
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 3.0);

    probe.mode = ProbeTransformation::Mode::Throw;
    double x = 1.0;
    double y = 2.0;
    // This call works in place. The exception must not leave it, and x must still be 1 although
    // the probe had raised its argument to 2.
    EXPECT_FALSE(probe.transformXY(x, y));
    EXPECT_EQ(x, 1.0);
}

TEST_F(TransformationBaseTest, ParameterDetailsAreTheStoredValues)
{
    CoordOp* op = store.operation(42, "Offsets", 9619, "Geographic2D offsets", ed50, wgs84,
                                  {{8601, -5.86, ARC_SECOND}, {8602, 0.28, ARC_SECOND}});
    // A null entry between two good ones, to show that the check counts entries without looking at
    // what they hold.
    op->parameterValues.insert(op->parameterValues.begin() + 1, nullptr);
    // The absent entry counts as a value for the parameter check.
    EXPECT_NE(refusal(op).find("Parameters required: 2\nParameters found: 3"), std::string::npos);
    // Back to two entries, since creation below would otherwise be refused for the same reason.
    op->parameterValues.erase(op->parameterValues.begin() + 1);

    auto t = create(op, true);
    ASSERT_TRUE(t);
    // The leftover entry has to disappear: the list is replaced and not extended, so the size
    // afterwards is 2 and not 3.
    std::vector<Domain::EPSG::ParmDetail> details{{"stale", 1, 1.0, nullptr}};
    t->parameterDetails(details);
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].code, 8601);
    // The test supplied only the code 8601, so the name has to come from the parameter that
    // belongs to the stored value.
    EXPECT_EQ(details[0].name, "Latitude offset");
    EXPECT_EQ(details[0].value, -5.86);  // not negated, though reversed
    // Stops the test here if the unit is missing, because the next check dereferences it.
    ASSERT_NE(details[0].unit, nullptr);
    EXPECT_EQ(details[0].unit->code, ARC_SECOND);
    EXPECT_EQ(details[1].code, 8602);
    // Still 0.28 arc-seconds. Unlike the loaded parameters, the details are not converted to
    // radians.
    EXPECT_EQ(details[1].value, 0.28);
}

}  // namespace

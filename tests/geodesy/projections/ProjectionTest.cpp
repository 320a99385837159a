/*
 * Exercises the projection layer from CRS definition to coordinates: the factory, the loading of
 * parameters and constants, the guarded conversions, the grid units, and the solvers that combine
 * one geographic with one grid coordinate. ProjectedCRSFixture supplies definitions, which the
 * tests damage link by link or fill with other parameters in order to compare the exact error
 * text. FaultyProjection takes the place of a real class where a conversion has to fail on demand.
 * The tests share no state. A fixture must outlive the use of the projections built on it, because
 * they hand out pointers into it.
 */
#include "geodesy/projections/Projection.h"

#include "geodesy/support/ProjectionTestSupport.h"
#include "foundation/MathError.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "epsg/model/SupportedMethods.h"
#include "geodesy/projections/TM_Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

using namespace ProjectionTest;
using Domain::EPSG::createProjection;

// The order of the entries matters: tests replace entries by index (1 is 8802, 3 is 8806) and drop
// the last with pop_back to get a list of four. The list is returned by value, so such edits stay
// within one test.
std::vector<Param> utm31Params()
{
    return {{8801, 0.0, DEGREE}, {8802, 3.0, DEGREE}, {8805, 0.9996, UNITY},
            {8806, 500000.0, METRE}, {8807, 0.0, METRE}};
}

// Held by pointer so that a test can discard a damaged fixture and assign a fresh one to the same
// variable.
std::unique_ptr<ProjectedCRSFixture> utm31()
{
    return std::make_unique<ProjectedCRSFixture>(9807, "Transverse Mercator", WGS84,
                                                 utm31Params());
}

// A projection whose conversions fail in the ways a class can fail.
class FaultyProjection : public Projection {
public:
    // Throw raises an exception, NaN reports success with unusable numbers, and False reports
    // failure after one output has already been written. None makes the conversions succeed for
    // whatever input they get.
    enum class Fault { None, Throw, NaN, False };

    FaultyProjection(const Domain::EPSG::CoordRefSys* crs, Fault f) : Projection(crs), fault(f)
    {
        // Matches the five entries of utm31Params, so set-up gets past the parameter count with
        // the full list and stops there with a shortened one.
        requiredParameterCount = 5;
    }
    std::string name() const override { return "Faulty"; }
    void readParameters() override {}
    void computeConstants() override
    {
        // Of the four faults this one alone affects set-up; the others show up in the conversions.
        if (fault == Fault::Throw)
            Utils::throwMathError(Utils::MATH_SING, "log", 0.0);
    }
    bool forward(double lat, double lon, double& easting, double& northing, bool,
                 double& convergence, double& scale) const override
    {
        // With Fault::None the easting becomes the latitude and the northing the longitude, so
        // forward(0.1, 0.2) gives easting 0.1 and northing 0.2. The solver test at the end depends
        // on this pairing.
        return produce(lat, lon, easting, northing, convergence, scale);
    }
    bool inverse(double easting, double northing, double& lat, double& lon) const override
    {
        // The inverse has no convergence or scale to return, so these two take what produce writes
        // and are dropped.
        double c = 0.0;
        double k = 0.0;
        return produce(easting, northing, lat, lon, c, k);
    }
    bool gridScaleAndConvergence(double e, double n, double& convergence,
                                 double& scale) const override
    {
        // Here the position is the part that is dropped, while the fault still reaches convergence
        // and scale.
        double a = 0.0;
        double b = 0.0;
        return produce(e, n, a, b, convergence, scale);
    }
    double lineScaleFactor(double, double, double, double) const override { return 1.0; }
    // The two origins differ from each other and from zero, so a mix-up of latitude and longitude,
    // or a default value, would show in the test.
    double originLatitude() const override { return 0.25; }
    double originLongitude() const override { return 0.5; }

    Fault fault;

private:
    // Shared by the three conversions so that one fault makes them fail alike. a and b are the
    // converted pair in the caller's output order, c is the convergence and k the scale.
    bool produce(double x, double y, double& a, double& b, double& c, double& k) const
    {
        switch (fault) {
        case Fault::Throw:
            throw X_EMathError("Math error type DOMAIN: sqrt; -1, 0");
        case Fault::NaN:
            // One value of each pair is NaN while the other stays finite and the result is true. A
            // caller that trusts the return value, or tests just b or k, would take this for a
            // success.
            a = std::numeric_limits<double>::quiet_NaN();
            b = y;
            c = std::numeric_limits<double>::quiet_NaN();
            k = 1.0;
            return true;
        case Fault::False:
            // Written before the failure is reported, so a wrapper that passes the caller's
            // variables straight through would leave 123 in them.
            a = 123.0;
            return false;
        case Fault::None:
            break;
        }
        a = x;
        b = y;
        c = 0.0;
        k = 1.0;
        return true;
    }
};

TEST(ProjectionFactory, RefusesWhatIsNoProjectedCRSWithItsReason)
{
    // The same string serves all the calls below, so the exact comparisons also show that a new
    // reason replaces the old one instead of being appended to it.
    std::string reason;
    EXPECT_FALSE(createProjection(nullptr, reason));
    EXPECT_EQ(reason, "Invalid CRS");

    // Each case starts from an intact definition and breaks one thing, so the reason can be traced
    // to that one change.
    auto f = utm31();
    f->projected.crsKind = static_cast<int>(Domain::EPSG::CRSKind::Geographic2D);
    EXPECT_FALSE(createProjection(&f->projected, reason));
    EXPECT_EQ(reason, "CRS 32631 Test projected CRS is not a projected CRS");

    f = utm31();
    f->projected.projection = nullptr;
    EXPECT_FALSE(createProjection(&f->projected, reason));
    EXPECT_EQ(reason, "CRS 32631 Test projected CRS does not have a projection operation");

    f = utm31();
    f->conversion.method = nullptr;
    EXPECT_FALSE(createProjection(&f->projected, reason));
    EXPECT_EQ(reason, "Unable to find projection method for CRS 32631 Test projected CRS");

    // Methods the EPSG dataset has but no class serves, the Belgian
    // rotated Lambert among them.
    const std::pair<int, const char*> unsupported[] = {
        {9803, "Lambert Conic Conformal (2SP Belgium)"},
        {9813, "Laborde Oblique Mercator"},
    };
    for (const auto& [code, name] : unsupported) {
        // The five parameters are present, yet the reason is the unsupported method and not a
        // parameter count.
        ProjectedCRSFixture other(code, name, WGS84, utm31Params());
        EXPECT_FALSE(createProjection(&other.projected, reason));
        EXPECT_EQ(reason, std::string(name) + "\n\nMethod not supported - please contact ZELK");
    }
}

TEST(ProjectionFactory, EveryMethodHasItsClassAndParameterCount)
{
    // Without parameter values each class reports the count it needs, which
    // shows that the factory knows the method.
    struct Case {
        int method;
        int required;
        const char* name;
    };
    const Case cases[] = {
        {9801, 5, "Lambert Conic Conformal (1SP)"},
        {9802, 6, "Lambert Conic Conformal (2SP)"},
        {9804, 5, "Mercator (variant A)"},
        {9805, 4, "Mercator (variant B)"},
        {9806, 4, "Cassini-Soldner"},
        {9807, 5, "Transverse Mercator"},
        {9808, 5, "Transverse Mercator (South Orientated)"},
        {9809, 5, "Oblique Stereographic"},
        {9810, 5, "Polar Stereographic (variant A)"},
        {9829, 4, "Polar Stereographic (variant B)"},
        {9830, 4, "Polar Stereographic (variant C)"},
        {9811, 4, "New Zealand Map Grid"},
        {9812, 7, "Hotine Oblique Mercator (variant A)"},
        {9815, 7, "Hotine Oblique Mercator (variant B)"},
        {9818, 4, "American Polyconic"},
        {9820, 4, "Lambert Azimuthal Equal Area"},
        {9822, 6, "Albers Equal Area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The empty list stops set-up at the count, before a value is needed. For 9812 the text
        // ends in "Parameters required: 7" and "Parameters found: 0". The name in it is the one
        // given to the fixture; the count is what the class contributes.
        ProjectedCRSFixture f(c.method, c.name, WGS84, {});
        std::string reason;
        EXPECT_FALSE(createProjection(&f.projected, reason));
        EXPECT_EQ(reason, std::string("Test conversion\n") + c.name
                              + "\n\nParameters required: " + std::to_string(c.required)
                              + "\nParameters found: 0");
    }
}

// A method no class runs is named with its code, so that a planner can
// tell which projection to avoid; a method that runs, or a CRS without a
// projection method, is none.
TEST(ProjectionFactory, NamesAMethodNoClassRunsWithItsCode)
{
    using Domain::EPSG::unsupportedProjectionMethod;
    using Domain::EPSG::unsupportedProjectionText;
    const std::pair<int, const char*> unsupported[] = {
        {9819, "Krovak"},
        {1041, "Krovak (North Orientated)"},
        {9803, "Lambert Conic Conformal (2SP Belgium)"},
    };
    for (const auto& [code, name] : unsupported) {
        SCOPED_TRACE(code);
        ProjectedCRSFixture f(code, name, WGS84, utm31Params());
        // Compares addresses: the function returns the method record of the CRS itself, so its
        // name and code can be read from there.
        ASSERT_EQ(unsupportedProjectionMethod(&f.projected), &f.method);
        EXPECT_EQ(unsupportedProjectionText(&f.projected),
                  "CRS 32631 Test projected CRS uses the projection method " + std::string(name) +
                      " (EPSG method code " + std::to_string(code) + "), which is not supported");
    }
    // Runs over the factory's own list of codes, so a method added there is covered without a
    // change here. The name "run" and the five parameters need not suit the method, since the
    // answer does not depend on them.
    for (const int code : Domain::EPSG::projectionMethodCodes()) {
        SCOPED_TRACE(code);
        ProjectedCRSFixture f(code, "run", WGS84, utm31Params());
        EXPECT_EQ(unsupportedProjectionMethod(&f.projected), nullptr);
        EXPECT_EQ(unsupportedProjectionText(&f.projected), "");
    }
    EXPECT_EQ(unsupportedProjectionMethod(nullptr), nullptr);
    ProjectedCRSFixture krovak(9819, "Krovak", WGS84, utm31Params());
    // Krovak alone would be reported, as above; with a CRS kind that is not projected the method
    // no longer matters.
    krovak.projected.crsKind = static_cast<int>(Domain::EPSG::CRSKind::Geographic2D);
    EXPECT_EQ(unsupportedProjectionMethod(&krovak.projected), nullptr);
    ProjectedCRSFixture noMethod(9819, "Krovak", WGS84, utm31Params());
    noMethod.conversion.method = nullptr;
    EXPECT_EQ(unsupportedProjectionText(&noMethod.projected), "");
}

TEST(ProjectionFactory, ReportsABrokenDefinitionChain)
{
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, which lets each row carry
        // its own damage to the fixture.
        void (*breakIt)(ProjectedCRSFixture&);
        const char* reason;
    };
    const Case cases[] = {
        {"no base CRS", [](ProjectedCRSFixture& f) { f.projected.baseCRS = nullptr; },
         "Test projected CRS\n\nBase Geographic CRS undefined"},
        {"no datum", [](ProjectedCRSFixture& f) { f.baseCRS.datum = nullptr; },
         "Test projected CRS\n\nDatum undefined"},
        {"no ellipsoid", [](ProjectedCRSFixture& f) { f.datum.ellipsoid = nullptr; },
         "Test projected CRS\n\nEllipsoid undefined"},
        {"no prime meridian", [](ProjectedCRSFixture& f) { f.datum.primeMeridian = nullptr; },
         "Test projected CRS\n\nPrime meridian undefined"},
        {"ellipsoid without unit", [](ProjectedCRSFixture& f) { f.ellipsoid.uom = nullptr; },
         "Test projected CRS\n\nCannot compute Ellipsoid constants"},
        {"ellipsoid with one value",
         [](ProjectedCRSFixture& f) { f.ellipsoid.inverseFlattening = 0.0; },
         "Test projected CRS\n\nCannot compute Ellipsoid constants"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row keeps the damage of one row out of the next.
        auto f = utm31();
        c.breakIt(*f);
        std::string reason;
        EXPECT_FALSE(createProjection(&f->projected, reason));
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(ProjectionFactory, TheBaseConstructorTestsTheChainInOrder)
{
    // Constructed directly, without the factory and without setUp, so these errors come from the
    // constructor. For a null CRS the factory answers "Invalid CRS" instead, because it makes its
    // own checks first.
    Domain::EPSG::TM_Projection none(nullptr);
    EXPECT_TRUE(none.hasError());
    EXPECT_EQ(none.errorText(), "Projection undefined");

    // Assigning a new fixture to f destroys the previous one, so each projection is questioned
    // before the next assignment.
    auto f = utm31();
    f->projected.projection = nullptr;
    Domain::EPSG::TM_Projection noConversion(&f->projected);
    EXPECT_EQ(noConversion.errorText(), "Projection operation undefined");

    f = utm31();
    f->conversion.method = nullptr;
    f->projected.baseCRS = nullptr;  // the first missing link is reported
    Domain::EPSG::TM_Projection noMethod(&f->projected);
    EXPECT_EQ(noMethod.errorText(), "Test projected CRS\n\nMethod undefined");

    // Ellipsoid and method code are taken whatever the outcome.
    f = utm31();
    f->datum.primeMeridian = nullptr;
    Domain::EPSG::TM_Projection noMeridian(&f->projected);
    EXPECT_TRUE(noMeridian.hasError());
    // The missing prime meridian is an error, but the ellipsoid pointer has been taken all the
    // same and leads to the fixture's own record.
    EXPECT_EQ(noMeridian.ellipsoidOfDatum(), &f->ellipsoid);
    EXPECT_EQ(noMeridian.method(), 9807);
}

TEST(ProjectionFactory, WrongParameterCountNamesConversionAndMethod)
{
    auto params = utm31Params();
    // Drops the 8807 entry. Its value is 0.0, but a parameter left out is not treated as a zero:
    // the count of 4 against 5 is an error.
    params.pop_back();
    ProjectedCRSFixture f(9807, "Transverse Mercator", WGS84, params);
    std::string reason;
    EXPECT_FALSE(createProjection(&f.projected, reason));
    EXPECT_EQ(reason,
              "Test conversion\nTransverse Mercator\n\nParameters required: 5\nParameters found: 4");

    // One too many fails as well; an absent entry still counts.
    ProjectedCRSFixture g(9807, "Transverse Mercator", WGS84, utm31Params());
    g.conversion.parameterValues.push_back(nullptr);
    EXPECT_FALSE(createProjection(&g.projected, reason));
    EXPECT_EQ(reason,
              "Test conversion\nTransverse Mercator\n\nParameters required: 5\nParameters found: 6");
}

TEST(ProjectionFactory, ParametersAreLoadedInBaseUnitsWithoutInsertingOnRead)
{
    auto params = utm31Params();
    params[1] = {8802, 3.3000, SEXAGESIMAL_DMS};  // 3 degrees 30 minutes
    // 500000 m is 500000 * 39.37 / 12 = 1640416.66667 US survey feet. Rounding to four decimals
    // adds about 0.00003 ft, or 0.00001 m, which is why the check below allows 1e-4.
    params[3] = {8806, 1640416.6667, US_FOOT};
    ProjectedCRSFixture f(9807, "Transverse Mercator", WGS84, params);
    auto p = f.create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->parameterMap().size(), 5u);
    EXPECT_NEAR(p->parameterValue(8802), rad(3.5), 1e-15);
    EXPECT_NEAR(p->parameterValue(8806), 500000.0, 1e-4);
    EXPECT_EQ(p->parameterValue(8805), 0.9996);
    // 8801 is present with the value 0.0 and 8823 is absent, yet parameterValue gives 0.0 for
    // both. hasParameter is the way to tell them apart.
    EXPECT_TRUE(p->hasParameter(8801));
    EXPECT_FALSE(p->hasParameter(8823));
    EXPECT_EQ(p->parameterValue(8823), 0.0);
    // The size is taken again after the absent code was read: a lookup that inserts a default
    // entry, as operator[] of a std::map does, would make it 6.
    EXPECT_EQ(p->parameterMap().size(), 5u);
    EXPECT_NEAR(p->callOriginLongitude(), rad(3.5), 1e-15);
    EXPECT_EQ(p->callOriginLatitude(), 0.0);
}

TEST(ProjectionFactory, VariantSuffixes)
{
    EXPECT_EQ(Projection::variantSuffix(1), "A");
    EXPECT_EQ(Projection::variantSuffix(2), "B");
    EXPECT_EQ(Projection::variantSuffix(3), "C");
    EXPECT_EQ(Projection::variantSuffix(4), "SP1");
    EXPECT_EQ(Projection::variantSuffix(5), "SP2");
    // Numbers on either side of the range 1 to 5 give an empty suffix rather than an error.
    EXPECT_EQ(Projection::variantSuffix(0), "");
    EXPECT_EQ(Projection::variantSuffix(6), "");
}

TEST(ProjectionSetUp, AnExceptionOfComputeConstantsBecomesTheError)
{
    auto f = utm31();
    // The fixture has all five parameters, so loading succeeds and computeConstants is reached.
    FaultyProjection p(&f->projected, FaultyProjection::Fault::Throw);
    p.setUp();
    EXPECT_TRUE(p.hasError());
    EXPECT_EQ(p.errorText(), "Test projected CRS\n\nMath error type SING: log; 0, 0");
}

TEST(ProjectionSetUp, ConstantsAreNotComputedAfterAFailedLoad)
{
    auto params = utm31Params();
    params.pop_back();
    ProjectedCRSFixture f(9807, "Transverse Mercator", WGS84, params);
    // Two faults are set up at once, a missing parameter and a throwing computeConstants, so the
    // error text tells which step came first. It names the method from the CRS definition, not the
    // "Faulty" of name().
    FaultyProjection p(&f.projected, FaultyProjection::Fault::Throw);
    p.setUp();
    // The parameter error stands: computeConstants (which would throw) did
    // not run.
    EXPECT_EQ(p.errorText(),
              "Test conversion\nTransverse Mercator\n\nParameters required: 5\nParameters found: 4");
}

TEST(ProjectionSafeEntryPoints, ExceptionsNaNAndFalseAreFailuresWithOutputsUntouched)
{
    auto f = utm31();
    for (auto fault : {FaultyProjection::Fault::Throw, FaultyProjection::Fault::NaN,
                       FaultyProjection::Fault::False}) {
        // setUp is not called: the entry points are tested on their own, and the constructor alone
        // has to leave the object usable for them.
        FaultyProjection p(&f->projected, fault);
        // Four distinct values that produce never writes, so a later change of one of them can be
        // pinned to its output.
        double a = 7.0;
        double b = 8.0;
        double c = 9.0;
        double k = 10.0;
        EXPECT_FALSE(p.safeForward(0.1, 0.2, a, b, c, k));
        EXPECT_FALSE(p.forwardPosition(0.1, 0.2, a, b));
        EXPECT_FALSE(p.forwardInCRSUnits(0.1, 0.2, a, b, c, k));
        EXPECT_FALSE(p.safeInverse(0.1, 0.2, a, b));
        EXPECT_FALSE(p.inverseFromCRSUnits(0.1, 0.2, a, b));
        // No result is checked here; the unchanged c and k are the evidence that the failed values
        // were held back.
        p.safeScaleAndConvergence(0.1, 0.2, c, k);
        EXPECT_EQ(a, 7.0);
        EXPECT_EQ(b, 8.0);
        EXPECT_EQ(c, 9.0);
        EXPECT_EQ(k, 10.0);
    }
    FaultyProjection ok(&f->projected, FaultyProjection::Fault::None);
    double a = 0.0;
    double b = 0.0;
    // a and b are passed twice, so convergence and scale overwrite the position or the reverse.
    // That does no harm here, where just the result counts.
    EXPECT_TRUE(ok.safeForward(0.1, 0.2, a, b, a, b));
    // Latitudes beyond a pole and non-finite positions are refused before
    // the class sees them.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Fault::None accepts any numbers, so a refusal from here on has to come from the entry point
    // and not from the class.
    EXPECT_FALSE(ok.forwardPosition(PI / 2 + 1e-9, 0.0, a, b));
    EXPECT_FALSE(ok.forwardPosition(nan, 0.0, a, b));
    EXPECT_FALSE(ok.forwardPosition(0.0, inf, a, b));
    // The pole itself is still a valid latitude; the limit excludes just what lies beyond it.
    EXPECT_TRUE(ok.forwardPosition(-PI / 2, 0.0, a, b));
    EXPECT_FALSE(ok.safeInverse(inf, 0.0, a, b));
    EXPECT_EQ(ok.callOriginLatitude(), 0.25);
    EXPECT_EQ(ok.callOriginLongitude(), 0.5);
}

TEST(ProjectionUnits, GridValuesInTheUnitOfTheFirstAxis)
{
    ProjectedCRSFixture metres(9807, "Transverse Mercator", WGS84, utm31Params());
    // Differs from the first fixture in the grid unit alone. The false easting remains given in
    // metres, so the parameter units and the grid unit are independent of each other.
    ProjectedCRSFixture feet(9807, "Transverse Mercator", WGS84, utm31Params(), US_FOOT);
    auto pm = metres.create();
    auto pf = feet.create();
    ASSERT_TRUE(pm && pf);
    double em = 0.0;
    double nm = 0.0;
    double ef = 0.0;
    double nf = 0.0;
    double c = 0.0;
    double k = 0.0;
    ASSERT_TRUE(pm->forwardInCRSUnits(rad(52), rad(4), em, nm));
    ASSERT_TRUE(pf->forwardInCRSUnits(rad(52), rad(4), ef, nf, c, k));
    EXPECT_NEAR(ef, em * 39.37 / 12.0, 1e-6);
    EXPECT_NEAR(nf, nm * 39.37 / 12.0, 1e-6);
    // The scale is a ratio and must not be converted to feet. One degree east of the central
    // meridian at 3 degrees it has risen from 0.9996 by about 0.000058.
    EXPECT_NEAR(k, 0.999657854311, 1e-8);
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(pf->forwardPosition(rad(52), rad(4), e, n));
    EXPECT_NEAR(e, em, 1e-9);  // forward works in metres
    double lat = 0.0;
    double lon = 0.0;
    // Takes the feet from forwardInCRSUnits as they are; read as metres they would lead to a point
    // far from 52 N, 4 E.
    ASSERT_TRUE(pf->inverseFromCRSUnits(ef, nf, lat, lon));
    EXPECT_NEAR(deg(lat), 52.0, 1e-11);
    EXPECT_NEAR(deg(lon), 4.0, 1e-11);
}

// The grid unit is fixed when the projection is set up; every kind of unit
// must still give exactly what the unit's own conversion gives.
TEST(ProjectionUnits, EachGridUnitGivesExactlyItsOwnConversion)
{
    // UNITY and SEXAGESIMAL_DMS are no length units. They are here for the other kinds of
    // conversion, and the sexagesimal one cannot be expressed as a single factor.
    for (int code : {METRE, US_FOOT, CLARKE_FOOT, CLARKE_LINK, UNITY, SEXAGESIMAL_DMS}) {
        SCOPED_TRACE(code);
        ProjectedCRSFixture metres(9807, "Transverse Mercator", WGS84, utm31Params());
        ProjectedCRSFixture other(9807, "Transverse Mercator", WGS84, utm31Params(), code);
        auto pm = metres.create();
        auto po = other.create();
        ASSERT_TRUE(pm && po);
        const Domain::EPSG::UOM* unit = other.unit(code);
        for (double latitude : {0.0, 37.25, 71.5}) {
            double em = 0.0;
            double nm = 0.0;
            double eo = 0.0;
            double no = 0.0;
            ASSERT_TRUE(pm->forwardInCRSUnits(rad(latitude), rad(4.25), em, nm));
            ASSERT_TRUE(po->forwardInCRSUnits(rad(latitude), rad(4.25), eo, no));
            // Compared for equality, without a tolerance: a shortcut for the unit has to round
            // exactly as fromBase does, so even a changed order of multiplication and division can
            // fail here.
            EXPECT_EQ(eo, unit->fromBase(em));
            EXPECT_EQ(no, unit->fromBase(nm));
            double lat = 0.0;
            double lon = 0.0;
            double expectedLat = 0.0;
            double expectedLon = 0.0;
            ASSERT_TRUE(po->inverseFromCRSUnits(eo, no, lat, lon));
            // The reference goes through toBase and the metre projection instead of back to the
            // starting latitude, because the trip through the unit and the inverse both round.
            // Equal metres must then give equal angles.
            ASSERT_TRUE(pm->inverseFromCRSUnits(unit->toBase(eo), unit->toBase(no), expectedLat,
                                                expectedLon));
            EXPECT_EQ(lat, expectedLat);
            EXPECT_EQ(lon, expectedLon);
        }
    }
}

TEST(ProjectionMixedSolvers, BothSolveInTheGridUnitAsCs2csDoes)
{
    // Grids in US survey feet: NAD83 / California zone 5 (ftUS), a Lambert
    // 2SP, and NAD83 / Florida East (ftUS), a Transverse Mercator. The
    // references are the points where cs2cs's forward conversion meets the
    // given northing on a meridian, or the given easting on a parallel; the
    // Florida grid is
    //   +proj=tmerc +lat_0=24.3333333333333 +lon_0=-81 +k=0.999941177
    //     +x_0=200000.0001016 +y_0=0 +ellps=GRS80 +units=us-ft
    const auto lambert = californiaZone5Feet();
    // The false easting is the x_0 of the cs2cs definition in feet: 656166.667 * 12 / 39.37 =
    // 200000.0001016 m. Entering a round 200000 m would shift the eastings by about 0.0003 ft.
    ProjectedCRSFixture mercator(9807, "Transverse Mercator", GRS_1980,
                                 {{8801, 24.0 + 20.0 / 60.0, DEGREE},
                                  {8802, -81.0, DEGREE},
                                  {8805, 0.999941177, UNITY},
                                  {8806, 656166.667, US_FOOT},
                                  {8807, 0.0, US_FOOT}},
                                 US_FOOT);
    // Rows with onMeridian hold the longitude and the northing and look for the latitude; the
    // others hold the latitude and the easting and look for the longitude. crs does not own its
    // fixture, so lambert and mercator have to stay alive through the loop.
    const struct {
        ProjectedCRSFixture* crs;
        bool onMeridian;
        double fixedDegrees;  // the meridian or the parallel
        double target;        // the northing or the easting (US feet)
        double guessDegrees;
        double freeDegrees;   // cs2cs: the latitude or the longitude
        double other;         // cs2cs: the easting or the northing there
    } cases[] = {
        {lambert.get(), true, -118.5, 1900000.0, 33.0, 34.212250267924, 6410500.851246},
        {lambert.get(), false, 34.5, 6400000.0, -118.0, -118.536582205999, 2004773.318172},
        {&mercator, true, -80.25, 1000000.0, 24.0, 27.082807735722, 900206.337080},
        {&mercator, false, 27.0, 800000.0, -81.0, -80.558280611263, 969423.172742},
    };
    for (const auto& c : cases) {
        auto p = c.crs->create();
        ASSERT_TRUE(p);
        // Goes in as the starting guess and comes back as the solution, in radians, while target
        // and other stay in US feet. In the first row it starts at 33 degrees and ends near
        // 34.2123.
        double free = rad(c.guessDegrees);
        double other = 0.0;
        const bool ok = c.onMeridian ? p->solveMixedNorthing(rad(c.fixedDegrees), c.target, free, other)
                                     : p->solveMixedEasting(rad(c.fixedDegrees), c.target, free, other);
        ASSERT_TRUE(ok) << p->name() << " " << c.onMeridian;
        // 1e-8 degrees is about a millimetre on the ground, and the 0.002 ft allowed for the other
        // coordinate is about 0.6 mm.
        EXPECT_NEAR(deg(free), c.freeDegrees, 1e-8) << p->name() << " " << c.onMeridian;
        EXPECT_NEAR(other, c.other, 0.002) << p->name() << " " << c.onMeridian;
    }

    // A northing beyond the pole has no point on the meridian, and the
    // caller's guess is left as it was.
    auto p = mercator.create();
    ASSERT_TRUE(p);
    double lat = 0.0;
    double easting = 0.0;
    // 40000000 US feet are about 12192 km, more than the roughly 10002 km from the equator to the
    // pole, let alone from the grid origin at 24.33 degrees.
    EXPECT_FALSE(p->solveMixedNorthing(rad(-80.25), 40000000.0, lat, easting));
    EXPECT_EQ(lat, 0.0);
}

TEST(ProjectionMixedSolvers, GiveUpAfterTheLastPass)
{
    // A projection whose inverse always answers latitude and longitude
    // from the grid values, so no pass ever meets the target.
    auto f = utm31();
    FaultyProjection p(&f->projected, FaultyProjection::Fault::None);
    double lat = 0.1;
    double easting = 0.0;
    // The northing of this projection is the longitude, held at 0.2, so changing the latitude
    // leaves it 0.7 short of the target 0.9. The solver has to end with a failure instead of
    // looping on.
    EXPECT_FALSE(p.solveMixedNorthing(0.2, 0.9, lat, easting));
    double lon = 0.1;
    double northing = 0.0;
    // The same with the roles exchanged: the easting is the fixed latitude 0.2, and no longitude
    // brings it to 1.4.
    EXPECT_FALSE(p.solveMixedEasting(0.2, 1.4, lon, northing));
}

}  // namespace

/*
 * Checks CoordRefSys on objects wired by hand: validation, the tests by kind, description,
 * copying, the walk over references, units, axis order, the projection summary and geodesics.
 * Helper functions build units, axes and parameters, and a fixture links them into one projected
 * CRS that reaches its datum through a geographic base CRS. Tests that need this graph make their
 * own fixture and then change or cut single links, so no state passes from one test to the next.
 * The links are plain pointers into the fixture or to locals of the test, which must therefore
 * outlive the calls made on the CRS.
 */
#include "epsg/model/CoordRefSys.h"

#include <gtest/gtest.h>

#include <cmath>

#include "epsg/model/Area.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"

using namespace Domain::EPSG;

namespace {

constexpr double kPi = 3.141592653589793;
// Multiplying by this turns degrees into radians and dividing turns radians back; the geodesic
// tests use it in both directions because those methods work in radians.
constexpr double kDeg = kPi / 180.0;

// The two factors form the fraction b / c that leads to the target unit: pi / 180 takes degrees to
// radians, and 12 / 39.37 takes US survey feet to metres.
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

CoordAxisName axisName(int code, const std::string& name) {
    CoordAxisName n;
    n.code = code;
    n.name = name;
    return n;
}

// Stores each reference twice, as a pointer and as the code read through it, so neither pointer
// may be null. The axis keeps the addresses it was given, so name and unit must stay in place for
// as long as the axis is used.
CoordAxis axis(int order, CoordAxisName* name, UOM* uom, const std::string& abbreviation,
               const std::string& orientation) {
    CoordAxis a;
    a.order = order;
    a.axisName = name;
    a.axisNameCode = name->code;
    a.uom = uom;
    a.uomCode = uom->code;
    a.abbreviation = abbreviation;
    a.orientation = orientation;
    return a;
}

CoordOpParm parm(int code, const std::string& name) {
    CoordOpParm p;
    p.code = code;
    p.name = name;
    return p;
}

// Links the value to its parameter by code alone, while the unit is set as both code and pointer.
// The unit must not be null, since its code is read here.
CoordOpParmVal value(int parameterCode, double v, UOM* uom) {
    CoordOpParmVal pv;
    pv.parameterCode = parameterCode;
    pv.value = v;
    pv.uom = uom;
    pv.uomCode = uom->code;
    return pv;
}

// ETRS89 / UTM zone 32N (EPSG 25832) with everything it refers to, as the
// data access resolves it.
struct Utm32Fixture {
    // The order of the members matters. C++ initialises them as declared, and axis() and value()
    // read codes through the pointers they receive, so units and axis names have to come before
    // the axes and values that use them. Copying a fixture would leave the copy's pointers aimed
    // at the original's members, so the tests construct it in place.
    UOM metre = unit(9001, "metre", 0, 9001, 1, 1);
    UOM degree = unit(9102, "degree", 1, 9101, kPi, 180);
    UOM unity = unit(9201, "unity", 2, 9201, 1, 1);
    Ellipsoid grs80;
    PrimeMeridian greenwich;
    Datum etrs89;
    CoordAxisName latName = axisName(9901, "Geodetic latitude");
    CoordAxisName lonName = axisName(9902, "Geodetic longitude");
    CoordAxisName eastName = axisName(9906, "Easting");
    CoordAxisName northName = axisName(9907, "Northing");
    CoordAxis lat = axis(1, &latName, &degree, "Lat", "north");
    CoordAxis lon = axis(2, &lonName, &degree, "Lon", "east");
    CoordAxis east = axis(1, &eastName, &metre, "E", "east");
    CoordAxis north = axis(2, &northName, &metre, "N", "north");
    CoordSys ellipsoidalCS;
    CoordSys cartesianCS;
    CoordRefSys geographic;
    CoordOpParm p8801 = parm(8801, "Latitude of natural origin");
    CoordOpParm p8802 = parm(8802, "Longitude of natural origin");
    CoordOpParm p8805 = parm(8805, "Scale factor at natural origin");
    CoordOpParm p8806 = parm(8806, "False easting");
    CoordOpParm p8807 = parm(8807, "False northing");
    CoordOpMethod tm;
    CoordOpParmVal v8801 = value(8801, 0, &degree);
    CoordOpParmVal v8802 = value(8802, 9, &degree);
    CoordOpParmVal v8805 = value(8805, 0.9996, &unity);
    CoordOpParmVal v8806 = value(8806, 500000, &metre);
    CoordOpParmVal v8807 = value(8807, 0, &metre);
    CoordOp utm;
    CoordRefSys projected;

    // Sets the codes and the pointers side by side, because the tests look at them separately:
    // copying keeps the codes and drops the pointers, while validation accepts a reference that
    // has a pointer and no code.
    Utm32Fixture() {
        grs80.code = 7019;
        grs80.name = "GRS 1980";
        grs80.semiMajorAxis = 6378137;
        // The shape is given by the inverse flattening and the second axis is not set. A later
        // test reverses this and gives two axes instead.
        grs80.inverseFlattening = 298.257222101;
        grs80.uomCode = 9001;
        grs80.uom = &metre;
        greenwich.code = 8901;
        greenwich.name = "Greenwich";
        greenwich.uomCode = 9102;
        greenwich.uom = &degree;
        etrs89.code = 6258;
        etrs89.name = "European Terrestrial Reference System 1989";
        etrs89.ellipsoidCode = 7019;
        etrs89.primeMeridianCode = 8901;
        etrs89.ellipsoid = &grs80;
        etrs89.primeMeridian = &greenwich;

        ellipsoidalCS.code = 6422;
        ellipsoidalCS.coordSysType = 3;
        ellipsoidalCS.dimension = 2;
        ellipsoidalCS.axis1 = &lat;
        ellipsoidalCS.axis2 = &lon;
        cartesianCS.code = 4400;
        cartesianCS.coordSysType = 0;
        cartesianCS.dimension = 2;
        cartesianCS.axis1 = &east;
        cartesianCS.axis2 = &north;

        geographic.code = 4258;
        geographic.name = "ETRS89";
        // Kind 3 is geographic without being 3D, kind 4 is geographic 3D, and kind 6, used below,
        // is projected.
        geographic.crsKind = 3;
        geographic.coordSysCode = 6422;
        geographic.datumCode = 6258;
        geographic.coordSys = &ellipsoidalCS;
        geographic.datum = &etrs89;

        tm.code = 9807;
        tm.name = "Transverse Mercator";
        tm.reverseOp = true;
        // The projection summary lists its parameters in this order, so index 1 is the longitude
        // of origin, index 3 the false easting and index 4 the false northing.
        tm.parameters = {&p8801, &p8802, &p8805, &p8806, &p8807};
        utm.code = 16032;
        utm.name = "UTM zone 32N";
        utm.methodCode = 9807;
        utm.method = &tm;
        utm.parameterValues = {&v8801, &v8802, &v8805, &v8806, &v8807};

        projected.code = 25832;
        projected.name = "ETRS89 / UTM zone 32N";
        projected.crsKind = 6;
        projected.coordSysCode = 4400;
        projected.baseCRSCode = 4258;
        projected.projectionCode = 16032;
        // The projected CRS gets no datum of its own. Its effective datum is found through the
        // base CRS, and tests that need one directly on it attach it themselves.
        projected.coordSys = &cartesianCS;
        projected.baseCRS = &geographic;
        projected.projection = &utm;
    }
};

// describe() appends to the vector it is given, so starting from an empty one isolates the lines
// of a single entity. The depth becomes the number at the start of that entity's own lines, and
// what it refers to is written one deeper.
std::vector<std::string> describeOf(const Entity& e, int depth = 0) {
    std::vector<std::string> lines;
    e.describe(lines, depth);
    return lines;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

// Kind 0 is both the default and the code for compound, so a CRS whose kind was never set counts
// as compound. Decimals and resolution are passed to setPrecision() as two separate arguments, and
// callers have to keep them in step, as 4 and 0.0001 are here.
TEST(CoordRefSysTest, NewCRSIsACompoundShownWithTwoDecimals) {
    CoordRefSys c;
    EXPECT_EQ(c.entityType(), EntityType::CRS);
    EXPECT_EQ(c.typeName(), "Coordinate Reference System");
    EXPECT_EQ(c.crsKind, 0);
    EXPECT_TRUE(c.isCompound());
    EXPECT_TRUE(c.showCRS);
    EXPECT_EQ(c.decimals, 2);
    EXPECT_EQ(c.resolution, 0.01);
    c.setPrecision(4, 0.0001);
    EXPECT_EQ(c.decimals, 4);
    EXPECT_EQ(c.resolution, 0.0001);
}

// The list of required references depends on the kind: two parts for a compound CRS, a base CRS
// and a projection for a projected one, and a datum for the other kinds in the table. The messages
// are compared as a vector, so their order counts as well as their text.
TEST(CoordRefSysTest, ValidateByKind) {
    struct Case {
        int kind;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {0, {"horizontal CRS is missing", "vertical CRS is missing"}},
        {1, {"coordinate system is missing", "datum is missing"}},
        {2, {"coordinate system is missing", "datum is missing"}},
        {3, {"coordinate system is missing", "datum is missing"}},
        {4, {"coordinate system is missing", "datum is missing"}},
        {6, {"coordinate system is missing", "base geographic CRS is missing",
             "projection is missing"}},
        {7, {"coordinate system is missing", "datum is missing"}},
    };
    for (const Case& c : cases) {
        CoordRefSys crs;
        crs.crsKind = c.kind;
        crs.validate();
        EXPECT_EQ(crs.integrityErrors(), c.errors) << c.kind;
    }

    // The projected CRS passes although its own datum is null, which shows that a datum is not
    // demanded of kind 6.
    Utm32Fixture f;
    f.projected.validate();
    f.geographic.validate();
    EXPECT_FALSE(f.projected.hasIntegrityErrors());
    EXPECT_FALSE(f.geographic.hasIntegrityErrors());

    // Only the pointer is set and the horizontal code stays at its default, yet just the vertical
    // part is reported. A resolved reference is what counts.
    CoordRefSys compound;
    compound.horizontalCRS = &f.projected;
    compound.validate();
    EXPECT_EQ(compound.integrityErrors(), (std::vector<std::string>{"vertical CRS is missing"}));
}

TEST(CoordRefSysTest, KindTestsAndFilters) {
    // Rows: kinds 0 (compound) to 8 (derived); columns: filter codes 0 to 8.
    const bool expected[9][9] = {
        {true, false, false, false, false, false, false, false, false},
        {true, false, false, false, false, false, false, true, false},
        {true, false, false, false, false, true, false, false, false},
        {true, true, false, true, true, true, false, false, false},
        {true, true, false, false, true, true, false, false, false},
        {true, false, false, false, false, false, false, false, false},
        {true, false, true, true, true, true, false, false, false},
        {true, false, false, false, false, false, true, false, false},
        {true, false, false, false, false, false, false, false, false},
    };
    for (int kind = 0; kind < 9; ++kind) {
        CoordRefSys c;
        c.crsKind = kind;
        for (int filter = 0; filter < 9; ++filter) {
            EXPECT_EQ(c.matchesFilter(filter), expected[kind][filter])
                << "kind " << kind << " filter " << filter;
        }
        // A negative code matches nothing, unlike 0, which matches everything.
        EXPECT_FALSE(c.matchesFilter(-1));
        EXPECT_EQ(c.isCompound(), kind == 0);
        EXPECT_EQ(c.isEngineering(), kind == 1);
        EXPECT_EQ(c.isGeocentric(), kind == 2);
        // Both geographic kinds count here, whereas the next test singles out kind 4.
        EXPECT_EQ(c.isGeographic(), kind == 3 || kind == 4);
        EXPECT_EQ(c.isGeographic3D(), kind == 4);
        EXPECT_EQ(c.isProjected(), kind == 6);
        EXPECT_EQ(c.isVertical(), kind == 7);
        EXPECT_EQ(c.isDerived(), kind == 8);
    }
}

// Fixes the sequence of the description: own lines, extent, coordinate system, datum, base CRS,
// projection. Attached entities are described one level deeper than the CRS.
TEST(CoordRefSysTest, DescribeProjectedCRS) {
    Utm32Fixture f;
    Extent extent;
    extent.code = 2862;
    extent.name = "Europe between 6°E and 12°E";
    Scope scope;
    scope.scope = "Engineering survey, topographic mapping.";
    f.projected.extent = &extent;
    f.projected.scopeEntity = &scope;  // never described
    f.projected.datum = &f.etrs89;     // described when set, even on a projected CRS

    std::vector<std::string> expected = {
        "1,Coordinate Reference System,code,25832",
        "1,Coordinate Reference System,name,ETRS89 / UTM zone 32N",
        "1,Coordinate Reference System,type,projected",
    };
    // The expected text of each part comes from that part's own describe(), so this test checks
    // order and depth and does not break when the wording of a part changes.
    append(expected, describeOf(extent, 2));
    append(expected, describeOf(f.cartesianCS, 2));
    append(expected, describeOf(f.etrs89, 2));
    // The base CRS gives a single line with its name at the CRS's own depth, and is not described
    // in full like the other parts.
    expected.push_back("1,Coordinate Reference System,base geographic CRS,ETRS89");
    append(expected, describeOf(f.utm, 2));
    EXPECT_EQ(describeOf(f.projected, 1), expected);
    // Index 3 is the first line after the three own lines. Comparing it with literal text makes
    // sure that the extent really added something, since two empty descriptions would also have
    // matched.
    EXPECT_EQ(expected[3], "2,Extent,code,2862");
}

// Horizontal comes before vertical, each a level deeper than the compound CRS. The name is left
// unset to show that its line is still written, with nothing after the last comma.
TEST(CoordRefSysTest, DescribeCompoundCRSDescribesBothParts) {
    Utm32Fixture f;
    CoordRefSys vertical;
    vertical.code = 5783;
    vertical.name = "DHHN92 height";
    vertical.crsKind = 7;
    CoordRefSys compound;
    compound.code = 9999;
    compound.horizontalCRS = &f.projected;
    compound.verticalCRS = &vertical;
    std::vector<std::string> expected = {
        "0,Coordinate Reference System,code,9999",
        "0,Coordinate Reference System,name,",
        "0,Coordinate Reference System,type,compound",
    };
    append(expected, describeOf(f.projected, 1));
    append(expected, describeOf(vertical, 1));
    EXPECT_EQ(describeOf(compound), expected);
}

TEST(CoordRefSysTest, CopyTakesStoredColumnsButNotReferencesOrPrecision) {
    Utm32Fixture f;
    // Fills the columns the fixture leaves at their defaults. A column the copy forgot would then
    // show up as a difference, and the distinct values 1 and 2 would reveal swapped horizontal and
    // vertical codes.
    f.projected.areaOfUseCode = 2862;
    f.projected.datumCode = 6258;
    f.projected.horizCRSCode = 1;
    f.projected.vertCRSCode = 2;
    f.projected.scope = "mapping";
    f.projected.showCRS = false;
    f.projected.setPrecision(5, 0.00001);

    CoordRefSys copy;
    // The precision differs from the source's 5 and from the default 2, so finding 3 afterwards
    // proves that the copy neither took it over nor reset it.
    copy.setPrecision(3, 0.001);
    copy.copyFrom(f.projected);
    EXPECT_EQ(copy.code, 25832);
    EXPECT_EQ(copy.name, "ETRS89 / UTM zone 32N");
    EXPECT_EQ(copy.areaOfUseCode, 2862);
    EXPECT_EQ(copy.crsKind, 6);
    EXPECT_EQ(copy.coordSysCode, 4400);
    EXPECT_EQ(copy.datumCode, 6258);
    EXPECT_EQ(copy.baseCRSCode, 4258);
    EXPECT_EQ(copy.projectionCode, 16032);
    EXPECT_EQ(copy.horizCRSCode, 1);
    EXPECT_EQ(copy.vertCRSCode, 2);
    EXPECT_EQ(copy.scope, "mapping");
    EXPECT_FALSE(copy.showCRS);
    EXPECT_EQ(copy.decimals, 3);
    EXPECT_EQ(copy.resolution, 0.001);
    // The source has all three pointers set, so null here means that references are not copied. A
    // copy holds codes and must have its references resolved again before it is used like the
    // source.
    EXPECT_EQ(copy.coordSys, nullptr);
    EXPECT_EQ(copy.baseCRS, nullptr);
    EXPECT_EQ(copy.projection, nullptr);

    // From another class: metadata only, no exception.
    f.etrs89.metaData.remarks = "datum remark";
    // assign() accepts another class of entity. The datum's code 6258 does not replace 25832,
    // while its remarks do arrive.
    EXPECT_NO_THROW(copy.assign(f.etrs89));
    EXPECT_EQ(copy.code, 25832);
    EXPECT_EQ(copy.metaData.remarks, "datum remark");
    EXPECT_EQ(copy.entityType(), EntityType::CRS);
}

// Gives the CRS one entity for each kind of reference, including some that a projected CRS does
// not need, each with its own code so that the order of the walk can be read from the codes.
TEST(CoordRefSysTest, IntegrityWalkVisitsReferencesInOrder) {
    Utm32Fixture f;
    Area area;
    area.code = 1;
    Extent extent;
    extent.code = 2;
    Scope scope;
    scope.code = 3;
    CoordRefSys horizontal;
    horizontal.code = 4;
    CoordRefSys vertical;
    vertical.code = 5;
    f.projected.area = &area;
    f.projected.extent = &extent;
    f.projected.scopeEntity = &scope;
    f.projected.datum = &f.etrs89;
    f.projected.horizontalCRS = &horizontal;
    f.projected.verticalCRS = &vertical;

    std::vector<IntegrityError> list;
    f.projected.collectIntegrityErrors(list, 0);
    // Pick out the entries one level below the CRS: its own references.
    std::vector<int> direct;
    // The walk starts at depth 0 with the CRS itself, so its direct references have depth 1.
    // Deeper entries, such as the axes of the coordinate system, would only blur the order being
    // tested.
    for (const IntegrityError& e : list) {
        if (e.depth == 1) {
            direct.push_back(e.summary.code);
        }
    }
    EXPECT_EQ(list.front().summary.code, 25832);
    // Code 3 is absent because the attached scope entity is not visited. The horizontal and
    // vertical parts come last, and are visited even though the kind is projected.
    EXPECT_EQ(direct, (std::vector<int>{1, 2, 4400, 6258, 4258, 16032, 4, 5}));
}

// A projected CRS takes its effective datum from its base CRS, and a geographic one uses its own.
// The pointers are compared by address, so an equal copy would not do.
TEST(CoordRefSysTest, BaseCRSAndEffectiveDatum) {
    Utm32Fixture f;
    EXPECT_EQ(f.projected.baseGeographicCRS(), &f.geographic);
    EXPECT_EQ(f.projected.effectiveDatum(), &f.etrs89);
    EXPECT_EQ(f.geographic.baseGeographicCRS(), nullptr);
    EXPECT_EQ(f.geographic.effectiveDatum(), &f.etrs89);

    // A base CRS on a CRS that is not projected is not its base.
    Datum other;
    // The CRS is made its own base, so a lookup that ignored the kind would return a non-null
    // pointer. The second datum shows that the own one is read afresh on each call.
    f.geographic.baseCRS = &f.geographic;
    f.geographic.datum = &other;
    EXPECT_EQ(f.geographic.baseGeographicCRS(), nullptr);
    EXPECT_EQ(f.geographic.effectiveDatum(), &other);

    // With no base CRS and no datum of its own, the result is null, so callers have to check it.
    f.projected.baseCRS = nullptr;
    EXPECT_EQ(f.projected.baseGeographicCRS(), nullptr);
    EXPECT_EQ(f.projected.effectiveDatum(), nullptr);
}

// The grid unit is that of the first axis, and its factor to metres is factorB / factorC.
TEST(CoordRefSysTest, GridUnitOfProjectedCRS) {
    Utm32Fixture f;
    EXPECT_EQ(f.projected.gridUnitFactor(), 1.0);
    EXPECT_EQ(f.projected.gridUnitCode(), 9001);
    EXPECT_EQ(f.projected.gridUnitName(), "metre");

    // US survey foot: 12 / 39.37 m.
    UOM foot = unit(9003, "US survey foot", 0, 9001, 12, 39.37);
    // Only the first axis changes and the second stays in metres, which shows which of them
    // decides. The factor is 12 / 39.37 = 0.3048006..., slightly more than the 0.3048 of the foot
    // used in a later test.
    f.east.uom = &foot;
    EXPECT_NEAR(f.projected.gridUnitFactor(), 0.3048006096012192, 1e-16);
    EXPECT_EQ(f.projected.gridUnitCode(), 9003);
    EXPECT_EQ(f.projected.gridUnitName(), "US survey foot");

    // A geographic CRS has metres whatever its axes are.
    f.lat.uom = &foot;
    EXPECT_EQ(f.geographic.gridUnitFactor(), 1.0);
    EXPECT_EQ(f.geographic.gridUnitCode(), 9001);
    EXPECT_EQ(f.geographic.gridUnitName(), "metre");

    // Missing unit, axis or coordinate system: the defaults.
    f.east.uom = nullptr;
    // Each step cuts the chain one link earlier, from unit to axis to coordinate system. The
    // getters fall back to factor 1.0, code 9001 and "metre" instead of following a null pointer.
    EXPECT_EQ(f.projected.gridUnitName(), "metre");
    f.cartesianCS.axis1 = nullptr;
    EXPECT_EQ(f.projected.gridUnitCode(), 9001);
    f.projected.coordSys = nullptr;
    EXPECT_EQ(f.projected.gridUnitFactor(), 1.0);
}

TEST(CoordRefSysTest, NorthingOrLongitudeFirst) {
    Utm32Fixture f;
    EXPECT_FALSE(f.projected.hasNorthingOrLongitudeFirst());  // Easting first
    EXPECT_FALSE(f.geographic.hasNorthingOrLongitudeFirst());  // latitude first

    // Moving the pointer into the first slot is enough. The order field of the northing axis is
    // still 2, so the slot decides and not that field.
    f.cartesianCS.axis1 = &f.north;
    f.ellipsoidalCS.axis1 = &f.lon;
    EXPECT_TRUE(f.projected.hasNorthingOrLongitudeFirst());
    EXPECT_TRUE(f.geographic.hasNorthingOrLongitudeFirst());

    // A compound CRS follows its horizontal CRS.
    CoordRefSys compound;
    // The compound CRS gets a coordinate system of its own with longitude first, yet the answer is
    // false until a horizontal CRS is attached: its own axes are not consulted.
    compound.coordSys = &f.ellipsoidalCS;
    EXPECT_FALSE(compound.hasNorthingOrLongitudeFirst());
    compound.horizontalCRS = &f.projected;
    EXPECT_TRUE(compound.hasNorthingOrLongitudeFirst());
    // The horizontal CRS is asked again on each call, so changing its first axis changes the
    // answer for the compound CRS at once.
    f.cartesianCS.axis1 = &f.east;
    EXPECT_FALSE(compound.hasNorthingOrLongitudeFirst());

    // "north" in another kind, a Southing, or no axis name: false.
    CoordRefSys engineering;
    engineering.crsKind = 1;
    engineering.coordSys = &f.cartesianCS;
    f.cartesianCS.axis1 = &f.north;
    EXPECT_FALSE(engineering.hasNorthingOrLongitudeFirst());
    CoordAxisName southing = axisName(9908, "Southing");
    // The orientation of this axis is still "north", so the false result shows that the axis name
    // decides, not the direction.
    f.north.axisName = &southing;
    EXPECT_FALSE(f.projected.hasNorthingOrLongitudeFirst());
    f.north.axisName = nullptr;
    EXPECT_FALSE(f.projected.hasNorthingOrLongitudeFirst());
    f.projected.coordSys = nullptr;
    EXPECT_FALSE(f.projected.hasNorthingOrLongitudeFirst());
}

TEST(CoordRefSysTest, WGS84AndScopeText) {
    CoordRefSys c;
    c.code = 4326;
    EXPECT_TRUE(c.isWGS84());
    // Either test is enough: code 4326 whatever the name, or the name "WGS 84" under another code.
    // The code is changed first so that the name alone has to carry the result.
    c.code = 100001;
    c.name = "WGS 84";
    EXPECT_TRUE(c.isWGS84());
    c.name = "ETRS89";
    EXPECT_FALSE(c.isWGS84());

    c.scope = "Horizontal component of 3D system.";
    EXPECT_EQ(c.scopeText(), "Horizontal component of 3D system.");
    Scope scope;
    scope.scope = "Navigation and positioning.";
    // An attached scope entity takes precedence over the CRS's own scope text, which serves as the
    // fallback while the pointer is null.
    c.scopeEntity = &scope;
    EXPECT_EQ(c.scopeText(), "Navigation and positioning.");
}

// The summary gathers the whole chain into one value: base CRS, datum, ellipsoid and prime
// meridian on one side, projection, method and parameters on the other. The two read flags stay
// false and the shift to WGS 84 stays zero.
TEST(CoordRefSysTest, ProjectionSummaryOfProjectedCRS) {
    Utm32Fixture f;
    const Domain::ProjectionSummary s = f.projected.projectionSummary();
    EXPECT_FALSE(s.geographicRead);
    EXPECT_FALSE(s.projectionRead);
    EXPECT_EQ(s.crs.code, 25832);
    EXPECT_EQ(s.crs.name, "ETRS89 / UTM zone 32N");
    EXPECT_EQ(s.baseCrs.code, 4258);
    EXPECT_EQ(s.baseCrs.name, "ETRS89");
    EXPECT_EQ(s.datum.code, 6258);
    EXPECT_EQ(s.datum.name, "European Terrestrial Reference System 1989");
    EXPECT_EQ(s.spheroid.ellipsoid.code, 7019);
    EXPECT_EQ(s.spheroid.ellipsoid.name, "GRS 1980");
    EXPECT_EQ(s.spheroid.semiMajorAxis, 6378137.0);
    EXPECT_EQ(s.spheroid.inverseFlattening, 298.257222101);
    EXPECT_EQ(s.primeMeridian.primeMeridian.code, 8901);
    EXPECT_EQ(s.primeMeridian.primeMeridian.name, "Greenwich");
    EXPECT_EQ(s.primeMeridian.longitude, 0.0);
    EXPECT_EQ(s.toWgs84.dX, 0.0);
    EXPECT_EQ(s.toWgs84.dS, 0.0);
    EXPECT_EQ(s.projection.code, 16032);
    EXPECT_EQ(s.projection.name, "UTM zone 32N");
    EXPECT_EQ(s.method.code, 9807);
    EXPECT_EQ(s.method.name, "Transverse Mercator");
    // Stops the test here if the count is wrong, because the loop below indexes five entries
    // without checking. Values are text in the summary, written without padding, as in "0.9996"
    // and "500000".
    ASSERT_EQ(s.parameters.size(), 5u);
    const std::tuple<int, std::string, std::string, int> expected[] = {
        {8801, "Latitude of natural origin", "0", 9102},
        {8802, "Longitude of natural origin", "9", 9102},
        {8805, "Scale factor at natural origin", "0.9996", 9201},
        {8806, "False easting", "500000", 9001},
        {8807, "False northing", "0", 9001},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.parameters[i].parameter.code, std::get<0>(expected[i]));
        EXPECT_EQ(s.parameters[i].parameter.name, std::get<1>(expected[i]));
        EXPECT_EQ(s.parameters[i].value, std::get<2>(expected[i]));
        EXPECT_EQ(s.parameters[i].unitCode, std::get<3>(expected[i]));  // the unit the value is stored in
    }
    EXPECT_EQ(s.gridUnitFactor, 1.0);
}

TEST(CoordRefSysTest, ProjectionSummaryDerivesTheInverseFlatteningAndConvertsTheMeridian) {
    Utm32Fixture f;
    // Clarke 1866 by its two axes; the summary gets the derived 1/f.
    f.grs80.code = 7008;
    f.grs80.name = "Clarke 1866";
    f.grs80.semiMajorAxis = 6378206.4;
    f.grs80.semiMinorAxis = 6356583.8;
    // Zero stands for a flattening that is not given, so it has to be derived as a / (a - b):
    // 6378206.4 / 21622.6 = 294.9787.
    f.grs80.inverseFlattening = 0.0;
    // Paris, 2.5969213 grads east of Greenwich: 2°20'14.025" = 2.33722917°.
    UOM grad = unit(9105, "grad", 1, 9101, kPi, 200);
    f.greenwich.code = 8903;
    f.greenwich.name = "Paris";
    f.greenwich.greenwichLongitude = 2.5969213;
    // The summary gives the meridian's longitude in degrees whatever unit it is stored in:
    // 2.5969213 * 180 / 200 = 2.33722917.
    f.greenwich.uom = &grad;
    // A method parameter without value, and one not resolved.
    f.utm.parameterValues.pop_back();
    f.tm.parameters.push_back(nullptr);
    UOM foot = unit(9002, "foot", 0, 9001, 0.3048, 1);
    f.east.uom = &foot;

    const Domain::ProjectionSummary s = f.projected.projectionSummary();
    EXPECT_EQ(s.spheroid.semiMajorAxis, 6378206.4);
    EXPECT_NEAR(s.spheroid.inverseFlattening, 294.978698213898, 1e-9);
    EXPECT_EQ(s.primeMeridian.primeMeridian.name, "Paris");
    EXPECT_NEAR(s.primeMeridian.longitude, 2.33722917, 1e-8);
    ASSERT_EQ(s.parameters.size(), 6u);
    EXPECT_EQ(s.parameters[4].parameter.code, 8807);
    EXPECT_EQ(s.parameters[4].value, "");
    EXPECT_EQ(s.parameters[5].parameter.code, 0);
    EXPECT_EQ(s.parameters[5].parameter.name, "");
    EXPECT_EQ(s.parameters[5].value, "");
    EXPECT_EQ(s.gridUnitFactor, 0.3048);

    // A value in sexagesimal DMS is told as such: 27.5 is 27 degrees 50
    // minutes, not 27.5 degrees.
    UOM dms = unit(9110, "sexagesimal DMS", 1, 9102, 0, 0);
    f.v8802.value = 27.5;
    f.v8802.uom = &dms;
    f.v8802.uomCode = 9110;
    const Domain::ProjectionSummary d = f.projected.projectionSummary();
    EXPECT_EQ(d.parameters[1].unitCode, 9110);
    EXPECT_EQ(d.parameters[1].valueWithUnit(), "27.5 sexagesimal DMS");
    EXPECT_EQ(d.parameters[3].valueWithUnit(), "500000 metre");  // its own unit, not the axes'
}

TEST(CoordRefSysTest, ProjectionSummaryFillsOnlyWhatIsResolved) {
    Utm32Fixture f;
    // Not projected: the summary's defaults.
    const Domain::ProjectionSummary g = f.geographic.projectionSummary();
    EXPECT_EQ(g.crs.code, 0);
    EXPECT_EQ(g.crs.name, "");
    EXPECT_TRUE(g.parameters.empty());
    EXPECT_EQ(g.gridUnitFactor, 1.0);

    // Cuts both branches at once. Datum and ellipsoid vanish with the base CRS, and the parameter
    // list is empty without the method although the projection still holds its five values. The
    // projection's own code survives.
    f.projected.baseCRS = nullptr;
    f.utm.method = nullptr;
    const Domain::ProjectionSummary p = f.projected.projectionSummary();
    EXPECT_EQ(p.crs.code, 25832);
    EXPECT_EQ(p.baseCrs.code, 0);
    EXPECT_EQ(p.datum.code, 0);
    EXPECT_EQ(p.spheroid.ellipsoid.code, 0);
    EXPECT_EQ(p.projection.code, 16032);
    EXPECT_EQ(p.method.code, 0);
    EXPECT_TRUE(p.parameters.empty());
}

TEST(CoordRefSysTest, GeodesicsOnTheDatumEllipsoid) {
    Utm32Fixture f;
    // WGS 84.
    f.grs80.semiMajorAxis = 6378137;
    // This differs from the GRS 1980 value only from the sixth decimal on, and is set so that the
    // results can be compared with WGS 84 figures.
    f.grs80.inverseFlattening = 298.257223563;

    double s = 0, azi1 = 0, azi2 = 0;
    // The arguments are latitude and longitude of each point, in radians. One degree along the
    // equator is 6378137 * pi / 180 = 111319.4908 m. The second azimuth looks back from the end
    // point to the start, hence 270 degrees and not 90.
    ASSERT_TRUE(f.geographic.geodesicInverse(0, 0, 0, 1 * kDeg, s, azi1, azi2));
    EXPECT_NEAR(s, 111319.4908, 1e-4);
    EXPECT_NEAR(azi1, kPi / 2, 1e-12);
    EXPECT_NEAR(azi2, 3 * kPi / 2, 1e-12);

    double lat2 = 0, lon2 = 0;
    // Goes 200 km due east from 179 degrees, across the 180 degree meridian, so the longitude must
    // come back as -178.927 and not as 181.073. The latitude falls a little below 30 because a
    // geodesic that sets out due east bends towards the equator.
    ASSERT_TRUE(f.geographic.geodesicDirect(30 * kDeg, 179 * kDeg, 200000, kPi / 2, lat2, lon2,
                                            azi2));
    EXPECT_NEAR(lat2 / kDeg, 29.983685, 1e-6);
    EXPECT_NEAR(lon2 / kDeg, -178.927392, 1e-6);
    EXPECT_NEAR(azi2 / kDeg, 271.036133, 1e-6);
}

TEST(CoordRefSysTest, GeodesicsRefuseWithoutGeographicDatumAndEllipsoid) {
    Utm32Fixture f;
    // The datum is attached so that the projected CRS is refused for its kind and not for lack of
    // an ellipsoid. The other two have a geographic kind and lack the datum or its ellipsoid.
    f.projected.datum = &f.etrs89;
    CoordRefSys noDatum;
    noDatum.crsKind = 4;
    Datum bareDatum;
    CoordRefSys noEllipsoid;
    noEllipsoid.crsKind = 3;
    noEllipsoid.datum = &bareDatum;
    for (const CoordRefSys* c : {&f.projected, &noDatum, &noEllipsoid}) {
        // Distinct starting values show that a refused call leaves all its outputs untouched, so
        // the return value is the caller's only sign of failure.
        double lat2 = 7, lon2 = 8, azi2 = 9, s = 10, azi1 = 11;
        EXPECT_FALSE(c->geodesicDirect(0.1, 0.2, 1000, 0.3, lat2, lon2, azi2));
        EXPECT_FALSE(c->geodesicInverse(0.1, 0.2, 0.3, 0.4, s, azi1, azi2));
        EXPECT_EQ(lat2, 7);
        EXPECT_EQ(lon2, 8);
        EXPECT_EQ(azi2, 9);
        EXPECT_EQ(s, 10);
        EXPECT_EQ(azi1, 11);
    }

    // An ellipsoid whose constants cannot be computed (no unit) gives no
    // number.
    f.grs80.uom = nullptr;
    double lat2 = 0, lon2 = 0, azi2 = 0;
    EXPECT_FALSE(f.geographic.geodesicDirect(0.1, 0.2, 1000, 0.3, lat2, lon2, azi2));
}

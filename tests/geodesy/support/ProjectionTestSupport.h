#pragma once

// A projected CRS built in memory with its whole definition chain (units,
// ellipsoid, prime meridian, datum, base CRS, coordinate system with axis
// units, conversion with method and parameter values), and the tolerances
// of the projection tests.

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/projections/ProjectionFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ProjectionTest {

using Domain::EPSG::Projection;

// Against PROJ: grid values, latitudes and longitudes, grid round trips,
// point scale factor and convergence (radians). The 0.1 mm every projection
// header claims; a table whose header claims 1e-10 degrees passes that
// instead of the default.
inline constexpr double kGridTolerance = 1e-4;
inline constexpr double kDegreeTolerance = 1e-9;
inline constexpr double kRoundTripTolerance = 1e-4;
inline constexpr double kFactorTolerance = 1e-8;

// EPSG unit codes used by the fixtures.
inline constexpr int METRE = 9001;
inline constexpr int US_FOOT = 9003;
inline constexpr int CLARKE_FOOT = 9005;
inline constexpr int CLARKE_LINK = 9039;
inline constexpr int DEGREE = 9102;
inline constexpr int SEXAGESIMAL_DMS = 9110;
inline constexpr int UNITY = 9201;

struct Param {
    int code;
    double value;
    int uom;
};

// Semi-major axis with inverse flattening or semi-minor axis, in unit uom.
struct EllipsoidDef {
    double a;
    double invF;
    double b;
    int uom;
};

inline constexpr EllipsoidDef WGS84{6378137.0, 298.257223563, 0.0, METRE};
inline constexpr EllipsoidDef AIRY_1830{6377563.396, 299.3249646, 0.0, METRE};
inline constexpr EllipsoidDef CLARKE_1866{6378206.4, 0.0, 6356583.8, METRE};
inline constexpr EllipsoidDef CLARKE_1858{20926348.0, 0.0, 20855233.0, CLARKE_FOOT};
inline constexpr EllipsoidDef INTERNATIONAL_1924{6378388.0, 297.0, 0.0, METRE};
inline constexpr EllipsoidDef BESSEL_1841{6377397.155, 299.1528128, 0.0, METRE};
inline constexpr EllipsoidDef KRASSOWSKY_1940{6378245.0, 298.3, 0.0, METRE};
inline constexpr EllipsoidDef GRS_1980{6378137.0, 298.257222101, 0.0, METRE};
inline constexpr EllipsoidDef SPHERE{6371000.0, 0.0, 6371000.0, METRE};

inline std::unique_ptr<Domain::EPSG::UOM> makeUnit(int code)
{
    struct Row {
        int code;
        const char* name;
        Domain::EPSG::UOMType type;
        int target;
        double b;
        double c;
    };
    using T = Domain::EPSG::UOMType;
    static const Row rows[] = {
        {METRE, "metre", T::Length, METRE, 1.0, 1.0},
        {US_FOOT, "US survey foot", T::Length, METRE, 12.0, 39.37},
        {CLARKE_FOOT, "Clarke's foot", T::Length, METRE, 0.3047972654, 1.0},
        {CLARKE_LINK, "Clarke's link", T::Length, METRE, 0.201166195164, 1.0},
        {DEGREE, "degree", T::Angle, 9101, 3.14159265358979, 180.0},
        {SEXAGESIMAL_DMS, "sexagesimal DMS", T::Angle, 9101, 0.0, 0.0},
        {UNITY, "unity", T::Scale, UNITY, 1.0, 1.0},
    };
    for (const Row& r : rows) {
        if (r.code != code)
            continue;
        auto u = std::make_unique<Domain::EPSG::UOM>();
        u->code = r.code;
        u->name = r.name;
        u->type = static_cast<int>(r.type);
        u->targetUOMCode = r.target;
        u->factorB = r.b;
        u->factorC = r.c;
        return u;
    }
    ADD_FAILURE() << "no test unit " << code;
    return nullptr;
}

class ProjectedCRSFixture {
public:
    ProjectedCRSFixture(int methodCode, const std::string& methodName, const EllipsoidDef& def,
                        const std::vector<Param>& params, int axisUnit = METRE)
    {
        using namespace Domain::EPSG;
        ellipsoid.code = 7030;
        ellipsoid.name = "Test ellipsoid";
        ellipsoid.semiMajorAxis = def.a;
        ellipsoid.inverseFlattening = def.invF;
        ellipsoid.semiMinorAxis = def.b;
        ellipsoid.uomCode = def.uom;
        ellipsoid.uom = unit(def.uom);

        primeMeridian.code = 8901;
        primeMeridian.name = "Greenwich";
        primeMeridian.uomCode = DEGREE;
        primeMeridian.uom = unit(DEGREE);

        datum.code = 6326;
        datum.name = "Test datum";
        datum.datumType = static_cast<int>(DatumType::Geodetic);
        datum.ellipsoid = &ellipsoid;
        datum.primeMeridian = &primeMeridian;

        baseCRS.code = 4326;
        baseCRS.name = "Test geographic CRS";
        baseCRS.crsKind = static_cast<int>(CRSKind::Geographic2D);
        baseCRS.datum = &datum;

        axis1.order = 1;
        axis1.uomCode = axisUnit;
        axis1.uom = unit(axisUnit);
        axis2.order = 2;
        axis2.uomCode = axisUnit;
        axis2.uom = unit(axisUnit);
        coordSys.code = 4400;
        coordSys.name = "Test Cartesian CS";
        coordSys.coordSysType = static_cast<int>(CoordSysType::Cartesian);
        coordSys.dimension = 2;
        coordSys.axis1 = &axis1;
        coordSys.axis2 = &axis2;

        method.code = methodCode;
        method.name = methodName;
        conversion.code = 19999;
        conversion.name = "Test conversion";
        conversion.coordOpType = static_cast<int>(CoordOpType::Conversion);
        conversion.methodCode = methodCode;
        conversion.method = &method;
        for (const Param& p : params) {
            auto v = std::make_unique<CoordOpParmVal>();
            v->parameterCode = p.code;
            v->coordOpCode = conversion.code;
            v->methodCode = methodCode;
            v->value = p.value;
            v->uomCode = p.uom;
            v->uom = unit(p.uom);
            conversion.parameterValues.push_back(v.get());
            values.push_back(std::move(v));
        }

        projected.code = 32631;
        projected.name = "Test projected CRS";
        projected.crsKind = static_cast<int>(CRSKind::Projected);
        projected.baseCRSCode = baseCRS.code;
        projected.baseCRS = &baseCRS;
        projected.datumCode = datum.code;
        projected.coordSys = &coordSys;
        projected.projectionCode = conversion.code;
        projected.projection = &conversion;
    }

    ProjectedCRSFixture(const ProjectedCRSFixture&) = delete;
    ProjectedCRSFixture& operator=(const ProjectedCRSFixture&) = delete;

    Domain::EPSG::UOM* unit(int code)
    {
        auto& slot = units[code];
        if (!slot)
            slot = makeUnit(code);
        return slot.get();
    }

    // The factory's projection; a test failure with the reason when there is
    // none.
    std::unique_ptr<Projection> create()
    {
        std::string reason;
        auto p = Domain::EPSG::createProjection(&projected, reason);
        if (!p)
            ADD_FAILURE() << "no projection: " << reason;
        return p;
    }

    std::map<int, std::unique_ptr<Domain::EPSG::UOM>> units;
    Domain::EPSG::Ellipsoid ellipsoid;
    Domain::EPSG::PrimeMeridian primeMeridian;
    Domain::EPSG::Datum datum;
    Domain::EPSG::CoordRefSys baseCRS;
    Domain::EPSG::CoordAxis axis1;
    Domain::EPSG::CoordAxis axis2;
    Domain::EPSG::CoordSys coordSys;
    Domain::EPSG::CoordOpMethod method;
    Domain::EPSG::CoordOp conversion;
    std::vector<std::unique_ptr<Domain::EPSG::CoordOpParmVal>> values;
    Domain::EPSG::CoordRefSys projected;
};

// NAD83 / California zone 5 (ftUS), a Lambert 2SP grid in US survey feet;
// PROJ: +proj=lcc +lat_0=33.5 +lon_0=-118 +lat_1=35.4666666666667
// +lat_2=34.0333333333333 +x_0=2000000.0001016 +y_0=500000.0001016
// +ellps=GRS80 +units=us-ft.
inline std::unique_ptr<ProjectedCRSFixture> californiaZone5Feet()
{
    return std::make_unique<ProjectedCRSFixture>(9802, "Lambert Conic Conformal (2SP)", GRS_1980,
                                                 std::vector<Param>{{8821, 33.5, DEGREE},
                                                                    {8822, -118.0, DEGREE},
                                                                    {8823, 35.0 + 28.0 / 60.0, DEGREE},
                                                                    {8824, 34.0 + 2.0 / 60.0, DEGREE},
                                                                    {8826, 6561666.667, US_FOOT},
                                                                    {8827, 1640416.667, US_FOOT}},
                                                 US_FOOT);
}

inline double rad(double degrees)
{
    return degrees * DEG_TO_RAD;
}

inline double deg(double radians)
{
    return radians * RAD_TO_DEG;
}

// Degrees, minutes and seconds to degrees; the sign of d applies.
inline double dms(double d, double m, double s)
{
    const double v = std::fabs(d) + m / 60.0 + s / 3600.0;
    return std::signbit(d) ? -v : v;
}

// One reference point: latitude and longitude in degrees, grid position in
// metres, convergence in degrees (grid bearing of true north, clockwise from
// grid north) and point scale factor.
struct ReferencePoint {
    double lat;
    double lon;
    double easting;
    double northing;
    double convergence;
    double scale;
};

// Forward and inverse against the table (grid within 0.1 mm, angles within
// degreeTolerance), the grid round trip within 0.1 mm, and, when
// withFactors is set, convergence (radians) and point scale factor within
// factorTolerance from forward and from gridScaleAndConvergence.
template <typename Table>
void checkAgainstReference(const Projection& p, const Table& table, bool withFactors,
                           double factorTolerance = kFactorTolerance,
                           double degreeTolerance = kDegreeTolerance,
                           double gridTolerance = kGridTolerance)
{
    for (const ReferencePoint& r : table) {
        SCOPED_TRACE(testing::Message() << "lat " << r.lat << " lon " << r.lon);
        double e = 0.0;
        double n = 0.0;
        double c = 0.0;
        double k = 0.0;
        ASSERT_TRUE(p.safeForward(rad(r.lat), rad(r.lon), e, n, c, k));
        EXPECT_NEAR(e, r.easting, gridTolerance);
        EXPECT_NEAR(n, r.northing, gridTolerance);
        if (withFactors) {
            EXPECT_NEAR(c, rad(r.convergence), factorTolerance);
            EXPECT_NEAR(k, r.scale, factorTolerance);
        }

        double lat = 0.0;
        double lon = 0.0;
        ASSERT_TRUE(p.safeInverse(r.easting, r.northing, lat, lon));
        EXPECT_NEAR(deg(lat), r.lat, degreeTolerance);
        if (std::fabs(r.lat) < 90.0) {
            EXPECT_NEAR(deg(lon), r.lon, degreeTolerance);
        }

        double e2 = 0.0;
        double n2 = 0.0;
        ASSERT_TRUE(p.forwardPosition(lat, lon, e2, n2));
        EXPECT_NEAR(e2, r.easting, kRoundTripTolerance);
        EXPECT_NEAR(n2, r.northing, kRoundTripTolerance);

        if (withFactors) {
            double gc = 0.0;
            double gk = 0.0;
            ASSERT_TRUE(p.gridScaleAndConvergence(r.easting, r.northing, gc, gk));
            EXPECT_NEAR(gc, rad(r.convergence), factorTolerance);
            EXPECT_NEAR(gk, r.scale, factorTolerance);
        }
    }
}

}  // namespace ProjectionTest

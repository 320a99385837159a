#include "epsg/model/ParameterDomain.h"

#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Domain::EPSG;

UOM unit(int code, int type, int target, double b, double c)
{
    UOM u;
    u.code = code;
    u.type = type;
    u.targetUOMCode = target;
    u.factorB = b;
    u.factorC = c;
    return u;
}

std::string problemOf(int parameter, const char* name, double value, UOM& uom)
{
    CoordOpParmVal v;
    v.parameterCode = parameter;
    v.value = value;
    v.uom = &uom;
    return parameterValueDomainProblem(v, name);
}

TEST(ParameterDomainTest, AnglesAndScaleFactorsOutsideTheirDomainsAreNamedWithTheirRange)
{
    UOM degree = unit(9102, 1, 9101, 3.14159265358979, 180);
    UOM dms = unit(9110, 1, 9101, 0, 0);  // sexagesimal DMS, DDD.MMSSsss
    UOM radian = unit(9101, 1, 9101, 1, 1);
    UOM unity = unit(9201, 2, 9201, 1, 1);
    UOM ppm = unit(9202, 2, 9201, 1, 1000000);
    UOM metre = unit(9001, 0, 9001, 1, 1);
    struct Case {
        int parameter;
        const char* name;
        double value;
        UOM* uom;
        std::string expected;
    } cases[] = {
        {8801, "Latitude of natural origin", 95, &degree,
         "Latitude of natural origin must lie from -90\u00B0 to 90\u00B0; 95\u00B0 was given"},
        {8801, "Latitude of natural origin", 90, &degree, ""},
        {8801, "Latitude of natural origin", -90, &degree, ""},
        {8823, "Latitude of 1st standard parallel", -90.3, &dms,
         "Latitude of 1st standard parallel must lie from -90\u00B0 to 90\u00B0; -90.5\u00B0 was given"},
        {8811, "Latitude of projection centre", 1.6, &radian,
         "Latitude of projection centre must lie from -90\u00B0 to 90\u00B0; 91.673247221\u00B0 was given"},
        {8802, "Longitude of natural origin", 181, &degree,
         "Longitude of natural origin must lie from -180\u00B0 to 180\u00B0; 181\u00B0 was given"},
        {8822, "Longitude of false origin", -180, &degree, ""},
        {8813, "Azimuth at projection centre", 400, &degree,
         "Azimuth at projection centre must lie from -360\u00B0 to 360\u00B0; 400\u00B0 was given"},
        {8805, "Scale factor at natural origin", 0, &unity,
         "Scale factor at natural origin must be greater than 0; 0 was given"},
        {8815, "Scale factor on initial line", -0.9996, &unity,
         "Scale factor on initial line must be greater than 0; -0.9996 was given"},
        {8805, "Scale factor at natural origin", 999600, &ppm, ""},
        // Parameters without a fixed domain, and units of another kind.
        {8806, "False easting", -1e9, &metre, ""},
        {8801, "Latitude of natural origin", 95, &metre, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(problemOf(c.parameter, c.name, c.value, *c.uom), c.expected) << c.name << " " << c.value;
}

TEST(ParameterDomainTest, EllipsoidFigures)
{
    EXPECT_EQ(ellipsoidFigureProblem(6378388, 297, 0), "");
    EXPECT_EQ(ellipsoidFigureProblem(6378137, 0, 6356752.314245), "");
    EXPECT_EQ(ellipsoidFigureProblem(6371000, 0, 6371000), "") << "a sphere";
    EXPECT_EQ(ellipsoidFigureProblem(0, 297, 0), "the semi-major axis must be greater than 0; 0 was given");
    EXPECT_EQ(ellipsoidFigureProblem(6378388, 0.5, 0), "the inverse flattening must be greater than 1; 0.5 was given");
    EXPECT_EQ(ellipsoidFigureProblem(6378137, 0, 6378138),
              "the semi-minor axis must lie above 0 and not above the semi-major axis (6378137); 6378138 was given");
    EXPECT_EQ(ellipsoidFigureProblem(6378137, 0, -1),
              "the semi-minor axis must lie above 0 and not above the semi-major axis (6378137); -1 was given");
}

}  // namespace

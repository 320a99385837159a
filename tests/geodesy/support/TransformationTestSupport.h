/*
 * Builds linked dictionary records without a database, has the transformation factory turn an
 * operation into an object, runs points through it and compares the results. A test usually works
 * upwards in an EntityStore: a datum, the CRSs on it, then an operation between two CRSs with its
 * parameters. The free function create() expects the factory to accept that operation, while
 * refusal() expects it to decline and hands back the reason. The transform helpers convert between
 * the degrees used in tests and the radians used by safeTransform, and the expect helpers check
 * the outcome against tolerances.
 */
#pragma once

// EPSG entities built in memory for the transformation tests: units with
// the dictionary's factors, ellipsoids, datums, geographic, geocentric,
// projected and engineering CRSs, and coordinate operations with their
// method and parameter values (sign-reversal flags as the EPSG dictionary
// sets them). The store owns everything it makes; pointers stay valid for
// its lifetime.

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
#include "geodesy/transformations/CoordinateTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TransformationTest {

using Domain::EPSG::CoordinateTransformation;
using Domain::EPSG::CoordOp;
using Domain::EPSG::CoordRefSys;
using Domain::EPSG::Datum;

// Against published examples and PROJ: metres, degrees.
inline constexpr double kMetreTolerance = 1e-3;
// About 0.1 mm on the ground along a meridian, so angles are held tighter than the 1 mm allowed
// for metres.
inline constexpr double kDegreeTolerance = 1e-9;

// EPSG unit codes.
inline constexpr int METRE = 9001;
// Each unit code in this list has a row in the table of EntityStore::unit. A new code needs a row
// there too, or asking for it records a test failure and yields null.
inline constexpr int MILLIMETRE = 1025;
inline constexpr int US_FOOT = 9003;
inline constexpr int DEGREE = 9102;
inline constexpr int ARC_SECOND = 9104;
inline constexpr int SEXAGESIMAL_DMS = 9110;
inline constexpr int GRAD = 9105;
inline constexpr int UNITY = 9201;
inline constexpr int PPM = 9202;
inline constexpr int COEFFICIENT = 9203;
inline constexpr int YEAR = 1029;
inline constexpr int MM_PER_YEAR = 1027;
inline constexpr int PPB = 1028;
inline constexpr int PPB_PER_YEAR = 1030;
inline constexpr int MAS = 1031;
inline constexpr int MAS_PER_YEAR = 1032;

// Differs from M_PI by about 3e-15, which changes an angle of 180 degrees by less than 1e-12
// degrees, far inside kDegreeTolerance. The unit factors use this value, while rad() and deg() use
// M_PI.
inline constexpr double PI_EPSG = 3.14159265358979;  // as the dictionary stores it

inline double rad(double degrees)
{
    return degrees * M_PI / 180.0;
}

inline double deg(double radians)
{
    return radians * 180.0 / M_PI;
}

// Degrees, minutes and seconds to degrees; the sign of d applies.
inline double dms(double d, double m, double s)
{
    // The sign is taken from the sign bit so that it survives zero degrees: dms(-0.0, 30, 0) gives
    // -0.5. The argument must be written -0.0, as the integer -0 has no sign. Minutes and seconds
    // are given as magnitudes.
    const double v = std::fabs(d) + m / 60.0 + s / 3600.0;
    return std::signbit(d) ? -v : v;
}

// Semi-major axis in metres and inverse flattening; geodeticDatum assigns the metre as the unit.
struct EllipsoidDef {
    double a;
    double invF;
};

inline constexpr EllipsoidDef WGS84{6378137.0, 298.257223563};
inline constexpr EllipsoidDef WGS72{6378135.0, 298.26};
// Shares its semi-major axis with WGS84 and differs from the sixth decimal of the inverse
// flattening, about 0.1 mm in the semi-minor axis. Mixing up the two would hardly show within
// kMetreTolerance.
inline constexpr EllipsoidDef GRS80{6378137.0, 298.257222101};
inline constexpr EllipsoidDef INTERNATIONAL_1924{6378388.0, 297.0};
inline constexpr EllipsoidDef KRASSOWSKY{6378245.0, 298.3};
inline constexpr EllipsoidDef BESSEL{6377397.155, 299.1528128};

// One parameter value; the sign-reversal flag follows the dictionary.
struct Param {
    int code;
    double value;
    // 0 means the value has no unit; addParameter then leaves the unit pointer null.
    int uom;
};

// Whether the EPSG dictionary marks the parameter for sign reversal: the
// translations, rotations and scale difference, their rates, the offsets
// and the polynomial coefficients; not evaluation points, the reference
// epoch, the scaling factor, grid files or bin-grid values.
inline bool dictionarySignReversal(int code)
{
    // Both ends of this range and the next are included.
    if (code >= 8605 && code <= 8611)
        return true;
    if (code >= 1040 && code <= 1046)
        return true;
    if (code == 8601 || code == 8602 || code == 8604)
        return true;
    // A code found neither in the ranges above nor in this list counts as not reversible in sign.
    // A test using a further parameter that the dictionary marks must have its code added here.
    const int coefficients[] = {8623, 8716, 8717, 8718, 8719, 8720, 8721, 8722, 8723, 8632,
                                8633, 8634, 8635, 8636, 8637, 8639, 8724, 8725, 8726, 8643,
                                8644, 8645, 8646, 8647, 8648, 8649, 8650, 8651, 8652, 8653};
    for (int c : coefficients) {
        if (c == code)
            return true;
    }
    return false;
}

// Entities point at each other with raw pointers, and the store keeps them alive through two
// containers: units, cached by code, and everything else, in order of creation. Most builders set
// both a pointer and the matching code field, so code that follows either one finds the same
// entity.
class EntityStore {
public:
    EntityStore() = default;
    // Deleting the copy operations also leaves the class without move operations, so a store is
    // passed by reference.
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;

    // Makes a unit on first request and returns the same object for that code afterwards. An
    // unknown code records a non-fatal failure and returns null, so the test runs on. Its slot
    // stays empty, and a second request fails again.
    Domain::EPSG::UOM* unit(int code)
    {
        auto& slot = units[code];
        if (slot)
            return slot.get();
        struct Row {
            int code;
            const char* name;
            Domain::EPSG::UOMType type;
            int target;
            double b;
            double c;
        };
        using T = Domain::EPSG::UOMType;
        // A value times b / c gives the target unit: one US survey foot is 12 / 39.37 = 0.3048006
        // m. Rate units include the 31556925.445 seconds of a year in c, so millimetres per year
        // has 1000 x 31556925.445 = 31556925445. Sexagesimal DMS has zeros because its packed
        // digits can't be converted by a single factor.
        static const Row rows[] = {
            {METRE, "metre", T::Length, METRE, 1.0, 1.0},
            {MILLIMETRE, "millimetre", T::Length, METRE, 1.0, 1000.0},
            {US_FOOT, "US survey foot", T::Length, METRE, 12.0, 39.37},
            {DEGREE, "degree", T::Angle, 9101, PI_EPSG, 180.0},
            {ARC_SECOND, "arc-second", T::Angle, 9101, PI_EPSG, 648000.0},
            {GRAD, "grad", T::Angle, 9101, PI_EPSG, 200.0},
            {SEXAGESIMAL_DMS, "sexagesimal DMS", T::Angle, 9101, 0.0, 0.0},
            {UNITY, "unity", T::Scale, UNITY, 1.0, 1.0},
            {PPM, "parts per million", T::Scale, UNITY, 1.0, 1000000.0},
            {COEFFICIENT, "coefficient", T::Scale, UNITY, 1.0, 1.0},
            {YEAR, "year", T::Time, 1040, 31556925.445, 1.0},
            {MM_PER_YEAR, "millimetres per year", T::Length, 1026, 1.0, 31556925445.0},
            {PPB, "parts per billion", T::Scale, UNITY, 1.0, 1000000000.0},
            {PPB_PER_YEAR, "parts per billion per year", T::Scale, 1036, 1.0,
             3.1556925445e16},
            {MAS, "milliarc-second", T::Angle, 9101, PI_EPSG, 648000000.0},
            {MAS_PER_YEAR, "milliarc-seconds per year", T::Angle, 1035, PI_EPSG,
             2.044888768836e16},
        };
        for (const Row& r : rows) {
            if (r.code != code)
                continue;
            slot = std::make_unique<Domain::EPSG::UOM>();
            slot->code = r.code;
            slot->name = r.name;
            slot->type = static_cast<int>(r.type);
            slot->targetUOMCode = r.target;
            slot->factorB = r.b;
            slot->factorC = r.c;
            return slot.get();
        }
        ADD_FAILURE() << "no test unit " << code;
        return nullptr;
    }

    // A geodetic datum on the ellipsoid, with a prime meridian at the given
    // Greenwich longitude (degrees).
    Datum* geodeticDatum(const std::string& name, const EllipsoidDef& def,
                         double primeMeridianDegrees = 0.0)
    {
        // Every call makes a fresh ellipsoid and prime meridian, even for equal definitions, so
        // two datums never share these objects. In a new store the first call numbers them 900001
        // and 900002 and the datum 900003.
        auto e = own<Domain::EPSG::Ellipsoid>();
        e->code = next();
        e->name = name + " ellipsoid";
        e->semiMajorAxis = def.a;
        e->inverseFlattening = def.invF;
        e->uomCode = METRE;
        e->uom = unit(METRE);
        auto pm = own<Domain::EPSG::PrimeMeridian>();
        pm->code = next();
        // The meridian is named Greenwich only for a longitude of exactly 0.
        pm->name = primeMeridianDegrees == 0.0 ? "Greenwich" : name + " meridian";
        pm->greenwichLongitude = primeMeridianDegrees;
        pm->uomCode = DEGREE;
        pm->uom = unit(DEGREE);
        auto d = own<Datum>();
        d->code = next();
        d->name = name;
        d->datumType = static_cast<int>(Domain::EPSG::DatumType::Geodetic);
        d->ellipsoid = e;
        d->ellipsoidCode = e->code;
        d->primeMeridian = pm;
        d->primeMeridianCode = pm->code;
        return d;
    }

    // The number of dimensions is expressed by the CRS kind alone; no coordinate system is
    // attached.
    CoordRefSys* geographicCRS(int code, const std::string& name, Datum* datum,
                               bool threeD = false)
    {
        return crs(code, name,
                   threeD ? Domain::EPSG::CRSKind::Geographic3D
                          : Domain::EPSG::CRSKind::Geographic2D,
                   datum);
    }

    CoordRefSys* geocentricCRS(int code, const std::string& name, Datum* datum)
    {
        return crs(code, name, Domain::EPSG::CRSKind::Geocentric, datum);
    }

    // A projected CRS on the base CRS with both axes in axisUnit; its
    // projection conversion is not needed by the transformations.
    CoordRefSys* projectedCRS(int code, const std::string& name, CoordRefSys* base,
                              int axisUnit = METRE)
    {
        // The CRS gets no datum of its own, so its datumCode is 0 and the datum is reached through
        // the base CRS. A null base is accepted and gives a base code of 0.
        CoordRefSys* p = crs(code, name, Domain::EPSG::CRSKind::Projected, nullptr);
        p->baseCRS = base;
        p->baseCRSCode = base != nullptr ? base->code : 0;
        p->coordSys = cartesian(axisUnit);
        p->coordSysCode = p->coordSys->code;
        return p;
    }

    // A bin grid: engineering CRS on an engineering datum.
    CoordRefSys* engineeringCRS(int code, const std::string& name)
    {
        auto d = own<Datum>();
        d->code = next();
        d->name = name + " datum";
        d->datumType = static_cast<int>(Domain::EPSG::DatumType::Engineering);
        CoordRefSys* c = crs(code, name, Domain::EPSG::CRSKind::Engineering, d);
        // Bin grid axes count bins, so they carry the unit unity instead of a length.
        c->coordSys = cartesian(UNITY);
        c->coordSysCode = c->coordSys->code;
        return c;
    }

    // Links the two parts and sets no datum or coordinate system on the compound itself. Either
    // part may be null, which leaves its code at 0.
    CoordRefSys* compoundCRS(int code, const std::string& name, CoordRefSys* horizontal,
                             CoordRefSys* vertical)
    {
        CoordRefSys* c = crs(code, name, Domain::EPSG::CRSKind::Compound, nullptr);
        c->horizontalCRS = horizontal;
        c->horizCRSCode = horizontal != nullptr ? horizontal->code : 0;
        c->verticalCRS = vertical;
        c->vertCRSCode = vertical != nullptr ? vertical->code : 0;
        return c;
    }

    CoordRefSys* verticalCRS(int code, const std::string& name)
    {
        auto d = own<Datum>();
        d->code = next();
        d->name = name + " datum";
        d->datumType = static_cast<int>(Domain::EPSG::DatumType::Vertical);
        return crs(code, name, Domain::EPSG::CRSKind::Vertical, d);
    }

    // Makes a new method object on each call, even for a code already used. operation() relies on
    // the default, so the methods it attaches are marked reversible.
    Domain::EPSG::CoordOpMethod* method(int code, const std::string& name,
                                        bool reversible = true)
    {
        auto m = own<Domain::EPSG::CoordOpMethod>();
        m->code = code;
        m->name = name;
        m->reverseOp = reversible;
        return m;
    }

    // A transformation (or, with type, another kind of operation) with the
    // method and parameter values in the given order.
    CoordOp* operation(int code, const std::string& name, int methodCode,
                       const std::string& methodName, CoordRefSys* source, CoordRefSys* target,
                       const std::vector<Param>& params,
                       Domain::EPSG::CoordOpType type = Domain::EPSG::CoordOpType::Transformation)
    {
        auto op = own<CoordOp>();
        op->code = code;
        op->name = name;
        op->coordOpType = static_cast<int>(type);
        op->methodCode = methodCode;
        op->method = method(methodCode, methodName);
        op->sourceCRS = source;
        op->sourceCRSCode = source != nullptr ? source->code : 0;
        op->targetCRS = target;
        op->targetCRSCode = target != nullptr ? target->code : 0;
        // Parameters come last because addParameter copies the operation's code and method code
        // into each value.
        for (const Param& p : params)
            addParameter(op, p);
        return op;
    }

    // Appends one value to an operation whose code and methodCode are already set, which also lets
    // a test extend an operation after making it. Duplicate parameter codes are not filtered out.
    void addParameter(CoordOp* op, const Param& p)
    {
        auto v = own<Domain::EPSG::CoordOpParmVal>();
        v->parameterCode = p.code;
        v->coordOpCode = op->code;
        v->methodCode = op->methodCode;
        v->value = p.value;
        v->uomCode = p.uom;
        // Testing for 0 first keeps a parameter without a unit from being reported as an unknown
        // unit.
        v->uom = p.uom != 0 ? unit(p.uom) : nullptr;
        v->signReversal = dictionarySignReversal(p.code);
        op->parameterValues.push_back(v);
    }

    // The steps keep the given order, and nothing here checks that one step's target is the next
    // one's source. The operation itself gets no method and no parameter values.
    CoordOp* concatenated(int code, const std::string& name, CoordRefSys* source,
                          CoordRefSys* target, const std::vector<CoordOp*>& steps)
    {
        auto op = own<CoordOp>();
        op->code = code;
        op->name = name;
        op->coordOpType = static_cast<int>(Domain::EPSG::CoordOpType::ConcatenatedOperation);
        op->sourceCRS = source;
        op->sourceCRSCode = source != nullptr ? source->code : 0;
        op->targetCRS = target;
        op->targetCRSCode = target != nullptr ? target->code : 0;
        op->steps = steps;
        return op;
    }

    // Takes ownership of a new T, which must derive from Entity, and returns a plain pointer to
    // it. Growth of the vector moves only the owning pointers, so the objects keep their
    // addresses.
    template <typename T>
    T* own()
    {
        auto p = std::make_unique<T>();
        // Has to be read before the move, which leaves p empty.
        T* raw = p.get();
        entities.push_back(std::move(p));
        return raw;
    }

private:
    // Numbers the entities whose code the caller doesn't choose, starting at 900001. Codes passed
    // in by callers are not compared with these, so they should stay out of that range.
    int next() { return ++lastCode; }

    // Shared base of the CRS builders, which add whatever links their kind needs. A null datum is
    // stored with code 0.
    CoordRefSys* crs(int code, const std::string& name, Domain::EPSG::CRSKind kind, Datum* datum)
    {
        auto c = own<CoordRefSys>();
        c->code = code;
        c->name = name;
        c->crsKind = static_cast<int>(kind);
        c->datum = datum;
        c->datumCode = datum != nullptr ? datum->code : 0;
        return c;
    }

    // Builds a two-axis system with both axes in the same unit. The axes are new on every call,
    // while their unit is the cached one.
    Domain::EPSG::CoordSys* cartesian(int axisUnit)
    {
        auto a1 = own<Domain::EPSG::CoordAxis>();
        a1->order = 1;
        a1->uomCode = axisUnit;
        a1->uom = unit(axisUnit);
        auto a2 = own<Domain::EPSG::CoordAxis>();
        a2->order = 2;
        a2->uomCode = axisUnit;
        a2->uom = unit(axisUnit);
        auto cs = own<Domain::EPSG::CoordSys>();
        cs->code = next();
        cs->name = "Cartesian 2D CS";
        cs->coordSysType = static_cast<int>(Domain::EPSG::CoordSysType::Cartesian);
        cs->dimension = 2;
        cs->axis1 = a1;
        cs->axis2 = a2;
        return cs;
    }

    int lastCode = 900000;
    // Declared before entities, so it is destroyed after them: the units outlast the entities that
    // point at them.
    std::map<int, std::unique_ptr<Domain::EPSG::UOM>> units;
    std::vector<std::unique_ptr<Domain::EPSG::Entity>> entities;
};

// The factory's transformation; a test failure with the reason when there
// is none.
inline std::unique_ptr<CoordinateTransformation> create(const CoordOp* op, bool reversed,
                                                        const std::string& dataFolder = "")
{
    // The failure is non-fatal and the result may be null, so a caller must check it before use.
    std::string reason;
    auto t = CoordinateTransformation::create(op, reversed, reason, dataFolder);
    if (!t)
        ADD_FAILURE() << "no transformation: " << reason;
    return t;
}

// The factory's refusal text; a test failure when it makes an object.
inline std::string refusal(const CoordOp* op, bool reversed = false,
                           const std::string& dataFolder = "")
{
    // If the factory does make an object, it is dropped on return and the text is whatever the
    // factory left in reason.
    std::string reason;
    auto t = CoordinateTransformation::create(op, reversed, reason, dataFolder);
    if (t)
        ADD_FAILURE() << "transformation made where a refusal was expected";
    return reason;
}

// A geographic position in degrees and metres.
struct Geographic {
    double lat;
    double lon;
    double h;
};

// Earth-centred coordinates, compared in metres by expectGeocentricNear.
struct Geocentric {
    double x;
    double y;
    double z;
};

// Runs a geographic point through safeTransform; false when it fails.
inline bool transformGeographic(CoordinateTransformation& t, const Geographic& in,
                                Geographic& out)
{
    // safeTransform reads and writes the same variables, so it works on local copies and the input
    // stays unchanged. For example, 45 degrees goes in as 0.785398 radians. The x, y and z
    // arguments are only there to complete the call, and their results are ignored.
    double lat = rad(in.lat);
    double lon = rad(in.lon);
    double h = in.h;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (!t.safeTransform(lat, lon, h, x, y, z))
        return false;
    // Reached only on success, so a failed transformation leaves out as it was. The input has been
    // read by now, so in and out may be the same object.
    out = {deg(lat), deg(lon), h};
    return true;
}

// Runs a geocentric point through safeTransform (geocentric ends).
inline bool transformGeocentric(CoordinateTransformation& t, const Geocentric& in,
                                Geocentric& out)
{
    // The counterpart of transformGeographic: here latitude, longitude and height go in as zeros
    // and are ignored afterwards, and x, y and z carry the point without unit conversion.
    double lat = 0.0;
    double lon = 0.0;
    double h = 0.0;
    double x = in.x;
    double y = in.y;
    double z = in.z;
    if (!t.safeTransform(lat, lon, h, x, y, z))
        return false;
    out = {x, y, z};
    return true;
}

// Longitudes are compared as plain numbers, so 180 and -180 count as 360 degrees apart. A mismatch
// is non-fatal, and the remaining values are still checked.
inline void expectGeographicNear(const Geographic& got, const Geographic& want,
                                 double degreeTolerance = kDegreeTolerance,
                                 double heightTolerance = kMetreTolerance)
{
    EXPECT_NEAR(got.lat, want.lat, degreeTolerance);
    EXPECT_NEAR(got.lon, want.lon, degreeTolerance);
    EXPECT_NEAR(got.h, want.h, heightTolerance);
}

// The tolerance applies to each axis by itself, so a point may be up to about 1.7 mm away at the
// default of 1 mm.
inline void expectGeocentricNear(const Geocentric& got, const Geocentric& want,
                                 double tolerance = kMetreTolerance)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace TransformationTest

// ED50 and WGS 84 as hand-built entities, with the Position Vector Helmert
// "ED50 to WGS 84 (18)" between them: the datum step the geodesy benchmarks
// time against PROJ. Members point at each other, so the graph never moves.
#pragma once

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"

#include <memory>
#include <vector>

namespace BenchGeodesy {

using namespace Domain::EPSG;

// Builds two geographic CRSs, each chained to its datum, ellipsoid and units, and the
// seven-parameter Helmert that links them. Entities refer to each other by raw pointer, and the
// struct holds them all as members, so they live exactly as long as it does. A unit carries its
// conversion as the ratio B / C to a target unit, so a degree is PI / 180 radians. A set-up that
// derives from the struct can attach parameters to its own operations through the same add().
inline UOM makeUnit(int code, int target, double b, double c)
{
    UOM u;
    u.code = code;
    u.targetUOMCode = target;
    u.factorB = b;
    u.factorC = c;
    return u;
}

struct Ed50Wgs84Graph {
    UOM metre = makeUnit(9001, 9001, 1.0, 1.0);
    UOM degree = makeUnit(9102, 9101, PI, 180.0);
    UOM unity = makeUnit(9201, 9201, 1.0, 1.0);
    // 648000 is 180 * 3600, so the Z rotation of -0.156 arc-seconds comes to about -7.56e-7
    // radians.
    UOM arcSecond = makeUnit(9104, 9101, PI, 648000.0);
    UOM ppm = makeUnit(9202, 9201, 1.0, 1000000.0);
    Ellipsoid international;
    Ellipsoid wgs84Ellipsoid;
    PrimeMeridian greenwich;
    Datum ed50Datum;
    Datum wgs84Datum;
    CoordRefSys ed50;
    CoordRefSys wgs84;
    CoordOpMethod helmertMethod;
    CoordOp helmert;
    // Owns the parameter values that the operations only point to. Each one sits on the heap, so
    // its address holds when the vector grows.
    std::vector<std::unique_ptr<CoordOpParmVal>> values;

    Ed50Wgs84Graph()
    {
        international.semiMajorAxis = 6378388.0;
        international.inverseFlattening = 297.0;
        international.uom = &metre;
        wgs84Ellipsoid.semiMajorAxis = 6378137.0;
        wgs84Ellipsoid.inverseFlattening = 298.257223563;
        wgs84Ellipsoid.uom = &metre;
        greenwich.uom = &degree;
        ed50Datum.ellipsoid = &international;
        ed50Datum.primeMeridian = &greenwich;
        wgs84Datum.ellipsoid = &wgs84Ellipsoid;
        wgs84Datum.primeMeridian = &greenwich;
        ed50.code = 4230;
        ed50.crsKind = static_cast<int>(CRSKind::Geographic2D);
        ed50.datum = &ed50Datum;
        wgs84.code = 4326;
        wgs84.crsKind = static_cast<int>(CRSKind::Geographic2D);
        wgs84.datum = &wgs84Datum;

        helmertMethod.code = 9606;
        helmertMethod.reverseOp = true;
        helmert.code = 1311;
        helmert.coordOpType = static_cast<int>(CoordOpType::Transformation);
        helmert.methodCode = 9606;
        helmert.method = &helmertMethod;
        helmert.sourceCRS = &ed50;
        // The codes are copied, not linked, so both CRSs need theirs set before this point.
        helmert.sourceCRSCode = ed50.code;
        helmert.targetCRS = &wgs84;
        helmert.targetCRSCode = wgs84.code;
        // Three translations, three rotations and the scale difference. The PROJ pipeline of the
        // conversion benchmark spells out the same numbers, so a change here has to be made there
        // too or the check before timing fails.
        add(helmert, 8605, -89.5, &metre);
        add(helmert, 8606, -93.8, &metre);
        add(helmert, 8607, -123.1, &metre);
        add(helmert, 8608, 0.0, &arcSecond);
        add(helmert, 8609, 0.0, &arcSecond);
        add(helmert, 8610, -0.156, &arcSecond);
        add(helmert, 8611, -1.2, &ppm);
    }
    // A copy's pointers would still lead into the source object. Deleting the copy operations also
    // keeps the compiler from supplying moves.
    Ed50Wgs84Graph(const Ed50Wgs84Graph&) = delete;
    Ed50Wgs84Graph& operator=(const Ed50Wgs84Graph&) = delete;

    void add(CoordOp& op, int code, double value, UOM* unit)
    {
        auto v = std::make_unique<CoordOpParmVal>();
        v->parameterCode = code;
        v->value = value;
        v->uom = unit;
        // The raw pointer is taken before the move, since v is null afterwards.
        op.parameterValues.push_back(v.get());
        values.push_back(std::move(v));
    }
};

}  // namespace BenchGeodesy

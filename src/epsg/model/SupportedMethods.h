#pragma once

// The EPSG operation methods the coordinate engine knows: one table of
// method code, kind, the family of classes that runs it and, for the
// Helmert family, the rotation convention. The projection and transformation
// factories choose their classes from it, the database filters list its
// codes, and the seven-parameter records take their convention from it.

#include <vector>

namespace Domain::EPSG {

// Conversion: a conversion other than a map projection that runs as a
// transformation step (9602); not among the supported methods the database
// filters list.
enum class MethodKind { Projection, Transformation, Conversion };

// The class (or class family) that runs a method; None for a method that is
// known for its convention but not run.
enum class MethodFamily {
    None,
    // projections
    LambertConicConformal,
    Mercator,
    CassiniSoldner,
    TransverseMercator,
    TransverseMercatorSouthOrientated,
    ObliqueStereographic,
    PolarStereographic,
    NewZealandMapGrid,
    HotineObliqueMercator,
    AmericanPolyconic,
    LambertAzimuthalEqualArea,
    AlbersEqualArea,
    // transformations
    GeocentricTranslations,
    Helmert7,
    MolodenskyBadekas,
    TimeDependentHelmert,
    GeographicGeocentric,
    LongitudeRotation,
    Nadcon,
    NTv2,
    Geographic2DOffsets,
    Polynomial4,
    Geographic3Dto2D,
    BinGridJPlus90,
    BinGridJMinus90,
};

// The sign convention of a Helmert-family method's rotations.
enum class HelmertConvention { None, PositionVector, CoordinateFrame };

struct MethodInfo {
    int code;
    MethodKind kind;
    MethodFamily family;
    HelmertConvention convention;
    const char* name;  // the EPSG method name, for reference
};

// Every row, the projections first.
const std::vector<MethodInfo>& knownMethods();

// The row of a method code, or null.
const MethodInfo* methodInfo(int methodCode);

// The 28 transformation methods the engine runs, from 1031 (Geocentric
// translations, geocentric domain) to 1058 (time-dependent Coordinate Frame
// rotation, geog3D).
std::vector<int> transformationMethodCodes();

// The 17 projection methods, from 9801 (Lambert Conic Conformal 1SP) to
// 9820 (Lambert Azimuthal Equal Area).
std::vector<int> projectionMethodCodes();

// All 45: the projection methods, then the transformation methods.
std::vector<int> supportedMethodCodes();

// The two seismic bin grid operations, 9666 (I = J + 90) and 1049 (I = J - 90).
bool isBinGridTransformationMethod(int methodCode);

// Helmert-family methods whose rotations follow the coordinate-frame
// convention (1032, a geocentric-domain method not run, among them).
bool isCoordinateFrameMethod(int methodCode);

}  // namespace Domain::EPSG

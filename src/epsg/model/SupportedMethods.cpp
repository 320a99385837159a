#include "epsg/model/SupportedMethods.h"

namespace Domain::EPSG {

namespace {

using K = MethodKind;
using F = MethodFamily;
using H = HelmertConvention;

constexpr H NO = H::None;
constexpr H PV = H::PositionVector;
constexpr H CF = H::CoordinateFrame;

}  // namespace

const std::vector<MethodInfo>& knownMethods()
{
    static const std::vector<MethodInfo> rows = {
        {9801, K::Projection, F::LambertConicConformal, NO, "Lambert Conic Conformal (1SP)"},
        {9802, K::Projection, F::LambertConicConformal, NO, "Lambert Conic Conformal (2SP)"},
        {9804, K::Projection, F::Mercator, NO, "Mercator (variant A)"},
        {9805, K::Projection, F::Mercator, NO, "Mercator (variant B)"},
        {9806, K::Projection, F::CassiniSoldner, NO, "Cassini-Soldner"},
        {9807, K::Projection, F::TransverseMercator, NO, "Transverse Mercator"},
        {9808, K::Projection, F::TransverseMercatorSouthOrientated, NO,
         "Transverse Mercator (South Orientated)"},
        {9811, K::Projection, F::NewZealandMapGrid, NO, "New Zealand Map Grid"},
        {9812, K::Projection, F::HotineObliqueMercator, NO, "Hotine Oblique Mercator (variant A)"},
        {9815, K::Projection, F::HotineObliqueMercator, NO, "Hotine Oblique Mercator (variant B)"},
        {9818, K::Projection, F::AmericanPolyconic, NO, "American Polyconic"},
        {9810, K::Projection, F::PolarStereographic, NO, "Polar Stereographic (variant A)"},
        {9829, K::Projection, F::PolarStereographic, NO, "Polar Stereographic (variant B)"},
        {9830, K::Projection, F::PolarStereographic, NO, "Polar Stereographic (variant C)"},
        {9809, K::Projection, F::ObliqueStereographic, NO, "Oblique Stereographic"},
        {9822, K::Projection, F::AlbersEqualArea, NO, "Albers Equal Area"},
        {9820, K::Projection, F::LambertAzimuthalEqualArea, NO, "Lambert Azimuthal Equal Area"},

        {1031, K::Transformation, F::GeocentricTranslations, NO,
         "Geocentric translations (geocentric domain)"},
        {1035, K::Transformation, F::GeocentricTranslations, NO,
         "Geocentric translations (geog3D domain)"},
        {1037, K::Transformation, F::Helmert7, PV, "Position Vector transformation (geog3D domain)"},
        {1038, K::Transformation, F::Helmert7, CF, "Coordinate Frame rotation (geog3D domain)"},
        {9601, K::Transformation, F::LongitudeRotation, NO, "Longitude rotation"},
        {9603, K::Transformation, F::GeocentricTranslations, NO,
         "Geocentric translations (geog2D domain)"},
        {9606, K::Transformation, F::Helmert7, PV, "Position Vector transformation (geog2D domain)"},
        {9607, K::Transformation, F::Helmert7, CF, "Coordinate Frame rotation (geog2D domain)"},
        {9613, K::Transformation, F::Nadcon, NO, "NADCON"},
        {9615, K::Transformation, F::NTv2, NO, "NTv2"},
        {9618, K::Transformation, F::Geographic2DOffsets, NO, "Geographic2D with Height Offsets"},
        {9619, K::Transformation, F::Geographic2DOffsets, NO, "Geographic2D offsets"},
        {9651, K::Transformation, F::Polynomial4, NO, "Reversible polynomial of degree 4"},
        {9659, K::Transformation, F::Geographic3Dto2D, NO, "Geographic3D to 2D conversion"},
        {1034, K::Transformation, F::MolodenskyBadekas, CF,
         "Molodensky-Badekas (CF geocentric domain)"},
        {1039, K::Transformation, F::MolodenskyBadekas, CF, "Molodensky-Badekas (CF geog3D domain)"},
        {1061, K::Transformation, F::MolodenskyBadekas, PV,
         "Molodensky-Badekas (PV geocentric domain)"},
        {1062, K::Transformation, F::MolodenskyBadekas, PV, "Molodensky-Badekas (PV geog3D domain)"},
        {1063, K::Transformation, F::MolodenskyBadekas, PV, "Molodensky-Badekas (PV geog2D domain)"},
        {9636, K::Transformation, F::MolodenskyBadekas, CF, "Molodensky-Badekas (CF geog2D domain)"},
        {9666, K::Transformation, F::BinGridJPlus90, NO,
         "P6 I=J+90 seismic bin grid coordinate operation"},
        {1049, K::Transformation, F::BinGridJMinus90, NO,
         "P6 I=J-90 seismic bin grid coordinate operation"},
        {1053, K::Transformation, F::TimeDependentHelmert, PV,
         "Time-dependent Position Vector tfm (geocentric)"},
        {1054, K::Transformation, F::TimeDependentHelmert, PV,
         "Time-dependent Position Vector tfm (geog2D)"},
        {1055, K::Transformation, F::TimeDependentHelmert, PV,
         "Time-dependent Position Vector tfm (geog3D)"},
        {1056, K::Transformation, F::TimeDependentHelmert, CF,
         "Time-dependent Coordinate Frame rotation (geocen)"},
        {1057, K::Transformation, F::TimeDependentHelmert, CF,
         "Time-dependent Coordinate Frame rotation (geog2D)"},
        {1058, K::Transformation, F::TimeDependentHelmert, CF,
         "Time-dependent Coordinate Frame rotation (geog3D)"},

        {9602, K::Conversion, F::GeographicGeocentric, NO,
         "Geographic/geocentric conversions"},

        // Known for their convention only: the geocentric-domain Helmert
        // methods are not run.
        {1032, K::Transformation, F::None, CF, "Coordinate Frame rotation (geocentric domain)"},
        {1033, K::Transformation, F::None, PV, "Position Vector transformation (geocentric domain)"},
    };
    return rows;
}

const MethodInfo* methodInfo(int methodCode)
{
    for (const MethodInfo& row : knownMethods())
        if (row.code == methodCode)
            return &row;
    return nullptr;
}

namespace {

std::vector<int> supportedCodes(bool projections, bool transformations)
{
    std::vector<int> codes;
    for (const MethodInfo& row : knownMethods()) {
        if (row.family == F::None || row.kind == K::Conversion)
            continue;
        if (row.kind == K::Projection ? projections : transformations)
            codes.push_back(row.code);
    }
    return codes;
}

}  // namespace

std::vector<int> transformationMethodCodes()
{
    return supportedCodes(false, true);
}

std::vector<int> projectionMethodCodes()
{
    return supportedCodes(true, false);
}

std::vector<int> supportedMethodCodes()
{
    return supportedCodes(true, true);
}

bool isBinGridTransformationMethod(int methodCode)
{
    const MethodInfo* row = methodInfo(methodCode);
    return row != nullptr
        && (row->family == F::BinGridJPlus90 || row->family == F::BinGridJMinus90);
}

bool isCoordinateFrameMethod(int methodCode)
{
    const MethodInfo* row = methodInfo(methodCode);
    return row != nullptr && row->convention == H::CoordinateFrame;
}

}  // namespace Domain::EPSG

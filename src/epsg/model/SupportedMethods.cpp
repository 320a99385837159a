#include "epsg/model/SupportedMethods.h"

namespace Domain::EPSG {

std::vector<int> transformationMethodCodes()
{
    return {
        1031,  // Geocentric translations (geocentric domain)
        1035,  // Geocentric translations (geog3D domain)
        1037,  // Position Vector transformation (geog3D domain)
        1038,  // Coordinate Frame rotation (geog3D domain)
        9601,  // Longitude rotation
        9603,  // Geocentric translations (geog2D domain)
        9606,  // Position Vector transformation (geog2D domain)
        9607,  // Coordinate Frame rotation (geog2D domain)
        9613,  // NADCON
        9615,  // NTv2
        9618,  // Geographic2D with Height Offsets
        9619,  // Geographic2D offsets
        9651,  // Reversible polynomial of degree 4
        9659,  // Geographic3D to 2D conversion
        1034,  // Molodensky-Badekas (CF geocentric domain)
        1039,  // Molodensky-Badekas (CF geog3D domain)
        1061,  // Molodensky-Badekas (PV geocentric domain)
        1062,  // Molodensky-Badekas (PV geog3D domain)
        1063,  // Molodensky-Badekas (PV geog2D domain)
        9636,  // Molodensky-Badekas (CF geog2D domain)
        9666,  // P6 I=J+90 seismic bin grid coordinate operation
        1049,  // P6 I=J-90 seismic bin grid coordinate operation
        1053,  // Time-dependent Position Vector tfm (geocentric)
        1054,  // Time-dependent Position Vector tfm (geog2D)
        1055,  // Time-dependent Position Vector tfm (geog3D)
        1056,  // Time-dependent Coordinate Frame rotation (geocen)
        1057,  // Time-dependent Coordinate Frame rotation (geog2D)
        1058,  // Time-dependent Coordinate Frame rotation (geog3D)
    };
}

std::vector<int> projectionMethodCodes()
{
    return {
        9801,  // Lambert Conic Conformal (1SP)
        9802,  // Lambert Conic Conformal (2SP)
        9804,  // Mercator (variant A)
        9805,  // Mercator (variant B)
        9806,  // Cassini-Soldner
        9807,  // Transverse Mercator
        9808,  // Transverse Mercator (South Orientated)
        9811,  // New Zealand Map Grid
        9812,  // Hotine Oblique Mercator (variant A)
        9815,  // Hotine Oblique Mercator (variant B)
        9818,  // American Polyconic
        9810,  // Polar Stereographic (variant A)
        9829,  // Polar Stereographic (variant B)
        9830,  // Polar Stereographic (variant C)
        9809,  // Oblique Stereographic
        9822,  // Albers Equal Area
        9820,  // Lambert Azimuthal Equal Area
    };
}

std::vector<int> supportedMethodCodes()
{
    std::vector<int> codes;
    const std::vector<int> transformations = transformationMethodCodes();
    const std::vector<int> projections = projectionMethodCodes();
    codes.insert(codes.begin(), transformations.begin(), transformations.end());
    codes.insert(codes.begin(), projections.begin(), projections.end());
    return codes;
}

bool isBinGridTransformationMethod(int methodCode)
{
    return methodCode == 9666 || methodCode == 1049;
}

}  // namespace Domain::EPSG

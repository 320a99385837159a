/*
 * Holds one table of coordinate operation methods and answers questions about a method from it.
 * Each row ties a method code to its kind, computing family, rotation convention and name. The
 * lookup by code scans the table, the code lists filter it, and the two predicates go through the
 * lookup, so a new or changed row reaches all of them at once. The table does not change after it
 * is built, and the functions can be called in any order.
 */
#include "epsg/model/SupportedMethods.h"

#include "epsg/model/MethodCodes.h"
namespace Domain::EPSG {

namespace {

using K = MethodKind;
using F = MethodFamily;
using H = HelmertConvention;

// Short names that keep the convention column of the table narrow. NO marks rows to which neither
// rotation convention is assigned.
constexpr H NO = H::None;
constexpr H PV = H::PositionVector;
constexpr H CF = H::CoordinateFrame;

}  // namespace

// The table is a function-local static: it is built on the first call, once even if several
// threads arrive together. Initialisers of globals in other source files can therefore call this
// without depending on the order in which files are initialised.
const std::vector<MethodInfo>& knownMethods()
{
    // The columns are code, kind, family, convention and name. Row order is visible outside,
    // because the code lists return their codes in this order: the projections come first, then
    // the transformations. A family of None keeps a method findable by code while leaving it out
    // of those lists.
    static const std::vector<MethodInfo> rows = {
        {MethodCode::LAMBERT_CONIC_CONFORMAL_1SP, K::Projection, F::LambertConicConformal, NO,
         "Lambert Conic Conformal (1SP)"},
        {MethodCode::LAMBERT_CONIC_CONFORMAL_2SP, K::Projection, F::LambertConicConformal, NO,
         "Lambert Conic Conformal (2SP)"},
        {MethodCode::MERCATOR_VARIANT_A, K::Projection, F::Mercator, NO, "Mercator (variant A)"},
        {MethodCode::MERCATOR_VARIANT_B, K::Projection, F::Mercator, NO, "Mercator (variant B)"},
        {MethodCode::CASSINI_SOLDNER, K::Projection, F::CassiniSoldner, NO, "Cassini-Soldner"},
        {MethodCode::TRANSVERSE_MERCATOR, K::Projection, F::TransverseMercator, NO, "Transverse Mercator"},
        {MethodCode::TRANSVERSE_MERCATOR_SOUTH_ORIENTATED, K::Projection, F::TransverseMercatorSouthOrientated, NO,
         "Transverse Mercator (South Orientated)"},
        {MethodCode::NEW_ZEALAND_MAP_GRID, K::Projection, F::NewZealandMapGrid, NO, "New Zealand Map Grid"},
        {MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A, K::Projection, F::HotineObliqueMercator, NO,
         "Hotine Oblique Mercator (variant A)"},
        {MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_B, K::Projection, F::HotineObliqueMercator, NO,
         "Hotine Oblique Mercator (variant B)"},
        {MethodCode::AMERICAN_POLYCONIC, K::Projection, F::AmericanPolyconic, NO, "American Polyconic"},
        {MethodCode::POLAR_STEREOGRAPHIC_VARIANT_A, K::Projection, F::PolarStereographic, NO,
         "Polar Stereographic (variant A)"},
        {MethodCode::POLAR_STEREOGRAPHIC_VARIANT_B, K::Projection, F::PolarStereographic, NO,
         "Polar Stereographic (variant B)"},
        {MethodCode::POLAR_STEREOGRAPHIC_VARIANT_C, K::Projection, F::PolarStereographic, NO,
         "Polar Stereographic (variant C)"},
        {MethodCode::OBLIQUE_STEREOGRAPHIC, K::Projection, F::ObliqueStereographic, NO, "Oblique Stereographic"},
        {MethodCode::ALBERS_EQUAL_AREA, K::Projection, F::AlbersEqualArea, NO, "Albers Equal Area"},
        {MethodCode::LAMBERT_AZIMUTHAL_EQUAL_AREA, K::Projection, F::LambertAzimuthalEqualArea, NO,
         "Lambert Azimuthal Equal Area"},

        {MethodCode::GEOCENTRIC_TRANSLATIONS_GEOCENTRIC, K::Transformation, F::GeocentricTranslations, NO,
         "Geocentric translations (geocentric domain)"},
        {MethodCode::GEOCENTRIC_TRANSLATIONS_GEOG3D, K::Transformation, F::GeocentricTranslations, NO,
         "Geocentric translations (geog3D domain)"},
        {MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOG3D, K::Transformation, F::Helmert7, PV,
         "Position Vector transformation (geog3D domain)"},
        {MethodCode::COORDINATE_FRAME_ROTATION_GEOG3D, K::Transformation, F::Helmert7, CF,
         "Coordinate Frame rotation (geog3D domain)"},
        {MethodCode::LONGITUDE_ROTATION, K::Transformation, F::LongitudeRotation, NO, "Longitude rotation"},
        {MethodCode::GEOCENTRIC_TRANSLATIONS_GEOG2D, K::Transformation, F::GeocentricTranslations, NO,
         "Geocentric translations (geog2D domain)"},
        {MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOG2D, K::Transformation, F::Helmert7, PV,
         "Position Vector transformation (geog2D domain)"},
        {MethodCode::COORDINATE_FRAME_ROTATION_GEOG2D, K::Transformation, F::Helmert7, CF,
         "Coordinate Frame rotation (geog2D domain)"},
        {MethodCode::NADCON, K::Transformation, F::Nadcon, NO, "NADCON"},
        {MethodCode::NTV2, K::Transformation, F::NTv2, NO, "NTv2"},
        {MethodCode::GEOGRAPHIC2D_WITH_HEIGHT_OFFSETS, K::Transformation, F::Geographic2DOffsets, NO,
         "Geographic2D with Height Offsets"},
        {MethodCode::GEOGRAPHIC2D_OFFSETS, K::Transformation, F::Geographic2DOffsets, NO, "Geographic2D offsets"},
        {MethodCode::REVERSIBLE_POLYNOMIAL_OF_DEGREE_4, K::Transformation, F::Polynomial4, NO,
         "Reversible polynomial of degree 4"},
        {MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION, K::Transformation, F::Geographic3Dto2D, NO,
         "Geographic3D to 2D conversion"},
        {MethodCode::MOLODENSKY_BADEKAS_CF_GEOCENTRIC, K::Transformation, F::MolodenskyBadekas, CF,
         "Molodensky-Badekas (CF geocentric domain)"},
        {MethodCode::MOLODENSKY_BADEKAS_CF_GEOG3D, K::Transformation, F::MolodenskyBadekas, CF,
         "Molodensky-Badekas (CF geog3D domain)"},
        {MethodCode::MOLODENSKY_BADEKAS_PV_GEOCENTRIC, K::Transformation, F::MolodenskyBadekas, PV,
         "Molodensky-Badekas (PV geocentric domain)"},
        {MethodCode::MOLODENSKY_BADEKAS_PV_GEOG3D, K::Transformation, F::MolodenskyBadekas, PV,
         "Molodensky-Badekas (PV geog3D domain)"},
        {MethodCode::MOLODENSKY_BADEKAS_PV_GEOG2D, K::Transformation, F::MolodenskyBadekas, PV,
         "Molodensky-Badekas (PV geog2D domain)"},
        {MethodCode::MOLODENSKY_BADEKAS_CF_GEOG2D, K::Transformation, F::MolodenskyBadekas, CF,
         "Molodensky-Badekas (CF geog2D domain)"},
        {MethodCode::P6_I_EQUALS_J_PLUS_90, K::Transformation, F::BinGridJPlus90, NO,
         "P6 I=J+90 seismic bin grid coordinate operation"},
        {MethodCode::P6_I_EQUALS_J_MINUS_90, K::Transformation, F::BinGridJMinus90, NO,
         "P6 I=J-90 seismic bin grid coordinate operation"},
        {MethodCode::TIME_DEPENDENT_POSITION_VECTOR_GEOCENTRIC, K::Transformation, F::TimeDependentHelmert, PV,
         "Time-dependent Position Vector tfm (geocentric)"},
        {MethodCode::TIME_DEPENDENT_POSITION_VECTOR_GEOG2D, K::Transformation, F::TimeDependentHelmert, PV,
         "Time-dependent Position Vector tfm (geog2D)"},
        {MethodCode::TIME_DEPENDENT_POSITION_VECTOR_GEOG3D, K::Transformation, F::TimeDependentHelmert, PV,
         "Time-dependent Position Vector tfm (geog3D)"},
        {MethodCode::TIME_DEPENDENT_COORDINATE_FRAME_GEOCEN, K::Transformation, F::TimeDependentHelmert, CF,
         "Time-dependent Coordinate Frame rotation (geocen)"},
        {MethodCode::TIME_DEPENDENT_COORDINATE_FRAME_GEOG2D, K::Transformation, F::TimeDependentHelmert, CF,
         "Time-dependent Coordinate Frame rotation (geog2D)"},
        {MethodCode::TIME_DEPENDENT_COORDINATE_FRAME_GEOG3D, K::Transformation, F::TimeDependentHelmert, CF,
         "Time-dependent Coordinate Frame rotation (geog3D)"},

        {MethodCode::GEOGRAPHIC_GEOCENTRIC_CONVERSIONS, K::Conversion, F::GeographicGeocentric, NO,
         "Geographic/geocentric conversions"},

        // Known for their convention only: the geocentric-domain Helmert
        // methods are not run.
        {MethodCode::COORDINATE_FRAME_ROTATION_GEOCENTRIC, K::Transformation, F::None, CF,
         "Coordinate Frame rotation (geocentric domain)"},
        {MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOCENTRIC, K::Transformation, F::None, PV,
         "Position Vector transformation (geocentric domain)"},
    };
    return rows;
}

// A linear scan that stops at the first match, so a second row with the same code would never be
// found. An unknown code gives null, which callers must test before reading a field. The pointer
// leads into the static table: it stays valid while the program runs and must not be deleted.
const MethodInfo* methodInfo(int methodCode)
{
    for (const MethodInfo& row : knownMethods())
        if (row.code == methodCode)
            return &row;
    return nullptr;
}

namespace {

// The common filter behind the three public lists; each flag admits one group of methods. Of the
// 48 rows, 17 are projections and 28 are transformations with a family, so both flags together
// give 45 codes.
std::vector<int> supportedCodes(bool projections, bool transformations)
{
    std::vector<int> codes;
    for (const MethodInfo& row : knownMethods()) {
        // Leaves out three rows whatever the flags are: the two geocentric-domain Helmert methods,
        // which have no family, and the geographic/geocentric conversion. methodInfo still finds
        // all three.
        if (row.family == F::None || row.kind == K::Conversion)
            continue;
        // Conversions are already skipped, so a row that is not a projection counts as a
        // transformation; a further kind added to the table would be listed as one too. With the
        // flags false and true, Transverse Mercator selects the first flag and is passed over,
        // while NTv2 selects the second and is added.
        if (row.kind == K::Projection ? projections : transformations)
            codes.push_back(row.code);
    }
    return codes;
}

}  // namespace

std::vector<int> transformationMethodCodes()
{
    // The flags are positional, projections first and transformations second, and swapping them
    // would compile without complaint.
    return supportedCodes(false, true);
}

std::vector<int> projectionMethodCodes()
{
    return supportedCodes(true, false);
}

// Both groups in table order, so the 17 projection codes come before the 28 transformation codes.
// The codes themselves are not sorted, which rules out a binary search on the result.
std::vector<int> supportedMethodCodes()
{
    return supportedCodes(true, true);
}

// Decides by family instead of comparing codes, so both P6 methods answer true, and so would any
// later row given one of the two bin grid families.
bool isBinGridTransformationMethod(int methodCode)
{
    const MethodInfo* row = methodInfo(methodCode);
    // The null test short-circuits, so an unknown code answers false.
    return row != nullptr
        && (row->family == F::BinGridJPlus90 || row->family == F::BinGridJMinus90);
}

// Reads the convention column and ignores the family, so it also answers true for the
// geocentric-domain Coordinate Frame rotation, which the code lists leave out. Helmert,
// Molodensky-Badekas and time-dependent methods are covered alike.
bool isCoordinateFrameMethod(int methodCode)
{
    const MethodInfo* row = methodInfo(methodCode);
    // False does not imply the position vector convention: methods without a convention and
    // unknown codes give it as well. A caller that needs to tell these apart has to read the
    // convention from methodInfo.
    return row != nullptr && row->convention == H::CoordinateFrame;
}

}  // namespace Domain::EPSG

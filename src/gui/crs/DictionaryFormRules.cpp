/*
 * Converts between the texts in the dictionary forms' fields and the numbers a record stores, and
 * turns an extent into pixel boxes; no function keeps state between calls. Texts become numbers
 * through fieldNumber, which reads an empty or bad text as 0, so code that must tell a typed 0
 * from junk asks isNumberText first. For an ellipsoid, ellipsoidShown gives a snapshot of the
 * shown values, and ellipsoidFieldsEdited and ellipsoidDefinition later compare the field texts
 * with that snapshot.
 */
#include "gui/crs/DictionaryFormRules.h"

#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "geodesy/projections/Projection.h"

#include <algorithm>
#include <cmath>

namespace Gui {

// --- Numbers in fields ------------------------------------------------------

double fieldNumber(std::string_view text)
{
    return Utils::strToFloatDef(Utils::trim(text), 0.0);
}

bool isNumberText(std::string_view text)
{
    const std::string trimmed = Utils::trim(text);
    // Not a number gives back the default: two defaults tell it apart.
    return !trimmed.empty() && Utils::strToFloatDef(trimmed, 1.0) == Utils::strToFloatDef(trimmed, 2.0);
}

// The same two-default test as isNumberText: "abc" gives 1 and then 2 and fails, while "1" gives 1
// both times and passes.
bool isIntegerText(std::string_view text)
{
    const std::string trimmed = Utils::trim(text);
    return !trimmed.empty() && Utils::strToIntDef(trimmed, 1) == Utils::strToIntDef(trimmed, 2);
}

// An emptied field reads as 0, so it is an edit of a stored 6378137 but no edit of a stored 0. A
// difference of exactly the tolerance is no edit.
bool numberEdited(std::string_view text, double stored, double tolerance)
{
    return std::abs(fieldNumber(text) - stored) > tolerance;
}

// --- Extent on the world map -------------------------------------------------

double clampLatitude(double degrees)
{
    return std::clamp(degrees, -80.0, 80.0);
}

std::vector<MapRect> extentMapRects(double x1, double y1, double x2, double y2, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Both operands are int, so the pixel size loses its fraction before it becomes a double. At
    // width 640 a pixel is 62500 metres, and x = 1,000,000 lands 16 pixels right of the centre.
    const double g = kWorldMapMetresAcross / width;
    auto cut = [g](double metres) { return static_cast<int>(std::trunc(metres / g)); };
    MapRect box;
    box.left = width / 2 + cut(x1);
    // Metres grow northwards and pixel rows grow downwards, hence the minus.
    box.top = height / 2 - cut(y1);
    box.right = width / 2 + cut(x2);
    box.bottom = height / 2 - cut(y2);
    // With north above south the difference is 0 or less, so the bottom edge moves even for a tall
    // box. On the 640 x 518 map a point at (0, 0) becomes left 320, top 259, right 322, bottom
    // 261.
    if (box.top - box.bottom < 2)
        box.bottom += 2;
    // Only a left edge at least 2 pixels right of the right edge escapes the widening; that gap is
    // what leads to the split below.
    if (box.left - box.right < 2)
        box.right += 2;
    if (box.right > box.left)
        return {box};
    // On a 640-pixel map, left 600 and right 40 give columns 0 to 39 and columns 600 to 639.
    return {MapRect{0, box.top, box.right, box.bottom}, MapRect{box.left, box.top, width, box.bottom}};
}

std::vector<MapRect> extentMapRects(const Domain::EPSG::Projection& mercator, const ExtentBounds& bounds,
                                    double radiansPerDegree, int width, int height)
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    // The projection takes latitude before longitude. A north of 90 degrees goes in as 80, which
    // has a finite Mercator position.
    if (!mercator.forwardPosition(clampLatitude(bounds.north) * radiansPerDegree, bounds.west * radiansPerDegree,
                                  x1, y1) ||
        !mercator.forwardPosition(clampLatitude(bounds.south) * radiansPerDegree, bounds.east * radiansPerDegree,
                                  x2, y2))
        return {};
    return extentMapRects(x1, y1, x2, y2, width, height);
}

// --- Ellipsoid -----------------------------------------------------------------

EllipsoidShown ellipsoidShown(const Domain::EPSG::Ellipsoid& ellipsoid)
{
    EllipsoidShown shown;
    shown.values.semiMajorAxis = ellipsoid.semiMajorAxis;
    shown.values.semiMinorAxis = ellipsoid.semiMinorAxis;
    // The axes are compared exactly. Inverse flattening is a / (a - b), which has no value for
    // equal axes, so 0 stands in for it.
    shown.values.inverseFlattening =
        ellipsoid.semiMajorAxis != ellipsoid.semiMinorAxis ? ellipsoid.inverseFlattening : 0.0;
    shown.inverseFlatteningDerived = ellipsoid.isInverseFlatteningComputed();
    shown.semiMinorAxisDerived = ellipsoid.isSemiMinorAxisComputed();
    return shown;
}

namespace {

struct EllipsoidEdits {
    bool semiMajorAxis = false;
    bool inverseFlattening = false;
    bool semiMinorAxis = false;
};

EllipsoidEdits ellipsoidEdits(const EllipsoidShown& shown, const EllipsoidFields& fields)
{
    EllipsoidEdits edits;
    edits.semiMajorAxis =
        numberEdited(fields.semiMajorAxis, shown.values.semiMajorAxis, kSemiMajorAxisTolerance);
    edits.inverseFlattening =
        numberEdited(fields.inverseFlattening, shown.values.inverseFlattening, kInverseFlatteningTolerance);
    edits.semiMinorAxis =
        numberEdited(fields.semiMinorAxis, shown.values.semiMinorAxis, kSemiMinorAxisTolerance);
    return edits;
}

}  // namespace

bool ellipsoidFieldsEdited(const EllipsoidShown& shown, const EllipsoidFields& fields)
{
    const EllipsoidEdits edits = ellipsoidEdits(shown, fields);
    return edits.semiMajorAxis || edits.inverseFlattening || edits.semiMinorAxis;
}

EllipsoidValues ellipsoidDefinition(const EllipsoidShown& shown, const EllipsoidFields& fields)
{
    EllipsoidValues result;
    result.semiMajorAxis = fieldNumber(fields.semiMajorAxis);
    const double invF = fieldNumber(fields.inverseFlattening);
    const double b = fieldNumber(fields.semiMinorAxis);
    if (!shown.inverseFlatteningDerived && !shown.semiMinorAxisDerived) {
        result.inverseFlattening = invF;
        result.semiMinorAxis = b;
        return result;
    }
    const EllipsoidEdits edits = ellipsoidEdits(shown, fields);
    bool byInverseFlattening = !shown.inverseFlatteningDerived;
    // Exactly one edited field outranks the derived flags. If b was derived and shown as
    // 6356752.314, typing 6356000 marks only b as edited, so b is stored and the inverse
    // flattening stays 0.
    if (edits.inverseFlattening != edits.semiMinorAxis)
        byInverseFlattening = edits.inverseFlattening;
    // A value of 0 cannot define the shape. Clearing a derived b marks it as edited and reads it
    // as 0, so the choice goes back to a non-zero inverse flattening. When both are 0, the
    // semi-minor branch is taken and both are stored as 0.
    if (byInverseFlattening && invF == 0.0)
        byInverseFlattening = false;
    else if (!byInverseFlattening && b == 0.0 && invF != 0.0)
        byInverseFlattening = true;
    if (byInverseFlattening)
        result.inverseFlattening = invF;
    else
        result.semiMinorAxis = b;
    return result;
}

// --- Datum ----------------------------------------------------------------------

bool datumHasEllipsoid(int datumType)
{
    return datumType == 0 || datumType == 3 || datumType == 4;
}

std::string datumEpochText(const Domain::EPSG::Datum& datum)
{
    return datum.epochText(false);
}

void applyDatumEpochText(Domain::EPSG::Datum& datum, const std::string& text, int schemaState)
{
    // The schema test comes first, so with schemaState 0 even a type 4 datum takes the text as its
    // realization epoch. The text members receive the string untrimmed, while the type 4 epoch
    // becomes 0 when the text is no number.
    if (schemaState == 0)
        datum.realizationEpoch = text;
    else if (datum.datumType == 4)
        datum.frameReferenceEpoch = fieldNumber(text);
    else
        datum.publicationDate = text;
}

std::string anchorEpochText(double anchorEpoch)
{
    return anchorEpoch != 0.0 ? Utils::floatToStr(anchorEpoch) : std::string();
}

// --- Unit of measure ---------------------------------------------------------------

std::string unitConversionText(std::string_view factorB, std::string_view factorC)
{
    const double b = fieldNumber(factorB);
    const double c = fieldNumber(factorC);
    // A C of blanks alone is not empty but reads as 0, so it ends here too. B = 1 and C = 4 pass
    // and give the ratio 0.25.
    if (factorC.empty() || b == 0.0 || c == 0.0)
        return {};
    return Utils::floatToStr(b / c);
}

bool unitFactorsValid(std::string_view factorB, std::string_view factorC)
{
    if (!isNumberText(factorB) || !isNumberText(factorC))
        return false;
    // 0 / 0 passes and 1 / 0 does not. The number test above has to come first, because junk would
    // read as 0 here.
    return fieldNumber(factorC) != 0.0 || fieldNumber(factorB) == 0.0;
}

}  // namespace Gui

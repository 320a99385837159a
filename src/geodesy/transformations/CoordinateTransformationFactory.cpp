// CoordinateTransformation::create: the class of an operation by the EPSG
// code of its method, by its family in the method table
// (epsg/model/SupportedMethods.h).

#include "geodesy/transformations/CoordinateTransformation.h"

#include "epsg/model/CoordOp.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/SupportedMethods.h"
#include "geodesy/transformations/Concatenated_CoordinateTransformation.h"
#include "geodesy/transformations/Geocentric_CoordinateTransformation.h"
#include "geodesy/transformations/GeogGeocen_CoordinateTransformation.h"
#include "geodesy/transformations/Geographic2DOffsets_CoordinateTransformation.h"
#include "geodesy/transformations/Geographic3Dto2D_CoordinateTransformation.h"
#include "geodesy/transformations/LR_CoordinateTransformation.h"
#include "geodesy/transformations/Molodensky_Badekas_CoordinateTransformation.h"
#include "geodesy/transformations/Parm7_CoordinateTransformation.h"
#include "geodesy/transformations/Poly4_CoordinateTransformation.h"
#include "geodesy/transformations/SeismicBinGridCoordinateTransformation.h"
#include "geodesy/transformations/TD_Geocen_CoordinateTransformation.h"

#include "geodesy/transformations/NTv2_CoordinateTransformation.h"
#include "geodesy/transformations/Nadcon_CoordinateTransformation.h"

namespace Domain::EPSG {

namespace {

// Chooses and constructs the class for a method code, without loading parameters. Null means only
// that the method is not run here; a failure during construction comes back as an object that
// carries an error.
std::unique_ptr<CoordinateTransformation> makeTransformation(std::int32_t methodCode,
                                                             const CoordOp* op, bool reversed,
                                                             const std::string& dataFolder)
{
    // The lookup gives null for a code outside the method table. Projections are turned away
    // whatever their family.
    const MethodInfo* method = methodInfo(methodCode);
    if (method == nullptr || method->kind == MethodKind::Projection)
        return nullptr;
    // Every convention other than CoordinateFrame maps to position vector, including that of
    // methods for which it has no meaning. This does no harm, as only the two Helmert families
    // below receive the value.
    const HelmertVariant convention = method->convention == HelmertConvention::CoordinateFrame
        ? HELMERT_COORDINATE_FRAME
        : HELMERT_POSITION_VECTOR;
    using F = MethodFamily;
    switch (method->family) {
    case F::GeocentricTranslations:
        return std::make_unique<Geocentric_CoordinateTransformation>(op, reversed);
    case F::MolodenskyBadekas:
        return std::make_unique<Molodensky_Badekas_CoordinateTransformation>(op, reversed);
    case F::Helmert7:
        return std::make_unique<Parm7_CoordinateTransformation>(op, reversed, convention);
    case F::TimeDependentHelmert:
        return std::make_unique<TD_Geocen_CoordinateTransformation>(op, reversed, convention);
    case F::GeographicGeocentric:
        return std::make_unique<GeogGeocen_CoordinateTransformation>(op, reversed);
    case F::LongitudeRotation:
        return std::make_unique<LR_CoordinateTransformation>(op, reversed);
    case F::Nadcon:
        // An empty data folder is passed on as empty instead of being turned into a subfolder
        // path. The NTv2 case does the same.
        return std::make_unique<Nadcon_CoordinateTransformation>(
            op, reversed, dataFolder.empty() ? std::string() : nadconFolder(dataFolder));
    case F::NTv2:
        return std::make_unique<NTv2_CoordinateTransformation>(
            op, reversed, dataFolder.empty() ? std::string() : ntv2Folder(dataFolder));
    case F::Geographic2DOffsets:
        return std::make_unique<Geographic2DOffsets_CoordinateTransformation>(op, reversed);
    case F::Polynomial4:
        return std::make_unique<Poly4_CoordinateTransformation>(op, reversed);
    case F::Geographic3Dto2D:
        return std::make_unique<Geographic3Dto2D_CoordinateTransformation>(op, reversed);
    case F::BinGridJMinus90:
        return std::make_unique<SeismicBinGridJMinus90_CoordinateTransformation>(op, reversed);
    case F::BinGridJPlus90:
        return std::make_unique<SeismicBinGridJPlus90_CoordinateTransformation>(op, reversed);
    // A family that the table knows but that has no case above ends as "Method not supported" in
    // create.
    default:
        return nullptr;
    }
}

}  // namespace

// Runs the whole set-up in order: select the class, construct it, load its parameters, then test
// for an error. errorText is written only on failure, so a caller that tests the text as well as
// the pointer, as the concatenated constructor does, must pass in an empty string.
std::unique_ptr<CoordinateTransformation> CoordinateTransformation::create(
    const CoordOp* operation, bool reversed, std::string& errorText,
    const std::string& dataFolder)
{
    if (operation == nullptr) {
        errorText = "invalid coordinate operation";
        return nullptr;
    }
    std::unique_ptr<CoordinateTransformation> t;
    // This comes before the method tests because a concatenated operation may have no method. It
    // receives the undivided data folder, since its constructor calls create again for each step
    // and the grid subfolder is chosen there.
    if (operation->isConcatenated()) {
        t = std::make_unique<Concatenated_CoordinateTransformation>(operation, reversed,
                                                                    dataFolder);
    } else {
        const CoordOpMethod* method = operation->method;
        if (method == nullptr) {
            errorText = operation->getName() + "invalid transformation method";
            return nullptr;
        }
        const std::int32_t code = method->getCode();
        // Code 0 is also what methodCode returns when there is no method, so it cannot stand for a
        // real one.
        if (code == 0) {
            errorText = operation->getName() + "\n\nNo method for operation";
            return nullptr;
        }
        t = makeTransformation(code, operation, reversed, dataFolder);
        if (!t) {
            errorText = method->getName() + "\n\nMethod not supported - contact ZELK";
            return nullptr;
        }
    }
    // Loading has to wait until the object is complete: the derived constructor sets the required
    // count, and the virtual prepare would not reach the derived class from the base constructor.
    // It is skipped after an error so that a parameter-count message cannot replace the first
    // cause.
    if (!t->hasError())
        t->loadParameters();
    // One test covers errors from both construction and loading. The text is copied out before the
    // return destroys the object.
    if (t->hasError()) {
        errorText = t->errorText();
        return nullptr;
    }
    return t;
}

}  // namespace Domain::EPSG

// CoordinateTransformation::create: the class of an operation by the EPSG
// code of its method (the table is in CoordinateTransformation.h).

#include "geodesy/transformations/CoordinateTransformation.h"

#include "epsg/model/CoordOp.h"
#include "epsg/db/EPSGDataPaths.h"
#include "epsg/model/CoordOpMethod.h"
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

// The grid-shift classes, when their units are present.
#include "geodesy/transformations/NTv2_CoordinateTransformation.h"
#include "geodesy/transformations/Nadcon_CoordinateTransformation.h"

namespace Domain::EPSG {

namespace {

std::unique_ptr<CoordinateTransformation> makeTransformation(std::int32_t methodCode,
                                                             const CoordOp* op, bool reversed,
                                                             const std::string& dataFolder)
{
    switch (methodCode) {
    case 1031:
    case 1035:
    case 9603:
        return std::make_unique<Geocentric_CoordinateTransformation>(op, reversed);
    case 1034:
    case 1039:
    case 9636:
    case 1061:
    case 1062:
    case 1063:
        return std::make_unique<Molodensky_Badekas_CoordinateTransformation>(op, reversed);
    case 1037:
    case 9606:
        return std::make_unique<Parm7_CoordinateTransformation>(op, reversed,
                                                                HELMERT_POSITION_VECTOR);
    case 1038:
    case 9607:
        return std::make_unique<Parm7_CoordinateTransformation>(op, reversed,
                                                                HELMERT_COORDINATE_FRAME);
    case 1053:
    case 1054:
    case 1055:
        return std::make_unique<TD_Geocen_CoordinateTransformation>(op, reversed,
                                                                    HELMERT_POSITION_VECTOR);
    case 1056:
    case 1057:
    case 1058:
        return std::make_unique<TD_Geocen_CoordinateTransformation>(op, reversed,
                                                                    HELMERT_COORDINATE_FRAME);
    case 9602:
        return std::make_unique<GeogGeocen_CoordinateTransformation>(op, reversed);
    case 9601:
        return std::make_unique<LR_CoordinateTransformation>(op, reversed);
    case 9613:
        return std::make_unique<Nadcon_CoordinateTransformation>(
            op, reversed, dataFolder.empty() ? std::string() : nadconFolder(dataFolder));
    case 9615:
        return std::make_unique<NTv2_CoordinateTransformation>(
            op, reversed, dataFolder.empty() ? std::string() : ntv2Folder(dataFolder));
    case 9618:
    case 9619:
        return std::make_unique<Geographic2DOffsets_CoordinateTransformation>(op, reversed);
    case 9651:
        return std::make_unique<Poly4_CoordinateTransformation>(op, reversed);
    case 9659:
        return std::make_unique<Geographic3Dto2D_CoordinateTransformation>(op, reversed);
    case 1049:
        return std::make_unique<SeismicBinGridJMinus90_CoordinateTransformation>(op, reversed);
    case 9666:
        return std::make_unique<SeismicBinGridJPlus90_CoordinateTransformation>(op, reversed);
    default:
        // Includes NADCON and NTv2 while their units are absent.
        (void)dataFolder;
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<CoordinateTransformation> CoordinateTransformation::create(
    const CoordOp* operation, bool reversed, std::string& errorText,
    const std::string& dataFolder)
{
    if (operation == nullptr) {
        errorText = "invalid coordinate operation";
        return nullptr;
    }
    std::unique_ptr<CoordinateTransformation> t;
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
    if (!t->hasError())
        t->loadParameters();
    if (t->hasError()) {
        errorText = t->errorText();
        return nullptr;
    }
    return t;
}

}  // namespace Domain::EPSG

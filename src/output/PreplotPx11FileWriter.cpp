/*
 * Carries the steps common to P1/11 and P6/11 style writers: starting the header, describing the
 * CRSs and the WGS 84 transformation, making coordinate values and reporting why a file is not
 * written. startHeader comes first, once the file name is set, and creates the builder, geodesy
 * and exporter that later calls use. The derived writer fills the header, passes the outcome to
 * refused(), and gives writeFile a callback that sends the content to the stream.
 */
#include "output/PreplotPx11FileWriter.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsgdb/EPSG_DB.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/StreamWriter.h"
#include "foundation/StringUtils.h"
#include "output/OutputText.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "px/builder/Px11FileBuilder.h"
#include "px/header/Px11Export.h"
#include "px/header/Px11HeaderRecords.h"

#include <cmath>

namespace Domain {

namespace {

constexpr std::int32_t FLOATING_POINT = 2;

// Down (or up) to a multiple of 0.01 that lies on the outer side of x.
double hundredthsOutward(double x, bool up)
{
    // 12.341 becomes 12.34 downwards and 12.35 upwards.
    const double scaled = x * 100.0;
    // Without the check below, 0.29 * 100 gives 28.999999999999996 and would go down to 0.28; the
    // nearest whole number, 29, is taken instead.
    double r = up ? std::ceil(scaled) : std::floor(scaled);
    // A value already on a hundredth may carry binary noise either way.
    if (std::fabs(scaled - std::round(scaled)) < 1e-9)
        r = std::round(scaled);
    const double out = r / 100.0;
    // Turns -0.0 into 0.0: -0.004 rounded up gives a negative zero.
    return out == 0.0 ? 0.0 : out;
}

// A Px Header value that fills a mandatory header field: its label on the
// Px Header tab, and whether a bin grid file carries it too (a preplot file
// carries all).
struct PxHeaderField {
    const char* label;
    std::string InfoHeader::*text;  // null for the date
    bool inBinGridFile;
};

// In the tab's order.
constexpr PxHeaderField PX_HEADER_FIELDS[] = {
    {"Project Identifier", &InfoHeader::project_id, true},
    {"Survey Area", &InfoHeader::survey_area, false},
    {"General Survey Details", &InfoHeader::survey_details, false},
    {"Survey Layout Description", &InfoHeader::survey_layout_description, false},
    {"Text Country Code", &InfoHeader::country_code_text, false},
    {"Date of Survey", nullptr, true},
    {"Client", &InfoHeader::client, true},
    {"Geophysical Contractor", &InfoHeader::geophysical_contractor, false},
    {"Positioning Contractor", &InfoHeader::positioning_contractor, false},
    {"Position Processing", &InfoHeader::position_processing_contractor, false},
};

}  // namespace

// Returns the labels in table order. A text of blanks alone counts as blank because it is trimmed
// first. For a bin grid file the project identifier, the survey date and the client are checked.
std::vector<std::string> PreplotPx11FileWriter::blankPxHeaderFields(bool binGridFile) const
{
    const InfoParms& info = model->project.info;
    std::vector<std::string> blank;
    for (const PxHeaderField& field : PX_HEADER_FIELDS) {
        if (binGridFile && !field.inBinGridFile)
            continue;
        // The date is written blank when it is 0.
        if (field.text ? Utils::trim(oneLine(info.*field.text)).empty() : info.start_date == 0.0)
            blank.push_back(field.label);
    }
    return blank;
}

// Warns without stopping the file. A missing date and client are joined in one message as "Date of
// Survey, Client".
void PreplotPx11FileWriter::warnOfBlankPxHeaderFields(bool binGridFile)
{
    const std::vector<std::string> blank = blankPxHeaderFields(binGridFile);
    if (blank.empty())
        return;
    std::string names;
    for (const std::string& name : blank)
        names += (names.empty() ? "" : ", ") + name;
    addWarning(Utils::fileName(fileName()) + ": mandatory header fields are blank (" + names +
               "); fill them in on the Px Header tab.");
}

PreplotPx11FileWriter::PreplotPx11FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger)
    : PreplotFileWriter(model, logger), header_(std::make_unique<Px11Header>())
{
}

PreplotPx11FileWriter::~PreplotPx11FileWriter() = default;

double PreplotPx11FileWriter::degrees(double radians) { return radians * RAD_TO_DEG; }

// Eight decimals of a degree are about 1 mm on the ground, as a degree of latitude is some 111 km.
double PreplotPx11FileWriter::roundedDegrees(double radians) { return Utils::roundTo(degrees(radians), 8); }

// -0.0 compares equal to 0.0 and is replaced by it, so a zero carries no minus sign. Negative
// decimals leave the number of decimals unset.
Px11::Variant PreplotPx11FileWriter::floatVariant(double value, std::int32_t decimals)
{
    Px11::Variant v(value == 0.0 ? 0.0 : value, FLOATING_POINT);
    if (decimals >= 0)
        v.setDecimals(decimals);
    return v;
}

Px11::Variant PreplotPx11FileWriter::angleVariant(double degrees, std::int32_t axis)
{
    return Px11::Variant(degrees == 0.0 ? 0.0 : degrees, FLOATING_POINT, axis);
}

// Renews the header content, builder, geodesy and exporter, so nothing is carried over from an
// earlier file. The builder gets a bare pointer to the header, which this object keeps owning.
void PreplotPx11FileWriter::startHeader(std::int32_t revision)
{
    revision_ = revision;
    header_->clear();
    builder_ = std::make_unique<Px11FileBuilder>(header_.get(), revision);
    geodesy_.emplace(*model);
    EPSG::EPSG_ModuleData* context = epsg();
    // Without a context or project CRS the easting is taken to come first.
    const EPSG::CoordRefSys* crs = context ? context->projectCRS : nullptr;
    northingFirst_ = crs != nullptr && crs->hasNorthingOrLongitudeFirst();
    if (context && context->referenceDB && !context->referenceDB->hasError())
        builder_->setEPSGVersion(DBVersion::read(*context->referenceDB));
    exporter_ = std::make_unique<Px11Export>(Utils::fileName(fileName()), revision);
}

bool PreplotPx11FileWriter::addProjectCRS()
{
    EPSG::EPSG_ModuleData* context = epsg();
    if (!context || !context->projectCRS)
        return false;
    builder_->setProjectCRS(context->projectCRS, context->wgs84CRS2D);
    crsA_ = builder_->getCRSRef(PX11_CRS_PROJECT);
    crsB_ = builder_->getCRSRef(PX11_CRS_BASE);
    wgs84CRS_ = builder_->getCRSRef(PX11_CRS_WGS84);
    // A number of 0 for the project or base CRS counts as failure; the WGS 84 number is not part
    // of the test.
    return crsA_ != 0 && crsB_ != 0;
}

// Expects radians. West and south go down, east and north go up, so the box still encloses the
// survey: 3.456 to 3.789 degrees become 3.45 to 3.79.
void PreplotPx11FileWriter::addGeographicExtent(double west, double east, double south, double north)
{
    Px11::HC_GeographicExtent e;
    e.boundingBoxWesternmostLongitude = hundredthsOutward(west * RAD_TO_DEG, false);
    e.boundingBoxEasternmostLongitude = hundredthsOutward(east * RAD_TO_DEG, true);
    e.boundingBoxSouthernmostLatitude = hundredthsOutward(south * RAD_TO_DEG, false);
    e.boundingBoxNorthernmostLatitude = hundredthsOutward(north * RAD_TO_DEG, true);
    header_->hc.geographicExtent.push_back(std::move(e));
}

PreplotPx11FileWriter::Refusal PreplotPx11FileWriter::addWGS84Transformation()
{
    EPSG::EPSG_ModuleData* context = epsg();
    const EPSG::CoordRefSys* base = context ? context->baseGeographicCRS : nullptr;
    const EPSG::CoordOp* operation = context ? context->wgs84Operation() : nullptr;
    // A reference to the live list, so its size after the call shows whether the builder added a
    // description: 0 before and 1 after means success.
    const auto& transformations = header_->hc.coordinateTransformationImplicitIdentification;
    const std::size_t before = transformations.size();
    builder_->addTransformation(operation);
    // A base CRS that is itself WGS 84 needs no transformation, so an unchanged list is accepted
    // then.
    if ((base && base->isWGS84()) || transformations.size() > before)
        return Refusal::None;
    return operation ? Refusal::UndescribedWGS84Transformation : Refusal::NoWGS84Transformation;
}

// Reports the reason and returns true when the caller must stop. An undescribed CRS is an error
// and the WGS 84 cases are warnings, but both prevent the file.
bool PreplotPx11FileWriter::refused(Refusal refusal, const std::string& description)
{
    switch (refusal) {
    case Refusal::None:
        return false;
    case Refusal::UndescribedCRS:
        addError(description + " not written: the project CRS cannot be described in its header.");
        return true;
    case Refusal::NoWGS84Transformation:
    case Refusal::UndescribedWGS84Transformation: {
        EPSG::EPSG_ModuleData* context = epsg();
        const EPSG::CoordRefSys* base = context ? context->baseGeographicCRS : nullptr;
        const std::string datum = base ? base->name : std::string("its geographic CRS");
        // The second branch uses context without a null test: addWGS84Transformation returns that
        // refusal only when it found an operation, which needs a context.
        const std::string why = refusal == Refusal::NoWGS84Transformation
                                    ? "the project has no transformation from " + datum + " to WGS 84"
                                    : "its header cannot describe " + context->wgs84Operation()->name +
                                          ", the project's transformation from " + datum + " to WGS 84";
        addWarning(Utils::fileName(fileName()) + " not written: " + why +
                   ", which the file must give to relate its positions to WGS 84.");
        return true;
    }
    }
    return true;
}

void PreplotPx11FileWriter::writeFile(const std::function<bool(App::TextStreamWriter&)>& write)
{
    std::unique_ptr<App::TextStreamWriter> file = openFile(fileName());
    if (!file)
        return;
    // endHeader follows the callback, which still reads the header and exporter; finishFile is
    // told whether the writing succeeded.
    const bool written = write(*file);
    endHeader();
    finishFile(file, written);
}

}  // namespace Domain

#include "import/p6/P6Importer.h"

#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/NumericUtils.h"
#include "foundation/StreamSource.h"
#include "foundation/TextEncoding.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/reader/Px11Reader.h"
#include "ukooa/P698Reader.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <utility>

namespace Domain {

namespace {

// The program's reader, run on this thread with the default switches, no
// EPSG databases and no observer, while it is in the header (a P6/11 file
// always is, to its end); then finish completes the header.
bool readWithPx11Reader(const std::string& path, Px11Header& header, std::string& error)
{
    Px11Reader reader(path, Px11CheckSwitches(), std::string());
    reader.start();
    if (reader.hasErrors()) {
        error = reader.errors().front();
        return false;
    }
    while (reader.isInHeader() && !reader.isFinished())
        reader.step();
    reader.finish();
    header = std::move(reader.getHeader());
    return true;
}

P6Importer::Px11HeaderReader& installedReader()
{
    static P6Importer::Px11HeaderReader reader = readWithPx11Reader;
    return reader;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The bin-grid parameter codes 8733 to 8742 in slot order.
double* binGridSlot(BinGridDefinition& d, std::int32_t code)
{
    switch (code) {
    case EPSG::ParameterCode::BIN_GRID_ORIGIN_I: return &d.originI;
    case EPSG::ParameterCode::BIN_GRID_ORIGIN_J: return &d.originJ;
    case EPSG::ParameterCode::BIN_GRID_ORIGIN_EASTING: return &d.originEasting;
    case EPSG::ParameterCode::BIN_GRID_ORIGIN_NORTHING: return &d.originNorthing;
    case EPSG::ParameterCode::SCALE_FACTOR_OF_BIN_GRID: return &d.scaleFactor;
    case EPSG::ParameterCode::BIN_WIDTH_ON_I_AXIS: return &d.binWidthI;
    case EPSG::ParameterCode::BIN_WIDTH_ON_J_AXIS: return &d.binWidthJ;
    case EPSG::ParameterCode::MAP_GRID_BEARING_OF_BIN_GRID_J_AXIS: return &d.bearingJ;
    case EPSG::ParameterCode::BIN_NODE_INCREMENT_ON_I_AXIS: return &d.nodeIncrementI;
    case EPSG::ParameterCode::BIN_NODE_INCREMENT_ON_J_AXIS: return &d.nodeIncrementJ;
    default: return nullptr;
    }
}

}  // namespace

P6Importer::Px11HeaderReader P6Importer::setPx11HeaderReader(Px11HeaderReader reader)
{
    Px11HeaderReader previous = std::move(installedReader());
    installedReader() = std::move(reader);
    return previous;
}

P6Importer::P6Importer(std::string path) : filePath_(std::move(path)) {}

bool P6Importer::importFile()
{
    errorText_.clear();
    std::string first;
    {
        std::unique_ptr<App::StreamSource> source = App::newStreamSource(filePath_);
        if (!source || !source->isOpen())
            return false;
        first = std::string(Utils::stripByteOrderMark(source->readLine()));
    }
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (startsWith(first, "OGP") || startsWith(first, "IOGP"))
        return importP611();
    if (startsWith(first, "H0100"))
        return importP698();
    return false;
}

// P6/98 -------------------------------------------------------------------------

bool P6Importer::importP698()
{
    P698Reader reader(filePath_);
    if (!reader.read())
        return false;
    if (reader.header.hasBinGridDefinition()) {
        binGridFound_ = true;
        binGridDefinition_ = reader.header.binGridDefinition;
    }
    if (reader.header.hasExtent()) {
        nodeExtentFound_ = true;
        nodeExtent_ = reader.header.binExtent;
    }
    // Total coverage, full fold, null full fold, null coverage.
    for (int group = 0; group < 4; ++group)
        addP698PerimeterGroup(group + 2, reader.perimeterNodes[static_cast<std::size_t>(group)]);
    return true;
}

void P6Importer::addP698PerimeterGroup(int type, const std::map<int, std::vector<BinCoord>>& group)
{
    for (const auto& [number, positions] : group)
        addP698Perimeter(number, type, positions);
}

void P6Importer::addP698Perimeter(int number, int type, const std::vector<BinCoord>& positions)
{
    SurveyPerimeter perimeter;
    perimeter.name = surveyPerimeterKindName(type) + " " + std::to_string(number);
    perimeter.kind = type;
    std::int32_t count = 0;
    for (const BinCoord& position : positions) {
        ++count;
        if (position.hasMapCoords)
            perimeter.nodes.push_back({count, position.easting, position.northing});
    }
    addPerimeter(std::move(perimeter));
}

void P6Importer::addPerimeter(SurveyPerimeter perimeter)
{
    std::vector<SurveyPerimeterNode>& nodes = perimeter.nodes;
    if (nodes.size() <= 2)
        return;
    if (nodes.front().easting == nodes.back().easting && nodes.front().northing == nodes.back().northing)
        nodes.pop_back();
    perimeter.nodeCount = static_cast<std::int32_t>(nodes.size());
    perimeters_.push_back(std::move(perimeter));
}

// P6/11 -------------------------------------------------------------------------

bool P6Importer::importP611()
{
    const Px11HeaderReader& reader = installedReader();
    if (!reader) {
        errorText_ = "P6/11 files cannot be read yet:\n\n" + filePath_;
        return false;
    }
    Px11Header header;
    std::string error;
    if (!reader(filePath_, header, error)) {
        errorText_ = error;
        return false;
    }
    importPx11Header(header);
    return true;
}

void P6Importer::importPx11Header(const Px11Header& header)
{
    findBinGridTransformation(header);
    readBinGridParameters(header);
    readNodeExtent(header);
    readPerimeters(header);
}

void P6Importer::findBinGridTransformation(const Px11Header& header)
{
    for (const Px11::HC_CoordinateTransformationMethodDetails& method :
         header.hc.coordinateTransformationMethodDetails) {
        if (method.coordinateOperationMethodCode == EPSG::MethodCode::P6_I_EQUALS_J_PLUS_90
            || method.coordinateOperationMethodCode == EPSG::MethodCode::P6_I_EQUALS_J_MINUS_90) {
            binGridTransformationNumber_ = method.coordinateTransformationNumber;
            binGridMethod_ = method.coordinateOperationMethodCode;
            return;
        }
    }
}

void P6Importer::readBinGridParameters(const Px11Header& header)
{
    // Each of the ten codes must be there; a repeated one keeps its later
    // value and does not stand in for a missing one.
    unsigned found = 0;
    for (const Px11::HC_TransformationParameterDetails& parameter : header.hc.transformationParameterDetails) {
        if (parameter.coordinateTransformationNumber != binGridTransformationNumber_)
            continue;
        if (double* slot = binGridSlot(binGridDefinition_, parameter.coordinateOperationParameterCode)) {
            *slot = parameter.parameterValue.getValue();
            found |= 1u << (parameter.coordinateOperationParameterCode - EPSG::ParameterCode::BIN_GRID_ORIGIN_I);
        }
    }
    binGridFound_ = found == (1u << 10) - 1;
}

void P6Importer::readNodeExtent(const Px11Header& header)
{
    const Px11HeaderRecordsHC& crs = header.hc;
    const Px11::P6_M6SurveyPerimeterDefinition* extent = nullptr;
    for (const Px11::P6_M6SurveyPerimeterDefinition& definition : header.p6.m6SurveyPerimeterDefinition)
        if (definition.perimeterType == 1 &&
            (crs.isEngineeringCRS(definition.crsANumber) || crs.isEngineeringCRS(definition.crsBNumber))) {
            extent = &definition;
            break;
        }
    if (extent == nullptr || extent->perimeterNumber <= 0)
        return;
    const bool onA = crs.isEngineeringCRS(extent->crsANumber);
    double lowI = std::numeric_limits<double>::infinity();
    double highI = -lowI;
    double lowJ = lowI;
    double highJ = -lowI;
    for (const Px11::P6_SurveyPerimeterPositions& position : header.p6.surveyPerimeterPositions) {
        if (position.perimeterNumber != extent->perimeterNumber)
            continue;
        const Px11::Variant& i = onA ? position.crsACoordinate1 : position.crsBCoordinate1;
        const Px11::Variant& j = onA ? position.crsACoordinate2 : position.crsBCoordinate2;
        if (i.hasValue()) {
            lowI = std::min(lowI, i.getValue());
            highI = std::max(highI, i.getValue());
        }
        if (j.hasValue()) {
            lowJ = std::min(lowJ, j.getValue());
            highJ = std::max(highJ, j.getValue());
        }
    }
    if (lowI > highI || lowJ > highJ)
        return;
    nodeExtentFound_ = true;
    nodeExtent_ = {Utils::roundTo(lowI, 3), Utils::roundTo(highI, 3), Utils::roundTo(lowJ, 3),
                   Utils::roundTo(highJ, 3)};
}

void P6Importer::readPerimeters(const Px11Header& header)
{
    const Px11HeaderRecordsHC& crs = header.hc;
    // The positions of each perimeter number in file order, gathered once.
    std::map<std::int32_t, std::vector<const Px11::P6_SurveyPerimeterPositions*>> byPerimeter;
    for (const Px11::P6_SurveyPerimeterPositions& position : header.p6.surveyPerimeterPositions)
        byPerimeter[position.perimeterNumber].push_back(&position);
    static const std::vector<const Px11::P6_SurveyPerimeterPositions*> none;
    for (const Px11::P6_M6SurveyPerimeterDefinition& definition : header.p6.m6SurveyPerimeterDefinition) {
        const bool onA = crs.isProjectedCRS(definition.crsANumber);
        if (!onA && !crs.isProjectedCRS(definition.crsBNumber))
            continue;
        SurveyPerimeter perimeter;
        perimeter.kind = definition.perimeterType;
        perimeter.name = definition.name;
        // Coordinates come in the order of the CRS's axes.
        const bool northingFirst = crs.hasNorthingFirst(onA ? definition.crsANumber : definition.crsBNumber);
        const auto found = byPerimeter.find(definition.perimeterNumber);
        for (const Px11::P6_SurveyPerimeterPositions* entry : found == byPerimeter.end() ? none : found->second) {
            const Px11::P6_SurveyPerimeterPositions& position = *entry;
            const Px11::Variant* e = onA ? &position.crsACoordinate1 : &position.crsBCoordinate1;
            const Px11::Variant* n = onA ? &position.crsACoordinate2 : &position.crsBCoordinate2;
            if (northingFirst)
                std::swap(e, n);
            // A position without map coordinates is no vertex.
            if (!e->hasValue() || !n->hasValue())
                continue;
            perimeter.nodes.push_back(
                {position.pointNumber, Utils::roundTo(e->getValue(), 2), Utils::roundTo(n->getValue(), 2)});
        }
        addPerimeter(std::move(perimeter));
    }
}

void installP6Importer()
{
    setP6ImporterFactory([](const std::string& path) { return std::make_unique<P6Importer>(path); });
}

}  // namespace Domain

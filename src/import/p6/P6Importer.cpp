/*
 * Reads the bin grid, node extent, map frame and survey perimeters of a P6/98 or P6/11 file into
 * one set of members. importFile judges the format by the first line and hands over to importP698
 * or importP611; each opens the file again with its own reader and turns that reader's header into
 * the shared result. A P6/98 header is checked before it is copied, whereas the P6/11 bin grid is
 * copied first and then checked, so a refusal there takes binGridFound_ back. Perimeters of both
 * formats end in addPerimeter, and refuse words the errors that have a line number. The function
 * that reads a P6/11 header is shared by all importers and can be exchanged.
 */
#include "import/p6/P6Importer.h"

#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/ParameterNames.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/NumericUtils.h"
#include "foundation/StreamSource.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/reader/Px11Reader.h"
#include "ukooa/P698Reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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
    // Only the first error of the start is passed on, and the header argument is left as the
    // caller gave it.
    if (reader.hasErrors()) {
        error = reader.errors().front();
        return false;
    }
    // Both tests are needed: the first stops a file with data after its header before that data is
    // read, the second ends the loop for a file that is header to its last line.
    while (reader.isInHeader() && !reader.isFinished())
        reader.step();
    reader.finish();
    // The reader ends with this function, so its header can be moved out instead of copied; finish
    // has to come first, as it completes what is moved.
    header = std::move(reader.getHeader());
    return true;
}

// Holds the one header reader that all importers use. The static is set up on the first call, so
// it does not depend on the initialization order of other source files, and the reference lets
// setPx11HeaderReader replace it.
P6Importer::Px11HeaderReader& installedReader()
{
    static P6Importer::Px11HeaderReader reader = readWithPx11Reader;
    return reader;
}

// With a start position of 0, rfind can match only at the beginning and does not search the rest
// of the text.
bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The bin-grid parameter codes 8733 to 8742 in slot order.
double* binGridSlot(BinGridDefinition& d, std::int32_t code)
{
    // The result points into d, so it is valid only as long as d is. A null result tells
    // readBinGridParameters that the code is no bin-grid parameter and is to be passed over.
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

// The third field of an identification record ("IOGP,IOGP P6,6,2.0,...";
// "OGP,OGP P1/11,1;6,..." in the first revision lists several) names a
// P6/11 file when one of its codes is 6.
bool namesP611(const std::string& formatCodes)
{
    std::size_t begin = 0;
    // For "1;6" the first turn compares "1" and moves begin to 2; the second finds no further
    // semicolon and compares "6". The whole trimmed code must match, so "16" does not count, and
    // an empty field gives false.
    for (;;) {
        const std::size_t end = formatCodes.find(';', begin);
        if (Utils::trim(formatCodes.substr(begin, end - begin)) == "6")
            return true;
        if (end == std::string::npos)
            return false;
        begin = end + 1;
    }
}

// Returns the field with the given index, counted from 0, or an empty text when the line has fewer
// fields. For "a,b,c" and index 1, begin moves to 2 and the next comma is at 3, so one character,
// "b", is returned.
std::string csvField(const std::string& line, std::size_t index)
{
    std::size_t begin = 0;
    for (std::size_t k = 0; k < index; ++k) {
        begin = line.find(',', begin);
        // This must come before the increment, which would turn npos into 0 and return the first
        // field for one that is not there.
        if (begin == std::string::npos)
            return {};
        ++begin;
    }
    // In the last field find gives npos; the length is then larger than the rest of the line and
    // substr cuts it to what is there.
    return line.substr(begin, line.find(',', begin) - begin);
}

// The bin-grid records of a P6/98 header that a grid needs, with what
// they give; H1200 or H1201 give the bearing.
struct P698GridRecord {
    // The id both finds the record and names it in the message; the text below serves the message
    // alone.
    const char* id;
    const char* what;
};
// The order decides which record is reported when several are missing. H1000, H1300 and H1350 are
// not listed, so a grid without them is accepted; checkP698 tests their values only when they
// occur.
constexpr P698GridRecord kP698GridRecords[] = {
    {"H0800", "bin grid origin I, J"}, {"H0900", "bin grid origin E, N"}, {"H1100", "bin width on the I axis"},
    {"H1150", "bin width on the J axis"}, {"H1200", "bearing of the J axis"},
};
// Every record whose numbers the import takes.
constexpr const char* kP698NumberRecords[] = {"H0600", "H0800", "H0900", "H1000", "H1100", "H1150",
                                              "H1200", "H1201", "H1300", "H1350", "H2300"};

// Metres in one unit of a P6/11 unit of measure; 0 when the file does not
// say.
double px11UnitFactor(const Px11HeaderRecordsHC& hc, std::int32_t unitNumber)
{
    // The first definition with the number decides, even if it yields 0; later ones with the same
    // number are not looked at.
    for (const Px11::HC_UnitsofMeasureDefinition& unit : hc.unitsofMeasureDefinition) {
        if (unit.unitNumber != unitNumber)
            continue;
        if (unit.epsgUnitCode == EPSG::UnitCode::METRE)
            return 1.0;
        // Factors B and C form a ratio, so both must be given and C must not be 0. B = 1200 and C
        // = 3937, the US survey foot, give about 0.3048006 metres.
        const bool given = unit.conversionFactorB != Px11::PX11_DOUBLE_NONE &&
                           unit.conversionFactorC != Px11::PX11_DOUBLE_NONE && unit.conversionFactorC != 0.0;
        return given ? unit.conversionFactorB / unit.conversionFactorC : 0.0;
    }
    return 0.0;
}

std::string px11UnitName(const Px11HeaderRecordsHC& hc, std::int32_t unitNumber)
{
    for (const Px11::HC_UnitsofMeasureDefinition& unit : hc.unitsofMeasureDefinition)
        if (unit.unitNumber == unitNumber)
            return unit.unitName;
    return {};
}

}  // namespace

// Returns the reader that was installed so that the caller can put it back. An empty function may
// be installed too; importP611 then fails with a message instead of calling it.
P6Importer::Px11HeaderReader P6Importer::setPx11HeaderReader(Px11HeaderReader reader)
{
    Px11HeaderReader previous = std::move(installedReader());
    installedReader() = std::move(reader);
    return previous;
}

P6Importer::P6Importer(std::string path) : filePath_(std::move(path)) {}

// Returns false when nothing could be imported. A file that does not open leaves errorText_ empty,
// whereas an unknown format sets it through refuse.
bool P6Importer::importFile()
{
    errorText_.clear();
    std::string first;
    {
        // The block ends the life of this source before the format's own reader opens the same
        // path.
        std::unique_ptr<App::StreamSource> source = App::newStreamSource(filePath_);
        if (!source || !source->isOpen())
            return false;
        // A byte order mark would stand in front of the record name and make all the prefix tests
        // below fail.
        first = std::string(Utils::stripByteOrderMark(source->readLine()));
    }
    // The upper-case copy serves the comparisons only; messages quote the line as it is in the
    // file. The cast to unsigned char is needed because toupper is undefined for negative values,
    // which bytes above 127 can have as plain char.
    std::string upper = first;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Both prefixes are tested because "IOGP" does not begin with "OGP".
    if (startsWith(upper, "OGP") || startsWith(upper, "IOGP")) {
        const std::string codes = Utils::trim(csvField(first, 2));
        if (!namesP611(codes))
            return refuse("P6", 1, "the format code \"" + codes + "\" is not that of a P6/11 file (6).");
        return importP611();
    }
    if (startsWith(upper, "H0100")) {
        // A P1/90 header begins with H0100 too, labelled "SURVEY AREA"
        // where a P6/98 names its 3D survey. One labelled otherwise is
        // still refused by its bin-grid records, which do not read.
        if (Utils::trim(Utils::substrCodePoints(upper, 5, 27)) == "SURVEY AREA")
            return refuse("P6", 1, "\"" + Utils::trim(Utils::substrCodePoints(first, 0, 32)) +
                                       "\" begins a P1/90 file, not a P6/98 file.");
        return importP698();
    }
    // A blank first line ends here too and is quoted as an empty text.
    return refuse("P6", 1, "\"" + Utils::trim(Utils::substrCodePoints(Utils::decodeText(first), 0, 32)) +
                               "\" is not the first record of a P6/98 file (H0100) or a P6/11 file (OGP, IOGP).");
}

// Sets errorText_ and always returns false, so that a check can end with "return refuse(...)".
bool P6Importer::refuse(const char* format, int line, const std::string& what)
{
    errorText_ = std::string("Error reading ") + format + " file \"" + filePath_ + "\" at line " +
                 std::to_string(line) + ": " + what;
    return false;
}

// P6/98 -------------------------------------------------------------------------

bool P6Importer::importP698()
{
    P698Reader reader(filePath_);
    if (!reader.read())
        return false;
    // Nothing has been stored yet, so a refused file leaves the grid, extent, frame and perimeters
    // untouched.
    if (!checkP698(reader))
        return false;
    const P698Header& h = reader.header;
    if (h.hasBinGridDefinition()) {
        binGridFound_ = true;
        binGridDefinition_ = h.binGridDefinition;
    }
    if (h.hasExtent()) {
        nodeExtentFound_ = true;
        nodeExtent_ = h.binExtent;
    }
    gridFrame_.crsCode = h.epsgProjectedCrsCode;
    gridFrame_.crsName = h.epsgProjectedCrsName;
    gridFrame_.gridText = h.projection.name;
    // The projection "UTM 31N" with the datum "ED50" gives "UTM 31N, datum ED50"; without a
    // projection name the text is "datum ED50".
    if (!h.datum.name.empty())
        gridFrame_.gridText += (gridFrame_.gridText.empty() ? "datum " : ", datum ") + h.datum.name;
    // Without an H0600 record the file states no linear unit, and the frame keeps the factor and
    // name it had.
    if (reader.recordSeen("H0600") != nullptr) {
        gridFrame_.unitFactor = h.projection.linearUnitFactor;
        gridFrame_.unitName = h.linearUnitName;
    }
    // Total coverage, full fold, null full fold, null coverage.
    for (int group = 0; group < 4; ++group)
        addP698PerimeterGroup(group + 2, reader.perimeterNodes[static_cast<std::size_t>(group)]);
    return true;
}

// Tests in stages: first that the numbers read, then that the unit is positive, then that the grid
// is complete and its sizes are above 0. The later stages can thus rely on values that were really
// read.
bool P6Importer::checkP698(const P698Reader& reader)
{
    // The first number in the file that does not read.
    const P698RecordSeen* unreadableIn = nullptr;
    const std::string* unreadable = nullptr;
    for (const char* id : kP698NumberRecords) {
        const P698RecordSeen* seen = reader.recordSeen(id);
        if (seen == nullptr || (unreadableIn != nullptr && unreadableIn->line < seen->line))
            continue;
        // Metres (code 1) need no factor.
        const bool metres = std::string_view(id) == "H0600" && !seen->numbers.empty() && seen->numbers[0] == "1";
        for (const std::string& number : seen->numbers) {
            if (!readsAsP698Number(number)) {
                unreadableIn = seen;
                unreadable = &number;
                break;
            }
            // The test stands after the check of the number, so the unit code itself is still
            // examined and only the fields behind it are skipped.
            if (metres)
                break;
        }
    }
    // A damaged perimeter line takes over only when it stands earlier in the file than the
    // unreadable number found above.
    if (const P698RecordSeen* perimeter = reader.firstDamagedPerimeterLine();
        perimeter != nullptr && (unreadableIn == nullptr || perimeter->line < unreadableIn->line)) {
        unreadableIn = perimeter;
        unreadable = &perimeter->numbers.front();
    }
    if (unreadable != nullptr)
        return refuse("P6/98", unreadableIn->line, "\"" + *unreadable + "\" is not a number.");
    if (const P698RecordSeen* units = reader.recordSeen("H0600"))
        if (reader.header.projection.linearUnitFactor <= 0.0)
            return refuse("P6/98", units->line,
                          "the linear unit \"" + units->numbers.back() + "\" is not above 0 metres.");
    // A file without a bin grid is accepted, since its extent and perimeters can still be
    // imported.
    if (!reader.header.hasBinGridDefinition())
        return true;
    for (const P698GridRecord& record : kP698GridRecords) {
        const bool bearing = std::string_view(record.id) == "H1200";
        if (reader.recordSeen(record.id) == nullptr && !(bearing && reader.recordSeen("H1201") != nullptr)) {
            // A record that is absent has no line to point at, so the message is built here and
            // not by refuse.
            errorText_ = "Error reading P6/98 file \"" + filePath_ + "\": its bin grid has no " + record.id +
                         " record (" + record.what + ").";
            return false;
        }
    }
    const BinGridDefinition& g = reader.header.binGridDefinition;
    const struct {
        const char* id;
        double value;
        const char* what;
    } positive[] = {
        {"H1000", g.scaleFactor, "scale factor"},       {"H1100", g.binWidthI, "bin width on the I axis"},
        {"H1150", g.binWidthJ, "bin width on the J axis"}, {"H1300", g.nodeIncrementI, "node increment on the I axis"},
        {"H1350", g.nodeIncrementJ, "node increment on the J axis"},
    };
    // Only records that occur are tested, so an optional one that is absent does not lead to a
    // refusal. The negated comparison also rejects a NaN, which "value <= 0.0" would let through.
    for (const auto& p : positive)
        if (const P698RecordSeen* seen = reader.recordSeen(p.id); seen != nullptr && !(p.value > 0.0))
            return refuse("P6/98", seen->line,
                          std::string("the ") + p.what + " \"" + seen->numbers.front() + "\" is not above 0.");
    return true;
}

// The map yields the perimeters in ascending number, whatever their order in the file.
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
        // Counted before the test, so a position without map coordinates still uses up its number:
        // if the second of five has none, the nodes are numbered 1, 3, 4 and 5.
        ++count;
        if (position.hasMapCoords)
            perimeter.nodes.push_back({count, position.easting, position.northing});
    }
    addPerimeter(std::move(perimeter));
}

// Stores perimeters without a repeated closing node, so A, B, C, A becomes A, B, C with a
// nodeCount of 3. Two nodes or fewer enclose no area and are dropped silently. The callers leave
// nodeCount to this method, which sets it after the closing node is gone.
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
    // The reader is held by reference, so setPx11HeaderReader must not replace it before this
    // import has returned.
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
    return importPx11Header(header);
}

// The order matters: the transformation number found first selects the parameters, the check needs
// both, and the frame uses the same number again. Extent and perimeters do not depend on it and
// are read even when the file has no bin grid.
bool P6Importer::importPx11Header(const Px11Header& header)
{
    findBinGridTransformation(header);
    readBinGridParameters(header);
    if (!checkP611BinGrid(header))
        return false;
    readP611Frame(header);
    readNodeExtent(header);
    readPerimeters(header);
    return true;
}

bool P6Importer::checkP611BinGrid(const Px11Header& header)
{
    // A method record announces a bin grid, so an incomplete set of parameters is an error here.
    // Without such a record the file simply has no grid and passes.
    if (binGridMethodLine_ >= 0 && !binGridFound_) {
        std::string missing;
        // Bit k stands for code BIN_GRID_ORIGIN_I + k, as readBinGridParameters set it; all
        // missing parameters are listed in one message.
        for (std::int32_t k = 0; k < 10; ++k)
            if ((binGridParametersFound_ & (1u << k)) == 0) {
                const std::int32_t code = EPSG::ParameterCode::BIN_GRID_ORIGIN_I + k;
                missing += (missing.empty() ? "\"" : ", \"") + EPSG::parameterName(code) + "\" (" +
                           std::to_string(code) + ")";
            }
        return refuse("P6/11", binGridMethodLine_, "the bin grid transformation gives no " + missing + ".");
    }
    if (!binGridFound_)
        return true;
    // The last record of each code gave its value.
    std::array<const Px11::HC_TransformationParameterDetails*, 10> given{};
    for (const Px11::HC_TransformationParameterDetails& parameter : header.hc.transformationParameterDetails) {
        // The offset from the first code is the slot, 0 to 9. Codes outside the bin-grid range
        // fall outside these bounds and are skipped.
        const std::int32_t slot = parameter.coordinateOperationParameterCode - EPSG::ParameterCode::BIN_GRID_ORIGIN_I;
        if (parameter.coordinateTransformationNumber == binGridTransformationNumber_ && slot >= 0 && slot < 10)
            given[static_cast<std::size_t>(slot)] = &parameter;
    }
    // No pointer is null here: binGridFound_ means that all ten codes occurred for this
    // transformation, and the loop above selects by the same number.
    for (const Px11::HC_TransformationParameterDetails* parameter : given) {
        const std::int32_t code = parameter->coordinateOperationParameterCode;
        if (!parameter->parameterValue.hasValue()) {
            // readBinGridParameters has already accepted the grid by its codes alone, so the flag
            // is taken back before refusing.
            binGridFound_ = false;
            // The record's "Parameter Value", field 8, as the file has it.
            return refuse("P6/11", parameter->lineNumber,
                          "the \"" + parameter->parameterName + "\" value \"" +
                              Utils::trim(csvField(std::string(parameter->lineText.view()), 7)) +
                              "\" is not a number.");
        }
        // Origins and the bearing may be zero or negative; a scale, width or increment may not.
        const bool mustBePositive = code == EPSG::ParameterCode::SCALE_FACTOR_OF_BIN_GRID ||
                                    code == EPSG::ParameterCode::BIN_WIDTH_ON_I_AXIS ||
                                    code == EPSG::ParameterCode::BIN_WIDTH_ON_J_AXIS ||
                                    code == EPSG::ParameterCode::BIN_NODE_INCREMENT_ON_I_AXIS ||
                                    code == EPSG::ParameterCode::BIN_NODE_INCREMENT_ON_J_AXIS;
        if (mustBePositive && !(parameter->parameterValue.getValue() > 0.0)) {
            binGridFound_ = false;
            return refuse("P6/11", parameter->lineNumber,
                          "the \"" + parameter->parameterName + "\" value " +
                              Utils::floatToStr(parameter->parameterValue.getValue()) + " is not above 0.");
        }
    }
    return true;
}

void P6Importer::readP611Frame(const Px11Header& header)
{
    const Px11HeaderRecordsHC& hc = header.hc;
    for (const Px11::HC_CoordinateTransformationDetails& t : hc.coordinateTransformationDetails) {
        if (t.coordinateTransformationNumber != binGridTransformationNumber_)
            continue;
        // The bin grid's transformation can run either way, so the projected side is taken as the
        // map frame. If both or neither are projected, the source is used.
        const bool source = hc.isProjectedCRS(t.sourceCRSNumber) || !hc.isProjectedCRS(t.targetCRSNumber);
        const std::int32_t number = source ? t.sourceCRSNumber : t.targetCRSNumber;
        const std::int32_t code = source ? t.sourceCRSEPSGCode : t.targetCRSEPSGCode;
        gridFrame_.crsCode = code == Px11::PX11_INTEGER_NONE ? 0 : code;
        gridFrame_.crsName = source ? t.sourceCRSName : t.targetCRSName;
        Px11::HC_CoordinateReferenceSystemImplicitIdentification crs;
        // The CRS's own record only fills gaps: a code or name given by the transformation is
        // kept.
        if (hc.findCRSImplicitIdentification(number, crs)) {
            if (gridFrame_.crsCode == 0 && crs.epsgCRSCode != Px11::PX11_INTEGER_NONE)
                gridFrame_.crsCode = crs.epsgCRSCode;
            if (gridFrame_.crsName.empty())
                gridFrame_.crsName = crs.crsName;
        }
        break;
    }
    // The easting origin is a map coordinate, so its unit is that of the map grid. If the
    // parameter is repeated the later one wins, in line with the value readBinGridParameters
    // keeps.
    for (const Px11::HC_TransformationParameterDetails& parameter : hc.transformationParameterDetails)
        if (parameter.coordinateTransformationNumber == binGridTransformationNumber_ &&
            parameter.coordinateOperationParameterCode == EPSG::ParameterCode::BIN_GRID_ORIGIN_EASTING) {
            gridFrame_.unitFactor = px11UnitFactor(hc, parameter.unitCode);
            gridFrame_.unitName = px11UnitName(hc, parameter.unitCode);
        }
}

// The first method record with one of the two bin-grid methods is used and later ones are ignored.
// Its line is kept so that checkP611BinGrid can point to it when parameters are missing.
void P6Importer::findBinGridTransformation(const Px11Header& header)
{
    for (const Px11::HC_CoordinateTransformationMethodDetails& method :
         header.hc.coordinateTransformationMethodDetails) {
        if (method.coordinateOperationMethodCode == EPSG::MethodCode::P6_I_EQUALS_J_PLUS_90
            || method.coordinateOperationMethodCode == EPSG::MethodCode::P6_I_EQUALS_J_MINUS_90) {
            binGridTransformationNumber_ = method.coordinateTransformationNumber;
            binGridMethod_ = method.coordinateOperationMethodCode;
            binGridMethodLine_ = method.lineNumber;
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
        // The value is stored without asking whether there is one; checkP611BinGrid does that
        // afterwards, when it can name the line.
        if (double* slot = binGridSlot(binGridDefinition_, parameter.coordinateOperationParameterCode)) {
            *slot = parameter.parameterValue.getValue();
            found |= 1u << (parameter.coordinateOperationParameterCode - EPSG::ParameterCode::BIN_GRID_ORIGIN_I);
        }
    }
    binGridParametersFound_ = found;
    // All ten bits together make 1023. A mask is used instead of a counter because a repeated code
    // sets the same bit again and cannot make up for a missing one.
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
    // Starting from opposite infinities lets the first value set both limits.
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
    // An axis without any value still has its low limit above its high one. A single value makes
    // them equal, which is a valid extent.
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
    // The pointers refer to records in the header, which outlives this call; grouping them first
    // avoids a pass over all positions for each definition.
    for (const Px11::P6_SurveyPerimeterPositions& position : header.p6.surveyPerimeterPositions)
        byPerimeter[position.perimeterNumber].push_back(&position);
    static const std::vector<const Px11::P6_SurveyPerimeterPositions*> none;
    for (const Px11::P6_M6SurveyPerimeterDefinition& definition : header.p6.m6SurveyPerimeterDefinition) {
        // Side A is preferred when both sides are projected; a perimeter without a projected side
        // has no map coordinates and is skipped.
        const bool onA = crs.isProjectedCRS(definition.crsANumber);
        if (!onA && !crs.isProjectedCRS(definition.crsBNumber))
            continue;
        SurveyPerimeter perimeter;
        perimeter.kind = definition.perimeterType;
        perimeter.name = definition.name;
        // Coordinates come in the order of the CRS's axes.
        const bool northingFirst = crs.hasNorthingFirst(onA ? definition.crsANumber : definition.crsBNumber);
        const auto found = byPerimeter.find(definition.perimeterNumber);
        // A definition without positions uses the shared empty list, so it yields no nodes and
        // addPerimeter drops it.
        for (const Px11::P6_SurveyPerimeterPositions* entry : found == byPerimeter.end() ? none : found->second) {
            const Px11::P6_SurveyPerimeterPositions& position = *entry;
            const Px11::Variant* e = onA ? &position.crsACoordinate1 : &position.crsBCoordinate1;
            const Px11::Variant* n = onA ? &position.crsACoordinate2 : &position.crsBCoordinate2;
            if (northingFirst)
                std::swap(e, n);
            // A position without map coordinates is no vertex.
            if (!e->hasValue() || !n->hasValue())
                continue;
            // Rounding comes before addPerimeter compares the ends: eastings of 1000.001 and
            // 1000.004 both become 1000.00, and with equal northings the last node counts as the
            // closing one.
            perimeter.nodes.push_back(
                {position.pointNumber, Utils::roundTo(e->getValue(), 2), Utils::roundTo(n->getValue(), 2)});
        }
        addPerimeter(std::move(perimeter));
    }
}

void installP6Importer()
{
    // Each call of the factory makes a new importer, so the results of one file do not mix with
    // those of another.
    setP6ImporterFactory([](const std::string& path) { return std::make_unique<P6Importer>(path); });
}

}  // namespace Domain

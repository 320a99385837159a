/*
 * Keeps two lists of points, one per CRS of a chosen pair, and turns them from grid texts into
 * numbers, across to the other CRS and back into texts. A caller sets the CRSs, parses one side,
 * converts forward or backward and formats both sides. Parsing stores values in radians and CRS
 * axis units along with the problems it met. Conversion reads those points, fills the opposite
 * list and records the failed rows and the report data. The operation chain is built anew for
 * every conversion, with the project's own operations preferred where they fit the pair. Row
 * positions tie texts, points and problems together, so a bad or empty row still takes its place
 * in the lists.
 */
#include "geodesy/converter/CoordConverter.h"

#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/UOM.h"
#include "foundation/AngleUtils.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextEncoding.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/projections/ProjectionFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Domain {

using EPSG::CoordRefSys;
using EPSG::EPSG_DB;
using EPSG::SimpleFilter;

namespace {

// Indexed by the column number of a CoordProblem. The angle columns are 0 and 1 and the grid
// columns 2 and 3, an order that parseSide and convert both count on.
constexpr const char* kColumnNames[4] = {"Latitude", "Longitude", "Easting", "Northing"};

// The unit of the CRS's first (axis 1) or second (axis 2) axis; null when
// it is not resolved.
const EPSG::UOM* axisUnit(const CoordRefSys* crs, int axis)
{
    // Callers take null to mean that the number is used as it stands, without a unit conversion.
    if (crs == nullptr || crs->coordSys == nullptr)
        return nullptr;
    const EPSG::CoordAxis* a = axis == 1 ? crs->coordSys->axis1 : crs->coordSys->axis2;
    return a != nullptr ? a->uom : nullptr;
}

// A number text, or nothing: the decimal text of the program's number
// format with surrounding blanks.
bool readNumber(std::string_view text, double& value)
{
    // NaN serves as the mark of an unreadable text, because 0 or any other default could be a real
    // coordinate.
    value = Utils::strToFloatDef(text, std::numeric_limits<double>::quiet_NaN());
    return !std::isnan(value);
}

// The whole number of a fixed field of digits, blanks allowed before them.
bool readDigits(std::u32string_view field, int& value)
{
    value = 0;
    bool digit = false;
    for (char32_t c : field) {
        // A blank is accepted only before the first digit: "  5" reads as 5, while "5 1" is
        // refused. A field of blanks alone ends with digit still false and is refused too.
        if (c == U' ' && !digit)
            continue;
        if (c < U'0' || c > U'9')
            return false;
        value = value * 10 + static_cast<int>(c - U'0');
        digit = true;
    }
    return digit;
}

// The seconds field: a decimal number up to the first character that cannot
// continue it, as the 17-column layout is read.
bool readSeconds(std::u32string_view field, double& value)
{
    // Only ASCII digits and a single point are collected, which makes the narrowing to char
    // lossless. For the field 26.640" the loop stops at the quote and 26.640 is read. A sign ends
    // the loop at once and leaves no digit, so the field fails.
    std::string number;
    bool point = false;
    bool digit = false;
    std::size_t i = 0;
    while (i < field.size() && field[i] == U' ')
        ++i;
    for (; i < field.size(); ++i) {
        const char32_t c = field[i];
        if (c >= U'0' && c <= U'9') {
            digit = true;
        } else if (c == U'.' && !point) {
            point = true;
        } else {
            break;
        }
        number += static_cast<char>(c);
    }
    return digit && readNumber(number, value);
}

// Reads fields by position: degrees in columns 0 to 2, minutes in 5 and 6, seconds from 9, the
// hemisphere letter in 16. In 051° 30' 26.640"N these give 51, 30, 26.640 and N. The value is
// written only on success.
bool readDmsh(std::string_view text, Utils::AngleAxis axis, double& degrees)
{
    // Positions are counted in code points, since the degree sign takes two bytes in UTF-8 and
    // would shift every later field by one.
    std::u32string cps = Utils::toCodePoints(text);
    while (!cps.empty() && cps.back() == U' ')
        cps.pop_back();
    // Trailing blanks are gone by now, so 16 characters mean a text without a letter and 17 one
    // with a letter. The lower bound also guarantees that the three substr calls below stay inside
    // the text.
    if (cps.size() < 16 || cps.size() > 17)
        return false;
    const std::u32string_view view(cps);
    int deg = 0;
    int min = 0;
    double sec = 0.0;
    if (!readDigits(view.substr(0, 3), deg) || !readDigits(view.substr(5, 2), min) ||
        !readSeconds(view.substr(9, 7), sec))
        return false;
    // The digit readers accept no sign, so only the upper bounds need a test. The range of the
    // whole angle is tested by parseSide.
    if (min >= 60 || sec >= 60.0)
        return false;
    char letter = ' ';
    if (cps.size() == 17) {
        const char32_t c = cps[16];
        // The letter has to belong to the axis, so a longitude such as 002° 59' 55.109"E pasted
        // into the latitude column is refused instead of being read as a latitude.
        const bool ok = axis == Utils::AngleAxis::Latitude ? (c == U'N' || c == U'n' || c == U'S' || c == U's')
                                  : (c == U'E' || c == U'e' || c == U'W' || c == U'w');
        if (!ok)
            return false;
        letter = static_cast<char>(c);
    }
    degrees = Utils::dmsToDegreesReal(deg, min, sec, letter);
    return true;
}

}  // namespace

// When the database cannot be opened, the constructor stops before choosing any CRS. Otherwise it
// picks a starting pair so that a conversion can be tried at once.
CoordConverter::CoordConverter(const std::string& databasePath, const std::string& dataFolder)
    : dataFolder_(dataFolder)
{
    epsgDB_ = EPSG_DB::openWorkingDB(databasePath, "", true);
    if (!epsgDB_ || epsgDB_->hasError()) {
        initError_ = true;
        return;
    }
    auto& crsDAO = epsgDB_->coordRefSysDAO();
    crsDAO.summaries(crsSummaries_);

    std::vector<EPSG::EntitySummary> projected;
    crsDAO.summaries(projected, SimpleFilter(SimpleFilter::PROJECTED_CRS));
    // With a projected CRS present, the first one becomes the target and the first WGS 84
    // geographic CRS the source. Without any, the first two entries of the full list are used as
    // source and target.
    if (!projected.empty()) {
        targetCRS_ = crsDAO.getByCode(projected.front().code);
        std::vector<EPSG::EntitySummary> geographic;
        crsDAO.summaries(geographic, SimpleFilter(SimpleFilter::GEOGRAPHIC_CRS));
        for (const EPSG::EntitySummary& summary : geographic) {
            if (summary.isWGS84()) {
                sourceCRS_ = crsDAO.getByCode(summary.code);
                break;
            }
        }
        // Reached with no source when the database lists no WGS 84 CRS or the listed one did not
        // load. The target's own base then gives a pair that needs no datum step.
        if (sourceCRS_ == nullptr && targetCRS_ != nullptr)
            sourceCRS_ = targetCRS_->baseGeographicCRS();
        return;
    }
    if (!crsSummaries_.empty())
        sourceCRS_ = crsDAO.getByCode(crsSummaries_[0].code);
    if (crsSummaries_.size() > 1)
        targetCRS_ = crsDAO.getByCode(crsSummaries_[1].code);
}

CoordConverter::~CoordConverter() = default;

// Code 0 deselects the CRS, and so does any code while the database is unusable. Points already
// parsed are not recalculated: their eastings and northings stay in the axis units of the CRS they
// were parsed with until the rows are parsed again.
void CoordConverter::setSourceCRS(std::int32_t code)
{
    sourceCRS_ = code != 0 && epsgDB_ && !initError_ ? epsgDB_->coordRefSysDAO().getByCode(code) : nullptr;
}

void CoordConverter::setTargetCRS(std::int32_t code)
{
    targetCRS_ = code != 0 && epsgDB_ && !initError_ ? epsgDB_->coordRefSysDAO().getByCode(code) : nullptr;
}

// Returns 0 when no CRS is selected, the same value that setSourceCRS takes to deselect one.
std::int32_t CoordConverter::sourceCRSCode() const
{
    return sourceCRS_ != nullptr ? sourceCRS_->code : 0;
}

std::int32_t CoordConverter::targetCRSCode() const
{
    return targetCRS_ != nullptr ? targetCRS_->code : 0;
}

bool CoordConverter::isSourceProjected() const
{
    return sourceCRS_ != nullptr && sourceCRS_->isProjected();
}

bool CoordConverter::isTargetProjected() const
{
    return targetCRS_ != nullptr && targetCRS_->isProjected();
}

// Format 0 gives decimal degrees with 7 decimals, any other value the degree, minute and second
// layout. An angle of 51.5074 degrees becomes 51.5074000 or 051° 30' 26.640"N.
std::string CoordConverter::formatAngle(double radians, Utils::AngleAxis axis, int degreeFormat)
{
    if (degreeFormat == 0)
        return Utils::formatFixed(radians * RAD_TO_DEG, 7);
    // The widths, separators and decimals here fix the columns that readDmsh cuts out by position.
    // Changing one of them without the other would make the program's own output unreadable to it.
    const Utils::AngleLayout layout{Utils::AngleComponent::Seconds, 3, 3, {"\xC2\xB0 ", "' ", "\""},
                                    Utils::AngleIndicator::LetterAfter, Utils::AngleFill::Zeros,
                                    Utils::POSITION_STEPS};
    // Rounding has to come before the zero test below: a value such as -0.0001 seconds is not zero
    // itself and only becomes so at three decimals.
    Utils::AngleParts parts =
        Utils::roundAngle(radians * RAD_TO_DEG, axis, layout.trailing, layout.decimals, layout.rounding);
    // What rounds to zero has no hemisphere, as "-0.0000000" is written 0.
    if (parts.deg == 0.0 && parts.min == 0.0 && parts.sec == 0.0)
        parts.letter = Utils::hemisphereLetter(0.0, axis);
    return Utils::angleText(parts, layout);
}

// On failure radians keeps its former value. Nothing here limits the angle, so 95 degrees as a
// latitude is read successfully and left for the caller to refuse.
bool CoordConverter::parseAngle(std::string_view text, Utils::AngleAxis axis, int degreeFormat, double& radians)
{
    double degrees = 0.0;
    const bool ok = degreeFormat == 0 ? readNumber(text, degrees) : readDmsh(text, axis, degrees);
    if (ok)
        radians = degrees * DEG_TO_RAD;
    return ok;
}

// Builds one point per row, whatever the texts hold. Unreadable values do not make it fail: they
// are listed in problems and the result is still true. Only a missing CRS gives false, and then
// points and problems keep their earlier contents.
bool CoordConverter::parseSide(const std::vector<CoordStr>& rows, const CoordRefSys* crs, int side,
                               std::vector<Coord>& points, std::vector<CoordProblem>& problems,
                               std::string& errorText) const
{
    if (crs == nullptr) {
        errorText = SELECT_BOTH_CRS;
        return false;
    }
    // With metric set, grid values are typed in the base unit and stored in the unit of the CRS
    // axis, the form in which the projections take them. A null entry leaves the typed number
    // unchanged.
    const EPSG::UOM* units[2] = {metric ? axisUnit(crs, 1) : nullptr, metric ? axisUnit(crs, 2) : nullptr};
    std::vector<Coord> parsed;
    std::vector<CoordProblem> found;
    parsed.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const CoordStr& texts = rows[row];
        Coord& point = parsed.emplace_back();
        struct Field {
            const std::string& text;
            double& value;
            bool& given;
        };
        // The order has to match kColumnNames, as the loop index picks the name, the axis and the
        // unit. The references let the loop write straight into the point.
        const Field fields[4] = {{texts.latitude, point.latitude, point.hasLatitude},
                                 {texts.longitude, point.longitude, point.hasLongitude},
                                 {texts.easting, point.easting, point.hasEasting},
                                 {texts.northing, point.northing, point.hasNorthing}};
        for (int column = 0; column < 4; ++column) {
            const Field& field = fields[column];
            const std::string& text = field.text;
            // An empty text is an absent value and not a problem: its flag stays false, and
            // convert decides whether the row is complete.
            if (text.empty())
                continue;
            bool ok = false;
            const char* outOfRange = nullptr;
            if (column < 2) {
                const Utils::AngleAxis axis = column == 0 ? Utils::AngleAxis::Latitude : Utils::AngleAxis::Longitude;
                ok = parseAngle(text, axis, degreeFormat, field.value);
                // Beyond a pole or the antimeridian the conversion would give
                // another place.
                const double limit = column == 0 ? 90.0 : 180.0;
                // The allowance of 1e-9 degrees absorbs the rounding of the trip through radians,
                // so that exactly 90 or 180 passes. It is far below the last digit of either
                // format: 090° 00' 00.001"N is about 2.8e-7 degrees too far and is refused.
                if (ok && std::abs(field.value * RAD_TO_DEG) > limit + 1e-9) {
                    ok = false;
                    outOfRange = column == 0 ? "\" is out of range: a latitude is from -90 to 90 degrees"
                                             : "\" is out of range: a longitude is from -180 to 180 degrees";
                }
            } else {
                ok = readNumber(text, field.value);
                if (ok && units[column - 2] != nullptr)
                    field.value = units[column - 2]->fromBase(field.value);
            }
            // Takes both unreadable and out-of-range values; the latter bring their own reason,
            // which goes before the format messages.
            if (!ok) {
                const bool dmsh = column < 2 && degreeFormat != 0;
                const char* why = outOfRange ? outOfRange
                                  : !dmsh    ? "\" is not a number"
                                  : column == 0 ? "\" is not a DMSH text such as 051\xC2\xB0 30' 26.640\"N"
                                                : "\" is not a DMSH text such as 002\xC2\xB0 59' 55.109\"E";
                // An out-of-range angle has already been stored in the point, so it is wiped here,
                // and the flag stays unset.
                field.value = 0.0;
                // The row is counted from 0 in the record, for lookups by convert, and from 1 in
                // the text shown to the user.
                found.push_back({side, static_cast<int>(row), column,
                                 "Coordinate Reference System " + std::to_string(side) + ", row " +
                                     std::to_string(row + 1) + ", column " + kColumnNames[column] + ": \"" + text +
                                     why});
                continue;
            }
            field.given = true;
        }
    }
    // The results replace the old lists in one go at the end, so points and problems always come
    // from the same set of rows.
    points = std::move(parsed);
    problems = std::move(found);
    return true;
}

bool CoordConverter::parseSourceCoordinates(const std::vector<CoordStr>& rows, std::string& errorText)
{
    return parseSide(rows, sourceCRS_, 1, sourceCoords_, sourceProblems_, errorText);
}

bool CoordConverter::parseTargetCoordinates(const std::vector<CoordStr>& rows, std::string& errorText)
{
    return parseSide(rows, targetCRS_, 2, targetCoords_, targetProblems_, errorText);
}

// Gives one text row per point, with empty texts for values whose flag is unset. The metric
// conversion is the reverse of the one in parseSide, so a parsed value comes back in the unit it
// was typed in.
void CoordConverter::formatCoordinates(const std::vector<Coord>& points, const CoordRefSys* crs,
                                       std::vector<CoordStr>& rows) const
{
    rows.clear();
    rows.reserve(points.size());
    const bool projected = crs != nullptr && crs->isProjected();
    const EPSG::UOM* eastUnit = metric && projected ? axisUnit(crs, 1) : nullptr;
    const EPSG::UOM* northUnit = metric && projected ? axisUnit(crs, 2) : nullptr;
    for (const Coord& point : points) {
        CoordStr& row = rows.emplace_back();
        if (point.hasLatitude)
            row.latitude = formatAngle(point.latitude, Utils::AngleAxis::Latitude, degreeFormat);
        if (point.hasLongitude)
            row.longitude = formatAngle(point.longitude, Utils::AngleAxis::Longitude, degreeFormat);
        // For a geographic CRS, or none, the grid columns stay empty even if the point carries
        // grid values.
        if (!projected)
            continue;
        if (point.hasEasting)
            row.easting = Utils::formatFixed(eastUnit ? eastUnit->toBase(point.easting) : point.easting, 3);
        if (point.hasNorthing)
            row.northing =
                Utils::formatFixed(northUnit ? northUnit->toBase(point.northing) : point.northing, 3);
    }
}

void CoordConverter::formatSourceCoordinates(std::vector<CoordStr>& rows) const
{
    formatCoordinates(sourceCoords_, sourceCRS_, rows);
}

void CoordConverter::formatTargetCoordinates(std::vector<CoordStr>& rows) const
{
    formatCoordinates(targetCoords_, targetCRS_, rows);
}

bool CoordConverter::convertForward(std::string& errorText)
{
    return convert(true, errorText);
}

bool CoordConverter::convertBackward(std::string& errorText)
{
    return convert(false, errorText);
}

// Converts row by row from one side to the other and overwrites the points of the output side.
// True does not mean that every row was converted: incomplete rows and failed inverse projections
// are listed in failedRows_ and the loop goes on.
bool CoordConverter::convert(bool forward, std::string& errorText)
{
    // The constructor and the setters take a CRS only from an opened database, so this test also
    // keeps chain from being reached without one.
    if (sourceCRS_ == nullptr || targetCRS_ == nullptr) {
        errorText = SELECT_BOTH_CRS;
        return false;
    }
    lastForward_ = forward;
    failedRows_.clear();
    // The input is not const because the latitude and longitude computed for projected points are
    // written back into it for display.
    std::vector<Coord>& input = forward ? sourceCoords_ : targetCoords_;
    std::vector<Coord>& output = forward ? targetCoords_ : sourceCoords_;
    const CoordRefSys* inCRS = forward ? sourceCRS_ : targetCRS_;
    const CoordRefSys* outCRS = forward ? targetCRS_ : sourceCRS_;
    // Cleared before the chain is built, so a pair without a usable chain leaves the output side
    // empty instead of showing results of an earlier pair.
    output.clear();

    bool projects = false;
    // The pointer is never null: chain returns an object on each of its paths and reports failure
    // through the object's error flag.
    const std::unique_ptr<EPSG::CustomConcatenatedOperation> chained = chain(inCRS, outCRS, projects);
    EPSG::CustomConcatenatedOperation& operation = *chained;
    if (operation.hasError()) {
        errorText = operation.errorText();
        return false;
    }
    const bool inProjected = inCRS->isProjected();
    const bool outProjected = outCRS->isProjected();
    // The inverse that shows the input's latitude and longitude; without
    // one, no projected input point is usable.
    std::unique_ptr<EPSG::Projection> projection;
    // This projection is separate from those inside the operation, whose latitude and longitude
    // come out on the output CRS's datum. If it cannot be created, every row with both grid values
    // is marked as failed.
    if (inProjected) {
        std::string reason;
        projection = EPSG::createProjection(inCRS, reason);
    }
    output.reserve(input.size());
    for (std::size_t row = 0; row < input.size(); ++row) {
        Coord& point = input[row];
        const int side = forward ? 1 : 2;
        // Column -1 marks the row as a whole, as opposed to a single value.
        const auto fail = [&] {
            failedRows_.push_back({side, static_cast<int>(row), -1,
                                   "Coordinate Reference System " + std::to_string(side) + ", row " +
                                       std::to_string(row + 1) + ": " + POINT_FAILED});
        };
        // An incomplete input gives an empty point; half a pair is marked
        // at the missing value, a row left empty is not.
        const std::vector<CoordProblem>& unread = forward ? sourceProblems_ : targetProblems_;
        // A row that parseSide has already reported is not reported again: the value was typed but
        // refused, and calling it missing would mislead.
        const bool unreadable = std::any_of(unread.begin(), unread.end(),
                                            [&](const CoordProblem& p) { return p.row == static_cast<int>(row); });
        // The column argument is the first of the pair. With an easting but no northing, column 2
        // becomes 3 and the message names Northing; with only a northing it stays at 2. Both
        // present or both absent adds nothing.
        const auto incomplete = [&](bool first, bool second, int column) {
            if (first == second || unreadable)
                return;
            const int missing = first ? column + 1 : column;
            failedRows_.push_back({side, static_cast<int>(row), missing,
                                   "Coordinate Reference System " + std::to_string(side) + ", row " +
                                       std::to_string(row + 1) + ": " + kColumnNames[missing] + " is missing"});
        };
        bool usable = false;
        if (inProjected) {
            double lat = 0.0;
            double lon = 0.0;
            const bool complete = point.hasEasting && point.hasNorthing;
            incomplete(point.hasEasting, point.hasNorthing, 2);
            usable = complete && projection && projection->inverseFromCRSUnits(point.easting, point.northing, lat, lon);
            if (usable) {
                point.latitude = lat;
                point.longitude = lon;
                point.hasLatitude = point.hasLongitude = true;
            } else if (complete) {
                fail();
            }
        } else {
            usable = point.hasLatitude && point.hasLongitude;
            incomplete(point.hasLatitude, point.hasLongitude, 0);
        }
        Coord result;
        // An unusable row skips this block but still pushes an empty result, which keeps output
        // rows level with input rows.
        if (usable) {
            // Copies are passed because the conversion overwrites its arguments with values of the
            // output CRS, while the input point has to keep its own.
            double lat = point.latitude;
            double lon = point.longitude;
            double height = 0.0;
            double easting = point.easting;
            double northing = point.northing;
            double convergence = 0.0;
            double scale = 1.0;
            operation.clearError();
            // A point that fails stops the conversion; the points before it
            // stay converted.
            if (!operation.convert(lat, lon, height, easting, northing, convergence, scale)) {
                // The output is then shorter than the input, and the report fields below keep the
                // values of the last conversion that completed.
                errorText = POINT_FAILED;
                return false;
            }
            result.latitude = lat;
            result.longitude = lon;
            result.hasLatitude = result.hasLongitude = true;
            if (outProjected) {
                result.easting = easting;
                result.northing = northing;
                result.hasEasting = result.hasNorthing = true;
            }
        }
        output.push_back(result);
    }
    // The report follows the direction that was run: after a backward conversion its source is the
    // CRS selected as target.
    reportAvailable_ = true;
    reportSourceCRS_ = inCRS;
    reportTargetCRS_ = outCRS;
    reportTransformations_ = operation.describePath();
    reportProjectOperation_ = projects;
    return true;
}

// Tries the project's route through WGS 84 first, then a path search over all datum operations
// with the project's transformation put in front. projects tells whether the project's choice is
// really used, not merely that one is configured.
std::unique_ptr<EPSG::CustomConcatenatedOperation> CoordConverter::chain(const CoordRefSys* inCRS,
                                                                          const CoordRefSys* outCRS,
                                                                          bool& projects) const
{
    projects = false;
    auto& dao = epsgDB_->coordOpDAO();
    const ProjectOperation& p = projectOperation_;
    // The code of the geographic CRS beneath a CRS, its own code when it has no base, and 0 for
    // null.
    const auto baseOf = [](const CoordRefSys* crs) {
        const CoordRefSys* base = crs != nullptr ? crs->baseGeographicCRS() : nullptr;
        return base != nullptr ? base->code : crs != nullptr ? crs->code : 0;
    };
    auto& crsDAO = epsgDB_->coordRefSysDAO();
    const CoordRefSys* primary = p.primaryCRS != 0 ? crsDAO.getByCode(p.primaryCRS) : nullptr;
    const CoordRefSys* secondary = p.secondaryCRS != 0 ? crsDAO.getByCode(p.secondaryCRS) : nullptr;
    const bool projectPair = primary != nullptr && secondary != nullptr &&
                             ((inCRS->code == primary->code && outCRS->code == secondary->code) ||
                              (inCRS->code == secondary->code && outCRS->code == primary->code));
    // Applies in either direction of the project's pair, but only when both CRSs rest on the same
    // geographic CRS, the case for which the operation class offers its round trip. If either
    // operation cannot be found, the ordinary search below is used.
    if (p.throughWGS84 && projectPair && baseOf(primary) == baseOf(secondary)) {
        EPSG::CoordOp* toWGS84 = p.primaryWGS84Operation != 0 ? dao.getByCode(p.primaryWGS84Operation) : nullptr;
        EPSG::CoordOp* fromWGS84 = p.secondaryWGS84Operation != 0 ? dao.getByCode(p.secondaryWGS84Operation) : nullptr;
        if (toWGS84 != nullptr && fromWGS84 != nullptr) {
            projects = true;
            // The route lists the operations in the order of travel. Leaving from the primary CRS,
            // its operation comes first; leaving from the secondary, the two change places.
            std::vector<EPSG::CoordOp*> route{toWGS84, fromWGS84};
            if (inCRS->code != primary->code)
                std::swap(route[0], route[1]);
            return std::make_unique<EPSG::CustomConcatenatedOperation>(route, inCRS, outCRS, dataFolder_, true);
        }
    }
    std::vector<EPSG::CoordOp*> operations;
    dao.getAll(operations, SimpleFilter(SimpleFilter::DATUM_OPERATIONS));
    // The project's transformation first: among the shortest chains the
    // first in candidate order wins.
    EPSG::CoordOp* chosen = p.transformation != 0 && !p.throughWGS84 ? dao.getByCode(p.transformation) : nullptr;
    const int inBase = baseOf(inCRS);
    const int outBase = baseOf(outCRS);
    // Base CRSs are compared here, not the CRSs themselves, so the project's transformation also
    // serves other projected CRSs on the same two datums. Equal bases are excluded because they
    // need no datum step.
    const bool projectBases = primary != nullptr && secondary != nullptr && inBase != outBase &&
                              ((inBase == baseOf(primary) && outBase == baseOf(secondary)) ||
                               (inBase == baseOf(secondary) && outBase == baseOf(primary)));
    if (chosen != nullptr && projectBases) {
        // Taking it out first avoids listing it twice, and inserting it afterwards adds it even if
        // the filter did not return it.
        operations.erase(std::remove(operations.begin(), operations.end(), chosen), operations.end());
        operations.insert(operations.begin(), chosen);
    }
    auto result = std::make_unique<EPSG::CustomConcatenatedOperation>(operations, inCRS, outCRS, dataFolder_, false);
    if (chosen != nullptr && projectBases && !result->hasError()) {
        // Being first among the candidates only settles ties between chains of equal length. If
        // the chosen operation leads elsewhere and another one joins the two bases directly, that
        // single step wins, so the chain has to be examined before projects is set.
        const std::vector<TransformationSummary> steps = result->describePath();
        projects = !steps.empty() && steps.front().operation.code == chosen->code;
    }
    return result;
}

// Builds the chain that convertForward would use for the selected pair, without touching points or
// report data. On failure steps is empty and errorText gives the reason.
bool CoordConverter::pairOperations(std::vector<TransformationSummary>& steps, bool& projects,
                                    std::string& errorText) const
{
    steps.clear();
    projects = false;
    if (sourceCRS_ == nullptr || targetCRS_ == nullptr) {
        errorText = SELECT_BOTH_CRS;
        return false;
    }
    const std::unique_ptr<EPSG::CustomConcatenatedOperation> chained = chain(sourceCRS_, targetCRS_, projects);
    if (chained->hasError()) {
        errorText = chained->errorText();
        return false;
    }
    steps = chained->describePath();
    return true;
}

}  // namespace Domain

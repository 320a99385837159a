/*
 * Holds the groundwork that a 3D line walk builds on: checking the input, moving a cursor with its
 * corner points over the grid, and numbering and naming the finished sail lines. Validation ends
 * by setting halfSpread and spStep, and placeFront and stepCursor work from those two vectors, so
 * it has to succeed before the cursor is used. The cursor methods leave their latest displacement
 * in the shared member step, corrected from grid to ground length where the project asks for it.
 * Perimeter tests go through indexes that are built on first use and dropped together. Naming
 * comes last, because it reads the sail lines and the CMP lines they link to.
 */
#include "preplot/PreplotProcessor3DCommon.h"

#include "foundation/Logger.h"

#include "foundation/NumericUtils.h"
#include "obn/OBNModuleData.h"
#include "preplot/PreplotData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace Domain {

namespace {

// U and V are absent from the capitals, which leaves 24 of them plus 26 small letters.
// NUM_SUFFIX_LETTERS must change together with this string, since it bounds the indexes into it.
constexpr char SUFFIX_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int NUM_SUFFIX_LETTERS = 50;

double length(const coord_struct& v) { return std::hypot(v.x, v.y); }

}  // namespace

bool PreplotProcessor3DCommon::compute()
{
    const bool ok = computeSailLines();
    if (ok)
        computeGeographicCoordinates();
    return ok;
}

// Names a single line by the numbering mode, without a duplicate suffix; lineNumberWidth must
// already be set.
void PreplotProcessor3DCommon::processLine(PreplotLine& line) { formatLineName(line, true); }

// Maps a running count to letters: 0 gives A, 20 gives W because U and V are skipped, 49 gives z,
// 50 gives AA and 100 gives BA. A negative count gives no suffix.
std::string PreplotProcessor3DCommon::duplicateSuffix(int count)
{
    if (count < 0)
        return {};
    if (count < NUM_SUFFIX_LETTERS)
        return std::string(1, SUFFIX_LETTERS[count]);
    // The modulo keeps k within 0 to 2499, so both letter indexes stay inside the table.
    const int k = (count - NUM_SUFFIX_LETTERS) % (NUM_SUFFIX_LETTERS * NUM_SUFFIX_LETTERS);
    return std::string{SUFFIX_LETTERS[k / NUM_SUFFIX_LETTERS], SUFFIX_LETTERS[k % NUM_SUFFIX_LETTERS]};
}

bool PreplotProcessor3DCommon::gridMode() const
{
    return data->project.shot_points.distanceMode() == App::DistanceMode::Grid;
}
bool PreplotProcessor3DCommon::iAxisInline() const { return data->project.bin_grid.iaxis_inline; }

double PreplotProcessor3DCommon::alongIncrement() const
{
    const BinGridParms& bg = data->project.bin_grid;
    return bg.iaxis_inline ? bg.i_inc : bg.j_inc;
}

// A stop can arrive through the processor's own flag or through the one in the shared data, so
// loops have to poll both.
bool PreplotProcessor3DCommon::jobAborted() const { return isAborted() || data->aborted.load(); }

// Validation -----------------------------------------------------------------

bool PreplotProcessor3DCommon::validate()
{
    if (!validatePolygons() || !checkValues())
        return false;
    computeHalfSpread();
    logInfo("Computing sail lines");
    logInfo("Line");
    return true;
}

bool PreplotProcessor3DCommon::checkValues()
{
    // Written as a negated comparison so that NaN is rejected too; the second test catches
    // infinity.
    if (!(data->sailLineSeparation > 0.0) || !std::isfinite(data->sailLineSeparation)) {
        addError("sail line separation must be a positive value");
        return false;
    }
    if (!PreplotProcessor::checkValues())
        return false;
    // Without a perimeter the run stops at it, and says it has no line.
    if (data->surveyPolygon.numNodes() < 3)
        return true;
    std::string text;
    if (!checkBinGrid(data->surveyExtents.i_span, data->surveyExtents.j_span, data->project.bin_grid.bin_wid, text)) {
        addError(text);
        return false;
    }
    return true;
}

bool PreplotProcessor3DCommon::validatePolygons()
{
    const int vertices = data->surveyPolygon.numNodes();
    if (!data->project.isOBN()) {
        if (vertices < 3) {
            logInfo("Number of survey polygon vertices is less than 3");
            return false;
        }
        return true;
    }
    // The OBN branch gathers its failures instead of returning at the first one, so a single run
    // reports the source polygon and every bad receiver polygon.
    bool ok = true;
    if (vertices < 3) {
        logInfo("Number of source polygon vertices is less than 3");
        ok = false;
    }
    if (data->obnData) {
        const PreplotPolygonVec& receivers = data->obnData->receiverPerimeters;
        for (std::size_t k = 0; k < receivers.size(); ++k)
            if (receivers[k].numNodes() < 3) {
                logInfo("Number of receiver polygon vertices is less than 3 for receiver polygon " +
                        std::to_string(k + 1));
                ok = false;
            }
    }
    return ok;
}

bool PreplotProcessor3DCommon::checkBinGrid(double widthI, double widthJ, double binWidth, std::string& text) const
{
    const double across = iAxisInline() ? widthJ : widthI;
    if (across >= binWidth)
        return true;
    if (data->project.bin_grid.definitionSource() != App::AutoManual::Automatic) {
        text = "Binning grid does not contain the polygon\n\nCheck binning grid origin coordinates or set source to "
               "automatic";
    } else {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer,
                      "Polygon is %.0fm wide but CMP separation is %.0fm\n\nDecrease source separation", across,
                      binWidth);
        text = buffer;
    }
    return false;
}

// Derives the two grid vectors of the walk: half the band across the line and one shot interval
// along it. Both must be recomputed if an azimuth, the separation or the shot interval changes.
void PreplotProcessor3DCommon::computeHalfSpread()
{
    const coord_struct across = unit(data->crossLineAzimuth);
    const coord_struct along = unit(data->lineAzimuth);
    // The band is cut 0.01 short on each side, so bands one separation apart do not share an edge.
    // A separation of 100 gives 49.99 per side and a gap of 0.02.
    const double half = data->sailLineSeparation / 2.0 - 0.01;
    halfSpread = {across.x * half, across.y * half};
    const double P = lengths().shotIntervalGrid;
    spStep = {along.x * P, along.y * P};
}

int PreplotProcessor3DCommon::crossingCode(const poly_node_struct& a, const poly_node_struct& b,
                                           const PolyNodeVec& polygon)
{
    return Utils::segmentCrossingCode(a, b, polygon);
}

// Builds both indexes together from the current polygons. Replacing them invalidates any reference
// handed out earlier by surveyPerimeter or exclusionPerimeters, as does dropPerimeterIndex.
void PreplotProcessor3DCommon::indexPerimeters()
{
    surveyTests = std::make_unique<App::IndexedPolygon>(data->surveyPolygon.nodes, data->polygonSearch);
    exclusionTests = std::make_unique<App::IndexedPolygonSet>(data->exclusionPolygons, data->polygonSearch);
}

void PreplotProcessor3DCommon::dropPerimeterIndex()
{
    surveyTests.reset();
    exclusionTests.reset();
}

const App::IndexedPolygon& PreplotProcessor3DCommon::surveyPerimeter()
{
    if (!surveyTests)
        indexPerimeters();
    return *surveyTests;
}

const App::IndexedPolygonSet& PreplotProcessor3DCommon::exclusionPerimeters()
{
    if (!exclusionTests)
        indexPerimeters();
    return *exclusionTests;
}

// The cursor -----------------------------------------------------------------

coord_struct PreplotProcessor3DCommon::groundScaled(double E, double N, const coord_struct& g, double wanted)
{
    if (gridMode() || wanted == 0.0)
        return g;
    const double ground = groundDistance(E, N, E + g.x, N + g.y);
    if (!(ground > 0.0))
        return g;
    const double f = wanted / ground;
    return {g.x * f, g.y * f};
}

// Only fills step with the combined offset; the cursor and its corner points stay where they are
// until moveCursor is called.
void PreplotProcessor3DCommon::offsetCursor(double across, double along)
{
    const coord_struct b = unit(data->crossLineAzimuth);
    const coord_struct a = unit(data->lineAzimuth);
    const coord_struct g{b.x * across + a.x * along, b.y * across + a.y * along};
    step = groundScaled(cursor.x, cursor.y, g, length(g));
}

// Sets the two ends of the front line, A on the negative across side and B on the positive. Each
// half is scaled by itself, since the ground correction can differ between the two directions.
// Afterwards step holds the B half, not a move along the line.
void PreplotProcessor3DCommon::placeFront()
{
    const double half = length(halfSpread);
    step = groundScaled(cursor.x, cursor.y, {-halfSpread.x, -halfSpread.y}, half);
    Utils::setPolyNode(frontA, cursor.x + step.x, cursor.y + step.y);
    step = groundScaled(cursor.x, cursor.y, halfSpread, half);
    Utils::setPolyNode(frontB, cursor.x + step.x, cursor.y + step.y);
}

// Moves by n shot intervals, backwards when n is negative. The interval is scaled at the starting
// position and then multiplied, so a large n uses one correction for the whole move.
void PreplotProcessor3DCommon::stepCursor(double n)
{
    step = groundScaled(cursor.x, cursor.y, spStep, lengths().shotIntervalGrid);
    moveCursor(n * step.x, n * step.y);
}

void PreplotProcessor3DCommon::moveCursor(double dE, double dN)
{
    cursor.x += dE;
    cursor.y += dN;
    // The corner points shift by the same amount as the cursor, which keeps the band rigid; its
    // width is not rescaled here, only when the corners are placed again.
    for (poly_node_struct* p : {&frontA, &frontB, &backA, &backB, &leadA, &leadB}) {
        p->x += dE;
        p->y += dN;
    }
}

// Steps back one shot interval at a time until the front line neither crosses the survey perimeter
// nor has an end that is not outside it. If it is already clear, nothing moves or is counted.
// False means the limit or an abort stopped the walk, with the cursor left where it was then.
bool PreplotProcessor3DCommon::walkBackToPerimeter(std::int64_t& counter, std::int64_t limit)
{
    const App::IndexedPolygon& survey = surveyPerimeter();
    while (survey.crossingCode(frontA, frontB) != 0 || survey.pointInPolygon(frontA) != Utils::POINT_OUTSIDE ||
           survey.pointInPolygon(frontB) != Utils::POINT_OUTSIDE) {
        if (countWalkStep(counter, limit) || jobAborted())
            return false;
        stepCursor(-1.0);
    }
    return true;
}

// Counts first and compares afterwards, so with a limit of 5 the fifth call returns true.
bool PreplotProcessor3DCommon::countWalkStep(std::int64_t& counter, std::int64_t limit)
{
    ++counter;
    if (counter % WALK_REPORT_STEPS == 0 && logger != nullptr)
        logger->logUpdate("Line " + std::to_string(walkingLine) + ", " + std::to_string(counter) + " steps", 0, 0);
    return counter >= limit;
}

// An automatic grid needs the shift only for a bin-centre target with the polygon on bin edges.
// Otherwise it is needed when the origin and the target disagree about corner or edge versus
// centre.
bool PreplotProcessor3DCommon::needsHalfBinShift() const
{
    const BinGridParms& bg = data->project.bin_grid;
    if (bg.definitionSource() == App::AutoManual::Automatic)
        return bg.targetAlignment() == App::BinAlignment::BinCentre &&
               bg.polygonAlignment() == App::BinAlignment::BinEdge;
    return (bg.originLocation() == App::BinGridOriginLocation::BinCorner &&
            bg.targetAlignment() == App::BinAlignment::BinCentre) ||
           (bg.originLocation() == App::BinGridOriginLocation::BinCentre &&
            bg.targetAlignment() == App::BinAlignment::BinEdge);
}

// Shifts the cursor along the line by x bin increments, going through bin coordinates so that the
// move follows the bin grid. If either conversion fails, the cursor stays put.
void PreplotProcessor3DCommon::shiftHalfBin(double x)
{
    double I = 0.0;
    double J = 0.0;
    if (!data->gridToBinGrid(cursor.x, cursor.y, I, J, -1))
        return;
    if (iAxisInline())
        I += x * alongIncrement();
    else
        J += x * alongIncrement();
    double E = 0.0;
    double N = 0.0;
    if (!data->binGridToGrid(I, J, E, N, -1))
        return;
    moveCursor(E - cursor.x, N - cursor.y);
}

// Numbering and naming ------------------------------------------------------------

void PreplotProcessor3DCommon::assignLineNumbers()
{
    LineNameParms& names = data->project.line_name;
    // This overwrites the project's own setting, so formatLineName later sees the same mode.
    if (data->project.isOBN())
        names.numbering_mode = App::stored(App::LineNumberingMode::NearestBin);
    const int n = static_cast<int>(data->cmpDefs.size());
    const int h = n / 2;
    const int e = n % 2 == 0 ? 1 : 0;
    const PreplotLineVec& cmp = data->cmpLines;
    for (PreplotLine& line : data->sailLines) {
        switch (names.numberingMode()) {
        case App::LineNumberingMode::Manual:
            line.num = static_cast<std::int32_t>(
                std::trunc(line.swath_num * names.sail_line_number_increment + names.first_sail_line_number));
            break;
        case App::LineNumberingMode::AutoFromCMP: {
            // Picks the middle CMP lines of the swath. With 4 definitions and links 0 and 3, the
            // indexes are 1 and 2; with 5 and links 0 and 4, both are 2. An index out of range
            // leaves the line's number as it was.
            const int ia = h + line.cmp_link_a - e;
            const int ib = line.cmp_link_b - h + e;
            if (n == 0 || !isValidLineIndex(cmp, ia) || !isValidLineIndex(cmp, ib))
                break;
            const std::int32_t a = std::min(cmp[ia].num, cmp[ib].num);
            const std::int32_t b = std::max(cmp[ia].num, cmp[ib].num);
            if (names.cmpForLineNumbering() == App::CMPForLineNumbering::Low)
                line.num = a;
            else if (names.cmpForLineNumbering() == App::CMPForLineNumbering::High)
                line.num = b;
            break;
        }
        case App::LineNumberingMode::NearestBin:
            if (!line.segments.empty()) {
                const PreplotLineSegment& s = line.segments.front();
                line.num = static_cast<std::int32_t>(Utils::roundTo(acrossCoordinate(s.I1, s.J1), 0));
            }
            break;
        default:
            break;
        }
    }
}

void PreplotProcessor3DCommon::numberWidth()
{
    const PreplotLineVec& lines = data->sailLines;
    if (lines.empty()) {
        lineNumberWidth = 3;
        return;
    }
    // Raising the value to at least 1 keeps log10 defined for zero and negative numbers. Only the
    // first and last lines are measured, but the width is a minimum, so a longer number in between
    // is still printed in full.
    const double a = std::max(1.0, static_cast<double>(lines.front().num));
    const double b = std::max(1.0, static_cast<double>(lines.back().num));
    const int digits = static_cast<int>(std::max(std::floor(std::log10(a)), std::floor(std::log10(b))) + 1.0);
    lineNumberWidth = std::max(3, digits);
}

void PreplotProcessor3DCommon::formatLineName(PreplotLine& line, bool useMode)
{
    if (line.type == LINE_TYPE_INFILL)
        return;
    const int mode = data->project.line_name.numbering_mode;
    char text[64];
    // Mode 1 names a line by its linked CMP range: 1001 and 1012 give 1001-12. With an invalid
    // link the name stays as it was.
    if (useMode && mode == 1) {
        const PreplotLineVec& cmp = data->cmpLines;
        if (!isValidLineIndex(cmp, line.cmp_link_a) || !isValidLineIndex(cmp, line.cmp_link_b))
            return;
        const double lo = std::min(cmp[line.cmp_link_a].num, cmp[line.cmp_link_b].num);
        const double hi = std::max(cmp[line.cmp_link_a].num, cmp[line.cmp_link_b].num);
        std::snprintf(text, sizeof text, "%04d-%02d", static_cast<int>(std::trunc(lo)),
                      static_cast<int>(std::fmod(std::trunc(hi), 100.0)));
        line.name = text;
        return;
    }
    if (useMode && (mode < 0 || mode > 3))
        return;
    std::snprintf(text, sizeof text, "%0*d", lineNumberWidth, line.num);
    line.name = text;
}

// The first line keeps its bare name: three lines called 1001 become 1001, 1001A and 1001B. With
// toName false the letters go only to suffix, and the caller has to append them.
void PreplotProcessor3DCommon::markDuplicates(PreplotLineVec& lines, bool toName)
{
    // Every name given so far, letters included; the first free letter is
    // the one a scan over the earlier lines in order would give.
    std::unordered_set<std::string> taken;
    taken.reserve(lines.size() * 2);
    for (PreplotLine& line : lines) {
        std::string suffix;
        for (int k = 0; taken.count(line.name + suffix) != 0; ++k)
            suffix = duplicateSuffix(k);
        if (toName)
            line.name += suffix;
        else
            line.suffix = suffix;
        taken.insert(toName ? line.name : line.name + suffix);
    }
}

// The order matters: the width needs the numbers, the names need the width, and duplicates can
// only be found among finished names.
void PreplotProcessor3DCommon::nameLines()
{
    assignLineNumbers();
    numberWidth();
    for (PreplotLine& line : data->sailLines)
        formatLineName(line, true);
    markDuplicates(data->sailLines, false);
    for (PreplotLine& line : data->sailLines)
        line.name += line.suffix;
}

}  // namespace Domain

/*
 * Moves single positions between the primary and secondary grids, answers bin grid lookups through
 * the primary snapshot, and finds the primary line set or segment behind an address in the
 * secondary snapshot. Grid conversions all end in convert, which expects mutex_ to be held by its
 * caller and records the first failure; fail writes the same field under the same lock. The free
 * functions build the texts for messages, and oneLineReason flattens the reason that convert
 * records.
 */
#include "preplot/SecondaryCRSLink.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/EPSGCodes.h"
#include "foundation/NumberFormat.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "preplot/PreplotData.h"

#include <array>
#include <cmath>

namespace Domain {

namespace {

std::string codeText(int code) { return (EPSG::isEPSGCode(code) ? "EPSG " : "code ") + std::to_string(code); }

}  // namespace

std::string describeOperations(const std::vector<EPSG::CoordOp*>& operations)
{
    std::string text;
    for (const EPSG::CoordOp* op : operations) {
        if (op == nullptr)
            continue;
        if (!text.empty())
            text += " and ";
        text += op->quotedNameWithCode();
    }
    // An empty list, or one holding nothing but nulls, falls back to this wording.
    return text.empty() ? std::string("the map projections") : text;
}

std::string unitlessParameter(const std::vector<EPSG::CoordOp*>& operations)
{
    for (const EPSG::CoordOp* op : operations) {
        if (op == nullptr)
            continue;
        // Steps are searched first, at any depth, so the message names the step that holds the
        // value and not the operation enclosing it.
        if (const std::string steps = unitlessParameter(op->steps); !steps.empty())
            return steps;
        for (const EPSG::CoordOpParmVal* value : op->parameterValues) {
            // A uomCode of 0 counts as no unit; a value with a file reference is exempt.
            if (value == nullptr || value->uomCode != 0 || !value->fileRef.empty())
                continue;
            std::string parameter = codeText(value->parameterCode);
            // Without a method, or without a matching parameter in it, the message keeps the bare
            // code.
            if (op->method != nullptr)
                for (const EPSG::CoordOpParm* p : op->method->parameters)
                    if (p != nullptr && p->code == value->parameterCode)
                        parameter = "\"" + p->name + "\" (" + parameter + ")";
            return op->quotedNameWithCode() + " gives the parameter " + parameter + " without a unit";
        }
    }
    return {};
}

std::string oneLineReason(const std::string& text)
{
    std::string line;
    bool gap = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            // A break is only remembered here, so "\r\n" or blank lines give one separator, and
            // leading or trailing breaks give none.
            gap = !line.empty();
            continue;
        }
        if (gap) {
            // gap is set only once line has text, so back() is valid. "Failed\nno grid" and
            // "Failed:\nno grid" both become "Failed: no grid".
            line += line.back() == ':' || line.back() == '.' ? " " : ": ";
            gap = false;
        }
        line += c;
    }
    return line.empty() ? std::string("no reason given") : line;
}

SecondaryCRSLink::SecondaryCRSLink(PreplotData& primary, std::shared_ptr<EPSG::CustomConcatenatedOperation> forward,
                                   std::shared_ptr<EPSG::CustomConcatenatedOperation> inverse, std::string operations)
    : primary_(primary), forward_(std::move(forward)), inverse_(std::move(inverse)), operations_(std::move(operations))
{
}

bool SecondaryCRSLink::convert(EPSG::CustomConcatenatedOperation& operation, double& E, double& N, double& lat,
                               double& lon)
{
    // Under mutex_.
    const double E0 = E;
    // The input is kept because the conversion works in place, while the message must give the
    // position that was asked for.
    const double N0 = N;
    // Clears what an earlier point left, so that the error text read below belongs to this one.
    operation.clearError();
    // A result that is not finite counts as a failure even when convertPoint reports success.
    if (operation.convertPoint(lat, lon, E, N) && std::isfinite(E) && std::isfinite(N))
        return true;
    if (failure_.empty())
        failure_ = operations_ + " cannot convert the position " + Utils::formatFixed(E0, 3) + ", " +
                   Utils::formatFixed(N0, 3) + ": " + oneLineReason(operation.errorText());
    return false;
}

bool SecondaryCRSLink::toSecondary(double& E, double& N, double& lat, double& lon)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return convert(*forward_, E, N, lat, lon);
}

bool SecondaryCRSLink::toPrimary(double& E, double& N)
{
    // The inverse conversion alone may not be the forward one's exact
    // inverse (a Helmert reversed with its parameters negated is off by
    // up to a millimetre): its answer is corrected until the forward
    // conversion gives the position back, so that a position taken from
    // the primary finds the primary's bins again.
    constexpr int MAX_ROUNDS = 4;
    constexpr double CLOSE = 1e-9;  // grid units
    double lat = 0.0;
    double lon = 0.0;
    // Held over all rounds. The mutex is not recursive, so the code below calls convert and not
    // toSecondary.
    const std::lock_guard<std::mutex> lock(mutex_);
    double x0 = E;
    double y0 = N;
    if (!convert(*inverse_, x0, y0, lat, lon))
        return false;
    double x = x0;
    double y = y0;
    for (int round = 0; round < MAX_ROUNDS; ++round) {
        double fx = x;
        double fy = y;
        if (!convert(*forward_, fx, fy, lat, lon))
            return false;
        if (std::fabs(fx - E) < CLOSE && std::fabs(fy - N) < CLOSE)
            break;
        double gx = fx;
        double gy = fy;
        if (!convert(*inverse_, gx, gy, lat, lon))
            return false;
        // Both x0 and gx come from the inverse, so its own offset largely cancels in the
        // difference. If x0 is 100.000 and the guess comes back as 100.001, x moves by -0.001.
        x += x0 - gx;
        y += y0 - gy;
    }
    // Written only here, so a failed conversion leaves the caller's position as it was.
    E = x;
    N = y;
    return true;
}

bool SecondaryCRSLink::gridToBin(double easting, double northing, double& i, double& j)
{
    // The bins are defined on the primary grid, so the conversion comes first; if it fails, i and
    // j are not touched.
    return toPrimary(easting, northing) && primary_.gridToBinGrid(easting, northing, i, j, -1);
}

bool SecondaryCRSLink::binToGrid(double i, double j, double& easting, double& northing)
{
    double lat = 0.0;
    double lon = 0.0;
    return primary_.binGridToGrid(i, j, easting, northing, -1) && toSecondary(easting, northing, lat, lon);
}

namespace {

using LineSetPair = std::pair<const PreplotLineVec*, const PreplotLineVec*>;

// Each line set of the secondary snapshot with the primary's it copies.
std::array<LineSetPair, 8> lineSets(const PreplotData& secondary, const PreplotData& primary)
{
    const std::array<const PreplotLineVec*, 8> own = secondary.lineSets();
    const std::array<const PreplotLineVec*, 8> theirs = primary.lineSets();
    std::array<LineSetPair, 8> pairs;
    // Pairing is by index and relies on both snapshots listing their sets in the same order.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {own[i], theirs[i]};
    return pairs;
}

}  // namespace

const PreplotLineVec* SecondaryCRSLink::primaryLines(const PreplotData& secondary, const PreplotLineVec& lines) const
{
    for (const auto& [own, theirs] : lineSets(secondary, primary_))
        if (own == &lines && own->size() == theirs->size())
            return theirs;
    return nullptr;
}

const PreplotLineSegment* SecondaryCRSLink::primarySegment(const PreplotData& secondary,
                                                           const PreplotLineSegment& segment) const
{
    for (const auto& [own, theirs] : lineSets(secondary, primary_)) {
        if (own->size() != theirs->size())
            continue;
        for (std::size_t i = 0; i < own->size(); ++i) {
            const std::vector<PreplotLineSegment>& mine = (*own)[i].segments;
            const std::vector<PreplotLineSegment>& copied = (*theirs)[i].segments;
            // Empty lines are skipped before the address is tested against the range of this
            // line's segments.
            if (mine.empty() || mine.size() != copied.size() || &segment < mine.data() ||
                &segment >= mine.data() + mine.size())
                continue;
            // The distance from the first segment is the index: a segment at offset 2 gives
            // copied[2]. The pointer refers into the primary's own vector.
            return &copied[static_cast<std::size_t>(&segment - mine.data())];
        }
    }
    return nullptr;
}

void SecondaryCRSLink::fail(const std::string& reason)
{
    // Takes the lock itself, so it must not be called while mutex_ is held, as it is inside
    // convert.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failure_.empty())
        failure_ = reason;
}

std::string SecondaryCRSLink::failure() const
{
    // The text is copied out under the lock, since a writer thread may be recording a failure
    // meanwhile.
    const std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

}  // namespace Domain

/*
 * Converts points from one coordinate reference system to another through a fixed chain: bin grid
 * to projected, projected to geographic, datum steps, geographic to projected, projected to bin
 * grid, each stage run only when the two ends need it. The constructor does all the planning: it
 * reduces compound ends, makes the projections, searches the candidate operations for a shortest
 * path between the geographic CRSs and creates a transformation for each step. A failure there
 * stays in analysisError, and convert and geocentricOperation refuse with that text before
 * touching a point. The stages pass the point along in the caller's own variables, with lat and
 * lon also carrying the bin grid pair.
 */
#include "geodesy/conversion/CustomConcatenatedOperation.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "geodesy/projections/ProjectionFactory.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <exception>
#include <unordered_map>
#include <utility>

namespace Domain::EPSG {

namespace {

const char* const kTransformationFailed = "Unable to compute coordinate transformation";
const char* const kForwardFailed = "Unable to compute projection from geog to grid coordinates";
const char* const kInverseFailed = "Unable to compute projection from grid to geog coordinates";

// A candidate the path search can use: both CRS codes stored.
bool linksTwoCRSs(const CoordOpLink& op)
{
    return op.sourceCRSCode != 0 && op.targetCRSCode != 0;
}

std::vector<CoordOpLink> linksOf(const std::vector<CoordOp*>& candidates)
{
    std::vector<CoordOpLink> links;
    links.reserve(candidates.size());
    // A null candidate still gets an empty link, so that index i here is index i in candidates.
    // copyWalk looks operations up by these indices; leaving nulls out would make it pick the
    // wrong ones.
    for (const CoordOp* op : candidates)
        links.push_back(op != nullptr ? op->link() : CoordOpLink{});
    return links;
}

// A walk of the path search: the steps as (candidate index, reversed), the
// CRSs passed (start included), the CRS reached and the code of the last
// step's operation.
struct Walk {
    std::vector<std::pair<std::size_t, bool>> steps;
    // Holds the start from the outset, so a walk can never come back to where it began.
    std::vector<std::int32_t> visited;
    std::int32_t end = 0;
    // 0 until the first step is taken.
    std::int32_t lastCode = 0;
};

// Iterative deepening over walks, pruned with exact distances to the goal. find must fill the
// distance table before search runs, because extend looks up the end of each new step there. The
// link list is held by reference and must outlive the search.
class PathSearch {
public:
    PathSearch(const std::vector<CoordOpLink>& list, bool onlyReversible)
        : candidates(list), reversibleOnly(onlyReversible)
    {
    }

    // The first shortest walk from start to goal in the order the
    // breadth-first enumeration of all walks produces them: by length, then
    // by the candidate order of each step in turn (forward before reversed
    // for the first step). Depth is raised from the least possible number
    // of steps, and walks whose end cannot reach the goal within the
    // remaining steps are not extended, which keeps that order.
    bool find(std::int32_t start, std::int32_t goal, Walk& found)
    {
        distancesTo(goal);
        const auto it = distance.find(start);
        // No chain of usable steps leads from start to the goal, so no depth needs trying.
        if (it == distance.end())
            return false;
        // The least distance is not always enough: distancesTo ignores operation codes, while
        // search refuses the same code twice in a row. If the only two-step route has one code on
        // both steps, limit 2 finds nothing and limit 3 is tried. With start equal to goal nothing
        // is ever found, as the goal counts as passed.
        for (int limit = it->second; limit <= CustomConcatenatedOperation::MAX_PATH_STEPS;
             ++limit) {
            if (search(start, goal, limit, found))
                return true;
        }
        return false;
    }

private:
    bool usable(const CoordOpLink& op) const
    {
        // For a search whose walk will be run from its far end, each step must be able to run both
        // ways; reversibleOnly demands that.
        return linksTwoCRSs(op) && (!reversibleOnly || op.reversible);
    }

    // Least number of steps from every CRS to the goal.
    void distancesTo(std::int32_t goal)
    {
        // For each CRS, the CRSs from which one step leads to it. The edges are kept backwards
        // because the distances are spread outwards from the goal.
        std::unordered_map<std::int32_t, std::vector<std::int32_t>> into;
        for (const CoordOpLink& op : candidates) {
            if (!usable(op))
                continue;
            into[op.targetCRSCode].push_back(op.sourceCRSCode);
            if (op.reversible)
                into[op.sourceCRSCode].push_back(op.targetCRSCode);
        }
        distance.clear();
        distance[goal] = 0;
        std::deque<std::int32_t> queue{goal};
        while (!queue.empty()) {
            const std::int32_t code = queue.front();
            queue.pop_front();
            const int d = distance[code];
            const auto from = into.find(code);
            if (from == into.end())
                continue;
            for (std::int32_t previous : from->second) {
                // emplace leaves an existing entry alone. The queue hands out CRSs in order of
                // distance, so the first value stored is the least one, and each CRS is queued
                // once.
                if (distance.emplace(previous, d + 1).second)
                    queue.push_back(previous);
            }
        }
    }

    // Adds the walk extended by one step unless it comes back to a CRS it
    // has passed or cannot reach the goal within limit steps. True when the
    // extended walk reaches the goal; found then holds it.
    bool extend(const Walk& walk, std::size_t index, bool reversed, std::int32_t newEnd,
                std::int32_t goal, int limit, std::vector<Walk>& next, Walk& found) const
    {
        // Refusing CRSs already passed keeps walks free of loops and also stops an operation from
        // being undone by its own reverse.
        for (std::int32_t code : walk.visited) {
            if (code == newEnd)
                return false;
        }
        const auto it = distance.find(newEnd);
        const int length = static_cast<int>(walk.steps.size()) + 1;
        // limit - length is the number of steps left after this one. With limit 3 and a walk of
        // one step, length is 2 and one step remains, so a new end two steps from the goal is
        // dropped. The goal itself has distance 0 and passes while length is within limit.
        if (it == distance.end() || it->second > limit - length)
            return false;
        Walk w = walk;
        w.steps.emplace_back(index, reversed);
        w.visited.push_back(newEnd);
        w.end = newEnd;
        w.lastCode = candidates[index].code;
        // The first arrival ends the whole search, so the order in which walks are extended
        // decides which of several equally short paths is chosen.
        if (newEnd == goal) {
            found = std::move(w);
            return true;
        }
        next.push_back(std::move(w));
        return false;
    }

    bool search(std::int32_t start, std::int32_t goal, int limit, Walk& found) const
    {
        Walk origin;
        origin.visited.push_back(start);
        origin.end = start;
        std::vector<Walk> level;
        // The first step has a loop of its own with no test against lastCode: at 0 it would
        // wrongly rule out an operation whose own code is 0.
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const CoordOpLink& op = candidates[i];
            if (!usable(op))
                continue;
            if (op.sourceCRSCode == start
                && extend(origin, i, false, op.targetCRSCode, goal, limit, level, found))
                return true;
            if (op.reversible && op.targetCRSCode == start
                && extend(origin, i, true, op.sourceCRSCode, goal, limit, level, found))
                return true;
        }
        // level holds the surviving walks of exactly length steps, in the order they were made.
        // Going through walks first and candidates second keeps the next level in that same order.
        for (int length = 1; length < limit && !level.empty(); ++length) {
            std::vector<Walk> next;
            for (const Walk& walk : level) {
                for (std::size_t i = 0; i < candidates.size(); ++i) {
                    const CoordOpLink& op = candidates[i];
                    // Also keeps two list entries that share a code from following each other.
                    if (!usable(op) || op.code == walk.lastCode)
                        continue;
                    if (walk.end == op.sourceCRSCode) {
                        if (extend(walk, i, false, op.targetCRSCode, goal, limit, next, found))
                            return true;
                    } else if (op.reversible && walk.end == op.targetCRSCode) {
                        if (extend(walk, i, true, op.sourceCRSCode, goal, limit, next, found))
                            return true;
                    }
                }
            }
            level = std::move(next);
        }
        return false;
    }

    const std::vector<CoordOpLink>& candidates;
    bool reversibleOnly = false;
    std::unordered_map<std::int32_t, int> distance;
};

void copyWalk(const std::vector<CoordOp*>& candidates, const Walk& walk, std::int32_t start,
              CustomConcatenatedOperation::ConcatPath& path)
{
    path.sourceCode = start;
    path.targetCode = walk.end;
    path.steps.clear();
    for (const auto& [index, reversed] : walk.steps) {
        CustomConcatenatedOperation::ConcatOp step;
        // The step refers to the caller's operation and has no transformation yet; instantiate
        // adds it later.
        step.op = candidates[index];
        step.reversed = reversed;
        path.steps.push_back(std::move(step));
    }
}

}  // namespace

namespace {

// The walk findPath describes, with the code it starts from.
bool searchWalk(const std::vector<CoordOpLink>& links, std::int32_t sourceCode,
                std::int32_t targetCode, Walk& walk, std::int32_t& start, bool& reversed)
{
    if (PathSearch(links, false).find(sourceCode, targetCode, walk)) {
        start = sourceCode;
        reversed = false;
        return true;
    }
    // Every reversible operation is also tried backwards above, so this
    // finds something only in lists the forward search cannot use.
    if (PathSearch(links, true).find(targetCode, sourceCode, walk)) {
        start = targetCode;
        reversed = true;
        return true;
    }
    return false;
}

}  // namespace

// On failure path and reversed are left as they were. The walk's indices refer to candidates,
// since linksOf keeps every position.
bool CustomConcatenatedOperation::findPath(const std::vector<CoordOp*>& candidates,
                                           std::int32_t sourceCode, std::int32_t targetCode,
                                           ConcatPath& path, bool& reversed)
{
    Walk walk;
    std::int32_t start = 0;
    if (!searchWalk(linksOf(candidates), sourceCode, targetCode, walk, start, reversed))
        return false;
    copyWalk(candidates, walk, start, path);
    return true;
}

// Same search as findPath, but on bare links, and it reports only which links are used. indices is
// emptied first, so it is empty on false.
bool CustomConcatenatedOperation::findPathLinks(const std::vector<CoordOpLink>& links,
                                                std::int32_t sourceCode, std::int32_t targetCode,
                                                std::vector<std::size_t>& indices)
{
    indices.clear();
    Walk walk;
    std::int32_t start = 0;
    bool reversed = false;
    if (!searchWalk(links, sourceCode, targetCode, walk, start, reversed))
        return false;
    for (const auto& step : walk.steps)
        indices.push_back(step.first);
    // Sorting gives candidate order and gives up step order: a walk over links 5 and then 2 is
    // returned as 2, 5. No index appears twice, because a second use of a link would end at a CRS
    // already passed.
    std::sort(indices.begin(), indices.end());
    return true;
}

// The object keeps pointers to the two CRSs and to the operations it selects, and describePath
// reads through them later, so they must outlive it. Set-up errors do not leave the constructor as
// exceptions; they are recorded and reported on conversion.
CustomConcatenatedOperation::CustomConcatenatedOperation(const std::vector<CoordOp*>& candidates,
                                                         const CoordRefSys* source,
                                                         const CoordRefSys* target,
                                                         const std::string& folder,
                                                         bool roundTripViaWGS84)
    : sourceCRS(source), targetCRS(target), dataFolder(folder)
{
    try {
        analyse(candidates, roundTripViaWGS84);
    } catch (const std::exception& ex) {
        setError(std::string("Unable to set up the conversion: ") + ex.what());
    }
    // Kept apart from errorMessage, which each failing point overwrites, so that every later call
    // can repeat the set-up error.
    if (errorFlag)
        analysisError = std::string(kTransformationFailed) + "\n\n" + errorMessage;
    // Must come last: it reads analysisError and the stage flags settled above.
    findSoleStage();
}

// Finds the case where the whole conversion is a single projection. A projected CRS to its own
// base geographic CRS gives Inverse, the opposite gives Forward. Two projections, a bin grid, a
// datum stage or a failed set-up give None.
void CustomConcatenatedOperation::findSoleStage()
{
    soleStage = SoleStage::None;
    if (!analysisError.empty() || sourceIsBinGrid || targetIsBinGrid || datumStage
        || sourceProjectionStage == targetProjectionStage)
        return;
    if (sourceProjectionStage && sourceProjection)
        soleStage = SoleStage::Inverse;
    else if (targetProjectionStage && targetProjection)
        soleStage = SoleStage::Forward;
}

CustomConcatenatedOperation::~CustomConcatenatedOperation() = default;

namespace {

// A projected CRS needs its base geographic CRS.
bool lacksBase(const CoordRefSys* crs)
{
    return crs->isProjected() && crs->baseGeographicCRS() == nullptr;
}

// The code of a projected CRS's base geographic CRS.
std::int32_t baseGeogCode(const CoordRefSys* projected)
{
    const CoordRefSys* base = projected->baseGeographicCRS();
    // The projected CRS of a bin grid is taken from an operation and has not been through
    // lacksBase, so its base may be absent and the stored code is used instead.
    return base != nullptr ? base->code : projected->baseCRSCode;
}

}  // namespace

// References to the members of one end, so that the same set-up code serves source and target.
// Writing through them changes the object itself, even when the struct is const.
struct CustomConcatenatedOperation::EndStages {
    bool& isBinGrid;
    bool& projectionStage;
    std::int32_t& geogCode;
    std::unique_ptr<Projection>& projection;
    const CoordRefSys*& projectedCRS;
};

CustomConcatenatedOperation::EndStages CustomConcatenatedOperation::stagesOf(bool sourceEnd)
{
    if (sourceEnd)
        return {sourceIsBinGrid, sourceProjectionStage, sourceGeogCode, sourceProjection, sourceProjectedCRS};
    return {targetIsBinGrid, targetProjectionStage, targetGeogCode, targetProjection, targetProjectedCRS};
}

// Plans the conversion. Each part sets its own error and ends the work, except the path search,
// whose failure is worded here. The order is fixed: projected ends depend on the bin grid already
// found, and the datum chain depends on the geographic codes of both ends.
void CustomConcatenatedOperation::analyse(const std::vector<CoordOp*>& candidates,
                                          bool roundTripViaWGS84)
{
    if (sourceCRS == nullptr || targetCRS == nullptr) {
        setError("Invalid source or target CRS");
        return;
    }
    const std::string sourceLabel = "source CRS " + sourceCRS->codeText();
    const std::string targetLabel = "target CRS " + targetCRS->codeText();
    // Local copies, because reduceToHorizontal may replace a compound CRS by its horizontal
    // component while sourceCRS and targetCRS keep what the caller gave.
    const CoordRefSys* source = sourceCRS;
    const CoordRefSys* target = targetCRS;
    if (!reduceToHorizontal(source, target, sourceLabel, targetLabel))
        return;
    // One bin-grid slot serves either end, not both.
    if (source->isEngineering() && target->isEngineering()) {
        setError("Unable to convert between two bin grids: " + sourceLabel + " and "
                 + targetLabel);
        return;
    }
    // Both bin grid calls come before the projected ends, since setUpProjectedEnd checks
    // binGridProjectedCRS to avoid adding a projection for the same CRS.
    if (!setUpBinGridEnd(candidates, *source, *target, true, sourceLabel)
        || !setUpBinGridEnd(candidates, *target, *source, false, targetLabel))
        return;
    if (!setUpProjectedEnd(source, true, sourceLabel) || !setUpProjectedEnd(target, false, targetLabel))
        return;
    if (!chainDatums(candidates, roundTripViaWGS84)) {
        // buildWGS84RoundTrip gives a more exact reason, which the general text must not replace.
        if (!errorFlag)
            setError("Unable to find operations to convert between " + sourceLabel + " and " + targetLabel);
        return;
    }
    // step.reversed is relative to the walk as it was found. When that walk starts at the target,
    // every step has to run the other way, which the comparison does: reversed true with
    // pathReversed true gives a forward run.
    for (ConcatOp& step : path.steps) {
        if (!instantiate(step, step.reversed != pathReversed))
            return;
    }
    // The bin grid step is not part of the path, so pathReversed does not apply to it. The result
    // needs no test, as the constructor looks at errorFlag.
    if (sourceIsBinGrid || targetIsBinGrid)
        instantiate(binGridStep, binGridStep.reversed);
}

bool CustomConcatenatedOperation::reduceToHorizontal(const CoordRefSys*& source, const CoordRefSys*& target,
                                                     const std::string& sourceLabel,
                                                     const std::string& targetLabel)
{
    // A projected CRS needs its base geographic CRS; so does the horizontal
    // component a compound end is reduced to.
    if (lacksBase(source)) {
        setError("Invalid " + sourceLabel);
        return false;
    }
    if (lacksBase(target)) {
        setError("Invalid " + targetLabel);
        return false;
    }
    if (source->isCompound()) {
        if (source->horizontalCRS == nullptr) {
            setError("Invalid " + sourceLabel + ", invalid compound horizontal component");
            return false;
        }
        source = source->horizontalCRS;
        // With a compound CRS at either end only the horizontal part is converted, and convert
        // then returns height 0 whatever was passed in.
        heightCleared = true;
    }
    if (target->isCompound()) {
        if (target->horizontalCRS == nullptr) {
            setError("Invalid " + targetLabel + ", invalid compound horizontal component");
            return false;
        }
        target = target->horizontalCRS;
        heightCleared = true;
    }
    if (lacksBase(source)) {
        setError("Invalid " + sourceLabel);
        return false;
    }
    if (lacksBase(target)) {
        setError("Invalid " + targetLabel);
        return false;
    }
    return true;
}

// Does nothing and succeeds for an end that is not a bin grid. Otherwise it finds the operation
// tying the grid to a projected CRS and prepares that CRS's projection.
bool CustomConcatenatedOperation::setUpBinGridEnd(const std::vector<CoordOp*>& candidates, const CoordRefSys& end,
                                                  const CoordRefSys& otherEnd, bool sourceEnd,
                                                  const std::string& label)
{
    if (!end.isEngineering())
        return true;
    if (!findBinGridStep(candidates, end, sourceEnd)) {
        setError("Unable to find projected CRS for bin grid transformation for " + label);
        return false;
    }
    binGridProjection = makeProjection(binGridProjectedCRS, "");
    if (!binGridProjection)
        return false;
    const EndStages stages = stagesOf(sourceEnd);
    stages.isBinGrid = true;
    // If the other end is the grid's own projected CRS, the bin grid step alone is enough: no
    // projection stage is set and the geographic code stays 0. Any other CRS has to be reached
    // through the base geographic CRS, hence the stage and its code.
    if (otherEnd.code != binGridProjectedCRS->code) {
        stages.projectionStage = true;
        stages.geogCode = baseGeogCode(binGridProjectedCRS);
    }
    return true;
}

bool CustomConcatenatedOperation::setUpProjectedEnd(const CoordRefSys* end, bool sourceEnd, const std::string& label)
{
    const EndStages stages = stagesOf(sourceEnd);
    if (!end->isProjected()) {
        // A geographic end is its own start or finish for the datum chain. A bin grid end is left
        // alone, because setUpBinGridEnd has already dealt with its code.
        if (!end->isEngineering())
            stages.geogCode = end->code;
        return true;
    }
    // The projected CRS of a bin grid has its projection already.
    if (binGridProjectedCRS != nullptr && binGridProjectedCRS->code == end->code)
        return true;
    stages.projection = makeProjection(end, "for " + label);
    if (!stages.projection)
        return false;
    stages.projectionStage = true;
    stages.projectedCRS = end;
    stages.geogCode = baseGeogCode(end);
    return true;
}

// Chooses the datum stage from the two geographic codes: none when both are 0 or equal, a path
// search when they differ. A single 0 fails in findPath, since links with a 0 code are not used.
bool CustomConcatenatedOperation::chainDatums(const std::vector<CoordOp*>& candidates, bool roundTripViaWGS84)
{
    // The case of a bin grid and its own projected CRS, where neither end needs a geographic CRS.
    // Without any stage at all there would be nothing to convert, which counts as a failure.
    if (sourceGeogCode == 0 && targetGeogCode == 0) {
        if (!(sourceProjectionStage || targetProjectionStage || sourceIsBinGrid
              || targetIsBinGrid))
            return false;
        datumStage = false;
        return true;
    }
    if (sourceGeogCode == targetGeogCode) {
        // The path search cannot supply this, as it finds no walk from a CRS back to itself; the
        // two legs are built directly.
        if (roundTripViaWGS84) {
            if (!buildWGS84RoundTrip(candidates, sourceGeogCode))
                return false;
            datumStage = true;
        }
        return true;
    }
    datumStage = true;
    return findPath(candidates, sourceGeogCode, targetGeogCode, path, pathReversed);
}

// The first transformation in candidate order that touches the bin grid decides. If its other end
// is not loaded the search fails at once, without trying later candidates.
bool CustomConcatenatedOperation::findBinGridStep(const std::vector<CoordOp*>& candidates,
                                                  const CoordRefSys& binGrid, bool sourceEnd)
{
    for (const CoordOp* op : candidates) {
        if (op == nullptr || !op->isTransformation())
            continue;
        // Stored from the bin grid: the projected CRS is the other end, and
        // the source end runs the operation forward.
        if (op->sourceCRSCode == binGrid.code) {
            if (op->targetCRS == nullptr)
                return false;
            binGridProjectedCRS = op->targetCRS;
            binGridStep.op = op;
            // An operation stored from grid to projected runs as stored at the source end, where
            // the point leaves the grid, and reversed at the target end, where it enters. For one
            // stored from projected to grid, below, the two swap.
            binGridStep.reversed = !sourceEnd;
            return true;
        }
        if (op->targetCRSCode == binGrid.code) {
            if (op->sourceCRS == nullptr)
                return false;
            binGridProjectedCRS = op->sourceCRS;
            binGridStep.op = op;
            binGridStep.reversed = sourceEnd;
            return true;
        }
    }
    return false;
}

// The order of the two candidates matters: the first must lead from the CRS to WGS84, the second
// back. One reversible operation given twice is accepted, running as stored and then reversed.
bool CustomConcatenatedOperation::buildWGS84RoundTrip(const std::vector<CoordOp*>& candidates,
                                                      std::int32_t code)
{
    const std::string refusal = "Must have exactly two WGS84 operations for " + std::to_string(code);
    if (candidates.size() != 2 || candidates[0] == nullptr || candidates[1] == nullptr) {
        setError(refusal);
        return false;
    }
    const auto isWGS84 = [](const CoordRefSys* crs) { return crs != nullptr && crs->isWGS84(); };
    // A step run against its stored direction needs a reversible operation.
    const auto leg = [&](const CoordOp* op, bool toWGS84, ConcatOp& step) {
        const bool forward = toWGS84 ? (op->sourceCRSCode == code && isWGS84(op->targetCRS))
                                     : (isWGS84(op->sourceCRS) && op->targetCRSCode == code);
        const bool backward = toWGS84 ? (op->targetCRSCode == code && isWGS84(op->sourceCRS))
                                      : (isWGS84(op->targetCRS) && op->sourceCRSCode == code);
        step.op = op;
        if (forward) {
            step.reversed = false;
            return true;
        }
        if (backward && op->isReversible()) {
            step.reversed = true;
            return true;
        }
        return false;
    };
    ConcatOp out;
    ConcatOp back;
    if (!leg(candidates[0], true, out) || !leg(candidates[1], false, back)) {
        setError(refusal);
        return false;
    }
    path.sourceCode = code;
    path.targetCode = code;
    path.steps.clear();
    path.steps.push_back(std::move(out));
    path.steps.push_back(std::move(back));
    // The steps are already in running order with their final directions.
    pathReversed = false;
    return true;
}

// Returns null with the error set, so callers only have to stop.
std::unique_ptr<Projection> CustomConcatenatedOperation::makeProjection(const CoordRefSys* crs,
                                                                        const std::string& label)
{
    std::string reason;
    std::unique_ptr<Projection> projection = createProjection(crs, reason);
    if (!projection)
        setError("Unable to create projection " + label + ": " + reason);
    return projection;
}

// Creation can fail in two ways, by returning nothing or by returning an object that carries an
// error. The step receives its transformation only when both are ruled out.
bool CustomConcatenatedOperation::instantiate(ConcatOp& step, bool runReversed)
{
    std::string reason;
    std::unique_ptr<CoordinateTransformation> t =
        CoordinateTransformation::create(step.op, runReversed, reason, dataFolder);
    if (!t) {
        setError(reason);
        return false;
    }
    if (t->hasError()) {
        setError(t->errorText());
        return false;
    }
    step.transformation = std::move(t);
    return true;
}

// Replaces any earlier text; only the last error is kept.
void CustomConcatenatedOperation::setError(const std::string& text)
{
    errorFlag = true;
    errorMessage = text;
}

bool CustomConcatenatedOperation::runStep(ConcatOp& step, double& lat, double& lon,
                                          double& height, double& X, double& Y, double& Z)
{
    // A step without its transformation must not let the point through
    // unshifted.
    if (!step.transformation) {
        setError(kTransformationFailed);
        return false;
    }
    CoordinateTransformation& t = *step.transformation;
    // An error left from an earlier point would otherwise be added to this point's message.
    t.clearError();
    if (t.safeTransform(lat, lon, height, X, Y, Z))
        return true;
    // A step that knows why (no coordinate epoch) says so after the text.
    setError(t.hasError() ? std::string(kTransformationFailed) + "\n\n" + t.errorText()
                          : std::string(kTransformationFailed));
    return false;
}

// Each step works on the position the previous one left in lat, lon and height. X, Y and Z are
// needed for the call only and are dropped; geocentricOperation is the way to get them.
bool CustomConcatenatedOperation::runDatumSteps(double& lat, double& lon, double& height)
{
    const std::size_t count = path.steps.size();
    for (std::size_t i = 0; i < count; ++i) {
        // With three steps and pathReversed set, the steps run as 2, 1, 0.
        ConcatOp& step = path.steps[pathReversed ? count - 1 - i : i];
        double X = 0.0;
        double Y = 0.0;
        double Z = 0.0;
        if (!runStep(step, lat, lon, height, X, Y, Z))
            return false;
    }
    return true;
}

bool CustomConcatenatedOperation::runForward(const Projection* projection, double lat,
                                             double lon, double& easting, double& northing,
                                             double& convergence, double& scale)
{
    // The error test comes first, so a projection that failed to set up is never asked to compute.
    // lat and lon are copies here, so the caller's geographic pair survives the projection.
    if (projection == nullptr || projection->hasError()
        || !projection->forwardInCRSUnits(lat, lon, easting, northing, convergence, scale)) {
        setError(kForwardFailed);
        return false;
    }
    return true;
}

bool CustomConcatenatedOperation::runInverse(const Projection* projection, double easting,
                                             double northing, double& lat, double& lon)
{
    if (projection == nullptr || projection->hasError()
        || !projection->inverseFromCRSUnits(easting, northing, lat, lon)) {
        setError(kInverseFailed);
        return false;
    }
    return true;
}

// Runs the stages in place. A bin grid source is read from lat and lon, and a bin grid target is
// returned there; easting and northing always hold projected coordinates. On failure the variables
// keep whatever the completed stages wrote.
bool CustomConcatenatedOperation::convertStages(double& lat, double& lon, double& height,
                                                double& easting, double& northing,
                                                double& convergence, double& scale)
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    if (sourceIsBinGrid) {
        // Copies keep the projected result of the bin grid step out of lat and lon, which get
        // geographic values only if the inverse projection follows.
        double i = lat;
        double j = lon;
        if (!runStep(binGridStep, i, j, height, X, Y, Z))
            return false;
        easting = i;
        northing = j;
        if (sourceProjectionStage
            && !runInverse(binGridProjection.get(), easting, northing, lat, lon))
            return false;
    } else if (sourceProjectionStage) {
        if (!runInverse(sourceProjection.get(), easting, northing, lat, lon))
            return false;
    }

    // Here lat and lon are geographic on the source's datum, whether passed in or just computed.
    if (datumStage && !runDatumSteps(lat, lon, height))
        return false;

    if (targetIsBinGrid) {
        // Without this stage easting and northing already are in the grid's projected CRS, as
        // passed in by the caller.
        if (targetProjectionStage
            && !runForward(binGridProjection.get(), lat, lon, easting, northing, convergence,
                           scale))
            return false;
        double e = easting;
        double n = northing;
        // The step works on a copy, so any change it makes to the height is not returned.
        double h = height;
        if (!runStep(binGridStep, e, n, h, X, Y, Z))
            return false;
        lat = e;
        lon = n;
    } else if (targetProjectionStage) {
        if (!runForward(targetProjection.get(), lat, lon, easting, northing, convergence, scale))
            return false;
    }
    return true;
}

bool CustomConcatenatedOperation::convert(double& lat, double& lon, double& height,
                                          double& easting, double& northing,
                                          double& convergence, double& scale)
{
    // Set again on every call, because other errors may have replaced the text in between.
    if (!analysisError.empty()) {
        setError(analysisError);
        return false;
    }
    bool ok = false;
    try {
        ok = convertStages(lat, lon, height, easting, northing, convergence, scale);
    } catch (const std::exception&) {
        setError(kTransformationFailed);
        ok = false;
    }
    // Done before the result is examined, so the height is 0 on failure too, and a height that is
    // not finite cannot fail the test below when it is cleared anyway.
    if (heightCleared)
        height = 0.0;
    if (!ok)
        return false;
    // The values this conversion hands back: the geographic pair and the
    // height always, the grid pair when a stage reads or writes it.
    const bool gridPairUsed = sourceIsBinGrid || targetIsBinGrid || sourceProjectionStage
        || targetProjectionStage;
    // A stage may report success and still yield NaN or infinity; this turns it into a failure.
    // Between two geographic CRSs the grid pair is ignored, so NaN in the caller's easting does no
    // harm.
    if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(height)
        || (gridPairUsed && (!std::isfinite(easting) || !std::isfinite(northing)))) {
        setError(kTransformationFailed);
        return false;
    }
    return true;
}

// The grid pair goes in as 0, 0 and is dropped afterwards, so this suits ends whose coordinates
// travel in lat and lon.
bool CustomConcatenatedOperation::convertGeographic(double& lat, double& lon)
{
    double easting = 0.0;
    double northing = 0.0;
    return convertPoint(lat, lon, easting, northing);
}

bool CustomConcatenatedOperation::geocentricOperation(double& lat, double& lon, double& height,
                                                      double& X, double& Y, double& Z)
{
    if (!analysisError.empty()) {
        setError(analysisError);
        return false;
    }
    // X, Y and Z belong to one step, so a longer path has no single answer. An empty path, as
    // between CRSs with the same geographic base, is refused as well.
    if (path.steps.size() != 1) {
        setError("Must be only one transformation in CC op for geocentric transformation");
        return false;
    }
    try {
        // Runs the datum step alone, without projections or bin grid, and the height is returned
        // as the step leaves it even where convert would clear it.
        return runStep(path.steps.front(), lat, lon, height, X, Y, Z);
    } catch (const std::exception&) {
        setError(kTransformationFailed);
        return false;
    }
}

// Lists the datum steps in stored order, each concatenated operation followed by its single
// operations, one level deep. The bin grid operation is not listed.
std::vector<Domain::TransformationSummary> CustomConcatenatedOperation::describePath() const
{
    std::vector<Domain::TransformationSummary> result;
    for (const ConcatOp& step : path.steps) {
        if (step.op == nullptr)
            continue;
        result.push_back(step.op->transformationSummary());
        if (!step.op->isConcatenated())
            continue;
        for (const CoordOp* single : step.op->steps) {
            if (single != nullptr)
                result.push_back(single->transformationSummary());
        }
    }
    return result;
}

void CustomConcatenatedOperation::setCoordinateEpoch(double epoch)
{
    for (ConcatOp& step : path.steps) {
        // A step has no transformation if set-up stopped before reaching it.
        if (step.transformation)
            step.transformation->setCoordinateEpoch(epoch);
    }
}

void CustomConcatenatedOperation::setCoordinateEpochYear(double decimalYear)
{
    // The epoch is a count of seconds from year 0, not from 1970: 2020.5 becomes 2020.5 *
    // SECONDS_PER_YEAR.
    setCoordinateEpoch(decimalYear * CoordinateTransformation::SECONDS_PER_YEAR);
}

}  // namespace Domain::EPSG

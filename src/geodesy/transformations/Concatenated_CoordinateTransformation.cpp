/*
 * Builds one transformation per stored step and passes a point through them in sequence. The
 * constructor finds each step's direction by following CRS codes and asks the factory for the
 * step, which leads back here when that step is itself concatenated; a per-thread depth counter
 * bounds the recursion. transform then walks the finished list, and an epoch set on the chain is
 * handed down to its steps.
 */
#include "geodesy/transformations/Concatenated_CoordinateTransformation.h"

#include "epsg/model/CoordOp.h"

namespace Domain::EPSG {

namespace {

// The depth of concatenated operations being built on this thread.
thread_local int nestingDepth = 0;

// Tied to scope, so the depth drops again on every return from the constructor and also when
// building a step throws.
struct NestingGuard {
    NestingGuard() { ++nestingDepth; }
    ~NestingGuard() { --nestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace

Concatenated_CoordinateTransformation::Concatenated_CoordinateTransformation(
    const CoordOp* operation, bool reversed, const std::string& dataFolder)
    : CoordinateTransformation(operation, reversed), folder(dataFolder)
{
    requiredParameterCount = 0;
    if (operation == nullptr)
        return;
    NestingGuard guard;
    // The outermost operation counts as depth 1, so depth 8 is still built and depth 9 is refused.
    if (nestingDepth > MAX_NESTING) {
        setError("Concatenated operation " + operation->getName() + " is nested more than "
                 + std::to_string(MAX_NESTING) + " deep");
        return;
    }
    // Steps may be stored in either direction: each one's direction comes
    // from chaining the CRS codes from the operation's source CRS. A step
    // that joins neither end of the chain runs as stored.
    int current = operation->sourceCRSCode;
    int number = 0;
    for (const CoordOp* stepOperation : operation->steps) {
        ++number;
        bool stepReversed = false;
        if (stepOperation != nullptr) {
            // With source CRS 10 and steps stored as 10 to 20 and 30 to 20, the first matches by
            // its source and moves current to 20; the second matches by its target, is marked
            // reversed and moves current to 30.
            if (stepOperation->sourceCRSCode == current) {
                current = stepOperation->targetCRSCode;
            } else if (stepOperation->targetCRSCode == current) {
                stepReversed = true;
                current = stepOperation->sourceCRSCode;
            } else {
                current = stepOperation->targetCRSCode;
            }
        }
        std::string reason;
        // Two reversals cancel: in a reversed chain, a step marked reversed runs as stored.
        std::unique_ptr<CoordinateTransformation> t =
            CoordinateTransformation::create(stepOperation, reversed != stepReversed, reason, folder);
        if (!t || !reason.empty()) {
            setError("Unable to create step " + std::to_string(number)
                     + " for concatenated operation " + operation->getName() + "\n\n" + reason);
            return;
        }
        steps.push_back(std::move(t));
    }
}

Concatenated_CoordinateTransformation::~Concatenated_CoordinateTransformation() = default;

bool Concatenated_CoordinateTransformation::transform(double& lat, double& lon, double& height,
                                                      double& X, double& Y, double& Z)
{
    if (steps.empty())
        return false;
    const std::size_t count = steps.size();
    for (std::size_t i = 0; i < count; ++i) {
        // With three steps, a reversed chain visits indexes 2, 1, 0.
        CoordinateTransformation& s = *steps[reversed ? count - 1 - i : i];
        if (!s.safeTransform(lat, lon, height, X, Y, Z)) {
            // A step that knows why (no coordinate epoch) tells the caller.
            if (s.hasError())
                setError(s.errorText());
            return false;
        }
    }
    return true;
}

void Concatenated_CoordinateTransformation::setCoordinateEpoch(double epoch)
{
    CoordinateTransformation::setCoordinateEpoch(epoch);
    for (auto& s : steps)
        s->setCoordinateEpoch(epoch);
}

}  // namespace Domain::EPSG

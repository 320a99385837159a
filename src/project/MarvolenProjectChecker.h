#pragma once

// Checks the parameters of the open project version before a preplot run.
// Every rule that fails adds one error, "section: text", in the order of the
// rules; nothing stops early and nothing is changed. The caller refuses to
// start the run while hasErrors() is true. After the parameter rules come
// the domains of typed values (ParmDomains.h: directions, the survey offset
// range, the streamer count, the Px header numbers, the line name's
// characters), then those of the survey's size: an SP interval or a bin
// size that would give more shots or bins than a survey can hold
// (SurveyCapacity.h).

#include "foundation/ModuleErrorHandler.h"
#include "project/MarvolenProject.h"
#include "project/SurveyCapacity.h"

#include <string>
#include <vector>

namespace App {

// Also the reason a bin grid cannot be made of such sizes.
inline constexpr const char* BIN_WIDTH_NOT_POSITIVE = "Bin Width must be a positive number";
inline constexpr const char* BIN_LENGTH_NOT_POSITIVE = "Bin Length must be a positive number";

// What the checker asks of the model of the open project version: its copy
// of the project, and whether it has built (or loaded) the bin grid CRS and
// the bin grid transformation.
class ProjectCheckModel {
public:
    virtual ~ProjectCheckModel() = default;

    virtual const MarvolenProject& project() const = 0;
    virtual bool hasBinGridCRS() const = 0;
    virtual bool hasBinGridTransformation() const = 0;
    // The survey's shape for the estimate of its shots and bins; a model
    // that has none gives the empty footprint.
    virtual SurveyFootprint surveyFootprint() const { return {}; }
    // Why the survey CRS cannot be used (a projection method the program
    // does not run); empty when it can, or when the model cannot tell.
    virtual std::string surveyCRSProblem() const { return {}; }
};

// The values of the project that the setup fields refuse (another program
// or a hand edit wrote them), each "section: key: \"value\" ...", in the
// checker's order; empty when there is none. A run without the checker (the
// command-line tool) refuses them too.
std::vector<std::string> typedValueRefusals(const MarvolenProject& project);

class MarvolenProjectChecker : public ModuleErrorHandler {
public:
    MarvolenProjectChecker() = default;

    // Runs every rule on the model's project.
    void check(const ProjectCheckModel& model);

    // Adds section + ": " + text as an error.
    void addSectionError(const std::string& section, const std::string& text);
};

}  // namespace App

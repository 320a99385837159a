#include "project/SurveyCapacity.h"

#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace App {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// The count of steps of the given size in a length, both ends included.
double stepsIn(double length, double step)
{
    return std::floor(std::max(length, 0.0) / step) + 1.0;
}

bool positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

std::string count(double n)
{
    return Utils::floatToStr(std::round(n));
}

}  // namespace

SurveySize estimateSurveySize(const MarvolenProject& project, const SurveyFootprint& footprint)
{
    SurveySize size;
    const double P = project.shot_points.interval;
    const GeometryParms& g = project.geometry;
    if (positive(P)) {
        if (project.usesBinGrid()) {
            size.lines =
                positive(footprint.lineSeparation) ? stepsIn(footprint.acrossWidth, footprint.lineSeparation) : 1.0;
            size.shots = size.lines * stepsIn(footprint.alongLength, P);
        } else if (project.is2D()) {
            size.shots = std::floor(std::max(footprint.lineLength, 0.0) / P) + footprint.lineCount;
        } else if (project.isCircle() || project.isCoil()) {
            double turns = 1.0;
            if (project.isCoil() && positive(g.spiral_coil_spacing))
                turns = stepsIn(std::hypot(g.spiral_E1 - g.spiral_E0, g.spiral_N1 - g.spiral_N0), g.spiral_coil_spacing);
            size.shots = turns * stepsIn(TWO_PI * std::abs(g.spiral_max_radius), P);
        } else if (project.isSpiral() && positive(g.spiral_spacing)) {
            // The turns from the largest radius in to the smallest.
            const double outer = std::abs(g.spiral_max_radius);
            const double inner = std::min(std::abs(g.spiral_min_radius), outer);
            size.shots = std::numbers::pi * (outer * outer - inner * inner) / (g.spiral_spacing * P) +
                         stepsIn(TWO_PI * outer, P);
        }
    }
    const BinGridParms& bg = project.bin_grid;
    if (project.usesBinGrid() && positive(bg.bin_len) && positive(bg.bin_wid))
        size.bins = stepsIn(footprint.alongLength, bg.bin_len) * stepsIn(footprint.acrossWidth, bg.bin_wid);
    return size;
}

std::vector<SurveySizeProblem> surveySizeProblems(const MarvolenProject& project, const SurveyFootprint& footprint)
{
    std::vector<SurveySizeProblem> problems;
    const SurveySize size = estimateSurveySize(project, footprint);
    const double limit = project.isCurved() ? MAX_CURVE_SHOTS : MAX_SURVEY_SHOTS;
    if (size.shots > limit) {
        std::string text = "SP distance interval " + Utils::floatToStr(project.shot_points.interval) +
                           " would give about " + count(size.shots) + " shot points";
        if (size.lines > 0.0)
            text += " (" + count(size.lines) + " lines of " + count(size.shots / size.lines) +
                    " across the survey perimeter)";
        problems.push_back({"Shotpoints", text + ", more than the " + count(limit) + " a survey can hold"});
    }
    if (size.bins > MAX_SURVEY_BINS)
        problems.push_back({"Binning Grid", "Bin size " + Utils::floatToStr(project.bin_grid.bin_wid) + " x " +
                                                Utils::floatToStr(project.bin_grid.bin_len) + " would give about " +
                                                count(size.bins) + " bins, more than the " + count(MAX_SURVEY_BINS) +
                                                " a survey can hold"});
    return problems;
}

}  // namespace App

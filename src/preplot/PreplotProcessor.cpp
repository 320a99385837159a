/*
 * Picks the line processor that fits a snapshot's survey type and gives the processors shared
 * steps: an input check, a guarded compute, ground distances, geographic coordinates and logging.
 * A processor works in place on the snapshot it was given, so init has to come before the other
 * methods, which read the data and logger pointers it sets.
 */
#include "preplot/PreplotProcessor.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/Logger.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotProcessor2D.h"
#include "preplot/PreplotProcessor3D.h"
#include "preplot/PreplotProcessor3DSegmented.h"
#include "preplot/PreplotProcessorCurved.h"
#include "preplot/RunLengths.h"

#include <cmath>
#include <exception>

namespace Domain {

// Returns null for a null snapshot and for a survey type without a processor, so the caller must
// test the result. ThreeD and OBN share one processor, as do Spiral, Circle and Coil.
std::unique_ptr<PreplotProcessor> PreplotProcessor::createProcessor(PreplotData* data, Logger* logger)
{
    if (data == nullptr)
        return nullptr;
    std::unique_ptr<PreplotProcessor> processor;
    using App::SurveyType;
    switch (data->project.general.surveyType()) {
    case SurveyType::ThreeD:
    case SurveyType::OBN: processor = std::make_unique<PreplotProcessor3D>(); break;
    case SurveyType::ThreeDSegmented: processor = std::make_unique<PreplotProcessor3DSegmented>(); break;
    case SurveyType::TwoD: processor = std::make_unique<PreplotProcessor2D>(); break;
    case SurveyType::Spiral:
    case SurveyType::Circle:
    case SurveyType::Coil: processor = std::make_unique<PreplotProcessorCurved>(); break;
    default:
        return nullptr;
    }
    processor->init(data, logger);
    return processor;
}

void PreplotProcessor::init(PreplotData* snapshot, Logger* runLogger)
{
    data = snapshot;
    logger = runLogger;
}

bool PreplotProcessor::checkValues()
{
    const double P = lengths().shotIntervalGrid;
    // The negated comparison also catches NaN, which a plain P <= 0.0 would let through; isfinite
    // then rejects infinity.
    if (!(P > 0.0) || !std::isfinite(P)) {
        addError("SP distance interval must be a positive number");
        return false;
    }
    return true;
}

RunLengths PreplotProcessor::lengths() const { return RunLengths::of(*data); }

bool PreplotProcessor::computeGuarded()
{
    // A standard exception from compute ends as the same false that compute itself can return,
    // with the cause left out of the log line.
    try {
        return compute();
    } catch (const std::exception&) {
        logInfo("Unable to compute sail lines, please check project parameters.");
        return false;
    }
}

// Converts both grid points to geographic, solves the geodesic between them and divides by the
// grid unit factor: a geodesic of 100 with a factor of 0.5 gives 200. Without a base geographic
// CRS the result is 0 and the azimuths keep the caller's values.
double PreplotProcessor::groundDistance(double E1, double N1, double E2, double N2, double& forwardAzimuth,
                                        double& backAzimuth)
{
    double lat1 = 0.0;
    double lon1 = 0.0;
    double lat2 = 0.0;
    double lon2 = 0.0;
    data->gridToGeographic(E1, N1, lat1, lon1);
    data->gridToGeographic(E2, N2, lat2, lon2);
    double distance = 0.0;
    if (data->epsgModuleData && data->epsgModuleData->baseGeographicCRS)
        data->epsgModuleData->baseGeographicCRS->geodesicInverse(lat1, lon1, lat2, lon2, distance, forwardAzimuth,
                                                                 backAzimuth);
    return distance / data->gridUnitFactor();
}

double PreplotProcessor::groundDistance(double E1, double N1, double E2, double N2)
{
    double forward = 0.0;
    double back = 0.0;
    return groundDistance(E1, N1, E2, N2, forward, back);
}

void PreplotProcessor::computeGeographicCoordinates()
{
    computeLineGeographics(data->sailLines);
    computeLineGeographics(data->cmpLines);
    computeLineGeographics(data->receiverLines);
    data->computeLineStatistics();
}

void PreplotProcessor::computeLineGeographics(PreplotLineVec& lines)
{
    const EPSG::CoordRefSys* geographic =
        data->epsgModuleData ? data->epsgModuleData->baseGeographicCRS : nullptr;
    for (PreplotLine& line : lines)
        for (PreplotLineSegment& s : line.segments) {
            data->gridToGeographic(s.E1, s.N1, s.geo1_a, s.geo1_b);
            data->gridToGeographic(s.E2, s.N2, s.geo2_a, s.geo2_b);
            // Needs the four geographic values set just above. Unlike groundDistance, the length
            // is stored undivided by the grid unit factor; without a CRS, length and azimuths stay
            // as they were.
            if (geographic != nullptr)
                geographic->geodesicInverse(s.geo1_a, s.geo1_b, s.geo2_a, s.geo2_b, s.ellip_len, s.for_az,
                                            s.back_az);
        }
}

void PreplotProcessor::logInfo(const std::string& text)
{
    if (logger != nullptr)
        logger->log(text, 0);
}

void PreplotProcessor::logProgress(const std::string& text, int number)
{
    if (logger != nullptr)
        logger->logUpdate(text + " " + std::to_string(number), 0, 0);
}

}  // namespace Domain

#pragma once

// The line processor of a preplot pass: computes the survey's sail lines
// (and, for bin-grid surveys, CMP and receiver lines) into the run's
// snapshot. The factory picks the class by survey type.
//
// Worker thread only, except setAborted, which the UI thread may call at
// any time; the loops of the concrete processors poll the flag and return
// with what they have. Expected failures go to the error list.

#include "foundation/ModuleErrorHandler.h"
#include "projectdb/PreplotLine.h"
#include "preplot/RunLengths.h"

#include <atomic>
#include <memory>
#include <string>

class Logger;

namespace Domain {

class PreplotData;
class PreplotProcessObserver;

class PreplotProcessor : public App::ModuleErrorHandler {
public:
    PreplotProcessor() = default;
    virtual ~PreplotProcessor() = default;
    PreplotProcessor(const PreplotProcessor&) = delete;
    PreplotProcessor& operator=(const PreplotProcessor&) = delete;

    // The processor of the snapshot's survey type, initialised; null for a
    // type outside 0..6.
    static std::unique_ptr<PreplotProcessor> createProcessor(PreplotData* data, Logger* logger);

    virtual bool compute() = 0;
    // The project's values the processor would refuse to compute with, each
    // as the error compute would give; asked on a prepared snapshot before
    // the run writes anything. Changes nothing but the error list.
    // Here: the SP interval.
    virtual bool checkValues();
    virtual void processLine(PreplotLine& line) { (void)line; }

    void init(PreplotData* snapshot, Logger* runLogger);
    void setObserver(PreplotProcessObserver* runObserver) { observer = runObserver; }

    // compute; a std::exception leaving it is logged as "Unable to compute
    // sail lines, please check project parameters." and gives false.
    bool computeGuarded();

    void setAborted() { aborted.store(true); }
    bool isAborted() const { return aborted.load(); }

    // Ellipsoidal distance between two grid points, in grid units (the
    // geodesic's metres over the metres a grid unit, so that it compares
    // with the project's lengths), with the azimuths at both ends
    // (radians); 0 and untouched azimuths without geodesy.
    double groundDistance(double E1, double N1, double E2, double N2, double& forwardAzimuth,
                          double& backAzimuth);
    double groundDistance(double E1, double N1, double E2, double N2);

    // Geographic ends, ellipsoidal length and azimuths of every segment of
    // the sail, CMP and receiver lines, then the line statistics.
    void computeGeographicCoordinates();
    void computeLineGeographics(PreplotLineVec& lines);

    // The project's lengths in the units of the present geodesy.
    RunLengths lengths() const;

    void logInfo(const std::string& text);
    // "text n", replacing the last line of every log sink.
    void logProgress(const std::string& text, int number);

protected:
    PreplotData* data = nullptr;
    PreplotProcessObserver* observer = nullptr;
    Logger* logger = nullptr;
    std::atomic<bool> aborted{false};
};

}  // namespace Domain

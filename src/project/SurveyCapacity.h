#pragma once

// The most shot points and bins a survey can hold, and the estimate of a
// survey's counts from its parameters before any line is computed, so that
// an interval or bin size that would take the preplot through billions of
// steps is refused at once, saying why, instead of computing without end.
//
// Area surveys (3D, OBN, 3D Segmented) are estimated from the extent of the
// survey perimeter along and across the lines: its lines one sail-line
// separation apart, each as long as the perimeter along the lines, with a
// shot at every SP interval; the bin grid over the same extent. 2D surveys
// from the length of their lines, curved surveys (Spiral, Circle, Coil)
// from the length of their curve. The estimate is an upper bound of the
// shots a survey gives (a track walks that far) and within a few per cent of
// them for a perimeter that fills its box; a parameter that is not positive
// is left to the project checker's own rules.
//
// A survey holds at most 100,000,000 shot points: the line processors take
// at most that many steps, one per SP interval, before they give up; a
// curved survey at most 10,000,000, as its line keeps a chord of some 200
// bytes for every shot. Its bin grid holds at most 2,147,483,647 (2^31 - 1)
// bins, the largest 32-bit count.

#include "project/MarvolenProject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace App {

inline constexpr double MAX_SURVEY_SHOTS = 100000000.0;
inline constexpr double MAX_CURVE_SHOTS = 10000000.0;
inline constexpr double MAX_SURVEY_BINS = 2147483647.0;

// What of a survey's shape the estimate needs, in grid units.
struct SurveyFootprint {
    double alongLength = 0.0;     // area surveys: the perimeter's extent along the lines
    double acrossWidth = 0.0;     // and across them
    double lineSeparation = 0.0;  // the sail-line separation; 0 when not known
    double lineLength = 0.0;      // 2D surveys: the length of all lines
    int lineCount = 0;            // 2D surveys: the number of lines
    double perimeterVertices = 0.0;  // the vertices of the survey, exclusion and OBN receiver perimeters
};

struct SurveySize {
    double shots = 0.0;  // 0 when not estimated
    double bins = 0.0;   // 0 when not estimated or not binned
    double lines = 0.0;  // area surveys: the lines across the perimeter
};

SurveySize estimateSurveySize(const MarvolenProject& project, const SurveyFootprint& footprint);

struct SurveySizeProblem {
    std::string section;  // as the project checker names it
    std::string text;
};

// One problem for a survey that would give more shots, and one for more
// bins, than a survey can hold: the parameter, the count and the limit.
std::vector<SurveySizeProblem> surveySizeProblems(const MarvolenProject& project, const SurveyFootprint& footprint);

// What a run will take, estimated before it begins: the shots of the
// survey (SurveySize), the shots of its CMP lines, the bytes the project
// database takes for them and the bytes of the output files the project
// selects (a typical record length of each per-shot file, at the output
// SP interval: P1/90 and SPS 83 bytes a shot, P1/11 66, a PointM shapefile
// 150, CSV 35, DXF 28, KMZ 23, KML 150), and the bytes of the files that
// list every perimeter vertex (P1/11 66 a vertex, P6/11 62, DXF 131,
// Seisintel 46, P1/90 82, SPS 83, a polygon shapefile 16), and what each
// line and streamer adds whatever the shots: a line's rows in the database
// (165 bytes, sail and CMP lines alike) and its line-name records in a P1/11
// file (90), a sail line's entries in the text and PDF reports (280, 195),
// a line's shape in a PolylineM shapefile (300), a streamer's header
// records in each P1/11 file (127) and P1/90 file (166),
// a CMP line definition's in each P1/11 file (119). Within a few tens of per
// cent of what a run writes; files of a size apart from these are not
// counted.
struct RunEstimate {
    double shots = 0.0;
    double cmpShots = 0.0;
    double databaseBytes = 0.0;
    double outputBytes = 0.0;       // perimeterBytes included
    double perimeterVertices = 0.0;
    double perimeterBytes = 0.0;    // of outputBytes, what the perimeters' vertices take
};

RunEstimate estimateRun(const MarvolenProject& project, const SurveyFootprint& footprint);

// "about 72800000 shot points, 4.7 GB in the project database and 96 GB of
// output files" (no files when none are written), with ", 3.9 GB of them
// for 10000000 perimeter vertices" when the vertices take 1 MB or more.
std::string describeRunEstimate(const RunEstimate& estimate, bool writesFiles);

// The limits above which a run is refused unless the planner asks for it:
// the settings' "MaxRunShotPoints" and "MaxRunOutputGigabytes".
struct RunLimits {
    double maxShots = 20000000.0;
    double maxOutputBytes = 20e9;
};

// Why a run of that estimate is above the limits, with the figures ("SP
// distance interval 0.01 would give about ... and would write about 96 GB
// of files, more than the limits of ..."); empty when within them. The CMP
// points count against the shot limit on their own, and are named when
// they pass it.
std::string runLimitProblem(const MarvolenProject& project, const RunEstimate& estimate, bool writesFiles,
                            const RunLimits& limits);

}  // namespace App

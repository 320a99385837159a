/*
 * Builds a throwaway survey project on disk and opens a model on it, so that plot tests run
 * against real databases. The constructor does all the work in a fixed order: it imports the CRS
 * into the project's own database, fills in the project settings and input files, creates the
 * model from them, then stores lines through that model. ProjectOptions picks the survey variant,
 * and the static line builders supply geometry whose coordinates can be worked out by hand. Tests
 * then use the public project and model members directly.
 */
#pragma once

// Projects on real project databases for the plot window tests: a survey
// on WGS 84 / UTM zone 31N (or another CRS) with a 10 km perimeter, optional exclusion
// perimeter, OBN node files and exclusions, and sail and CMP lines stored
// in the version's database. They need the reference EPSG database.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "db/SQLite.h"
#include "obn/OBNModuleData.h"
#include "projectdb/MainDB.h"
#include "projectdb/PreplotLineRepository.h"
#include "commondata/CommonModuleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace PlotTest {

// The error_code overload makes a missing or unreadable path return false instead of throwing. The
// constructor does not make this check itself, so call this before building a PlotProject.
inline bool hasReferenceDB()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder()), ec);
}

// surveyType 1 also gives the project a line file, and 2 adds the OBN inputs. The exclusion flag
// has no effect for type 2, because addOBNFiles empties that list again. pointsPerLine applies to
// the sail lines only; infill lines have a fixed 21 points and CMP lines none. The coordinates
// stay the same whatever crsCode is.
struct ProjectOptions {
    int surveyType = 0;
    bool fourDBase = false;
    bool exclusion = true;
    int lines = 5;
    int pointsPerLine = 41;
    // OBN: two infill lines with their set and a stored inline detour.
    bool infill = false;
    int crsCode = 32631;
};

class PlotProject {
public:
    explicit PlotProject(const ProjectOptions& options = {})
    {
        using namespace Domain::EPSG;
        installBuiltInRowsPopulator();
        project.project_file_path = folder.path("survey.mpr");
        {
            // The inner scope closes both databases before the model is created. The importer
            // holds raw pointers to them, so it is declared last and destroyed first.
            std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
            std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
            Importer importer(reference.get(), gpf.get());
            importer.importEntity(options.crsCode, EntityType::CRS);
        }
        project.general.survey_type = options.surveyType;
        project.general.is_4d_base = options.fourDBase;
        project.geodetic.selected_crs_code = options.crsCode;
        project.geometry.line_direction = 0.0;
        project.bin_grid.bin_len = 6.25;
        project.bin_grid.bin_wid = 12.5;
        project.bin_grid.bin_wid_calc_mode = 1;
        // A reference into the project, so the settings below land there directly. It also serves
        // as the template whose format settings the other input files copy.
        Domain::ExdatParms& poly = project.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        poly.DataFilePath = folder.file("perimeter.csv", "500000,6000000\n510000,6000000\n510000,6010000\n"
                                                         "500000,6010000\n");
        PreplotPolygonParms exclusion;
        // Assigns only the ExdatParms base part, so the members PreplotPolygonParms adds keep
        // their defaults. The lower-case type set next is a different member from Type, which
        // stays 1 from the perimeter.
        static_cast<Domain::ExdatParms&>(exclusion) = poly;
        exclusion.type = 3;
        exclusion.DataFilePath = folder.file("platform.csv", "504000,6004000\n505000,6004000\n505000,6005000\n");
        if (options.exclusion)
            project.geometry.excl_polyfile_parms.push_back(exclusion);
        if (options.surveyType == 2)
            addOBNFiles(exclusion);
        if (options.surveyType == 1) {
            Domain::ExdatParms& lineFile = project.geometry.linefile_parms;
            lineFile = poly;
            lineFile.Type = 2;
        }
        // The project is complete before it is handed over, and the model must exist before
        // storeLines, which reaches the repository and the database through it.
        model = std::make_unique<Domain::CommonModuleData>(dataFolder);
        model->setProject(project);
        storeLines(options);
        if (options.infill && model->obnData)
            storeInfillAndDetour();
    }

    // The infill set round the infill lines (stored with the others) and
    // an inline detour of line 1 round 502500, 6004500.
    void storeInfillAndDetour()
    {
        // The polygon spans eastings 500400 to 501100 and northings 6003000 to 6006000, so it
        // holds both infill lines from storeLines, at 500625 and 500875. Their spacing matches the
        // 250 m separation.
        InfillLinesSet set;
        set.parms.line_azimuth_deg = 0.0;
        set.parms.line_separation = 250.0;
        for (const auto& [e, n] : {std::pair{500400.0, 6003000.0}, {500400.0, 6006000.0}, {501100.0, 6006000.0},
                                   {501100.0, 6003000.0}})
            set.addPolygonNode(e, n);
        model->obnData->infillSets = {set};
        model->obnData->saveInfillSets(project.current_version);
        Domain::NodeDetourOptions detour;
        detour.line_num = 1.0;
        detour.low_num = 2.0;
        detour.high_num = 4.0;
        detour.moveout_centre_E = 502500.0;
        detour.moveout_centre_N = 6004500.0;
        model->obnData->detourOptions = {detour};
        model->obnData->saveDetourOptions();
        // Emptied after saving, so the detour is then held only in storage and a test sees it in
        // this list only after loading it. The infill sets stay in memory.
        model->obnData->detourOptions.clear();
    }

    // Two node files of 6 x 6 nodes, a source and a receiver exclusion.
    void addOBNFiles(const PreplotPolygonParms& exclusion)
    {
        // File 1 covers eastings 502000 to 503000 and file 2 506000 to 507000, both over northings
        // 6004000 to 6005000 at 200 m spacing.
        for (int f = 0; f < 2; ++f) {
            std::string nodes;
            for (int j = 0; j <= 5; ++j)
                for (int i = 0; i <= 5; ++i)
                    nodes += std::to_string(502000 + 4000 * f + 200 * i) + "," + std::to_string(6004000 + 200 * j) +
                             "\n";
            OBNReceiverFileParms row;
            static_cast<Domain::ExdatParms&>(row) = project.geometry.polyfile_parms;
            row.WithLineNames = false;
            row.WithPointNumbers = false;
            row.DataFilePath = folder.file("nodes" + std::to_string(f + 1) + ".csv", nodes);
            row.plot_colour = f == 0 ? 0x0000FF00 : 0x00FF00FF;
            project.obn.receiver_file_parms.push_back(row);
        }
        project.obn.max_rcvr_dist = 300.0;
        project.obn.offset_radius = 500.0;
        // The rock square encloses exactly one node, 502400, 6004400 of the first file. The wreck
        // square lies north of both node grids and encloses none.
        PreplotPolygonParms rock = exclusion;
        rock.DataFilePath =
            folder.file("rock.csv", "502350,6004350\n502350,6004450\n502450,6004450\n502450,6004350\n");
        rock.target = 2;
        PreplotPolygonParms wreck = exclusion;
        wreck.DataFilePath =
            folder.file("wreck.csv", "507000,6007000\n507000,6007500\n507500,6007500\n507500,6007000\n");
        wreck.target = 1;
        project.obn.excl_polyfile_parms_obn = {rock, wreck};
        project.geometry.excl_polyfile_parms.clear();
    }

    // Sail lines north-south every 500 m with shot points every 25 m (a
    // quarter turn each for a spiral) and, for area surveys, a CMP line
    // beside each, and the infill lines when asked; stored, then the model's
    // lists emptied as before a load.
    void storeLines(const ProjectOptions& options)
    {
        PreplotLineVec sail;
        PreplotLineVec other;
        for (int k = 0; k < options.lines; ++k) {
            const double e = 500500.0 + 500.0 * k;
            PreplotLine line = project.isSpiral()
                                   ? spiralLine(1001 + k, 1000.0 + 500.0 * k, options.pointsPerLine)
                                   : straightLine(e, 6000500.0, e, 6009500.0, LINE_TYPE_SAIL, 1001 + k,
                                                  options.pointsPerLine);
            // Every second line is flagged reversed, starting with 1002, but its coordinates still
            // run south to north. The CMP line beside it takes the same flag.
            line.reversed = k % 2 == 1;
            if (project.isLineSurvey()) {
                line.sub_type = LINE_SUB_TYPE_WORKING;
                // The as-read copy keeps the segments but drops the points, so only the working
                // line has them.
                PreplotLine input = line;
                input.sub_type = LINE_SUB_TYPE_AS_READ;
                input.points.clear();
                other.push_back(input);
            } else {
                PreplotLine cmp = straightLine(e + 12.5, 6000500.0, e + 12.5, 6009500.0, LINE_TYPE_CMP, 5001 + k, 0);
                cmp.reversed = line.reversed;
                other.push_back(cmp);
            }
            sail.push_back(line);
        }
        if (options.infill && project.isOBN())
            for (int k = 0; k < 2; ++k) {
                const double e = 500625.0 + 250.0 * k;
                // Infill lines go into the sail list so that the loop at the end stores their
                // points too.
                sail.push_back(straightLine(e, 6003000.0, e, 6006000.0, LINE_TYPE_INFILL, 10001 + k, 21));
            }
        model->lineRepository->saveLines(project.current_version, sail, other);
        // Points are inserted line by line after the lines themselves are saved. Only the sail
        // list needs this, as the lines in the other list have no points.
        std::unique_ptr<DB::MainDB> db = model->openMainDB(DB::SQLite::ReadWrite);
        for (PreplotLine& line : sail)
            Domain::PreplotLineRepository::insertPoints(*db, line);
    }

    // A quarter turn of a circle of the given radius about (505000,
    // 6005000), in 9 segments, from due south clockwise to due west.
    static PreplotLine spiralLine(int number, double radius, int points)
    {
        PreplotLine line;
        line.type = LINE_TYPE_SAIL;
        line.num = number;
        line.name = std::to_string(number);
        const auto at = [radius](double t, double& e, double& n) {
            // t runs from 0 to 1 and the bearing from pi (due south) to 1.5 pi (due west). At t =
            // 0 with radius 1000 the position is 505000, 6004000.
            const double bearing = 3.141592653589793 * (1.0 + 0.5 * t);
            e = 505000.0 + radius * std::sin(bearing);
            n = 6005000.0 + radius * std::cos(bearing);
        };
        const int segments = 9;
        for (int s = 0; s < segments; ++s) {
            PreplotLineSegment segment;
            at(static_cast<double>(s) / segments, segment.E1, segment.N1);
            at(static_cast<double>(s + 1) / segments, segment.E2, segment.N2);
            segment.fsp = 1000.0 + s * 10.0;
            // Neighbouring segments share the shot point at their joint: 1000 to 1010, then 1010
            // to 1020, up to 1090. Counting both ends gives 11 per segment.
            segment.lsp = segment.fsp + 10.0;
            segment.num_sp = 11;
            // Azimuth of the chord in radians, clockwise from north, because easting is the first
            // argument. Values can be negative: the first segment heads just north of west, about
            // -85 degrees.
            segment.grid_az = std::atan2(segment.E2 - segment.E1, segment.N2 - segment.N1);
            segment.grid_len = std::hypot(segment.E2 - segment.E1, segment.N2 - segment.N1);
            // Sums chords, so the total is slightly under the arc length: about 1568.8 m against
            // 1570.8 m for radius 1000.
            line.total_grid_len += segment.grid_len;
            line.segments.push_back(segment);
        }
        for (int p = 0; p < points; ++p) {
            PreplotPoint point;
            point.num = 1000.0 + p;
            point.src_id = 1;
            // Points lie on the arc itself, not on the segment chords. A single point goes to the
            // start, which avoids dividing by zero.
            at(points > 1 ? static_cast<double>(p) / (points - 1) : 0.0, point.E, point.N);
            line.points.push_back(point);
        }
        return line;
    }

    // Builds one segment with evenly spaced points, both ends included. With 21 points over 3000
    // m, t steps by 0.05, or 150 m, and the numbers run from 1000 to 1020.
    static PreplotLine straightLine(double e1, double n1, double e2, double n2, int type, int number, int points)
    {
        PreplotLine line;
        line.type = type;
        line.num = number;
        line.name = std::to_string(number);
        PreplotLineSegment segment;
        segment.E1 = e1;
        segment.N1 = n1;
        segment.E2 = e2;
        segment.N2 = n2;
        segment.fsp = 1000.0;
        // The clamp keeps lsp at 1000 when there are no points, as for CMP lines, instead of
        // falling to 999.
        segment.lsp = 1000.0 + std::max(0, points - 1);
        segment.num_sp = points;
        segment.grid_az = std::atan2(e2 - e1, n2 - n1);
        segment.grid_len = std::hypot(e2 - e1, n2 - n1);
        line.segments.push_back(segment);
        line.total_grid_len = segment.grid_len;
        for (int p = 0; p < points; ++p) {
            PreplotPoint point;
            point.num = 1000.0 + p;
            // Sources alternate 1, 2, 1, 2 along the line, whereas spiral lines use source 1
            // throughout.
            point.src_id = 1 + p % 2;
            const double t = points > 1 ? static_cast<double>(p) / (points - 1) : 0.0;
            point.E = e1 + t * (e2 - e1);
            point.N = n1 + t * (n2 - n1);
            line.points.push_back(point);
        }
        return line;
    }

    // Declared first so that it is destroyed last: the model is released before the folder that
    // holds the project's files.
    TestSupport::TempFolder folder;
    std::string dataFolder = TestSupport::referenceDatabasesFolder();
    MarvolenProject project;
    std::unique_ptr<Domain::CommonModuleData> model;
};

}  // namespace PlotTest

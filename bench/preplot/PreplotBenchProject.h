#pragma once

// A project of the preplot benchmarks in a temporary folder on WGS 84 / UTM
// 31N (its geodetic parameter file copied from the reference database),
// P 25 m on the ellipsoid, shots numbered from 1001 by 1, no sources; the
// folder goes with it. ok is false without the reference database.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "project/MarvolenProject.h"
#include "projectdb/PreplotLine.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace PreplotBench {

struct BenchProject {
    std::filesystem::path folder;
    MarvolenProject project;
    bool ok = false;

    BenchProject(const std::string& name, int surveyType)
    {
        folder = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        project.project_file_path = (folder / "survey.mvprj").string();
        project.general.survey_type = surveyType;
        project.geodetic.selected_crs_code = 32631;
        ShotPointParms& sp = project.shot_points;
        sp.num_source = 1;
        sp.first_num = 1001;
        sp.inc = 1;
        sp.distance_mode = 0;
        sp.interval = 25.0;
        project.vessel.sources.clear();
        writeGeodeticFile();
    }
    ~BenchProject()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    void freshDatabase() const
    {
        std::error_code ec;
        std::filesystem::remove(project.databasePath(), ec);
    }

    // A comma-separated ring file in the folder.
    Domain::ExdatParms ringFile(const std::string& name, const std::vector<coord_struct>& nodes) const
    {
        std::ofstream out(folder / name);
        out.precision(12);
        for (const coord_struct& p : nodes)
            out << p.x << ',' << p.y << '\n';
        Domain::ExdatParms parms;
        parms.Type = 1;
        parms.Format = "xy";
        parms.Delimited = true;
        parms.DataFilePath = (folder / name).string();
        return parms;
    }

    // Working sail lines of 100 km in two legs, 250 m apart from E0
    // eastwards: north 50 km bending 500 m east, then back.
    static std::vector<PreplotLine> twoLegLines(int count, double E0)
    {
        std::vector<PreplotLine> lines;
        for (int i = 0; i < count; ++i) {
            PreplotLine line;
            line.num = 1001 + i;
            line.name = std::to_string(line.num);
            line.sub_type = LINE_SUB_TYPE_WORKING;
            const double E = E0 + 250.0 * i;
            const double waypoints[3][2] = {{E, 5400000.0}, {E + 500.0, 5450000.0}, {E, 5499990.0}};
            for (int k = 1; k < 3; ++k) {
                PreplotLineSegment s;
                s.E1 = waypoints[k - 1][0];
                s.N1 = waypoints[k - 1][1];
                s.E2 = waypoints[k][0];
                s.N2 = waypoints[k][1];
                line.segments.push_back(s);
            }
            lines.push_back(line);
        }
        return lines;
    }

private:
    void writeGeodeticFile()
    {
        using namespace Domain::EPSG;
        installBuiltInRowsPopulator();
        const std::string dataFolder = App::defaultDatabasesDir();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(referenceDBPath(dataFolder), ec))
            return;
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        Importer importer(reference.get(), gpf.get());
        ok = importer.importEntity(32631, EntityType::CRS) == 32631;
    }
};

}  // namespace PreplotBench

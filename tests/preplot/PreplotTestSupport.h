#pragma once

// Shared set-up of the preplot tests: a project whose geodetic parameter
// file holds WGS 84 / UTM zones 31N and 32N copied from the reference EPSG
// database, a log kept in memory, and small builders of lines.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "foundation/Logger.h"
#include "foundation/MemoryLogStream.h"
#include "project/MarvolenProject.h"
#include "projectdb/PreplotLine.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace PreplotTest {

inline bool referenceDatabaseExists()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder()), ec);
}

// Writes the project's gpf with the two UTM zones; false when it cannot.
inline bool writeGeodeticFile(const MarvolenProject& project)
{
    using namespace Domain::EPSG;
    installBuiltInRowsPopulator();
    const std::string dataFolder = TestSupport::referenceDatabasesFolder();
    std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
    std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
    if (reference->hasError() || gpf->hasError())
        return false;
    Importer importer(reference.get(), gpf.get());
    return importer.importEntity(32631, EntityType::CRS) == 32631 &&
           importer.importEntity(32632, EntityType::CRS) == 32632;
}

// A 2D project on WGS 84 / UTM 31N in the folder: grid mode, P 25, SP
// numbers from 1001 by 1, no sources.
inline MarvolenProject lineProject(const TestSupport::TempFolder& folder, int surveyType = 1)
{
    MarvolenProject project;
    project.project_file_path = folder.path("survey.mvprj");
    project.general.survey_type = surveyType;
    project.geodetic.selected_crs_code = 32631;
    project.shot_points.num_source = 1;
    project.shot_points.first_num = 1001;
    project.shot_points.inc = 1;
    project.shot_points.ndp = 0;
    project.shot_points.distance_mode = 1;
    project.shot_points.interval = 25.0;
    project.vessel.sources.clear();
    project.output.root_file_name = "survey";
    return project;
}

// A line of straight legs through the waypoints.
inline PreplotLine waypointLine(int num, const std::string& name, const std::vector<coord_struct>& points)
{
    PreplotLine line;
    line.num = num;
    line.name = name;
    line.sub_type = LINE_SUB_TYPE_WORKING;
    for (std::size_t i = 1; i < points.size(); ++i) {
        PreplotLineSegment s;
        s.E1 = points[i - 1].x;
        s.N1 = points[i - 1].y;
        s.E2 = points[i].x;
        s.N2 = points[i].y;
        line.segments.push_back(s);
    }
    return line;
}

// A logger without time stamps writing into memory.
struct MemoryLog {
    MemoryLog() : logger(false) { sink = new MemoryLogStream(); logger.addStream(sink); }
    std::vector<std::string> lines() const { return sink->lines(); }
    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines())
            if (line == text)
                return true;
        return false;
    }
    Logger logger;
    MemoryLogStream* sink = nullptr;
};

}  // namespace PreplotTest

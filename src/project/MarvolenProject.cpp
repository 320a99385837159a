#include "project/MarvolenProject.h"

#include "foundation/PathUtils.h"

#include <cmath>

using App::RecordType;
using App::SurveyType;

std::string MarvolenProject::name() const
{
    return Utils::fileNameWithoutExtension(project_file_path);
}

std::string MarvolenProject::versionLabel(bool shortForm) const
{
    return (shortForm ? "V" : "Version ") + std::to_string(current_version);
}

std::string MarvolenProject::versionTitle(bool shortForm) const
{
    return name() + " " + versionLabel(shortForm);
}

std::string MarvolenProject::folder() const
{
    return Utils::directoryName(project_file_path);
}

std::string MarvolenProject::inputFolder() const
{
    return folder() + "/Input";
}

std::string MarvolenProject::outputFolder() const
{
    return output.output_folder.empty() ? folder() + "/Output" : output.output_folder;
}

std::string MarvolenProject::outputFolderOfVersion(std::int32_t version) const
{
    return outputFolder() + "/Version_" + std::to_string(version);
}

std::string MarvolenProject::versionOutputFolder() const
{
    return outputFolderOfVersion(current_version);
}

std::string MarvolenProject::reportsFolder() const
{
    return folder() + "/Reports";
}

std::string MarvolenProject::uploadFolder() const
{
    return folder() + "/Upload";
}

std::string MarvolenProject::databasePath() const
{
    if (!output.output_folder.empty())
        return output.output_folder + "/" + name() + ".db";
    return Utils::changeExtension(project_file_path, "db");
}

std::string MarvolenProject::gpfPath() const
{
    return Utils::changeExtension(project_file_path, "gpf");
}

std::string MarvolenProject::outputPathPattern() const
{
    const std::string outputDir = output.output_to_version_folder ? versionOutputFolder() : outputFolder();
    std::string fileName = output.root_file_name;
    if (output.crs_id_in_file_name) {
        std::string id;
        if (secondary_crs_pass)
            id = geodetic.crs_id_2.empty() ? "crs_2" : geodetic.crs_id_2;
        else
            id = geodetic.crs_id_1.empty() ? "crs_1" : geodetic.crs_id_1;
        fileName += "_" + id;
    }
    fileName += "_V" + std::to_string(current_version);
    return outputDir + "/" + Utils::validFileName(fileName, "_");
}

bool MarvolenProject::isLineSurvey() const
{
    const SurveyType t = general.surveyType();
    return t == SurveyType::TwoD || isCurved();
}

bool MarvolenProject::usesBinGrid() const
{
    const SurveyType t = general.surveyType();
    return t == SurveyType::ThreeD || t == SurveyType::OBN || t == SurveyType::ThreeDSegmented;
}

bool MarvolenProject::hasBinGrid() const
{
    return usesBinGrid();
}

bool MarvolenProject::isBinnedSurvey() const
{
    return usesBinGrid();
}

bool MarvolenProject::is3DOrOBN() const
{
    return usesBinGrid();
}

bool MarvolenProject::isStandardSurveyType() const
{
    return general.survey_type >= stored(SurveyType::ThreeD) &&
           general.survey_type <= stored(SurveyType::ThreeDSegmented);
}

bool MarvolenProject::is3D() const
{
    return general.surveyType() == SurveyType::ThreeD;
}

bool MarvolenProject::isPlain3D() const
{
    return is3D();
}

bool MarvolenProject::is4DBase() const
{
    return is3D() && general.is_4d_base;
}

bool MarvolenProject::is3DOrSegmented() const
{
    return is3D() || is3DSegmented();
}

bool MarvolenProject::is3DFamily() const
{
    return is3DOrSegmented();
}

bool MarvolenProject::is2D() const
{
    return general.surveyType() == SurveyType::TwoD;
}

bool MarvolenProject::isOBN() const
{
    return general.surveyType() == SurveyType::OBN;
}

App::AutoManual MarvolenProject::binWidthMode() const
{
    return isOBN() ? App::AutoManual::Manual : bin_grid.binWidthMode();
}

bool MarvolenProject::isNodeSurvey() const
{
    return isOBN();
}

bool MarvolenProject::is3DSegmented() const
{
    return general.surveyType() == SurveyType::ThreeDSegmented;
}

bool MarvolenProject::isSpiral() const
{
    return general.surveyType() == SurveyType::Spiral;
}

bool MarvolenProject::isCircle() const
{
    return general.surveyType() == SurveyType::Circle;
}

bool MarvolenProject::isCoil() const
{
    return general.surveyType() == SurveyType::Coil;
}

bool MarvolenProject::isCurved() const
{
    return isSpiral() || isCircle() || isCoil();
}

Domain::ExdatParms& MarvolenProject::primaryInputFileParms()
{
    if (is2D())
        return geometry.linefile_parms;
    if (isOBN() && !obn.receiver_file_parms.empty())
        return obn.receiver_file_parms.front();
    return geometry.polyfile_parms;
}

const Domain::ExdatParms& MarvolenProject::primaryInputFileParms() const
{
    return const_cast<MarvolenProject*>(this)->primaryInputFileParms();
}

double MarvolenProject::sourceSeparation() const
{
    if (vessel.sources.size() < 2)
        return 0.0;
    return std::fabs(vessel.sources[0].X - vessel.sources[1].X);
}

bool MarvolenProject::isDitheringActive() const
{
    return shot_points.dithering && shot_points.output_interval == 1 && shot_points.recordType() == RecordType::Source;
}

void MarvolenProject::collectFiles(ProjectFiles& files) const
{
    files.projectName = name();
    files.projectFiles.push_back(project_file_path);
    files.projectFiles.push_back(gpfPath());
    std::vector<std::string>& inputs = files.dataFiles;
    geometry.linefile_parms.collectFiles(inputs);
    geometry.polyfile_parms.collectFiles(inputs);
    for (const PreplotPolygonParms& polygon : geometry.excl_polyfile_parms)
        polygon.collectFiles(inputs);
    for (const PreplotPolygonParms& polygon : obn.excl_polyfile_parms_obn)
        polygon.collectFiles(inputs);
    obn.source_poly_file_parms.collectFiles(inputs);
    obn.source_poly_file_hires_parms.collectFiles(inputs);
    for (const OBNReceiverFileParms& receivers : obn.receiver_file_parms)
        receivers.collectFiles(inputs);
    graphics.collectFiles(inputs);
    files.databasePath = databasePath();
}

std::vector<std::pair<std::string, std::string>> MarvolenProject::moveFolderPaths(const std::string& oldFolder,
                                                                                  const std::string& newFolder)
{
    std::vector<std::pair<std::string, std::string>> moved;
    std::string from = oldFolder;
    while (from.size() > 1 && from.back() == '/')
        from.pop_back();
    if (from.empty() || newFolder == from)
        return moved;
    const auto move = [&](std::string& path) {
        // Inside means below the folder, not merely sharing its name's start.
        if (path.size() <= from.size() + 1 || path.compare(0, from.size(), from) != 0 || path[from.size()] != '/')
            return;
        const std::string target = newFolder + path.substr(from.size());
        moved.emplace_back(path, target);
        path = target;
    };
    for (Domain::ExdatParms* file : {&geometry.polyfile_parms, &geometry.linefile_parms, &obn.source_poly_file_parms,
                                     &obn.source_poly_file_hires_parms})
        move(file->DataFilePath);
    for (PreplotPolygonParms& file : geometry.excl_polyfile_parms)
        move(file.DataFilePath);
    for (PreplotPolygonParms& file : obn.excl_polyfile_parms_obn)
        move(file.DataFilePath);
    for (OBNReceiverFileParms& file : obn.receiver_file_parms)
        move(file.DataFilePath);
    for (GraphicsFileInfo& file : graphics.graphics_files)
        move(file.path);
    move(output.logo_file_path_1);
    move(output.logo_file_path_2);
    return moved;
}

MarvolenProject MarvolenProject::withDerivedValuesOf(const MarvolenProject& other) const
{
    MarvolenProject copy = *this;
    BinGridParms& grid = copy.bin_grid;
    const BinGridParms& from = other.bin_grid;
    const bool automatic = grid.definitionSource() == App::AutoManual::Automatic;
    const bool entryInGrid = grid.originCoordsType() == App::CoordSystemType::Grid;
    if (automatic || !entryInGrid) {
        grid.origin_E = from.origin_E;
        grid.origin_N = from.origin_N;
    }
    if (automatic || entryInGrid) {
        grid.origin_lat = from.origin_lat;
        grid.origin_lon = from.origin_lon;
    }
    if (copy.binWidthMode() == App::AutoManual::Automatic)
        grid.bin_wid = from.bin_wid;
    return copy;
}

bool MarvolenProject::operator==(const MarvolenProject& other) const
{
    return final_version == other.final_version && multiuser == other.multiuser &&
           project_file_path == other.project_file_path && auto_refresh == other.auto_refresh &&
           general == other.general && geodetic == other.geodetic && bin_grid == other.bin_grid &&
           vessel == other.vessel && geometry == other.geometry && obn == other.obn &&
           shot_points == other.shot_points && survey_offset == other.survey_offset &&
           line_name == other.line_name && info == other.info && graphics == other.graphics &&
           output == other.output && map == other.map && plot_edit == other.plot_edit;
}

// Polygons and lines of the version, kept in step with the project database.

#include "commondata/CommonModuleData.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/Logger.h"
#include "foundation/NumericUtils.h"
#include "geometry/RingCrossings.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "obn/OBNModuleData.h"
#include "projectdb/CoordsFiles.h"
#include "projectdb/PolygonRepository.h"
#include "projectdb/PreplotLineRepository.h"

#include <algorithm>
#include <cmath>

namespace Domain {

// Negative positions are rejected first, so callers may cast an accepted position to an unsigned
// index.
bool isValidLineIndex(const PreplotLineVec& lines, int position)
{
    return position >= 0 && position < static_cast<int>(lines.size());
}

namespace {

bool hasSubType(const PreplotLineVec& lines, std::int32_t subType)
{
    return std::any_of(lines.begin(), lines.end(), [&](const PreplotLine& l) { return l.sub_type == subType; });
}

// Of the stored working and adjusted lines of a line survey, those of one
// sub type: the preferred one when there are any, else the other.
void keepSubType(PreplotLineVec& lines, std::int32_t preferred, std::int32_t otherwise)
{
    // The choice is made once, before anything is erased. Two working lines and one adjusted line
    // with adjusted preferred leave the one adjusted line; with no adjusted line both working
    // lines stay. Lines of neither sub type are erased in both cases, so the list can end up
    // empty.
    const std::int32_t kept = hasSubType(lines, preferred) ? preferred : otherwise;
    std::erase_if(lines, [&](const PreplotLine& l) { return l.sub_type != kept; });
}

}  // namespace

// Writes the polygons in memory to the current version. Version and type are stamped on each one
// just before it is saved, because the same surveyPolygon member serves as survey perimeter in a
// 3D or segmented project and as source perimeter in an OBN project.
void CommonModuleData::storePolygons()
{
    const int version = project.current_version;
    if (project.is3DOrSegmented()) {
        surveyPolygon.version = version;
        surveyPolygon.type = POLYGON_TYPE_SURVEY;
        polygonRepository->savePolygon(version, surveyPolygon);
    }
    if (project.isStandardSurveyType())
        for (std::size_t i = 0; i < exclusionPolygons.size(); ++i) {
            PreplotPolygon& polygon = exclusionPolygons[i];
            polygon.version = version;
            polygon.type = POLYGON_TYPE_EXCLUSION;
            // The index follows the place in the list, so the third exclusion polygon is stored
            // with idx 2. Reordering the list changes the stored indices at the next store.
            polygon.idx = static_cast<std::int32_t>(i);
            polygonRepository->savePolygon(version, polygon);
        }
    if (project.isOBN()) {
        surveyPolygon.version = version;
        surveyPolygon.type = POLYGON_TYPE_SOURCE;
        polygonRepository->savePolygon(version, surveyPolygon);
        for (PreplotPolygon& polygon : obnData->receiverPerimeters) {
            polygon.version = version;
            polygon.type = POLYGON_TYPE_RECEIVER;
            polygonRepository->savePolygon(version, polygon);
        }
    }
}

// Reads the perimeter again from its file and stores it only when the read succeeds. An OBN
// project has no survey polygon file of this kind: there the first receiver file is read instead,
// through addOBNReceiverFile, and nothing happens when none is listed.
void CommonModuleData::readSurveyPolygon()
{
    if (project.isOBN()) {
        if (!project.obn.receiver_file_parms.empty())
            addOBNReceiverFile(0, project.obn.receiver_file_parms.front().DataFilePath);
        return;
    }
    if (!project.is3DOrSegmented())
        return;
    CoordsFiles reader(epsgModuleData.get());
    if (reader.readPolygonFileInto(project.geometry.polyfile_parms, surveyPolygon)) {
        // The crossing warnings are added to the reader, so they reach the user together with its
        // own messages; takeMessages therefore has to come after this call.
        App::Geometry::warnOfCrossings(reader, POLYGON_TYPE_SURVEY, project.geometry.polyfile_parms.DataFilePath,
                                       surveyPolygon.nodes);
        surveyPolygon.version = project.current_version;
        surveyPolygon.type = POLYGON_TYPE_SURVEY;
        applySurveyOffset();
        polygonRepository->savePolygon(project.current_version, surveyPolygon);
    }
    // Outside the success branch on purpose: the reason for a failed read is reported too.
    takeMessages(reader, false);
}

// Finds the description with this path and reads its file into the polygon at the same position.
// Descriptions and exclusionPolygons run in parallel, so one index serves both lists. A path that
// is not described is ignored, and of two descriptions with the same path the first is taken.
void CommonModuleData::readExclusionPolygonFile(const std::string& path)
{
    const std::vector<PreplotPolygonParms>& entries = project.geometry.excl_polyfile_parms;
    std::size_t position = 0;
    while (position < entries.size() && entries[position].DataFilePath != path)
        ++position;
    if (position == entries.size())
        return;
    // The list follows the descriptions; one added since the last load
    // gets its place first.
    if (exclusionPolygons.size() < entries.size())
        exclusionPolygons.resize(entries.size());
    CoordsFiles reader(epsgModuleData.get());
    // The reference is taken after the resize above; growing the list later in this method would
    // leave it dangling.
    PreplotPolygon& polygon = exclusionPolygons[position];
    if (reader.readPolygonFileInto(entries[position], polygon)) {
        App::Geometry::warnOfCrossings(reader, POLYGON_TYPE_EXCLUSION, entries[position].DataFilePath,
                                       polygon.nodes);
        polygon.version = project.current_version;
        polygon.type = POLYGON_TYPE_EXCLUSION;
        // The path identifies a stored exclusion polygon: polygonChanged looks it up by this path,
        // and deletion by file uses it as well.
        polygon.file_path = entries[position].DataFilePath;
        applySurveyOffset();
        polygonRepository->savePolygon(project.current_version, polygon);
        // It may take the place of a file no longer listed.
        std::vector<std::string> listed;
        for (const PreplotPolygonParms& entry : entries)
            listed.push_back(entry.DataFilePath);
        // Reached only after a successful read, so a file that cannot be read does not cost the
        // version any stored polygon.
        polygonRepository->deleteFilesNotListed(project.current_version, POLYGON_TYPE_EXCLUSION, listed);
    }
    takeMessages(reader, false);
}

void CommonModuleData::deleteSurveyPolygon()
{
    if (project.is3DOrSegmented())
        polygonRepository->deleteExisting(project.current_version, surveyPolygon);
}

// Removes the stored polygons of one file. The list in memory is not touched here, nor is it by
// deleteExclusionPolygons.
void CommonModuleData::deleteExclusionPolygonsOfFile(const std::string& path)
{
    polygonRepository->deleteByFile(project.current_version, POLYGON_TYPE_EXCLUSION, path);
}

void CommonModuleData::deleteExclusionPolygons()
{
    polygonRepository->deleteByType(project.current_version, POLYGON_TYPE_EXCLUSION);
}

void CommonModuleData::deletePolygonsOfType(int version, int type) { polygonRepository->deleteByType(version, type); }

void CommonModuleData::deleteAllPolygons(int version)
{
    // Walks the type numbers from the first constant to the last, so it relies on the polygon
    // types lying between these two. A new type numbered outside the range would survive the
    // deletion.
    for (int type = POLYGON_TYPE_FULL_FOLD; type <= POLYGON_TYPE_MANUAL_EXCLUSION; ++type)
        polygonRepository->deleteByType(version, type);
}

// Compares node by node in stored order and without tolerance. The same ring started at another
// node, or run the other way, counts as different; attributes other than x and y are ignored.
bool CommonModuleData::sameNodePositions(const PreplotPolygon& a, const PreplotPolygon& b)
{
    if (a.nodes.size() != b.nodes.size())
        return false;
    for (std::size_t k = 0; k < a.nodes.size(); ++k)
        if (a.nodes[k].x != b.nodes[k].x || a.nodes[k].y != b.nodes[k].y)
            return false;
    return true;
}

// Tells whether a polygon differs from its stored counterpart. An empty polygon and one with no
// stored counterpart both count as unchanged, so a false result does not prove that the polygon is
// in the database.
bool CommonModuleData::polygonChanged(const PreplotPolygon& polygon) const
{
    if (polygon.nodes.empty())
        return false;
    // Stored polygons carry no offset: compare a copy without it and leave
    // the model's polygon as it is.
    PreplotPolygon unshifted = polygon;
    unshifted.removeSurveyOffset();
    PreplotPolygon stored;
    const int version = project.current_version;
    // Several polygons can share a type, so the file path picks the right one where there is a
    // path; without it the type alone has to do.
    const bool found = polygon.hasFilePath()
                           ? polygonRepository->loadPolygonByFile(version, polygon.type, polygon.file_path, stored)
                           : polygonRepository->loadPolygon(version, polygon.type, stored);
    if (!found)
        return false;
    if (!sameNodePositions(unshifted, stored))
        return true;
    // A polygon never adjusted is stored as its nodes alone and read back
    // with those as its adjusted nodes.
    const PolyNodeVec& adjusted =
        unshifted.adjusted_nodes.empty() ? unshifted.nodes : unshifted.adjusted_nodes;
    // The sizes must agree before the loop below, which indexes both lists by the stored length.
    if (adjusted.size() != stored.adjusted_nodes.size())
        return true;
    // Positions only, within 1e-10: bin coordinates are derived after the
    // first store.
    for (std::size_t k = 0; k < stored.adjusted_nodes.size(); ++k)
        if (std::abs(adjusted[k].x - stored.adjusted_nodes[k].x) >= 1e-10 ||
            std::abs(adjusted[k].y - stored.adjusted_nodes[k].y) >= 1e-10)
            return true;
    return false;
}

// Each comparison reads the database, so the search stops at the first polygon that differs.
bool CommonModuleData::polygonsChanged() const
{
    if (polygonChanged(surveyPolygon))
        return true;
    for (const PreplotPolygon& polygon : exclusionPolygons)
        if (polygonChanged(polygon))
            return true;
    return false;
}

// Copies from stored version to stored version, without looking at the polygons in memory: edits
// not yet stored are not carried over. Survey and exclusion polygons are copied for every project,
// the further three types for OBN only.
void CommonModuleData::copyPolygonsToVersion(int sourceVersion, int targetVersion)
{
    for (int type : {POLYGON_TYPE_SURVEY, POLYGON_TYPE_EXCLUSION})
        polygonRepository->copyPolygons(sourceVersion, targetVersion, type);
    if (project.isOBN())
        for (int type : {POLYGON_TYPE_SOURCE, POLYGON_TYPE_RECEIVER, POLYGON_TYPE_MANUAL_EXCLUSION})
            polygonRepository->copyPolygons(sourceVersion, targetVersion, type);
}

// The type is set on the caller's polygon and stays set after the call.
bool CommonModuleData::savePolygonAs(int version, int type, PreplotPolygon& polygon)
{
    polygon.type = type;
    return polygonRepository->savePolygon(version, polygon);
}

// Same as above, but through a database the caller already has open, so the write can share that
// connection with the caller's other writes.
bool CommonModuleData::savePolygonAs(DB::MainDB& db, int version, int type, PreplotPolygon& polygon)
{
    polygon.type = type;
    return PolygonRepository::savePolygon(db, version, polygon);
}

// Both are cleared before loading, so polygons of an earlier state do not linger when the version
// has none in use.
void CommonModuleData::reloadFullFoldPolygons()
{
    fullFoldPolygon.clear();
    fullFoldExclusionPolygons.clear();
    const int version = project.current_version;
    polygonRepository->loadPolygonByTypeAndSubType(version, POLYGON_TYPE_FULL_FOLD, POLYGON_SUB_TYPE_IN_USE,
                                                   fullFoldPolygon);
    polygonRepository->loadPolygons(version, POLYGON_TYPE_FULL_FOLD_EXCLUSION, POLYGON_SUB_TYPE_IN_USE,
                                    fullFoldExclusionPolygons);
}

// Lists the files a run would read, each with the way its records are to be read. The pointers
// refer to entries inside project, so the result must be used before any of its file lists is
// changed.
std::vector<std::pair<const ExdatParms*, CoordsFiles::InputKind>> CommonModuleData::runInputFiles() const
{
    using Kind = CoordsFiles::InputKind;
    std::vector<std::pair<const ExdatParms*, Kind>> files;
    const auto add = [&files](const ExdatParms& parms, Kind kind = Kind::Shape) {
        // Descriptions without a file are dropped here, which lets the callers below add optional
        // files without a test of their own.
        if (parms.isSet())
            files.emplace_back(&parms, kind);
    };
    // A shapefile of manual exclusion shapes is read as shapes, not records.
    const auto addExclusions = [&add](const std::vector<PreplotPolygonParms>& list) {
        // Iterating by reference matters: add keeps the address of the entry, and a copy made by
        // the loop would be gone when the list is used.
        for (const PreplotPolygonParms& entry : list)
            if (entry.type != POLYGON_TYPE_MANUAL_EXCLUSION || !App::isShapefilePath(entry.DataFilePath))
                add(entry);
    };
    const GeometryParms& geometry = project.geometry;
    if (project.is3DOrSegmented())
        add(geometry.polyfile_parms);
    if (project.is2D())
        add(geometry.linefile_parms, Kind::Lines);
    // Compares stored survey type numbers, so this depends on their order: types numbered after
    // ThreeDSegmented contribute no exclusion files here.
    if (!project.isOBN() && project.general.survey_type <= App::stored(App::SurveyType::ThreeDSegmented))
        addExclusions(geometry.excl_polyfile_parms);
    if (project.isOBN()) {
        const OBNParms& obn = project.obn;
        if (obn.sourcePolygonMode() == App::SourcePolygonMode::FromFile)
            add(obn.source_poly_file_parms);
        // With any other receiver file type the rows are passed over, even if some are still
        // listed.
        if (obn.receiverFileType() == App::ReceiverFileType::Perimeters ||
            obn.receiverFileType() == App::ReceiverFileType::Nodes) {
            const Kind kind = obn.receiverFileType() == App::ReceiverFileType::Nodes ? Kind::Nodes : Kind::Shape;
            for (const OBNReceiverFileParms& row : obn.receiver_file_parms)
                add(row, kind);
        }
        add(obn.source_poly_file_hires_parms);
        addExclusions(obn.excl_polyfile_parms_obn);
    }
    return files;
}

// Collects what is worth telling about the perimeters, without changing the model. Errors and
// warnings about records come from reading the files again, crossings from the polygons now in
// memory, and notes from exclusions that miss the survey perimeter.
CommonModuleData::PerimeterFindings CommonModuleData::checkPerimeters() const
{
    PerimeterFindings findings;
    CoordsFiles files(epsgModuleData.get());
    for (const auto& [parms, kind] : runInputFiles()) {
        CoordsFiles::RecordFindings read = files.recordsLeftOut(*parms, kind);
        std::move(read.errors.begin(), read.errors.end(), std::back_inserter(findings.errors));
        std::move(read.warnings.begin(), read.warnings.end(), std::back_inserter(findings.warnings));
    }

    // Crossings gather in a handler of their own and are appended to the findings once all
    // polygons have been checked, so they follow the warnings about records.
    App::ModuleErrorHandler crossings;
    const auto check = [&crossings](std::int32_t type, const std::string& path, const PreplotPolygon& polygon) {
        App::Geometry::warnOfCrossings(crossings, type, path, polygon.nodes);
    };
    const GeometryParms& geometry = project.geometry;
    if (project.is3DOrSegmented())
        check(POLYGON_TYPE_SURVEY, geometry.polyfile_parms.DataFilePath, surveyPolygon);
    // Exclusions follow their descriptions; one made since has its own path.
    const auto exclusionPath = [&](std::size_t i) {
        // With two descriptions and three polygons, positions 0 and 1 take their path from the
        // descriptions and position 2 from the polygon itself. The bounds test also keeps the
        // description list from being read past its end.
        return i < geometry.excl_polyfile_parms.size() ? geometry.excl_polyfile_parms[i].DataFilePath
                                                       : exclusionPolygons[i].file_path;
    };
    for (std::size_t i = 0; i < exclusionPolygons.size(); ++i)
        check(POLYGON_TYPE_EXCLUSION, exclusionPath(i), exclusionPolygons[i]);
    if (project.isOBN()) {
        const OBNParms& obn = project.obn;
        // A computed perimeter has no file.
        const bool sourceFile = obn.sourcePolygonMode() == App::SourcePolygonMode::FromFile;
        check(POLYGON_TYPE_SOURCE, sourceFile ? obn.source_poly_file_parms.DataFilePath : "", surveyPolygon);
        // Perimeters match the file rows one to one only when the files hold perimeters. In the
        // other modes a row's path would name the wrong source, so an empty path is passed.
        const bool receiverFiles = obn.receiverFileType() == App::ReceiverFileType::Perimeters;
        for (std::size_t i = 0; i < obnData->receiverPerimeters.size(); ++i)
            check(POLYGON_TYPE_RECEIVER,
                  receiverFiles && i < obn.receiver_file_parms.size() ? obn.receiver_file_parms[i].DataFilePath : "",
                  obnData->receiverPerimeters[i]);
        check(POLYGON_TYPE_HIRES_SOURCE, obn.source_poly_file_hires_parms.DataFilePath, obnData->hiresSourcePerimeter);
        // Zones around an obstruction are hulls; the areas of a file are as drawn.
        for (const OBNExclusionPolygonSet& set : obnData->exclusionSets)
            if (set.parms.excl_dist <= 0.0 && !set.parms.polyline)
                for (const PreplotPolygon& polygon : set.polygons)
                    check(set.parms.type, set.parms.DataFilePath, polygon);
    }
    for (std::string& warning : crossings.warnings())
        findings.warnings.push_back(std::move(warning));
    // Without survey nodes there is nothing an exclusion could meet, so the notes are left out
    // altogether.
    if (project.is3DOrSegmented() && !surveyPolygon.nodes.empty())
        for (std::size_t i = 0; i < exclusionPolygons.size(); ++i)
            if (!App::Geometry::ringsMeet(surveyPolygon.nodes, exclusionPolygons[i].nodes))
                findings.notes.push_back("Exclusion perimeter " + exclusionPath(i) +
                                         " does not meet the survey perimeter: it excludes nothing.");
    return findings;
}

// Lines ---------------------------------------------------------------------------

std::array<PreplotLineVec*, 8> CommonModuleData::lineSets()
{
    // loadPreplotLines clears what is listed here. A line list added to the class must be entered
    // in both overloads, with the array size raised, or its old lines would stay after a reload.
    return {&sailLines,        &inputLines,       &cmpLines,        &receiverLines,
            &forwardSailLines, &reverseSailLines, &forwardCMPLines, &reverseCMPLines};
}

std::array<const PreplotLineVec*, 8> CommonModuleData::lineSets() const
{
    return {&sailLines,        &inputLines,       &cmpLines,        &receiverLines,
            &forwardSailLines, &reverseSailLines, &forwardCMPLines, &reverseCMPLines};
}

// Replaces the lines in memory by the stored ones of the current version. The order matters: the
// sub type is chosen before the sail lines are split by direction, and the lengths are summed
// last, from the lines that were kept.
void CommonModuleData::loadPreplotLines(bool withPoints)
{
    for (PreplotLineVec* list : lineSets())
        list->clear();
    const int version = project.current_version;
    if (project.isLineSurvey()) {
        // What the last run computed, with its shots; before a run, the
        // lines it will start from.
        lineRepository->loadLinesByTypeAndSubType(version, sailLines, inputLines, withPoints);
        keepSubType(sailLines, LINE_SUB_TYPE_ADJUSTED, LINE_SUB_TYPE_WORKING);
    } else
        lineRepository->loadLinesByType(version, sailLines, cmpLines, receiverLines, withPoints);
    if (project.is4DBase()) {
        const auto split = [](const PreplotLineVec& lines, PreplotLineVec& forward, PreplotLineVec& reverse) {
            // How the lines divide is not known beforehand, so each list gets room for all of
            // them. The split lists hold copies: a later change to a sail line does not show in
            // them.
            forward.reserve(lines.size());
            reverse.reserve(lines.size());
            for (const PreplotLine& line : lines)
                (line.reversed ? reverse : forward).push_back(line);
        };
        split(sailLines, forwardSailLines, reverseSailLines);
        split(cmpLines, forwardCMPLines, reverseCMPLines);
    }
    sumSailLineLengths();
}

void CommonModuleData::readLineFile()
{
    if (!project.isLineSurvey())
        return;
    CoordsFiles reader(epsgModuleData.get());
    // Forced, so the file is read even when the version already has stored lines.
    loadLineSurveyLines(reader, true);
    takeMessages(reader, false);
}

// Fills inputLines and sailLines, from the database when lines are stored and force is not set,
// otherwise from the line file. False from the file branch means the read failed; sailLines then
// still holds its earlier lines.
bool CommonModuleData::loadLineSurveyLines(CoordsFiles& reader, bool force)
{
    const int version = project.current_version;
    if (!force && lineRepository->hasLines(version))
        return loadWorkingLines();
    // A shapefile line file with its own CRS is converted into the project's.
    const std::unique_ptr<App::GraphicsFileCoordConverter> converter = createGraphicsConverter();
    if (progressLog_ != nullptr)
        progressLog_->log("Reading the line file \"" + project.geometry.linefile_parms.DataFilePath + "\"");
    if (!reader.readLineFile(project.geometry.linefile_parms, converter.get(), inputLines,
                             project.geometry.use_fsp_from_line_file))
        return false;
    // Both lists start out with the same lines and differ in sub type only: the working copy is
    // open to change, while the other keeps the lines as read. The sub types tell them apart once
    // they are stored together.
    sailLines = inputLines;
    for (PreplotLine& line : sailLines)
        line.sub_type = LINE_SUB_TYPE_WORKING;
    for (PreplotLine& line : inputLines)
        line.sub_type = LINE_SUB_TYPE_AS_READ;
    // While writes are held, only the version the lines belong to is noted and nothing is stored
    // here.
    if (holdingWrites_)
        heldLinesVersion_ = version;
    else
        saveLineLists(version);
    return true;
}

bool CommonModuleData::saveLineLists(int version)
{
    if (progressLog_ == nullptr)
        return lineRepository->saveLines(version, sailLines, inputLines);
    progressLog_->log("Storing lines in the project database");
    return lineRepository->saveLines(version, sailLines, inputLines, [this](int list, std::size_t stored) {
        // List 0 is the first list passed, the sail lines. The count starts again at 1 for each
        // list, which is what opens a new log entry.
        logLineProgress(list == 0 ? "Working line" : "Line as read", stored == 1, stored);
    });
}

void CommonModuleData::logLineProgress(const std::string& label, bool first, std::size_t count) const
{
    if (first)
        progressLog_->log(label);
    progressLog_->logUpdate(label + " " + std::to_string(count), 0);
}

// Loads the lines a run can start from into the caller's lists, without their points, and returns
// false when there are none. The progress callback stays empty when there is no log.
bool CommonModuleData::storedWorkingLines(PreplotLineVec& working, PreplotLineVec& input) const
{
    LineStoreProgress progress;
    if (progressLog_ != nullptr) {
        progressLog_->log("Reading the stored lines of the project database");
        progress = [this](int list, std::size_t done) {
            logLineProgress(list == 0 ? "Stored line" : "Stored line as read", done == 1, done);
        };
    }
    lineRepository->loadLinesByTypeAndSubType(project.current_version, working, input, false, progress);
    // A run starts from the working lines, never from the cut and numbered
    // lines of an earlier run (taken only where no working line is stored).
    keepSubType(working, LINE_SUB_TYPE_WORKING, LINE_SUB_TYPE_ADJUSTED);
    return !working.empty();
}

void CommonModuleData::storeLines()
{
    // Cleared before the survey type is tested, so the flag is reset for every kind of project.
    linesChangedFlag = false;
    if (!project.isLineSurvey())
        return;
    // The edited lines are what the next run starts from; the adjusted
    // lines of the last run go with the rest of the version's lines.
    for (PreplotLine& line : sailLines)
        line.sub_type = LINE_SUB_TYPE_WORKING;
    saveLineLists(project.current_version);
}

// Goes through local lists, so the lines in memory are left alone. Points are loaded as well, and
// no sub type is filtered out: working and adjusted lines are both carried over.
void CommonModuleData::copyLineSetToVersion(int sourceVersion, int targetVersion)
{
    PreplotLineVec first;
    PreplotLineVec second;
    lineRepository->loadLinesByTypeAndSubType(sourceVersion, first, second, true);
    lineRepository->saveLines(targetVersion, first, second);
}

std::string CommonModuleData::lineName(const PreplotLine& line) const
{
    const LineNameParms& names = project.line_name;
    // Joined without a separator: name "A" and line "1001" give "A1001" as prefix, otherwise
    // "1001A".
    return names.position() == App::LineNamePosition::Prefix ? names.name + line.name : line.name + names.name;
}

void CommonModuleData::computeLineGeographics(int position)
{
    if (isValidLineIndex(sailLines, position))
        computeLineLatLon(sailLines[static_cast<std::size_t>(position)]);
}

// Derives lengths, azimuths and geographic end points of every segment from its grid coordinates.
// Call it after moving a line; the totals over all lines are summed separately in
// sumSailLineLengths.
void CommonModuleData::computeLineLatLon(PreplotLine& line)
{
    const EPSG::CoordRefSys* geographic = epsgModuleData ? epsgModuleData->baseGeographicCRS : nullptr;
    for (PreplotLineSegment& s : line.segments) {
        s.grid_len = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
        // Easting comes first, so the angle counts from grid north towards east, in radians. A
        // segment from (0, 0) to (300, 400) has length 500 and azimuth about 0.6435.
        s.grid_az = Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1);
        gridToGeographic(s.E1, s.N1, s.geo1_a, s.geo1_b);
        gridToGeographic(s.E2, s.N2, s.geo2_a, s.geo2_b);
        // Uses the geographic end points computed just above, so it must follow them. Without a
        // base geographic CRS the ellipsoidal length and the two azimuths keep their previous
        // values.
        if (geographic != nullptr)
            geographic->geodesicInverse(s.geo1_a, s.geo1_b, s.geo2_a, s.geo2_b, s.ellip_len, s.for_az, s.back_az);
    }
}

void CommonModuleData::sumSailLineLengths()
{
    // Set to zero first so that repeated calls do not add up. The sums use the lengths held in the
    // segments, which must be current by then.
    sailLineGridLength = 0.0;
    sailLineEllipsoidalLength = 0.0;
    for (const PreplotLine& line : sailLines)
        for (const PreplotLineSegment& segment : line.segments) {
            sailLineGridLength += segment.grid_len;
            sailLineEllipsoidalLength += segment.ellip_len;
        }
}

}  // namespace Domain

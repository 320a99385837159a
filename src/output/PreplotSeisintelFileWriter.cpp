/*
 * Writes one text file of comma-separated WGS 84 positions for the polygons and sail lines of a
 * preplot snapshot. The constructor settles once how positions reach WGS 84, and write relies on
 * that result through positionText, which takes each grid position to geographic coordinates and
 * then, if the project needs it, through the transformation. A position that fails is skipped
 * while its line goes on, and the error is added once the whole line has been walked. Polygon
 * lines are streamed piece by piece, sail lines are built in memory first.
 */
#include "output/PreplotSeisintelFileWriter.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"
#include "foundation/StreamWriter.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "output/OutputText.h"

namespace Domain {

PreplotSeisintelFileWriter::PreplotSeisintelFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger)
    : PreplotFileWriter(model, logger)
{
    // The writer's own transformation, made from the CRS objects.
    const PreplotOutputSnapshot::Geodesy geodesy = this->model->geodesy();
    EPSG::EPSG_ModuleData* context = geodesy.context();
    // Without a context or base CRS both members keep their defaults, false and null, and
    // positionText then returns false for every position.
    if (!context || !context->baseGeographicCRS)
        return;
    projectIsWGS84 = context->baseGeographicCRS->isWGS84();
    // toWGS84 stays null for a WGS 84 project too, so null alone does not mean failure; it has to
    // be read together with projectIsWGS84.
    if (!projectIsWGS84) {
        toWGS84 = context->operationToWGS84(false);
        if (!toWGS84)
            addError("Cannot create WGS84 transformation");
    }
}

// Defined here because the header only forward-declares CustomConcatenatedOperation, and
// unique_ptr needs the complete type to delete it.
PreplotSeisintelFileWriter::~PreplotSeisintelFileWriter() = default;

bool PreplotSeisintelFileWriter::positionText(double E, double N, std::string& text)
{
    // Both angles are in radians until the text is made: a latitude of 0.5 is written as
    // 28.64788976.
    double lat = 0.0;
    double lon = 0.0;
    if (!model->gridToGeographic(E, N, lat, lon))
        return false;
    if (!projectIsWGS84) {
        if (!toWGS84)
            return false;
        // Changes lat and lon in place, so the error state must be checked before they are used.
        // On each failing path text is left as the caller passed it.
        toWGS84->convertGeographic(lat, lon);
        if (toWGS84->hasError())
            return false;
    }
    text = "," + Utils::formatFixed(lat * RAD_TO_DEG, 8) + "," + Utils::formatFixed(lon * RAD_TO_DEG, 8);
    return true;
}

void PreplotSeisintelFileWriter::comment(App::TextStreamWriter& file, const std::string& text)
{
    file.writeLine("# " + text);
}

void PreplotSeisintelFileWriter::heading(App::TextStreamWriter& file, const std::string& text)
{
    comment(file, "");
    comment(file, "------------------------");
    comment(file, text);
    comment(file, "");
}

void PreplotSeisintelFileWriter::polygonLine(App::TextStreamWriter& file, const std::string& name,
                                             const PreplotPolygon& polygon, bool secondList)
{
    // When adjusted_nodes is empty the second list falls back to nodes, so both lines of such a
    // polygon carry the same positions.
    const PolyNodeVec& nodes = secondList && !polygon.adjustedIsEmpty() ? polygon.adjusted_nodes : polygon.nodes;
    // One line, written as it is made: a perimeter can hold millions of
    // vertices.
    file.writePart("Polygon," + name);
    // Only remembered inside the loop, so a thousand failing nodes still give one error.
    bool failed = false;
    std::string position;
    for (const poly_node_struct& node : nodes) {
        position.clear();
        if (positionText(node.x, node.y, position))
            file.writePart(position);
        else
            failed = true;
    }
    if (failed)
        addError("Cannot convert a node of polygon " + name + " to WGS 84");
    // Ends the line that the writePart calls have been building; without it the next comment or
    // polygon would run on in the same line.
    file.writeLine({});
}

void PreplotSeisintelFileWriter::write(const std::string& root)
{
    setFileName(fileNameOf(root));
    logWriting("Seisintel preplot file");
    // Both checks come before openFile, so a run that cannot give WGS 84 positions does not open
    // the output.
    if (!model->hasProjection) {
        addError("Cannot write " + fileName() + ": positions cannot be converted without a projection");
        return;
    }
    if (!projectIsWGS84 && !toWGS84)
        return;  // the constructor's error stands: the file promises WGS 84
    std::unique_ptr<App::TextStreamWriter> file = openFile(fileName());
    if (!file)
        return;
    const MarvolenProject& project = model->project;
    comment(*file, "------------------------");
    comment(*file, "Seisintel Vessel Track Import Format");
    comment(*file, "");
    comment(*file, "Version 1.4 (24 July 2018)");
    comment(*file, "");
    comment(*file, "All coordinates expected in WGS84 Geographic EPSG 4326 Decimal Degrees");
    comment(*file, "All times are in UTC");
    heading(*file, "Project Name");
    comment(*file, "Project," + csvField(project.name()));
    if (project.is3DOrOBN()) {
        heading(*file, "Polygons");
        comment(*file, "Format is Polygon,Name,Latitude,Longitude,Latitude,Longitude,....");
        comment(*file, "");
        polygonLine(*file, "Original", model->surveyPolygon, true);
        polygonLine(*file, "Adjusted", model->surveyPolygon, false);
        polygonLine(*file, "Full Fold", model->fullFoldPolygon, false);
        for (std::size_t i = 0; i < model->exclusionPolygons.size(); ++i) {
            // Exclusions are numbered from 1 in the file: index 0 becomes "Original Exclusion 1"
            // and "Adjusted Exclusion 1".
            const std::string n = std::to_string(i + 1);
            polygonLine(*file, "Original Exclusion " + n, model->exclusionPolygons[i], true);
            polygonLine(*file, "Adjusted Exclusion " + n, model->exclusionPolygons[i], false);
        }
        for (std::size_t i = 0; i < model->fullFoldExclusionPolygons.size(); ++i)
            polygonLine(*file, "Full Fold Exclusion " + std::to_string(i + 1), model->fullFoldExclusionPolygons[i],
                        false);
    }
    heading(*file, "Preplots");
    comment(*file, "Format is Preplot,Name,Latitude,Longitude,Latitude,Longitude,....");
    comment(*file, "");
    for (const PreplotLine& line : model->sailLines) {
        const std::string name = csvField(line.name);
        std::string text = "Preplot," + name;
        bool failed = false;
        const auto add = [&](double E, double N) {
            std::string position;
            if (positionText(E, N, position))
                text += position;
            else
                failed = true;
        };
        // The start of the first segment and then the end of each one: three segments give four
        // positions. A line without segments is still written, with its name alone.
        if (!line.segments.empty())
            add(line.segments.front().E1, line.segments.front().N1);
        for (const PreplotLineSegment& segment : line.segments)
            add(segment.E2, segment.N2);
        if (failed)
            addError("Cannot convert a position of line " + name + " to WGS 84");
        file->writeLine(text);
    }
    finishFile(file);
}

}  // namespace Domain

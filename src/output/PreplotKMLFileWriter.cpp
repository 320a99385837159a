#include "output/PreplotKMLFileWriter.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "graphics/KMLWriter.h"


namespace Domain {

PreplotKMLFileWriter::PreplotKMLFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotFileWriter(model, logger) {}

PreplotKMLFileWriter::~PreplotKMLFileWriter() = default;

std::string PreplotKMLFileWriter::numberText(double value) { return Utils::floatToStr(value); }

bool PreplotKMLFileWriter::prepareWGS84Conversion()
{
    // The writer's own transformation, made from the CRS objects.
    const PreplotOutputSnapshot::Geodesy geodesy = model->geodesy();
    EPSG::EPSG_ModuleData* context = geodesy.context();
    if (!context) {
        addError("Unable to write KML file, no geodetic data.");
        return false;
    }
    projection = context->projection.get();
    if (!projection)
        addError("Unable to create projection, KML file will not be written.");
    if (context->baseGeographicCRS && !context->baseGeographicCRS->isWGS84()) {
        const std::string failure = "Error: Unable to create transformation to WGS84, KML file will not be written.";
        toWGS84 = context->operationToWGS84(true);
        if (!toWGS84)
            addError(failure);
        else if (toWGS84->hasError())
            addError(failure + "\n\n" + toWGS84->errorText());
    }
    return !hasErrors();
}

void PreplotKMLFileWriter::write(const std::string& root)
{
    if (!prepareWGS84Conversion())
        return;
    const bool zip = model->project.output.kml_zip;
    setFileName(fileNameOf(root, zip));
    logWriting("KML file");
    kml = std::make_unique<App::KMLWriter>(false);
    if (!kml->open(root + ".kml", zip)) {
        addError("Unable to create KML file");
        kml.reset();
        return;
    }
    writePointPlacemarks();
    writeLinePlacemarks();
    // A document cut short by a cancel is dropped.
    if (aborted())
        kml->discard();
    else if (!kml->close()) {
        // A document cut short never takes the old one's place.
        addError("Cannot write file: " + fileName());
        appendErrors(kml->errors());
    }
    kml.reset();
}

App::KMLPoint PreplotKMLFileWriter::toKMLCoordinate(const WalkedShot& shot)
{
    double lat = shot.lat;
    double lon = shot.lon;
    if (toWGS84)
        toWGS84->convertGeographic(lat, lon);
    return {lat * RAD_TO_DEG, lon * RAD_TO_DEG, 0.0};
}

void PreplotKMLFileWriter::walkLine(const PreplotShotWalk& walk, std::size_t index,
                                    const std::function<void(const std::string&, const WalkedShot&)>& visit)
{
    const PreplotLine& line = model->sailLines[index];
    std::size_t labelled = line.segments.size();
    std::string label;
    for (const WalkedShot& shot : walk.line(index)) {
        if (aborted())
            return;
        if (shot.segment != labelled) {
            const PreplotLineSegment& segment = line.segments[shot.segment];
            label = applyLineNameAffix(p190LineLabel(line.name, segment.I1, segment.J1), true, true);
            labelled = shot.segment;
        }
        if (!shot.rejected)
            visit(label, shot);
    }
}

void PreplotKMLFileWriter::writePointPlacemarks()
{
    const std::shared_ptr<const PreplotShotWalk> walk =
        shotWalks().walk(model->sailLines, model->project.output.kml_point_interval);
    for (std::size_t i = 0; i < model->sailLines.size(); ++i) {
        if (aborted())
            break;
        walkLine(*walk, i, [&](const std::string& label, const WalkedShot& shot) {
            const std::string number = numberText(shot.num);
            kml->writePointPlacemark(number, "Line = " + label + ", SP = " + number, toKMLCoordinate(shot));
        });
    }
}

void PreplotKMLFileWriter::writeLinePlacemarks()
{
    const std::shared_ptr<const PreplotShotWalk> walk =
        shotWalks().walk(model->sailLines, model->project.output.kml_point_interval);
    std::vector<App::KMLPoint> points;
    for (std::size_t i = 0; i < model->sailLines.size(); ++i) {
        if (aborted())
            break;
        const PreplotLine& line = model->sailLines[i];
        // Lines without segments have no placemark, as they have no points.
        if (line.segments.empty())
            continue;
        walkLine(*walk, i, [&](const std::string&, const WalkedShot& shot) { points.push_back(toKMLCoordinate(shot)); });
        if (aborted())
            break;
        const PreplotLineSegment& last = line.segments.back();
        const std::string label = applyLineNameAffix(p190LineLabel(line.name, last.I1, last.J1), true, true);
        kml->writeLineStringPlacemark("Line = " + label,
                                      "FSP=" + numberText(line.firstSP()) + ", LSP=" + numberText(line.lastSP()),
                                      points);
        points.clear();
    }
}

}  // namespace Domain

#include "output/PreplotDXFFileWriter.h"

#include "dxf/DXFColourTable.h"
#include "dxf/DXFFileWriter.h"
#include "dxf/DXFMapWriter.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/AngleConstants.h"
#include "foundation/Logger.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/SeriesStats.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "graphics/CoastlineReader.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "obn/OBNModuleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Domain {

namespace {

// Where an axis's arrow ends, past the highest bin number: a fiftieth of
// that number on a grid numbered upwards, a fiftieth of the range on one
// numbered downwards (whose highest number is often 0).
double arrowEnd(double low, double high, double inc)
{
    return inc > 0.0 ? 1.02 * high : high + 0.02 * (high - low);
}

}  // namespace

PreplotDXFFileWriter::PreplotDXFFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotFileWriter(model, logger) {}

PreplotDXFFileWriter::~PreplotDXFFileWriter() = default;

PreplotDXFSheet PreplotDXFFileWriter::sheetOf(double minE, double maxE, double minN, double maxN, const MapParms& map)
{
    PreplotDXFSheet s;
    double w = maxE - minE;
    double t = maxN - minN;
    const double b = (w + t) / 40.0;
    s.minE = minE - std::max(b, map.l_margin);
    s.maxE = maxE + std::max(b, map.r_margin);
    s.minN = minN - std::max(b, map.b_margin);
    s.maxN = maxN + std::max(b, map.t_margin);
    w = s.maxE - s.minE;
    t = s.maxN - s.minN;
    // Never more than twice as long as wide.
    if (t / w > 2.0) {
        const double centre = (s.minE + s.maxE) / 2.0;
        s.minE = centre - t / 4.0;
        s.maxE = centre + t / 4.0;
    } else if (w / t > 2.0) {
        const double centre = (s.minN + s.maxN) / 2.0;
        s.minN = centre - w / 4.0;
        s.maxN = centre + w / 4.0;
    }
    w = s.maxE - s.minE;
    t = s.maxN - s.minN;
    // Any position value other than Side and Bottom is taken as Automatic.
    s.orientation = map.infoPanelPosition() == App::InfoPanelPosition::Side
                        ? 0
                        : (map.infoPanelPosition() == App::InfoPanelPosition::Bottom ? 1 : (w < t ? 0 : 1));
    // A paper size outside A0 to A4 is taken as A0.
    const bool knownPaper =
        map.paper_size >= App::stored(App::PaperSize::A0) && map.paper_size <= App::stored(App::PaperSize::A4);
    const int paper = knownPaper ? map.paper_size : App::stored(App::PaperSize::A0);
    const double paperWidth = App::paperSizeMm(static_cast<App::PaperSize>(paper), s.orientation).second;
    const double scale = w / paperWidth;
    // Texts of small surveys would truncate to height 0, which no program
    // shows.
    const double h = std::trunc(map.size * scale / 10.0);
    s.textHeight = h >= 1.0 && h < 1e9 ? static_cast<int>(h) : 1;
    s.axisLabelHeight = 4 * s.textHeight;
    s.markSize = s.textHeight;
    s.lineLabelHeight = std::max(1, static_cast<int>(1.5 * s.textHeight));
    s.arrowUnit = std::min(w, t) / 250.0;
    return s;
}

bool PreplotDXFFileWriter::binToMap(double I, double J, double& E, double& N)
{
    return model->binGridToGrid(I, J, E, N, -1);
}

bool PreplotDXFFileWriter::hasSomethingToPlot()
{
    const MarvolenProject& project = model->project;
    const MapParms& map = project.map;
    Utils::XYSeriesStats extent;
    for (const PreplotLine& line : model->sailLines)
        for (const PreplotLineSegment& s : line.segments) {
            extent.add(s.E1, s.N1);
            extent.add(s.E2, s.N2);
        }
    const auto addPolygon = [&](const PreplotPolygon& polygon) {
        for (const poly_node_struct& node : polygon.nodes)
            extent.add(node.x, node.y);
    };
    if (project.is3DOrOBN() && map.layer_polygon)
        addPolygon(model->surveyPolygon);
    if (project.hasBinGrid() && map.layer_cmp_lines)
        for (const PreplotLine& line : model->cmpLines)
            if (!line.segments.empty()) {
                extent.add(line.segments.front().E1, line.segments.front().N1);
                extent.add(line.segments.front().E2, line.segments.front().N2);
            }
    if (project.isOBN()) {
        addPolygon(model->surveyPolygon);
        if (model->obnData) {
            for (const PreplotOBNNode& node : model->obnData->workingNodes)
                extent.add(node.E, node.N);
            for (const PreplotPolygon& perimeter : model->obnData->receiverPerimeters)
                addPolygon(perimeter);
        }
    }
    if (project.isBinnedSurvey() && !model->sailLines.empty() && map.layer_binning_grid) {
        const SurveyExtents& x = model->surveyExtents;
        const BinGridParms& grid = project.bin_grid;
        const double corners[4][2] = {{x.i_min, x.j_min},
                                      {x.i_max, x.j_min},
                                      {x.i_min, x.j_max},
                                      {arrowEnd(x.i_min, x.i_max, grid.i_inc), arrowEnd(x.j_min, x.j_max, grid.j_inc)}};
        for (const auto& c : corners) {
            double E = 0.0;
            double N = 0.0;
            // A corner that cannot be converted is left out.
            if (binToMap(c[0], c[1], E, N))
                extent.add(E, N);
        }
    }
    if (!extent.hasValues()) {
        sheet_.minE = sheet_.maxE = sheet_.minN = sheet_.maxN = 0.0;
        return false;
    }
    sheet_.minE = extent.minX();
    sheet_.maxE = extent.maxX();
    sheet_.minN = extent.minY();
    sheet_.maxN = extent.maxY();
    return true;
}

void PreplotDXFFileWriter::write(const std::string& root)
{
    const MarvolenProject& project = model->project;
    const MapParms& map = project.map;
    setFileName(fileNameOf(root));
    logWriting("DXF map file");
    if (!map.hasAnyLayer()) {
        if (logger)
            logger->log("DXF map file not written: no layers selected", 0);
        return;
    }
    if (!hasSomethingToPlot()) {
        if (logger)
            logger->log("DXF map file not written: nothing to plot", 0);
        return;
    }
    sheet_ = sheetOf(sheet_.minE, sheet_.maxE, sheet_.minN, sheet_.maxN, map);
    dxfWriter = std::make_unique<App::DXFFileWriter>();
    binGridLayer.name = "Binning_Grid";
    binGridLayer.colour = -7;
    if (map.layer_binning_grid)
        dxfWriter->addLayer(binGridLayer);
    text.colour = -1;
    polyline.colour = -1;
    if (!dxfWriter->open(fileName(), {sheet_.minE, sheet_.minN, 0.0}, {sheet_.maxE, sheet_.maxN, 0.0})) {
        addError("Unable to initialise DXF file: " + fileName());
        dxfWriter.reset();
        return;
    }
    colourTable = std::make_unique<App::DXFColourTable>();
    if (map.layer_coastline)
        writeCoastlineLayer();
    text.verticalAlignment = 2;
    polyline.startWidth = polyline.endWidth = 0.0;
    polyline.flags = 0;
    const bool polygons = map.layer_polygon || map.layer_ff_polygon;
    // Background files, polygons and lines come from the writer's own
    // readers and the snapshot's lines; the conversions they need (bin-grid
    // points, marks along the ellipsoid, node bins) only read the
    // projection, ellipsoid and bin grid.
    if (map.layer_imported_graphics)
        writeGraphicsFileLayers();
    if (project.is3DOrOBN() && polygons)
        writePerimeterPolygons();
    if (project.isStandardSurveyType() && polygons)
        writeExclusionPolygons();
    if (project.isBinnedSurvey() && map.layer_binning_grid)
        writeBinGridLayer();
    if (project.hasBinGrid() && map.layer_cmp_lines)
        writeCMPLineLayer();
    if (map.layer_sail_lines)
        writeSailLineLayers(map.separate_sail_lines, map.separate_sail_line_shots);
    if (map.layer_obn && !model->receiverLines.empty())
        writeReceiverLineLayer();
    if (map.layer_obn && model->obnData && !model->obnData->workingNodes.empty())
        writeOBNNodeLayers();
    writeMapSheet();
    const double h4 = sheet_.axisLabelHeight;
    dxfWriter->updateViewport({sheet_.minE - h4, sheet_.minN - h4, 0.0}, {sheet_.maxE + h4, sheet_.maxN + h4, 0.0});
    // A drawing cut short never takes the old one's place (a cancel leaves
    // it to the writer, which removes it).
    if (!aborted()) {
        if (!dxfWriter->close())
            appendErrors(dxfWriter->errors());
    }
    dxfWriter.reset();
}

void PreplotDXFFileWriter::writeMapSheet()
{
    const MarvolenProject& project = model->project;
    const MapParms& map = project.map;
    App::DxfMapParms parms;
    parms.title = "PREPLOT MAP";
    parms.leftMargin = map.l_margin;
    parms.rightMargin = map.r_margin;
    parms.topMargin = map.t_margin;
    parms.bottomMargin = map.b_margin;
    parms.drawFrame = true;
    parms.drawGeographicGraticule = map.layer_geog_graticule;
    parms.drawProjectedGraticule = map.layer_proj_graticule;
    parms.drawInfoPanel = map.layer_info;
    parms.showVersion = true;
    parms.infoPosition = map.info_pos;
    parms.gridSpacing = map.grid_spacing;
    // The sheet's texts and graticules read the CRS objects.
    const PreplotOutputSnapshot::Geodesy geodesy = model->geodesy();
    EPSG::EPSG_ModuleData* context = geodesy.context();
    parms.gridToMetricFactor = context ? context->gridUnitFactor : 1.0;
    parms.metricUnits = parms.gridToMetricFactor == 1.0;
    parms.versionNumber = std::to_string(project.current_version);
    parms.versionDescription = project.general.version_description;
    parms.generalInfo = project.info.general_info;
    if (context) {
        if (context->projectCRS) {
            parms.projectionSummary = context->projectCRS->projectionSummary();
            parms.unitName = context->projectCRS->gridUnitName();
        }
        parms.projection = context->projection.get();
        if (std::unique_ptr<EPSG::CustomConcatenatedOperation> fromWGS84 = context->operationFromWGS84(false))
            parms.transformations = fromWGS84->describePath();
    }
    App::DXFMapWriter sheet(*dxfWriter, parms, {sheet_.minE, sheet_.minN, 0.0}, {sheet_.maxE, sheet_.maxN, 0.0});
    if (!sheet.hasErrors())
        sheet.writeMap();
}

void PreplotDXFFileWriter::setLayer(const std::string& name, int windowsColour)
{
    defaults.layer = name;
    defaults.colour = colourTable->nearestColourIndex(windowsColour);
    dxfWriter->setDefaults(defaults);
}

void PreplotDXFFileWriter::writeCoastlineLayer()
{
    const MapParms& map = model->project.map;
    setLayer("Coastline", model->plotOptions.colour_coastlines);
    App::GR_Polygon view;
    const double e0 = sheet_.minE - map.l_margin;
    const double e1 = sheet_.maxE + map.r_margin;
    const double n0 = sheet_.minN - map.b_margin;
    const double n1 = sheet_.maxN + map.t_margin;
    view.points = {{e0, n0}, {e0, n1}, {e1, n1}, {e1, n0}, {e0, n0}};
    // The coastlines are read through the run's transformations.
    const PreplotOutputSnapshot::Geodesy geodesy = model->geodesy();
    App::Coastlines::parms_struct options;
    geodesy.transformCoastlines(options);
    std::unique_ptr<App::GraphicsFileReader> reader = App::createCoastlinesReader(options);
    if (!reader || reader->hasErrors())
        return;
    reader->read();
    reader->clipToView(view);
    dxfWriter->writeLines(reader->lines);
    dxfWriter->writePolygons(reader->polygons);
}

void PreplotDXFFileWriter::writeGraphicsFileLayers()
{
    for (const GraphicsFileInfo& file : model->project.graphics.graphics_files) {
        if (!file.report_plot)
            continue;
        std::unique_ptr<App::GraphicsFileReader> reader = App::createGraphicsFileReader(file.path);
        if (!reader || reader->hasErrors())
            continue;
        // An unreadable file gets no layer.
        if (!reader->read())
            continue;
        setLayer(Utils::fileName(file.path), file.colour);
        dxfWriter->writePoints(reader->points);
        dxfWriter->writeLines(reader->lines);
        dxfWriter->writePolylines(reader->polylines);
        dxfWriter->writePolygons(reader->polygons);
        dxfWriter->writeCircles(reader->circles);
        dxfWriter->writeArcs(reader->arcs);
        dxfWriter->writeTexts(reader->texts);
    }
}

void PreplotDXFFileWriter::writePerimeterPolygons()
{
    const MapParms& map = model->project.map;
    if (map.layer_polygon) {
        setLayer("Polygon", model->plotOptions.colour_adj_polygon);
        writePolygon(model->surveyPolygon);
    }
    if (map.layer_ff_polygon) {
        setLayer("Polygon", model->plotOptions.colour_ff_polygon);
        writePolygon(model->fullFoldPolygon);
    }
}

void PreplotDXFFileWriter::writeExclusionPolygons()
{
    const MapParms& map = model->project.map;
    if (map.layer_polygon) {
        setLayer("Polygon", model->plotOptions.colour_adj_polygon);
        for (const PreplotPolygon& polygon : model->exclusionPolygons)
            writePolygon(polygon);
    }
    if (map.layer_ff_polygon) {
        setLayer("Polygon", model->plotOptions.colour_ff_polygon);
        for (const PreplotPolygon& polygon : model->fullFoldExclusionPolygons)
            writePolygon(polygon);
    }
}

void PreplotDXFFileWriter::writePolygon(const PreplotPolygon& polygon)
{
    if (polygon.nodes.empty())
        return;
    // Vertex by vertex: a perimeter can hold millions.
    polyline.vertices.clear();
    polyline.flags = 1;
    dxfWriter->beginPolyline(polyline);
    for (const poly_node_struct& node : polygon.nodes)
        dxfWriter->writePolylineVertex({node.x, node.y, 0.0});
    dxfWriter->endPolyline();
    polyline.flags = 0;
}

void PreplotDXFFileWriter::writeSegment(double E1, double N1, double E2, double N2)
{
    polyline.vertices = {{E1, N1, 0.0}, {E2, N2, 0.0}};
    dxfWriter->writePolyline(polyline);
}

void PreplotDXFFileWriter::writeBinGridLayer()
{
    const BinGridParms& grid = model->project.bin_grid;
    const SurveyExtents& x = model->surveyExtents;
    setLayer(binGridLayer.name, model->plotOptions.colour_bin_grid);
    polyline.flags = 0;
    const auto line = [&](double I1, double J1, double I2, double J2) {
        double E1 = 0.0, N1 = 0.0, E2 = 0.0, N2 = 0.0;
        if (binToMap(I1, J1, E1, N1) && binToMap(I2, J2, E2, N2))
            writeSegment(E1, N1, E2, N2);
    };
    // The extents run from the lowest number to the highest whichever way
    // the bins are numbered; a step of 0 would never reach the end.
    const double stepI = std::fabs(grid.i_inc);
    const double stepJ = std::fabs(grid.j_inc);
    if (stepI > 0.0)
        for (long long k = 0; x.i_min + k * stepI <= x.i_max; ++k)
            line(x.i_min + k * stepI, x.j_min, x.i_min + k * stepI, x.j_max);
    if (stepJ > 0.0)
        for (long long k = 0; x.j_min + k * stepJ <= x.j_max; ++k)
            line(x.i_min, x.j_min + k * stepJ, x.i_max, x.j_min + k * stepJ);
    setLayer(binGridLayer.name, model->plotOptions.colour_bin_grid);
    double p0[2], p1[2], p2[2];
    if (!binToMap(x.i_min, x.j_min, p0[0], p0[1]) ||
        !binToMap(arrowEnd(x.i_min, x.i_max, grid.i_inc), x.j_min, p1[0], p1[1]) ||
        !binToMap(x.i_min, arrowEnd(x.j_min, x.j_max, grid.j_inc), p2[0], p2[1]))
        return;
    writeSegment(p0[0], p0[1], p1[0], p1[1]);
    writeSegment(p0[0], p0[1], p2[0], p2[1]);
    text.verticalAlignment = 2;
    text.horizontalAlignment = 0;
    text.height = sheet_.axisLabelHeight;
    double a = Utils::atan2Safe(p0[0] - p1[0], p0[1] - p1[1]);
    const double barb = 2.0 * sheet_.arrowUnit;
    const double sixth = PI / 6.0;
    const auto axis = [&](const double* p, const char* label) {
        writeSegment(p[0], p[1], p[0] + barb * std::sin(a + sixth), p[1] + barb * std::cos(a + sixth));
        text.text = label;
        text.x = p[0];
        text.y = p[1];
        text.rotation = -90.0 - a * RAD_TO_DEG;
        dxfWriter->writeText(text);
    };
    axis(p1, " I ");
    // The J axis is taken as the I axis turned a right angle anticlockwise.
    a -= PI / 2.0;
    axis(p2, " J ");
}

void PreplotDXFFileWriter::writeOBNNodeLayers()
{
    const bool iInline = model->project.bin_grid.iaxis_inline;
    setLayer("OBN Nodes", model->plotOptions.colour_obn_nodes_adj);
    text.layer = "OBN Node Labels";
    text.height = sheet_.lineLabelHeight;
    text.verticalAlignment = 0;
    // Left-aligned: the texts start at their node.
    text.horizontalAlignment = 0;
    text.rotation = 0.0;
    App::DXF_Circle circle;
    circle.layer = "OBN Nodes";
    circle.colour = defaults.colour;
    circle.radius = 2.0;
    circle.thickness = 1.0;
    for (const PreplotOBNNode& node : model->obnData->workingNodes) {
        if (!node.hasStatus0or3())
            continue;
        circle.x = node.E;
        circle.y = node.N;
        dxfWriter->writeCircle(circle);
        double I = 0.0;
        double J = 0.0;
        model->gridToBinGrid(node.E, node.N, I, J, 1);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f %.2f", iInline ? J : I, iInline ? I : J);
        text.text = buffer;
        text.x = node.E;
        text.y = node.N;
        dxfWriter->writeText(text);
    }
    text.layer.clear();
}

}  // namespace Domain

/*
 * Sets up a PDF writer, lets PreplotPlotReport draw the plan view on it and ends the document
 * last. The returns for no selected layer, no writer and a cancelled run all leave before
 * endDocument(), whose failure is the one error added here.
 */
#include "gui/reports/PreplotPDFMapFileWriter.h"

#include "foundation/Logger.h"
#include "gui/reports/PreplotPlotReport.h"
#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

namespace Domain {

namespace {

// One switched-on layer is enough for a map to be written.
bool anyMapLayer(const MapParms& map)
{
    for (const bool on : {map.layer_sail_lines, map.layer_cmp_lines, map.layer_obn, map.layer_binning_grid,
                          map.layer_geog_graticule, map.layer_proj_graticule, map.layer_polygon, map.layer_info,
                          map.layer_coastline, map.layer_imported_graphics, map.layer_ff_polygon})
        if (on)
            return true;
    return false;
}

}  // namespace

PreplotPDFMapFileWriter::PreplotPDFMapFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger)
    : PreplotFileWriter(std::move(model), logger)
{
}

void PreplotPDFMapFileWriter::write(const std::string& root)
{
    setFileName(root + ".map.pdf");
    logWriting("PDF map file");
    if (!anyMapLayer(model->project.map)) {
        if (logger)
            logger->log("PDF map file not written: no layers selected", 0);
        return;
    }
    std::unique_ptr<App::ReportWriter> writer = App::createPDFReportWriter(fileName());
    if (!writer)
        return;
    // Margins and paper size have to be set before the drawing, because drawPlot() takes the size
    // of its square from the writer's printable area.
    writer->setTopMargin(1.0);
    writer->setLeftMargin(0.5);
    writer->setRightMargin(0.5);
    writer->setBottomMargin(0.5);
    writer->setPageHeader("HeaderLarge", "Preplot Report - " + model->project.name());
    writer->setPaperSize(model->project.map.paper_size);
    writer->beginDocument();
    writer->writeBlankLine();
    // Borrows the snapshot by reference; this writer's model keeps it alive while the plot is
    // drawn.
    PreplotPlotReport plot(*model, model->plotOptions);
    plot.drawPlot(*writer);
    writer->newPage(1);
    // A cancelled run puts no map in place: the old file stays.
    if (aborted())
        return;
    if (!writer->endDocument())
        addError("Failed to write report - file still open?");
}

}  // namespace Domain

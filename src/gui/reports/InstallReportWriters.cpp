#include "gui/reports/InstallReportWriters.h"

#include "gui/reports/PreplotPDFMapFileWriter.h"
#include "gui/reports/PreplotReportFileWriter.h"
#include "gui/reports/PrinterReportWriter.h"
#include "output/PreplotOutputDriver.h"
#include "reports/PDFReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include <QHashSeed>

namespace Gui {

void installReportWriters()
{
    // Qt's PDF engine lays out its objects in the order of its hash tables:
    // with the per-process random seed the same report came out in another
    // byte order on every run. Done here, before any writer runs on another
    // thread.
    QHashSeed::setDeterministicGlobalSeed();
    App::setPdfReportWriterMaker([](const std::string& path) -> std::unique_ptr<App::ReportWriter> {
        return std::make_unique<App::PDFReportWriter>(path);
    });
    App::setPrinterReportWriterMaker([](QPrinter* printer) -> std::unique_ptr<App::ReportWriter> {
        if (!printer)
            return nullptr;
        return std::make_unique<App::PrinterReportWriter>(printer);
    });
    using Snapshot = Domain::PreplotDocumentWriters::Snapshot;
    Domain::PreplotDocumentWriters::setReportWriter([](Snapshot snapshot, Logger* logger, const std::string& root,
                                                       bool pdf, App::ModuleErrorHandler& errors) {
        Domain::PreplotReportFileWriter writer(std::move(snapshot), logger);
        writer.write(root, pdf);
        errors.takeMessages(writer, false);
    });
    Domain::PreplotDocumentWriters::setMapWriter([](Snapshot snapshot, Logger* logger, const std::string& root,
                                                    App::ModuleErrorHandler& errors) {
        Domain::PreplotPDFMapFileWriter writer(std::move(snapshot), logger);
        writer.write(root);
        errors.takeMessages(writer, false);
    });
}

}  // namespace Gui

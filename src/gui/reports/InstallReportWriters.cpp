#include "gui/reports/InstallReportWriters.h"

#include "gui/reports/PreplotPDFMapFileWriter.h"
#include "gui/reports/PreplotReportFileWriter.h"
#include "gui/reports/PrinterReportWriter.h"
#include "output/PreplotOutputDriver.h"
#include "reports/PDFReportWriter.h"
#include "reports/ReportWriterFactory.h"

namespace Gui {

void installReportWriters()
{
    App::setPdfReportWriterMaker([](const std::string& path) -> std::unique_ptr<App::ReportWriter> {
        return std::make_unique<App::PDFReportWriter>(path);
    });
    App::setPrinterReportWriterMaker([](QPrinter* printer) -> std::unique_ptr<App::ReportWriter> {
        if (!printer)
            return nullptr;
        return std::make_unique<App::PrinterReportWriter>(printer);
    });
    Domain::PreplotDocumentWriters::setReportWriter([](Domain::PreplotData& model, Logger* logger,
                                                       const std::string& root, bool pdf,
                                                       App::ModuleErrorHandler& errors) {
        Domain::PreplotReportFileWriter writer(&model, logger);
        writer.write(root, pdf);
        errors.appendErrors(writer.errors());
    });
    Domain::PreplotDocumentWriters::setMapWriter([](Domain::PreplotData& model, Logger* logger,
                                                    const std::string& root, App::ModuleErrorHandler& errors) {
        Domain::PreplotPDFMapFileWriter writer(&model, logger);
        writer.write(root);
        errors.appendErrors(writer.errors());
    });
}

}  // namespace Gui

#include "gui/reports/InstallReportWriters.h"

#include "gui/reports/PrinterReportWriter.h"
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
}

}  // namespace Gui

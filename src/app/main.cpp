/*
 * Starts the desktop program: the install calls run first, then the main form is built and shown,
 * and the event loop holds control until it ends.
 */
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "headermapping/GeoFileMappingService.h"
#include "gui/common/DesktopDocumentOpener.h"
#include "gui/common/MarvolenApplication.h"
#include "gui/common/QtUiDispatcher.h"
#include "gui/main/KestineImportAdapter.h"
#include "gui/main/MainForm.h"
#include "import/p6/P6Importer.h"
#include "gui/reports/InstallReportWriters.h"
#include "output/PreplotOutputDriver.h"
#include "graphics/GraphicsFileReaders.h"

#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    // Also switches number text to the decimal point.
    Gui::MarvolenApplication app(argc, argv);

    // The application object stays outside the block, so it is still alive when the handler shows
    // an exception.
    try {
        Domain::EPSG::installBuiltInRowsPopulator();
        App::installGraphicsReaders();
        Domain::installPreplotOutputDriver();
        Domain::installP6Importer();
        Gui::installReportWriters();
        Domain::GeoFileMappingService::install();
        Utils::setDocumentOpener(std::make_shared<Gui::DesktopDocumentOpener>());
        Gui::QtUiDispatcher dispatcher;
        // Locals end in reverse order: the form goes first, then this scope object, then the
        // dispatcher it was given.
        Gui::ScopedUiDispatcher installed(dispatcher);

        auto mainForm = std::make_unique<TMainForm>();
        mainForm->controller()->setKestineImporter(std::make_unique<Gui::KestineImportAdapter>());
        mainForm->show();
        app.exec();
    } catch (...) {
        // Unwinding has already destroyed the form and dispatcher here.
        Gui::MarvolenApplication::showException(std::current_exception());
    }
    return 0;
}

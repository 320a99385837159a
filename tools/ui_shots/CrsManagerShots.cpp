// Pictures of the CRS manager's pages, its Create-CRS wizard and the CRS
// inspector, on a copy of the reference EPSG database of the set-up and a
// working database beside it.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "headermapping/GeoFileMappingService.h"
#include "crsservices/CRSManager.h"
#include "crsservices/EPSG_IntegrityChecker.h"
#include "crsservices/Importer.h"
#include "epsg/model/TransformationOptions.h"
#include "foundation/AppDefinitions.h"
#include "gui/crs/CRSInspectorForm.h"
#include "gui/crs/CRSInspectorFrame.h"
#include "gui/crs/CRSManagerForm.h"
#include "gui/crs/DBChoiceGroup.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/ParmGridMediator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

// Drives the CRS manager and then the CRS inspector through their pages with fixed example data
// and hands each state to shot under the name of its picture. Everything runs on a private data
// folder with a copy of the reference database, a user database and a working database that the
// importer fills before any window opens on it. The steps build on each other: wizard pages are
// reached by filling the page before, and the manager is closed before the inspector pictures. The
// working database is altered on purpose near the end, so pictures that need its imported values
// must come earlier. Without the set-up's reference database no picture is taken.
void crsManagerShots(const QString& fixtures, const std::function<void(QWidget*, const char*)>& shot)
{
    namespace fs = std::filesystem;
    using Domain::EPSG::EntityType;
    const std::string shared = Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());
    std::error_code ec;
    // With ec a missing file gives false instead of an exception, so a machine without the
    // reference database skips these pictures quietly. The file calls below take no error code and
    // throw when they fail.
    if (!fs::is_regular_file(shared, ec))
        return;
    const std::string data = (fs::path(fixtures.toStdString()) / "crs_manager").string();
    fs::create_directories(fs::path(data) / "EPSG");
    // copy_file makes no folders, hence the call above it. Overwriting lets a second run on the
    // same fixtures folder start from a fresh copy instead of throwing because the file exists.
    fs::copy_file(shared, fs::path(data) / "EPSG" / "epsg.db", fs::copy_options::overwrite_existing);
    Domain::EPSG::installBuiltInRowsPopulator();
    // These owners live until the function ends; the windows below get plain pointers from them,
    // so each window must be gone before they are.
    auto reference = Domain::EPSG::EPSG_DB::openReferenceDB(Domain::EPSG::referenceDBPath(data), data);
    auto user = Domain::EPSG::EPSG_DB::openUserDB(Domain::EPSG::userDBPath(data), data, false);
    fs::create_directories(fs::path(data) / "North Sea 3D");
    auto working = Domain::EPSG::EPSG_DB::openWorkingDB(data + "/North Sea 3D/project.gpf", data, false);
    {
        // 4230 is not in the list, yet the later blocks read it from the working database: it has
        // to arrive as the base CRS of 23031.
        Domain::EPSG::Importer importer(reference.get(), working.get());
        for (const int code : {4326, 23031, 32631})
            importer.importEntity(code, EntityType::CRS);
        importer.importEntity(1133, EntityType::CoordOp);
    }

    // The form has no parent that would delete it, so it is deleted by hand once its last picture
    // is taken.
    auto* manager = new Gui::TCRSManagerForm(nullptr, reference.get(), user.get(), working.get(), nullptr);
    const char* pages[] = {"crs_manager_view", "crs_manager_copy", "crs_manager_delete"};
    // The loop index is also the form's page number, so the names must stand in page order: page 1
    // is saved as crs_manager_copy.
    for (int page = 0; page < 3; ++page) {
        manager->showPage(page);
        shot(manager, pages[page]);
    }
    manager->showPage(Gui::TCRSManagerForm::CreateCRSPage);
    manager->setCRSType(3);
    // Qt sends activated only when a user picks an entry. Setting the type from code does not send
    // it, so it is emitted here with the same index to run what is connected to it.
    emit manager->CRSType->activated(3);
    manager->CRSName->setText("North Sea grid");
    manager->crsWizardList("BaseGeographicCRS").selector->item(0)->click();
    manager->crsWizardList("BaseGeographicCRS").mediator->selectByCode(4230);
    manager->crsWizardList("ProjectedCS").mediator->selectByCode(4400);
    shot(manager, "crs_manager_create_crs_details");
    // Open drop-downs: whole codes and names, the systems named by their axes.
    const auto popupShot = [&](QComboBox* combo, const char* name) {
        combo->showPopup();
        // The popup has to be laid out and painted before it is pictured, which needs a turn of
        // the event loop.
        QApplication::processEvents();
        // The list normally sits in a window of its own. If its window is the manager itself there
        // is no separate popup, and the picture is left out.
        if (QWidget* popup = combo->view()->window(); popup != nullptr && popup != manager)
            shot(popup, name);
        combo->hidePopup();
    };
    popupShot(manager->crsWizardList("ProjectedCS").combo, "crs_manager_create_crs_coordinate_systems");
    manager->CRSWizardNextButton->click();
    manager->CRSProjectionName->setText("North Sea TM");
    manager->crsWizardList("CRSProjectionMethod").mediator->selectByCode(9807);
    // Called by hand after the selection so that the parameter table has the rows of method 9807.
    // The loop below writes into existing cells, and item() returns null for a cell that is not
    // there.
    manager->CRSProjectionMethodChange();
    // Values go in by row, in the method's parameter order: latitude of origin 0, central meridian
    // 4.5, scale 0.9996, false easting 400000, false northing 0. Another method would need another
    // list and row count.
    const char* values[] = {"0", "4.5", "0.9996", "400000", "0"};
    for (int row = 0; row < 5; ++row)
        manager->CRSProjectionMethodParameters->item(row, 1)->setText(values[row]);
    shot(manager, "crs_manager_create_crs_projection");
    manager->CRSWizardNextButton->click();
    shot(manager, "crs_manager_create_crs_projection_info");
    manager->CRSWizardNextButton->click();
    shot(manager, "crs_manager_create_crs_info");

    manager->showPage(Gui::TCRSManagerForm::CreateTransformationPage);
    manager->TransformationName->setText("ED50 to WGS 84 (North Sea)");
    manager->transformationWizardList("TransformationMethod").mediator->selectByCode(9603);
    manager->TransformationMethodChange();
    manager->transformationWizardList("TransformationSourceCRS").mediator->selectByCode(4230);
    manager->transformationWizardList("TransformationTargetCRS").mediator->selectByCode(4326);
    // The X, Y and Z shifts of method 9603, one per row. The same three are saved as a real
    // transformation for the inspector further down.
    const char* shifts[] = {"-89.5", "-93.8", "-123.1"};
    for (int row = 0; row < 3; ++row)
        manager->TransformationMethodParameters->item(row, 1)->setText(shifts[row]);
    shot(manager, "crs_manager_create_transformation_details");
    popupShot(manager->transformationWizardList("TransformationMethod").combo,
              "crs_manager_create_transformation_methods");
    // A 15-parameter method: every row in the unit its value is read in.
    manager->transformationWizardList("TransformationMethod").mediator->selectByCode(1054);
    manager->TransformationMethodChange();
    shot(manager, "crs_manager_create_transformation_time_dependent");
    manager->TransformationTypeConcat->click();
    {
        // The step is put straight into the list with only a code and a name, without a search.
        // The index is set and the change handler called by hand so that the page shows it as the
        // chosen step.
        Domain::EPSG::EntitySummary step;
        step.code = 1133;
        step.name = "ED50 to WGS 84 (1)";
        manager->transformationSteps().addItem(step);
        manager->transformationSteps().setItemIndex(0);
        manager->TransformationStepChange();
    }
    shot(manager, "crs_manager_create_transformation_concatenated");
    // Back to a single transformation before Next, so the information page is not reached with the
    // concatenated type still chosen.
    manager->TransformationTypeTrans->click();
    manager->TransformationWizardNextButtonClick();
    shot(manager, "crs_manager_create_transformation_info");

    manager->showPage(Gui::TCRSManagerForm::ImportGeoFilePage);
    const std::string geo = data + "/North Sea 3D/ed50_utm31.geo";
    {
        // Binary mode keeps each "\r\n" as written on every platform. The block closes the stream,
        // so the whole file is on disk before the preview reads it.
        std::ofstream out(geo, std::ios::binary);
        const char* lines[] = {"ED50 UTM 31N", "-87", "-98", "-121", "0", "0", "0", "0", "6378388", "297", "0",
                               "ED50", "21", "", "0", "1", "30", "0", "", "UTM 31N", "003\xB0 00' 00.000\"E",
                               "000\xB0 00' 00.000\"N", "500000", "0", "0.9996"};
        for (const char* line : lines)
            out << line << "\r\n";
        // The array above holds 25 lines, indexes 0 to 24; eight empty ones, 25 to 32, bring the
        // file to 33. A line added to the array must move this start value too.
        for (int i = 25; i < 33; ++i)
            out << "\r\n";
    }
    Domain::GeoFileMappingService::install();
    manager->ImportGeoPath->setText(QString::fromStdString(geo));
    std::string g, p, t, e;
    // The preview fills the four strings, and the lines below copy them into the fields by hand,
    // since no browse button is clicked here.
    manager->crsManager().previewGeoFile(geo, g, p, t, e);
    manager->ImportGeoGeographicCRS->setText(QString::fromStdString(g));
    manager->ImportGeoProjectedCRS->setText(QString::fromStdString(p));
    manager->ImportGeoTransformation->setText(QString::fromStdString(t));
    manager->ImportGeoEllipsoid->setText(QString::fromStdString(e));
    shot(manager, "crs_manager_import_geo_file");
    delete manager;

    // ED50 in the working database with a transformation of a user code.
    {
        Domain::EPSG::TransformationOptions t;
        t.name = "ED50 to WGS 84 (North Sea)";
        t.sourceCRS = {4230, working.get()};
        t.targetCRS = {4326, working.get()};
        t.method = {9603, working.get()};
        // Each entry is a parameter code with its value as text and the code of its unit; 9001 is
        // the metre. So 8605 is an X shift of -89.5 m.
        t.parameters = {{8605, {"-89.5", 9001}}, {8606, {"-93.8", 9001}}, {8607, {"-123.1", 9001}}};
        Domain::EPSG::CRSManager().saveNewTransformation(working.get(), t);
        // Opened only after the save, so that the new transformation is there when the inspector
        // reads CRS 4230.
        Gui::TCRSInspectorForm inspector(nullptr, working.get(), "Working Database - North Sea 3D", 4230);
        inspector.inspectorFrame()->CRSTree->expandAll();
        inspector.inspectorFrame()->selectNode(0);
        shot(&inspector, "crs_inspector_transformations");
    }

    // The inspector: WGS 84 on the reference database, and on the working
    // database with an ellipsoid that differs from the reference.
    {
        Gui::TCRSInspectorForm inspector(nullptr, reference.get(), "EPSG Database version 10.076", 4326);
        inspector.inspectorFrame()->CRSTree->expandAll();
        inspector.inspectorFrame()->selectNode(0);
        shot(&inspector, "crs_inspector_reference");
        // The extent's map below its fields, inside the details pane.
        inspector.inspectCRS(23031);
        inspector.inspectorFrame()->selectNode(1);
        shot(&inspector, "crs_inspector_extent");
    }
    // One metre less than the WGS 84 axis of 6378137, so the check has a difference to find. The
    // statement goes straight to the connection, which is why the observers are notified by hand
    // next.
    working->connection().executeStatement(
        "update epsg_ellipsoid set semi_major_axis = 6378136 where ellipsoid_code = 7030");
    working->notifyObserversNow();
    Domain::EPSG::EPSG_IntegrityChecker checker(reference.get(), working.get());
    // The check has to run after the change and before the inspector opens, as the picture is to
    // show its result.
    checker.checkAll();
    {
        Gui::TCRSInspectorForm inspector(nullptr, working.get(), "Working Database - North Sea 3D", 4326);
        Gui::TCRSInspectorFrame* frame = inspector.inspectorFrame();
        frame->CRSTree->expandAll();
        frame->selectNode(0);
        shot(&inspector, "crs_inspector_working_error");
    }
}

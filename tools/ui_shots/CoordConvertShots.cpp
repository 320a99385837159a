// The coordinate conversion window for ui_shots: ED50 / UTM zone 31N points
// converted to WGS 84, in decimal degrees and in DMSH, and the report of
// the conversion. Needs the reference EPSG database of the set-up.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "gui/common/LogView.h"
#include "gui/common/MessageDialogs.h"
#include "gui/crs/CoordConvertForm.h"
#include "gui/crs/EPSGListMediators.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <functional>

using Shot = std::function<void(QWidget*, const char*)>;

void coordConvertShots(const QString& fixtures, const Shot& shot)
{
    namespace fs = std::filesystem;
    const std::string shared = Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());
    std::error_code ec;
    if (!fs::is_regular_file(shared, ec))
        return;
    const std::string data = (fs::path(fixtures.toStdString()) / "conversion").string();
    fs::create_directories(fs::path(data) / "EPSG");
    fs::copy_file(shared, fs::path(data) / "EPSG" / "epsg.db", fs::copy_options::overwrite_existing);
    Domain::EPSG::installBuiltInRowsPopulator();
    const std::string gpf = data + "/project.gpf";
    {
        auto working = Domain::EPSG::EPSG_DB::openWorkingDB(gpf, data, false);
        auto reference = Domain::EPSG::EPSG_DB::openReferenceDB(Domain::EPSG::referenceDBPath(data), data);
        Domain::EPSG::Importer importer(reference.get(), working.get());
        for (const int code : {4326, 23031, 32631})
            importer.importEntity(code, Domain::EPSG::EntityType::CRS);
        importer.importEntity(1133, Domain::EPSG::EntityType::CoordOp);
    }

    // A message here would be a fault of the fixture: say it and go on.
    const auto previous = Gui::setMessagePresenter([](const std::string& title, const std::string& text, Gui::MessageButtons) {
        std::fprintf(stderr, "ui_shots: coordinate conversion: %s: %s\n", title.c_str(), text.c_str());
        return Gui::MessageAnswer::Ok;
    });
    QPointer<Gui::TCoordConvertForm> form = new Gui::TCoordConvertForm(nullptr, "North Sea 3D", data, gpf, data);
    // Side 1 the project's ED50 grid, side 2 WGS 84, chosen as a user would.
    form->sourceCRSMediator().selectByCode(23031);
    form->CRS1Change();
    form->targetCRSMediator().selectByCode(4326);
    form->CRS2Change();
    const char* points[][2] = {{"500000", "5761000"}, {"512500.5", "5770250.25"}, {"487650", "5745125.75"},
                               {"530000", "5800000"}, {"455000", "5700000"}};
    int row = 0;
    for (const auto& point : points) {
        form->Grid1->setItem(row, 2, new QTableWidgetItem(QString::fromLatin1(point[0])));
        form->Grid1->setItem(row, 3, new QTableWidgetItem(QString::fromLatin1(point[1])));
        ++row;
    }
    form->Convert12Btn->click();
    shot(form, "coord_convert_form_decimal");
    form->DegreeFormatOption->setCurrentIndex(1);
    form->DegreeFormatOptionChange();
    shot(form, "coord_convert_form_dmsh");
    form->MainMenuFileReportClick();
    if (TLogView* view = form->reportView())
        shot(view, "coord_convert_report");
    // One unreadable cell: the other rows converted, the cell marked (the
    // message that lists it is expected here).
    form->DegreeFormatOption->setCurrentIndex(0);
    form->DegreeFormatOptionChange();
    form->Grid1->item(2, 2)->setText(QStringLiteral("4876S0"));
    {
        const auto listed = Gui::setMessagePresenter(
            [](const std::string&, const std::string&, Gui::MessageButtons) { return Gui::MessageAnswer::Ok; });
        form->Convert12Btn->click();
        Gui::setMessagePresenter(listed);
    }
    shot(form, "coord_convert_form_marked");
    delete form.data();
    Gui::setMessagePresenter(previous);
}

// The project setup frame for ui_shots: every tab a survey type shows, for
// each of the seven survey types, on a project on WGS 84 / UTM 31N.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "gui/setup/ProjectSetupFrame.h"
#include "commondata/CommonModuleData.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using Shot = std::function<void(QWidget*, const char*)>;

namespace {

// Indexed by the frame's page number in setupFrameShots, so the order here has to follow the
// frame's own page order and there must be an entry for every value below PageCount. A page
// inserted in the frame but not here would shift the names of the pictures after it.
const char* const kPageNames[] = {"general",    "geodetic",     "bin_grid",    "vessel", "geometry",
                                  "shotpoints", "survey_offset", "line_naming", "px_header",
                                  "general_information", "import", "output",    "map"};
// Indexed by survey_type, 0 to 6, in step with the loop in setupFrameShots: type 2 gives "obn", so
// its page 3, when shown, is saved as "setup_obn_vessel".
const char* const kTypeNames[] = {"3d", "2d", "obn", "3d_segmented", "spiral", "circle", "coil"};

// Writes to disk as well as filling the project: the working database and the perimeter file are
// created here, so the folder has to exist before the call.
MarvolenProject setupProject(const std::string& folder)
{
    MarvolenProject p;
    p.project_file_path = folder + "/north_sea.mpr";
    {
        using namespace Domain::EPSG;
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(App::defaultDatabasesDir()), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(p.gpfPath(), "", false);
        // The importer holds plain pointers to both databases. Declared after them, it is
        // destroyed before them, and the enclosing block closes all three before the project is
        // handed on.
        Importer importer(reference.get(), gpf.get());
        importer.importEntity(32631, EntityType::CRS);
    }
    p.geodetic.selected_crs_code = 32631;
    p.geodetic.crs_id_1 = "UTM31";
    p.general.version_description = "Infill after the platform move";
    p.output.root_file_name = "NS24";
    p.geometry.line_direction = 30.0;
    p.bin_grid.bin_len = 6.25;
    p.bin_grid.bin_wid = 12.5;
    p.vessel.setSourceDefaults(2, 1, 50.0, -150.0);
    p.vessel.rx_interval = 12.5;
    p.vessel.setStreamerDefaults(6, 1, 480, 100.0, -250.0);
    p.info.project_id = "NS24-3D";
    p.info.survey_area = "Central North Sea, block 22/4";
    p.info.client = "North Sea Energy";
    // Taken from the vessel instead of typed in, so the header agrees with the streamers; it has
    // to come after setStreamerDefaults.
    p.info.rx_groups_per_shot = p.vessel.totalReceivers();
    p.info.header_client_comment = {"Preplot for tender", "Not for navigation"};
    p.info.general_info = {{"Vessel", "MV Northern Explorer"}, {"Party chief", "J. Smith"}, {"", "Weather window May"}};
    p.graphics.graphics_files = {GraphicsFileInfo("/surveys/north/platforms.dxf", 0x0000FF, true, true),
                                 GraphicsFileInfo("/surveys/north/pipelines.shp", 0x00A5FF, true, false)};
    p.output.output_kml = true;
    p.map.sp = true;
    p.map.sp_interval = 10;
    // A reference into p, so the assignments below change the project itself and not a copy.
    Domain::ExdatParms& poly = p.geometry.polyfile_parms;
    poly.Type = 1;
    poly.Format = "xy";
    poly.Delimited = true;
    poly.Delimiter = ",";
    poly.DataFilePath = folder + "/perimeter.csv";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // frame can read it. Its four records match the "xy" format and comma delimiter set above: the
    // corners of a 10000 by 10000 square, with the first corner not repeated.
    std::ofstream(poly.DataFilePath) << "500000,6000000\n510000,6000000\n510000,6010000\n500000,6010000\n";
    return p;
}

// What the user's changes leave on the 3D tabs: "Manual" separation chosen
// (the box starts from the separation in use) and a new source count typed
// (the table follows without Update).
void userChangeShots(Gui::TProjectSetupFrame& frame, QWidget& host, const Shot& shot)
{
    // Both boxes are looked up by object name. If either name changes in the frame, the function
    // returns before its first picture, and neither picture is taken.
    auto* mode = frame.findChild<QComboBox*>(QStringLiteral("GeometrySailLineSepMode"));
    auto* count = frame.findChild<QLineEdit*>(QStringLiteral("VesselNumSources"));
    if (mode == nullptr || count == nullptr)
        return;
    frame.PageControl->setCurrentIndex(Gui::TProjectSetupFrame::GeometryPage);
    mode->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand to reach the handlers a real choice would.
    emit mode->activated(1);
    QCoreApplication::processEvents();
    shot(&host, "setup_3d_geometry_manual_separation");
    frame.PageControl->setCurrentIndex(Gui::TProjectSetupFrame::VesselPage);
    count->setText(QStringLiteral("3"));
    // Likewise setText does not emit textEdited. The manual separation chosen above is still in
    // force on this frame when the second picture is taken.
    emit count->textEdited(count->text());
    QCoreApplication::processEvents();
    shot(&host, "setup_3d_vessel_count_typed");
}

}  // namespace

// Builds the sample project once, then gives each survey type a new model and frame and saves one
// picture per visible tab.
void setupFrameShots(const QString& fixtures, const Shot& shot)
{
    namespace fs = std::filesystem;
    // With an error code the file test returns false instead of throwing. Without a reference
    // database the function ends here and takes no pictures.
    std::error_code ec;
    if (!fs::is_regular_file(Domain::EPSG::referenceDBPath(App::defaultDatabasesDir()), ec))
        return;
    Domain::EPSG::installBuiltInRowsPopulator();
    const std::string folder = (fs::path(fixtures.toStdString()) / "setup").string();
    fs::create_directories(folder);
    const MarvolenProject sample = setupProject(folder);
    for (int type = 0; type <= 6; ++type) {
        Domain::CommonModuleData model(App::defaultDatabasesDir());
        // Each type starts from its own copy, so nothing changed during one pass reaches the next.
        MarvolenProject p = sample;
        p.general.survey_type = type;
        p.shot_points.record_type = type == 0 ? 0 : 1;
        model.setProject(p);
        QWidget host;
        host.resize(1000, 860);
        // Declared after the model and host it is given pointers to, so it is destroyed first. In
        // the opposite order the host could delete a child that lives on the stack.
        Gui::TProjectSetupFrame frame(&host, nullptr, App::defaultDatabasesDir(), &model, &host);
        frame.loadFromProject();
        // Which tabs are shown depends on the survey type, so the number of pictures differs from
        // type to type.
        for (int page = 0; page < Gui::TProjectSetupFrame::PageCount; ++page) {
            if (!frame.isPageShown(page))
                continue;
            frame.PageControl->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const std::string name = std::string("setup_") + kTypeNames[type] + "_" + kPageNames[page];
            shot(&host, name.c_str());
        }
        // Runs after the tab loop because it alters the frame, which would otherwise show up in
        // the plain 3D pictures.
        if (type == 0)
            userChangeShots(frame, host, shot);
    }
}

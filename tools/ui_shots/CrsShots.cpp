// The CRS selection forms for ui_shots: the multi-CRS selection frame
// read-only, editing, on the WGS 84 route and with the link panel, and the
// entity search dialog. They need the reference EPSG database of the
// set-up; without it they are left out.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "foundation/DateTimeUtils.h"
#include "gui/crs/DBForm.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSG_EntitySelectionFrame.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"
#include "gui/crs/IntegrityCheckDetailsForm.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/MultiCRSSelectionFrame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

using Shot = std::function<void(QWidget*, const char*)>;

namespace {

// The identity and metadata frames in a plain host window, and the
// integrity details window, on an entity held in memory.
void entityFrameShots(const Shot& shot)
{
    // Nothing here reads a database: the texts and the integrity state are set by hand, so these
    // pictures do not depend on the set-up.
    Domain::EPSG::CoordRefSys crs;
    crs.setCode(4230);
    crs.setName("ED50");
    crs.metaData.remarks = "Adopted in 1950 for the mapping of western Europe.";
    crs.metaData.information_source = "EPSG. See 3D CRS for original information source.";
    crs.metaData.data_source = "EPSG 10.076";
    crs.metaData.revision_date = Utils::encodeDate(2020, 3, 14);
    crs.metaData.change_id = "2020.014";
    crs.setIntegrityState(3);
    // The error texts form one report in the order they are added: a heading, the entity and
    // property, then the indented pair of values, here 6378388 expected against 6378388.5 found.
    crs.addIntegrityError("CRS 4230 ED50 has the following integrity errors:");
    crs.addIntegrityError("Ellipsoid 7022 International 1924: SMA:");
    crs.addIntegrityError("    expected: \"6378388\"");
    crs.addIntegrityError("    found:    \"6378388.5\"");

    QWidget window;
    window.setWindowTitle("Coordinate Reference System");
    window.resize(560, 380);
    auto* idPanel = new QGroupBox("IDPanel", &window);
    auto* metaPanel = new QGroupBox("MetaPanel", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(idPanel);
    layout->addWidget(metaPanel);
    // The stretch takes the spare height, so the two panels stay at the top and the opened
    // metadata has room to grow into.
    layout->addStretch(1);
    // The frames are locals declared after the window and so are destroyed before it. They also
    // point at crs, which must outlive them.
    Gui::TEntityIDFrame idFrame(&window, idPanel, &crs, true);
    Gui::TEntityMetaFrame metaFrame(&window, metaPanel, &crs, true);
    shot(&window, "entity_frames_closed");
    // The same window is pictured twice, closed and then open, so the first shot must come before
    // this click.
    metaFrame.MetaDataDropDown->click();
    shot(&window, "entity_frames_metadata_open");

    Gui::TIntegrityCheckDetailsForm details(nullptr, &crs);
    shot(&details, "integrity_check_details_form");

    Domain::EPSG::CoordSys cs;
    cs.setCode(4400);
    // A name far too long for a short field, to show what useLongName does in a host 560 pixels
    // wide.
    cs.setName("Cartesian 2D CS. Axes: easting, northing (E,N). Orientations: east, north. UoM: m.");
    cs.metaData.deprecated = true;
    cs.setIntegrityState(1);
    QWidget longHost;
    longHost.setWindowTitle("Coordinate System");
    longHost.resize(560, 110);
    // The host serves as both parent and panel here, as there is only one frame to place.
    Gui::TEntityIDFrame longFrame(&longHost, &longHost, &cs, false);
    longFrame.useLongName();
    shot(&longHost, "entity_id_frame_long_name");
}

// The detail forms: read-only on the reference database, editable on the
// working database.
void detailFormShots(const Shot& shot, Domain::EPSG::EPSG_DB* reference, Domain::EPSG::EPSG_DB* working)
{
    using Domain::EPSG::EntityType;
    // Builds the form for one entity, pictures it and destroys it on return, so only one detail
    // form exists at a time. When the factory gives no form, that picture is left out and the rest
    // go on.
    auto formShot = [&shot](EntityType type, int code, Domain::EPSG::EPSG_DB* db, const char* name) {
        std::unique_ptr<Gui::DBForm> form(Gui::createDetailForm(type, nullptr, code, 40, 40, db));
        if (form)
            shot(form.get(), name);
    };
    formShot(EntityType::CRS, 23031, reference, "crs_details_reference");
    formShot(EntityType::CRS, 4230, reference, "crs_details_geographic");
    {
        auto copy = std::make_unique<Domain::EPSG::CoordRefSys>();
        // The result is dereferenced without a test, so 23031 must already be in the working
        // database; crsShots imports it before calling this function.
        copy->copyFrom(*working->coordRefSysDAO().getByCode(23031));
        // The copy still carries code 23031, so it gets a code and name of its own before it is
        // stored; otherwise it would stand for the imported CRS. The store then takes ownership of
        // it.
        copy->code = 33001;
        copy->name = "Local UTM";
        working->coordRefSysDAO().store(std::move(copy));
    }
    // Must follow the store above, which is what puts 33001 into the working database.
    formShot(EntityType::CRS, 33001, working, "crs_details_user");
    // One operation of each kind, since transformation, concatenated operation and conversion are
    // different cases of the same entity type.
    formShot(EntityType::CoordOp, 1133, reference, "coordop_details_transformation");
    formShot(EntityType::CoordOp, 8047, reference, "coordop_details_concatenated");
    formShot(EntityType::CoordOp, 16031, reference, "coordop_details_conversion");
    formShot(EntityType::CoordOpMethod, 9603, reference, "method_details");
    formShot(EntityType::CoordOpParm, 8605, reference, "parameter_details");
    formShot(EntityType::CoordSys, 6422, reference, "coordsys_details");
    formShot(EntityType::CoordAxis, 106, reference, "coordaxis_details");
    formShot(EntityType::CoordAxisName, 9901, reference, "coordaxisname_details");
    formShot(EntityType::Datum, 6230, reference, "datum_details_reference");
    formShot(EntityType::Datum, 1165, reference, "datum_details_dynamic");
    formShot(EntityType::Ellipsoid, 7022, reference, "ellipsoid_details_reference");
    formShot(EntityType::PM, 8904, reference, "prime_meridian_details");
    formShot(EntityType::UOM, 9002, reference, "uom_details_reference");
    formShot(EntityType::Extent, 1634, reference, "extent_details");
    // Datum 6230 and ellipsoid 7022 were pictured above from the reference database and appear
    // again from the working one, to show the editable form of the same data. They are not
    // imported by code, so they have to come in with the CRSs that use them.
    formShot(EntityType::Datum, 6230, working, "datum_details_working");
    formShot(EntityType::Ellipsoid, 7022, working, "ellipsoid_details_working");
    formShot(EntityType::UOM, 9001, working, "uom_details_working");
}

}  // namespace

// Takes the in-memory pictures first, then those that need databases. One selection frame is
// reused for all its pictures, so each set of parameters starts from the state the step before
// left, and the order of the clicks matters. The search dialogs and detail forms follow on the
// same working database.
void crsShots(const QString& fixtures, const Shot& shot)
{
    // Comes before the test for the reference database, so these pictures are taken even where the
    // others are left out.
    entityFrameShots(shot);
    namespace fs = std::filesystem;
    const std::string shared = Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());
    std::error_code ec;
    if (!fs::is_regular_file(shared, ec))
        return;
    // A data folder of its own, so that nothing is written beside the
    // shared reference database.
    const std::string data = (fs::path(fixtures.toStdString()) / "crs").string();
    fs::create_directories(fs::path(data) / "EPSG");
    fs::copy_file(shared, fs::path(data) / "EPSG" / "epsg.db", fs::copy_options::overwrite_existing);
    Domain::EPSG::installBuiltInRowsPopulator();
    auto working = Domain::EPSG::EPSG_DB::openWorkingDB(data + "/project.gpf", data, false);
    {
        // The reference is open only for the import and closes with this block; it is opened again
        // further down for the search dialog and the detail forms.
        auto reference = Domain::EPSG::EPSG_DB::openReferenceDB(Domain::EPSG::referenceDBPath(data), data);
        Domain::EPSG::Importer importer(reference.get(), working.get());
        for (const int code : {4326, 23031, 32631})
            importer.importEntity(code, Domain::EPSG::EntityType::CRS);
        importer.importEntity(1133, Domain::EPSG::EntityType::CoordOp);
    }

    const auto config = Gui::MultiCRSSelectionGuiConfig::forProjectSetup();

    // The base set for the later ones, which copy it and change only what differs. Fields they
    // leave alone, such as transformationCode 1133, carry over.
    Gui::MultiCRSSelectionFrameParms parms;
    parms.inputCRSCode = 23031;
    parms.outputCRSCode = 32631;
    parms.transformationCode = 1133;
    parms.inputCRSId = "ED50";
    parms.outputCRSId = "WGS84";

    QWidget host;
    host.resize(900, 520);
    // Declared after its host, so it is destroyed first and the host does not have to delete it.
    Gui::TMultiCRSSelectionFrame frame(&host, &host, config, data, nullptr, nullptr);
    frame.setParms(parms, working.get());
    shot(&host, "crs_selection_frame_read_only");
    frame.EditButton->click();
    shot(&host, "crs_selection_frame_editing");

    // Two zones on ED50: the route through WGS 84.
    Gui::MultiCRSSelectionFrameParms sameBase = parms;
    // 23032 is not among the CRSs imported above, so its database kind is set together with its
    // code; the input 23031 keeps the kind it has in parms.
    sameBase.outputCRSCode = 23032;
    sameBase.outputCRSDBKind = 0;
    sameBase.inputCRSId = "ED50 31N";
    sameBase.outputCRSId = "ED50 32N";
    sameBase.applyWGS84Transformation = true;
    // Both grids lie on ED50, so one operation serves both sides: 1133 leads from 23031 to WGS 84,
    // and the same 1133 taken backwards leads on to 23032.
    sameBase.inputWGS84OpCode = 1133;
    sameBase.inputWGS84OpDBKind = 0;
    sameBase.outputWGS84OpCode = 1133;
    sameBase.outputWGS84OpDBKind = 0;
    frame.setParms(sameBase, working.get());
    shot(&host, "crs_selection_frame_wgs84_route");

    // ETRS89 and OSGB36 with a transformation between two other datums.
    Gui::MultiCRSSelectionFrameParms linked = parms;
    // 25831 lies on ETRS89 and 27700 on OSGB36, while 1133 joins ED50 and WGS 84. Neither end
    // matches, which is the case the link panel is for.
    linked.inputCRSCode = 25831;
    linked.inputCRSDBKind = 0;
    linked.outputCRSCode = 27700;
    linked.outputCRSDBKind = 0;
    linked.inputCRSId = "ETRS89";
    linked.outputCRSId = "OSGB36";
    linked.transformationDBKind = 0;
    frame.setParms(linked, working.get());
    // Clicked before 1133 is chosen, because that transformation does not belong to this pair of
    // CRSs.
    frame.ShowAllTransformations->click();
    frame.transformationLine->setCode(1133);
    // Setting the code on the line is not a user's choice, so the frame is told of the change by
    // hand; the picture needs its reaction.
    frame.entityChanged(Domain::EPSG::EntityType::CoordOp);
    shot(&host, "crs_selection_frame_link_panel");
    // Ends the editing with nothing applied, so that the next parameters start from a frame that
    // is not being edited.
    frame.CancelButton->click();

    // A new project: an empty working database, the lines on the reference
    // database.
    fs::create_directories(fs::path(data) / "fresh");
    // A second working database in a folder of its own. Nothing is imported into it, and the
    // default parameters below name no CRS, as in a project just made.
    auto fresh = Domain::EPSG::EPSG_DB::openWorkingDB(data + "/fresh/fresh.gpf", data, false);
    frame.setParms(Gui::MultiCRSSelectionFrameParms(), fresh.get());
    frame.EditButton->click();
    shot(&host, "crs_selection_frame_new_project");
    frame.CancelButton->click();

    {
        auto reference = Domain::EPSG::EPSG_DB::openReferenceDB(Domain::EPSG::referenceDBPath(data), data);
        Gui::TEntitySearchDialog dialog(nullptr, "Select Input Coordinate Reference System", true, 2,
                                        reference.get(), false);
        // front() needs at least one match, so the list must hold an entry that reads exactly ALL.
        const auto all = dialog.SelectionList->findItems("ALL", Qt::MatchExactly);
        dialog.SelectionList->setCurrentItem(all.front());
        dialog.EntityFilter->setText("utm zone 31");
        dialog.FilterByExtent->click();
        dialog.ExtentFilter->setText("europe");
        shot(&dialog, "entity_search_dialog");
        // The project's search lists the recent codes of its own database.
        {
            // This dialog is never pictured. It only records two recent codes in the working
            // database and is gone before the next one opens.
            Gui::TEntitySearchDialog first(nullptr, "Select Input Coordinate Reference System", true, 2,
                                           working.get(), false);
            // 32631 is added first and 23031 second, which makes 23031 the more recent of the two.
            first.search().addRecentCode(32631);
            first.search().addRecentCode(23031);
        }
        Gui::TEntitySearchDialog recent(nullptr, "Select Input Coordinate Reference System", true, 2,
                                        working.get(), false);
        shot(&recent, "entity_search_dialog_recent");
        // Comes last because it stores CRS 33001 in the working database; the pictures above are
        // taken without that extra entry.
        detailFormShots(shot, reference.get(), working.get());
    }
}

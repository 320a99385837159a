/*
 * Tests the CRS detail form, and the factory, selection line and search dialog that open detail
 * forms, on EPSG databases in SQLite. The first tests mostly read a reference database, where the
 * form shows records but refuses edits; the CRSDetailsWorking tests edit, copy and delete user
 * records in a writable database and check the stored rows with SQL. MessageScript collects the
 * messages a form shows and supplies the answers. Forms that close are destroyed later through the
 * event loop, so a test calls flushDeletes before it expects a QPointer to be null.
 */
#include "gui/crs/CRSDetails.h"

#include "CrsTestSupport.h"
#include "db/SQLite.h"
#include "DetailFormTestSupport.h"
#include "epsg/model/CoordRefSys.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSG_EntitySelectionFrame.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace CRSDetailsTest {

using DetailFormTest::flushDeletes;
using DetailFormTest::MessageScript;
using DetailFormTest::pick;
using Domain::EPSG::CoordRefSys;
using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;

// A user CRS copied from an imported one under a user code.
void addUserCRS(EPSG_DB& db, int from, int code, const std::string& name, int baseCode = -1)
{
    auto crs = std::make_unique<CoordRefSys>();
    // The source record must exist, since the result of getByCode is dereferenced unchecked. Code
    // and name are set after the copy, so they win over whatever copyFrom brings along.
    crs->copyFrom(*db.coordRefSysDAO().getByCode(from));
    crs->code = code;
    crs->name = name;
    if (baseCode >= 0)
        crs->baseCRSCode = baseCode;
    // The DAO takes over the record. A failed ASSERT returns from this helper alone, so the caller
    // carries on with the failure recorded.
    ASSERT_TRUE(db.coordRefSysDAO().store(std::move(crs)));
}

// Also used for single values and yes/no expressions, which SQLite returns as 1 or 0.
int count(EPSG_DB& db, const std::string& sql)
{
    return db.connection().executeScalar(sql);
}

// The form has no parent, is not shown yet and belongs to the caller. A form that closes is
// destroyed by a deferred delete, so tests that close one use a plain new and a QPointer instead.
std::unique_ptr<Gui::TCRSDetails> openCRS(EPSG_DB* db, int code)
{
    return std::make_unique<Gui::TCRSDetails>(nullptr, code, 100, 100, db);
}

// A projected CRS lists no transformations: the scope stays under the
// last field rather than at the foot of an empty band.
TEST(CRSDetails, WithoutTransformationsTheScopeFollowsTheFields)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    MessageScript messages;
    auto form = openCRS(reference.get(), 23031);
    form->show();
    // The layout settles while events are processed; positions read before this would not be the
    // final ones.
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->Transformations->isHidden());
    // The widgets may sit in different panels, so both edges are mapped to the form before they
    // are compared. The gap may be up to two field heights, which leaves room for spacing but not
    // for an empty list.
    const int fieldsEnd = form->Projection->mapTo(form.get(), QPoint(0, form->Projection->height())).y();
    const int scopeTop = form->Scope->mapTo(form.get(), QPoint(0, 0)).y();
    EXPECT_LT(scopeTop - fieldsEnd, 2 * form->Projection->height());
    // Nor is there a band between the record metadata and the buttons.
    const int metaEnd = form->EntityMetaPanel->mapTo(form.get(), QPoint(0, form->EntityMetaPanel->height())).y();
    const int barTop = form->ButtonBar->mapTo(form.get(), QPoint(0, 0)).y();
    EXPECT_LT(barTop - metaEnd, 2 * form->Projection->height());

    // A geographic CRS brings the list back at the designed height.
    auto geographic = openCRS(reference.get(), 4326);
    geographic->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(geographic->Transformations->isVisible());
    EXPECT_GE(geographic->Transformations->height(), 110);
    EXPECT_GT(geographic->height(), form->height());
}

// The record metadata bar stands in the field column, from its left edge
// to its right, and the search button beside a CRS list is no taller than
// the list: one row height.
TEST(CRSDetails, MetadataBarAndSearchButtonKeepTheFieldRows)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    MessageScript messages;
    auto form = openCRS(reference.get(), 23031);
    // A width set by the test makes the columns stretch, so the bar has to follow the fields and
    // not just match them at the default size.
    form->resize(640, form->height());
    form->show();
    QCoreApplication::processEvents();
    Gui::TEntityMetaFrame* meta = form->metaFrame();
    ASSERT_NE(meta, nullptr);
    // Both rectangles are built in form coordinates, because the metadata bar lives in a frame of
    // its own.
    const QRect field(form->Type->mapTo(form.get(), QPoint(0, 0)), form->Type->size());
    const QRect bar(meta->MetaDataDropDown->mapTo(form.get(), QPoint(0, 0)), meta->MetaDataDropDown->size());
    EXPECT_EQ(bar.left(), field.left());
    EXPECT_EQ(bar.right(), field.right());
    ASSERT_TRUE(form->SelectSourceCRSButton->isVisible());
    EXPECT_LE(form->SelectSourceCRSButton->height(), form->SourceCRS->height());
}

TEST(CRSDetails, ReferenceDatabaseShowsEverythingReadOnly)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    MessageScript messages;
    auto form = openCRS(reference.get(), 23031);
    ASSERT_TRUE(form->hasEntity());
    EXPECT_EQ(form->windowTitle(), "Coordinate Ref Sys: ED50 / UTM zone 31N");
    EXPECT_FALSE(form->canEdit());
    EXPECT_EQ(form->Type->currentText(), "projected");
    EXPECT_EQ(form->ExtentLabel->text(), "Extent:");
    EXPECT_FALSE(form->ProjectionPanel->isHidden());
    EXPECT_FALSE(form->CSPanel->isHidden());
    EXPECT_TRUE(form->DatumPanel->isHidden());
    EXPECT_TRUE(form->CompoundPanel->isHidden());
    EXPECT_TRUE(form->Transformations->isHidden());
    EXPECT_TRUE(form->Scope->isReadOnly());
    for (QPushButton* button : {form->NewBtn, form->CopyBtn, form->SaveBtn, form->DeleteBtn})
        EXPECT_FALSE(button->isEnabled());

    // Every combo snaps back to what it showed.
    for (QComboBox* combo : {form->Type, form->Extent, form->CoordSys, form->Datum, form->SourceCRS,
                             form->Projection, form->HCompoundCRS, form->VCompoundCRS}) {
        // The index picked has to differ from the one shown, or the snap back would prove nothing:
        // 1 becomes 2, and anything else, including -1 for an empty choice, becomes 1.
        const int shown = combo->currentIndex();
        pick(combo, shown == 1 ? 2 : 1);
        EXPECT_EQ(combo->currentIndex(), shown) << combo->currentText().toStdString();
    }
    EXPECT_FALSE(form->ProjectionPanel->isHidden());
    // The text does change here, yet closing raises no question, because a form that cannot edit
    // has nothing to save.
    form->idFrame()->Name->setText("changed");
    EXPECT_TRUE(form->confirmClose());
    EXPECT_TRUE(messages.shown.empty());
}

TEST(CRSDetails, GeographicCRSListsItsOperations)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    auto form = openCRS(reference.get(), 4230);
    ASSERT_TRUE(form->hasEntity());
    EXPECT_FALSE(form->Transformations->isHidden());
    EXPECT_EQ(form->Transformations->topLevelItemCount(), 63);
    // The list opens with no row selected.
    EXPECT_EQ(form->transformationList().itemIndex(), -1);
    EXPECT_FALSE(form->DatumPanel->isHidden());
    EXPECT_TRUE(form->ProjectionPanel->isHidden());
}

TEST(CRSDetails, NavigationAndFactory)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    auto& dao = reference->coordRefSysDAO();
    // nextCode(0) gives the lowest code in the table, and 0 would mean there is none. The form on
    // that first record must therefore have no way back.
    const int first = dao.nextCode(0);
    ASSERT_NE(first, 0);
    {
        auto form = openCRS(reference.get(), first);
        EXPECT_FALSE(form->PreviousBtn->isEnabled());
        EXPECT_TRUE(form->NextBtn->isEnabled());
    }
    // The last argument picks the direction: true looks for the previous code, false for the next.
    EXPECT_EQ(Gui::neighbourCode(dao, 23031, true), dao.previousCode(23031));
    EXPECT_EQ(Gui::neighbourCode(dao, 23031, false), 23032);

    // Nothing opens for code 0 or CRS 1, nor for the Scope and Usage requests. showDetailForm
    // reports this with false and createDetailForm with nullptr, so a caller has to check the
    // result.
    EXPECT_FALSE(Gui::showDetailForm(EntityType::CRS, nullptr, 0, 0, 0, reference.get()));
    EXPECT_FALSE(Gui::showDetailForm(EntityType::CRS, nullptr, 1, 0, 0, reference.get()));
    EXPECT_FALSE(Gui::showDetailForm(EntityType::Scope, nullptr, 1, 0, 0, reference.get()));
    EXPECT_EQ(Gui::createDetailForm(EntityType::Usage, nullptr, 1, 0, 0, reference.get()), nullptr);

    // ">" replaces the form by the next CRS's at the same place.
    QWidget owner;
    QPointer<Gui::DBForm> form = Gui::createDetailForm(EntityType::CRS, &owner, 23031, 120, 140, reference.get());
    ASSERT_TRUE(form);
    form->show();
    // The position is read back after show() rather than taken as 120, 140, since the window
    // system may place the window elsewhere.
    const QPoint place = form->pos();
    // The old form is not reused: it closes itself and a second form takes its place, so the
    // QPointer goes null once the deferred delete has run.
    form->navigate(false, true);
    flushDeletes();
    EXPECT_TRUE(form.isNull());
    QPointer<Gui::DBForm> next;
    // navigate hands back no pointer to the new form, so it is looked up among the top-level
    // windows by its code. It has no parent, although the first form was created under owner.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* candidate = qobject_cast<Gui::DBForm*>(widget);
        if (candidate != nullptr && candidate->code() == 23032)
            next = candidate;
    }
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pos(), place);
    EXPECT_EQ(next->parent(), nullptr);
    // With no parent to destroy it, the new form has to be closed here or it would outlive the
    // test.
    next->close();
    flushDeletes();
    EXPECT_TRUE(next.isNull());
}

TEST(CRSDetails, CascadedFormsCloseWithTheirOpener)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    QPointer<Gui::DBForm> opener = Gui::createDetailForm(EntityType::CRS, nullptr, 23031, 200, 300, reference.get());
    ASSERT_TRUE(opener);
    opener->show();
    auto* crsForm = static_cast<Gui::TCRSDetails*>(opener.data());
    // 23031 is based on 4230, so this button opens 4230 as a direct child of the form. Being a
    // child is what makes it go away with its opener.
    crsForm->SourceCRSBtn->click();
    auto children = opener->findChildren<Gui::DBForm*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), 1);
    QPointer<Gui::DBForm> opened = children.front();
    EXPECT_EQ(opened->code(), 4230);
    // Cascaded forms are set 20 pixels right of and below their opener, so both title bars stay in
    // view.
    EXPECT_EQ(opened->pos(), opener->pos() + QPoint(20, 20));
    EXPECT_TRUE(opened->isVisible());
    opener->close();
    flushDeletes();
    EXPECT_TRUE(opener.isNull());
    EXPECT_TRUE(opened.isNull());
}

TEST(CRSDetails, SelectionLineAndSearchDialogOpenForms)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    QWidget window;
    window.move(150, 120);
    auto* crsPanel = new QWidget(&window);
    auto* crsLine = new Gui::TEPSG_EntitySelectionFrame(crsPanel, 100, "CRS:", EntityType::CRS, nullptr);
    crsLine->setDatabases(reference.get(), nullptr, nullptr);
    // Of the three databases just the first is given, and with kind 0 chosen the code is found
    // there. The databases and the kind are set before the code, which is looked up in them.
    crsLine->selectDatabaseKind(0);
    crsLine->setCode(23031);
    ASSERT_EQ(crsLine->code(), 23031);
    EXPECT_TRUE(crsLine->EntityDisplayButton->isEnabled());
    crsLine->EntityDisplayButton->click();
    // The form becomes a child of the window and not of the panel holding the line, and it is
    // placed relative to that window.
    auto opened = window.findChildren<Gui::DBForm*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front()->code(), 23031);
    EXPECT_EQ(opened.front()->pos(), window.pos() + QPoint(20, 20));
    // Datums have their form now.
    auto* datumPanel = new QWidget(&window);
    auto* datumLine = new Gui::TEPSG_EntitySelectionFrame(datumPanel, 100, "Datum:", EntityType::Datum, nullptr);
    // The button is enabled although this line has been given neither a database nor a code.
    EXPECT_TRUE(datumLine->EntityDisplayButton->isEnabled());

    Gui::TEntitySearchDialog dialog(nullptr, "Select", false, 2, reference.get(), true);
    const auto all = dialog.SelectionList->findItems("ALL", Qt::MatchExactly);
    // The ALL entry is chosen when the list has one, so that a narrower group does not hide the
    // operation searched for.
    if (!all.isEmpty())
        dialog.SelectionList->setCurrentItem(all.front());
    dialog.EntityFilter->setText("ED50 to WGS 84");
    // Typing the filter text refreshes the results within the call and leaves a row selected;
    // without a selection there would be no record for the Details button to open.
    ASSERT_GE(dialog.resultList().itemIndex(), 0);
    EXPECT_TRUE(dialog.DetailsBtn->isEnabled());
    dialog.DetailsBtn->click();
    auto details = dialog.findChildren<Gui::DBForm*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(details.front()->code(), dialog.resultList().selectedCode());
    EXPECT_EQ(details.front()->entityType(), EntityType::CoordOp);
}

TEST(CRSDetails, EmbeddedFormHasNoDetailLinks)
{
    REQUIRE_DATA_FOLDER(data);
    // Operation 1133 is copied along with the CRS so that the transformation list has at least one
    // row to double-click further down.
    auto working = data.makeWorking({{4230, EntityType::CRS}, {1133, EntityType::CoordOp}});
    QWidget host;
    auto* panel = new QWidget(&host);
    // The caller owns the form, while its edit panel is placed inside the host's panel. The two
    // therefore have different parents, which matters when the form is destroyed at the end.
    std::unique_ptr<Gui::DBForm> form(Gui::embedDetailForm(EntityType::CRS, &host, panel, 4230, working.get()));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->editPanel()->parentWidget(), panel);
    form->disableDetailLinks();
    auto* crsForm = static_cast<Gui::TCRSDetails*>(form.get());
    for (QWidget* button : {static_cast<QWidget*>(crsForm->ExtentBtn), static_cast<QWidget*>(crsForm->DatumBtn),
                            static_cast<QWidget*>(crsForm->CoordSysBtn), static_cast<QWidget*>(crsForm->SourceCRSBtn)})
        EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(crsForm->Transformations->toolTip().isEmpty());
    ASSERT_GT(crsForm->Transformations->topLevelItemCount(), 0);
    crsForm->Transformations->setCurrentItem(crsForm->Transformations->topLevelItem(0));
    // The handler is called directly with a row selected. With the links disabled it must open
    // nothing, and findChildren searches at any depth here.
    crsForm->TransformationsDblClick();
    EXPECT_TRUE(form->findChildren<Gui::DBForm*>().isEmpty());

    // A host that forces read-only locks the combos on a writable database.
    EXPECT_TRUE(form->canEdit());
    // The database is still writable, so it is the host's flag alone that turns canEdit off.
    form->setReadOnly(true);
    EXPECT_FALSE(form->canEdit());
    const int shown = crsForm->Datum->currentIndex();
    pick(crsForm->Datum, shown + 1);
    EXPECT_EQ(crsForm->Datum->currentIndex(), shown);
    EXPECT_FALSE(crsForm->SaveBtn->isEnabled());
    // Destroying the form also removes its edit panel from the host's panel, leaving nothing
    // behind for the next embedded form.
    form.reset();
    EXPECT_EQ(panel->findChildren<QWidget*>().size(), 0);
}

TEST(CRSDetails, VersionNineDatabaseShowsTheAreaOfUse)
{
    REQUIRE_DATA_FOLDER(data);
    const std::string path = data.folder.path("v9.db");
    {
        // A complete database is made first and closed at the end of the block, so the file is
        // free when it is opened again below.
        auto made = EPSG_DB::openWorkingDB(path, data.path(), false);
        ASSERT_FALSE(made->hasError());
    }
    {
        DB::SQLite file(path, DB::SQLite::ReadWrite);
        // Swaps the extent, scope and usage tables for the older layout, in which a CRS row holds
        // its area code and scope text itself. Datum and CRS tables are rebuilt to match, and
        // user_version 9 marks the file as the old model. The area rows 1262 and 1297 are the two
        // entries expected in the Extent list.
        file.executeScript(R"SQL(
drop table epsg_datum; drop table epsg_coordinatereferencesystem; drop table epsg_extent;
drop table epsg_scope; drop table epsg_usage;
create table epsg_area (area_code integer not null, area_name text not null, area_of_use text not null,
  area_south_bound_lat real, area_north_bound_lat real, area_west_bound_lon real, area_east_bound_lon real,
  area_polygon_file_ref text, iso_a2_code text, iso_a3_code text, iso_n_code text, remarks text,
  information_source text, data_source text not null, revision_date date not null, change_id text,
  deprecated integer not null, constraint pk_area primary key (area_code));
create table epsg_datum (datum_code integer not null, datum_name text not null, datum_type text not null,
  origin_description text, realization_epoch text, ellipsoid_code integer, prime_meridian_code integer,
  area_of_use_code integer, datum_scope text, remarks text, information_source text, data_source text not null,
  revision_date date not null, change_id text, deprecated integer not null);
create table epsg_coordinatereferencesystem (coord_ref_sys_code integer not null,
  coord_ref_sys_name text not null, area_of_use_code integer, coord_ref_sys_kind text not null,
  coord_sys_code integer, datum_code integer, source_geogcrs_code integer, projection_conv_code integer,
  cmpd_horizcrs_code integer, cmpd_vertcrs_code integer, crs_scope text, remarks text, information_source text,
  data_source text not null, revision_date date not null, change_id text, show_crs integer not null,
  deprecated integer not null);
insert into epsg_area values (1262, 'World', 'World.', -90, 90, -180, 180, null, null, null, null, null, null,
  'EPSG', '2000-03-07', null, 0);
insert into epsg_area values (1297, 'Europe - ED50 by country', 'Europe - west.', 34.88, 84.73, -10.56, 39.65,
  null, null, null, null, null, null, 'EPSG', '2000-03-07', null, 0);
insert into epsg_datum values (6230, 'European Datum 1950', 'geodetic', null, '1950', 7022, 8901, 1297, '',
  null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordinatereferencesystem values (33001, 'Local ED50', 1297, 'geographic 2D', 6422, 6230, null,
  null, null, null, 'Local survey.', null, null, 'USER', '2020-01-01', null, 1, 0);
pragma user_version = 9;
)SQL");
    }
    // Opened writable it would be brought to the current model.
    auto db = EPSG_DB::openUserDB(path, data.path(), true);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    // An older model opened read-only is not an error; the form has to cope with it and show what
    // it finds.
    ASSERT_FALSE(db->isCurrentModel());
    auto form = openCRS(db.get(), 33001);
    ASSERT_TRUE(form->hasEntity());
    EXPECT_EQ(form->ExtentLabel->text(), "Area of Use:");
    EXPECT_EQ(form->Extent->count(), 2);
    // Index 1 is area 1297, the one the CRS refers to. Sorted by name, Europe would come before
    // World and the index would be 0.
    EXPECT_EQ(form->Extent->currentIndex(), 1);
    EXPECT_EQ(form->Scope->toPlainText(), "Local survey.");
    EXPECT_FALSE(form->canEdit());
    // Filling the form from the old columns must not count as an edit.
    EXPECT_TRUE(form->isUnchanged());
}

// Gives its tests a fresh writable database with three user CRSs. 33005 stands alone and is the
// one edited, copied and deleted; 33001 is the base of 33002, which makes it a record in use.
class CRSDetailsWorking : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so the tests may rely on
        // working being set.
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database";
        working = data.makeWorking({{23031, EntityType::CRS}, {4230, EntityType::CRS}, {4326, EntityType::CRS}});
        // These records are copies of 23031, so that one has to be in the database first. 33002 is
        // added last because its base code points to 33001.
        addUserCRS(*working, 23031, 33005, "Local UTM");
        addUserCRS(*working, 23031, 33001, "Local UTM base");
        addUserCRS(*working, 23031, 33002, "Local grid", 33001);
    }

    // Members are destroyed in reverse order, so the database closes before the data folder that
    // it was made from goes away.
    CrsTest::DataFolder data;
    std::unique_ptr<EPSG_DB> working;
};

TEST_F(CRSDetailsWorking, SwitchingProjectedToGeographicSavesOnlyItsReferences)
{
    MessageScript messages;
    auto form = openCRS(working.get(), 33005);
    ASSERT_TRUE(form->canEdit());
    EXPECT_TRUE(form->isUnchanged());
    const int coordSysBefore = form->crs()->coordSysCode;
    // The list index is the same number as the stored kind: index 3 here is the crsKind 3 checked
    // after the save. Until then just the form changes, and the panels follow at once.
    pick(form->Type, 3);
    EXPECT_TRUE(form->ProjectionPanel->isHidden());
    EXPECT_FALSE(form->DatumPanel->isHidden());
    EXPECT_FALSE(form->isUnchanged());
    // The coordinate systems stay those of the stored kind.
    EXPECT_EQ(form->CoordSys->currentIndex() >= 0, true);
    // The datum is required: No saves nothing.
    form->Datum->setCurrentIndex(-1);
    // An index of -1 leaves the required datum blank, so saving asks about blank fields first.
    // With No the row must still say projected.
    messages.answer(Gui::MessageAnswer::No);
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kBlankFieldsText);
    // Cleared so that messages of the second save are not mixed with the question just answered.
    messages.shown.clear();
    EXPECT_EQ(count(*working, "select coord_ref_sys_kind = 'projected' from epsg_coordinatereferencesystem "
                              "where coord_ref_sys_code = 33005"),
              1);

    pick(form->Datum, 0);
    EXPECT_TRUE(form->saveWithChecks());
    // A successful save is silent. Printing the text of an unexpected message tells more than a
    // wrong count would.
    for (const auto& shown : messages.shown)
        ADD_FAILURE() << shown.text;
    // A CRS of the new kind rests on its datum, so the base CRS and projection references left
    // from the projected kind must be gone. Either null or 0 is accepted as no reference.
    EXPECT_EQ(count(*working, "select base_crs_code is null or base_crs_code = 0 from epsg_coordinatereferencesystem "
                              "where coord_ref_sys_code = 33005"),
              1);
    EXPECT_EQ(count(*working, "select projection_conv_code is null or projection_conv_code = 0 from "
                              "epsg_coordinatereferencesystem where coord_ref_sys_code = 33005"),
              1);
    // The coordinate system is not replaced when the kind changes; the row keeps the code read
    // before the switch.
    EXPECT_EQ(count(*working, "select coord_sys_code from epsg_coordinatereferencesystem "
                              "where coord_ref_sys_code = 33005"),
              coordSysBefore);
    EXPECT_EQ(count(*working, "select datum_code > 0 from epsg_coordinatereferencesystem "
                              "where coord_ref_sys_code = 33005"),
              1);
    EXPECT_EQ(form->crs()->crsKind, 3);
    EXPECT_TRUE(form->isUnchanged());
}

TEST_F(CRSDetailsWorking, CloseQuestionAnswers)
{
    // One case of the save question: the answer given, whether the form then closes, and the name
    // the database must hold afterwards.
    struct Row {
        Gui::MessageAnswer answer;
        bool closes;
        const char* storedName;
    } rows[] = {
        {Gui::MessageAnswer::Cancel, false, "Local UTM"},
        {Gui::MessageAnswer::No, true, "Local UTM"},
        {Gui::MessageAnswer::Yes, true, "Renamed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.answer));
        MessageScript messages({row.answer});
        // Created with new because the form destroys itself after Yes or No; a unique_ptr would
        // then delete it a second time.
        QPointer<Gui::TCRSDetails> form = new Gui::TCRSDetails(nullptr, 33005, 100, 100, working.get());
        form->show();
        form->idFrame()->Name->setText("Renamed");
        // close() returns false when the form refuses to close, which is the Cancel case.
        EXPECT_EQ(form->close(), row.closes);
        ASSERT_EQ(messages.shown.size(), 1u);
        // The question names the stored record, so it says Local UTM although the name field
        // already reads Renamed.
        EXPECT_EQ(messages.shown[0].text,
                  "Coordinate Reference System 33005 \"Local UTM\" has been edited and not saved.\n\n Save now?");
        EXPECT_EQ(messages.shown[0].buttons, Gui::MessageButtons::YesNoCancel);
        flushDeletes();
        EXPECT_EQ(form.isNull(), row.closes);
        // After Cancel the form is still there and is deleted here. In the other two cases data()
        // is null, and deleting null does nothing.
        delete form.data();
        EXPECT_EQ(working->coordRefSysDAO().getByCode(33005)->name, row.storedName);
        // Back to the first name for the next row.
        auto* crs = working->coordRefSysDAO().getByCode(33005);
        crs->name = "Local UTM";
        ASSERT_TRUE(working->coordRefSysDAO().store(crs));
    }
}

TEST_F(CRSDetailsWorking, CopyTakesTheNextUserCode)
{
    MessageScript messages;
    auto form = openCRS(working.get(), 33005);
    // The copy is stored at once and opened in a second form, while the first stays on its own
    // record.
    form->CopyBtn->click();
    EXPECT_TRUE(messages.shown.empty());
    auto opened = form->findChildren<Gui::TCRSDetails*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(opened.size(), 1);
    // The new code follows the highest user code in use: 33005 gives 33006, and the free codes
    // 33003 and 33004 are passed over.
    EXPECT_EQ(opened.front()->code(), 33006);
    EXPECT_EQ(opened.front()->crs()->name, "Local UTM");
    EXPECT_EQ(opened.front()->crs()->metaData.data_source, "USER");
    EXPECT_EQ(form->code(), 33005);
    EXPECT_EQ(count(*working, "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 33006 "
                              "and data_source = 'USER'"),
              1);
    // New starts a compound record.
    form->NewBtn->click();
    opened = form->findChildren<Gui::TCRSDetails*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(opened.size(), 2);
    // New counts on from the copy, so it gets 33007. The list of children has the newest form at
    // the back.
    EXPECT_EQ(opened.back()->code(), 33007);
    EXPECT_EQ(opened.back()->Type->currentIndex(), 0);
    EXPECT_FALSE(opened.back()->CompoundPanel->isHidden());
}

TEST_F(CRSDetailsWorking, DeleteGoesThroughTheManager)
{
    // Two messages are expected from one click: the question whether to delete, then the notice
    // that the record is in use.
    MessageScript messages({Gui::MessageAnswer::Yes, Gui::MessageAnswer::Yes});
    {
        auto used = openCRS(working.get(), 33001);
        used->DeleteBtn->click();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].text, Gui::kConfirmDeleteText);
        EXPECT_EQ(messages.shown[1].text,
                  "Coordinate Reference System code 33001 cannot be deleted because it is still used by the "
                  "following:\n\nCoordinate Reference System: 33002 - Local grid\n\n");
        // A refused delete leaves the form open on its record, so the unique_ptr may still own it.
        EXPECT_FALSE(used->isReleased());
    }
    // The user CRS with its usage and private scope; a second form showing it closes too.
    working->connection().executeStatement("insert into epsg_scope (scope_code, scope) values (33100, 'Local')");
    // The usage row ties CRS 33005 to extent 1262 and to scope 33100, which no other usage refers
    // to.
    working->connection().executeStatement("insert into epsg_usage values (33200, 'epsg_coordinatereferencesystem', "
                                           "33005, 1262, 33100)");
    // Rows written by plain SQL go past the DAOs, so observers are told by hand before forms are
    // opened on them.
    working->notifyObserversNow();
    QPointer<Gui::TCRSDetails> other = new Gui::TCRSDetails(nullptr, 33005, 100, 100, working.get());
    QPointer<Gui::TCRSDetails> form = new Gui::TCRSDetails(nullptr, 33005, 100, 100, working.get());
    messages.answer(Gui::MessageAnswer::Yes);
    form->DeleteBtn->click();
    // isReleased is set during the click while the objects themselves live on until flushDeletes,
    // which is why the pointers may still be used here.
    EXPECT_TRUE(form->isReleased());
    EXPECT_TRUE(other->isReleased());
    flushDeletes();
    EXPECT_TRUE(other.isNull());
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(count(*working, "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 33005"),
              0);
    EXPECT_EQ(count(*working, "select count(*) from epsg_usage where object_code = 33005"), 0);
    // The scope goes too because its last usage has gone. SharedScopeStaysWithTheOtherCRS covers a
    // scope that is used twice.
    EXPECT_EQ(count(*working, "select count(*) from epsg_scope where scope_code = 33100"), 0);

    // No to the question deletes nothing.
    MessageScript refuse({Gui::MessageAnswer::No});
    // The second script is created while the first still exists and supplies the No for this form.
    auto kept = openCRS(working.get(), 33002);
    kept->DeleteBtn->click();
    EXPECT_FALSE(kept->isReleased());
    EXPECT_EQ(count(*working, "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 33002"),
              1);
}

TEST_F(CRSDetailsWorking, SaveWithoutEditsSaysSoAndTheProjectsCRSStays)
{
    MessageScript messages({Gui::MessageAnswer::Yes});
    auto form = openCRS(working.get(), 33005);
    // With nothing edited, Save shows a notice instead of writing. The scripted Yes answers that
    // notice.
    form->SaveBtn->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kNothingToSaveText);
    EXPECT_EQ(messages.shown[0].title, "Information");
    messages.shown.clear();
    form->idFrame()->Name->setText("Renamed");
    form->SaveBtn->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(working->coordRefSysDAO().getByCode(33005)->name, "Renamed");

    // The open project's primary CRS is refused, naming the project.
    working->setProjectChoices({{EntityType::CRS, 33005, "Primary CRS"}});
    // No row in the database refers to 33005; the project's choice alone is enough to block the
    // delete once the question has been answered with Yes.
    messages.answer(Gui::MessageAnswer::Yes);
    form->DeleteBtn->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Coordinate Reference System code 33005 cannot be deleted because it is "
                                      "still used by the following:\n\nOpen project: Primary CRS\n\n");
    EXPECT_FALSE(form->isReleased());
    EXPECT_TRUE(working->coordRefSysDAO().exists(33005));
}

TEST_F(CRSDetailsWorking, SharedScopeStaysWithTheOtherCRS)
{
    working->connection().executeStatement("insert into epsg_scope (scope_code, scope) values (33100, 'Shared')");
    working->connection().executeStatement("insert into epsg_usage values (33200, 'epsg_coordinatereferencesystem', "
                                           "33005, 1262, 33100)");
    // Usage 33201 puts CRS 33001 on the same scope row, so an edit made for 33005 must not reach
    // row 33100.
    working->connection().executeStatement("insert into epsg_usage values (33201, 'epsg_coordinatereferencesystem', "
                                           "33001, 1262, 33100)");
    working->notifyObserversNow();
    MessageScript messages;
    auto form = openCRS(working.get(), 33005);
    EXPECT_EQ(form->Scope->toPlainText(), "Shared");
    form->Scope->setPlainText("Only mine");
    EXPECT_FALSE(form->isUnchanged());
    // Since the scope is shared, saving adds a new scope row and points usage 33200 to it. Row
    // 33100 keeps its text and usage 33201 keeps its code.
    ASSERT_TRUE(form->saveWithChecks());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(count(*working, "select count(*) from epsg_scope where scope_code = 33100 and scope = 'Shared'"), 1);
    EXPECT_EQ(count(*working, "select scope_code from epsg_usage where usage_code = 33201"), 33100);
    const int own = count(*working, "select scope_code from epsg_usage where usage_code = 33200");
    EXPECT_NE(own, 33100);
    EXPECT_EQ(count(*working, "select count(*) from epsg_scope where scope = 'Only mine' and scope_code = " +
                                  std::to_string(own)),
              1);
    EXPECT_EQ(form->Scope->toPlainText(), "Only mine");
    EXPECT_TRUE(form->isUnchanged());

    // Now alone on its scope record: edited in place.
    form->Scope->setPlainText("Mine again");
    // Usage 33200 is now the only one on its scope row, so the text is changed there and the code
    // stays equal to own. Adding a row at each save would leave unused ones behind.
    ASSERT_TRUE(form->saveWithChecks());
    EXPECT_EQ(count(*working, "select scope_code from epsg_usage where usage_code = 33200"), own);
    EXPECT_EQ(count(*working, "select count(*) from epsg_scope where scope = 'Mine again'"), 1);
}

TEST_F(CRSDetailsWorking, RefusedUsageRollsBackTheRecordAndKeepsTheEdits)
{
    // The trigger makes SQLite reject a new usage row, so the save fails partway, after the form
    // has set out to store the CRS and its scope as well.
    working->connection().executeStatement(
        "create trigger refuse_usage before insert on epsg_usage begin select raise(abort, 'refused'); end;");
    MessageScript messages;
    auto form = openCRS(working.get(), 33005);
    form->idFrame()->Name->setText("Not stored");
    form->Scope->setPlainText("New scope");
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kUnableToSaveText);
    // The record, scope and usage are saved as one unit: the old name is still stored and no new
    // scope row remains.
    EXPECT_EQ(count(*working, "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 33005 "
                              "and coord_ref_sys_name = 'Local UTM'"),
              1);
    EXPECT_EQ(count(*working, "select count(*) from epsg_scope where scope = 'New scope'"), 0);
    // The form is not reloaded after the failure, so the user can try again without typing the
    // changes a second time.
    EXPECT_EQ(form->idFrame()->Name->text(), "Not stored");
    EXPECT_EQ(form->Scope->toPlainText(), "New scope");
    EXPECT_FALSE(form->isUnchanged());
}

TEST_F(CRSDetailsWorking, ClosedDatabaseLeavesTheFormShowing)
{
    auto form = openCRS(working.get(), 33005);
    // Destroying the database while the form is open makes the form drop its pointer, so later
    // calls do not reach a dead object.
    working.reset();
    EXPECT_EQ(form->database(), nullptr);
    // The title comes from what the form already holds, while the buttons that would need the
    // database are disabled.
    EXPECT_EQ(form->windowTitle(), "Coordinate Ref Sys: Local UTM");
    for (QWidget* control : {static_cast<QWidget*>(form->SaveBtn), static_cast<QWidget*>(form->NewBtn),
                             static_cast<QWidget*>(form->PreviousBtn), static_cast<QWidget*>(form->NextBtn),
                             static_cast<QWidget*>(form->SourceCRSBtn)})
        EXPECT_FALSE(control->isEnabled());
    // No answer is scripted in this test: with no database to save to, closing must not ask.
    EXPECT_TRUE(form->confirmClose());
}

}  // namespace CRSDetailsTest

/*
 * Drives the forms for coordinate systems, axes, axis names, datums and extents the way a user
 * would, then checks both the widgets and the stored rows. Tests that only read open a copy of the
 * reference database; those that save or delete use the fixture's working database, filled by the
 * importer. Message boxes are answered by a MessageScript, which has to exist before the action
 * that raises them. Rows changed by raw SQL are followed by notifyObserversNow() before a form is
 * expected to show them. Released forms vanish only when the deferred deletions run, so tests that
 * release forms hold them in a QPointer.
 */
#include "gui/crs/CoordAxisDetails.h"
#include "gui/crs/CoordAxisNameDetails.h"
#include "gui/crs/CoordSysDetails.h"
#include "gui/crs/DatumDetails.h"
#include "gui/crs/ExtentDetailsForm.h"

#include "CrsTestSupport.h"
#include "DetailFormTestSupport.h"
#include "db/SQLite.h"
#include "crsservices/Importer.h"
#include "gui/crs/CRSDetails.h"
#include "gui/crs/CoordOpDetails.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGListMediators.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DictionaryDetailsTest {

using DetailFormTest::MessageScript;
using DetailFormTest::pick;
using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;

// Opens a form without a parent, owned by the caller. The form works on db for as long as it
// lives, so the tests declare the database first and it is destroyed last.
template <class Form>
std::unique_ptr<Form> open(EPSG_DB* db, int code)
{
    return std::make_unique<Form>(nullptr, code, 100, 100, db);
}

// A working database with ED50 (datum 6230 on ellipsoid 7022, used by CRS
// 4230), the WGS 84 ensemble, ITRF2014 (dynamic geodetic), Newlyn
// (vertical), the ellipsoidal 2D coordinate system with its axes, and
// World Mercator for the extent map.
class DictionaryWorking : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body is not run, so working is never used
        // while null.
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database";
        working = data.makeWorking({{4230, EntityType::CRS},
                                    {6326, EntityType::Datum},
                                    {1165, EntityType::Datum},
                                    {5101, EntityType::Datum},
                                    {6422, EntityType::CoordSys},
                                    {3395, EntityType::CRS}});
    }

    // Reads through the connection of the same database the forms write to, so a saved change is
    // visible at once.
    int count(const std::string& sql) { return working->connection().executeScalar(sql); }
    // The condition is pasted into the SQL as it stands. The result is 1 when the datum exists and
    // meets it, otherwise 0; "1 = 1" asks only whether the datum exists.
    int datumRows(int code, const std::string& condition)
    {
        return count("select count(*) from epsg_datum where datum_code = " + std::to_string(code) + " and " +
                     condition);
    }

    // Members are destroyed in reverse order, so the database closes before the folder that holds
    // its file goes away.
    CrsTest::DataFolder data;
    std::unique_ptr<EPSG_DB> working;
};

TEST(CoordSysDetails, ReferenceShowsTheAxesOfItsDimension)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    auto form = open<Gui::TCoordSysDetails>(reference.get(), 6422);
    ASSERT_TRUE(form->hasEntity());
    EXPECT_TRUE(form->windowTitle().startsWith("Coord System: Ellipsoidal 2D CS."));
    EXPECT_EQ(form->Type->currentText(), "ellipsoidal");
    EXPECT_EQ(form->Dimension->currentText(), "2");
    EXPECT_EQ(form->axisList(1).selectedCode(), 106);
    EXPECT_EQ(form->axisList(2).selectedCode(), 107);
    // The system has two dimensions, so the third axis box has no selection.
    EXPECT_EQ(form->Axis3->currentIndex(), -1);
    EXPECT_TRUE(form->isUnchanged());
    const int type = form->Type->currentIndex();
    // On the read-only reference database a picked type must jump back to the old one. The pick
    // goes to a neighbouring index, because picking the same one would prove nothing.
    pick(form->Type, type + 1);
    EXPECT_EQ(form->Type->currentIndex(), type);
}

TEST_F(DictionaryWorking, CoordSysAxesAreShownNeverWritten)
{
    auto form = open<Gui::TCoordSysDetails>(working.get(), 6422);
    ASSERT_TRUE(form->canEdit());
    // The axis combos stay locked on a writable database.
    const int axis = form->Axis1->currentIndex();
    pick(form->Axis1, axis + 1);
    EXPECT_EQ(form->Axis1->currentIndex(), axis);
    EXPECT_TRUE(form->isUnchanged());
    // A type edit is saved; the axis records stay.
    pick(form->Type, 0);
    // Index 0 is "cartesian", as the query after the save shows, and so differs from the stored
    // "ellipsoidal".
    EXPECT_FALSE(form->isUnchanged());
    MessageScript messages;
    ASSERT_TRUE(form->saveWithChecks());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(count("select count(*) from epsg_coordinatesystem where coord_sys_code = 6422 and "
                    "coord_sys_type = 'cartesian'"),
              1);
    // Both axis rows must still belong to the system; a count of 1 or 0 would mean that the save
    // had touched them.
    EXPECT_EQ(count("select count(*) from epsg_coordinateaxis where coord_sys_code = 6422 and "
                    "coord_axis_code in (106, 107)"),
              2);
}

TEST_F(DictionaryWorking, CoordSysOfDimensionZeroFailsValidation)
{
    // The form offers no way to enter dimension 0, so it is written straight into the table.
    working->connection().executeStatement("update epsg_coordinatesystem set dimension = 0 "
                                           "where coord_sys_code = 6422");
    working->notifyObserversNow();
    auto form = open<Gui::TCoordSysDetails>(working.get(), 6422);
    // No item of the box stands for 0, so nothing is selected. Filling the form this way is not an
    // edit, hence it still counts as unchanged.
    EXPECT_EQ(form->Dimension->currentIndex(), -1);
    EXPECT_TRUE(form->isUnchanged());
    // No to the question about blank fields stops the save, which then returns false.
    MessageScript messages({Gui::MessageAnswer::No});
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kBlankFieldsText);
}

TEST(CoordAxisDetails, ReferenceAxisAndItsName)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    auto axis = open<Gui::TCoordAxisDetails>(reference.get(), 106);
    ASSERT_TRUE(axis->hasEntity());
    EXPECT_EQ(axis->windowTitle(), "Coordinate Axis: Geodetic latitude");
    EXPECT_EQ(axis->nameList().selectedCode(), 9901);
    EXPECT_EQ(axis->Orientation->text(), "north");
    EXPECT_EQ(axis->Abbreviation->text(), "Lat");
    EXPECT_EQ(axis->uomList().selectedCode(), 9102);
    EXPECT_EQ(axis->Order->text(), "1");
    EXPECT_TRUE(axis->Order->isReadOnly());
    // Hides the buttons that lead on to the name and unit forms.
    axis->disableDetailLinks();
    EXPECT_TRUE(axis->NameBtn->isHidden());
    EXPECT_TRUE(axis->UOMBtn->isHidden());

    auto name = open<Gui::TCoordAxisNameDetails>(reference.get(), 9901);
    EXPECT_EQ(name->windowTitle(), "Coordinate Axis Name: Geodetic latitude");
    EXPECT_TRUE(name->Description->isReadOnly());
}

TEST_F(DictionaryWorking, AxisOrderThatIsNoIntegerIsAsked)
{
    auto form = open<Gui::TCoordAxisDetails>(working.get(), 106);
    ASSERT_TRUE(form->canEdit());
    // Blanks around the number are ignored: " 1 " equals the stored 1.
    form->Order->setText(" 1 ");
    EXPECT_TRUE(form->isUnchanged());
    form->Order->setText("first");
    EXPECT_FALSE(form->isUnchanged());
    // The answers are used up in order: No for the first save, which leaves order 1 in the table,
    // and Yes for the second, which writes 0.
    MessageScript messages({Gui::MessageAnswer::No, Gui::MessageAnswer::Yes});
    EXPECT_FALSE(form->saveWithChecks());
    EXPECT_EQ(count("select count(*) from epsg_coordinateaxis where coord_axis_code = 106 and coord_axis_order = 1"),
              1);
    // Yes saves what is there: no integer is order 0.
    EXPECT_TRUE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(count("select count(*) from epsg_coordinateaxis where coord_axis_code = 106 and coord_axis_order = 0"),
              1);
    // After the save the box shows what was stored, not the word that was typed.
    EXPECT_EQ(form->Order->text(), "0");
}

TEST_F(DictionaryWorking, SteppingAwayFromEditsAsksOnEveryForm)
{
    // Each edit casts to the form class that belongs to the row's type, so the two must be changed
    // together. The edit must also differ from the stored value, or stepping would not ask.
    struct Row {
        EntityType type;
        int code;
        std::function<void(Gui::DBForm*)> edit;
    } rows[] = {
        {EntityType::CoordSys, 6422, [](Gui::DBForm* f) { pick(static_cast<Gui::TCoordSysDetails*>(f)->Type, 0); }},
        {EntityType::CoordAxis, 106,
         [](Gui::DBForm* f) { static_cast<Gui::TCoordAxisDetails*>(f)->Orientation->setText("south"); }},
        {EntityType::CoordAxisName, 9901,
         [](Gui::DBForm* f) { static_cast<Gui::TCoordAxisNameDetails*>(f)->Description->setPlainText("x"); }},
        {EntityType::Datum, 6230,
         [](Gui::DBForm* f) { static_cast<Gui::TDatumDetails*>(f)->Origin->setPlainText("Potsdam"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        // The form is released and deleted inside expectStepAsksFirst. A QPointer turns null at
        // that moment, where a unique_ptr would delete it a second time.
        QPointer<Gui::DBForm> form = Gui::createDetailForm(row.type, nullptr, row.code, 100, 100, working.get());
        ASSERT_TRUE(form);
        row.edit(form);
        DetailFormTest::expectStepAsksFirst(form);
    }
}

TEST(DatumDetails, ReferenceDatumsByType)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    // The epoch column holds what the date box shows, and it varies by datum type: a full date for
    // 6230 and 5101, a bare year for 1165 and 6326. The ellipsoid 0 of the vertical datum is not
    // compared, because its rows are hidden.
    struct Row {
        int code;
        const char* caption;
        const char* epoch;
        bool ellipsoidRows;
        int ellipsoid;
    } rows[] = {
        {6230, "Geodetic Datum: European Datum 1950", "1950-06-30", true, 7022},
        // An ensemble shows what the database layer took from its first member.
        {6326, "Ensemble Datum: World Geodetic System 1984 ensemble", "1984", true, 7030},
        {1165, "Dynamic geodetic Datum: International Terrestrial Reference Frame 2014", "2010", true, 7019},
        {5101, "Vertical Datum: Ordnance Datum Newlyn", "1956-01-01", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        auto form = open<Gui::TDatumDetails>(reference.get(), row.code);
        ASSERT_TRUE(form->hasEntity());
        EXPECT_EQ(form->windowTitle(), row.caption);
        EXPECT_EQ(form->PublicationDate->text(), row.epoch);
        // These forms are never shown, so isVisible() would be false for every widget. isHidden()
        // tells whether the form itself hid the row.
        EXPECT_EQ(!form->Ellipsoid->isHidden(), row.ellipsoidRows);
        EXPECT_EQ(!form->PrimeMeridianBtn->isHidden(), row.ellipsoidRows);
        if (row.ellipsoidRows) {
            EXPECT_EQ(form->ellipsoidList().selectedCode(), row.ellipsoid);
        }
        EXPECT_EQ(form->PublicationDateLabel->text(), "Publication Date:");
        EXPECT_EQ(form->ExtentLabel->text(), "Extent:");
        EXPECT_FALSE(form->AnchorEpoch->isHidden());
        EXPECT_GT(form->extentList().selectedCode(), 0);
        // Nothing can be created, copied, saved or deleted on the reference database, so all four
        // buttons are off.
        for (QPushButton* button : {form->NewBtn, form->CopyBtn, form->SaveBtn, form->DeleteBtn})
            EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(form->isUnchanged());
    }
}

TEST_F(DictionaryWorking, DatumSaveKeepsEllipsoidByType)
{
    // One script serves all three saves. Its queue is empty, so an unexpected box would be
    // answered with OK and still be recorded for the check at the end.
    MessageScript messages;
    struct Row {
        int code;
        int ellipsoid;
        int primeMeridian;
    } rows[] = {
        // The ensemble and the dynamic datum keep their ellipsoid; a
        // vertical datum stores none.
        {6326, 7030, 8901},
        {1165, 7019, 8901},
        {5101, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        auto form = open<Gui::TDatumDetails>(working.get(), row.code);
        ASSERT_TRUE(form->canEdit());
        form->Origin->setPlainText("Edited origin.");
        ASSERT_TRUE(form->saveWithChecks());
        // coalesce turns null into 0, so a vertical datum passes whether its columns are null or
        // 0, while the others must keep their exact codes.
        EXPECT_EQ(datumRows(row.code, "coalesce(ellipsoid_code, 0) = " + std::to_string(row.ellipsoid) +
                                          " and coalesce(prime_meridian_code, 0) = " +
                                          std::to_string(row.primeMeridian) +
                                          " and origin_description = 'Edited origin.'"),
                  1);
        // A successful save makes the stored record the new base for comparison.
        EXPECT_TRUE(form->isUnchanged());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DictionaryWorking, DynamicDatumEditsItsFrameEpoch)
{
    auto form = open<Gui::TDatumDetails>(working.get(), 1165);
    EXPECT_EQ(form->PublicationDate->text(), "2010");
    // For a dynamic datum this box edits the frame reference epoch, not the publication date. The
    // query below expects 2015.5 in the one column and the old 2010-01-01 in the other, and the
    // blanks are gone when the box is filled again.
    form->PublicationDate->setText(" 2015.5 ");
    EXPECT_FALSE(form->isUnchanged());
    ASSERT_TRUE(form->saveWithChecks());
    EXPECT_EQ(datumRows(1165, "frame_reference_epoch = 2015.5 and publication_date = '2010-01-01'"), 1);
    EXPECT_EQ(form->PublicationDate->text(), "2015.5");
}

TEST_F(DictionaryWorking, DatumUsageIsCreatedInTheSameTransaction)
{
    // Takes away the datum's usage, so the save has to create one instead of updating it.
    working->connection().executeStatement("delete from epsg_usage where object_table_name = 'epsg_datum' and "
                                           "object_code = 6230");
    working->notifyObserversNow();
    // Read before the save, because the new usage takes this code and the next free one would then
    // be another.
    const int nextUsage = working->usageDAO().nextUserCode();
    auto form = open<Gui::TDatumDetails>(working.get(), 6230);
    // Without a usage the extent list keeps no selection: choose one.
    pick(form->Extent, 0);
    const int extent = form->extentList().selectedCode();
    ASSERT_GT(extent, 0);
    MessageScript messages;
    ASSERT_TRUE(form->saveWithChecks());
    EXPECT_EQ(count("select count(*) from epsg_usage where usage_code = " + std::to_string(nextUsage) +
                    " and object_table_name = 'epsg_datum' and object_code = 6230 and extent_code = " +
                    std::to_string(extent)),
              1);

    // A usage that cannot be stored: nothing is, and the form says so.
    working->connection().executeStatement("create trigger no_usage before update on epsg_usage "
                                           "begin select raise(abort, 'refused'); end");
    // The usage exists by now, so this save updates it and runs into the trigger. Both the datum's
    // text and its extent are changed, so that a datum written without its usage would show up in
    // the query.
    form->Origin->setPlainText("Changed.");
    pick(form->Extent, 1);
    EXPECT_FALSE(form->saveWithChecks());
    // The first save showed no message, so the failed one accounts for the single entry.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kUnableToSaveText);
    // The new origin must not be in the table, since datum and usage are saved together or not at
    // all. The form keeps the typed text, so the user loses nothing and can try again.
    EXPECT_EQ(datumRows(6230, "origin_description = 'Changed.'"), 0);
    EXPECT_EQ(form->Origin->toPlainText(), "Changed.");
}

TEST_F(DictionaryWorking, AnchorEpochOfLettersIsAsked)
{
    auto form = open<Gui::TDatumDetails>(working.get(), 6230);
    EXPECT_EQ(form->AnchorEpoch->text(), "");
    form->AnchorEpoch->setText("soon");
    EXPECT_FALSE(form->isUnchanged());
    // No refuses the first save and Yes lets the second through, with one question each.
    MessageScript messages({Gui::MessageAnswer::No, Gui::MessageAnswer::Yes});
    EXPECT_FALSE(form->saveWithChecks());
    EXPECT_TRUE(form->saveWithChecks());
    EXPECT_EQ(messages.shown.size(), 2u);
    // Letters are stored as no epoch, either null or 0, and the box then comes back empty. That
    // differs from the axis order, where a stored 0 is shown as "0".
    EXPECT_EQ(datumRows(6230, "coalesce(anchor_epoch, 0) = 0"), 1);
    EXPECT_EQ(form->AnchorEpoch->text(), "");
}

TEST_F(DictionaryWorking, DatumDeleteGoesThroughTheManager)
{
    {
        // The single Yes answers the confirmation; the second box, the refusal, gets the default
        // OK. Datum 6230 is still used by CRS 4230, so both the record and the form must remain.
        MessageScript messages({Gui::MessageAnswer::Yes});
        auto form = open<Gui::TDatumDetails>(working.get(), 6230);
        form->DeleteBtn->click();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_NE(messages.shown[1].text.find("cannot be deleted"), std::string::npos);
        EXPECT_FALSE(form->isReleased());
        EXPECT_EQ(datumRows(6230, "1 = 1"), 1);
    }
    // Unused: deleted, and every form showing it closes.
    MessageScript messages({Gui::MessageAnswer::Yes});
    // Two forms show the same datum, the second one opened at another place. Deleting through the
    // first must close both, and QPointers can tell when they are gone.
    QPointer<Gui::DBForm> first = Gui::createDetailForm(EntityType::Datum, nullptr, 5101, 100, 100, working.get());
    QPointer<Gui::DBForm> second = Gui::createDetailForm(EntityType::Datum, nullptr, 5101, 120, 120, working.get());
    ASSERT_TRUE(first && second);
    static_cast<Gui::TDatumDetails*>(first.data())->DeleteBtn->click();
    EXPECT_EQ(datumRows(5101, "1 = 1"), 0);
    // The usage of the deleted datum must go with it; otherwise a row would point to a record that
    // no longer exists.
    EXPECT_EQ(count("select count(*) from epsg_usage where object_table_name = 'epsg_datum' and object_code = 5101"),
              0);
    // Closing only asks for deletion. Until these events are run the forms still exist and the
    // QPointers are not null.
    DetailFormTest::flushDeletes();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(DictionaryWorking, EveryDetailButtonOfTheCRSFormOpensItsForm)
{
    auto crs = std::make_unique<Gui::TCRSDetails>(nullptr, 4230, 100, 100, working.get());
    crs->show();
    for (QPushButton* button : {crs->ExtentBtn, crs->CoordSysBtn, crs->DatumBtn}) {
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }
    // The opened forms are children of the CRS form and are destroyed with it. The search stays at
    // the first level so that forms opened from those forms are not counted.
    const auto opened = crs->findChildren<Gui::DBForm*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(opened.size(), 3u);
    // A form opened from another one stands 20 pixels to the right of it and 20 below.
    for (Gui::DBForm* form : opened)
        EXPECT_EQ(form->pos(), crs->pos() + QPoint(20, 20));
    EXPECT_NE(crs->findChild<Gui::TExtentDetailsForm*>(), nullptr);
    EXPECT_NE(crs->findChild<Gui::TCoordSysDetails*>(), nullptr);
    auto* datum = crs->findChild<Gui::TDatumDetails*>();
    ASSERT_NE(datum, nullptr);
    datum->EllipsoidBtn->click();
    datum->PrimeMeridianBtn->click();
    EXPECT_EQ(datum->findChildren<Gui::DBForm*>(QString(), Qt::FindDirectChildrenOnly).size(), 2u);

    // The operation form's extent button too.
    {
        // The working database has no operation 1133 yet, so it is imported first. The block
        // closes the reference database before the form opens.
        auto reference = data.openReference();
        Domain::EPSG::Importer importer(reference.get(), working.get());
        ASSERT_EQ(importer.importEntity(1133, EntityType::CoordOp), 1133);
    }
    auto operation = std::make_unique<Gui::TCoordOpDetails>(nullptr, 1133, 100, 100, working.get());
    operation->show();
    ASSERT_TRUE(operation->ExtentBtn->isEnabled());
    operation->ExtentBtn->click();
    auto* extent = operation->findChild<Gui::TExtentDetailsForm*>();
    ASSERT_NE(extent, nullptr);
    EXPECT_EQ(extent->pos(), operation->pos() + QPoint(20, 20));
    EXPECT_FALSE(extent->BoundN->text().isEmpty());

    // These records have no form of their own.
    for (EntityType none : {EntityType::CoordOpParmVal, EntityType::DatumEnsembleMember, EntityType::Scope,
                            EntityType::Usage})
        EXPECT_FALSE(Gui::hasDetailForm(none));
}

// Version-9 and version-10 fixtures: the older model keeps areas in the
// datum record; version 10 has usages but no anchor epoch.
std::string makeVersion9(CrsTest::DataFolder& data)
{
    const std::string path = data.folder.path("v9.db");
    {
        // Made in the current model first, then closed at the end of the block, before the file is
        // opened a second time and rewritten.
        auto made = EPSG_DB::openWorkingDB(path, data.path(), false);
        EXPECT_FALSE(made->hasError());
    }
    DB::SQLite file(path, DB::SQLite::ReadWrite);
    // Only the tables for datums, extents, scopes and usages are replaced; the others stay as they
    // were made. Datum 6230 points straight at area 1297, with no usage between them. Of the two
    // areas 1262 has the lower code, which the stepping test relies on. The last statement sets
    // the version number that marks the file as the older model.
    file.executeScript(R"SQL(
drop table epsg_datum; drop table epsg_extent; drop table epsg_scope; drop table epsg_usage;
create table epsg_area (area_code integer not null, area_name text not null, area_of_use text not null,
  area_south_bound_lat real, area_north_bound_lat real, area_west_bound_lon real, area_east_bound_lon real,
  area_polygon_file_ref text, iso_a2_code text, iso_a3_code text, iso_n_code text, remarks text,
  information_source text, data_source text not null, revision_date date not null, change_id text,
  deprecated integer not null, constraint pk_area primary key (area_code));
create table epsg_datum (datum_code integer not null, datum_name text not null, datum_type text not null,
  origin_description text, realization_epoch text, ellipsoid_code integer, prime_meridian_code integer,
  area_of_use_code integer, datum_scope text, remarks text, information_source text, data_source text not null,
  revision_date date not null, change_id text, deprecated integer not null);
insert into epsg_area values (1262, 'World', 'World.', -90, 90, -180, 180, null, null, null, null, null, null,
  'EPSG', '2000-03-07', null, 0);
insert into epsg_area values (1297, 'Europe - ED50 by country', 'Europe - west.', 34.88, 84.73, -10.56, 39.65,
  null, null, null, null, null, null, 'EPSG', '2000-03-07', null, 0);
insert into epsg_datum values (6230, 'European Datum 1950', 'geodetic', null, '1950', 7022, 8901, 1297, '',
  null, null, 'EPSG', '2020-01-01', null, 0);
pragma user_version = 9;
)SQL");
    // The connection closes when the function returns, so the caller opens a finished file.
    return path;
}

TEST(DatumDetails, SchemaStatesZeroAndOne)
{
    REQUIRE_DATA_FOLDER(data);
    {
        // Opened writable it would be brought to the current model.
        auto db = EPSG_DB::openUserDB(makeVersion9(data), data.path(), true);
        // State 0 means areas instead of extents, an epoch text instead of a date, and no anchor
        // epoch; the labels and the hidden box below follow from it.
        ASSERT_EQ(db->schemaState(), 0);
        auto form = open<Gui::TDatumDetails>(db.get(), 6230);
        ASSERT_TRUE(form->hasEntity());
        EXPECT_EQ(form->PublicationDateLabel->text(), "Realization Epoch:");
        EXPECT_EQ(form->PublicationDate->text(), "1950");
        EXPECT_EQ(form->ExtentLabel->text(), "Area of Use:");
        EXPECT_EQ(form->extentList().selectedCode(), 1297);
        EXPECT_TRUE(form->AnchorEpoch->isHidden());
        EXPECT_TRUE(form->isUnchanged());
    }
    {
        const std::string path = data.folder.path("v10.db");
        {
            auto made = EPSG_DB::openWorkingDB(path, data.path(), false);
            auto reference = data.openReference();
            Domain::EPSG::Importer importer(reference.get(), made.get());
            EXPECT_EQ(importer.importEntity(6230, EntityType::Datum), 6230);
        }
        // Only the version number is changed, and the temporary connection closes at the end of
        // the statement, before the file is opened again. The tables remain as they were made.
        DB::SQLite(path, DB::SQLite::ReadWrite).executeStatement("pragma user_version = 10");
        auto db = EPSG_DB::openUserDB(path, data.path(), true);
        ASSERT_EQ(db->schemaState(), 1);
        auto form = open<Gui::TDatumDetails>(db.get(), 6230);
        EXPECT_EQ(form->PublicationDateLabel->text(), "Publication Date:");
        EXPECT_EQ(form->ExtentLabel->text(), "Extent:");
        EXPECT_TRUE(form->AnchorEpoch->isHidden());
        EXPECT_GT(form->extentList().selectedCode(), 0);
    }
}

// The map pixel is the red of a box outline.
bool red(const QImage& picture, int x, int y)
{
    // The colour must match exactly; a blended or half-transparent red does not count.
    return picture.pixelColor(x, y) == QColor(Qt::red);
}

TEST_F(DictionaryWorking, ExtentBoxOnTheMap)
{
    auto& connection = working->connection();
    // The first box is an ordinary one. The second has its west bound, 170, greater than its east
    // bound, -170, and so crosses the date line.
    connection.executeStatement("insert into epsg_extent (extent_code, extent_name, extent_description, "
                                "bbox_south_bound_lat, bbox_west_bound_lon, bbox_north_bound_lat, "
                                "bbox_east_bound_lon, iso_a2_code, data_source, revision_date, deprecated) values "
                                "(33001, 'North Sea box', 'A box.', 50, -10, 60, 2, 'GB', 'USER', '2024-01-01', 0), "
                                "(33002, 'Date line', 'Across.', -10, 170, 10, -170, null, 'USER', '2024-01-01', 0)");
    working->notifyObserversNow();
    auto form = open<Gui::TExtentDetailsForm>(working.get(), 33001);
    ASSERT_TRUE(form->hasEntity());
    EXPECT_EQ(form->windowTitle(), "Extent: North Sea box");
    EXPECT_EQ(form->DescriptionLabel->text(), "Description:");
    EXPECT_EQ(form->BoundN->text(), "60");
    EXPECT_EQ(form->BoundW->text(), "-10");
    EXPECT_EQ(form->ISO_A2->text(), "GB");
    EXPECT_TRUE(form->BoundN->isReadOnly());
    const QImage& map = form->mapPicture();
    // The picture is 640 by 518, so longitude 0 falls on column 320 and the equator on row 259.
    // The pixel positions below hold only for this size.
    ASSERT_EQ(map.size(), QSize(640, 518));
    // (303, 126) to (325, 159), right and bottom outside.
    EXPECT_TRUE(red(map, 303, 126));
    // (324, 158) is the last corner that belongs to the outline; one step right or one step down
    // is already outside.
    EXPECT_TRUE(red(map, 324, 158));
    EXPECT_TRUE(red(map, 310, 158));
    EXPECT_FALSE(red(map, 325, 158));
    EXPECT_FALSE(red(map, 324, 159));
    // A point well inside the box: only the outline is drawn, not a filled area.
    EXPECT_FALSE(red(map, 310, 140));

    // A refill after a change shows only the new box.
    connection.executeStatement("update epsg_extent set bbox_west_bound_lon = 0 where extent_code = 33001");
    // The form is still open and must fill itself again on this notice. A map that was only
    // painted over would keep the old left edge at column 303, whereas the new west bound 0 lies
    // on column 320.
    working->notifyObserversNow();
    const QImage& moved = form->mapPicture();
    EXPECT_FALSE(red(moved, 303, 126));
    EXPECT_TRUE(red(moved, 320, 126));

    auto across = open<Gui::TExtentDetailsForm>(working.get(), 33002);
    const QImage& both = across->mapPicture();
    // Rows count downwards, so a point north of the equator lies above the middle row: 259 - 17 =
    // 242.
    const int top = 259 - 17;  // 10 degrees north: 1118890 m
    // The box is drawn in two parts, columns 0 to 17 and 622 to 639, which mirror each other (639
    // - 17 = 622). Column 320 must stay clear, or the box would have been drawn the long way
    // round.
    EXPECT_TRUE(red(both, 0, top));
    EXPECT_TRUE(red(both, 17, top));
    EXPECT_TRUE(red(both, 639, top));
    EXPECT_TRUE(red(both, 622, top));
    EXPECT_FALSE(red(both, 320, top));
}

// Stored descriptions often run past the 80 characters a user may type:
// the box and its hint hold the whole text, the box shows its start.
TEST_F(DictionaryWorking, ExtentDescriptionShownWhole)
{
    const std::string longText = "Europe - between 0E and 6E - Andorra; Denmark (North Sea); Germany offshore; "
                                 "Netherlands offshore; Norway including Svalbard - onshore and offshore.";
    // Guards the test itself: a text of 80 characters or fewer would pass even if the box cut it
    // off.
    ASSERT_GT(longText.size(), 80u);
    // The text is pasted between single quotes, so it must not contain one.
    working->connection().executeStatement(
        "insert into epsg_extent (extent_code, extent_name, extent_description, bbox_south_bound_lat, "
        "bbox_west_bound_lon, bbox_north_bound_lat, bbox_east_bound_lon, data_source, revision_date, deprecated) "
        "values (33003, 'Long', '" + longText + "', 38, 0, 82, 6, 'USER', '2024-01-01', 0)");
    working->notifyObserversNow();
    auto form = open<Gui::TExtentDetailsForm>(working.get(), 33003);
    ASSERT_TRUE(form->hasEntity());
    EXPECT_EQ(form->Description->text().toStdString(), longText);
    EXPECT_EQ(form->Description->toolTip().toStdString(), longText);
    // Setting the text of a QLineEdit leaves the cursor at the end and scrolls there, so the form
    // has to move it back to 0 for the start to be seen.
    EXPECT_EQ(form->Description->cursorPosition(), 0);
}

TEST(ExtentDetailsForm, VersionNineShowsAreas)
{
    REQUIRE_DATA_FOLDER(data);
    auto db = EPSG_DB::openUserDB(makeVersion9(data), data.path(), true);
    // The same form class serves areas and extents; the type passed here makes it read the area
    // table and change its captions.
    QPointer<Gui::DBForm> form = Gui::createDetailForm(EntityType::Area, nullptr, 1262, 100, 100, db.get());
    ASSERT_TRUE(form);
    auto* area = static_cast<Gui::TExtentDetailsForm*>(form.data());
    EXPECT_EQ(area->windowTitle(), "Area: World");
    EXPECT_EQ(area->DescriptionLabel->text(), "Area Of Use:");
    EXPECT_EQ(area->BoundS->text(), "-90");
    // 1262 is the lowest code, so there is nothing to step back to, and Next leads to 1297.
    EXPECT_FALSE(area->PreviousBtn->isEnabled());
    // Without World Mercator in the database the map has no box.
    EXPECT_FALSE(red(area->mapPicture(), 320, 259 - 248));
    area->NextBtn->click();
    // Stepping opens another form and releases this one. The released form can still be asked
    // here, because its deletion has not run yet.
    EXPECT_TRUE(area->isReleased());
    Gui::TExtentDetailsForm* next = nullptr;
    // The new form has no parent, so it is looked for among the top-level windows. The released
    // form may still be listed there and has to be left out.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<Gui::TExtentDetailsForm*>(window); candidate && !candidate->isReleased())
            next = candidate;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->code(), 1297);
    EXPECT_EQ(next->entityType(), EntityType::Area);
    // With nothing to keep, this releases the new form too and runs the deletions, so next must
    // not be used afterwards. Both forms are gone before the database closes at the end of the
    // test.
    DetailFormTest::releaseOtherForms(nullptr);
    EXPECT_FALSE(form);
}

}  // namespace DictionaryDetailsTest

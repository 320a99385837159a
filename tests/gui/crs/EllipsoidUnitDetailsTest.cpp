/*
 * Tests the detail forms for ellipsoids, prime meridians and units, opened on the reference
 * database, where they are read-only, and on a small user database, where they can be edited.
 * Edits go in through the widgets, isUnchanged compares them with the stored entity within a
 * tolerance, and saveWithChecks then writes, asks or refuses. What was really stored is checked by
 * SQL counts rather than by reading the form back. A MessageScript supplies the answers to message
 * boxes and records their texts, so it has to exist before the call that may ask.
 */
#include "gui/crs/EllipsoidDetails.h"
#include "gui/crs/PrimeMeridianDetails.h"
#include "gui/crs/UOMDetails.h"

#include "CrsTestSupport.h"
#include "DetailFormTestSupport.h"
#include "epsg/model/Ellipsoid.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGListMediators.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace EllipsoidUnitDetailsTest {

using DetailFormTest::MessageScript;
using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;

// Gives a form without parent whose only owner is the returned pointer. That suits forms that stay
// alive until the end of the scope; the tests where a form may delete itself use createDetailForm
// and a QPointer instead.
template <class Form>
std::unique_ptr<Form> open(EPSG_DB* db, int code)
{
    return std::make_unique<Form>(nullptr, code, 100, 100, db);
}

TEST(EllipsoidDetails, ReferenceShowsTheDerivedValueMarked)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    // Two figures define an ellipsoid and the third is computed and marked by its Comp_ label. For
    // 7022, a and 1/f are stored, so b = 6378388 - 6378388 / 297 = 6356911.94612795. For 7008, a
    // and b are stored, so 1/f = 6378206.4 / (6378206.4 - 6356583.8), about 294.9787. For the
    // sphere 7048, a - b is 0 and the quotient has no value, hence the empty text.
    struct Row {
        int code;
        const char *sma, *invF, *smin;
        bool compA, compF, compB;
    } rows[] = {
        {7022, "6378388", "297", "6356911.94612795", false, false, true},
        // 1/f from a and b: 294.978698213898 by PROJ, within 1e-11 here.
        {7008, "6378206.4", "294.978698213901", "6356583.8", false, true, false},
        // A sphere: no inverse flattening shown, marked derived.
        {7048, "6371007", "", "6371007", false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        auto form = open<Gui::TEllipsoidDetails>(reference.get(), row.code);
        ASSERT_TRUE(form->hasEntity());
        EXPECT_EQ(form->SMA->text(), row.sma);
        EXPECT_EQ(form->InvFlattening->text(), row.invF);
        EXPECT_EQ(form->SMinA->text(), row.smin);
        // The form is never shown, so isVisible would be false for every label; isHidden tells
        // whether the form itself hid it.
        EXPECT_EQ(!form->Comp_a->isHidden(), row.compA);
        EXPECT_EQ(!form->Comp_f->isHidden(), row.compF);
        EXPECT_EQ(!form->Comp_b->isHidden(), row.compB);
        EXPECT_TRUE(form->SMA->isReadOnly());
        for (QPushButton* button : {form->NewBtn, form->CopyBtn, form->SaveBtn, form->DeleteBtn})
            EXPECT_FALSE(button->isEnabled());
        const int unit = form->UOM->currentIndex();
        // Choosing another unit on a read-only form must spring back to the stored one.
        DetailFormTest::pick(form->UOM, unit + 1);
        EXPECT_EQ(form->UOM->currentIndex(), unit);
    }
}

// User database shared by the editing tests, built afresh for each, so a saved edit or a deletion
// in one does not reach the next.
class EllipsoidUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database";
        // Datum 6230 (ED50) uses ellipsoid 7022.
        user = data.makeUser({{6230, EntityType::Datum},
                              {7008, EntityType::Ellipsoid},
                              {7048, EntityType::Ellipsoid},
                              {8904, EntityType::PM},
                              {9002, EntityType::UOM}});
    }

    int count(const std::string& sql) { return user->connection().executeScalar(sql); }
    // The condition is appended after "and" without brackets, so one containing "or" would escape
    // the code filter. Passing "1 = 1" tests only whether the row exists.
    int ellipsoidRows(int code, const std::string& condition)
    {
        return count("select count(*) from epsg_ellipsoid where ellipsoid_code = " + std::to_string(code) +
                     " and " + condition);
    }

    // Declared before the database so that it is destroyed after it.
    CrsTest::DataFolder data;
    std::unique_ptr<EPSG_DB> user;
};

TEST_F(EllipsoidUser, TheEditedFieldDefinesTheEllipsoid)
{
    // No answers are scripted; the last check of the test requires that none of the saves showed a
    // message.
    MessageScript messages;
    {
        // b derived from (a, 1/f), typed over: b now defines.
        auto form = open<Gui::TEllipsoidDetails>(user.get(), 7022);
        ASSERT_TRUE(form->canEdit());
        form->SMinA->setText("6356912");
        EXPECT_FALSE(form->isUnchanged());
        ASSERT_TRUE(form->saveWithChecks());
        // An undefined inverse flattening may be stored as null or as 0; coalesce accepts both.
        // The old 297 must be gone, or the row would hold two competing definitions.
        EXPECT_EQ(ellipsoidRows(7022, "semi_minor_axis = 6356912 and coalesce(inv_flattening, 0) = 0"), 1);
        // The marks swap after the save: 1/f is now the computed figure and b the defining one.
        EXPECT_FALSE(form->Comp_f->isHidden());
        EXPECT_TRUE(form->Comp_b->isHidden());
        EXPECT_TRUE(form->isUnchanged());
    }
    {
        // (a, b) with 1/f derived: an edited b is stored, not ignored.
        auto form = open<Gui::TEllipsoidDetails>(user.get(), 7008);
        form->SMinA->setText("6356584");
        ASSERT_TRUE(form->saveWithChecks());
        EXPECT_EQ(ellipsoidRows(7008, "semi_minor_axis = 6356584 and coalesce(inv_flattening, 0) = 0"), 1);
    }
    {
        // A sphere saved unchanged keeps its semi-minor axis.
        auto form = open<Gui::TEllipsoidDetails>(user.get(), 7048);
        EXPECT_TRUE(form->isUnchanged());
        // The blank inverse flattening of a sphere is a derived value, so it must not raise the
        // question about blank fields.
        ASSERT_TRUE(form->saveWithChecks());
        EXPECT_EQ(ellipsoidRows(7048, "semi_minor_axis = 6371007 and coalesce(inv_flattening, 0) = 0"), 1);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EllipsoidUser, EditTestTolerancesAndBlankFields)
{
    auto form = open<Gui::TEllipsoidDetails>(user.get(), 7022);
    // The comparison has a tolerance: a difference of 0.0000005 still counts as unchanged, while
    // 0.000002 is an edit.
    form->SMA->setText("6378388.0000005");
    EXPECT_TRUE(form->isUnchanged());
    form->SMA->setText("6378388.000002");
    EXPECT_FALSE(form->isUnchanged());
    // Back to the stored value, so that the blank field is the only thing the next save can object
    // to.
    form->SMA->setText("6378388");

    // Empty semi-major axis: answering No saves nothing.
    MessageScript messages({Gui::MessageAnswer::No});
    form->SMA->setText("");
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kBlankFieldsText);
    // A text that is no number is asked about too.
    form->SMA->setText("6378388");
    form->InvFlattening->setText("abc");
    // The script held a single answer, which the first question used up; a further one is queued
    // for the second.
    messages.answer(Gui::MessageAnswer::No);
    EXPECT_FALSE(form->saveWithChecks());
    EXPECT_EQ(messages.shown.size(), 2u);
    // Neither refused save may have touched the row.
    EXPECT_EQ(ellipsoidRows(7022, "inv_flattening = 297"), 1);
}

TEST_F(EllipsoidUser, ADefinitionWithoutEllipsoidIsNotStored)
{
    MessageScript messages;
    auto form = open<Gui::TEllipsoidDetails>(user.get(), 7008);
    // A semi-minor axis above the semi-major one describes no ellipsoid.
    form->SMinA->setText("6400000");
    // Here the form refuses outright: the one message states the reason and offers no way to save
    // regardless.
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::string(Gui::kUnableToSaveText) +
                                          "\n\nNo ellipsoid has these figures: the semi-minor axis must lie above 0 "
                                          "and not above the semi-major axis (6378206.4); 6400000 was given");
    EXPECT_EQ(ellipsoidRows(7008, "semi_minor_axis = 6356583.8"), 1);
    // The form keeps the edit.
    EXPECT_EQ(form->SMinA->text(), "6400000");
}

TEST_F(EllipsoidUser, DeleteGoesThroughTheManager)
{
    {
        // Yes answers the confirmation. The second message is the refusal, because datum 6230
        // still uses 7022; row and form both stay.
        MessageScript messages({Gui::MessageAnswer::Yes});
        auto form = open<Gui::TEllipsoidDetails>(user.get(), 7022);
        form->DeleteBtn->click();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_NE(messages.shown[1].text.find("cannot be deleted"), std::string::npos);
        EXPECT_FALSE(form->isReleased());
        EXPECT_EQ(ellipsoidRows(7022, "1 = 1"), 1);
    }
    {
        MessageScript messages({Gui::MessageAnswer::Yes});
        // A QPointer turns null when its object is destroyed, which lets the test observe the
        // forms deleting themselves.
        QPointer<Gui::DBForm> form = Gui::createDetailForm(EntityType::Ellipsoid, nullptr, 7008, 100, 100, user.get());
        ASSERT_TRUE(form);
        // A second form on the same ellipsoid: deleting through the first must release this one
        // too, or it would go on showing a record that no longer exists.
        QPointer<Gui::DBForm> second =
            Gui::createDetailForm(EntityType::Ellipsoid, nullptr, 7008, 120, 120, user.get());
        static_cast<Gui::TEllipsoidDetails*>(form.data())->DeleteBtn->click();
        // The row goes at once, but the form objects live until the deferred deletes are run, so
        // second can still be queried here.
        EXPECT_EQ(ellipsoidRows(7008, "1 = 1"), 0);
        EXPECT_TRUE(second->isReleased());
        DetailFormTest::flushDeletes();
        EXPECT_FALSE(form);
        EXPECT_FALSE(second);
    }
}

TEST_F(EllipsoidUser, NavigationAsksOnEveryForm)
{
    // One edit per form type, each different from the stored value, so the form counts as changed
    // before the step is tried.
    struct Row {
        EntityType type;
        int code;
        std::function<void(Gui::DBForm*)> edit;
    } rows[] = {
        {EntityType::Ellipsoid, 7022,
         [](Gui::DBForm* f) { static_cast<Gui::TEllipsoidDetails*>(f)->SMA->setText("6378390"); }},
        {EntityType::PM, 8904,
         [](Gui::DBForm* f) { static_cast<Gui::TPrimeMeridianDetails*>(f)->GLon->setText("-74"); }},
        {EntityType::UOM, 9002,
         [](Gui::DBForm* f) { static_cast<Gui::TUOMDetails*>(f)->FactorB->setText("0.3"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        QPointer<Gui::DBForm> form = Gui::createDetailForm(row.type, nullptr, row.code, 100, 100, user.get());
        ASSERT_TRUE(form);
        row.edit(form);
        DetailFormTest::expectStepAsksFirst(form);
    }
}

TEST(PrimeMeridianDetails, SexagesimalLongitudeShownAsStored)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    auto form = open<Gui::TPrimeMeridianDetails>(reference.get(), 8904);
    ASSERT_TRUE(form->hasEntity());
    EXPECT_EQ(form->windowTitle(), "Prime Meridian: Bogota");
    // In unit 9110 the digits are packed as degrees, minutes and seconds: -74.04513 is 74° 04'
    // 51.3" west, or about -74.08092 in decimal degrees. The form shows the packed figure and does
    // not convert it.
    EXPECT_EQ(form->GLon->text(), "-74.04513");
    EXPECT_EQ(form->uomList().selectedCode(), 9110);
    EXPECT_TRUE(form->GLon->isReadOnly());
}

TEST_F(EllipsoidUser, MeridianLongitudeThatIsNoNumberIsAsked)
{
    auto form = open<Gui::TPrimeMeridianDetails>(user.get(), 8904);
    // A difference of about 1e-14 lies within the tolerance.
    form->GLon->setText("-74.04513000000001");
    EXPECT_TRUE(form->isUnchanged());
    form->GLon->setText("west");
    // A text that cannot be read as a number counts as an edit, so it is not silently dropped.
    EXPECT_FALSE(form->isUnchanged());
    MessageScript messages({Gui::MessageAnswer::No});
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kBlankFieldsText);
    // After the refused save the same form can still be corrected and saved.
    form->GLon->setText("-74.5");
    ASSERT_TRUE(form->saveWithChecks());
    EXPECT_EQ(count("select count(*) from epsg_primemeridian where prime_meridian_code = 8904 and "
                    "greenwich_longitude = -74.5"),
              1);
}

TEST_F(EllipsoidUser, UnitConversionFollowsTheFactors)
{
    auto form = open<Gui::TUOMDetails>(user.get(), 9002);
    ASSERT_TRUE(form->hasEntity());
    EXPECT_EQ(form->FactorB->text(), "0.3048");
    EXPECT_EQ(form->FactorC->text(), "1");
    // The conversion is B / C, here 0.3048 / 1. With C set to 2 below it becomes 0.1524, and with
    // C empty there is no quotient, so the field is empty as well.
    EXPECT_EQ(form->Conversion->text(), "0.3048");
    EXPECT_FALSE(form->TargetUOMBtn->isHidden());
    form->FactorC->setText("2");
    EXPECT_EQ(form->Conversion->text(), "0.1524");
    form->FactorC->setText("");
    EXPECT_EQ(form->Conversion->text(), "");
    // A difference of 1e-10 is within the tolerance of the factors.
    form->FactorC->setText("1.0000000001");
    EXPECT_TRUE(form->isUnchanged());

    // C of 0 under a B that is not: asked, and No keeps the record.
    form->FactorC->setText("0");
    MessageScript messages({Gui::MessageAnswer::No});
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kBlankFieldsText);
    // The stored factor is still 1, so the 0 did not reach the database.
    EXPECT_EQ(count("select count(*) from epsg_unitofmeasure where uom_code = 9002 and factor_c = 1"), 1);
    // Spaces alone count as a blank field.
    form->FactorC->setText("   ");
    messages.answer(Gui::MessageAnswer::No);
    EXPECT_FALSE(form->saveWithChecks());
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST(UOMDetails, BaseUnitHasNoTargetButton)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    auto form = open<Gui::TUOMDetails>(reference.get(), 9001);
    EXPECT_EQ(form->windowTitle(), "Unit of Measure: metre");
    // The metre is its own base unit, so its factor is 1 and there is no target unit to open.
    EXPECT_EQ(form->Conversion->text(), "1");
    // The value starts in the field column, as the factors above it do.
    form->show();
    // The layout places the widgets only once the form is shown and its events have run; before
    // that the positions compared below would mean nothing.
    QCoreApplication::processEvents();
    // Gives a widget's left edge in form coordinates, since x() is relative to the parent and the
    // two widgets may have different ones.
    const auto at = [&form](const QWidget* w) { return w->mapTo(form.get(), QPoint(0, 0)).x(); };
    EXPECT_EQ(at(form->Conversion), at(form->FactorC));
    EXPECT_TRUE(form->Conversion->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(form->TargetUOMBtn->isHidden());
    EXPECT_EQ(form->Type->currentText(), "length");
    auto foot = open<Gui::TUOMDetails>(reference.get(), 9002);
    // The foot does have a target unit, and its button shows by default. With links disabled the
    // button must be hidden and stay so when the entity is loaded again.
    foot->disableDetailLinks();
    foot->reloadEntity();
    EXPECT_TRUE(foot->TargetUOMBtn->isHidden());
}

}  // namespace EllipsoidUnitDetailsTest

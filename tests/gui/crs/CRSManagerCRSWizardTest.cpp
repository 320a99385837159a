/*
 * Walks the New CRS wizard of the manager form as a user would, from the first page to the created
 * CRS. The fixture makes the databases, opens the form on the wizard page and offers helpers that
 * choose a type and fill the lists. Next and Back move between four pages whose path depends on
 * the CRS type and on whether a new projection is wanted, and Next on the last page creates the
 * CRS. Created projections are read back from the user database and tried on a point whose
 * position was worked out with PROJ. Database kinds are numbered 0 for reference, 1 for user and 2
 * for working throughout.
 */
#include "gui/crs/CRSManagerForm.h"

#include "ManagerTestSupport.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordRefSys.h"
#include "crsservices/CRSManager.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "gui/crs/DBChoiceGroup.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/ParmGridMediator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <numbers>

namespace {

using CrsTest::EntityType;
using DetailFormTest::MessageScript;
using Gui::TCRSManagerForm;

// Adds the wizard's steps to the shared manager fixture. The databases have to be in place before
// openForm, so the user database is made in SetUp and the working one in open.
class CRSWizardTest : public CrsTest::ManagerFormTest {
protected:
    void SetUp() override
    {
        ManagerFormTest::SetUp();
        // A skip in the base class only returns from the base SetUp, so it has to be asked for
        // here before the data folder is used.
        if (IsSkipped())
            return;
        user = data.makeUser({});
    }

    void open(bool withWorking)
    {
        // Without a working database, kind 2 cannot be chosen and new CRSs go to the user
        // database. With one, the working database becomes the default target.
        if (withWorking)
            working = data.makeWorking({{4326, EntityType::CRS}});
        openForm(TCRSManagerForm::CreateCRSPage);
    }

    void chooseType(int index)
    {
        form->setCRSType(index);
        // QComboBox emits activated only for a choice made by the user, so the signal is sent by
        // hand to make the form react to the type set in code.
        emit form->CRSType->activated(index);
    }

    void select(const std::string& list, int kind, int code)
    {
        Gui::WizardList& entry = form->crsWizardList(list);
        // Choosing the database reloads the list, so it comes before the code is looked up in it.
        // Lists without a selector ignore kind.
        if (entry.selector != nullptr) {
            entry.selector->item(kind)->click();
        }
        entry.mediator->selectByCode(code);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(entry.selectedCode(), code) << list;
    }

    // The form is not shown in most tests, where isVisible would be false for everything.
    // isVisibleTo asks whether the widget would appear if the form did.
    bool shows(QWidget* w) const { return w->isVisibleTo(form); }

    // A projected CRS on ED50 with a new projection, on the projection page.
    void startProjectedCRS(const char* name)
    {
        open(false);
        // Type 3 is the projected CRS. The new projection box starts checked, so the Next below
        // leads to page 1 and not straight to the last page.
        chooseType(3);
        form->CRSName->setText(name);
        // The base CRS comes from the reference database, because the user database starts without
        // any CRS; the coordinate system is already in the user database.
        select("BaseGeographicCRS", 0, 4230);
        select("ProjectedCS", 1, 4400);
        form->CRSWizardNextButton->click();
    }

    // The user CRS of that name projects the point (degrees) to the grid
    // position to 1 mm.
    void expectProjects(const char* name, double lat, double lon, double easting, double northing)
    {
        std::vector<Domain::EPSG::EntitySummary> made;
        user->coordRefSysDAO().summaries(made, Domain::EPSG::FilterByExactCRSName(name));
        // The CRS is found by its exact name because its code is given at creation and not known
        // here. Exactly one match also shows that it was not stored twice.
        ASSERT_EQ(made.size(), 1u);
        const Domain::EPSG::CoordRefSys* crs = user->coordRefSysDAO().getByCode(made[0].code);
        ASSERT_NE(crs, nullptr);
        std::string reason;
        auto projection = Domain::EPSG::createProjection(crs, reason);
        ASSERT_NE(projection, nullptr) << reason;
        const double degree = std::numbers::pi / 180;
        double e = 0, n = 0, convergence = 0, scale = 0;
        // forward takes radians with the latitude first. On failure it returns false, and e and n
        // would say nothing.
        ASSERT_TRUE(projection->forward(lat * degree, lon * degree, e, n, false, convergence, scale));
        EXPECT_NEAR(e, easting, 0.001);
        EXPECT_NEAR(n, northing, 0.001);
    }

};

TEST_F(CRSWizardTest, PageFlowsByTypeAndProjection)
{
    open(false);
    EXPECT_EQ(form->CRSCreationDBSelection->checkedKind(), 1);
    // No working database was made, so its button must be off and the user database is preset.
    EXPECT_FALSE(form->CRSCreationDBSelection->isKindEnabled(2));
    EXPECT_EQ(form->CRSName->text(), "new CRS");
    EXPECT_EQ(form->crsType(), -1);
    EXPECT_TRUE(form->NewProjection->isChecked());
    const char* captions[] = {"New CRS - CRS Details", "New CRS - Projection Details",
                              "New CRS - Projection General Information", "New CRS - CRS General Information"};
    struct Flow {
        int type;
        bool newProjection;
        std::vector<int> forward;  // pages after each Next from page 0
    };
    // Only a projected CRS with a new projection passes pages 1 and 2. Type 4 with the box still
    // checked, and no type at all, go straight to page 3.
    for (const Flow& f : {Flow{1, false, {3}}, Flow{3, false, {3}}, Flow{3, true, {1, 2, 3}}, Flow{-1, false, {3}},
                          Flow{4, true, {3}}}) {
        // The flow with type -1 picks nothing after Cancel, so it stands for a wizard without a
        // type only as long as Cancel clears the one before.
        form->CRSWizardCancelButton->click();
        if (f.type >= 0)
            chooseType(f.type);
        form->NewProjection->setChecked(f.newProjection);
        // The start page is put in front so that the way back can be read from the same list: for
        // 0, 1, 2, 3 the loop below starts one before the end and expects 2, 1, 0.
        std::vector<int> pages{0};
        for (size_t i = 0; i < f.forward.size(); ++i) {
            form->CRSWizardNextButton->click();
            pages.push_back(form->crsWizardPage());
            // The type is locked once the first page is left, since the pages that follow depend
            // on it. It is free again on page 0.
            EXPECT_FALSE(form->CRSType->isEnabled()) << f.type;
        }
        EXPECT_EQ(std::vector<int>(pages.begin() + 1, pages.end()), f.forward) << f.type;
        EXPECT_EQ(form->CRSWizardNextButton->text(), "Create CRS");
        EXPECT_EQ(form->CRSWizardLabel->text(), captions[3]);
        EXPECT_EQ(form->CRSWizardPages->currentIndex(), 3);
        // Back walks the same pages in reverse.
        for (auto page = pages.rbegin() + 1; page != pages.rend(); ++page) {
            form->CRSWizardBackButton->click();
            EXPECT_EQ(form->crsWizardPage(), *page) << f.type;
            EXPECT_EQ(form->CRSWizardLabel->text(), captions[*page]);
        }
        EXPECT_FALSE(form->CRSWizardBackButton->isEnabled());
        EXPECT_TRUE(form->CRSType->isEnabled());
        EXPECT_EQ(form->CRSWizardNextButton->text(), "Next >>");
    }
}

TEST_F(CRSWizardTest, OnlyTheChosenTypesPanelShows)
{
    open(false);
    // The index is the CRS type. Types 1 and 2 share the geographic panel, so the check below
    // compares panels and not indices: for type 1, entries 1 and 2 must both show.
    QWidget* panels[] = {form->CompoundCRSOptionsPanel, form->GeographicCRSOptionsPanel,
                         form->GeographicCRSOptionsPanel, form->ProjectedCRSOptionsPanel,
                         form->VerticalCRSOptionsPanel, form->EngineeringCRSOptionsPanel};
    for (QWidget* panel : panels)
        EXPECT_FALSE(shows(panel));
    for (int type = 0; type < 6; ++type) {
        chooseType(type);
        for (int other = 0; other < 6; ++other)
            EXPECT_EQ(shows(panels[other]), panels[other] == panels[type]) << type << other;
    }
    chooseType(3);
    EXPECT_FALSE(form->crsWizardList("Projection").combo->isEnabled()) << "a new projection is made";
    form->NewProjection->click();
    EXPECT_TRUE(form->crsWizardList("Projection").combo->isEnabled());
    // The selectors start on the "Create In:" database, which is empty.
    EXPECT_EQ(form->crsWizardList("BaseGeographicCRS").mediator->itemCount(), 0);
    form->crsWizardList("BaseGeographicCRS").selector->item(0)->click();
    EXPECT_GT(form->crsWizardList("BaseGeographicCRS").mediator->itemCount(), 0);
}

// Whatever the type, the database legend stands over the database
// selectors of the shown panel, each image over its radio button.
TEST_F(CRSWizardTest, TheLegendStandsOverTheSelectorsOfEveryType)
{
    open(false);
    // Positions are real only after the form is shown and the events have run, so this test cannot
    // work on a hidden form.
    form->show();
    QWidget* legend = form->findChild<QWidget*>("CRSDetailsDBImagePanel");
    ASSERT_NE(legend, nullptr);
    const auto middleX = [this](const QWidget* w) { return w->mapTo(form, w->rect().center()).x(); };
    // Type 2 is left out, as it uses the same panel as type 1. Type 3 appears twice because its
    // panel has two selectors that must both line up.
    const struct {
        int type;
        const char* list;
    } cases[] = {{0, "HCompoundCRS"}, {1, "GeodeticDatum"}, {3, "BaseGeographicCRS"}, {3, "Projection"},
                 {4, "VerticalDatum"}, {5, "EngineeringDatum"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        chooseType(c.type);
        QCoreApplication::processEvents();
        Gui::WizardList& list = form->crsWizardList(c.list);
        ASSERT_NE(list.selector, nullptr);
        const QList<QLabel*> images = legend->findChildren<QLabel*>();
        // One image for each database kind. The comparison pairs the images with the radio buttons
        // by position, so both must be created in the same order.
        ASSERT_EQ(images.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QRadioButton* item = list.selector->item(i);
            // The indicator sits at the left of its button.
            const int half = item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) / 2;
            const int indicator = item->mapTo(form, QPoint(half, 0)).x();
            // The tolerance is 3 pixels, enough for rounding of the centres but far less than the
            // gap to the next button.
            EXPECT_NEAR(middleX(images[i]), indicator, 3) << i;
        }
    }
}

TEST_F(CRSWizardTest, NameChecksOnTheFirstPage)
{
    open(true);
    // One answer for each expected box: Ok to the missing name, No to the first question about the
    // duplicate, Yes to the second.
    MessageScript messages({Gui::MessageAnswer::Ok, Gui::MessageAnswer::No, Gui::MessageAnswer::Yes});
    form->CRSName->clear();
    form->CRSWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Please enter a name for the new CRS");
    EXPECT_EQ(form->crsWizardPage(), 0);

    // The default database is the working one, which holds WGS 84.
    form->CRSName->setText("WGS 84");
    form->CRSWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "There is already a CRS with the name \"WGS 84\".\n\nDo you wish to continue?");
    EXPECT_EQ(messages.shown[1].buttons, Gui::MessageButtons::YesNo);
    EXPECT_EQ(form->crsWizardPage(), 0);
    // The same name is asked about again, as No is not remembered. Yes then leads straight to page
    // 3 because no type was chosen.
    form->CRSWizardNextButton->click();
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(form->crsWizardPage(), 3);
    form->CRSWizardBackButton->click();
    form->CRSName->setText("ED50");  // only in the reference database
    form->CRSWizardNextButton->click();
    // Still three boxes, so ED50 raised no question: only the database the CRS is made in is
    // searched for the name.
    EXPECT_EQ(messages.shown.size(), 3u);
}

TEST_F(CRSWizardTest, DefinitionTakesTheListsAndTheirDatabases)
{
    open(true);
    // Without a type: a projected definition without components.
    Domain::EPSG::CRSOptions none = form->buildCRSOptions();
    EXPECT_EQ(none.kind, static_cast<int>(Domain::EPSG::CRSKind::Projected));
    // One sum covers three checks: codes are not negative, so it is 0 only if every one is.
    EXPECT_EQ(none.baseCRS.code + none.coordSys.code + none.geodeticDatum.code, 0);
    EXPECT_EQ(none.name, "new CRS");

    // Create In "User DB" while a working database is open: the
    // coordinate systems come from the user database, the base CRS from
    // the database its own selector names.
    form->CRSCreationDBSelection->button(1)->click();
    chooseType(3);
    form->NewProjection->click();  // an existing projection
    select("BaseGeographicCRS", 0, 4230);
    select("Projection", 0, 16031);
    select("ProjectedCS", 1, 4400);
    auto previous = Gui::setSearchOpener([](const Gui::SearchRequest&) { return 0; });
    form->crsWizardList("Projection").selectButton->click();
    Gui::setSearchOpener(previous);
    EXPECT_EQ(form->crsWizardList("Projection").selectedCode(), 0) << "a cancelled search leaves no selection";
    // The cancelled search cleared the projection chosen before, so it has to be selected again
    // for the definition below.
    select("Projection", 0, 16031);
    Domain::EPSG::CRSOptions options = form->buildCRSOptions();
    EXPECT_EQ(options.kind, static_cast<int>(Domain::EPSG::CRSKind::Projected));
    EXPECT_EQ(options.baseCRS.code, 4230);
    // Each component carries the database of its own selector, not the one the CRS is created in.
    // The pointers are compared because the same code can exist in several databases.
    EXPECT_EQ(options.baseCRS.db, reference.get());
    EXPECT_EQ(options.coordSys.code, 4400);
    EXPECT_EQ(options.coordSys.db, user.get());
    EXPECT_FALSE(options.newProjection);
    EXPECT_EQ(options.projection.code, 16031);
    EXPECT_EQ(options.projection.db, reference.get());
}

TEST_F(CRSWizardTest, ANewTransverseMercatorConvertsAsPROJDoes)
{
    startProjectedCRS("Local TM");
    ASSERT_EQ(form->crsWizardPage(), 1);
    form->CRSProjectionName->setText("Local TM projection");
    select("CRSProjectionMethod", 1, 9807);
    // Selecting through the mediator does not raise the user's signal. It is sent here so that the
    // parameter grid is filled with the rows of the chosen method.
    emit form->crsWizardList("CRSProjectionMethod").combo->activated(0);
    Gui::ParmGridMediator& grid = form->crsParameterGrid();
    ASSERT_EQ(form->CRSProjectionMethodParameters->rowCount(), 5);
    // Each value goes with the unit picked for it. The test point at longitude 3 lies west of the
    // origin at 4.5, so its expected easting, 297022, falls about 102978 below the false easting
    // of 400000.
    const struct {
        const char* value;
        int unit;
    } values[] = {{"0", 9102}, {"4.5", 9102}, {"0.9996", 9201}, {"400000", 9001}, {"-100", 9001}};
    for (int row = 1; row <= 5; ++row) {
        // The table counts its rows from 0 and the grid mediator from 1, so row 1 here is the
        // table's row 0.
        form->CRSProjectionMethodParameters->item(row - 1, 1)->setText(values[row - 1].value);
        ASSERT_TRUE(grid.pickUnit(row, values[row - 1].unit));
    }
    form->CRSWizardNextButton->click();
    form->CRSWizardNextButton->click();
    ASSERT_EQ(form->crsWizardPage(), 3);
    // Choosing the extent's database keeps the values and units typed.
    form->crsWizardList("CRSExtent").selector->item(0)->click();
    // Going to the reference database and back reloads the extents twice. The grid must not be
    // rebuilt by that, or the typed values would be lost on the last page, just before they are
    // used.
    form->crsWizardList("CRSExtent").selector->item(1)->click();
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(form->CRSProjectionMethodParameters->item(row - 1, 1)->text().toStdString(), values[row - 1].value);
        EXPECT_EQ(grid.rowUnitCode(row), values[row - 1].unit) << row;
    }
    MessageScript messages;
    form->CRSWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.front().text;
    EXPECT_EQ(messages.shown[0].title, "Information");
    EXPECT_EQ(messages.shown[0].text, "New CRS \"Local TM\" successfully created in User DB");
    // Success resets the wizard for the next CRS: first page, default name, no type.
    EXPECT_EQ(form->crsWizardPage(), 0);
    EXPECT_EQ(form->CRSName->text(), "new CRS");
    EXPECT_EQ(form->crsType(), -1);

    // echo "3 52" | cs2cs +proj=longlat +ellps=intl +to +proj=tmerc +lat_0=0 +lon_0=4.5 +k=0.9996
    //     +x_0=400000 +y_0=-100 +ellps=intl -f %.4f
    expectProjects("Local TM", 52, 3, 297022.0577, 5762120.3089);
}

// Polar Stereographic (variant B) names its latitude and longitude by
// parameters of its own (8832, 8833); typed without choosing a unit they
// are degrees, as the grid shows.
TEST_F(CRSWizardTest, ANewPolarStereographicConvertsAsPROJDoes)
{
    startProjectedCRS("Local polar");
    form->CRSProjectionName->setText("Local polar projection");
    select("CRSProjectionMethod", 1, 9829);
    emit form->crsWizardList("CRSProjectionMethod").combo->activated(0);
    ASSERT_EQ(form->CRSProjectionMethodParameters->rowCount(), 4);
    // The point at longitude 10 lies 10 degrees west of the origin at 20. Without the false
    // easting and northing the expected position is -284586.7 and 1613971.4, whose ratio is the
    // tangent of 10 degrees, so a wrongly read unit or swapped value would show.
    const char* values[] = {"-71", "20", "6000", "-2000"};
    for (int row = 0; row < 4; ++row)
        form->CRSProjectionMethodParameters->item(row, 1)->setText(values[row]);
    form->CRSWizardNextButton->click();
    form->CRSWizardNextButton->click();
    MessageScript messages;
    form->CRSWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(messages.shown[0].text, "New CRS \"Local polar\" successfully created in User DB");
    // echo "10 -75" | cs2cs +proj=longlat +ellps=intl +to +proj=stere +lat_0=-90 +lat_ts=-71
    //     +lon_0=20 +x_0=6000 +y_0=-2000 +ellps=intl -f %.4f
    expectProjects("Local polar", -75, 10, -278586.7086, 1611971.4264);
}

TEST_F(CRSWizardTest, AProjectionValueWithoutAUnitOfItsKindIsRefused)
{
    startProjectedCRS("Latitude in metres");
    select("CRSProjectionMethod", 1, 9807);
    emit form->crsWizardList("CRSProjectionMethod").combo->activated(0);
    for (int row = 0; row < 5; ++row)
        form->CRSProjectionMethodParameters->item(row, 1)->setText("1");
    // The grid itself accepts metres for the latitude. The mismatch is found only when the CRS is
    // created, so both Next clicks below still pass.
    ASSERT_TRUE(form->crsParameterGrid().pickUnit(1, 9001));
    form->CRSWizardNextButton->click();
    form->CRSWizardNextButton->click();
    MessageScript messages;
    form->CRSWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to create new CRS in User DB, error message was:\n\n"
                                      "unit \"metre\" of method parm 8801: Latitude of natural origin is not a "
                                      "unit of angle");
    EXPECT_EQ(form->CRSName->text(), "Latitude in metres");
    std::vector<Domain::EPSG::EntitySummary> made;
    user->coordRefSysDAO().summaries(made, Domain::EPSG::FilterByExactCRSName("Latitude in metres"));
    // The refusal must leave nothing behind: the user database holds no CRS of that name.
    EXPECT_TRUE(made.empty());
}

// A geographic CRS may stand on any geodetic datum of the database: a
// static one (ED50), an ensemble (WGS 84) or a dynamic one (ITRF2014); the
// vertical datums and ensembles are not offered.
TEST_F(CRSWizardTest, TheGeodeticDatumListOffersEveryGeodeticDatum)
{
    // open would bring in WGS 84 alone, so the working database is made here. Each CRS brings its
    // datum along: 4230 brings 6230, 4326 brings 6326, 9000 brings 1165, 5701 brings 5101 and 3855
    // brings 1027.
    working = data.makeWorking({{4230, EntityType::CRS}, {4326, EntityType::CRS}, {9000, EntityType::CRS},
                                {5701, EntityType::CRS}, {3855, EntityType::CRS}});
    openForm(TCRSManagerForm::CreateCRSPage);
    chooseType(1);
    form->crsWizardList("GeodeticDatum").selector->item(2)->click();
    std::set<int> offered;
    for (const auto& row : form->crsWizardList("GeodeticDatum").mediator->items())
        offered.insert(row.code);
    for (int code : {6230, 6326, 1165})
        EXPECT_EQ(offered.count(code), 1u) << code;
    // These two are in the database, brought in by the height CRSs, so their absence shows that
    // the list filters by kind of datum.
    for (int code : {5101, 1027})
        EXPECT_EQ(offered.count(code), 0u) << code;
    chooseType(4);
    form->crsWizardList("VerticalDatum").selector->item(2)->click();
    // The set is used again, and codes left from the geodetic list would spoil the checks on the
    // vertical one.
    offered.clear();
    for (const auto& row : form->crsWizardList("VerticalDatum").mediator->items())
        offered.insert(row.code);
    EXPECT_EQ(offered.count(5101), 1u);
    EXPECT_EQ(offered.count(6326), 0u);
}

TEST_F(CRSWizardTest, ARefusedDefinitionKeepsTheEntries)
{
    open(false);
    chooseType(1);
    form->CRSName->setText("No datum");
    select("GeographicCS", 1, 6422);
    // Takes away any datum the list had selected by itself, which leaves the definition
    // incomplete.
    form->crsWizardList("GeodeticDatum").mediator->setItemIndex(-1);
    // The first Next does not object to the missing datum. Only the second, which creates the CRS,
    // reports it.
    form->CRSWizardNextButton->click();
    MessageScript messages;
    form->CRSWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(messages.shown[0].text,
              "Unable to create new CRS in User DB, error message was:\n\n" + manager.getLastError());
    // The text above is built from the manager's own error, so it would also match an empty one;
    // this makes sure that a reason was given.
    EXPECT_FALSE(manager.getLastError().empty());
    // A refusal returns to the first page like a success does, but keeps the name, type and
    // coordinate system, so the user can add what is missing and try again.
    EXPECT_EQ(form->crsWizardPage(), 0);
    EXPECT_EQ(form->CRSName->text(), "No datum");
    EXPECT_EQ(form->crsType(), 1);
    EXPECT_EQ(form->crsWizardList("GeographicCS").selectedCode(), 6422);
}

}  // namespace

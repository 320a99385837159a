/*
 * Takes the transformation wizard through its two pages and checks the operation that ends up in
 * the database. A test fills in the name, the CRSs, the method and the parameter grid on page 0;
 * the first click on Next leads to page 1 and the second creates the operation. Success empties
 * the wizard, while a refusal returns to page 0 with the entries kept. The stored operation is
 * then found by its exact name, because its new code is not known beforehand, and in one test it
 * is used to convert coordinates. Concatenated operations collect their steps through a modal
 * list, which pickStep() answers.
 */
#include "gui/crs/CRSManagerForm.h"

#include "ManagerTestSupport.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordOpParmVal_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "crsservices/CRSManager.h"
#include "crsservices/Importer.h"
#include "gui/common/GuiTestSupport.h"
#include "gui/common/InputDialogs.h"
#include "gui/crs/DBChoiceGroup.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EPSG_EntitySelectionFrame.h"
#include "gui/crs/MultiCRSSelectionFrame.h"
#include "gui/crs/ParmGridMediator.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "foundation/AngleConstants.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <QCoreApplication>

#include <map>

#include <gtest/gtest.h>

namespace {

using CrsTest::EntityType;
using DetailFormTest::MessageScript;
using Gui::TCRSManagerForm;

// Picks the operation of the code in the step dialog; records the codes
// offered.
Gui::ModalRunner pickStep(int code, std::vector<int>* offered = nullptr)
{
    // The function returned keeps the pointer, not a copy of the vector, so the vector has to live
    // as long as the runner is in use.
    return [code, offered](QDialog& dialog) {
        auto* list = static_cast<TListDialog&>(dialog).ListBox;
        for (int row = 0; row < list->count(); ++row) {
            const int rowCode = list->item(row)->data(Qt::UserRole).toInt();
            if (offered != nullptr)
                offered->push_back(rowCode);
            // Does not stop at the match, because the remaining rows are still to be recorded. If
            // the code is missing, the dialog keeps its own current row, and OK accepts that.
            if (rowCode == code)
                list->setCurrentRow(row);
        }
        // Presses the button instead of closing the dialog from outside, so the dialog's own
        // handling of OK takes place; its result is what the caller gets.
        static_cast<TListDialog&>(dialog).OKBtn->click();
        return dialog.result();
    };
}

class TransformationWizardTest : public CrsTest::ManagerFormTest {
protected:
    void SetUp() override
    {
        ManagerFormTest::SetUp();
        if (IsSkipped())
            return;
        // The two operations give the tests a known name to collide with and two steps to chain.
        // CRS 4258 is not named, yet a test selects it as a target: it comes in with operation
        // 1149, which starts from it.
        user = data.makeUser({{4230, EntityType::CRS}, {4326, EntityType::CRS}, {1133, EntityType::CoordOp},
                              {1149, EntityType::CoordOp}});
    }

    void open(bool withWorking)
    {
        if (withWorking)
            working = data.makeWorking({{4326, EntityType::CRS}});
        openForm(TCRSManagerForm::CreateTransformationPage);
    }

    Gui::WizardList& list(const char* name) { return form->transformationWizardList(name); }

    void pickMethod(int code)
    {
        list("TransformationMethod").mediator->selectByCode(code);
        // A failed ASSERT leaves this helper but not the test that called it, so checks further on
        // may fail as a consequence.
        ASSERT_EQ(list("TransformationMethod").selectedCode(), code);
        // The 0 is not the row of the method. The grid still fills with the parameters of the
        // method selected above, so the handler goes by the list's selection and not by the
        // argument.
        emit list("TransformationMethod").combo->activated(0);
    }

    // Looks the codes up in the user database, so it fits tests in which the wizard creates its
    // operation there. An empty list gives an empty set.
    std::set<int> kindsListed(const char* name)
    {
        std::set<int> kinds;
        for (const auto& row : list(name).mediator->items())
            kinds.insert(static_cast<int>(user->coordRefSysDAO().getByCode(row.code)->crsKind));
        return kinds;
    }

};

TEST_F(TransformationWizardTest, PagesAndNameChecks)
{
    open(false);
    EXPECT_EQ(form->TransformationWizardLabel->text(), "New Transformation - Details");
    EXPECT_EQ(form->TransformationName->text(), "new Transformation");
    EXPECT_TRUE(form->TransformationTypeTrans->isChecked());
    EXPECT_FALSE(form->TransformationCreationDBSelection->isKindEnabled(2));
    EXPECT_FALSE(form->TransformationWizardBackButton->isEnabled());
    // The form has not been shown, so isVisible would be false for any of its widgets; isVisibleTo
    // asks whether the panel would appear if the form did.
    EXPECT_FALSE(form->TransformationStepPanel->isVisibleTo(form));

    // One answer for each message to come: Ok to the missing name, No to the duplicate name, and
    // Yes when the same duplicate is asked about again.
    MessageScript messages({Gui::MessageAnswer::Ok, Gui::MessageAnswer::No, Gui::MessageAnswer::Yes});
    form->TransformationName->clear();
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Please enter a name for the new Transformation");
    EXPECT_EQ(form->transformationWizardPage(), 0);
    form->TransformationName->setText("ED50 to WGS 84 (1)");
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              "There is already a transformation with the name \"ED50 to WGS 84 (1)\".\n\nDo you wish to continue?");
    EXPECT_EQ(form->transformationWizardPage(), 0);
    // The name is unchanged, so the question returns; this time the Yes lets the wizard go on to
    // page 1.
    form->TransformationWizardNextButton->click();
    EXPECT_EQ(form->transformationWizardPage(), 1);
    EXPECT_EQ(form->TransformationWizardLabel->text(), "New Transformation - General Information");
    // Page 1 is the last, so its Next button now creates the operation and says so.
    EXPECT_EQ(form->TransformationWizardNextButton->text(), "Create Transformation");
    EXPECT_EQ(form->TransformationWizardPages->currentIndex(), 1);
    form->TransformationWizardBackButton->click();
    EXPECT_EQ(form->transformationWizardPage(), 0);
}

TEST_F(TransformationWizardTest, BinGridMethodsListProjectedAndEngineeringCRSs)
{
    {
        // Puts a projected CRS into the user database before the form reads it; without one, the
        // source list for method 9666 could not consist of projected CRSs. The block ends the
        // importer before the form opens.
        Domain::EPSG::Importer importer(reference.get(), user.get());
        importer.importEntity(23031, EntityType::CRS);
    }
    open(false);
    const int projected = static_cast<int>(Domain::EPSG::CRSKind::Projected);
    pickMethod(9666);
    EXPECT_EQ(kindsListed("TransformationSourceCRS"), std::set<int>{projected});
    // Rules out other kinds in the target list but does not ask for an entry: with an empty list
    // the loop has nothing to check.
    for (int kind : kindsListed("TransformationTargetCRS"))
        EXPECT_EQ(kind, static_cast<int>(Domain::EPSG::CRSKind::Engineering));
    pickMethod(9603);
    // One row for each of the method's three parameters.
    EXPECT_EQ(form->TransformationMethodParameters->rowCount(), 3);
    for (const char* name : {"TransformationSourceCRS", "TransformationTargetCRS"}) {
        // Asks for geographic 2D CRSs and forbids projected ones; other kinds may be in the list
        // as well.
        const std::set<int> kinds = kindsListed(name);
        EXPECT_TRUE(kinds.count(static_cast<int>(Domain::EPSG::CRSKind::Geographic2D)) == 1) << name;
        EXPECT_EQ(kinds.count(projected), 0u) << name;
    }
}

TEST_F(TransformationWizardTest, AGeocentricTranslationIsMade)
{
    open(false);
    form->TransformationName->setText("ED50 to WGS 84 (North Sea)");
    list("TransformationSourceCRS").mediator->selectByCode(4230);
    list("TransformationTargetCRS").mediator->selectByCode(4326);
    pickMethod(9603);
    const char* values[] = {"-89.5", "-93.8", "-123.1"};
    for (int row = 0; row < 3; ++row)
        form->TransformationMethodParameters->item(row, 1)->setText(values[row]);
    // The grid mediator counts rows from 1, the table widget from 0: row 3 here is item(2, 1), the
    // value -123.1, and later parameterValues[2].
    ASSERT_TRUE(form->transformationParameterGrid().pickUnit(3, 9036));
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(form->transformationWizardPage(), 1);
    // Choosing the extent's database keeps what was typed.
    list("TransformationExtent").selector->item(0)->click();
    list("TransformationExtent").selector->item(1)->click();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(form->TransformationMethodParameters->item(row, 1)->text().toStdString(), values[row]);
    EXPECT_EQ(form->transformationParameterGrid().rowUnitCode(3), 9036);
    MessageScript messages;
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "New transformation \"ED50 to WGS 84 (North Sea)\" successfully created in User DB");
    // Success brings the wizard back to its first page with the default name and no method; code 0
    // stands for nothing selected.
    EXPECT_EQ(form->transformationWizardPage(), 0);
    EXPECT_EQ(form->TransformationName->text(), "new Transformation");
    EXPECT_EQ(list("TransformationMethod").selectedCode(), 0);

    std::vector<Domain::EPSG::EntitySummary> made;
    // Reads the operation back from the database, so the checks below concern what was stored and
    // not what the form still holds.
    user->coordOpDAO().summaries(made, Domain::EPSG::FilterByExactCoordOpName("ED50 to WGS 84 (North Sea)"));
    ASSERT_EQ(made.size(), 1u);
    const Domain::EPSG::CoordOp* op = user->coordOpDAO().getByCode(made[0].code);
    EXPECT_EQ(op->methodCode, 9603);
    EXPECT_EQ(op->sourceCRSCode, 4230);
    EXPECT_EQ(op->targetCRSCode, 4326);
    ASSERT_EQ(op->parameterValues.size(), 3u);
    EXPECT_DOUBLE_EQ(op->parameterValues[0]->value, -89.5);
    EXPECT_DOUBLE_EQ(op->parameterValues[2]->value, -123.1);
    // Row 2 keeps the unit the grid gave it, 9001, while row 3 carries the 9036 picked by hand: a
    // unit belongs to one row, not to the whole grid.
    EXPECT_EQ(op->parameterValues[1]->uomCode, 9001);
    EXPECT_EQ(op->parameterValues[2]->uomCode, 9036);

    // A refusal keeps the entries.
    form->TransformationName->setText("No method");
    // The success above has emptied the method list, so the operation now lacks a method. The
    // first click still gets past page 0; the refusal comes with the second, when the operation is
    // to be made.
    form->TransformationWizardNextButton->click();
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              "Unable to create new transformation in User DB, error message was:\n\n" + manager.getLastError());
    EXPECT_EQ(form->TransformationName->text(), "No method");
    EXPECT_EQ(form->transformationWizardPage(), 0);
}

// Every Helmert-family method the wizard offers, its values typed in the
// units the grid gives them, makes an operation that converts ED50
// (55.5 N, 3.25 E, height 0) to WGS 84 as cct does at the epoch 2020.5:
//   echo "3.25 55.5 0 2020.5" | cct -d 10 +proj=pipeline
//     +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +ellps=intl
//     +step +proj=<helmert or molobadekas> <values>
//     +step +inv +proj=cart +ellps=WGS84 +step +proj=unitconvert +xy_in=rad +xy_out=deg
// with +x=-87 +y=-98 +z=-121 (translations only: helmert with these alone),
// +rx=0.5 +ry=-0.2 +rz=0.3 +s=1.5, for the time-dependent methods
// +dx=0.01 +dy=-0.02 +dz=0.003 +drx=0.001 +dry=0.002 +drz=-0.003 +ds=0.02
// +t_epoch=2010, for Molodensky-Badekas +px=3900000 +py=220000 +pz=5000000,
// and +convention=position_vector or coordinate_frame.
TEST_F(TransformationWizardTest, HelmertFamilyOperationsConvertAsCctDoes)
{
    // Longitude stands first, as cct prints it; convertGeographic takes the latitude first, so the
    // two must not be filled in by position.
    struct Expected {
        double lon;
        double lat;
    };
    // Nineteen methods share seven results, because the methods of a group apply the same formula.
    // The rotation conventions are easily told apart: sevenPV and sevenCF differ by about 0.000225
    // degrees in longitude, some 45000 times the tolerance used below.
    const Expected timeDependentPV{3.2484004729, 55.4993581267};
    const Expected timeDependentCF{3.2486523924, 55.4992430400};
    const Expected sevenPV{3.2484173209, 55.4993643374};
    const Expected sevenCF{3.2486423673, 55.4992379600};
    const Expected threeParameter{3.2485298421, 55.4993014180};
    const Expected badekasPV{3.2485145851, 55.4993067017};
    const Expected badekasCF{3.2485451678, 55.4993060265};
    const struct {
        int method;
        Expected expected;
    } cases[] = {
        {1053, timeDependentPV}, {1054, timeDependentPV}, {1055, timeDependentPV}, {1056, timeDependentCF},
        {1057, timeDependentCF}, {1058, timeDependentCF}, {9606, sevenPV},         {1037, sevenPV},
        {9607, sevenCF},         {1038, sevenCF},         {9603, threeParameter},  {1035, threeParameter},
        {1031, threeParameter},  {1063, badekasPV},       {1062, badekasPV},       {1061, badekasPV},
        {9636, badekasCF},       {1039, badekasCF},       {1034, badekasCF},
    };
    // Keyed by parameter code, since the methods differ in how many parameters they have and in
    // which order. One table therefore serves all cases.
    const std::map<int, const char*> values = {
        {8605, "-87"},   {8606, "-98"},   {8607, "-121"},   {8608, "0.5"},      {8609, "-0.2"},
        {8610, "0.3"},   {8611, "1.5"},   {1040, "0.01"},   {1041, "-0.02"},    {1042, "0.003"},
        {1043, "0.001"}, {1044, "0.002"}, {1045, "-0.003"}, {1046, "0.02"},     {1047, "2010"},
        {8617, "3900000"}, {8618, "220000"}, {8667, "5000000"},
    };
    // A single form serves all the methods. Each success empties the wizard, so each round has to
    // enter the name, both CRSs, the method and the values again.
    open(false);
    for (const auto& c : cases) {
        // The method's code makes the name unique. A repeated name would bring up the duplicate
        // question, and the search by name would find more than one operation.
        const std::string name = "ED50 to WGS 84 by method " + std::to_string(c.method);
        form->TransformationName->setText(QString::fromStdString(name));
        list("TransformationSourceCRS").mediator->selectByCode(4230);
        list("TransformationTargetCRS").mediator->selectByCode(4326);
        pickMethod(c.method);
        // The grid's own view of the method, which shows that the choice in the list has reached
        // it; its parameters stand in the same order as the table rows.
        const Domain::EPSG::CoordOpMethod* method = form->transformationParameterGrid().method();
        ASSERT_NE(method, nullptr) << c.method;
        // Parameter i goes into row i, column 1. The at() throws for a parameter without an entry
        // in the table, so a gap there fails the test rather than leaving a cell blank.
        for (std::size_t i = 0; i < method->parameters.size(); ++i)
            form->TransformationMethodParameters->item(static_cast<int>(i), 1)
                ->setText(QString::fromLatin1(values.at(method->parameters[i]->code)));
        // Made anew in each round, so that its count starts at 0 and exactly one message is
        // expected.
        MessageScript messages;
        form->TransformationWizardNextButton->click();
        form->TransformationWizardNextButton->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.method;
        ASSERT_EQ(messages.shown[0].text, "New transformation \"" + name + "\" successfully created in User DB");

        std::vector<Domain::EPSG::EntitySummary> made;
        user->coordOpDAO().summaries(made, Domain::EPSG::FilterByExactCoordOpName(name));
        ASSERT_EQ(made.size(), 1u);
        Domain::EPSG::CoordOp* op = user->coordOpDAO().getByCode(made[0].code);
        // Each value needs a unit, the scale difference and the reference epoch included, though
        // the test typed numbers alone: the units come from the grid.
        for (const Domain::EPSG::CoordOpParmVal* value : op->parameterValues)
            EXPECT_NE(value->uomCode, 0) << c.method << " " << value->parameterCode;
        // Uses the operation as read back from the database, so a value or unit altered on the way
        // into storage would show in the converted position.
        Domain::EPSG::CustomConcatenatedOperation conversion({op}, user->coordRefSysDAO().getByCode(4230),
                                                             user->coordRefSysDAO().getByCode(4326), data.path(),
                                                             false);
        ASSERT_FALSE(conversion.hasError()) << c.method << ": " << conversion.errorText();
        // Has to come before the conversion, as the time-dependent methods need it. The reference
        // epoch is 2010, so 10.5 years of change apply: the rate 0.01 adds 0.105 to the X
        // translation of -87, which makes -86.895.
        conversion.setCoordinateEpochYear(2020.5);
        double lat = 55.5 * DEG_TO_RAD;
        double lon = 3.25 * DEG_TO_RAD;
        // Takes radians and writes the result over its arguments, which is why both are set up
        // again for each method.
        ASSERT_TRUE(conversion.convertGeographic(lat, lon)) << c.method << ": " << conversion.errorText();
        // 5e-9 degrees: 0.6 mm in latitude.
        EXPECT_NEAR(lat * RAD_TO_DEG, c.expected.lat, 5e-9) << c.method;
        // At 55.5 N a degree of longitude is shorter than one of latitude, so the same 5e-9
        // degrees is about 0.3 mm here.
        EXPECT_NEAR(lon * RAD_TO_DEG, c.expected.lon, 5e-9) << c.method;
    }
}

TEST_F(TransformationWizardTest, AValueWithoutAUnitOfItsKindIsRefused)
{
    open(false);
    form->TransformationName->setText("Rotation in metres");
    list("TransformationSourceCRS").mediator->selectByCode(4230);
    list("TransformationTargetCRS").mediator->selectByCode(4326);
    pickMethod(1054);
    // Fills each cell with a valid number, so that the unit is the one thing wrong and the refusal
    // cannot be about a missing value.
    for (int row = 0; row < form->TransformationMethodParameters->rowCount(); ++row)
        form->TransformationMethodParameters->item(row, 1)->setText("1");
    // Row 5, counted from 1, is the rotation about the Y axis, an angle. The grid accepts the
    // metre for it; the mismatch is found when the operation is to be created.
    ASSERT_TRUE(form->transformationParameterGrid().pickUnit(5, 9001));  // Y-axis rotation
    MessageScript messages;
    form->TransformationWizardNextButton->click();
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Unable to create new transformation in User DB, error message was:\n\n"
              "unit \"metre\" of method parm 8609: Y-axis rotation is not a unit of angle");
    EXPECT_EQ(form->transformationWizardPage(), 0);
    EXPECT_EQ(form->TransformationName->text(), "Rotation in metres");
    // The wrong unit is still in its row after the refusal, so the user can correct that one entry
    // instead of starting again.
    EXPECT_EQ(form->transformationParameterGrid().rowUnitCode(5), 9001);
    std::vector<Domain::EPSG::EntitySummary> made;
    user->coordOpDAO().summaries(made, Domain::EPSG::FilterByExactCoordOpName("Rotation in metres"));
    EXPECT_TRUE(made.empty());
}

TEST_F(TransformationWizardTest, AConcatenatedOperationOfTwoSteps)
{
    open(false);
    form->TransformationTypeConcat->click();
    EXPECT_TRUE(form->TransformationStepPanel->isVisibleTo(form));
    // With a concatenated operation the grid shows the values of the selected step, which belong
    // to a stored operation and are not to be edited here.
    EXPECT_FALSE(form->transformationParameterGrid().canEditCell(1, 1));
    std::vector<int> first;
    std::vector<int> second;
    {
        // Each runner lives in a block of its own, so the one for step 1133 is gone when the
        // dialog for 1149 opens.
        GuiTest::RunnerGuard guard(pickStep(1133, &first));
        form->TransformationAddStepBtn->click();
    }
    {
        GuiTest::RunnerGuard guard(pickStep(1149, &second));
        form->TransformationAddStepBtn->click();
    }
    // The first step offers every transformation, the next every operation
    // at the first one's target CRS (WGS 84).
    EXPECT_NE(std::find(first.begin(), first.end(), 1149), first.end());
    // A step may be run backwards, so WGS 84 can stand at either end. Operation 1149 leads from
    // ETRS89 to WGS 84 and is used in reverse here, to get from WGS 84 to ETRS89.
    for (int code : second) {
        const auto* op = user->coordOpDAO().getByCode(code);
        EXPECT_TRUE(op->sourceCRSCode == 4326 || op->targetCRSCode == 4326) << code;
    }
    EXPECT_EQ(form->transformationSteps().itemCount(), 2);
    // The last step, ETRS89 to WGS 84 (1), is selected: its method and values.
    EXPECT_EQ(form->transformationSteps().selectedCode(), 1149);
    EXPECT_EQ(list("TransformationMethod").selectedCode(), 9603);
    EXPECT_EQ(form->TransformationMethodParameters->item(0, 1)->text(), "0");
    // Changing the index from code does not send activated, so it is sent by hand. The first value
    // then changes from 0, that of step 1149, to -87, that of step 1133.
    form->transformationSteps().setItemIndex(0);
    emit form->TransformationStep->activated(0);
    EXPECT_EQ(form->TransformationMethodParameters->item(0, 1)->text(), "-87");

    form->TransformationName->setText("ED50 to ETRS89 through WGS 84");
    list("TransformationSourceCRS").mediator->selectByCode(4230);
    list("TransformationTargetCRS").mediator->selectByCode(4258);
    // Built before the operation is created, because success empties the wizard and the steps
    // would be gone.
    const Domain::EPSG::TransformationOptions options = form->buildTransformationOptions();
    EXPECT_EQ(options.kind, 2);
    ASSERT_EQ(options.steps.size(), 2u);
    EXPECT_EQ(options.steps[0].code, 1133);
    EXPECT_EQ(options.steps[1].code, 1149);
    // The method list still shows the method of the selected step. It must not be passed on as the
    // method of the concatenated operation, which has none of its own.
    EXPECT_EQ(options.method.code, 0);

    MessageScript messages;
    form->TransformationWizardNextButton->click();
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "New transformation \"ED50 to ETRS89 through WGS 84\" successfully created in User DB");
    std::vector<Domain::EPSG::EntitySummary> made;
    user->coordOpDAO().summaries(made, Domain::EPSG::FilterByExactCoordOpName("ED50 to ETRS89 through WGS 84"));
    ASSERT_EQ(made.size(), 1u);
    const Domain::EPSG::CoordOp* op = user->coordOpDAO().getByCode(made[0].code);
    EXPECT_EQ(op->coordOpType, 2);
    ASSERT_EQ(op->steps.size(), 2u);
    // The order matters: reversed, the steps would no longer lead from ED50 over WGS 84 to ETRS89.
    EXPECT_EQ(op->steps[0]->code, 1133);
    EXPECT_EQ(op->steps[1]->code, 1149);
    // After success the wizard is back at a single transformation, and the steps do not linger for
    // the next one.
    EXPECT_TRUE(form->TransformationTypeTrans->isChecked());
    EXPECT_EQ(form->transformationSteps().itemCount(), 0);
}

// The step row's combo starts in the field column of the rows above it.
TEST_F(TransformationWizardTest, TheStepComboStandsInTheFieldColumn)
{
    open(true);
    form->show();
    form->TransformationTypeConcat->click();
    QCoreApplication::processEvents();
    // The step row is hidden until the concatenated type is chosen, and a hidden widget may not
    // have been given its place by the layout.
    ASSERT_TRUE(form->TransformationStep->isVisible());
    // Measures from the form's left edge, because x() is relative to the widget's own parent and
    // the two widgets may have different ones.
    const auto leftX = [this](const QWidget* w) { return w->mapTo(form, QPoint(0, 0)).x(); };
    EXPECT_EQ(leftX(form->TransformationStep), leftX(form->TransformationName));
}

TEST_F(TransformationWizardTest, StepListLimitsDeletionAndADatabaseChange)
{
    open(true);
    {
        // The working database was made with CRS 4326 alone, so the operation is imported to give
        // the step dialog something to offer.
        Domain::EPSG::Importer importer(reference.get(), working.get());
        importer.importEntity(1133, EntityType::CoordOp);
    }
    form->TransformationTypeConcat->click();
    // Stays in force to the end of the test and answers each step dialog, also after the change to
    // the user database, which holds operation 1133 too.
    GuiTest::RunnerGuard guard(pickStep(1133));
    // The same operation may be added repeatedly, and each addition counts towards the limit; ten
    // are accepted.
    for (int i = 0; i < 10; ++i)
        form->TransformationAddStepBtn->click();
    ASSERT_EQ(form->transformationSteps().itemCount(), 10);
    MessageScript messages;
    // The eleventh click brings a message and leaves the ten steps as they are.
    form->TransformationAddStepBtn->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Maximum 10 steps allowed");
    EXPECT_EQ(form->transformationSteps().itemCount(), 10);

    // Another "Create In:" empties the steps, whose codes belong to the
    // working database.
    form->TransformationCreationDBSelection->button(1)->click();
    EXPECT_EQ(form->transformationSteps().itemCount(), 0);
    EXPECT_EQ(list("TransformationMethod").selectedCode(), 0);

    form->TransformationAddStepBtn->click();
    ASSERT_EQ(form->transformationSteps().itemCount(), 1);
    // The first step added after the change of database fills the grid with its values, as it did
    // before.
    EXPECT_NE(form->TransformationMethodParameters->item(0, 1)->text(), "");
    form->TransformationDeleteStepBtn->click();
    EXPECT_EQ(form->transformationSteps().itemCount(), 0);
    EXPECT_EQ(list("TransformationMethod").selectedCode(), 0);
    // An emptied grid keeps one blank row rather than none, so the cell at 0, 0 exists and can be
    // read.
    EXPECT_EQ(form->TransformationMethodParameters->rowCount(), 1);
    EXPECT_EQ(form->TransformationMethodParameters->item(0, 0)->text(), "");
}

TEST_F(TransformationWizardTest, ANewTransformationIsSelectedInTheSelectionFrame)
{
    working = data.makeWorking({{4230, EntityType::CRS}, {4326, EntityType::CRS}, {23031, EntityType::CRS},
                                {32631, EntityType::CRS}});
    QWidget host;
    host.resize(900, 700);
    Gui::TMultiCRSSelectionFrame frame(&host, &host, Gui::MultiCRSSelectionGuiConfig::forProjectSetup(), data.path(),
                                       nullptr, nullptr);
    Gui::MultiCRSSelectionFrameParms parms;
    // The two projected CRSs rest on 4230 and 4326, so a transformation between those two is what
    // the frame needs to connect them.
    parms.inputCRSCode = 23031;
    parms.outputCRSCode = 32631;
    frame.setParms(parms, working.get());
    // Editing is switched on first, before the button for a new transformation is used.
    frame.EditButton->click();
    frame.NewTransformationButton->click();
    // This form was opened by the frame and not by open(). Storing it in the fixture lets list()
    // and pickMethod() work on it.
    form = frame.crsManagerMediator().form();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->currentPage(), TCRSManagerForm::CreateTransformationPage);
    // The wizard starts on the database that the frame was given, so the new operation lands where
    // the frame can select it.
    EXPECT_EQ(form->TransformationCreationDBSelection->checkedKind(), 2);

    form->TransformationName->setText("ED50 to WGS 84 (project)");
    list("TransformationSourceCRS").mediator->selectByCode(4230);
    list("TransformationTargetCRS").mediator->selectByCode(4326);
    pickMethod(9603);
    // The same number goes into all three rows: the values do not matter here, but the operation
    // needs them.
    for (int row = 0; row < 3; ++row)
        form->TransformationMethodParameters->item(row, 1)->setText("-90");
    MessageScript messages;
    form->TransformationWizardNextButton->click();
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "New transformation \"ED50 to WGS 84 (project)\" successfully created in Working DB");
    std::vector<Domain::EPSG::EntitySummary> made;
    working->coordOpDAO().summaries(made, Domain::EPSG::FilterByExactCoordOpName("ED50 to WGS 84 (project)"));
    ASSERT_EQ(made.size(), 1u);
    // The frame has taken over both the database and the code of the new operation without any
    // choice made in the frame itself.
    EXPECT_EQ(frame.transformationLine->databaseKind(), 2);
    EXPECT_EQ(frame.transformationLine->code(), made[0].code);
    // The frame waits for one new transformation. Once that has arrived the wait is over, so a
    // later one would not replace the selection.
    EXPECT_FALSE(frame.isNewTransformationArmed());
    // The form is deleted while the frame that opened it and the working database still exist.
    delete form.data();
}

}  // namespace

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

#include <gtest/gtest.h>

namespace {

using CrsTest::EntityType;
using DetailFormTest::MessageScript;
using Gui::TCRSManagerForm;

// Picks the operation of the code in the step dialog; records the codes
// offered.
Gui::ModalRunner pickStep(int code, std::vector<int>* offered = nullptr)
{
    return [code, offered](QDialog& dialog) {
        auto* list = static_cast<TListDialog&>(dialog).ListBox;
        for (int row = 0; row < list->count(); ++row) {
            const int rowCode = list->item(row)->data(Qt::UserRole).toInt();
            if (offered != nullptr)
                offered->push_back(rowCode);
            if (rowCode == code)
                list->setCurrentRow(row);
        }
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
        ASSERT_EQ(list("TransformationMethod").selectedCode(), code);
        emit list("TransformationMethod").combo->activated(0);
    }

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
    EXPECT_FALSE(form->TransformationStepPanel->isVisibleTo(form));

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
    form->TransformationWizardNextButton->click();
    EXPECT_EQ(form->transformationWizardPage(), 1);
    EXPECT_EQ(form->TransformationWizardLabel->text(), "New Transformation - General Information");
    EXPECT_EQ(form->TransformationWizardNextButton->text(), "Create Transformation");
    EXPECT_EQ(form->TransformationWizardPages->currentIndex(), 1);
    form->TransformationWizardBackButton->click();
    EXPECT_EQ(form->transformationWizardPage(), 0);
}

TEST_F(TransformationWizardTest, BinGridMethodsListProjectedAndEngineeringCRSs)
{
    {
        Domain::EPSG::Importer importer(reference.get(), user.get());
        importer.importEntity(23031, EntityType::CRS);
    }
    open(false);
    const int projected = static_cast<int>(Domain::EPSG::CRSKind::Projected);
    pickMethod(9666);
    EXPECT_EQ(kindsListed("TransformationSourceCRS"), std::set<int>{projected});
    for (int kind : kindsListed("TransformationTargetCRS"))
        EXPECT_EQ(kind, static_cast<int>(Domain::EPSG::CRSKind::Engineering));
    pickMethod(9603);
    EXPECT_EQ(form->TransformationMethodParameters->rowCount(), 3);
    for (const char* name : {"TransformationSourceCRS", "TransformationTargetCRS"}) {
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
    EXPECT_EQ(form->transformationWizardPage(), 0);
    EXPECT_EQ(form->TransformationName->text(), "new Transformation");
    EXPECT_EQ(list("TransformationMethod").selectedCode(), 0);

    std::vector<Domain::EPSG::EntitySummary> made;
    user->coordOpDAO().summaries(made, Domain::EPSG::FilterByExactCoordOpName("ED50 to WGS 84 (North Sea)"));
    ASSERT_EQ(made.size(), 1u);
    const Domain::EPSG::CoordOp* op = user->coordOpDAO().getByCode(made[0].code);
    EXPECT_EQ(op->methodCode, 9603);
    EXPECT_EQ(op->sourceCRSCode, 4230);
    EXPECT_EQ(op->targetCRSCode, 4326);
    ASSERT_EQ(op->parameterValues.size(), 3u);
    EXPECT_DOUBLE_EQ(op->parameterValues[0]->value, -89.5);
    EXPECT_DOUBLE_EQ(op->parameterValues[2]->value, -123.1);
    EXPECT_EQ(op->parameterValues[1]->uomCode, 9001);
    EXPECT_EQ(op->parameterValues[2]->uomCode, 9036);

    // A refusal keeps the entries.
    form->TransformationName->setText("No method");
    form->TransformationWizardNextButton->click();
    form->TransformationWizardNextButton->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              "Unable to create new transformation in User DB, error message was:\n\n" + manager.getLastError());
    EXPECT_EQ(form->TransformationName->text(), "No method");
    EXPECT_EQ(form->transformationWizardPage(), 0);
}

TEST_F(TransformationWizardTest, AConcatenatedOperationOfTwoSteps)
{
    open(false);
    form->TransformationTypeConcat->click();
    EXPECT_TRUE(form->TransformationStepPanel->isVisibleTo(form));
    EXPECT_FALSE(form->transformationParameterGrid().canEditCell(1, 1));
    std::vector<int> first;
    std::vector<int> second;
    {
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
    for (int code : second) {
        const auto* op = user->coordOpDAO().getByCode(code);
        EXPECT_TRUE(op->sourceCRSCode == 4326 || op->targetCRSCode == 4326) << code;
    }
    EXPECT_EQ(form->transformationSteps().itemCount(), 2);
    // The last step, ETRS89 to WGS 84 (1), is selected: its method and values.
    EXPECT_EQ(form->transformationSteps().selectedCode(), 1149);
    EXPECT_EQ(list("TransformationMethod").selectedCode(), 9603);
    EXPECT_EQ(form->TransformationMethodParameters->item(0, 1)->text(), "0");
    form->transformationSteps().setItemIndex(0);
    emit form->TransformationStep->activated(0);
    EXPECT_EQ(form->TransformationMethodParameters->item(0, 1)->text(), "-87");

    form->TransformationName->setText("ED50 to ETRS89 through WGS 84");
    list("TransformationSourceCRS").mediator->selectByCode(4230);
    list("TransformationTargetCRS").mediator->selectByCode(4258);
    const Domain::EPSG::TransformationOptions options = form->buildTransformationOptions();
    EXPECT_EQ(options.kind, 2);
    ASSERT_EQ(options.steps.size(), 2u);
    EXPECT_EQ(options.steps[0].code, 1133);
    EXPECT_EQ(options.steps[1].code, 1149);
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
    EXPECT_EQ(op->steps[0]->code, 1133);
    EXPECT_EQ(op->steps[1]->code, 1149);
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
    ASSERT_TRUE(form->TransformationStep->isVisible());
    const auto leftX = [this](const QWidget* w) { return w->mapTo(form, QPoint(0, 0)).x(); };
    EXPECT_EQ(leftX(form->TransformationStep), leftX(form->TransformationName));
}

TEST_F(TransformationWizardTest, StepListLimitsDeletionAndADatabaseChange)
{
    open(true);
    {
        Domain::EPSG::Importer importer(reference.get(), working.get());
        importer.importEntity(1133, EntityType::CoordOp);
    }
    form->TransformationTypeConcat->click();
    GuiTest::RunnerGuard guard(pickStep(1133));
    for (int i = 0; i < 10; ++i)
        form->TransformationAddStepBtn->click();
    ASSERT_EQ(form->transformationSteps().itemCount(), 10);
    MessageScript messages;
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
    EXPECT_NE(form->TransformationMethodParameters->item(0, 1)->text(), "");
    form->TransformationDeleteStepBtn->click();
    EXPECT_EQ(form->transformationSteps().itemCount(), 0);
    EXPECT_EQ(list("TransformationMethod").selectedCode(), 0);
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
    parms.inputCRSCode = 23031;
    parms.outputCRSCode = 32631;
    frame.setParms(parms, working.get());
    frame.EditButton->click();
    frame.NewTransformationButton->click();
    form = frame.crsManagerMediator().form();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->currentPage(), TCRSManagerForm::CreateTransformationPage);
    EXPECT_EQ(form->TransformationCreationDBSelection->checkedKind(), 2);

    form->TransformationName->setText("ED50 to WGS 84 (project)");
    list("TransformationSourceCRS").mediator->selectByCode(4230);
    list("TransformationTargetCRS").mediator->selectByCode(4326);
    pickMethod(9603);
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
    EXPECT_EQ(frame.transformationLine->databaseKind(), 2);
    EXPECT_EQ(frame.transformationLine->code(), made[0].code);
    EXPECT_FALSE(frame.isNewTransformationArmed());
    delete form.data();
}

}  // namespace

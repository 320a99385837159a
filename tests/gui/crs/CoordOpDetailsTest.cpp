#include "gui/crs/CoordOpDetails.h"

#include "CrsTestSupport.h"
#include "DetailFormTestSupport.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/UOM.h"
#include "crsservices/Importer.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/crs/CoordOpMethodDetails.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/ParmDetails.h"

#include <QComboBox>
#include <QPointer>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace CoordOpDetailsTest {

using DetailFormTest::MessageScript;
using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;

// The caller owns the form, which has no parent widget. It works on the database passed in, so the
// database has to be declared first and outlive it.
std::unique_ptr<Gui::TCoordOpDetails> openOperation(EPSG_DB* db, int code)
{
    return std::make_unique<Gui::TCoordOpDetails>(nullptr, code, 100, 100, db);
}

// A cell without an item reads as empty text, so a wrong row or column fails the comparison
// instead of dereferencing null.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// Picks a unit in the grid's unit editor for a row, as the user would.
void pickUnit(Gui::TCoordOpDetails& form, int row, int unitCode)
{
    // The row is made current and clicked first, so that the shared unit combo box serves this row
    // before a unit is chosen in it.
    form.Grid->setCurrentCell(row, 2);
    form.GridClick(row, 2);
    Gui::selectItemByCode(form.ParmUnit, unitCode);
    // Qt sends activated only for a user's choice, not when the index is set in code, so it is
    // emitted by hand to run the form's handler.
    emit form.ParmUnit->activated(form.ParmUnit->currentIndex());
}

TEST(CoordOpDetails, ReferenceOperationsByType)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    {
        auto form = openOperation(reference.get(), 1133);
        EXPECT_EQ(form->windowTitle(), "Datum Transformation: ED50 to WGS 84 (1)");
        EXPECT_EQ(form->Type->text(), "transformation");
        // isHidden reports whether the panel itself was hidden, even if the form is not on screen;
        // isVisible would also depend on its parents being shown.
        EXPECT_FALSE(form->CRSPanel->isHidden());
        EXPECT_TRUE(form->StepPanel->isHidden());
        EXPECT_TRUE(form->UOMPanel->isHidden());
        EXPECT_EQ(form->Grid->rowCount(), 3);
        EXPECT_EQ(form->Grid->horizontalHeaderItem(1)->text(), "Value / File");
        EXPECT_EQ(cellText(form->Grid, 0, 2), "metre");
        // Filling the widgets while loading must not count as an edit.
        EXPECT_TRUE(form->isUnchanged());
        // A unit pick on a read-only database is undone at once.
        const QString unit = cellText(form->Grid, 0, 2);
        pickUnit(*form, 0, 9002);
        EXPECT_EQ(cellText(form->Grid, 0, 2), unit);
        EXPECT_EQ(form->Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_TRUE(form->Version->isReadOnly());
    }
    {
        auto form = openOperation(reference.get(), 16031);
        EXPECT_EQ(form->windowTitle(), "Projection: UTM zone 31N");
        EXPECT_TRUE(form->CRSPanel->isHidden());
        EXPECT_TRUE(form->StepPanel->isHidden());
        EXPECT_EQ(cellText(form->Grid, 2, 0), "Scale factor at natural origin");
        // The text is compared exactly, so the trailing zeros matter: 0.9996 is shown with six
        // decimals.
        EXPECT_EQ(cellText(form->Grid, 2, 1), "0.999600");
    }
    {
        auto form = openOperation(reference.get(), 8047);
        EXPECT_EQ(form->Type->text(), "concatenated operation");
        EXPECT_FALSE(form->StepPanel->isHidden());
        const auto steps = form->stepList().items();
        // Stops here if the list is too short, because steps[0] is read below.
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(form->stepList().itemIndex(), 0);
        // Rows are numbered from 0.
        const int numberColumn = form->stepList().columnOf(Gui::ListColumnRole::Number);
        ASSERT_GE(numberColumn, 0);
        // Only the first character is compared, so other text may follow the number in the cell.
        EXPECT_EQ(static_cast<QStandardItemModel*>(form->Step->model())->item(0, numberColumn)->text().left(1), "0");
        // The grid shows the selected step's method.
        const auto* first = reference->coordOpDAO().getByCode(steps[0].code);
        EXPECT_EQ(form->methodList().selectedCode(), first->methodCode);
        EXPECT_TRUE(form->isUnchanged());
        EXPECT_FALSE(form->AddStepBtn->isEnabled());
    }
}

TEST(CoordOpDetails, MethodAndParameterForms)
{
    REQUIRE_DATA_FOLDER(data);
    auto working = data.makeWorking({{1133, EntityType::CoordOp}});
    // One character over the limit, while the example text below has exactly 50. The 51 characters
    // become 47 plus three dots, again 50 in all; the 50 characters stay whole.
    const std::string formula51(51, 'f');
    working->connection().executeStatement("update epsg_coordoperationmethod set formula = '" + formula51 +
                                           "', example = '" + std::string(50, 'e') +
                                           "' where coord_op_method_code = 9603");
    // The update went straight through the connection, so observers are notified by hand before
    // the form reads the method.
    working->notifyObserversNow();
    auto method = std::make_unique<Gui::TCoordOpMethodDetails>(nullptr, 9603, 100, 100, working.get());
    ASSERT_TRUE(method->hasEntity());
    EXPECT_EQ(method->FormulaDropDown->text().toStdString(), std::string(47, 'f') + "...");
    EXPECT_EQ(method->ExampleDropDown->text().toStdString(), std::string(50, 'e'));
    EXPECT_EQ(method->Formula->toPlainText().toStdString(), formula51);
    // Writable database, yet nothing here can be typed or changed.
    EXPECT_TRUE(method->Formula->isReadOnly());
    const int shown = method->Reversible->currentIndex();
    // With two entries at 0 and 1, 1 - shown is always the other one, so the pick is a real change
    // that the form has to undo.
    DetailFormTest::pick(method->Reversible, 1 - shown);
    EXPECT_EQ(method->Reversible->currentIndex(), shown);
    ASSERT_EQ(method->ParmGrid->rowCount(), 3);
    EXPECT_EQ(cellText(method->ParmGrid, 0, 0), "1");
    EXPECT_EQ(cellText(method->ParmGrid, 2, 1), "8607");
    method->show();
    method->ParmGridDblClick(1);
    // Only direct children are searched, which shows that the parameter form is parented to the
    // method form and counts each opened form once.
    auto opened = method->findChildren<Gui::TParmDetails*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front()->code(), 8606);
    EXPECT_EQ(opened.front()->pos(), method->pos() + QPoint(20, 20));
    EXPECT_TRUE(opened.front()->Description->isReadOnly());
    EXPECT_EQ(opened.front()->windowTitle(), "Parameter Details");
    method->disableDetailLinks();
    method->ParmGridDblClick(0);
    // The form opened earlier is still a child, so a count of 1 means that the second double click
    // added none.
    EXPECT_EQ(method->findChildren<Gui::TParmDetails*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

// Gives each test its own working copy holding the same four operations, so saves and deletions in
// one test cannot affect another. The database is declared after the data folder and is therefore
// destroyed before it.
class CoordOpDetailsWorking : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so no test runs with a null working
        // database.
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database";
        working = data.makeWorking({{1133, EntityType::CoordOp}, {16031, EntityType::CoordOp},
                                    {8047, EntityType::CoordOp}, {1066, EntityType::CoordOp}});
    }

    // Returns the single integer the query yields, which need not be a row count: some tests read
    // a code or a true/false expression through it.
    int count(const std::string& sql) { return working->connection().executeScalar(sql); }

    CrsTest::DataFolder data;
    std::unique_ptr<EPSG_DB> working;
};

TEST_F(CoordOpDetailsWorking, ConversionIsSavedWithoutCRSs)
{
    MessageScript messages;
    auto form = openOperation(working.get(), 16031);
    ASSERT_TRUE(form->canEdit());
    form->Version->setText("v2");
    EXPECT_FALSE(form->isUnchanged());
    ASSERT_TRUE(form->saveWithChecks());
    EXPECT_TRUE(messages.shown.empty());
    // coalesce lets a CRS code stored as null or as 0 pass alike, since either means that the
    // conversion has no CRS.
    EXPECT_EQ(count("select count(*) from epsg_coordoperation where coord_op_code = 16031 and "
                    "coalesce(source_crs_code, 0) = 0 and coalesce(target_crs_code, 0) = 0 and "
                    "coord_tfm_version = 'v2'"),
              1);
    EXPECT_TRUE(form->isUnchanged());
}

TEST_F(CoordOpDetailsWorking, LatitudeUnitChangeConvertsTheText)
{
    auto form = openOperation(working.get(), 16031);
    form->Grid->item(0, 1)->setText("52.5");
    pickUnit(*form, 0, 9101);
    EXPECT_EQ(form->unitCodeAt(0), 9101);
    // 52.5 degrees times pi / 180 is 0.916297857297 radians: the unit change rewrites the number
    // so that the angle stays the same.
    EXPECT_NEAR(form->Grid->item(0, 1)->text().toDouble(), 0.916297857297, 1e-9);
    // Radians are shown to 10 decimals: back in degrees within 1e-7.
    pickUnit(*form, 0, 9102);
    // Rounding at the tenth decimal is off by at most 5e-11 radians, about 3e-9 degrees, well
    // inside the tolerance.
    EXPECT_NEAR(form->Grid->item(0, 1)->text().toDouble(), 52.5, 1e-7);
    // Degrees to the sexagesimal DDD.MMSSsss form.
    form->Grid->item(0, 1)->setText("52.5");
    pickUnit(*form, 0, 9110);
    // 52.5 degrees is 52 degrees 30 minutes, and the minutes go directly after the point: 52.30.
    EXPECT_NEAR(form->Grid->item(0, 1)->text().toDouble(), 52.3, 1e-9);
}

TEST_F(CoordOpDetailsWorking, EvaluationPointRefusesDegreesMinutesSecondsHemisphere)
{
    auto form = openOperation(working.get(), 1066);
    // Stays -1 if the operation lacks the parameter; the assertion below then ends the test before
    // the row is used as an index.
    int row = -1;
    for (int r = 0; r < form->Grid->rowCount(); ++r) {
        if (form->parameterCodeAt(r) == 8617)
            row = r;
    }
    ASSERT_GE(row, 0);
    const QString text = cellText(form->Grid, row, 1);
    pickUnit(*form, row, 9108);
    // The refusal has to restore the row's unit, the combo box and the value text together, or the
    // form would count as changed.
    EXPECT_EQ(form->unitCodeAt(row), 9001);
    EXPECT_EQ(Gui::selectedComboCode(form->ParmUnit), 9001);
    EXPECT_EQ(cellText(form->Grid, row, 1), text);
    EXPECT_TRUE(form->isUnchanged());
}

TEST_F(CoordOpDetailsWorking, BlankValuesAreQuestionedBeforeSaving)
{
    MessageScript messages({Gui::MessageAnswer::No});
    auto form = openOperation(working.get(), 16031);
    form->Grid->item(2, 1)->setText("");
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Gui::kBlankFieldsText);
    // Answering No leaves the stored scale factor as it was; the blank exists only in the form.
    EXPECT_EQ(count("select count(*) from epsg_coordoperationparamvalue where coord_op_code = 16031 and "
                    "parameter_code = 8805 and parameter_value = 0.9996"),
              1);
    // Text that is not a number raises the same kind of question as an empty cell. The shown
    // messages accumulate, so the second question makes the count 2.
    form->Grid->item(2, 1)->setText("abc");
    messages.answer(Gui::MessageAnswer::No);
    EXPECT_FALSE(form->saveWithChecks());
    EXPECT_EQ(messages.shown.size(), 2u);
}

// An edited value no CRS can have is not stored; the message names the
// parameter and its range.
TEST_F(CoordOpDetailsWorking, ValuesOutsideTheirDomainAreNotStored)
{
    MessageScript messages;
    auto form = openOperation(working.get(), 16031);
    // Five degrees past the upper bound of 90. Unlike a blank value, this brings no question that
    // could let the save go ahead.
    form->Grid->item(0, 1)->setText("95");
    EXPECT_FALSE(form->saveWithChecks());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::string(Gui::kUnableToSaveText) +
                                          "\n\nLatitude of natural origin must lie from -90\u00B0 to 90\u00B0; "
                                          "95\u00B0 was given");
    EXPECT_EQ(count("select count(*) from epsg_coordoperationparamvalue where coord_op_code = 16031 and "
                    "parameter_code = 8801 and parameter_value = 0"),
              1);
    EXPECT_EQ(cellText(form->Grid, 0, 1), QStringLiteral("95")) << "the form keeps the edit";
}

TEST_F(CoordOpDetailsWorking, StepsAreCappedAtTen)
{
    MessageScript messages;
    // Replaces the modal loop: the runner takes the first entry, clicks OK and reports acceptance
    // at once. The cast is unchecked, so this test may open no modal dialog other than a
    // TListDialog.
    const Gui::ModalRunner previous = Gui::setModalRunner([](QDialog& dialog) {
        auto& list = static_cast<TListDialog&>(dialog);
        EXPECT_GT(list.ListBox->count(), 0);
        list.ListBox->setCurrentRow(0);
        list.OKBtn->click();
        return static_cast<int>(QDialog::Accepted);
    });
    auto form = openOperation(working.get(), 8047);
    ASSERT_TRUE(form->AddStepBtn->isEnabled());
    const int stored = form->stepList().itemCount();
    while (form->stepList().itemCount() < Gui::TCoordOpDetails::kMaxSteps)
        form->AddStepBtnClick();
    EXPECT_TRUE(messages.shown.empty());
    // Each added step becomes the selected one, so with ten steps the index is 9.
    EXPECT_EQ(form->stepList().itemIndex(), Gui::TCoordOpDetails::kMaxSteps - 1);
    form->AddStepBtnClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Maximum 10 steps allowed");
    EXPECT_EQ(form->stepList().itemCount(), Gui::TCoordOpDetails::kMaxSteps);
    // Back to the stored number of steps: unchanged again.
    while (form->stepList().itemCount() > stored)
        form->DeleteStepBtnClick();
    EXPECT_TRUE(form->isUnchanged());
    // The runner is shared beyond this form, so the previous one is put back for whatever runs
    // next.
    Gui::setModalRunner(previous);
}

TEST_F(CoordOpDetailsWorking, PolynomialMethodShowsAndStoresTheUnits)
{
    {
        // The scope closes the reference database as soon as the method has been copied; the form
        // then needs only the working copy.
        auto reference = data.openReference();
        Domain::EPSG::Importer importer(reference.get(), working.get());
        ASSERT_EQ(importer.importEntity(9651, EntityType::CoordOpMethod), 9651);
    }
    MessageScript messages({Gui::MessageAnswer::Yes});
    auto form = openOperation(working.get(), 1133);
    EXPECT_TRUE(form->UOMPanel->isHidden());
    form->methodList().selectByCode(9651);
    ASSERT_EQ(form->methodList().selectedCode(), 9651);
    // The selection was made in code, so the handler is called directly to rebuild the grid and
    // show or hide the unit panel.
    form->MethodChange();
    EXPECT_FALSE(form->UOMPanel->isHidden());
    // No values stored for the new method: its parameters with their default units.
    EXPECT_GT(form->Grid->rowCount(), 3);
    DetailFormTest::pick(form->SourceUOM, 0);
    DetailFormTest::pick(form->TargetUOM, 1);
    // Blank values: Yes saves what is there.
    EXPECT_TRUE(form->saveWithChecks());
    EXPECT_EQ(count("select coord_op_method_code from epsg_coordoperation where coord_op_code = 1133"), 9651);
    // The expression yields 1 only if both units are stored with a code above zero; a null counts
    // as 0.
    EXPECT_EQ(count("select coalesce(uom_code_source_coord_diff, 0) > 0 and coalesce(uom_code_target_coord_diff, 0) "
                    "> 0 from epsg_coordoperation where coord_op_code = 1133"),
              1);

    form->methodList().selectByCode(9603);
    form->MethodChange();
    EXPECT_TRUE(form->UOMPanel->isHidden());
    // Every row gets a value, so that this save raises no question about blanks.
    for (int row = 0; row < form->Grid->rowCount(); ++row)
        form->Grid->item(row, 1)->setText("1.5");
    messages.shown.clear();
    EXPECT_TRUE(form->saveWithChecks());
    EXPECT_TRUE(messages.shown.empty());
    // A sum of 0 shows that both units were cleared when the operation returned to a method that
    // does not use them.
    EXPECT_EQ(count("select coalesce(uom_code_source_coord_diff, 0) + coalesce(uom_code_target_coord_diff, 0) from "
                    "epsg_coordoperation where coord_op_code = 1133"),
              0);
    EXPECT_EQ(count("select count(*) from epsg_coordoperationparamvalue where coord_op_code = 1133 and "
                    "parameter_value = 1.5"),
              3);
}

TEST_F(CoordOpDetailsWorking, DeleteAlwaysClosesAndRefusesUsedOperations)
{
    MessageScript messages({Gui::MessageAnswer::Yes});
    // The form deletes itself on closing, so a unique_ptr would delete it twice. The QPointer does
    // not own it and turns null once it is gone.
    QPointer<Gui::TCoordOpDetails> step =
        new Gui::TCoordOpDetails(nullptr, working->coordOpDAO().getByCode(8047)->steps[0]->code, 100, 100,
                                 working.get());
    step->DeleteBtnClick();
    // The first message is the confirmation, answered Yes; the second is the refusal, because
    // operation 8047 still uses this step.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[1].text.find("cannot be deleted because it is still used by the following"),
              std::string::npos);
    EXPECT_TRUE(step->isReleased());
    // Deletion is deferred: the form is only marked as released until the pending deletes are run
    // here.
    DetailFormTest::flushDeletes();
    EXPECT_TRUE(step.isNull());
}

}  // namespace CoordOpDetailsTest

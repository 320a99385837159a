/*
 * Runs the P6 import dialog from file to options, with a callback in the user's place.
 * TImportP6Form::importFile gets its importer from the factory the fixture installs, which makes a
 * FakeImporter. The callback given to RunnerGuard receives the dialog, checks or changes its
 * widgets and returns Accepted or Rejected; importFile returns true for an accepted dialog and
 * leaves the outcome in the options. The path selects the data: "p611" gives fixed values,
 * "refused" an error reason, and a file in the temporary folder goes through the real P6/98
 * reader.
 */
#include "gui/main/ImportP6Form.h"

#include "gui/common/GuiTestSupport.h"
#include "support/TempFolder.h"
#include "ukooa/P698Reader.h"
#include "ukooa/P6ImporterInterface.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Domain::P6ImporterInterface;
using Gui::ImportP6Options;
using Gui::TImportP6Form;

// A P6 importer with given answers; with a P6/98 path it reads the file
// with the P6/98 reader the way the data import does.
class FakeImporter : public P6ImporterInterface {
public:
    explicit FakeImporter(std::string path) : path_(std::move(path)) {}

    // Fills the members that the getters below return, so they hold their defaults until this has
    // run. On false the form shows its warning instead of the dialog.
    bool importFile() override
    {
        // extent_ stays false and perimeters_ empty here: a bin grid with nothing else.
        if (path_ == "p611") {
            binGrid_ = true;
            grid_.originEasting = 456789.25;
            grid_.binWidthI = 12.5;
            return true;
        }
        Domain::P698Reader reader(path_);
        // A header without a survey name counts as unreadable, so a test file meant to be read
        // needs its H0100 record.
        if (!reader.read() || reader.header.surveyName.empty())
            return false;
        binGrid_ = reader.header.hasBinGridDefinition();
        extent_ = reader.header.hasExtent();
        grid_ = reader.header.binGridDefinition;
        for (int k = 0; k < 4; ++k)
            nodeExtent_[static_cast<std::size_t>(k)] = reader.header.binExtent[static_cast<std::size_t>(k)];
        static const char* kNames[] = {"Total Coverage", "Full Fold Coverage", "Null Full Fold Coverage",
                                       "Null Coverage"};
        // The group index picks the name and, plus 2, the kind: number 2 in group 1 becomes "Full
        // Fold Coverage 2" with kind 3.
        for (std::size_t group = 0; group < 4; ++group)
            for (const auto& [number, nodes] : reader.perimeterNodes[group]) {
                Domain::SurveyPerimeter p;
                p.kind = static_cast<int>(group) + 2;
                p.name = std::string(kNames[group]) + " " + std::to_string(number);
                // Nodes without map coordinates are left out, but the perimeter is kept even if
                // none remain.
                for (const Domain::BinCoord& node : nodes)
                    if (node.hasMapCoords)
                        p.nodes.push_back({0, node.easting, node.northing});
                perimeters_.push_back(p);
            }
        return true;
    }
    bool hasBinGrid() const override { return binGrid_; }
    bool hasNodeExtent() const override { return extent_; }
    int binGridMethodCode() const override { return 9666; }
    Domain::BinGridDefinition getBinGridDefinition() const override { return grid_; }
    std::array<double, 4> getNodeExtent() const override { return nodeExtent_; }
    std::vector<Domain::SurveyPerimeter> getPerimeters() const override { return perimeters_; }
    std::string errorText() const override { return path_ == "refused" ? "P6/11 files cannot be read yet" : ""; }

private:
    std::string path_;
    bool binGrid_ = false;
    bool extent_ = false;
    Domain::BinGridDefinition grid_;
    std::array<double, 4> nodeExtent_{};
    std::vector<Domain::SurveyPerimeter> perimeters_;
};

class ImportP6FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory outlives a single test, so the previous one is kept and put back in
        // TearDown; otherwise later tests would go on getting FakeImporter.
        previous_ = Domain::setP6ImporterFactory(
            [](const std::string& path) { return std::make_unique<FakeImporter>(path); });
    }
    void TearDown() override { Domain::setP6ImporterFactory(previous_); }

    // A P6/98 file with a bin grid, an extent and three perimeters.
    std::string p698File()
    {
        // The identifier is padded with blanks to 32 characters, so the value starts in column 33.
        auto rec = [](const std::string& id, const std::string& value) {
            std::string line = id;
            line.resize(32, ' ');
            return line + value + "\r\n";
        };
        return folder_.file("grid.p6", rec("H0100", "GRID") + rec("H0900", "   456789.25E   6123456.75N") +
                                           rec("H1100", " 25.0000") + rec("H1200", "  30 7 0.000") +
                                           rec("H2300", "       2400           1        1800           1") +
                                           rec("H3201", "          1           1   456789.25  6123456.75") +
                                           rec("H3202", "          1           1   456789.25  6123456.75") +
                                           rec("H3801", "          1           1   456789.25  6123456.75"));
    }

    static std::string cell(QTableWidget* grid, int row, int column)
    {
        // Rows count from 1 and columns from 0: cell(grid, 4, 2) reads item(3, 2). A missing item
        // gives an empty string.
        const QTableWidgetItem* item = grid->item(row - 1, column);
        return item ? item->text().toStdString() : std::string();
    }

    TestSupport::TempFolder folder_;
    Domain::P6ImporterFactory previous_;
};

TEST_F(ImportP6FormTest, P611WithBinGridButNoExtent)
{
    ImportP6Options options;
    options.currentBinGrid.maxI = 500;
    // Set in the callback and checked at the end, since expectations in a callback that never runs
    // cannot fail.
    bool checked = false;
    GuiTest::RunnerGuard runner([&](QDialog& dialog) {
        // The cast to a reference throws std::bad_cast if some other dialog is passed in.
        auto& form = dynamic_cast<TImportP6Form&>(dialog);
        EXPECT_EQ(form.windowTitle().toStdString(), "Import P6 File");
        EXPECT_TRUE(form.binGridCheckBox()->isChecked());
        EXPECT_TRUE(form.binGridCheckBox()->isEnabled());
        EXPECT_TRUE(form.binGridGrid()->isEnabled());
        EXPECT_FALSE(form.extentsCheckBox()->isChecked());
        EXPECT_FALSE(form.extentsCheckBox()->isEnabled());
        EXPECT_FALSE(form.extentsGrid()->isEnabled());
        EXPECT_EQ(form.extentsGrid()->rowCount(), 2);
        EXPECT_EQ(cell(form.extentsGrid(), 1, 0), "");
        EXPECT_EQ(form.extentsGrid()->horizontalHeaderItem(2)->text().toStdString(), "New Value");
        EXPECT_EQ(form.binGridGrid()->rowCount(), 11);
        EXPECT_EQ(cell(form.binGridGrid(), 1, 0), "Transformation Method");
        EXPECT_EQ(cell(form.binGridGrid(), 1, 1), "I = J + 90°");
        EXPECT_EQ(cell(form.binGridGrid(), 4, 0), "Origin E");
        // Column 1 is the current value from the options, left at 0 here, and column 2 the value
        // from the importer.
        EXPECT_EQ(cell(form.binGridGrid(), 4, 1), "0");
        EXPECT_EQ(cell(form.binGridGrid(), 4, 2), "456789.25");
        EXPECT_EQ(cell(form.binGridGrid(), 8, 2), "12.5");
        EXPECT_EQ(cell(form.binGridGrid(), 11, 0), "Scale factor");
        // No perimeters: the grid shows its header only and is disabled.
        EXPECT_FALSE(form.perimeterGrid()->isEnabled());
        EXPECT_EQ(form.perimeterGrid()->rowCount(), 0);
        EXPECT_FALSE(form.perimeterGrid()->isHidden());
        // Clearing the tick disables the grid.
        form.binGridCheckBox()->click();
        EXPECT_FALSE(form.binGridGrid()->isEnabled());
        checked = true;
        return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_TRUE(TImportP6Form::importFile(options, "p611"));
    EXPECT_TRUE(checked);
    // hasBinGrid tells what the file offers, importBinGrid what the user ticked. The click above
    // cleared the tick, so they differ here, and the definition is handed back all the same.
    EXPECT_TRUE(options.hasBinGrid);
    EXPECT_FALSE(options.hasExtents);
    EXPECT_FALSE(options.importBinGrid);
    EXPECT_FALSE(options.importExtents);
    EXPECT_EQ(options.importedBinGrid.originEasting, 456789.25);
}

TEST_F(ImportP6FormTest, P698FileWithPerimeters)
{
    ImportP6Options options;
    const std::string path = p698File();
    GuiTest::RunnerGuard runner([&](QDialog& dialog) {
        auto& form = dynamic_cast<TImportP6Form&>(dialog);
        EXPECT_TRUE(form.extentsCheckBox()->isChecked());
        EXPECT_EQ(cell(form.extentsGrid(), 1, 0), "Max I");
        EXPECT_EQ(cell(form.extentsGrid(), 1, 1), "100");
        EXPECT_EQ(cell(form.extentsGrid(), 1, 2), "1800");
        EXPECT_EQ(cell(form.extentsGrid(), 2, 2), "2400");
        // H1200 gives 30 degrees 7 minutes: 30 + 7/60 = 30.11666..., shown with 15 significant
        // digits.
        EXPECT_EQ(cell(form.binGridGrid(), 10, 2), "30.1166666666667");
        QTableWidget* perimeters = form.perimeterGrid();
        EXPECT_TRUE(perimeters->isEnabled());
        EXPECT_EQ(perimeters->rowCount(), 3);
        EXPECT_EQ(cell(perimeters, 2, 0), "Full Fold Coverage 2");
        EXPECT_EQ(cell(perimeters, 3, 1), "Null Coverage");
        // item() counts rows from 0, unlike cell(). Perimeters start ticked, so the user opts out.
        EXPECT_EQ(perimeters->item(0, 2)->checkState(), Qt::Checked);
        // Only the "Import" column can be edited.
        QAbstractItemDelegate* delegate = perimeters->itemDelegate();
        // A delegate refuses editing by returning a null editor; asking it directly needs no mouse
        // or keyboard events.
        EXPECT_EQ(delegate->createEditor(perimeters->viewport(), {}, perimeters->model()->index(0, 0)), nullptr);
        EXPECT_EQ(delegate->createEditor(perimeters->viewport(), {}, perimeters->model()->index(0, 1)), nullptr);
        // The user clears the tick of row 2.
        perimeters->item(1, 2)->setCheckState(Qt::Unchecked);
        return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_TRUE(TImportP6Form::importFile(options, path));
    EXPECT_TRUE(options.importBinGrid);
    EXPECT_TRUE(options.importExtents);
    EXPECT_EQ(options.importedBinGrid.maxI, 1800.0);
    EXPECT_EQ(options.importedBinGrid.maxJ, 2400.0);
    // The unticked perimeter, grid row 2 and index 1, stays in the list with import false, so a
    // caller has to look at the flag and cannot take the list as the selection.
    ASSERT_EQ(options.perimeters.size(), 3u);
    EXPECT_TRUE(options.perimeters[0].import);
    EXPECT_FALSE(options.perimeters[1].import);
    EXPECT_TRUE(options.perimeters[2].import);
}

TEST_F(ImportP6FormTest, MainWindowImportHidesPerimetersAndCancelReturnsFalse)
{
    ImportP6Options options;
    options.showPerimeters = false;
    const std::string path = p698File();
    GuiTest::RunnerGuard runner([&](QDialog& dialog) {
        auto& form = dynamic_cast<TImportP6Form&>(dialog);
        // isVisible would be false for any child of a dialog that is not on screen; isHidden tells
        // whether the widget itself was hidden.
        EXPECT_TRUE(form.perimeterGrid()->isHidden());
        EXPECT_TRUE(form.perimetersLabel()->isHidden());
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_FALSE(TImportP6Form::importFile(options, path));
}

// A P6 file without a bin grid and a node extent still opens the dialog,
// with nothing to take over and no message.
TEST_F(ImportP6FormTest, AFileWithoutABinGridOpensTheDialog)
{
    bool shown = false;
    GuiTest::RunnerGuard runner([&](QDialog&) {
        shown = true;
        return static_cast<int>(QDialog::Rejected);
    });
    GuiTest::MessageRecorder messages;
    // The 27 blanks after the five-character identifier put the name in column 33, as in p698File.
    // The survey name is enough for FakeImporter to accept the file.
    const std::string path = folder_.file("outline.p6", std::string("H0100") + std::string(27, ' ') + "OUTLINE\r\n");
    ImportP6Options options;
    options.showPerimeters = false;
    EXPECT_FALSE(TImportP6Form::importFile(options, path));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(options.hasBinGrid);
    EXPECT_FALSE(options.hasExtents);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ImportP6FormTest, UnreadableFileGivesTheWarningAndNoDialog)
{
    bool shown = false;
    GuiTest::RunnerGuard runner([&](QDialog&) {
        shown = true;
        return static_cast<int>(QDialog::Accepted);
    });
    GuiTest::MessageRecorder messages;
    ImportP6Options options;
    const std::string path = folder_.file("bad.p6", "not a P6 file\n");
    EXPECT_FALSE(TImportP6Form::importFile(options, path));
    // An importer that says why it refused the file gives the same warning
    // with the reason after it.
    EXPECT_FALSE(TImportP6Form::importFile(options, "refused"));
    // TearDown puts the earlier factory back after this too. The path "p611" opens the dialog in
    // the first test, so here the empty factory alone makes it fail.
    Domain::setP6ImporterFactory({});
    EXPECT_FALSE(TImportP6Form::importFile(options, "p611"));  // no importer installed
    // Covers all three calls: none of the failures may get as far as the dialog.
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages.messages.size(), 3u);
    const std::string warning = "Warning|Unable to read file, this must be in P6/98 or P6/11 format:\n\n";
    EXPECT_EQ(messages.messages[0], warning + path);
    // The importer's errorText follows the path after a blank line; without a reason the message
    // ends with the path.
    EXPECT_EQ(messages.messages[1], warning + "refused\n\nP6/11 files cannot be read yet");
    EXPECT_EQ(messages.messages[2], warning + "p611");
}

}  // namespace

/*
 * Drives the settings frame, the about box and the graphics file list through their public
 * widgets, without a user. Where a dialog would open, a RunnerGuard supplies a function that fills
 * it in and returns its result. Links go to a recording opener, and the file list reports to an
 * observer that counts its notices. The graphics tests compare three views of one list: the grid's
 * cells, the entries from files() and the observer's counts.
 */
#include "gui/common/AboutBox.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ApplicationSettingsFrame.h"
#include "support/LabelColumns.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/GraphicsFilesListFrame.h"

#include "foundation/AppInfo.h"
#include "foundation/DocumentOpener.h"
#include "support/TempFolder.h"

#include "GuiTestSupport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GuiTest::MessageRecorder;
using GuiTest::RunnerGuard;

TEST(ApplicationSettingsFrame, ShownRowsAndHiddenValuesComeBackUnchanged)
{
    App::ApplicationSettings settings;
    settings.showDatabasesPanel = true;
    settings.showDiskUsagePanel = true;
    settings.showAppDataPanel = false;
    settings.showLaunchOnStartupPanel = false;
    // Both values are set while their panels are hidden, so the frame has to carry them through
    // rather than read them from its boxes.
    settings.useAppDataPath = true;
    settings.runAtWindowsStartup = true;
    settings.updateCheckFrequency = 2;
    settings.databasesPath = "/data/ZELK";
    settings.diskSpaceWarningThreshold = 90;
    QWidget parent;
    parent.setWindowTitle(QStringLiteral("panel caption"));
    Gui::TApplicationSettingsFrame frame(nullptr, settings, &parent);
    EXPECT_TRUE(parent.windowTitle().isEmpty());
    // The parent is not shown here, so isVisible() would be false for each panel; isHidden() tells
    // whether the panel itself was switched off.
    EXPECT_FALSE(frame.UpdatesPanel->isHidden());
    EXPECT_FALSE(frame.DatabasesPanel->isHidden());
    EXPECT_FALSE(frame.DiskUsagePanel->isHidden());
    EXPECT_TRUE(frame.AppDataPanel->isHidden());
    EXPECT_TRUE(frame.LaunchOnStartupPanel->isHidden());
    EXPECT_EQ(frame.UpdateCheckFrequencySelection->currentText(), QStringLiteral("Weekly"));
    EXPECT_EQ(frame.DiskSpaceWarningThreshold->text(), QStringLiteral("90"));

    // The hidden boxes say otherwise; their values come back as given.
    frame.UseAppDataPath->setChecked(false);
    frame.RunApplicationAtWindowsStartup->setChecked(false);
    // This row is shown, so unlike the hidden ones its new value is taken over. The path below is
    // also shown, and loses the spaces around it.
    frame.UpdateCheckFrequencySelection->setCurrentIndex(4);
    frame.DatabasesPath->setText(QStringLiteral("  /new/place  "));
    App::ApplicationSettings back = frame.applicationSettings();
    EXPECT_TRUE(back.useAppDataPath);
    EXPECT_TRUE(back.runAtWindowsStartup);
    EXPECT_EQ(back.updateCheckFrequency, 4);
    EXPECT_EQ(back.databasesPath, "/new/place");
    EXPECT_TRUE(back.showDiskUsagePanel);

    // Unticking hides the threshold; it is still read back.
    frame.DiskSpaceWarningActive->click();
    EXPECT_TRUE(frame.DiskSpaceWarningThreshold->isHidden());
    // Text that is not a number is read as 0, not as the earlier 90.
    frame.DiskSpaceWarningThreshold->setText(QStringLiteral("seven"));
    back = frame.applicationSettings();
    EXPECT_FALSE(back.diskSpaceWarningActive);
    EXPECT_EQ(back.diskSpaceWarningThreshold, 0);

    // No selection at all comes back as -1 rather than as the first entry.
    frame.UpdateCheckFrequencySelection->setCurrentIndex(-1);
    EXPECT_EQ(frame.applicationSettings().updateCheckFrequency, -1);
}

TEST(ApplicationSettingsFrame, UnknownFrequencyAndFolderPicker)
{
    App::ApplicationSettings settings;
    settings.updateCheckFrequency = 9;
    settings.showLaunchOnStartupPanel = true;
    Gui::TApplicationSettingsFrame frame(nullptr, settings, nullptr);
    // A stored frequency outside the list falls back to "Always".
    EXPECT_EQ(frame.UpdateCheckFrequencySelection->currentText(), QStringLiteral("Always"));
    EXPECT_FALSE(frame.LaunchOnStartupPanel->isHidden());
    EXPECT_EQ(frame.RunApplicationAtWindowsStartup->text(), QStringLiteral("Run at Windows startup"));
    TestSupport::TempFolder tmp;
    QString title;
    // Stands in for running the dialog: it picks the folder and accepts. The cast is unchecked, so
    // this function suits only a call that opens a file dialog.
    RunnerGuard guard([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        files.selectFile(QString::fromStdString(tmp.str()));
        return int(QDialog::Accepted);
    });
    frame.BrowseDatabasesFolderClick();
    EXPECT_EQ(title, QStringLiteral("Select Databases Folder"));
    EXPECT_EQ(frame.DatabasesPath->text().toStdString(), tmp.str());
}

// Notes each target instead of opening it and reports success, so that the links can be clicked
// without starting a browser or mail program.
struct RecordingOpener : Utils::DocumentOpener {
    std::vector<std::string> opened;
    bool open(const std::string& target, const std::string&) override
    {
        opened.push_back(target);
        return true;
    }
};

// In a host taller than its rows the frame's rows stay one under the other
// at the top, with no bands between them.
TEST(ApplicationSettingsFrame, RowsStayTogetherInATallerHost)
{
    App::ApplicationSettings settings;
    settings.showAppDataPanel = true;
    settings.showDiskUsagePanel = true;
    QWidget host;
    host.resize(520, 400);
    Gui::TApplicationSettingsFrame frame(&host, settings, &host);
    host.show();
    // The rows get their final positions only once the layout has run, so the events are processed
    // before anything is measured.
    QCoreApplication::processEvents();
    const QWidget* rows[] = {frame.UpdatesPanel, frame.DatabasesPanel, frame.AppDataPanel, frame.DiskUsagePanel};
    // Starts at 1 because each row is measured against the one above it: its top less the other's
    // bottom may be at most 8 pixels.
    for (int k = 1; k < 4; ++k)
        EXPECT_LE(rows[k]->y() - (rows[k - 1]->y() + rows[k - 1]->height()), 8) << k;
    EXPECT_LT(frame.OptionsGroup->height(), host.height() / 2);
    // The labelled rows' fields start at one x.
    EXPECT_EQ(TestSupport::settledMisalignedLabelColumns(&frame), "");
}

TEST(AboutBox, BuildDateVersionLinksAndClosing)
{
    // A build date of 0 means there is none, which hides the date along with its caption.
    Gui::TAboutBox noDate(nullptr, "About Marvolen", {"Marvolen", 0});
    EXPECT_TRUE(noDate.BuildDate->isHidden());
    EXPECT_TRUE(noDate.BuildDateCaption->isHidden());
    EXPECT_EQ(noDate.Title->text(), QStringLiteral("Marvolen"));
    EXPECT_EQ(noDate.windowTitle(), QStringLiteral("About Marvolen"));
    EXPECT_EQ(noDate.Version->text().toStdString(), Utils::VersionInfo().productVersion());
    EXPECT_TRUE(noDate.Footer->text().startsWith(QStringLiteral("Copyright \u00a9 ")));
    EXPECT_FALSE(noDate.Footer->text().mid(12).contains(QStringLiteral("Copyright")));

    Gui::TAboutBox dated(nullptr, "About", {"Marvolen", 46294});
    EXPECT_FALSE(dated.BuildDate->isHidden());
    // The date is a count of days from 30 December 1899, so 46294 is 29 September 2026. It is
    // compared in the locale's short format, as that text differs between machines.
    EXPECT_EQ(dated.BuildDate->text(), QLocale().toString(QDate(2026, 9, 29), QLocale::ShortFormat));

    auto opener = std::make_shared<RecordingOpener>();
    Utils::setDocumentOpener(opener);
    QTest::mouseClick(dated.WebLink, Qt::LeftButton);
    dated.EmailClick();
    Utils::setDocumentOpener(nullptr);
    // Stops the test here if a link was not recorded, as the next lines index both entries.
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(opener->opened[0], dated.WebLink->toolTip().toStdString());
    EXPECT_EQ(opener->opened[1], "mailto:" + dated.EmailLink->text().toStdString());

    // Escape and Enter both close it.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        // A new box for each key, as the first key has already closed the box it was sent to.
        Gui::TAboutBox box(nullptr, "About", {"Marvolen", 1});
        box.show();
        QTest::keyClick(&box, key);
        EXPECT_FALSE(box.isVisible()) << key;
    }
}

// Counts the two kinds of notice apart, so a test can tell a changed list from a changed flag or
// colour.
struct GraphicsObserver : GraphicsFilesListFrameObserver {
    int filesChanged = 0;
    int attributesChanged = 0;
    void graphicsFilesChanged() override { ++filesChanged; }
    void graphicsFileAttributesChanged() override { ++attributesChanged; }
};

class GraphicsListTest : public ::testing::Test {
protected:
    // The frame gets a pointer to the fixture's observer, which outlives it because the tests hold
    // the frame in a local variable.
    std::unique_ptr<TGraphicsFilesListFrame> frame(const GraphicsFilesListFrameOptions& options = {})
    {
        return std::make_unique<TGraphicsFilesListFrame>(nullptr, &observer, options, nullptr);
    }
    Gui::ModalRunner choose(const std::vector<std::string>& names)
    {
        // The names are copied into the function, since the caller's list is usually a temporary
        // that is gone when the dialog runs. The fixture is captured by pointer to take the folder
        // the dialog started in.
        return [this, names](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            folderSeen = Gui::dialogFolder(files);
            QStringList quoted;
            for (const std::string& name : names)
                quoted << QLatin1Char('"') + QString::fromStdString(name) + QLatin1Char('"');
            // Several files are entered as quoted names with spaces between, such as "coast.dxf"
            // "limits.shp". The field is found by the name it has in Qt's own dialog.
            files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(quoted.join(QLatin1Char(' ')));
            return int(QDialog::Accepted);
        };
    }
    std::vector<std::string> names(const TGraphicsFilesListFrame& list) const
    {
        std::vector<std::string> result;
        for (const App::GraphicsFileAttributes& file : list.files())
            result.push_back(file.fileName.substr(file.fileName.rfind('/') + 1));
        return result;
    }
    TestSupport::TempFolder tmp;
    GraphicsObserver observer;
    std::string folderSeen;
};

TEST_F(GraphicsListTest, AddingFilesAndDuplicates)
{
    tmp.file("coast.dxf");
    tmp.file("limits.shp");
    tmp.file("Coast.dxf");
    GraphicsFilesListFrameOptions options;
    options.folder = tmp.str();
    auto list = frame(options);
    {
        RunnerGuard guard(choose({"coast.dxf", "limits.shp"}));
        EXPECT_TRUE(list->addFiles());
    }
    EXPECT_EQ(folderSeen, tmp.str());
    EXPECT_EQ(observer.filesChanged, 1);
    Gui::AdvStringGridMediator& grid = list->grid();
    // The heading is row 0 of the grid, so two files make three rows.
    ASSERT_EQ(grid.rowCount(), 3);
    // Cells are addressed by column first, then row.
    EXPECT_EQ(grid.cell(0, 1), "coast.dxf");
    EXPECT_EQ(grid.cell(0, 2), "limits.shp");
    EXPECT_EQ(grid.cell(2, 1), "DXF");
    EXPECT_EQ(grid.cell(2, 2), "SHP");
    EXPECT_EQ(grid.colourSquare(1, 1), 0xFF0000);
    EXPECT_TRUE(grid.checkBoxState(3, 1));
    EXPECT_TRUE(grid.checkBoxState(3, 2));
    // The table widget takes the row first and does not count the heading: its row 0 is the grid's
    // row 1.
    EXPECT_EQ(list->GraphicsFileList->item(0, 0)->toolTip().toStdString(), tmp.path("coast.dxf"));

    MessageRecorder messages;
    {
        // Already listed, and the same name in another case (a different file).
        RunnerGuard guard(choose({"coast.dxf", "Coast.dxf"}));
        EXPECT_TRUE(list->addFiles());
    }
    // Only the duplicate is refused; the other file of the same choice is still added, and the
    // whole choice gives one notice.
    EXPECT_EQ(messages.messages, std::vector<std::string>{"Warning|The file \"coast.dxf\" is already in the list."});
    EXPECT_EQ(names(*list), (std::vector<std::string>{"coast.dxf", "limits.shp", "Coast.dxf"}));
    EXPECT_EQ(observer.filesChanged, 2);
    {
        RunnerGuard guard([](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_FALSE(list->addFiles());
    }
    // Cancelling the dialog gives no notice.
    EXPECT_EQ(observer.filesChanged, 2);
}

TEST_F(GraphicsListTest, DragsMenusChecksAndColours)
{
    GraphicsFilesListFrameOptions options;
    options.showTypeColumn = false;
    options.checkColumnTitle = "Output";
    options.checkEditsSecondFlag = true;
    auto list = frame(options);
    std::vector<App::GraphicsFileAttributes> files;
    for (const char* name : {"1.dxf", "2.dxf", "3.dxf", "4.dxf", "5.dxf"})
        files.emplace_back(std::string("/g/") + name, true, 0xFF0000, 0xFFFFFF);
    list->setFiles(files);
    // Setting the list from the program is not reported; only the changes made in the frame are.
    EXPECT_EQ(observer.filesChanged, 0);
    // Without the type column the check boxes move from column 3 to column 2.
    EXPECT_EQ(list->checkColumn(), 2);
    EXPECT_EQ(list->grid().cell(2, 0), "Output");

    // Rows 1 to 2 dropped on row 4 land in front of it: 3, then 1 and 2, then 4 and 5.
    list->moveDraggedRows(1, 2, 4);
    EXPECT_EQ(names(*list), (std::vector<std::string>{"3.dxf", "1.dxf", "2.dxf", "4.dxf", "5.dxf"}));
    list->setFiles(files);
    list->grid().selectRow(4);
    list->grid().dropSelectedRowsOn(1);
    EXPECT_EQ(names(*list), (std::vector<std::string>{"4.dxf", "1.dxf", "2.dxf", "3.dxf", "5.dxf"}));
    // One notice for each of the two moves; setting the list again in between adds none.
    EXPECT_EQ(observer.filesChanged, 2);
    EXPECT_EQ(list->grid().selectedRowCount(), 0);

    // Pop-up menu.
    list->grid().selectRow(2);
    EXPECT_EQ(list->PopupMenuRemoveSelectedFile->text(), QStringLiteral("Remove Selected File"));
    EXPECT_TRUE(list->PopupMenuRemoveSelectedFile->isEnabled());
    // Model rows 1 to 3 are the second to fourth files, here 1.dxf, 2.dxf and 3.dxf, so 4.dxf and
    // 5.dxf remain after the removal.
    QItemSelection three(list->GraphicsFileList->model()->index(1, 0), list->GraphicsFileList->model()->index(3, 1));
    list->GraphicsFileList->selectionModel()->select(three, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(list->PopupMenuRemoveSelectedFile->text(), QStringLiteral("Remove Selected Files"));
    list->removeSelectedFiles();
    EXPECT_EQ(names(*list), (std::vector<std::string>{"4.dxf", "5.dxf"}));

    // The check box of row 2 sets the output flag of entry 1 only.
    list->GraphicsFileList->item(1, 2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(list->files()[1].output);
    EXPECT_TRUE(list->files()[1].plot);
    EXPECT_TRUE(list->files()[0].output);
    EXPECT_EQ(observer.attributesChanged, 1);
    const int filesBefore = observer.filesChanged;
    {
        RunnerGuard guard([](QDialog& dialog) {
            static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0, 128, 0));
            return int(QDialog::Accepted);
        });
        list->grid().editColour(1, 1);
        list->grid().editColour(0, 1);  // the file column cannot be edited
    }
    EXPECT_EQ(list->files()[0].colour, 0x008000u);
    // One notice for the check box and one for the colour; the attempt on the file column adds
    // none.
    EXPECT_EQ(observer.attributesChanged, 2);
    EXPECT_EQ(observer.filesChanged, filesBefore);

    list->removeAllFiles();
    EXPECT_FALSE(list->PopupMenuRemoveSelectedFile->isEnabled());
    EXPECT_FALSE(list->PopupMenuRemoveAllFiles->isEnabled());
    // Only the heading row is left.
    EXPECT_EQ(list->grid().rowCount(), 1);
}

}  // namespace

/*
 * Checks how a file dialog gets its starting folder and proposed file name, first through
 * functions that work on strings and then through real QFileDialog objects. The fixture builds a
 * small folder tree on disk, because the results depend on which paths exist. The save and open
 * tests install a modal runner that stands in for the user: it receives the prepared dialog,
 * copies out what it holds and returns the answer. The test then compares those copies and the
 * path that came back.
 */
#include "gui/common/FileDialogPaths.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/ModalRunner.h"

#include "support/TempFolder.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using GuiTest::RunnerGuard;

using TestSupport::TempFolder;

// A tree: root/data/a.txt and root/other.
class FileDialogPathsTest : public ::testing::Test {
protected:
    // googletest makes a new fixture object for each test, so the tree is built again every time
    // and a test may change it freely.
    void SetUp() override
    {
        std::filesystem::create_directories(tmp.folder() / "data");
        std::filesystem::create_directories(tmp.folder() / "other");
        tmp.file("data/a.txt", "x");
    }
    // Returns a string because the tested functions take and return std::string; the comparisons
    // are therefore textual, separators included.
    std::string p(const std::string& relative) const { return (tmp.folder() / relative).string(); }
    TempFolder tmp;
};

TEST_F(FileDialogPathsTest, InitialFolder)
{
    struct Case {
        std::string path;
        std::string fallback;
        std::string expected;
    };
    // The path is tried first, then the fallback, and an empty result means that neither led to an
    // existing folder. For gone/missing.txt with fallback other, neither the file nor its folder
    // gone exists, so other is expected. The last row passes the length 5 because a string made
    // from the literal alone would end at the null character and hold just "da".
    const Case cases[] = {
        {p("data/a.txt"), p("other"), p("data")},          // existing file: its folder
        {p("data"), p("other"), p("data")},                // existing folder: itself
        {p("data/missing.txt"), p("other"), p("data")},    // missing file, folder exists
        {p("gone/missing.txt"), p("other"), p("other")},   // nothing exists: the fallback
        {p("gone/missing.txt"), p("gone2"), ""},           // nor the fallback
        {p("data/*.txt"), p("other"), p("other")},         // a wildcard empties the path
        {p("data/*.txt"), p("gone"), ""},
        {p("data/a?.txt"), p("other/*"), ""},              // and the fallback
        {"", p("other"), p("other")},
        {"", p("gone"), ""},
        {"  " + p("data") + "  ", "", p("data")},          // trimmed
        {std::string("da\0ta", 5), p("other"), p("other")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " | " + c.fallback);
        EXPECT_EQ(Gui::initialFolder(c.path, c.fallback), c.expected);
    }
}

TEST_F(FileDialogPathsTest, SplitInitialPath)
{
    struct Case {
        std::string path;
        std::string fallback;
        std::string name;
        std::string folder;
    };
    // Name and folder are settled separately. An existing folder gives no name; otherwise the last
    // part is the name even if its folder is missing, and only the folder falls back. So
    // gone/new.txt gives new.txt in other, or new.txt with an empty folder when the fallback is
    // missing too.
    const Case cases[] = {
        {p("data"), p("other"), "", p("data")},
        {p("data/a.txt"), p("other"), "a.txt", p("data")},
        {p("data/new.txt"), "", "new.txt", p("data")},
        {p("gone/new.txt"), p("other"), "new.txt", p("other")},
        {p("gone/new.txt"), p("gone"), "new.txt", ""},
        {"marvolen_plot_options.ini", p("other"), "marvolen_plot_options.ini", p("other")},
        {"", p("other"), "", p("other")},
        {"", p("gone"), "", ""},
        {"C:\\Projects\\north.mvprj", "", "north.mvprj", ""},  // a Windows name part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " | " + c.fallback);
        const Gui::InitialPath result = Gui::splitInitialPath(c.path, c.fallback);
        EXPECT_EQ(result.fileName, c.name);
        EXPECT_EQ(result.folder, c.folder);
    }
}

TEST(FileDialogFilters, BarFormBecomesQtFormWithBothCases)
{
    // The trailing semicolon and bar must not add an empty pattern or entry: two patterns in two
    // spellings give four.
    EXPECT_EQ(Gui::qtFileFilter("Graphics files|*.dxf;*.shp;|"), "Graphics files (*.dxf *.DXF *.shp *.SHP)");
    // Brackets already in a description are replaced, not doubled. *.LOG still yields the lower
    // case first, and *.* has no letters, so it appears once.
    EXPECT_EQ(Gui::qtFileFilter("Text Files (*.txt)|*.txt|Log Files (*.log)|*.LOG|All Files (*.*)|*.*"),
              "Text Files (*.txt *.TXT);;Log Files (*.log *.LOG);;All Files (*.*)");
    EXPECT_EQ(Gui::qtFileFilter(""), "");
    // The cut is made at a blank followed by >, so a > inside a file name survives.
    EXPECT_EQ(Gui::cutEntryName("/data/map.zip >coast.shp"), "/data/map.zip");
    EXPECT_EQ(Gui::cutEntryName("/data/a>b.txt"), "/data/a>b.txt");
}

TEST_F(FileDialogPathsTest, SaveDialogProposesTheFileNameInTheDefaultFolder)
{
    std::string folderSeen;
    std::string nameSeen;
    QString title;
    // Starts as true so that the EXPECT_FALSE below also fails if the runner was never called.
    bool confirmOverwrite = true;
    RunnerGuard guard([&](QDialog& dialog) {
        // The runner gets a plain QDialog; the cast holds only because executeSaveDialog runs a
        // QFileDialog.
        auto& files = static_cast<QFileDialog&>(dialog);
        folderSeen = Gui::dialogFolder(files);
        nameSeen = Gui::dialogFileName(files);
        title = files.windowTitle();
        confirmOverwrite = !files.testOption(QFileDialog::DontConfirmOverwrite);
        return int(QDialog::Accepted);
    });
    Gui::FileDialogParms parms;
    parms.title = "Select file to export Plot Options";
    parms.defaultFolder = p("other");
    parms.filter = "INI files|*.ini|";
    parms.proposeFileName = true;
    // Input and output in one: the bare name goes in, and acceptance returns it joined to the
    // folder shown.
    std::string path = "marvolen_plot_options.ini";
    EXPECT_TRUE(Gui::executeSaveDialog(parms, path));
    EXPECT_EQ(folderSeen, p("other"));
    EXPECT_EQ(nameSeen, "marvolen_plot_options.ini");
    EXPECT_EQ(title, QStringLiteral("Select file to export Plot Options"));
    EXPECT_FALSE(confirmOverwrite);
    EXPECT_EQ(path, p("other/marvolen_plot_options.ini"));
}

TEST_F(FileDialogPathsTest, OpenDialogCutsTheEntryNameAndCancelKeepsThePath)
{
    std::string folderSeen;
    std::string nameSeen;
    RunnerGuard guard([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        folderSeen = Gui::dialogFolder(files);
        nameSeen = Gui::dialogFileName(files);
        return int(QDialog::Rejected);
    });
    Gui::FileDialogParms parms;
    parms.defaultFolder = p("other");
    // The entry name is dropped for the dialog only. After a cancel the caller's string must be
    // unchanged, suffix included.
    std::string path = p("data/a.txt") + " >entry.shp";
    EXPECT_FALSE(Gui::executeOpenDialog(parms, path));
    EXPECT_EQ(folderSeen, p("data"));
    EXPECT_EQ(nameSeen, "");
    EXPECT_EQ(path, p("data/a.txt") + " >entry.shp");
}

TEST_F(FileDialogPathsTest, FolderPickerAndPrepareFromPath)
{
    std::unique_ptr<QFileDialog> dialog(Gui::newFileDialog());
    Gui::prepareFileDialog(*dialog, "Select Directory", p("data"));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Directory"));
    EXPECT_EQ(Gui::dialogFolder(*dialog), p("data"));

    // The same dialog is prepared again, now from a file that does not exist; its folder does, so
    // the fallback stays unused.
    Gui::prepareOpenDialogFromPath(*dialog, p("data/new.txt"), p("other"));
    EXPECT_EQ(Gui::dialogFolder(*dialog), p("data"));
    EXPECT_EQ(Gui::dialogFileName(*dialog), "new.txt");
}

// The detail view's size, type and date columns show their texts whole
// ("CSV document", not "CSV…ent"); the name column takes the rest.
TEST_F(FileDialogPathsTest, DetailColumnsShowTheirTextsWhole)
{
    std::unique_ptr<QFileDialog> dialog(Gui::newFileDialog());
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setDirectory(QString::fromStdString(p("data")));
    dialog->resize(640, 420);
    dialog->show();
    // This is the object name of the detail view in Qt's own dialog. A native dialog has no such
    // child, hence the assert before the pointer is used.
    auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    QHeaderView* header = details->header();
    for (int column = 1; column < header->count(); ++column)
        EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::ResizeToContents) << column;
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Stretch);
    dialog->hide();
}

}  // namespace

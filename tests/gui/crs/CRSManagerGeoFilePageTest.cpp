/*
 * Imports geodetic parameter files through the form's import page and checks the proposed names,
 * the messages and the rows that result. The fixture installs the mapping service the import works
 * with and removes it again, so SetUp and TearDown belong together. A test either goes through the
 * modal open dialog, which choose() answers and inspects, or types a path into the field and so
 * skips the preview.
 */
#include "gui/crs/CRSManagerForm.h"

#include "ManagerTestSupport.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "headermapping/GeoFileMappingService.h"
#include "crsservices/GeoFileService.h"
#include "foundation/PathUtils.h"
#include "foundation/UserFolders.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/GuiTestSupport.h"
#include "gui/crs/DBChoiceGroup.h"
#include "support/EPSGFixtures.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using CrsTest::EntityType;
using DetailFormTest::MessageScript;
using Gui::TCRSManagerForm;

using TestSupport::geoFileBytes;

class GeoFilePageTest : public CrsTest::ManagerFormTest {
protected:
    void SetUp() override
    {
        ManagerFormTest::SetUp();
        if (IsSkipped())
            return;
        Domain::GeoFileMappingService::install();
        user = data.makeUser({});
    }

    void TearDown() override
    {
        // The base class cleans up while the service is still installed; the service goes last,
        // the reverse of the order in SetUp. It is set globally, so leaving it would carry it into
        // later tests.
        ManagerFormTest::TearDown();
        Domain::EPSG::installGeoFileService(nullptr);
    }

    void open(bool withWorking)
    {
        if (withWorking)
            working = data.makeWorking({{4326, EntityType::CRS}}, "project.gpf");
        openForm(TCRSManagerForm::ImportGeoFilePage);
    }

    // Chooses the file in the open dialog and notes how the dialog was set.
    void choose(const std::string& path)
    {
        // The runner must exist before the click: the dialog is modal, so the click does not
        // return until the runner has answered it.
        GuiTest::RunnerGuard guard([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            filtersSeen = files.nameFilters();
            filterSeen = files.selectedNameFilter();
            // Noted before setDirectory below, which replaces the folder the form had chosen.
            folderSeen = Gui::dialogFolder(files);
            const QFileInfo info(QString::fromStdString(path));
            files.setDirectory(info.absolutePath());
            files.selectFile(info.fileName());
            return int(QDialog::Accepted);
        });
        form->ImportGeoOpenFileButton->click();
    }

    std::vector<std::string> names() const
    {
        // The order is geographic CRS, projected CRS, transformation, ellipsoid; the expected
        // lists in the tests depend on it.
        return {form->ImportGeoGeographicCRS->text().toStdString(), form->ImportGeoProjectedCRS->text().toStdString(),
                form->ImportGeoTransformation->text().toStdString(), form->ImportGeoEllipsoid->text().toStdString()};
    }

    // These three describe the dialog as it came up at the latest call of choose().
    QStringList filtersSeen;
    QString filterSeen;
    std::string folderSeen;
};

TEST_F(GeoFilePageTest, PreviewProposesTheNamesAndImportUsesTheEditedOnes)
{
    open(true);
    EXPECT_EQ(form->ImportGeoDB->checkedKind(), 2);
    const std::string path = data.folder.file("ed50.geo", geoFileBytes());
    const std::string projects = App::userFolder(App::UserFolder::Projects);
    // The folder has to exist for the dialog to start in it.
    std::filesystem::create_directories(projects);
    choose(path);
    EXPECT_EQ(filtersSeen, (QStringList{"Geodetic parameter files (*.geo *.GEO)", "All files (*)"}));
    EXPECT_EQ(filterSeen, "Geodetic parameter files (*.geo *.GEO)");
    EXPECT_EQ(folderSeen, projects) << "the program's Project folder, also with a working database";
    EXPECT_EQ(form->ImportGeoPath->text().toStdString(), path);
    EXPECT_EQ(names(), (std::vector<std::string>{"ED50", "UTM 31N", "From ED50 to WGS 84", "International 1924"}));

    // Changes one of the four proposed names, so the search below can tell the edited name from
    // the proposed "UTM 31N".
    form->ImportGeoProjectedCRS->setText("North Sea UTM 31");
    MessageScript messages;
    form->ImportGeoImportButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Information");
    EXPECT_EQ(messages.shown[0].text, "Geo file successfully imported\n\n" + path);
    std::vector<Domain::EPSG::EntitySummary> made;
    working->coordRefSysDAO().summaries(made, Domain::EPSG::FilterByExactCRSName("North Sea UTM 31"));
    EXPECT_EQ(made.size(), 1u) << "the edited name, in the working database";
    // Emptied so that the row found in the working database cannot be taken for one from the user
    // database.
    made.clear();
    user->coordRefSysDAO().summaries(made, Domain::EPSG::FilterByExactCRSName("North Sea UTM 31"));
    EXPECT_TRUE(made.empty());
}

TEST_F(GeoFilePageTest, UnreadableAndRefusedFilesNameThePath)
{
    open(false);
    EXPECT_EQ(form->ImportGeoDB->checkedKind(), 1);
    EXPECT_FALSE(form->ImportGeoDB->isKindEnabled(2));
    EXPECT_EQ(form->importDefaultFolder(), App::userFolder(App::UserFolder::Projects));

    // Gives the failed preview something to clear; four empty names afterwards show that nothing
    // from before stays on the page.
    form->ImportGeoGeographicCRS->setText("left over");
    const std::string unreadable = data.folder.path("missing.geo");
    MessageScript messages;
    choose(unreadable);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Warning");
    EXPECT_EQ(messages.shown[0].text, "Unable to read file:\n\n" + unreadable);
    EXPECT_EQ(names(), std::vector<std::string>(4, ""));

    // Typed without a preview: the file names nothing that could be made.
    const std::string empty = data.folder.file("empty.geo", geoFileBytes({{11, ""}, {19, ""}}));
    // Setting the text directly opens no dialog, so the file is first read when the import button
    // is clicked.
    form->ImportGeoPath->setText(QString::fromStdString(empty));
    const auto crsRows = [&] {
        return user->connection().executeScalar("select count(*) from epsg_coordinatereferencesystem");
    };
    // The file offers no name to search for, so the number of CRS rows before and after shows
    // whether the refused import left anything behind.
    const int before = crsRows();
    form->ImportGeoImportButton->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "Error");
    EXPECT_EQ(messages.shown[1].text, "Unable to import geo file\n\n" + empty);
    EXPECT_EQ(crsRows(), before);
}

}  // namespace

/*
 * Drives the settings dialog through its own widgets: fields are filled, OK or Cancel is clicked,
 * and the outcome is read from accepted(), the recorded messages, the file system and readInto().
 * The fixture hands every test a copy of the stored settings, which a test alters before it
 * constructs the dialog, since the dialog takes its starting values from them. One test goes
 * through the controller instead, where a handler plays the user and the results are read back
 * from storage. The layout tests show the dialog and process events before they measure, because
 * widgets have their final places only then.
 */
#include "gui/main/SettingsForm.h"

#include "MainTestSupport.h"
#include "support/InView.h"

#include "foundation/PathUtils.h"
#include "gui/common/ApplicationSettingsFrame.h"
#include "shellservices/FileTransfer.h"
#include "shellservices/UpdateCheck.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using MainTest::Isolation;
using MainTest::Messages;

class SettingsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The isolation comes first because the stored settings are read through it. What the
        // fixture keeps is a copy, so a test can change it without writing anything.
        iso = std::make_unique<Isolation>();
        settings = iso->stored();
    }
    std::unique_ptr<Isolation> iso;
    // Collects each message as "Title|text" in the order shown; an empty list means that no
    // message came up.
    Messages messages;
    MarvolenSettings settings;
};

TEST_F(SettingsFormTest, CancelChecksAndChangesNothing)
{
    // A missing databases folder is an error on OK, so the empty message list below shows that
    // Cancel skips the checks altogether.
    settings.databasesPath = iso->folder.path("missing-databases");
    Gui::TSettingsForm form(nullptr, true, settings);
    form.TemplatesDir->setText(QString::fromStdString(iso->folder.path("new-templates")));
    form.CancelBtn->click();
    EXPECT_FALSE(form.accepted());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(iso->folder.path("new-templates")));
}

// A long path shows from its start once the form is laid out and shown,
// not scrolled to its middle.
TEST_F(SettingsFormTest, LongPathsShowFromTheirStart)
{
    const std::string deep = "/srv/surveys/north-sea/2027/contract-4411/planning/shared-projects/version-archive";
    settings.MasterProjectsDir = deep + "/Project";
    settings.TemplatesDir = deep + "/Templates";
    settings.MultiuserDBDir = deep + "/Multiuser";
    settings.databasesPath = deep + "/Databases";
    Gui::TSettingsForm form(nullptr, true, settings);
    form.show();
    QCoreApplication::processEvents();
    std::vector<QLineEdit*> edits = {form.MasterProjectDir, form.TemplatesDir, form.MultiuserDBDir};
    // findChildren searches all levels, so it also reaches the field inside the nested settings
    // frame.
    for (QLineEdit* edit : form.findChildren<QLineEdit*>())
        if (edit->objectName() == QLatin1String("DatabasesPath"))
            edits.push_back(edit);
    // Without this count a changed object name would drop the databases field from the loop below
    // unnoticed.
    ASSERT_EQ(edits.size(), 4u);
    for (QLineEdit* edit : edits) {
        SCOPED_TRACE(edit->objectName().toStdString());
        // QLineEdit scrolls to keep its cursor in view, and setText leaves the cursor at the end.
        // Only a cursor put back to 0 shows the beginning of a path wider than the field.
        EXPECT_EQ(edit->cursorPosition(), 0);
        EXPECT_TRUE(edit->text().startsWith(QString::fromStdString(deep)));
    }
    form.close();
}

TEST_F(SettingsFormTest, OkCreatesTheTemplatesFolderAndReadsBack)
{
    const std::string templates = iso->folder.path("made/templates");
    Gui::TSettingsForm form(nullptr, true, settings);
    form.TemplatesDir->setText(QString::fromStdString(templates));
    // This folder does not exist, yet OK must pass without a message: the master projects folder
    // is taken as typed.
    form.MasterProjectDir->setText(QStringLiteral("/nowhere/not/tested"));
    // Multi-user mode off: its folder is neither tested nor created.
    form.MultiuserDBDir->setText(QString::fromStdString(iso->folder.path("mu-off")));
    form.OKBtn->click();
    EXPECT_TRUE(form.accepted());
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has an entry.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_TRUE(fs::is_directory(templates));
    EXPECT_FALSE(fs::exists(iso->folder.path("mu-off")));
    // Starts as a copy of the settings, so the values compared below are either written by the
    // form or left as they were.
    MarvolenSettings read = settings;
    form.readInto(read);
    EXPECT_EQ(read.TemplatesDir, templates);
    EXPECT_EQ(read.MasterProjectsDir, "/nowhere/not/tested");
    EXPECT_FALSE(read.MultiuserMode);
    EXPECT_EQ(read.databasesPath, settings.databasesPath);
}

TEST_F(SettingsFormTest, FailingChecksAreShownInOrderAndKeepTheDialogOpen)
{
    settings.databasesPath = iso->folder.path("no-databases");
    // A regular file stands where a parent folder is needed, so nothing can be created below it,
    // whatever rights the test runs with.
    const std::string blocker = iso->folder.file("blocker", "a file, not a folder");
    Gui::TSettingsForm form(nullptr, true, settings);
    form.TemplatesDir->setText(QString::fromStdString(blocker + "/templates"));
    // Multi-user mode starts off, so the click turns it on; only then is the multi-user folder
    // checked on OK.
    form.MultiuserMode->click();
    form.MultiuserDBDir->setText(QString::fromStdString(blocker + "/multiuser"));
    form.OKBtn->click();
    EXPECT_FALSE(form.accepted());
    // The whole list is compared, which fixes both the order and the count: the checks go on after
    // the first failure and each reports its own folder.
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Error|Unable to find databases folder:\n\n" + settings.databasesPath,
                                        "Error|Unable to create project templates folder:\n\n" + blocker + "/templates",
                                        "Error|Unable to find multiuser database folder:\n\n" + blocker + "/multiuser"}));
}

TEST_F(SettingsFormTest, SettingsFileChoiceShowsWhereTheFileLiesAndMovesIt)
{
    // The stored flag is stale; the file lies in the per-user folder.
    settings.useAppDataPath = false;
    const std::string userFile = iso->settingsPath();
    const std::string programFile = Utils::programFolder() + "/marvolen.ini";
    // The program folder is not part of the isolation. A file already lying there would change
    // where the dialog finds the settings, so the test refuses to start with one.
    ASSERT_FALSE(fs::exists(programFile)) << "left by another run: " << programFile;

    bool besideProgram = false;
    {
        Gui::TSettingsForm form(nullptr, true, settings);
        QCheckBox* choice = form.settingsFrame->UseAppDataPath;
        EXPECT_EQ(choice->text().toStdString(), "Keep settings files in the user's configuration folder");
        EXPECT_EQ(choice->toolTip().toStdString(), Utils::directoryName(userFile));
        EXPECT_TRUE(choice->isChecked());
        choice->setChecked(false);
        form.OKBtn->click();
        EXPECT_TRUE(form.accepted());
        // Noted now because the second dialog moves the file back. Both halves are needed: a mere
        // copy would leave the user's file in place.
        besideProgram = fs::is_regular_file(programFile) && !fs::exists(userFile);
        MarvolenSettings read = settings;
        form.readInto(read);
        EXPECT_FALSE(read.useAppDataPath);
    }
    {
        // And back, which also leaves nothing beside the program.
        Gui::TSettingsForm form(nullptr, true, settings);
        QCheckBox* choice = form.settingsFrame->UseAppDataPath;
        // The second form gets the same settings as the first, so a changed tick can come only
        // from the file's new place. After a successful move the box is clear; after a failed one
        // it is still ticked.
        EXPECT_EQ(choice->isChecked(), !besideProgram);
        choice->setChecked(true);
        form.OKBtn->click();
        EXPECT_TRUE(form.accepted());
    }
    // Looked up before the removal, which would otherwise hide a leftover. The removal itself does
    // nothing when the file is already gone.
    const bool leftBesideProgram = fs::exists(programFile);
    fs::remove(programFile);
    EXPECT_TRUE(besideProgram);
    EXPECT_FALSE(leftBesideProgram);
    // The same file came back (the dialogs add their window places to it).
    EXPECT_NE(TestSupport::bytesOf(userFile).find("CurrentUser=alice\r\n"), std::string::npos);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

TEST_F(SettingsFormTest, MultiuserModeCannotBeSwitchedOffWithAMultiuserProjectOpen)
{
    settings.MultiuserMode = true;
    {
        // The second argument says whether multi-user mode may be switched off; false stands for
        // an open multi-user project.
        Gui::TSettingsForm form(nullptr, false, settings);
        form.show();
        EXPECT_TRUE(form.MultiuserDBDir->isVisible());
        form.MultiuserMode->click();
        // The click has already cleared the box, so the form must have ticked it again. The single
        // message below shows that this does not raise the warning twice.
        EXPECT_TRUE(form.MultiuserMode->isChecked());
        EXPECT_EQ(messages.shown,
                  (std::vector<std::string>{
                      "Warning|You cannot switch off multiuser mode while you have a multiuser project open."}));
    }
    messages.shown.clear();
    Gui::TSettingsForm form(nullptr, true, settings);
    // isVisible() is false for everything in a window not yet shown, so without this the two
    // hidden-widget checks below would prove nothing.
    form.show();
    form.MultiuserMode->click();
    EXPECT_FALSE(form.MultiuserMode->isChecked());
    EXPECT_FALSE(form.MultiuserDBDir->isVisible());
    EXPECT_FALSE(form.BrowseMultiuserDBDirButton->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsFormTest, ControllerAppliesAcceptedOptionsAndServiceSettings)
{
    MainTest::Dialogs dialogs;
    const std::string multiuser = iso->folder.path("shared");
    // Called with the dialog in place of a user. The cast to a reference throws if the controller
    // opens any other kind of dialog.
    dialogs.handle = [&](QDialog& dialog) {
        auto& form = dynamic_cast<Gui::TSettingsForm&>(dialog);
        form.MultiuserMode->click();
        form.MultiuserDBDir->setText(QString::fromStdString(multiuser));
        form.ServerHost->setText(QStringLiteral("files.example.org"));
        form.ServerPort->setValue(2222);
        form.ServerUser->setText(QStringLiteral("planner"));
        form.ServerHostKey->setText(QStringLiteral("SHA256:abc"));
        form.SupportEmail->setText(QStringLiteral("help@example.org"));
        form.UpdateWebSite->setText(QStringLiteral("https://updates.example.org"));
        // The click runs the form's own checks and acceptance; the code returned next has to agree
        // with it.
        form.OKBtn->click();
        return int(QDialog::Accepted);
    };
    MainTest::ControllerRig rig;
    rig.controller->showOptions();
    EXPECT_EQ(dialogs.count, 1);
    EXPECT_TRUE(rig.controller->stateFlags().multiuserMode);
    // The full list of calls is compared, so a repeated or additional call to the view fails too.
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"userChanged"}));
    EXPECT_TRUE(fs::is_directory(multiuser));
    // Read afresh from storage, which shows that the options were written and not just held by the
    // controller.
    const MarvolenSettings stored = iso->stored();
    EXPECT_TRUE(stored.MultiuserMode);
    EXPECT_EQ(stored.MultiuserDBDir, multiuser);
    // The server account, support address and update site are not read from the settings structure
    // but through functions of their own.
    const App::FTPConnectionDetails account = App::readFileServerAccount(1);
    EXPECT_EQ(account.host, "files.example.org");
    EXPECT_EQ(account.port, 2222);
    EXPECT_EQ(account.user, "planner");
    EXPECT_EQ(account.hostKey, "SHA256:abc");
    EXPECT_EQ(App::readSupportEmail(), "help@example.org");
    EXPECT_EQ(App::readUpdateWebSite(), "https://updates.example.org");

    // Cancelled: nothing is written.
    dialogs.handle = [](QDialog& dialog) {
        // The mode is on after the first round, so this click turns it off in the form alone; the
        // controller and the stored settings must both keep it on.
        auto& form = dynamic_cast<Gui::TSettingsForm&>(dialog);
        form.MultiuserMode->click();
        form.CancelBtn->click();
        return int(QDialog::Rejected);
    };
    rig.controller->showOptions();
    EXPECT_TRUE(rig.controller->stateFlags().multiuserMode);
    EXPECT_TRUE(iso->stored().MultiuserMode);
}

}  // namespace

namespace {

// At its first size the dialog's groups stand in one column, their fields
// start in one column, and no group keeps a blank band under its rows.
TEST_F(SettingsFormTest, GroupsAndFieldsInColumnsWithoutBlankBands)
{
    Gui::TSettingsForm form(nullptr, true, settings);
    form.show();
    QCoreApplication::processEvents();
    // A widget's own x() and y() count from its parent, and these widgets have different parents,
    // so positions are compared in the form's coordinates.
    const auto at = [&form](const QWidget* w) { return w->mapTo(&form, QPoint(0, 0)); };
    const std::vector<QGroupBox*> groups = {form.settingsFrame->OptionsGroup, form.ProjectSettingsGroupBox,
                                            form.MultiuserSettingsGroupBox, form.ServicesGroupBox};
    for (QGroupBox* group : groups) {
        SCOPED_TRACE(group->title().toStdString());
        EXPECT_EQ(at(group).x(), at(groups.front()).x());
        EXPECT_EQ(at(group).x() + group->width(), at(groups.front()).x() + groups.front()->width());
        int bottom = 0;
        // Finds the lowest edge among the widgets not hidden within the form. A group from y 100
        // to 180 whose last row ends at 170 keeps 10 pixels and passes; one ending at 165 keeps 15
        // and fails.
        for (QWidget* child : group->findChildren<QWidget*>())
            if (child->isVisibleTo(&form) && child->parentWidget() != nullptr)
                bottom = std::max(bottom, at(child).y() + child->height());
        EXPECT_LE(at(group).y() + group->height() - bottom, 12);
    }
    // The multi-user folder field is left out: with the mode off it is hidden, and layouts give
    // hidden widgets no place.
    for (QWidget* field : std::initializer_list<QWidget*>{form.MasterProjectDir, form.TemplatesDir,
                                                          form.ServerProtocol, form.ServerHost})
        EXPECT_EQ(at(field).x(), at(form.settingsFrame->DatabasesPath).x()) << field->objectName().toStdString();
}

// Every folder row, the multiuser one shown too: the browse buttons are of
// one width and the folder fields end at one x.
TEST_F(SettingsFormTest, BrowseButtonsOfOneWidthAndFieldsEndingAtOneX)
{
    // Turns the third folder row visible; hidden, it would have no laid-out geometry to compare.
    settings.MultiuserMode = true;
    Gui::TSettingsForm form(nullptr, true, settings);
    form.show();
    QCoreApplication::processEvents();
    // Gives the x just past the widget's last pixel: a field at 120 with a width of 200 ends at
    // 320.
    const auto right = [&form](const QWidget* w) { return w->mapTo(&form, QPoint(w->width(), 0)).x(); };
    const QLineEdit* first = form.settingsFrame->DatabasesPath;
    const QPushButton* firstButton = form.settingsFrame->BrowseDatabasesFolder;
    const std::vector<std::pair<const QLineEdit*, const QPushButton*>> rows{
        {form.MasterProjectDir, form.BrowseMasterProjectDirButton},
        {form.TemplatesDir, form.BrowseTemplatesDirButton},
        {form.MultiuserDBDir, form.BrowseMultiuserDBDirButton}};
    for (const auto& [field, button] : rows) {
        SCOPED_TRACE(field->objectName().toStdString());
        ASSERT_TRUE(field->isVisible() && button->isVisible());
        EXPECT_EQ(button->width(), firstButton->width());
        EXPECT_EQ(right(button), right(firstButton));
        EXPECT_EQ(right(field), right(first));
    }
}

// Where the screen has room the dialog opens showing every group; it goes
// low enough to fit a screen of 600 pixels with its frame, its groups then
// scroll, never sideways, and OK and Cancel stay in view.
TEST_F(SettingsFormTest, ScrollsItsGroupsOnASmallScreenWithTheButtonsInView)
{
    // The multi-user row adds to the height, so the form is measured with it shown.
    settings.MultiuserMode = true;
    Gui::TSettingsForm form(nullptr, true, settings);
    auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("SettingsScroll"));
    ASSERT_NE(scroll, nullptr);
    form.show();
    // Shown, then grown to the groups as laid out, then the scroll bars.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_GE(scroll->viewport()->height(), scroll->widget()->sizeHint().height());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    // Keeps 36 pixels of the 600 for the window frame, so the form's own minimum may be 564 at
    // most.
    EXPECT_LE(form.minimumSizeHint().height() + 36, 600);
    // At its minimum height the groups no longer fit, which forces the vertical scroll bar to
    // appear.
    form.resize(form.minimumSizeHint());
    QCoreApplication::processEvents();
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    for (QPushButton* button : {form.OKBtn, form.CancelBtn})
        EXPECT_TRUE(TestSupport::wholeInView(button)) << button->text().toStdString();
}

}  // namespace

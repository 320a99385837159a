// The shell's service dialogs: templates, users, change log and online
// services. Transfers go through a fake client here
// (the real ones are tested against local servers in services/net/).

#include "gui/common/GuiTestSupport.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/main/ChangeLogForm.h"
#include "gui/main/OnlineServicesDialog.h"
#include "gui/main/TemplateDialogs.h"
#include "gui/main/UserManagerForm.h"
#include "shellservices/ProjectArchive.h"
#include "shellservices/TemplateManager.h"
#include "shellservices/UserManager.h"
#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/DocumentOpener.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"
#include "projectdb/MainDB.h"
#include "foundation/ZipTestSupport.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::TempFolder;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using App::ProjectSection;

// Answers message boxes from a queue (Yes when empty) and keeps their texts.
class Messages {
public:
    Messages()
    {
        // The lambda holds a pointer to this object, so the object must stay alive while it is
        // installed. The former presenter is kept for the destructor to put back. The box's first
        // argument and its buttons are ignored: only the text is recorded, and an answer is not
        // checked against the buttons offered.
        previous_ = Gui::setMessagePresenter([this](const std::string&, const std::string& text, Gui::MessageButtons) {
            texts.push_back(text);
            // A test that queues nothing agrees to whatever is asked, deletions and overwrites
            // included. To test a refusal, No must be queued before the call that asks.
            if (answers.empty())
                return Gui::MessageAnswer::Yes;
            const Gui::MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    // Puts the former presenter back, so that the lambda is not called on a destroyed object by a
    // later test.
    ~Messages() { Gui::setMessagePresenter(previous_); }
    Strings texts;
    std::deque<Gui::MessageAnswer> answers;

private:
    Gui::MessagePresenter previous_;
};

// Runs modal dialogs through a function instead of the user.
class Modal {
public:
    // The runner is process-wide. It stands in for the user from here until the destructor
    // restores the former one, so nested objects must end in reverse order, as block scope makes
    // them do.
    explicit Modal(Gui::ModalRunner runner) { previous_ = Gui::setModalRunner(std::move(runner)); }
    ~Modal() { Gui::setModalRunner(previous_); }

private:
    Gui::ModalRunner previous_;
};

// Reads a grid with the header counted as row 0: row 1 is the table's own row 0. The column comes
// before the row, the other way round from QTableWidget::item. A cell without an item reads as "",
// just like an item with empty text.
std::string cell(QTableWidget* grid, int column, int row)
{
    if (row == 0)
        return grid->horizontalHeaderItem(column) ? grid->horizontalHeaderItem(column)->text().toStdString() : "";
    QTableWidgetItem* item = grid->item(row - 1, column);
    return item ? item->text().toStdString() : std::string();
}

// Counts the header too, matching cell(): a grid with one blank row gives 2 and a grid with the
// header alone gives 1.
int gridRows(QTableWidget* grid)
{
    return grid->rowCount() + 1;
}

using GuiTest::waitUntil;

// Sets only the named sections to true; the others stay as a default-constructed template has
// them.
App::ProjectTemplate carrying(const std::string& name, std::initializer_list<ProjectSection> sections)
{
    App::ProjectTemplate t;
    t.name = name;
    for (const ProjectSection s : sections)
        t.sections[s] = true;
    return t;
}

class TemplateDialogsTest : public ::testing::Test {
protected:
    TempFolder temp;
    MarvolenProject project;
    // Built from the project and the folder, so both must be declared before it: members are
    // initialised in order of declaration and destroyed in reverse.
    Domain::TemplateManager manager{project, temp.str(), nullptr};
    Messages messages;
};

TEST_F(TemplateDialogsTest, EditorChecksInOrder)
{
    ASSERT_TRUE(manager.addTemplate(carrying("Taken", {ProjectSection::General})));
    Gui::TTemplateEditForm editor(nullptr, &manager);
    // The header and 15 sections; row 1 is the first section and row 15 the last.
    ASSERT_EQ(gridRows(editor.TemplateSections), 16);
    EXPECT_EQ(cell(editor.TemplateSections, 0, 1), "General");
    EXPECT_EQ(cell(editor.TemplateSections, 0, 15), "PlotEdit");

    // Empty name and no section: only the name is asked for.
    EXPECT_FALSE(editor.saveOnOk());
    EXPECT_EQ(messages.texts, Strings{"Please give the section a name."});

    // A taken name asks first; No keeps the dialog open.
    messages.texts.clear();
    editor.TemplateName->setText(QStringLiteral("Taken"));
    // The queued No is used up by this one question, so the next save falls back to Yes.
    messages.answers = {Gui::MessageAnswer::No};
    EXPECT_FALSE(editor.saveOnOk());
    EXPECT_EQ(messages.texts,
              Strings{"A template with the name \"Taken\" already exists, do you wish to overwrite it?"});

    // Yes, but no section ticked.
    messages.texts.clear();
    // The queue is empty, so the overwrite question gets its Yes and the check goes on to the
    // sections. That makes two texts: the question first, then the request for a section.
    EXPECT_FALSE(editor.saveOnOk());
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[1], "Please select at least one section.");

    messages.texts.clear();
    // All is clicked after None, so the sections end up ticked. The save below meets the overwrite
    // question once more, and the default Yes answers it.
    editor.NoneButton->click();
    editor.AllButton->click();
    EXPECT_TRUE(editor.saveOnOk());
    const auto list = manager.templates();
    // Still one template: the overwrite replaced "Taken" instead of adding a second one beside it.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].sections.at(ProjectSection::PlotEdit));
}

TEST_F(TemplateDialogsTest, EditingWithoutRenamingDoesNotAskAndRenamingReplaces)
{
    ASSERT_TRUE(manager.addTemplate(carrying("North", {ProjectSection::General})));
    ASSERT_TRUE(manager.addTemplate(carrying("South", {ProjectSection::Vessel})));
    {
        // Opened on an existing template, the editor starts with its name and ticks. Saving under
        // that same name is no clash, hence no question, although a template "North" exists.
        Gui::TTemplateEditForm editor(nullptr, manager.templates().at(0), &manager);
        EXPECT_EQ(editor.TemplateName->text().toStdString(), "North");
        EXPECT_TRUE(editor.sectionTicked(1));
        EXPECT_FALSE(editor.sectionTicked(2));
        // Section numbers follow the grid's rows from 1: 1 is General and 2 is Geodetic, which is
        // what the check of the final list looks for.
        editor.setSectionTicked(2, true);
        EXPECT_TRUE(editor.saveOnOk());
        EXPECT_TRUE(messages.texts.empty());
    }
    {
        Gui::TTemplateEditForm editor(nullptr, manager.templates().at(0), &manager);
        editor.TemplateName->setText(QStringLiteral("South"));
        // "South" belongs to another template, so this save asks once and the default Yes lets it
        // go on.
        EXPECT_TRUE(editor.saveOnOk());
        EXPECT_EQ(messages.texts.size(), 1u);
    }
    const auto list = manager.templates();
    // Two templates became one. It has South's name and North's sections: Geodetic, ticked in the
    // first block, is there, and South's own Vessel is gone.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "South");
    EXPECT_TRUE(list[0].sections.at(ProjectSection::Geodetic));
    EXPECT_FALSE(list[0].sections.at(ProjectSection::Vessel));
}

TEST_F(TemplateDialogsTest, ManagerWindowWithNoTemplatesDoesNothing)
{
    // The window takes ownership of its manager, so it gets one of its own on the same folder
    // instead of the fixture's member.
    auto owned = std::make_unique<Domain::TemplateManager>(project, temp.str(), nullptr);
    auto* form = new Gui::TTemplateManagerForm(nullptr, std::move(owned));
    // With no templates the list shows the header and one blank row. That row stands for no
    // template, so the selected index is -1 and the four buttons below must do nothing, not even
    // show a message.
    EXPECT_EQ(gridRows(form->TemplatesList), 2);
    EXPECT_EQ(cell(form->TemplatesList, 0, 1), "");
    EXPECT_EQ(form->selectedTemplate(), -1);
    EXPECT_TRUE(form->TemplatesList->selectedItems().isEmpty());  // no empty row stands selected
    form->EditTemplateButton->click();
    form->UpdateTemplateButton->click();
    form->DeleteTemplateButton->click();
    form->ApplyTemplateButton->click();
    EXPECT_TRUE(messages.texts.empty());
    delete form;
}

// The editor opens below the manager's title bar, not centred over it
// (which put a tall editor's title bar above a manager near the top).
TEST_F(TemplateDialogsTest, TheEditorOpensBelowTheManagersTitleBar)
{
    ASSERT_TRUE(manager.addTemplate(carrying("Alpha", {ProjectSection::General})));
    auto* form =
        new Gui::TTemplateManagerForm(nullptr, std::make_unique<Domain::TemplateManager>(project, temp.str(), nullptr));
    form->move(200, 0);
    std::vector<QPoint> opened;
    // Notes where each dialog stands at the moment it would be run, then rejects it, so neither
    // click saves a template.
    const Modal modal([&](QDialog& dialog) {
        opened.push_back(dialog.pos());
        return static_cast<int>(QDialog::Rejected);
    });
    form->NewTemplateButton->click();
    // Needs a selected template to open an editor. "Alpha" is the only one and is selected from
    // the start, so both clicks add a position.
    form->EditTemplateButton->click();
    // The manager was moved to (200, 0), so the editor stands 30 to the right and 30 down: 200 +
    // 30 and 0 + 30.
    EXPECT_EQ(opened, (std::vector<QPoint>{QPoint(230, 30), QPoint(230, 30)}));
    delete form;
}

TEST_F(TemplateDialogsTest, ManagerWindowListsDetailsAndDeletes)
{
    ASSERT_TRUE(manager.addTemplate(carrying("Alpha", {ProjectSection::General, ProjectSection::Map})));
    ASSERT_TRUE(manager.addTemplate(carrying("Beta", {ProjectSection::OBN})));
    // Even an empty file with the template extension is listed, named after the file without its
    // extension. It makes the third row: 1 header + 3 templates = 4 below.
    temp.file("Empty.mvtmpl", "");
    auto* form =
        new Gui::TTemplateManagerForm(nullptr, std::make_unique<Domain::TemplateManager>(project, temp.str(), nullptr));
    ASSERT_EQ(gridRows(form->TemplatesList), 4);
    EXPECT_EQ(cell(form->TemplatesList, 0, 1), "Alpha");
    // Indexes of templates start at 0 while rows count the header, so index 0 is row 1.
    EXPECT_EQ(form->selectedTemplate(), 0);
    // The header, General and Map: the details list the sections the selected template carries and
    // no others.
    EXPECT_EQ(gridRows(form->TemplateDetails), 3);
    EXPECT_EQ(cell(form->TemplateDetails, 0, 1), "General");
    EXPECT_EQ(cell(form->TemplateDetails, 0, 2), "Map");
    // A template file carrying no section: the header alone.
    form->selectRow(3);
    EXPECT_EQ(cell(form->TemplatesList, 0, 3), "Empty");
    EXPECT_EQ(gridRows(form->TemplateDetails), 1);

    form->selectRow(2);
    // Row 2 is "Beta". With no answer queued the question gets Yes, so the file goes from the
    // folder, the list shrinks from 4 rows to 3 and the selection returns to the first template.
    form->DeleteTemplateButton->click();
    EXPECT_EQ(messages.texts, Strings{"The template \"Beta\" will be deleted, are you sure?"});
    EXPECT_FALSE(fs::exists(temp.path("Beta.mvtmpl")));
    EXPECT_EQ(gridRows(form->TemplatesList), 3);
    EXPECT_EQ(form->selectedTemplate(), 0);
    delete form;
}

TEST(UserManagerFormTest, UsersLocksAndForcedUnlock)
{
    TempFolder temp;
    Messages messages;
    {
        // A folder without users shows one blank row. Edit and Delete have nobody to act on and
        // must stay silent, and there is no lock to force open.
        Gui::TUserManagerForm form(nullptr, temp.str());
        EXPECT_EQ(gridRows(form.UsersGrid), 2);
        EXPECT_EQ(cell(form.UsersGrid, 0, 1), "");
        EXPECT_FALSE(form.ForceUnlockButton->isEnabled());
        form.UserEditButton->click();
        form.UserDeleteButton->click();
        EXPECT_TRUE(messages.texts.empty());
    }
    // Works on the same folder as the window below, so it can prepare users and locks beforehand
    // and later check what the window's buttons really stored.
    Domain::UserManager users(temp.str());
    ASSERT_TRUE(users.addUser(Domain::User("ben")));
    ASSERT_TRUE(users.addUser(Domain::User("anna")));
    const std::string a = temp.file("A.mvprj", "x");
    const std::string b = temp.file("B.mvprj", "x");
    ASSERT_TRUE(users.lockFile(a, "ben"));
    ASSERT_TRUE(users.lockFile(b, "ben"));

    Gui::TUserManagerForm form(nullptr, temp.str());
    ASSERT_EQ(gridRows(form.UsersGrid), 3);
    // The grid is sorted by name: "ben" was added first but stands in row 2.
    EXPECT_EQ(cell(form.UsersGrid, 0, 1), "anna");
    EXPECT_EQ(cell(form.UsersGrid, 1, 1), "");
    // The star marks the user who holds locks; the same column is blank for anna, who has none.
    EXPECT_EQ(cell(form.UsersGrid, 1, 2), "*");
    // anna: no locks, one empty row.
    EXPECT_EQ(gridRows(form.FileLocksGrid), 2);
    EXPECT_FALSE(form.ForceUnlockButton->isEnabled());

    form.selectUser(2);
    ASSERT_EQ(gridRows(form.FileLocksGrid), 3);
    // The lock is shown under the file's canonical path, so the expected value is made canonical
    // too; with a symbolic link in the temporary folder's path the plain text would differ.
    EXPECT_EQ(cell(form.FileLocksGrid, 0, 1), fs::canonical(a).string());
    EXPECT_EQ(form.selectedLock(), 0);
    EXPECT_TRUE(form.ForceUnlockButton->isEnabled());

    // Deleting a user who holds locks is refused by the database.
    messages.answers = {Gui::MessageAnswer::Yes};
    // The Yes passes the confirmation but the deletion still fails, so two texts appear: the
    // question and the refusal. Both users must remain.
    form.UserDeleteButton->click();
    EXPECT_EQ(users.users().size(), 2u);
    ASSERT_EQ(messages.texts.size(), 2u);

    messages.texts.clear();
    form.selectUser(2);
    messages.answers = {Gui::MessageAnswer::No};
    form.ForceUnlockButton->click();
    // users() counts from 0, so ben in grid row 2 is entry 1. After No both of his locks are still
    // there.
    EXPECT_EQ(users.locksOfUser(form.users()[1]).size(), 2u);
    messages.answers = {Gui::MessageAnswer::Yes};
    // Yes releases the selected lock only: ben goes from two locks to one.
    form.ForceUnlockButton->click();
    EXPECT_EQ(users.locksOfUser(form.users()[1]).size(), 1u);
}

TEST(UserManagerFormTest, LockTimeAtMidnightShowsTheDateAlone)
{
    // A date alone is a whole number of days, so adding 0.5 gives noon of the same day.
    const double midnight = Utils::encodeDate(2026, 3, 4);
    const std::string dateOnly = Gui::TUserManagerForm::lockTimeText(midnight);
    const std::string withTime = Gui::TUserManagerForm::lockTimeText(midnight + 0.5);
    EXPECT_NE(dateOnly, withTime);
    // rfind with position 0 can match only at the very start, so this checks that the text with
    // the time begins with the date text.
    EXPECT_EQ(withTime.rfind(dateOnly, 0), 0u) << withTime;
    EXPECT_EQ(dateOnly.find(':'), std::string::npos);
}

TEST(UserManagerFormTest, NewUserThroughTheInputDialog)
{
    TempFolder temp;
    Messages messages;
    Gui::TUserManagerForm form(nullptr, temp.str());
    // Plays the user: types a name into the first edit field of the dialog and accepts it. The
    // apostrophe is also SQL's string delimiter, so the name comes back whole only if it is stored
    // as a value and not pasted into a statement.
    Modal modal([](QDialog& dialog) {
        auto edits = dialog.findChildren<QLineEdit*>();
        if (!edits.empty())
            edits.front()->setText(QStringLiteral("O'Brien"));
        return int(QDialog::Accepted);
    });
    form.UserCreateButton->click();
    ASSERT_EQ(form.users().size(), 1u);
    EXPECT_EQ(form.users()[0].name, "O'Brien");
    EXPECT_EQ(cell(form.UsersGrid, 0, 1), "O'Brien");
}

TEST(ChangeLogFormTest, VersionsRangesNamesAndTimes)
{
    TempFolder temp;
    const std::string db = temp.path("Job.db");
    {
        // Scoped so that the database is closed again before the window opens the same file.
        DB::MainDB main(db, DB::SQLite::ReadWrite);
        ASSERT_FALSE(main.hasErrors()) << main.errorsText();
        auto add = [&](int version, ProjectSection section, const std::string& name, double dt) {
            App::ProjectParmChange c;
            c.project_section = section;
            c.version = version;
            c.parm_name = name;
            c.old_val = "1";
            c.new_val = "2";
            c.username = "ann";
            c.dt = dt;
            ASSERT_TRUE(main.projectParmChangeDao->insert(c));
        };
        // One change for each of the versions 1, 2 and 3, so the number of changes shown tells
        // which versions are in range. The times are days with a fraction, .5 being noon; the 0.0
        // of version 2 stands for no time.
        add(1, ProjectSection::Geometry, "line_azimuth", 46000.5);
        add(2, ProjectSection::Vessel, "source_count", 0.0);
        add(3, ProjectSection::General, "survey_type", 46001.25);
    }
    auto* form = new Gui::TChangeManagerForm(nullptr, {1, 2, 3}, temp.str(), db, "Job");
    EXPECT_EQ(form->Header->text().toStdString(), "Project: Job");
    EXPECT_FALSE(form->Version2->isEnabled());
    EXPECT_TRUE(form->ReportsButton->isVisibleTo(form));
    // At first only the version at index 0 is shown, which is version 1 with its single change.
    ASSERT_EQ(form->changes().size(), 1u);
    // The stored name is "line_azimuth"; the grid shows its underscore as a space.
    EXPECT_EQ(cell(form->ChangesGrid, 2, 1), "line azimuth");
    EXPECT_EQ(cell(form->ChangesGrid, 1, 1), "Geometry");
    EXPECT_FALSE(cell(form->ChangesGrid, 6, 1).empty());
    EXPECT_EQ(cell(form->ChangesGrid, 0, 0), "Version");

    form->ShowVersion2->setChecked(true);
    EXPECT_TRUE(form->Version2->isEnabled());
    // Indexes start at 0, so this picks version 2 and the range runs from 1 to 2: two changes.
    form->Version2->setCurrentIndex(1);
    ASSERT_EQ(form->changes().size(), 2u);
    // Version 2 comes before version 1 in the grid. Its change has no time, which the next check
    // relies on.
    EXPECT_EQ(form->cellText(0, 1), "2");
    EXPECT_EQ(form->cellText(6, 1), "");  // no time stamp
    EXPECT_EQ(form->cellText(0, 3), "");  // beyond the changes

    // The reversed range shows the same.
    const auto forward = form->changes();
    // Goes through the range 3 to 1 first. The list then really changes to three entries before
    // the range 2 to 1 is compared with the stored one, so a list that was not reloaded would be
    // noticed.
    form->Version->setCurrentIndex(2);
    form->Version2->setCurrentIndex(0);
    ASSERT_EQ(form->changes().size(), 3u);
    form->Version->setCurrentIndex(1);
    form->Version2->setCurrentIndex(0);
    EXPECT_EQ(form->changes(), forward);
    // Two changes and the header: this grid adds no blank row.
    EXPECT_EQ(gridRows(form->ChangesGrid), 3);

    form->Version->setCurrentIndex(2);
    // Unticking drops the second version from the range, though its box still stands at version 1.
    // Version 3 alone is left, with one change.
    form->ShowVersion2->setChecked(false);
    EXPECT_EQ(form->changes().size(), 1u);
    delete form;

    // A database that cannot be opened: an empty grid.
    auto* none = new Gui::TChangeManagerForm(nullptr, {1}, temp.str(), temp.path("none.db"), "Job");
    EXPECT_EQ(gridRows(none->ChangesGrid), 1);
    delete none;
}

namespace ChangeLogReportTests {

// Takes the place of the desktop's opener: it records each target, also when told to fail, and
// returns the result the test has set.
class OpenerRecorder : public Utils::DocumentOpener {
public:
    bool open(const std::string& target, const std::string&) override
    {
        opened.push_back(target);
        return succeed;
    }
    std::vector<std::string> opened;
    bool succeed = true;
};

// The report names the versions in ascending order, keeps the chosen order
// in its file name, is landscape, cuts long values and is opened; a report
// that cannot be written or opened gives the error box.
TEST(ChangeLogFormTest, CreateReportWritesAndOpensTheLandscapePdf)
{
    TempFolder temp;
    const std::string db = temp.path("Job.db");
    {
        DB::MainDB main(db, DB::SQLite::ReadWrite);
        ASSERT_FALSE(main.hasErrors()) << main.errorsText();
        // Version 2 has no change here, so the range from 3 to 1 gives two lines.
        for (int version : {1, 3}) {
            App::ProjectParmChange c;
            c.project_section = ProjectSection::Geometry;
            c.version = version;
            c.parm_name = "line_azimuth";
            c.old_val = "1";
            // Longer than the report allows: of the 30 characters the text check below expects 22
            // followed by "...".
            c.new_val = std::string(30, 'x');
            c.username = "ann";
            c.dt = 0.0;
            ASSERT_TRUE(main.projectParmChangeDao->insert(c));
        }
    }
    auto opener = std::make_shared<OpenerRecorder>();
    // Shared, because the test keeps its own pointer to read the recorded targets and to switch
    // the result while the opener is installed.
    Utils::setDocumentOpener(opener);
    auto* form = new Gui::TChangeManagerForm(nullptr, {1, 2, 3}, temp.str(), db, "Job");
    form->ShowVersion2->setChecked(true);
    // The range is chosen backwards, 3 to 1. The file name keeps that order (V3_V1), while the
    // heading inside reads from version 1 to version 3.
    form->Version->setCurrentIndex(2);
    form->Version2->setCurrentIndex(0);
    ASSERT_EQ(form->changes().size(), 2u);
    {
        GuiTest::MessageRecorder messages;
        form->ReportsButton->click();
        EXPECT_TRUE(messages.messages.empty());
    }
    const std::string path = temp.path("Job_changes_V3_V1.pdf");
    EXPECT_EQ(opener->opened, std::vector<std::string>{path});
    ASSERT_TRUE(std::filesystem::exists(path));
    // The content checks need the pdftotext command and are left out where it is not installed;
    // that the report was written and opened has been checked by then.
    if (!TestSupport::commandOutput("command -v pdftotext").empty()) {
        const std::string text = TestSupport::commandOutput("pdftotext -layout '" + path + "' -");
        EXPECT_NE(text.find("Marvolen Changelog - Project:Job"), std::string::npos) << text;
        EXPECT_NE(text.find("Changes between version 1 and version 3"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(22, 'x') + "..."), std::string::npos) << text;
        EXPECT_NE(text.find("line azimuth"), std::string::npos) << text;
        const std::string info = TestSupport::commandOutput("pdfinfo '" + path + "'");
        // A4 in points with the long side first, which is what makes the page landscape.
        EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
        // The lines' page, then the page the closing page break starts.
        const std::size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        // "Pages:" has 6 characters, so the number is read from just behind it; stoi skips the
        // blanks in between.
        EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2) << info;
    }

    // Written, but nothing on the desktop opens PDF files: said so, with
    // the report's path.
    opener->succeed = false;
    {
        GuiTest::MessageRecorder messages;
        form->createReport();
        EXPECT_EQ(messages.messages, std::vector<std::string>{"Warning|Unable to open the change log report:\n\n" + path +
                                                              "\n\nNo program is set up on this desktop to open PDF "
                                                              "files."});
    }
    opener->succeed = true;
    // The folder does not exist, so writing fails. The opener was set to succeed again just above,
    // so the message can only come from the writing.
    auto* lost = new Gui::TChangeManagerForm(nullptr, {1}, temp.path("no/folder"), db, "Job");
    {
        GuiTest::MessageRecorder messages;
        lost->createReport();
        EXPECT_EQ(messages.messages, std::vector<std::string>{"Error|Failed to write report - file still open?"});
    }
    delete lost;
    delete form;
    // The opener is process-wide; without this reset later tests would go on using the recorder.
    Utils::setDocumentOpener(nullptr);
}

}  // namespace ChangeLogReportTests

// Uploads that succeed at once, reporting 0, 50 and 100 per cent.
class FakeTransfer : public App::FTP {
public:
    std::vector<std::string> uploaded;
    bool fail = false;
    // While set, an upload stops at 50 per cent and stays open until disconnect() ends it, which
    // gives a test time to abort.
    bool hold = false;

    void setConnectionDetails(const App::FTPConnectionDetails&) override {}
    void setNonBlocking(bool) override {}
    bool connect() override { return true; }
    void disconnect() override
    {
        // Ends a held upload the way an abort does: result 4, where a completed one gives 1 or 2.
        // The flag is cleared before finishing, so a further disconnect() during the finish does
        // not end the operation a second time.
        if (hold && currentOperation == 1) {
            hold = false;
            finishOperation(1, 4);
        }
    }
    bool isConnected() const override { return false; }
    std::string currentDirectory() override { return "/"; }
    bool openDirectory() override { return true; }
    bool makeDirectory(const std::string&) override { return true; }
    bool startUpload(const std::string& local, const std::string&) override
    {
        uploaded.push_back(local);
        // Runs from the event loop, after startUpload() has returned true, as with a real
        // transfer. A test therefore has to process events, as waitUntil does, and this object
        // must outlive the timer.
        QTimer::singleShot(0, [this] {
            reportProgress(0);
            reportProgress(50);
            if (hold)
                return;
            reportProgress(100);
            // The error is added before the operation is finished, so its text is there when the
            // end is handled.
            if (fail)
                addError("Error 67: Login denied");
            finishOperation(1, fail ? 2 : 1);
        });
        return true;
    }
    bool resumeUpload(const std::string&, const std::string&, std::int64_t) override { return false; }
    bool renameFile(const std::string&, const std::string&, bool, std::string&) override { return true; }
    bool deleteFile(const std::string&, std::string&) override { return true; }
    // Makes a failed upload count as a refused login, on which the dialog forgets the session
    // password.
    bool loginRefused() const override { return fail; }
};

class OnlineServicesTest : public ::testing::Test {
protected:
    TempFolder temp;
    Messages messages;
    Gui::OnlineServicesDialogParms parms;
    std::unique_ptr<Gui::TOnlineServicesDialog> dialog;
    // Only observes: the dialog owns the client, so the pointer is good for as long as the dialog
    // lives.
    FakeTransfer* transfer = nullptr;
    std::vector<int> progress;

    void SetUp() override
    {
        // The project's files and its output folder are put on disk first, as the tests compress
        // them.
        fs::create_directories(temp.path("Alpha/Output/Version_1"));
        temp.file("Alpha/Alpha.mvprj", "[x]\n");
        temp.file("Alpha/Alpha.gpf", "gpf");
        parms.projectFiles.projectName = "Alpha";
        parms.projectFiles.projectFiles = {temp.path("Alpha/Alpha.mvprj"), temp.path("Alpha/Alpha.gpf")};
        parms.companyName = "CON";
        parms.uploadFolder = temp.path("Alpha/Upload");
        parms.masterProjectsFolder = temp.path("Projects");
        parms.versionOutputFolders = {temp.path("Alpha/Output/Version_1")};
        parms.settingsPath = temp.file("marvolen.ini", "[FILE_SERVER]\nSupportEmail=help@example.org\n");
        dialog = std::make_unique<Gui::TOnlineServicesDialog>(nullptr, parms);
        auto fake = std::make_unique<FakeTransfer>();
        transfer = fake.get();
        dialog->setTransferClient(std::move(fake));
        // Connected after the dialog is built, so the bar's starting value is not in the list; a
        // test that needs it has to add it.
        QObject::connect(dialog->ProgressBar, &QProgressBar::valueChanged,
                         [this](int value) { progress.push_back(value); });
    }
};

TEST_F(OnlineServicesTest, CompressNamesTheArchiveAfterTheCompany)
{
    // The name is framed by underscores. Another one joins it to the project, so "_CON_" + "_" +
    // "Alpha" gives the double underscore in "_CON__Alpha.zip".
    EXPECT_EQ(dialog->companyFileName(), "_CON_");
    dialog->compressProject();
    // The work goes on after the call has returned. Until it ends the dialog is busy and cannot be
    // closed with its button.
    EXPECT_TRUE(dialog->isBusy());
    EXPECT_FALSE(dialog->CloseButton->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    const std::string archive = parms.uploadFolder + "/_CON__Alpha.zip";
    EXPECT_TRUE(fs::exists(archive));
    EXPECT_NE(dialog->logText().find("Compressing project file to zip file:\n    " + archive), std::string::npos);
    EXPECT_NE(dialog->logText().find("Zip file successfully created."), std::string::npos);
    EXPECT_TRUE(transfer->uploaded.empty());
    // Finished: the bar is full, and back at 0 once its 2.5 s are over.
    EXPECT_EQ(dialog->ProgressBar->value(), 100);
    QElapsedTimer waited;
    waited.start();
    // The bar is reset by a timer, so events must be processed while waiting; 2700 ms leaves a
    // margin of 200 ms over the 2.5 s.
    while (waited.elapsed() < 2700)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(dialog->ProgressBar->value(), 0);

    dialog->CompanyName->setText(QString());
    // Without a company name nothing starts: the message is there as soon as the call returns.
    dialog->compressProject();
    EXPECT_EQ(messages.texts, Strings{"Please enter a company name."});
}

TEST_F(OnlineServicesTest, ThreeUploadsReportOverallProgressThenTheSupportAddress)
{
    const Strings files = {temp.file("a.zip", "a"), temp.file("b.zip", "b"), temp.file("c.zip", "c")};
    progress.push_back(dialog->ProgressBar->value());
    dialog->uploadPaths(files);
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    EXPECT_EQ(transfer->uploaded, files);
    // 0, 16, 33 | 33, 49, 66 | 66, 82, 99, then 100 at the end.
    std::vector<int> steps;
    // Neighbouring equal values are dropped: the end of one file and the start of the next give
    // the same number, such as 33 and 33.
    for (int p : progress) {
        if (steps.empty() || steps.back() != p)
            steps.push_back(p);
    }
    // The start of a file and its own share are each cut to whole numbers: half of the second file
    // is 33 + 16 = 49, not 150 / 3 = 50. The third file ends at 66 + 33 = 99, so the 100 has to be
    // set at the end.
    EXPECT_EQ(steps, (std::vector<int>{0, 16, 33, 49, 66, 82, 99, 100}));
    // One message for the whole sequence, not one for each file. Its address comes from the
    // settings file the fixture wrote.
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Please email help@example.org to advise of the file upload.\n\nInclude brief "
                                 "details of the issue and the name of the project.");
    EXPECT_EQ(dialog->logText().find("Upload failed"), std::string::npos);
}

TEST_F(OnlineServicesTest, FailedOrAbortedUploadStopsTheSequence)
{
    transfer->fail = true;
    // Gives the refusal something to clear; otherwise the check for an empty password below would
    // prove nothing.
    App::setSessionPassword(1, "wrong");
    dialog->uploadPaths({temp.file("a.zip", "a"), temp.file("b.zip", "b")});
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    // The second file is not started after the first has failed.
    EXPECT_EQ(transfer->uploaded.size(), 1u);
    // A refused password is forgotten, to be asked again.
    EXPECT_EQ(App::sessionPassword(1), "");
    EXPECT_EQ(messages.texts, Strings{"Upload failed: Error 67: Login denied\n"});

    // A deleted archive: the client's own text.
    messages.texts.clear();
    // Switched off so that the failure below comes from the missing file and not from the fake.
    transfer->fail = false;
    const std::string gone = temp.path("gone.zip");
    dialog->uploadPaths({gone});
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Upload failed: Cannot find file: \n    " + gone + "\n");

    // Abort: no further file, no closing information.
    messages.texts.clear();
    transfer->hold = true;
    dialog->uploadPaths({temp.file("c.zip", "c"), temp.file("d.zip", "d")});
    EXPECT_TRUE(dialog->AbortButton->isEnabled());
    messages.answers = {Gui::MessageAnswer::Yes};
    // a.zip was the first upload, and gone.zip never reached startUpload(), so c.zip makes the
    // count 2. It stays at 2 after the abort because d.zip is not started.
    ASSERT_TRUE(waitUntil([&] { return transfer->uploaded.size() == 2; }));
    dialog->abortTransfer();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    EXPECT_EQ(transfer->uploaded.size(), 2u);
    // The question is the only message: an abort by the user is noted in the log but not reported
    // as a failure.
    EXPECT_EQ(messages.texts, Strings{"Abort file transfer?"});
    EXPECT_NE(dialog->logText().find("User aborted upload."), std::string::npos);
}

TEST_F(OnlineServicesTest, UncompressAsksBeforeReplacingAndOffersTheProject)
{
    MarvolenProject project;
    project.project_file_path = temp.path("Alpha/Alpha.mvprj");
    // Replaces the fixture's stub with a properly saved project before it is packed.
    ASSERT_TRUE(MarvolenProjectManager().save(project));
    App::ProjectArchiveParms archiveParms;
    archiveParms.files = parms.projectFiles;
    archiveParms.uploadFolder = temp.str();
    const std::string archive = temp.path("Alpha.zip");
    ASSERT_TRUE(App::ProjectArchiver().compress(archiveParms, archive, nullptr));

    const std::string target = temp.path("Received");
    dialog->CompressedProject->setText(QString::fromStdString(archive));
    dialog->TargetDir->setText(QString::fromStdString(target));
    dialog->AutoOpen->setChecked(false);
    dialog->uncompressProject();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    // The target folder is new, so there is nothing to replace and no question.
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_NE(dialog->logText().find("Extracted file: Alpha.mvprj"), std::string::npos);
    std::string open;
    // With AutoOpen unticked no project is offered, though one was extracted.
    EXPECT_FALSE(dialog->projectToOpen(open));

    // Again over the same files: asked once; No writes nothing.
    TestSupport::TempFolder scratch;
    // Makes the file differ from the archive's copy, so its content tells whether it was written
    // again.
    std::ofstream(target + "/Alpha.gpf") << "changed";
    messages.answers = {Gui::MessageAnswer::No};
    dialog->uncompressProject();
    ASSERT_EQ(messages.texts.size(), 1u);
    // Both files of the first extraction, Alpha.mvprj and Alpha.gpf, are in the way; they share
    // one question.
    EXPECT_NE(messages.texts[0].find("replace 2 files"), std::string::npos);
    EXPECT_EQ(TestSupport::bytesOf(target + "/Alpha.gpf"), "changed");

    messages.texts.clear();
    messages.answers = {Gui::MessageAnswer::Yes};
    dialog->AutoOpen->setChecked(true);
    dialog->uncompressProject();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    // The archive's content is back, which shows that Yes did replace the changed file.
    EXPECT_EQ(TestSupport::bytesOf(target + "/Alpha.gpf"), "gpf");
    ASSERT_TRUE(dialog->projectToOpen(open));
    EXPECT_EQ(open, target + "/Alpha.mvprj");
}

// A damaged entry over a file the planner already has: the file stays, and
// the log and a warning name the entry, as they name the entries refused
// for their names.
TEST_F(OnlineServicesTest, UncompressTellsWhichEntriesFailedAndKeepsTheirFiles)
{
    const std::string archive = temp.path("Damaged.zip");
    // One sound entry, one to be damaged and one whose name climbs out of the target folder. The
    // text of Beta.gpf must lie in the archive uncompressed, as it is searched for there.
    ZipTestSupport::makeZip(archive, {{"Beta.mvprj", "[x]\n"}, {"Beta.gpf", "DAMAGED-GPF", 0}, {"../up.txt", "x"}});
    std::string bytes = TestSupport::bytesOf(archive);
    // Changes one byte of the data and leaves the checksum stored in the archive alone, so the two
    // no longer match.
    bytes[bytes.find("DAMAGED-GPF")] = 'X';
    ZipTestSupport::writeFile(archive, bytes);

    const std::string target = temp.path("Received");
    fs::create_directories(target);
    std::ofstream(target + "/Beta.gpf") << "the planner's gpf";
    dialog->CompressedProject->setText(QString::fromStdString(archive));
    dialog->TargetDir->setText(QString::fromStdString(target));
    dialog->AutoOpen->setChecked(false);
    messages.answers = {Gui::MessageAnswer::Yes};  // replace the existing file
    dialog->uncompressProject();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    // Yes allowed the replacement, but the damaged data must not cost the planner the existing
    // file.
    EXPECT_EQ(TestSupport::bytesOf(target + "/Beta.gpf"), "the planner's gpf");
    const std::string failed = "Not extracted: Beta.gpf (its checksum does not match: the data is damaged)";
    const std::string skipped = "Skipped: ../up.txt (its name leads outside the target folder)";
    // The sound entry is extracted all the same; the two bad ones do not stop it.
    EXPECT_NE(dialog->logText().find("Extracted file: Beta.mvprj"), std::string::npos);
    EXPECT_NE(dialog->logText().find(failed), std::string::npos);
    EXPECT_NE(dialog->logText().find(skipped), std::string::npos);
    ASSERT_EQ(messages.texts.size(), 2u);  // the replace question, then the warning
    // Damaged and skipped entries are counted together, 1 + 1 = 2, and listed one to a line with
    // the damaged one first.
    EXPECT_EQ(messages.texts[1], "2 entries of the archive could not be extracted; files of the same name in the "
                                 "target folder were left as they were:\n\n" + failed + "\n" + skipped);
}

// An archive that is refused whole says why, in the log and a warning.
TEST_F(OnlineServicesTest, UncompressSaysWhyNothingWasExtracted)
{
    const std::string archive = temp.file("Broken.zip", "no zip at all");
    dialog->CompressedProject->setText(QString::fromStdString(archive));
    dialog->TargetDir->setText(QString::fromStdString(temp.path("Received")));
    dialog->AutoOpen->setChecked(false);
    dialog->uncompressProject();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    const std::string said = "The archive cannot be unpacked (the archive cannot be opened): nothing was extracted.";
    // The same sentence goes into the box and the log. No replace question comes before it, as the
    // target folder does not exist.
    EXPECT_EQ(messages.texts, Strings{said});
    EXPECT_NE(dialog->logText().find(said), std::string::npos);
}

TEST(OnlineServicesAccountTest, PasswordAskedOnceAndNeverStored)
{
    TempFolder temp;
    Messages messages;
    Gui::OnlineServicesDialogParms parms;
    parms.projectFiles.projectName = "Alpha";
    parms.uploadFolder = temp.path("Upload");
    parms.settingsPath = temp.file("marvolen.ini", "");
    {
        // No account: said so, nothing asked.
        Gui::TOnlineServicesDialog dialog(nullptr, parms);
        dialog.uploadPaths({temp.file("a.zip", "a")});
        EXPECT_FALSE(dialog.isBusy());
        ASSERT_EQ(messages.texts.size(), 1u);
        // Compares the beginning of the message only.
        EXPECT_EQ(messages.texts[0].rfind("No file server is set up", 0), 0u);
    }
    App::FTPConnectionDetails account;
    account.accountKind = 1;
    account.host = "127.0.0.1";
    account.port = 1;
    account.user = "planner";
    account.hostKey = "SHA256:5wmEJVz6ETf7wXil3eKspSU7nXVmL69gL3TIUTOo7P0";
    App::writeFileServerAccount(account, parms.settingsPath);
    // The session password belongs to the process, so one left by another test would keep the
    // question from being asked.
    App::setSessionPassword(1, "");

    int asked = 0;
    // Counts only input dialogs, which here ask for the password, and rejects other dialogs. The
    // echo mode check makes sure that the typed text is hidden.
    Modal modal([&](QDialog& dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
            ++asked;
            EXPECT_EQ(input->textEchoMode(), QLineEdit::Password);
            input->setTextValue(QStringLiteral("typed-secret"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    messages.texts.clear();
    const std::string gone = temp.path("gone.zip");
    // Each pass has a dialog of its own, so the second can get the password only from the session.
    // The missing file ends the upload with an error that is no refused login, so the password is
    // kept.
    for (int run = 0; run < 2; ++run) {
        Gui::TOnlineServicesDialog dialog(nullptr, parms);
        dialog.uploadPaths({gone});
        ASSERT_TRUE(waitUntil([&] { return !dialog.isBusy(); }));
        // Kept in memory for the program's life (no login was refused).
        EXPECT_EQ(App::sessionPassword(1), "typed-secret");
    }
    EXPECT_EQ(asked, 1);
    // One failure for each pass; the password question goes through the modal runner and is not
    // among these texts.
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], "Upload failed: Cannot find file: \n    " + gone + "\n");
    // The account itself was written to this file, so it is the place where a stored password
    // would show up.
    EXPECT_EQ(TestSupport::bytesOf(parms.settingsPath).find("typed-secret"), std::string::npos);
}

}  // namespace

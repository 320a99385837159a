// The shell's service dialogs on fixture data, for ui_shots.

#include "MainDialogShots.h"

#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "gui/main/ChangeLogForm.h"
#include "gui/main/OnlineServicesDialog.h"
#include "gui/main/TemplateDialogs.h"
#include "gui/main/UserManagerForm.h"
#include "gui/main/WebUpdateForm.h"
#include "shellservices/TemplateManager.h"
#include "shellservices/UserManager.h"
#include "project/MarvolenProject.h"
#include "projectdb/MainDB.h"

#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

#include <fstream>
#include <memory>

namespace {

// Builds a template in memory with the given name and switches on just the sections listed. The
// others keep what a default-constructed template holds, and listing a section twice changes
// nothing.
App::ProjectTemplate carrying(const std::string& name, std::initializer_list<App::ProjectSection> sections)
{
    App::ProjectTemplate t;
    t.name = name;
    for (const App::ProjectSection s : sections)
        t.sections[s] = true;
    return t;
}

}  // namespace

// Each block below is a scope of its own, so its dialogs and managers are gone before the next
// block starts. The blocks share the data folder, and their order matters there: the mkpath for
// Templates also creates the data folder as a parent, and the later blocks write files straight
// into it with streams, which create no folders.
void mainDialogShots(const ShotFunction& shot, const QString& dataFolder)
{
    const std::string data = dataFolder.toStdString();
    MarvolenProject project;

    // Templates.
    {
        const std::string folder = data + "/Templates";
        QDir().mkpath(QString::fromStdString(folder));
        // This manager fills the folder and later serves the editor. The form gets a second
        // manager that it owns, and the two have only the project and the folder in common, so the
        // templates are added before the second one is made.
        Domain::TemplateManager setup(project, folder, nullptr);
        setup.addTemplate(carrying("North Sea 3D", {App::ProjectSection::Geodetic, App::ProjectSection::BinningGrid,
                                                    App::ProjectSection::Vessel, App::ProjectSection::Output}));
        setup.addTemplate(carrying("OBN defaults", {App::ProjectSection::OBN, App::ProjectSection::Map}));
        auto* manager = new Gui::TTemplateManagerForm(
            nullptr, std::make_unique<Domain::TemplateManager>(project, folder, nullptr));
        shot(manager, "template_manager");
        // Index 0 needs at least one template in the list. The editor is handed a pointer to setup
        // and, being declared after it, is destroyed before it.
        Gui::TTemplateEditForm editor(nullptr, setup.templates().at(0), &setup);
        shot(&editor, "template_editor");
        // The form has no parent that would free it, so it is deleted by hand, and its own manager
        // goes with it.
        delete manager;
    }

    // Users and locks.
    {
        const std::string folder = data + "/Multiuser";
        Domain::UserManager users(folder);
        // The apostrophe in the third name puts a character that needs quoting in many text
        // formats through both storing and display.
        for (const char* name : {"anna", "ben", "O'Brien"})
            users.addUser(Domain::User(name));
        const std::string a = data + "/North_Sea_2027.mvprj";
        const std::string b = data + "/Barents_OBN.mvprj";
        // Each temporary stream closes at the end of its statement, so both files are on disk
        // before they are locked.
        std::ofstream(a) << "x";
        std::ofstream(b) << "x";
        users.lockFile(a, "ben");
        users.lockFile(b, "ben");
        // The form is given the folder and not the users object, so users and locks have to be in
        // place before it is built.
        Gui::TUserManagerForm form(nullptr, folder);
        form.selectUser(3);
        shot(&form, "user_manager");
    }

    // Change log.
    {
        const std::string db = data + "/North_Sea_2027.db";
        {
            // The inner scope destroys this database object before the form below is given the
            // same file by its path.
            DB::MainDB main(db, DB::SQLite::ReadWrite);
            const struct {
                int version;
                App::ProjectSection section;
                const char* name;
                const char* oldValue;
                const char* newValue;
            } rows[] = {
                {2, App::ProjectSection::Geometry, "sail_line_azimuth", "90", "92.5"},
                {2, App::ProjectSection::ShotPoints, "shot_point_interval", "25", "18.75"},
                {1, App::ProjectSection::Vessel, "source_count", "2", "3"},
                {1, App::ProjectSection::General, "survey_type", "3D", "3D Segmented"},
                {1, App::ProjectSection::Geometry, "polyfile_parms_data_file_path",
                 "/home/anna/Projects/North_Sea_2027/Input/perimeter_v1.csv",
                 "/home/anna/Projects/North_Sea_2027/Input/perimeter_v2.csv"},
            };
            // With the day as the unit, 0.4 is 09:36 and each step of 0.05 adds 72 minutes, so the
            // five rows run from 09:36 to 14:24 in array order.
            double time = Utils::encodeDate(2027, 3, 4) + 0.4;
            for (const auto& r : rows) {
                App::ProjectParmChange c;
                c.version = r.version;
                c.project_section = r.section;
                c.parm_name = r.name;
                c.old_val = r.oldValue;
                c.new_val = r.newValue;
                c.username = "anna";
                c.dt = time;
                time += 0.05;
                main.projectParmChangeDao->insert(c);
            }
        }
        auto* form = new Gui::TChangeManagerForm(nullptr, {1, 2}, data, db, "North_Sea_2027");
        form->ShowVersion2->setChecked(true);
        form->Version2->setCurrentIndex(1);
        shot(form, "change_log");
        delete form;
    }

    // Online services, both tabs.
    {
        Gui::OnlineServicesDialogParms parms;
        parms.projectFiles.projectName = "North_Sea_2027";
        parms.companyName = "ZELK Geo";
        parms.uploadFolder = data + "/Upload";
        parms.masterProjectsFolder = data + "/Projects";
        Gui::TOnlineServicesDialog dialog(nullptr, parms);
        shot(&dialog, "online_services");
        // The same dialog serves both pictures, so the fields of the second tab are filled only
        // after the first has been taken.
        dialog.ModeTabSet->setCurrentIndex(1);
        dialog.CompressedProject->setText(QString::fromStdString(data + "/Downloads/ZELK_Geo_North_Sea_2027.zip"));
        dialog.TargetDir->setText(QString::fromStdString(data + "/Projects/ZELK_Geo_North_Sea_2027"));
        dialog.AutoOpen->setChecked(true);
        shot(&dialog, "online_services_uncompress");

        QInputDialog password;
        password.setWindowTitle(QStringLiteral("File Server Password"));
        password.setLabelText(QStringLiteral("Password of planner on files.example.org:"));
        // The echo mode makes the picture show mask characters in place of the text set below.
        password.setTextEchoMode(QLineEdit::Password);
        password.setTextValue(QStringLiteral("secret"));
        shot(&password, "file_server_password");
    }

    // Update dialog.
    {
        // The result is put together by hand, so the form has an update to show without any check
        // being run.
        App::UpdateCheckResult result;
        result.reachable = true;
        result.newVersion = true;
        result.description.version = "9.12.0";
        result.description.files = {{"https://example.org/marvolen_setup.exe", "marvolen_setup.exe", 48211456, std::string(64, 'a')}};
        // The second heading takes the version of the running build, so this picture changes with
        // the program's version while the first heading stays at 9.12.0.
        result.whatsNew = {"Version: 9.12.0", "- OBN node detours keep their spacing",
                           "- Faster P1/11 output on large surveys", "Version: " + Utils::versionText(),
                           "- Earlier changes"};
        Gui::TWebUpdateForm form(nullptr, "Marvolen");
        form.setCheckResult(result);
        shot(&form, "web_update");
        // As it looks while downloading.
        form.PerformUpdateButton->setEnabled(false);
        form.CancelButton->setEnabled(true);
        form.CloseButton->setEnabled(false);
        // No download runs here: the buttons, the bar and the message are set one by one on the
        // form already pictured.
        form.ProgressBar->setValue(42);
        form.StatusBar->showMessage(QStringLiteral("Downloading file: marvolen_setup.exe"));
        shot(&form, "web_update_downloading");
    }
}

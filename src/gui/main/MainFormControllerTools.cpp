// Folders, reports, input files, dialogs, updates and imports of the
// main-window controller.

#include "epsg/model/MethodCodes.h"
#include "gui/main/MainFormController.h"

#include "foundation/AppDefinitions.h"
#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/FileUtils.h"
#include "foundation/Logger.h"
#include "foundation/PathUtils.h"
#include "gui/common/AboutBox.h"
#include "gui/common/DesktopDocumentOpener.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/LogView.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/crs/CoordConvertForm.h"
#include "gui/main/BuildDate.h"
#include "gui/main/ChangeLogForm.h"
#include "gui/main/ImportP6Form.h"
#include "gui/main/MainFormView.h"
#include "gui/main/OnlineServicesDialog.h"
#include "gui/main/SettingsForm.h"
#include "gui/main/TemplateDialogs.h"
#include "gui/main/UserManagerForm.h"
#include "gui/main/WebUpdateForm.h"
#include "shellservices/UpdateCheck.h"
#include "project/MarvolenProjectManager.h"
#include "projectdb/CoordsFiles.h"
#include "commondata/CommonModuleData.h"
#include "epsg/model/CoordRefSys.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"

#include <QObject>

#include <exception>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Gui {

namespace {

bool pathExists(const std::string& path)
{
    // The error_code overload answers false when the path cannot be queried, where the plain
    // overload would throw. An empty path is settled before the file system is asked.
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

}  // namespace

// Folders and reports ---------------------------------------------------------

bool MainFormController::requireOpenProject(bool tell) const
{
    // An empty project file path is the sign that no project is open. A caller that wants the
    // answer without a message box passes false for tell.
    if (!project().project_file_path.empty())
        return true;
    if (tell)
        showWarning(NO_PROJECT_OPEN);
    return false;
}

void MainFormController::openFolder(const std::string& description, const std::string& path)
{
    // The test comes before the open so that a missing folder gets a warning with its full path.
    // The description is set into the sentence: "input folder" gives "The input folder does not
    // exist:".
    if (!pathExists(path)) {
        showWarning("The " + description + " does not exist:\n\n" + path);
        return;
    }
    openDocumentOrTell(description, path);
}

void MainFormController::openProjectFolder()
{
    if (requireOpenProject())
        openFolder("project folder", project().folder());
}

void MainFormController::openInputFolder()
{
    if (requireOpenProject())
        openFolder("input folder", project().inputFolder());
}

void MainFormController::openOutputFolder()
{
    // Without a project there is no version folder to ask for, so the method ends after the
    // warning of requireOpenProject.
    if (!requireOpenProject())
        return;
    const std::string versionFolder = project().versionOutputFolder();
    // The folder of the current version is preferred, but it may not be on disk. In that case the
    // common output folder is opened, and openFolder warns if that one is missing too.
    openFolder("output folder", pathExists(versionFolder) ? versionFolder : project().outputFolder());
}

void MainFormController::openReportsFolder()
{
    if (requireOpenProject())
        openFolder("reports folder", project().reportsFolder());
}

void MainFormController::openPdfReport()
{
    if (!requireOpenProject())
        return;
    // The extension is appended to the pattern as plain text: a pattern of D:/jobs/out/V3 gives
    // D:/jobs/out/V3.pdf. openTextReport builds its .txt name the same way, so both reports share
    // one base name.
    const std::string path = project().outputPathPattern() + ".pdf";
    if (pathExists(path))
        openDocumentOrTell("PDF report", path);
    else
        showError("Unable to find report file: " + path);
}

void MainFormController::openTextReport()
{
    // No existence test is needed here, as showTextFile makes its own and reports a missing file
    // under this description.
    if (requireOpenProject())
        showTextFile("report file", project().outputPathPattern() + ".txt");
}

void MainFormController::showTextFile(const std::string& description, const std::string& path)
{
    if (!pathExists(path)) {
        showError("Unable to find " + description + ": \n\n" + path);
        return;
    }
    // The window has no parent and show() returns at once, so it stays open after this method ends
    // and the main window remains usable.
    auto* view = new TLogView(nullptr, true, false, true, path);
    view->setWindowTitle(QString::fromStdString(path));
    view->resize(1000, 600);
    view->scrollToTop();
    view->show();
}

// Input files --------------------------------------------------------------------

namespace {

// The description of the survey type's input file; null for curved surveys.
Domain::ExdatParms* inputFileOf(MarvolenProject& project)
{
    // The result points into the project itself and is not owned by the caller. A write through it
    // changes the project, which is why writeInputFile works on a copy first.
    if (project.is2D())
        return &project.geometry.linefile_parms;
    if (project.is3DOrSegmented())
        return &project.geometry.polyfile_parms;
    if (project.isOBN())
        return &project.obn.source_poly_file_parms;
    return nullptr;
}

// A drawing or shapefile, which the text viewer cannot show. A CSV file is
// text: the viewer edits it as it is.
bool isDrawingOrShapefile(const std::string& path)
{
    return App::isDxfPath(path) || App::isShapefilePath(path);
}

}  // namespace

void MainFormController::editInputFile()
{
    MarvolenProject& p = project();
    Domain::ExdatParms* file = inputFileOf(p);
    // A survey type without an input file, here the curved one, ends the command without a
    // message.
    if (file == nullptr)
        return;
    // This test must precede the one for an empty path: a computed source perimeter may have no
    // file name, and the user should hear why instead of being told that a file is missing.
    if (p.isOBN() && p.obn.sourcePolygonMode() != App::SourcePolygonMode::FromFile) {
        showInformation("The source perimeter of this survey is computed from its receiver perimeter and has no "
                        "file to edit.\n\nChoose a source perimeter file in the Geometry tab to edit one.");
        return;
    }
    if (file->DataFilePath.empty()) {
        showInformation(std::string("The project has no ") +
                        (p.is2D() ? "line file" : p.isOBN() ? "source perimeter file" : "survey perimeter file") +
                        " to edit.");
        return;
    }
    // A copy of the name, since writeInputFile may replace it below with the name of a new CSV
    // file while the project's own entry follows different rules.
    std::string path = file->DataFilePath;
    if (isDrawingOrShapefile(path)) {
        // A refusal leaves the command without opening anything, because the text viewer has
        // nothing it could show for a graphics format.
        if (showInformation("Cannot edit graphics file formats\n\nSave file as CSV?",
                            MessageButtons::YesNo) != MessageAnswer::Yes)
            return;
        // The viewer opens the file just written, under the name chosen for it.
        if (!writeInputFile(&path))
            return;
    }
    // The user edits the text and saves it with the window's own commands;
    // a save of the input file itself changes the project.
    auto* view = new TLogView(nullptr, true, true, true, path);
    // This object serves as the context of the signal connections. The editor windows have no
    // parent and can outlive the controller; when the controller destroys the context, Qt cuts the
    // connections and the lambda no longer runs with a dangling this. It is made once and shared
    // by all editors.
    if (!editorLinks_)
        editorLinks_ = std::make_unique<QObject>();
    QObject::connect(view, &TLogView::fileSaved, editorLinks_.get(),
                     [this](const QString& saved) { inputFileSaved(saved.toStdString()); });
    view->scrollToTop();
    view->show();
}

void MainFormController::inputFileSaved(const std::string& path)
{
    // The project is looked up afresh on each save, because the editor may still be open after the
    // project or its input file has changed.
    MarvolenProject& p = project();
    const Domain::ExdatParms* file = inputFileOf(p);
    // The user can save the text under another name, and such a copy must not touch the project.
    // Both names pass through canonicalProjectPath so that the comparison does not hang on how a
    // path is spelled.
    if (file == nullptr || file->DataFilePath.empty() ||
        canonicalProjectPath(file->DataFilePath) != canonicalProjectPath(path))
        return;
    // Errors left from earlier work would make the hasErrors test below blame this file, so the
    // list is emptied before the read.
    model_->clearErrors();
    // Read as Revert reads it: the stored copy is replaced only by data that
    // reads; the OBN source perimeter is read again with the next load.
    const PreplotPolygon before = model_->surveyPolygon;
    // Line files and survey perimeters are read at once and can fail here. The OBN branch reads
    // nothing: it drops the stored source polygons of the current version.
    if (p.is2D())
        model_->readLineFile();
    else if (p.is3DOrSegmented())
        model_->readSurveyPolygon();
    else
        model_->deletePolygonsOfType(p.current_version, POLYGON_TYPE_SOURCE);
    if (model_->hasErrors()) {
        std::string errors = model_->errorsText();
        // Trailing line ends are stripped so that the message keeps even spacing: "bad line\r\n"
        // becomes "bad line". The empty test guards back(), which must not be called on an empty
        // string.
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == '\r'))
            errors.pop_back();
        showWarning("The file was saved but does not read:\n\n" + path + "\n\n" + errors +
                    "\n\nThe project keeps the data it read before.");
        // The text has already been copied into the message, so the errors can go; left in the
        // model, they would be met again by later checks. The polygon from before the read is then
        // put back.
        model_->clearErrors();
        model_->surveyPolygon = before;
        return;
    }
    log("Input file saved, read again for the next run: " + path);
    projectChanged(7);
}

void MainFormController::saveInputFile()
{
    // Each changed polygon is offered with a name dialog of its own, and a cancelled dialog skips
    // that polygon while the rest are still offered. Without a view nobody can be asked, so no
    // polygon is written.
    MarvolenProject& p = project();
    // One writer serves the survey polygon and all exclusion polygons, so their errors gather in
    // it and are shown together after the loop.
    Domain::CoordsFiles writer(model_->epsgModuleData.get());
    if (model_->polygonChanged(model_->surveyPolygon)) {
        if (p.isOBN()) {
            std::string path = p.obn.source_poly_file_parms.DataFilePath;
            if (view_ && view_->askProjectFileName(path)) {
                p.obn.source_poly_file_parms.DataFilePath = path;
                writer.writePolygonFileCSV(p.obn.source_poly_file_parms, model_->surveyPolygon);
            }
        } else {
            std::string path = p.geometry.polyfile_parms.DataFilePath;
            if (view_ && view_->askProjectFileName(path)) {
                p.geometry.polyfile_parms.DataFilePath = path;
                writer.writePolygonFile(p.geometry.polyfile_parms, model_->surveyPolygon);
            }
        }
    }
    std::vector<PreplotPolygonParms>& exclusions = p.geometry.excl_polyfile_parms;
    // Descriptions and polygons are paired by index, and the loop stops at the shorter list. With
    // three descriptions and two loaded polygons, only indexes 0 and 1 are visited.
    for (std::size_t i = 0; i < exclusions.size() && i < model_->exclusionPolygons.size(); ++i) {
        if (!model_->polygonChanged(model_->exclusionPolygons[i]))
            continue;
        // The dialog works on a copy of the name, so a cancelled one leaves the stored description
        // as it was.
        std::string path = exclusions[i].DataFilePath;
        if (view_ && view_->askProjectFileName(path)) {
            exclusions[i].DataFilePath = path;
            writer.writePolygonFile(exclusions[i], model_->exclusionPolygons[i]);
        }
    }
    if (writer.hasErrors())
        showError(writer.errorsText());
    // Changed sail lines take the path of writeInputFile, which asks for the name and reports its
    // errors itself. Its result is not needed here, as nothing follows.
    if (p.isLineSurvey() && model_->linesChanged())
        writeInputFile();
}

bool MainFormController::writeInputFile(std::string* writtenPath)
{
    // False means that nothing was taken over: the survey has no input file, the user cancelled,
    // or the write failed. Only the last of these shows an error from here.
    MarvolenProject& p = project();
    Domain::ExdatParms* description = inputFileOf(p);
    if (description == nullptr)
        return false;
    // The project's description changes only once its file is written: a
    // cancelled dialog or a failed write leaves it naming the file it named.
    Domain::ExdatParms target = *description;
    // This call may convert the copied description and sets the name chosen by the user in it, so
    // it has to come before the writer uses target.
    if (!prepareInputFileTarget(target))
        return false;
    Domain::CoordsFiles writer(model_->epsgModuleData.get());
    bool written = false;
    if (p.is3DOrSegmented())
        written = writer.writePolygonFile(target, model_->surveyPolygon);
    else if (p.is2D())
        written = writer.writeLineWaypointFile(target, model_->sailLines);
    else
        written = writer.writePolygonFileCSV(target, model_->surveyPolygon);
    if (!written) {
        showError(writer.errorsText());
        return false;
    }
    // An OBN survey keeps its graphics file; the CSV is a copy to look at.
    if (!p.isOBN())
        *description = target;
    // The caller's string is set only on success, so editInputFile never opens a name that was not
    // written. Callers that do not need the name pass null.
    if (writtenPath)
        *writtenPath = target.DataFilePath;
    return true;
}

bool MainFormController::prepareInputFileTarget(Domain::ExdatParms& description)
{
    Domain::CoordsFiles files(model_->epsgModuleData.get());
    std::string message;
    // A failed conversion does not stop the save: its reason is shown if there is one, and the
    // name dialog follows all the same.
    if (!files.convertFileToCSV(description, message) && !message.empty())
        showWarning(message);
    // The name is read after the conversion, so the dialog proposes whatever name the conversion
    // left in the description.
    std::string path = description.DataFilePath;
    if (!view_ || !view_->askProjectFileName(path))
        return false;
    description.DataFilePath = path;
    return true;
}

// Dialogs --------------------------------------------------------------------

void MainFormController::showChangeLog()
{
    auto* form = new TChangeManagerForm(owner_, versionList(), project().reportsFolder(), model_->databasePath(),
                                        project().name());
    // The form is shown without blocking and no pointer to it is kept, so it has to delete itself
    // when the user closes it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    placeBesideMainForm(form, 0, 0);
    form->show();
}

void MainFormController::manageTemplates()
{
    // The manager is handed over to the form by unique_ptr, so this method has nothing to release
    // once the form is shown.
    auto manager = std::make_unique<Domain::TemplateManager>(project(), settings_.TemplatesDir, this);
    auto* form = new TTemplateManagerForm(owner_, std::move(manager));
    form->setAttribute(Qt::WA_DeleteOnClose);
    placeBesideMainForm(form, 0, 0);
    form->show();
}

void MainFormController::manageUsers()
{
    {
        // The inner block destroys the form before the view is told, so the view refreshes after
        // the user manager is gone.
        TUserManagerForm form(owner_, settings_.MultiuserDBDir);
        placeBesideMainForm(&form, 0, 0);
        execModal(form);
    }
    if (view_)
        view_->userChanged();
}

void MainFormController::showOptions()
{
    TSettingsForm form(nullptr, projectState_.enableFlags().noMultiuserProject, settings_);
    execModal(form);
    // The settings change only on acceptance, so a cancelled form leaves them as they were. They
    // are saved first, and the multi-user mode is passed on before the view refreshes its user
    // display, which depends on it.
    if (form.accepted()) {
        form.readInto(settings_);
        saveSettings();
        form.storeServiceSettings();
        projectState_.setMultiuserMode(settings_.MultiuserMode);
        if (view_)
            view_->userChanged();
    }
}

namespace {

// A manager for one check that runs on its own: it answers when the check
// ends and then goes (or with the main window).
WebUpdateManager* startUpdateManager(QWidget* owner, const std::string& site)
{
    auto* manager = new WebUpdateManager(owner, "Marvolen", site);
    manager->setDeleteWhenDone(true);
    return manager;
}

}  // namespace

void MainFormController::scheduledUpdateCheck()
{
    // The schedule is a working copy of two settings. Either branch may update it, and both fields
    // are copied back afterwards.
    App::UpdateSchedule schedule;
    schedule.frequency = settings_.updateCheckFrequency;
    schedule.lastCheck = settings_.LastUpdateCheck;
    const std::string site = App::readUpdateWebSite();
    // Without a site there is nothing to contact, but the schedule is still evaluated. The answer
    // is not used; what counts is the state left in schedule.
    if (site.empty())
        App::scheduledCheckDue(schedule, Utils::now());
    else
        startUpdateManager(owner_, site)->scheduledCheck(schedule);
    settings_.updateCheckFrequency = schedule.frequency;
    settings_.LastUpdateCheck = schedule.lastCheck;
}

void MainFormController::checkForUpdates()
{
    const std::string site = App::readUpdateWebSite();
    if (site.empty())
        showInformation("No update web site is set, see Tools / Options.");
    else
        startUpdateManager(owner_, site)->manualCheck();
    settings_.LastUpdateCheck = Utils::now();
}

void MainFormController::showOnlineServices()
{
    MarvolenProjectManager manager;
    OnlineServicesDialogParms parms;
    parms.projectFiles = manager.collectProjectFiles(project());
    parms.companyName = settings_.CompanyName;
    parms.uploadFolder = project().uploadFolder();
    parms.masterProjectsFolder = settings_.MasterProjectsDir;
    parms.versionOutputFolders = manager.listVersionFolders(project());
    std::string toOpen;
    {
        // The inner block ends the dialog before openProject runs, so the next project is not
        // loaded underneath a dialog built for the previous one. The path is copied out to toOpen
        // first.
        TOnlineServicesDialog dialog(owner_, parms);
        execModal(dialog);
        // The company name is kept however the dialog was closed, in the form used for archive
        // names and not as typed.
        settings_.CompanyName = dialog.companyFileName();
        if (!dialog.projectToOpen(toOpen))
            toOpen.clear();
    }
    if (!toOpen.empty())
        openProject(toOpen);
}

void MainFormController::showAbout()
{
    App::AboutInfo info;
    info.title = Utils::productName();
    info.buildDate = programBuildDate();
    showAboutBox(Utils::applicationTitle(""), info);
}

// Imports ------------------------------------------------------------------------

void MainFormController::importP6File(const std::string& path)
{
    ImportP6Options options;
    options.showPerimeters = false;
    namespace MethodCode = Domain::EPSG::MethodCode;
    // One value is tested and everything else takes the other branch: JMinus90 gives
    // P6_I_EQUALS_J_MINUS_90, any other method gives P6_I_EQUALS_J_PLUS_90.
    options.currentBinGrid.methodCode = project().bin_grid.binGridMethod() == App::BinGridMethod::JMinus90
                                            ? MethodCode::P6_I_EQUALS_J_MINUS_90
                                            : MethodCode::P6_I_EQUALS_J_PLUS_90;
    // The model's definition: what the project's settings make now, which
    // the next run stores.
    static_cast<Domain::BinGridDefinition&>(options.currentBinGrid) = model_->binGridDefinition();
    // The extents are set after the assignment above, which copies just the BinGridDefinition part
    // of the grid, so the project's own limits are the ones that stand.
    options.currentBinGrid.maxI = project().bin_grid.i_max;
    options.currentBinGrid.maxJ = project().bin_grid.j_max;
    // The file's grid is taken in the project's CRS and unit.
    if (model_->epsgModuleData && model_->epsgModuleData->projectCRS != nullptr) {
        // With no project CRS loaded this block is skipped and projectFrame keeps its default
        // values.
        const Domain::EPSG::CoordRefSys& crs = *model_->epsgModuleData->projectCRS;
        options.projectFrame.crsCode = crs.getCode();
        options.projectFrame.crsName = crs.getName();
        options.projectFrame.unitFactor = model_->gridUnitFactor();
        options.projectFrame.unitName = model_->gridUnitName();
    }
    // A runner set on the controller takes the place of the import form, so the steps below can
    // run without a window. False from either means that nothing is taken over.
    const P6ImportRunner run = p6Import_ ? p6Import_ : P6ImportRunner(&TImportP6Form::importFile);
    if (!run(options, path))
        return;
    // Grid and extents are taken over independently: the file must hold the part and the option
    // for it must be on. A file with extents alone changes i_max and j_max and leaves the grid
    // definition untouched.
    if (options.hasBinGrid && options.importBinGrid) {
        // Both modes go to Manual along with the imported values, so that the project treats the
        // grid as given and not as something to compute.
        project().bin_grid.definition_source = App::stored(App::AutoManual::Manual);
        project().bin_grid.bin_wid_calc_mode = App::stored(App::AutoManual::Manual);
        project().geometry.line_direction = options.importedBinGrid.bearingJ;
        model_->setBinGridFromDefinition(options.importedBinGrid);
        model_->saveBinGridEntities(options.importedBinGrid);
        projectChanged(7);
    }
    if (options.hasExtents && options.importExtents) {
        // The extent mode is switched for the same reason as the grid modes: the two limits that
        // follow are entered values.
        project().bin_grid.extent_mode = App::stored(App::AutoManual::Manual);
        project().bin_grid.i_max = options.importedBinGrid.maxI;
        project().bin_grid.j_max = options.importedBinGrid.maxJ;
        projectChanged(7);
    }
}

void MainFormController::setKestineImporter(std::unique_ptr<KestineProjectImporter> importer)
{
    kestine_ = std::move(importer);
}

void MainFormController::importKestineProject(const std::string& path)
{
    bool imported = false;
    try {
        // With no importer set, the short circuit leaves imported false, and the user gets the
        // failure message without reasons.
        imported = kestine_ && kestine_->importProject(project(), path);
    } catch (const std::exception&) {
        // The versions are stored: the window shows them before the error
        // goes on to the application's handler.
        logOpened("");
        throw;
    }
    if (imported) {
        logOpened("");
        std::string notes;
        // Each warning goes to the log and also into notes, whose being empty or not decides below
        // between the success message and the warning.
        for (const std::string& warning : kestine_->warnings()) {
            log(warning);
            notes += "\n" + warning;
        }
        const std::string check = path +
                                  "\n\nPlease check all project settings as some Marvolen settings are not defined in "
                                  "Kestine Preplot projects.";
        // What could not be taken over as it stood is no success.
        if (notes.empty())
            showInformation("The Kestine Preplot project file was successfully imported:\n\n" + check);
        else
            showWarning("The Kestine Preplot project file was imported with warnings:\n\n" + check +
                        "\n\nWarnings:" + notes);
    } else {
        // The importer's reason follows: a file that opens but is no
        // Kestine project is not a matter of its path.
        std::string reasons;
        if (kestine_)
            for (const std::string& error : kestine_->errors())
                reasons += "\n\n" + error;
        showWarning("Unable to import the Kestine Preplot project file:\n\n" + path +
                    "\n\nPlease check the file path and permissions." + reasons);
    }
}

void MainFormController::showCoordinateConversions()
{
    auto* form = new TCoordConvertForm(owner_, project().name(), project().reportsFolder(), project().gpfPath(),
                                       settings_.databasesPath);
    // A form that could not initialise is closed before it is given an operation or shown.
    if (form->hasInitError()) {
        form->close();
        return;
    }
    const GeodeticParms& geodetic = project().geodetic;
    Domain::ProjectOperation operation;
    operation.primaryCRS = geodetic.selected_crs_code;
    // Code 0 stands for no second CRS. The stored second code may be left over from earlier use,
    // so the active flag decides and not the code.
    operation.secondaryCRS = geodetic.second_crs_active ? geodetic.selected_crs_code_2 : 0;
    operation.transformation = geodetic.selected_op_code;
    operation.throughWGS84 = geodetic.apply_wgs84_trans;
    operation.primaryWGS84Operation = geodetic.selected_op_wgs84_input_code;
    operation.secondaryWGS84Operation = geodetic.selected_op_wgs84_output_code;
    // The operation is set before the form is shown, so it appears with the project's choices
    // already in place.
    form->setProjectOperation(operation);
    form->show();
}

}  // namespace Gui

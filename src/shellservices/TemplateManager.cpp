/*
 * Maps template names to files in one folder and runs each operation on those files, with
 * MarvolenProjectManager doing the reading and writing of their content. The public operations
 * that change something clear the error list and then use the private helpers writeTemplate and
 * removeFile, which only add to it. That split lets renameTemplate combine both helpers and keep
 * the errors of either.
 */
#include "shellservices/TemplateManager.h"

#include "foundation/FileUtils.h"
#include "foundation/PathUtils.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"

#include <filesystem>
#include <system_error>

namespace Domain {

TemplateManager::TemplateManager(MarvolenProject& project, std::string templatesFolder,
                                 TemplateManagerObserver* observer)
    : project_(project), templates_folder(std::move(templatesFolder)), observer_(observer)
{
}

std::string TemplateManager::templatePath(const std::string& name) const
{
    return App::templateFilePath(templates_folder, name);
}

std::vector<App::ProjectTemplate> TemplateManager::templates()
{
    clearErrors();
    std::vector<App::ProjectTemplate> list;
    const std::string mask = std::string("*.") + App::kTemplateExtension;
    for (const std::string& file : Utils::listFiles(templates_folder, mask)) {
        const std::string path = Utils::combinePaths(templates_folder, file);
        std::error_code ec;
        // A folder or other non-file whose name fits the mask is passed over without an error.
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        App::ProjectTemplate entry;
        entry.name = Utils::fileNameWithoutExtension(file);
        if (!MarvolenProjectManager().loadTemplate(path, entry)) {
            addError("Unable to read template file: " + path);
            // A failed load may have filled part of the entry, so its sections are emptied before
            // completeSections runs; the entry keeps its name and stays in the list.
            entry.sections.clear();
            entry.completeSections();
        }
        list.push_back(std::move(entry));
    }
    return list;
}

bool TemplateManager::templateExists(const std::string& name)
{
    // The name is converted in the same way as for a file name, so a name with a replaced
    // character is found under its "_" form.
    const std::string validName = Utils::validFileName(name, "_");
    const std::string mask = std::string("*.") + App::kTemplateExtension;
    for (const std::string& file : Utils::listFiles(templates_folder, mask)) {
        if (Utils::fileNameWithoutExtension(file) == validName)
            return true;
    }
    return false;
}

bool TemplateManager::writeTemplate(const App::ProjectTemplate& projectTemplate)
{
    const std::string path = templatePath(projectTemplate.name);
    // The manager works on a copy, so the caller's template stays as it was passed.
    App::ProjectTemplate copy = projectTemplate;
    if (path.empty() || !MarvolenProjectManager().saveTemplate(path, project_, copy)) {
        // With no path to show, the message falls back on the template's name.
        addError("Unable to write template file: " + (path.empty() ? projectTemplate.name : path));
        return false;
    }
    return true;
}

bool TemplateManager::removeFile(const std::string& path)
{
    std::error_code ec;
    // symlink_status looks at a link itself, not its target, so a link whose target is gone still
    // counts as existing and is removed.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return true;
    if (!std::filesystem::remove(path, ec) || ec) {
        addError("Unable to delete template file: " + path);
        return false;
    }
    return true;
}

bool TemplateManager::addTemplate(const App::ProjectTemplate& projectTemplate)
{
    clearErrors();
    return writeTemplate(projectTemplate);
}

bool TemplateManager::updateTemplate(const App::ProjectTemplate& projectTemplate)
{
    return addTemplate(projectTemplate);
}

bool TemplateManager::renameTemplate(const App::ProjectTemplate& oldTemplate, const App::ProjectTemplate& newTemplate)
{
    clearErrors();
    if (!writeTemplate(newTemplate))
        return false;
    const std::string oldPath = templatePath(oldTemplate.name);
    // Two different names can lead to one file, as "A/B" and "A_B" do once "/" is replaced.
    // Removing the old path would then delete the template just written, so the paths are compared
    // and not the names.
    if (oldPath == templatePath(newTemplate.name))
        return true;
    // When this removal fails the result is false although the new template is already written;
    // both files then exist.
    return removeFile(oldPath);
}

bool TemplateManager::deleteTemplate(const App::ProjectTemplate& projectTemplate)
{
    clearErrors();
    return removeFile(templatePath(projectTemplate.name));
}

bool TemplateManager::applyTemplate(const App::ProjectTemplate& projectTemplate)
{
    clearErrors();
    const std::string path = templatePath(projectTemplate.name);
    App::ProjectTemplate copy = projectTemplate;
    if (path.empty() || !MarvolenProjectManager().applyTemplate(path, project_, copy)) {
        addError("Unable to read template file: " + (path.empty() ? projectTemplate.name : path));
        return false;
    }
    // The observer is called directly, before this method returns, and only once the project holds
    // the applied sections.
    if (observer_)
        observer_->templatesChanged();
    return true;
}

}  // namespace Domain

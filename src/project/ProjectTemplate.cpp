// Project templates: saving a project's chosen sections into a template
// file, finding the sections a template file holds, and applying them to a
// project. A template file uses the section names of version 1, so the
// manager runs on version 1 for all three.

#include "project/ProjectTemplate.h"

#include "foundation/IniSettings.h"
#include "foundation/PathUtils.h"
#include "project/MarvolenProjectManager.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultListLength = 100;

std::string lowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A name that stays one file name inside the templates folder, by the rule
// the template manager's name test uses.
std::string safeFileName(const std::string& name)
{
    return Utils::validFileName(name, "_");
}

// The flag of a section, inserted false when missing.
bool carries(App::ProjectTemplate& projectTemplate, App::ProjectSection section)
{
    return projectTemplate.sections.try_emplace(section, false).first->second;
}

// A template that is read must exist: opening a missing file would make an
// empty template out of a mistyped path.
bool isReadableTemplate(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

namespace App {

int ProjectTemplate::completeSections()
{
    int flagged = 0;
    for (const ProjectSection section : allProjectSections()) {
        if (sections.try_emplace(section, false).first->second)
            ++flagged;
    }
    return flagged;
}

std::string templateFilePath(const std::string& templatesFolder, const std::string& templateName)
{
    if (templatesFolder.empty() || templateName.empty())
        return {};
    return Utils::combinePaths(templatesFolder, safeFileName(templateName) + "." + kTemplateExtension);
}

bool isTemplateFilePath(const std::string& path)
{
    const std::string name = Utils::fileName(path);
    if (name.empty() || safeFileName(name) != name)
        return false;
    const std::string stem = Utils::removeExtension(name);
    return !stem.empty() && lowerAscii(Utils::extensionWithoutDot(name)) == kTemplateExtension;
}

}  // namespace App

bool MarvolenProjectManager::saveTemplate(const std::string& path, const MarvolenProject& project,
                                          App::ProjectTemplate& projectTemplate)
{
    // Only a template file is ever replaced.
    if (!App::isTemplateFilePath(path))
        return false;

    // The template is written afresh into a scratch file beside it and then
    // put in its place, so that no section of an earlier save survives and
    // a failed save leaves the earlier template as it was.
    const std::string scratch = path + ".part";
    std::error_code ec;
    fs::remove(scratch, ec);
    bool written = false;
    {
        App::IniSettings ini(scratch, false, kDefaultListLength);
        if (!ini.isOk())
            return false;
        setCurrentVersion(1);
        for (const App::ProjectSection section : App::allProjectSections()) {
            if (carries(projectTemplate, section))
                writeSection(ini, project, section);
        }
        written = ini.updateFile();
    }
    if (written) {
        fs::rename(scratch, path, ec);
        written = !ec;
    }
    if (!written)
        fs::remove(scratch, ec);
    return written;
}

bool MarvolenProjectManager::loadTemplate(const std::string& path, App::ProjectTemplate& projectTemplate)
{
    if (!isReadableTemplate(path))
        return false;
    App::IniSettings ini(path, true, kDefaultListLength);
    if (!ini.isOk())
        return false;
    setCurrentVersion(1);
    for (const App::ProjectSection section : App::allProjectSections())
        projectTemplate.sections[section] = ini.sectionExists(sectionName(section));
    return true;
}

bool MarvolenProjectManager::applyTemplate(const std::string& path, MarvolenProject& project,
                                           App::ProjectTemplate& projectTemplate)
{
    if (!isReadableTemplate(path))
        return false;
    App::IniSettings ini(path, true, kDefaultListLength);
    if (!ini.isOk())
        return false;
    setCurrentVersion(1);
    // Each carried section is read whole: a key the template lacks takes the
    // default of a new project, not the project's previous value.
    for (const App::ProjectSection section : App::allProjectSections()) {
        if (carries(projectTemplate, section))
            readSection(ini, project, section);
    }
    return true;
}

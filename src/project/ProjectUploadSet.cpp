// Operations on a project file as a whole rather than on one version: the
// multi-user flag, the set of files a project upload takes over all
// versions, the output folders of all versions, and the relinking of every
// version's file references to the copies extracted from a downloaded
// project archive.

#include "project/MarvolenProjectManager.h"

#include "foundation/IniSettings.h"
#include "project/ParmDescriptor.h"

#include <array>
#include <functional>
#include <set>

namespace {

constexpr int kDefaultListLength = 100;
constexpr const char* kMultiuserSection = "MULTIUSER";
constexpr const char* kMultiuserKey = "multiuser";

std::string lowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The file name of a path written with "/" or with "\".
std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fresh project of the file, holding nothing of the caller's memory but
// the file path and the run's output folder.
MarvolenProject scratchProject(const MarvolenProject& project)
{
    MarvolenProject scratch;
    scratch.project_file_path = project.project_file_path;
    static_cast<OutputRunFolder&>(scratch.output) = static_cast<const OutputRunFolder&>(project.output);
    return scratch;
}

// Calls visit with every stored file reference of one version.
void forEachFileReference(MarvolenProject& project, const std::function<void(std::string&)>& visit)
{
    GeometryParms& geometry = project.geometry;
    visit(geometry.polyfile_parms.DataFilePath);
    visit(geometry.linefile_parms.DataFilePath);
    for (PreplotPolygonParms& polygon : geometry.excl_polyfile_parms)
        visit(polygon.DataFilePath);
    OBNParms& obn = project.obn;
    visit(obn.source_poly_file_parms.DataFilePath);
    visit(obn.source_poly_file_hires_parms.DataFilePath);
    for (OBNReceiverFileParms& receivers : obn.receiver_file_parms)
        visit(receivers.DataFilePath);
    for (PreplotPolygonParms& polygon : obn.excl_polyfile_parms_obn)
        visit(polygon.DataFilePath);
    for (GraphicsFileInfo& file : project.graphics.graphics_files)
        visit(file.path);
}

}  // namespace

bool MarvolenProjectManager::isMultiuser(const std::string& path)
{
    if (path.empty())
        return false;
    const App::IniSettings ini(path, true, kDefaultListLength);
    if (!ini.isOk())
        return false;
    return ini.readBool(kMultiuserSection, kMultiuserKey, false);
}

bool MarvolenProjectManager::setMultiuser(const MarvolenProject& project)
{
    if (project.project_file_path.empty())
        return false;
    App::IniSettings ini(project.project_file_path, false, kDefaultListLength);
    if (!ini.isOk())
        return false;
    ini.writeBool(kMultiuserSection, kMultiuserKey, project.multiuser);
    return ini.updateFile();
}

ProjectFiles MarvolenProjectManager::collectProjectFiles(const MarvolenProject& project)
{
    ProjectFiles files;
    if (project.project_file_path.empty())
        return files;
    App::IniSettings ini(project.project_file_path, true, kDefaultListLength);
    if (!ini.isOk())
        return files;

    // Every version is read from the file into a scratch project; the
    // caller's project, with any edits not yet saved, and the file stay as
    // they are.
    MarvolenProject stored = scratchProject(project);
    read(ini, stored);
    for (const std::int32_t version : findVersions(ini, stored)) {
        MarvolenProject scratch = scratchProject(project);
        setCurrentVersion(version);
        for (const App::ProjectSection section : App::allProjectSections())
            readSection(ini, scratch, section);
        scratch.collectFiles(files);
    }
    setCurrentVersion(stored.current_version);
    files.removeDuplicates();
    return files;
}

std::vector<std::string> MarvolenProjectManager::listVersionFolders(const MarvolenProject& project)
{
    std::vector<std::string> folders;
    if (project.project_file_path.empty())
        return folders;
    for (const std::int32_t version : listVersions(project))
        folders.push_back(project.outputFolderOfVersion(version));
    return folders;
}

bool MarvolenProjectManager::relinkExtractedFiles(const std::string& projectFilePath,
                                                  const std::vector<std::string>& extractedFiles)
{
    if (projectFilePath.empty())
        return false;
    std::set<std::string> extractedNames;
    for (const std::string& path : extractedFiles) {
        const std::string name = lowerAscii(fileNameOf(path));
        if (!name.empty())
            extractedNames.insert(name);
    }

    App::IniSettings ini(projectFilePath, false, kDefaultListLength);
    if (!ini.isOk())
        return false;
    MarvolenProject stored;
    stored.project_file_path = projectFilePath;
    read(ini, stored);
    const std::string inputFolder = stored.inputFolder();

    for (const std::int32_t version : findVersions(ini, stored)) {
        MarvolenProject scratch = scratchProject(stored);
        setCurrentVersion(version);
        for (const App::ProjectSection section : App::allProjectSections())
            readSection(ini, scratch, section);

        bool relinked = false;
        forEachFileReference(scratch, [&](std::string& reference) {
            const std::string name = fileNameOf(reference);
            if (name.empty() || extractedNames.count(lowerAscii(name)) == 0)
                return;
            const std::string local = inputFolder + "/" + name;
            if (local != reference) {
                reference = local;
                relinked = true;
            }
        });
        // Only the sections that hold file references are written back.
        if (relinked) {
            writeSection(ini, scratch, App::ProjectSection::Geometry);
            writeSection(ini, scratch, App::ProjectSection::OBN);
            writeSection(ini, scratch, App::ProjectSection::Import);
        }
    }
    setCurrentVersion(stored.current_version);
    return ini.updateFile();
}

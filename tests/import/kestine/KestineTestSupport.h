#pragma once

// Shared set-up of the Kestine import tests: the fixtures copied into a
// folder of the test's own, EPSG files built from SQL scripts, a target
// project file and the stored versions read back.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSG_DB.h"
#include "foundation/IniSettings.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"
#include "project/ProjectSection.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace KestineTest {

inline std::string fixture(const std::string& name)
{
    return TestSupport::testDataDir() + "/kestine/" + name;
}

// A Kestine project folder and an empty target project beside it.
struct Workspace {
    Workspace()
    {
        std::filesystem::create_directories(folder.path("kestine"));
        target.project_file_path = folder.path("project/imported.mvprj");
        std::filesystem::create_directories(folder.path("project"));
    }
    // Copies a fixture into the Kestine folder under the name given.
    std::string copy(const std::string& fixtureName, const std::string& as)
    {
        const std::string path = folder.path("kestine/" + as);
        std::filesystem::copy_file(fixture(fixtureName), path);
        return path;
    }
    std::string write(const std::string& name, const std::string& text)
    {
        return folder.file("kestine/" + name, text);
    }

    TestSupport::TempFolder folder;
    MarvolenProject target;
};

// An EPSG file with the built-in rows and the rows of the script.
inline void buildEPSGFile(const std::string& path, const std::string& scriptName)
{
    Domain::EPSG::installBuiltInRowsPopulator();
    std::unique_ptr<Domain::EPSG::EPSG_DB> db = Domain::EPSG::EPSG_DB::openWorkingDB(path, "", false);
    db->connection().executeScript(TestSupport::bytesOf(fixture(scriptName)));
}

// Version v as the project file stores it.
inline MarvolenProject storedVersion(const std::string& projectFile, std::int32_t version)
{
    MarvolenProject project;
    project.project_file_path = projectFile;
    // Only the version's sections: an import's file may hold thousands.
    const std::string prefix = version > 1 ? std::to_string(version) + "_" : "";
    App::IniSettings ini(projectFile, 100, [&prefix](std::string_view name) {
        return prefix.empty() ? name.empty() || name[0] < '0' || name[0] > '9' : name.substr(0, prefix.size()) == prefix;
    });
    MarvolenProjectManager manager;
    manager.setCurrentVersion(version);
    for (const App::ProjectSection section : App::allProjectSections())
        manager.readSection(ini, project, section);
    return project;
}

}  // namespace KestineTest

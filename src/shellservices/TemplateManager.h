#pragma once

// The project templates of one templates folder, for the open project: list,
// name test, save, rename, delete and apply. Every operation works on the
// files as they are at the time of the call; nothing is kept open.
//
// Failures are reported, each with the file's path, in the error list
// (cleared at the start of every operation) and by a false result. A
// template that cannot be read changes nothing and notifies nobody.

#include "foundation/ModuleErrorHandler.h"
#include "project/ProjectTemplate.h"

#include <string>
#include <vector>

struct MarvolenProject;

namespace Domain {

class TemplateManagerObserver {
public:
    virtual ~TemplateManagerObserver() = default;
    // A template has been applied to the project.
    virtual void templatesChanged() = 0;
};

class TemplateManager : public App::ModuleErrorHandler {
public:
    // Neither the project nor the observer (may be null) is owned.
    TemplateManager(MarvolenProject& project, std::string templatesFolder, TemplateManagerObserver* observer);

    const std::string& templatesFolder() const { return templates_folder; }
    MarvolenProject& project() const { return project_; }

    // The template file of the name: the name made a valid file name ("_"
    // for each character no file system takes, a device name wrapped in
    // "_") with the extension "mvtmpl", in the templates folder.
    std::string templatePath(const std::string& name) const;

    // One entry per template file of the folder, in name order, each with
    // the sections its file holds. A file that cannot be read is listed
    // with no section and reported.
    std::vector<App::ProjectTemplate> templates();
    // A template file of the name (made valid as above) exists; the
    // comparison is case-sensitive.
    bool templateExists(const std::string& name);

    // Both write the template file of the template's name with the sections
    // it marks, from the project, replacing an earlier file.
    bool addTemplate(const App::ProjectTemplate& projectTemplate);
    bool updateTemplate(const App::ProjectTemplate& projectTemplate);
    // Writes the new template, then removes the old one's file when it is a
    // different file; a failed write leaves the old template in place.
    bool renameTemplate(const App::ProjectTemplate& oldTemplate, const App::ProjectTemplate& newTemplate);
    // Removes the template's file; a missing file is no error.
    bool deleteTemplate(const App::ProjectTemplate& projectTemplate);
    // Reads the template's sections from its file into the project, then
    // tells the observer.
    bool applyTemplate(const App::ProjectTemplate& projectTemplate);

private:
    bool writeTemplate(const App::ProjectTemplate& projectTemplate);
    bool removeFile(const std::string& path);

    MarvolenProject& project_;
    std::string templates_folder;
    TemplateManagerObserver* observer_;
};

}  // namespace Domain

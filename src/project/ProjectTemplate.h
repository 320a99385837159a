#pragma once

// A project template: a chosen set of project sections whose settings can
// be copied from one project into others. Each template is one INI file
// ("mvtmpl") in the templates folder, holding the chosen sections under
// their version-1 names with the keys the project file uses, so the
// project file's section readers and writers do the work (see the template
// operations of MarvolenProjectManager).

#include "project/ProjectSection.h"

#include <map>
#include <string>

namespace App {

struct ProjectTemplate {
    std::string name;
    // True for each section the template carries. Empty after
    // construction; the template operations fill in every missing section
    // as false.
    std::map<ProjectSection, bool> sections;

    // Adds a false entry for each missing section; the number of sections
    // flagged true.
    int completeSections();
};

// The extension of template files, without the dot.
inline constexpr const char* kTemplateExtension = "mvtmpl";

// The template file of that name in the templates folder: the name made a
// valid file name (no folder separators, no reserved device name) with the
// template extension. Empty when the folder or the name is empty.
std::string templateFilePath(const std::string& templatesFolder, const std::string& templateName);

// The path names a template file: a file name with the template extension
// (compared ignoring case) that is itself a valid file name.
bool isTemplateFilePath(const std::string& path);

}  // namespace App

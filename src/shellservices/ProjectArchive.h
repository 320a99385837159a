#pragma once

// Packing an open project into one zip archive for the file-exchange
// server, and unpacking a received archive into a folder.
//
// The archive holds the project files (project file and EPSG file) and,
// when asked, the project database at its top, the input files under
// "Input/" and the files of each version output folder under
// "Output/<version folder>/". Files are staged in a fresh temporary folder
// beside the archive, which is removed afterwards with nothing else; the
// process's current folder is never changed. Unpacking writes nothing
// outside the target folder and can tell beforehand which files it would
// replace. Both may run on a worker thread; progress goes to the observer
// on that thread.

#include "foundation/ModuleErrorHandler.h"
#include "foundation/ZipArchive.h"
#include "project/ProjectFiles.h"

#include <string>
#include <vector>

namespace App {

struct ProjectArchiveParms {
    ProjectFiles files;
    std::string uploadFolder;
    std::vector<std::string> versionOutputFolders;
    bool includeDatabase = true;
    bool includeOutput = false;
};

// The company name made a file name ("_" for characters no file system
// takes, a device name such as CON wrapped in "_").
std::string companyFileName(const std::string& company);
// <company file name>_<project name>.zip
std::string projectArchiveName(const std::string& company, const std::string& projectName);

class ProjectArchiver : public ModuleErrorHandler {
public:
    // Writes the archive of that name into the upload folder (which must
    // exist), replacing an earlier one; false with the errors when a staged
    // copy or the archive fails. Listed files that do not exist are
    // skipped.
    bool compress(const ProjectArchiveParms& parms, const std::string& archivePath, ZlibObserver* observer);
};

// The files in the target folder that unpacking the archive would replace
// (entries that would leave the folder are not counted: they are never
// written).
std::vector<std::string> filesReplacedByArchive(const std::string& archivePath, const std::string& targetFolder);

struct UnpackedProject {
    bool extracted = false;
    std::string error;                 // why nothing was extracted, when extracted is false
    std::vector<std::string> entries;  // the entries written
    std::string projectFile;           // the first "mvprj" entry, in the target folder; empty when none
    // Entries not written (a file of that name in the target folder stays
    // as it was) and entries refused for their names.
    std::vector<ZipEntryProblem> failed;
    std::vector<ZipEntryProblem> skipped;
};

// The lines telling the user which entries were not unpacked and why; empty
// when every entry was.
std::vector<std::string> unpackProblemLines(const UnpackedProject& unpacked);

// Unpacks the archive into the folder (created when missing) and points
// the file references of the unpacked project at its "Input" folder.
UnpackedProject unpackProjectArchive(const std::string& archivePath, const std::string& targetFolder,
                                     ZlibObserver* observer);

}  // namespace App

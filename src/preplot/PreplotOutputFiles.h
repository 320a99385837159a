#pragma once

// The pass's door to the output-file writers, which live in a higher layer:
// that layer installs a factory that makes its driver for a run's snapshot.
// Without one, a pass asked to write files reports that it cannot.

#include "foundation/ModuleErrorHandler.h"

#include <functional>
#include <memory>
#include <string>

class Logger;
struct MarvolenProject;

namespace Domain {

class PreplotData;

// Why the project's output folder must not take a run's files, or empty: a
// folder on the way to it (the "Output" folder, the version folder) that is
// a link leading outside the project folder (outside the chosen output
// folder when the project names one), so that files would land elsewhere.
std::string outputFolderRefusal(const MarvolenProject& project);
// The same for the output folder as it was opened, found at openedPath
// (links resolved): empty when it lies inside the project folder (or the
// chosen output folder), or when that cannot be told.
std::string anchoredFolderRefusal(const MarvolenProject& project, const std::string& openedPath);

class PreplotOutputFiles : public App::ModuleErrorHandler {
public:
    virtual ~PreplotOutputFiles() = default;
    // Writes every output file the project selects for the snapshot;
    // failures go to the error list; stops early once the snapshot is
    // aborted.
    virtual void writeAll() = 0;
    // Removes the files of this pass's names from the output folder, and
    // their temporaries; failures go to the error list. A driver that
    // writes no file has none to remove.
    virtual void removeWrittenFiles() {}

    using Factory = std::function<std::unique_ptr<PreplotOutputFiles>(PreplotData& data, Logger* logger)>;
    // Install before runs start; an empty factory removes it.
    static void setFactory(Factory factory);
    // Null when no factory is installed.
    static std::unique_ptr<PreplotOutputFiles> create(PreplotData& data, Logger* logger);

};

}  // namespace Domain

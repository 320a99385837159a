#pragma once

// The pass's door to the output-file writers, which live in a higher layer:
// that layer installs a factory that makes its driver for a run's snapshot.
// Without one, a pass asked to write files reports that it cannot.

#include "foundation/ModuleErrorHandler.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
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

    // Whether writeAll may run beside the pass's store of the shots, on
    // another thread: it then starts the files that read nothing the store
    // changes, but no file takes its final name, and the folder is not
    // cleaned, before the store has succeeded; after a failed or cancelled
    // store it leaves the folder as it was and its messages are not taken.
    virtual bool writesBesideStore() const { return false; }
    // Before writeAll when it runs beside the store; storeSettled follows
    // once the store has ended, stored false when it failed or was
    // cancelled (the pass then sets the snapshot's aborted flag first).
    void expectStore();
    void storeSettled(bool stored);
    // Whether a file started beside the store reads shots it walks of its
    // own: the store then keeps no walk for the files (two line sets'
    // walks would be held at once). Asked on the pass's thread before
    // writeAll.
    virtual bool walksBesideStore() { return false; }

    using Factory = std::function<std::unique_ptr<PreplotOutputFiles>(PreplotData& data, Logger* logger)>;
    // Install before runs start; an empty factory removes it.
    static void setFactory(Factory factory);
    // Null when no factory is installed.
    static std::unique_ptr<PreplotOutputFiles> create(PreplotData& data, Logger* logger);

protected:
    // Whether writeAll runs beside the store.
    bool besideStore() const;
    // Waits for the store to end: true when it succeeded (or none is
    // expected).
    bool awaitStore();

private:
    mutable std::mutex storeMutex_;
    std::condition_variable storeEnded_;
    bool expectingStore_ = false;
    bool storeSettled_ = false;
    bool stored_ = false;
};

}  // namespace Domain

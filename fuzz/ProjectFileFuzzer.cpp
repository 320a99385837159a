// Project files: opened, saved and opened again.

#include "FuzzSupport.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"

// Puts the input through the project manager by way of a scratch file; no results are compared, so
// only a crash counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzSupport::writeInput("fuzz.mvprj", data, size);
    MarvolenProject project;
    MarvolenProjectManager manager;
    if (!manager.open(path, project))
        return 0;
    if (manager.save(project)) {
        // Fresh objects, so the second opening starts without the first one's state.
        MarvolenProject again;
        MarvolenProjectManager second;
        second.open(path, again);
    }
    return 0;
}

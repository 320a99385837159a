// The digest of the settings a preplot run computes from: every parameter
// section of the version as the project file writes it, without what a run
// does not read (the dates, the author, the plot layers, the shared keys)
// and with the values a preparation derives (the automatic bin-grid origin
// and width) left at their defaults, since they follow from the rest.

#include "project/MarvolenProjectManager.h"

#include <cstdint>
#include <cstdio>
#include <memory>

std::string MarvolenProjectManager::settingsDigest(const MarvolenProject& project)
{
    MarvolenProject inputs = project.withDerivedValuesOf(MarvolenProject());
    inputs.version_date = 0.0;
    inputs.version_author.clear();
    inputs.parms_changed_date = 0.0;
    inputs.preplot_last_run_date = 0.0;
    const std::unique_ptr<App::IniSettings> ini = App::IniSettings::inMemory();
    // Version 1's section names: the digest is of the values, whichever
    // version holds them.
    MarvolenProjectManager manager;
    for (const App::ProjectSection section : App::allProjectSections())
        manager.writeSection(*ini, inputs, section);
    // FNV-1a, 64 bits: it tells two settings apart, no more is asked of it.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : ini->text()) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

/*
 * Moves design versions between the INI project file and MarvolenProject objects, and adds,
 * switches, deletes and lists them. The shared state is currentVersion_: section readers and
 * writers build their section names from it, so each operation sets it before it calls them.
 * Reading and saving follow the same path: shared keys first, then every section through a switch,
 * then the plot layers. Changes are gathered in an IniSettings object and written to the file by
 * writeProjectFile at the end. Which versions exist is worked out from the section names present,
 * not from a stored list.
 */
#include "project/MarvolenProjectManager.h"

#include "foundation/StringUtils.h"
#include "project/ParmDescriptor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

namespace {

using App::parm;

constexpr const char* kVersionSection = "VERSION";
constexpr const char* kMultiuserSection = "MULTIUSER";
constexpr int kDefaultListLength = 100;

constexpr std::int32_t kHighestVersion = MarvolenProjectManager::highestVersion;

// The same table drives reading and writing, so a key added here is both loaded and saved.
constexpr std::array kVersionParms{
    parm<&MarvolenProject::current_version>("current_version"),
    parm<&MarvolenProject::max_version>("max_version"),
    parm<&MarvolenProject::final_version>("final_version"),
};

constexpr std::array kMultiuserParms{
    parm<&MarvolenProject::multiuser>("multiuser"),
};

// In the unprefixed General section, whatever the current version.
constexpr std::array kSharedGeneralParms{
    parm<&MarvolenProject::auto_refresh>("auto_refresh"),
};

// Keys of the General section that belong to version 1 itself; the section
// also holds the shared "auto_refresh", so its existence alone does not say
// that version 1 exists.
constexpr std::array<const char*, 7> kVersionOneGeneralKeys = {
    "version_date", "version_author",        "version_description", "survey_type",
    "is_4d_base",   "parms_changed_date",    "preplot_last_run_date",
};

// Sections of version 1 carry no number, so their presence has to be deduced: one of its own
// General keys or any other unprefixed section is enough. A GENERAL section that holds only
// "auto_refresh" gives false.
bool versionOneExists(const App::IniSettings& ini)
{
    const std::string general = MarvolenProjectManager::sectionName(App::ProjectSection::General, 1);
    for (const char* key : kVersionOneGeneralKeys) {
        if (ini.valueExists(general, key))
            return true;
    }
    for (const App::ProjectSection section : App::allProjectSections()) {
        if (section != App::ProjectSection::General &&
            ini.sectionExists(MarvolenProjectManager::sectionName(section, 1)))
            return true;
    }
    return false;
}

// The project file for one operation, or null when it cannot be used. An
// empty path would name the application settings file, never a project.
std::unique_ptr<App::IniSettings> openProjectFile(const std::string& path, bool readOnly)
{
    if (path.empty())
        return nullptr;
    // An unusable file gives null just like an empty path, so callers need a single test.
    auto ini = std::make_unique<App::IniSettings>(path, readOnly, kDefaultListLength);
    if (!ini->isOk())
        return nullptr;
    return ini;
}

// Compares without regard to case. The sizes are compared first, since std::equal would otherwise
// read past the end of a shorter b. The characters are taken as unsigned char because std::toupper
// is undefined for negative values.
bool sameSectionName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// A section that a reading of the version looks at: one without a version
// number in front ("GEODETIC", "PLOT_LAYER") or one of its own
// ("12_GEODETIC").
// The length of the version number and "_" in front of a section name
// ("12_GEODETIC"); 0 for a name without one.
std::size_t versionPrefixLength(std::string_view name)
{
    // For "12_GEODETIC" digits is 2 and name[2] is "_", so the result is 3. "GEODETIC" gives
    // digits 0, "12" gives npos and "2D_LINE" has no "_" after its digits; all three return 0.
    const std::size_t digits = name.find_first_not_of("0123456789");
    return digits != 0 && digits != std::string_view::npos && name[digits] == '_' ? digits + 1 : 0;
}

bool sectionReadByVersion(std::string_view name, std::int32_t version)
{
    // The whole prefix is compared, not just its end: version 12 keeps "12_GEODETIC" but not
    // "112_GEODETIC" or "2_GEODETIC". Unprefixed names are kept for every version because they
    // hold the shared keys.
    const std::size_t prefix = versionPrefixLength(name);
    return prefix == 0 || name.substr(0, prefix) == std::to_string(version) + "_";
}

// Writes the project file; a save also clears the temporary files that
// killed saves of it left.
bool writeProjectFile(App::IniSettings& ini)
{
    // The temporary files are cleared only after a successful write; a failed one returns before
    // touching them.
    if (!ini.updateFile())
        return false;
    App::IniFile::removeStaleTempFiles(ini.fileName());
    return true;
}

}  // namespace

// Depends on currentVersion_, so the version must be set before this overload is used.
std::string MarvolenProjectManager::sectionName(App::ProjectSection section) const
{
    return sectionName(section, currentVersion_);
}

// "Binning Grid" becomes "BINNING_GRID" for version 1 and "3_BINNING_GRID" for version 3. The
// names come from the display names, so changing a display name also changes which sections are
// found in existing files.
std::string MarvolenProjectManager::sectionName(App::ProjectSection section, std::int32_t version)
{
    std::string name = App::projectSectionName(section);
    for (char& c : name) {
        if (c == ' ')
            c = '_';
        else
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (version > 1)
        name = std::to_string(version) + "_" + name;
    return name;
}

std::string MarvolenProjectManager::indexedKey(const std::string& base, std::int32_t index)
{
    return base + "_" + std::to_string(index);
}

bool MarvolenProjectManager::open(const std::string& path, MarvolenProject& project)
{
    // A file of thousands of versions is not held whole: the version
    // section tells which version is current, then only the sections it
    // reads are kept (those without a version number, and its own).
    if (path.empty())
        return false;
    // Stays at 1 until the version section has been read.
    std::int32_t current = 1;
    {
        App::IniSettings versionOnly(path, kDefaultListLength, [](std::string_view name) {
            return sameSectionName(name, kVersionSection);
        });
        if (!versionOnly.isOk())
            return false;
        // A scratch project receives the version numbers, so the caller's project is still
        // untouched if the second reading fails.
        MarvolenProject scratch;
        App::readParms(versionOnly, kVersionSection, kVersionParms, scratch, MarvolenProject());
        current = scratch.current_version;
    }
    // The second pass over the file can only be filtered once the first has told the current
    // version.
    App::IniSettings ini(path, kDefaultListLength, [current](std::string_view name) {
        return sectionReadByVersion(name, current);
    });
    if (!ini.isOk())
        return false;
    // The project is changed for the first time here, after both readings succeeded; that is what
    // keeps it intact on every false return above.
    project.project_file_path = path;
    read(ini, project);
    openedPath_ = path;
    // Copied out because ini ends with this call, while unreadNumberText is asked for later.
    unreadNumbers_ = ini.unreadNumbers();
    return true;
}

std::string MarvolenProjectManager::unreadNumberText() const
{
    if (unreadNumbers_.empty())
        return {};
    const App::IniSettings::UnreadNumber& first = unreadNumbers_.front();
    // The line of the key in its section; the file holds each once.
    const std::size_t line = App::IniSettings::lineOfKey(openedPath_, first.section, first.key);
    // A line of 0 means that the key was not found; the text then begins with the key itself.
    std::string where = line > 0 ? "at line " + std::to_string(line) + ", " : std::string();
    return where + first.key + " in [" + first.section + "]: \"" + first.text + "\" is not a number";
}

void MarvolenProjectManager::read(App::IniSettings& ini, MarvolenProject& project)
{
    // An absent key takes its value from here, so a project that held another version before does
    // not keep that version's values.
    const MarvolenProject defaults;
    App::readParms(ini, kVersionSection, kVersionParms, project, defaults);
    // Must come before the section loop: the readers take the version in their section names from
    // this member.
    currentVersion_ = project.current_version;
    App::readParms(ini, kMultiuserSection, kMultiuserParms, project, defaults);
    // The version is given as 1 explicitly, because this key stays in the unprefixed section
    // whichever version is current.
    App::readParms(ini, sectionName(App::ProjectSection::General, 1), kSharedGeneralParms, project, defaults);
    // General comes before Vessel: the streamer reader looks at the survey
    // type and the 4D-base flag.
    for (const App::ProjectSection section : App::allProjectSections())
        readSection(ini, project, section);
    readPlotLayers(ini, project);
}

void MarvolenProjectManager::readSection(App::IniSettings& ini, MarvolenProject& project,
                                         App::ProjectSection section)
{
    using S = App::ProjectSection;
    // There is no default case, so a compiler can warn when a new section has no reader.
    switch (section) {
        case S::General: readGeneral(ini, project); break;
        case S::Geodetic: readGeodetic(ini, project); break;
        case S::BinningGrid: readBinningGrid(ini, project); break;
        case S::Vessel: readVessel(ini, project); break;
        case S::Geometry: readGeometry(ini, project); break;
        case S::OBN: readOBN(ini, project); break;
        case S::ShotPoints: readShotPoints(ini, project); break;
        case S::SurveyOffset: readSurveyOffset(ini, project); break;
        case S::LineName: readLineName(ini, project); break;
        case S::PxHeader: readPxHeader(ini, project); break;
        case S::GeneralInfo: readGeneralInfo(ini, project); break;
        case S::Import: readImport(ini, project); break;
        case S::Output: readOutput(ini, project); break;
        case S::Map: readMap(ini, project); break;
        case S::PlotEdit: readPlotEdit(ini, project); break;
    }
}

bool MarvolenProjectManager::save(const MarvolenProject& project)
{
    // A single save is a list of one, so both ways of saving share the same order of writing.
    return saveVersions({project});
}

bool MarvolenProjectManager::saveVersions(const std::vector<MarvolenProject>& versions)
{
    // Nothing to save counts as success, and front() below needs at least one element.
    if (versions.empty())
        return true;
    const auto file = openProjectFile(versions.front().project_file_path, false);
    if (!file)
        return false;
    App::IniSettings& ini = *file;
    for (const MarvolenProject& project : versions) {
        // Set anew for each version, before any section is written, so that the writers address
        // that version's sections.
        currentVersion_ = project.current_version;
        // Each pass writes these shared numbers again, so those of the last element remain. Saving
        // versions 1, 2 and 3 in that order leaves "current_version" at 3.
        App::writeParms(ini, kVersionSection, kVersionParms, project);
        writeDates(ini, project);
        App::writeParms(ini, kMultiuserSection, kMultiuserParms, project);
        App::writeParms(ini, sectionName(App::ProjectSection::General, 1), kSharedGeneralParms, project);
        for (const App::ProjectSection section : App::allProjectSections())
            writeSection(ini, project, section);
        writePlotLayers(ini, project);
        // A version written is done with: thousands of them need not be
        // held. The sections every version writes stay.
        if (&project != &versions.back()) {
            // General of version 1 is left out of the list, since each later version still writes
            // "auto_refresh" into it. From version 2 on, General has its own prefixed section and
            // can be sealed too.
            std::vector<std::string> done;
            for (const App::ProjectSection section : App::allProjectSections())
                if (section != App::ProjectSection::General || project.current_version > 1)
                    done.push_back(sectionName(section, project.current_version));
            ini.sealSections(done);
        }
    }
    return writeProjectFile(ini);
}

void MarvolenProjectManager::writeSection(App::IniSettings& ini, const MarvolenProject& project,
                                          App::ProjectSection section)
{
    using S = App::ProjectSection;
    // Has to cover the same sections as readSection; one handled only there would be read but not
    // saved.
    switch (section) {
        case S::General: writeGeneral(ini, project); break;
        case S::Geodetic: writeGeodetic(ini, project); break;
        case S::BinningGrid: writeBinningGrid(ini, project); break;
        case S::Vessel: writeVessel(ini, project); break;
        case S::Geometry: writeGeometry(ini, project); break;
        case S::OBN: writeOBN(ini, project); break;
        case S::ShotPoints: writeShotPoints(ini, project); break;
        case S::SurveyOffset: writeSurveyOffset(ini, project); break;
        case S::LineName: writeLineName(ini, project); break;
        case S::PxHeader: writePxHeader(ini, project); break;
        case S::GeneralInfo: writeGeneralInfo(ini, project); break;
        case S::Import: writeImport(ini, project); break;
        case S::Output: writeOutput(ini, project); break;
        case S::Map: writeMap(ini, project); break;
        case S::PlotEdit: writePlotEdit(ini, project); break;
    }
}

bool MarvolenProjectManager::saveDates(const MarvolenProject& project)
{
    // writeDates takes the section's version from the manager, so a manager used for another
    // version before must be moved first.
    currentVersion_ = project.current_version;
    const auto ini = openProjectFile(project.project_file_path, false);
    if (!ini)
        return false;
    writeDates(*ini, project);
    return writeProjectFile(*ini);
}

bool MarvolenProjectManager::switchVersion(MarvolenProject& project, std::int32_t version)
{
    const auto ini = openProjectFile(project.project_file_path, false);
    if (!ini)
        return false;
    // The number is put into the settings first because read takes the current version from them;
    // read then also moves currentVersion_ to it.
    ini->writeInteger(kVersionSection, "current_version", version);
    read(*ini, project);
    return writeProjectFile(*ini);
}

bool MarvolenProjectManager::newVersion(MarvolenProject& project)
{
    if (project.max_version >= kHighestVersion)
        return false;
    // Kept to restore the two numbers if the save fails.
    const MarvolenProject before = project;
    project.max_version += 1;
    // The new number follows the highest one and does not fill gaps: with versions 1, 2 and 5 and
    // a "max_version" of 5, the new one is 6. A maximum of 9998 still allows 9999.
    project.current_version = project.max_version;
    if (save(project))
        return true;
    project.max_version = before.max_version;
    project.current_version = before.current_version;
    return false;
}

bool MarvolenProjectManager::deleteVersion(MarvolenProject& project, std::int32_t version)
{
    const auto file = openProjectFile(project.project_file_path, false);
    if (!file)
        return false;
    App::IniSettings& ini = *file;
    // The count comes from the file's sections. With a single version no section is erased, and
    // the result is that of the write alone.
    if (findVersions(ini, project).size() <= 1)
        return writeProjectFile(ini);

    // Points the manager at the version to delete, so that sectionName(section) in the erasing
    // loop names its sections. The read at the end sets it back to the project's current version.
    currentVersion_ = version;
    // Version 1's General section also holds the key all versions share.
    const bool autoRefresh = ini.readBool(sectionName(App::ProjectSection::General, 1), "auto_refresh",
                                          MarvolenProject().auto_refresh);
    // Noted before the erasing, so that a key the file did not hold is not added with its default
    // value.
    const bool sharedKeyStored = ini.valueExists(sectionName(App::ProjectSection::General, 1), "auto_refresh");
    for (const App::ProjectSection section : App::allProjectSections())
        ini.eraseSection(sectionName(section));
    // Only deleting version 1 erases the unprefixed General section, so only then is the key put
    // back.
    if (version <= 1 && sharedKeyStored)
        ini.writeBool(sectionName(App::ProjectSection::General, 1), "auto_refresh", autoRefresh);

    // Searched before max_version is lowered, as that is the upper limit of the search. The list
    // is never empty, because findVersions falls back to 1, and its first element is the highest.
    // Deleting 3 of 3, 2 and 1 leaves 2 and 1, so the maximum becomes 2, and the current and final
    // numbers follow if they were 3.
    const std::vector<std::int32_t> remaining = findVersions(ini, project);
    const std::int32_t highest = remaining.front();
    project.max_version = highest;
    if (project.current_version == version)
        project.current_version = highest;
    if (project.final_version == version)
        project.final_version = highest;
    // The adjusted numbers must be stored before read, which loads them again from the same
    // settings.
    App::writeParms(ini, kVersionSection, kVersionParms, project);
    read(ini, project);
    return writeProjectFile(ini);
}

std::vector<std::int32_t> MarvolenProjectManager::listVersions(const MarvolenProject& project)
{
    // A project that has no file yet has just its first version.
    if (project.project_file_path.empty())
        return {1};
    // The General section of every version and the sections of version 1
    // tell which versions there are; the rest of a long file is not held.
    const std::string general = sectionName(App::ProjectSection::General, 1);
    // The filter keeps what findVersions looks at: "7_GENERAL" and unprefixed names stay,
    // "7_VESSEL" is dropped.
    const App::IniSettings ini(project.project_file_path, kDefaultListLength, [&general](std::string_view name) {
        const std::size_t prefix = versionPrefixLength(name);
        return prefix == 0 || sameSectionName(name.substr(prefix), general);
    });
    if (!ini.isOk())
        return {1};
    return findVersions(ini, project);
}

std::vector<std::int32_t> MarvolenProjectManager::findVersions(const App::IniSettings& ini,
                                                               const MarvolenProject& project) const
{
    std::vector<std::int32_t> versions;
    // Counts down so that the list comes out highest first. A "max_version" of 4 with only
    // 4_GENERAL and 2_GENERAL present gives 4 and 2; one of 20000 is cut to 9999. Only the General
    // section counts as proof, so a version with nothing but other sections is not listed.
    for (std::int32_t v = std::min(project.max_version, kHighestVersion); v >= 2; --v) {
        if (ini.sectionExists(sectionName(App::ProjectSection::General, v)))
            versions.push_back(v);
    }
    // Version 1 is listed unless it was deleted while others remain.
    if (versions.empty() || versionOneExists(ini))
        versions.push_back(1);
    return versions;
}

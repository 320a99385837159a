/*
 * Loads and stores the program settings through IniSettings, with each public operation that
 * touches a file opening its own ini object. The whole record passes through read and write, while
 * readRunLimits takes just the two run limits. The plot section has its own reader and writer,
 * shared with loadPlotOptions and savePlotOptions, which work on a file at a given path. Key names
 * stand once in the reading code and once in the writing code unless a table or constant holds
 * them, so a renamed key must be changed on both sides or its stored value is lost. Values set on
 * an ini are saved by the closing updateFile call.
 */
#include "project/MarvolenSettings.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/IniSettings.h"
#include "foundation/UserFolders.h"

#include <algorithm>
#include <utility>

// The comparison is written out by hand, so a field added to the record must be added here too, or
// a change to it goes unnoticed. The panel and disk space fields count as well although write does
// not store them: a record that differs from the constructor values there is unequal to its own
// copy read back.
bool MarvolenSettings::operator==(const MarvolenSettings& other) const
{
    return showDatabasesPanel == other.showDatabasesPanel && showAppDataPanel == other.showAppDataPanel &&
           showLaunchOnStartupPanel == other.showLaunchOnStartupPanel &&
           showDiskUsagePanel == other.showDiskUsagePanel && databasesPath == other.databasesPath &&
           updateCheckFrequency == other.updateCheckFrequency && useAppDataPath == other.useAppDataPath &&
           runAtWindowsStartup == other.runAtWindowsStartup &&
           diskSpaceWarningActive == other.diskSpaceWarningActive &&
           diskSpaceWarningThreshold == other.diskSpaceWarningThreshold && LastUpdateCheck == other.LastUpdateCheck &&
           CurrentProject == other.CurrentProject && RecentProjects == other.RecentProjects &&
           CompanyName == other.CompanyName && MasterProjectsDir == other.MasterProjectsDir &&
           TemplatesDir == other.TemplatesDir && MultiuserMode == other.MultiuserMode &&
           MultiuserDBDir == other.MultiuserDBDir && CurrentUser == other.CurrentUser &&
           PlotShowing == other.PlotShowing && LogShowing == other.LogShowing &&
           MaxRunShotPoints == other.MaxRunShotPoints && MaxRunOutputGigabytes == other.MaxRunOutputGigabytes &&
           plotOptions == other.plotOptions;
}

App::RunLimits MarvolenSettings::runLimits() const
{
    // The product is formed in double because it does not fit an int32: the default 20 gigabytes
    // become 2e10. A gigabyte is 1e9 here, not 2 to the power of 30. The shot points go first, as
    // the members of RunLimits are filled by position.
    return {static_cast<double>(MaxRunShotPoints), static_cast<double>(MaxRunOutputGigabytes) * 1e9};
}

namespace App {

namespace {

const char* const kApplication = "APPLICATION";
const char* const kWindow = "WINDOW";
const char* const kPlot = "PLOT";
const int kDefaultListLength = 100;

// The seventeen colours in the order of the file.
struct ColourKey {
    const char* key;
    // A pointer to member lets one loop read or write whichever colour the entry names, with the
    // default taken from the same member of another PlotOptions.
    TColor PlotOptions::*field;
};

// Both readPlotOptions and writePlotOptions run over this table, so a new colour needs one line
// here and no change in either. The key text is what existing files hold.
constexpr ColourKey kColourKeys[] = {
    {"colour_background", &PlotOptions::colour_background},
    {"colour_bin_grid", &PlotOptions::colour_bin_grid},
    {"colour_sail_lines", &PlotOptions::colour_sail_lines},
    {"colour_sail_lines_adj", &PlotOptions::colour_sail_lines_adj},
    {"colour_cmp_lines", &PlotOptions::colour_cmp_lines},
    {"colour_rx_lines", &PlotOptions::colour_rx_lines},
    {"colour_shots", &PlotOptions::colour_shots},
    {"colour_shots_infill", &PlotOptions::colour_shots_infill},
    {"colour_obn_nodes", &PlotOptions::colour_obn_nodes},
    {"colour_obn_nodes_adj", &PlotOptions::colour_obn_nodes_adj},
    {"colour_obn_nodes_moved", &PlotOptions::colour_obn_nodes_moved},
    {"colour_obn_nodes_removed", &PlotOptions::colour_obn_nodes_removed},
    {"colour_polygon", &PlotOptions::colour_polygon},
    {"colour_adj_polygon", &PlotOptions::colour_adj_polygon},
    {"colour_ff_polygon", &PlotOptions::colour_ff_polygon},
    {"colour_coastlines", &PlotOptions::colour_coastlines},
    {"colour_poi", &PlotOptions::colour_poi},
};

// Stems of the list keys, not keys themselves: the first gives instrument_code_colours_count and,
// for entry 0, instrument_code_colours_instrument_code_0.
const char* const kInstrumentCodeColours = "instrument_code_colours";
const char* const kSeismicDatumCodeColours = "seismic_datum_code_colours";

// Used by codeCount and by both list writers, so the count is looked up under the key it was
// stored under.
std::string codeCountKey(const std::string& key)
{
    return key + "_count";
}

// The stored count of a code list, kept within 0 .. maxCodeColours so that a
// damaged count cannot make a reader build a huge list.
std::int32_t codeCount(const IniSettings& ini, const std::string& section, const std::string& key)
{
    // An absent count gives 0, a stored -5 gives 0 and 25000 gives 10000. The lower bound matters
    // as much as the upper one: the callers cast the result to size_t for reserve, where a
    // negative count would turn into a huge size.
    return std::clamp(ini.readInteger(section, codeCountKey(key), 0), 0, Settings::maxCodeColours);
}

}  // namespace

namespace {

// A value below 1 is no limit to run by: the default then.
void readRunLimitKeys(const IniSettings& ini, MarvolenSettings& settings)
{
    // The fallbacks come from a freshly constructed record, so the default limits are kept in the
    // member initialisers alone.
    const MarvolenSettings defaults;
    // The fallback serves twice, for an absent key and for a stored value of 0 or less: a stored
    // -3 for MaxRunOutputGigabytes gives 20.
    const auto positive = [&](const char* key, std::int32_t fallback) {
        const std::int32_t value = ini.readInteger(kApplication, key, fallback);
        return value > 0 ? value : fallback;
    };
    settings.MaxRunShotPoints = positive("MaxRunShotPoints", defaults.MaxRunShotPoints);
    settings.MaxRunOutputGigabytes = positive("MaxRunOutputGigabytes", defaults.MaxRunOutputGigabytes);
}

}  // namespace

MarvolenSettings Settings::read() const
{
    MarvolenSettings settings;
    const MarvolenSettings defaults;
    // The defaults of these two folders are asked for at each read; in a newly constructed record
    // both fields are empty.
    const std::string projectsDefault = userFolder(UserFolder::Projects);
    const std::string templatesDefault = userFolder(UserFolder::Templates);

    // Opened read-write so that a missing file is created. Nothing read
    // changes the file, so it is not saved again. When the file could not
    // be loaded every read gives its default.
    IniSettings ini("", false, kDefaultListLength);

    settings.databasesPath = ini.readString(kApplication, "DatabasesPath", DEFAULT_DATABASES_DIR);
    settings.updateCheckFrequency =
        ini.readInteger(kApplication, "UpdateCheckFrequency", defaults.updateCheckFrequency);
    // Without the key the check counts as having run at this moment, not as never run, which the
    // constructor's 0 would mean. Each read gives a newer time until a write stores one.
    settings.LastUpdateCheck = ini.readDateTime(kApplication, "LastUpdateCheck", Utils::now(), false);
    // Without the key, where the file lies says it (by default the per-user
    // folder here, where the original's default was the program folder).
    settings.useAppDataPath = ini.readBool(kApplication, "UseAppDataPath", settingsInUserFolder());
    settings.CurrentProject = ini.readString(kApplication, "CurrentProject", "");
    settings.RecentProjects = ini.readStringList(kApplication, "RecentProjects", true);
    settings.CompanyName = ini.readString(kApplication, "CompanyName", "");
    settings.MasterProjectsDir = ini.readString(kApplication, "MasterProjectsDir", projectsDefault);
    settings.TemplatesDir = ini.readString(kApplication, "TemplatesDir", templatesDefault);
    settings.MultiuserMode = ini.readBool(kApplication, "MultiuserMode", false);
    settings.MultiuserDBDir = ini.readString(kApplication, "MultiuserDBDir", "");
    settings.CurrentUser = ini.readString(kApplication, "CurrentUser", "");

    // The defaults are literals here, as for MultiuserMode above, so changing the initialisers in
    // the record does not change what an absent key gives.
    settings.PlotShowing = ini.readBool(kWindow, "PlotShowing", true);
    settings.LogShowing = ini.readBool(kWindow, "LogShowing", true);
    readRunLimitKeys(ini, settings);

    // Uses the ini already open, so the plot options come from the same load of the file as the
    // rest.
    readPlotOptions(ini, settings.plotOptions);
    // A failed load is not reported: the caller gets a record of defaults and cannot tell it from
    // one read out of an empty file.
    return settings;
}

RunLimits Settings::readRunLimits() const
{
    // The record only carries the two limits. It starts with the constructor values, which are the
    // result when the file does not open.
    MarvolenSettings settings;
    const IniSettings ini("", true, kDefaultListLength);
    if (ini.isOk())
        readRunLimitKeys(ini, settings);
    return settings.runLimits();
}

bool Settings::write(const MarvolenSettings& settings) const
{
    IniSettings ini("", false, kDefaultListLength);
    // Leaves before any value is set and before updateFile, so a file that could not be opened is
    // not replaced.
    if (!ini.isOk())
        return false;

    ini.writeString(kApplication, "DatabasesPath", settings.databasesPath);
    ini.writeInteger(kApplication, "UpdateCheckFrequency", settings.updateCheckFrequency);
    ini.writeDateTime(kApplication, "LastUpdateCheck", settings.LastUpdateCheck);
    ini.writeBool(kApplication, "UseAppDataPath", settings.useAppDataPath);
    ini.writeString(kApplication, "CurrentProject", settings.CurrentProject);
    ini.writeStringList(kApplication, "RecentProjects", settings.RecentProjects, true);
    ini.writeString(kApplication, "CompanyName", settings.CompanyName);
    ini.writeString(kApplication, "MasterProjectsDir", settings.MasterProjectsDir);
    ini.writeString(kApplication, "TemplatesDir", settings.TemplatesDir);
    ini.writeBool(kApplication, "MultiuserMode", settings.MultiuserMode);
    ini.writeString(kApplication, "MultiuserDBDir", settings.MultiuserDBDir);
    ini.writeString(kApplication, "CurrentUser", settings.CurrentUser);
    // The limits are stored without a check, since readRunLimitKeys does the checking: a 0 written
    // here is read back as the default.
    ini.writeInteger(kApplication, "MaxRunShotPoints", settings.MaxRunShotPoints);
    ini.writeInteger(kApplication, "MaxRunOutputGigabytes", settings.MaxRunOutputGigabytes);

    ini.writeBool(kWindow, "PlotShowing", settings.PlotShowing);
    ini.writeBool(kWindow, "LogShowing", settings.LogShowing);

    writePlotOptions(ini, settings.plotOptions);
    // The values set above are saved by this call, so its result is the result of the whole write.
    return ini.updateFile();
}

bool Settings::loadPlotOptions(const std::string& path, PlotOptions& options) const
{
    // Read-only: importing must not create or rewrite the file.
    IniSettings ini(path, true, kDefaultListLength);
    if (!ini.isOk())
        return false;
    // Every option is replaced, not merged: a file that opens but has no plot section resets the
    // colours, width, radius and mode to their defaults.
    readPlotOptions(ini, options);
    return true;
}

bool Settings::savePlotOptions(const std::string& path, const PlotOptions& options) const
{
    // Opened for writing, unlike in loadPlotOptions, so a path that names no file yet can be used.
    IniSettings ini(path, false, kDefaultListLength);
    if (!ini.isOk())
        return false;
    writePlotOptions(ini, options);
    return ini.updateFile();
}

void Settings::readPlotOptions(const IniSettings& ini, PlotOptions& options) const
{
    const PlotOptions defaults;
    // The member access in colour.field binds tighter than the pointer-to-member operator, so no
    // parentheses are needed around it.
    for (const ColourKey& colour : kColourKeys)
        options.*colour.field = ini.readColour(kPlot, colour.key, defaults.*colour.field);
    options.custom_colours = ini.readStringList(kPlot, "custom_colours", true);
    options.layers_panel_width = ini.readInteger(kPlot, "layers_panel_width", defaults.layers_panel_width);
    options.poi_radius = ini.readFloat(kPlot, "poi_radius", defaults.poi_radius);
    options.sp_colour_mode = ini.readInteger(kPlot, "sp_colour_mode", defaults.sp_colour_mode);
    // The two code lists are replaced as a whole; without a stored count they come back empty,
    // whatever options held before.
    options.instrument_code_colours = readInstrumentCodeColours(ini, kPlot, kInstrumentCodeColours);
    options.seismic_datum_code_colours = readSeismicDatumCodeColours(ini, kPlot, kSeismicDatumCodeColours);
}

void Settings::writePlotOptions(IniSettings& ini, const PlotOptions& options) const
{
    for (const ColourKey& colour : kColourKeys)
        ini.writeColour(kPlot, colour.key, options.*colour.field);
    ini.writeStringList(kPlot, "custom_colours", options.custom_colours, true);
    ini.writeInteger(kPlot, "layers_panel_width", options.layers_panel_width);
    // Two decimals are kept, so finer parts of the radius are lost on saving: 1.504 comes back as
    // 1.5.
    ini.writeFloat(kPlot, "poi_radius", options.poi_radius, 2);
    ini.writeInteger(kPlot, "sp_colour_mode", options.sp_colour_mode);
    writeInstrumentCodeColours(ini, kPlot, kInstrumentCodeColours, options.instrument_code_colours);
    writeSeismicDatumCodeColours(ini, kPlot, kSeismicDatumCodeColours, options.seismic_datum_code_colours);
}

std::vector<InstrumentCodeColour> Settings::readInstrumentCodeColours(const IniSettings& ini,
                                                                      const std::string& section,
                                                                      const std::string& key) const
{
    const InstrumentCodeColour defaults;
    const std::int32_t count = codeCount(ini, section, key);
    std::vector<InstrumentCodeColour> list;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        InstrumentCodeColour entry;
        // With the stem instrument_code_colours, entry 2 has its code under
        // instrument_code_colours_instrument_code_2 and its colour under
        // instrument_code_colours_instrument_code_colour_2.
        entry.code = ini.readString(section, indexedKey(key + "_instrument_code", i), defaults.code);
        entry.colour = ini.readColour(section, indexedKey(key + "_instrument_code_colour", i), defaults.colour);
        // The entry is built anew on each pass, so its string can be moved out instead of copied.
        list.push_back(std::move(entry));
    }
    return list;
}

void Settings::writeInstrumentCodeColours(IniSettings& ini, const std::string& section, const std::string& key,
                                          const std::vector<InstrumentCodeColour>& list) const
{
    // An empty list still stores its count of 0; without that, the count of an earlier list would
    // bring its entries back. Shrinking from five entries to three leaves entries 3 and 4 in the
    // file, but the reader stops at 2.
    ini.writeInteger(section, codeCountKey(key), static_cast<std::int32_t>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        ini.writeString(section, indexedKey(key + "_instrument_code", index), list[i].code);
        ini.writeColour(section, indexedKey(key + "_instrument_code_colour", index), list[i].colour);
    }
}

std::vector<SeismicDatumCodeColour> Settings::readSeismicDatumCodeColours(const IniSettings& ini,
                                                                          const std::string& section,
                                                                          const std::string& key) const
{
    const SeismicDatumCodeColour defaults;
    const std::int32_t count = codeCount(ini, section, key);
    std::vector<SeismicDatumCodeColour> list;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        SeismicDatumCodeColour entry;
        // The code is an integer here, unlike the text of an instrument code, so this list needs
        // its own reader and writer.
        entry.code = ini.readInteger(section, indexedKey(key + "_seismic_datum_code", i), defaults.code);
        entry.colour = ini.readColour(section, indexedKey(key + "_seismic_datum_code_colour", i), defaults.colour);
        list.push_back(entry);
    }
    return list;
}

void Settings::writeSeismicDatumCodeColours(IniSettings& ini, const std::string& section, const std::string& key,
                                            const std::vector<SeismicDatumCodeColour>& list) const
{
    // The count and the entries must be written together, as the reader goes by the count alone
    // and fills gaps with defaults.
    ini.writeInteger(section, codeCountKey(key), static_cast<std::int32_t>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        ini.writeInteger(section, indexedKey(key + "_seismic_datum_code", index), list[i].code);
        ini.writeColour(section, indexedKey(key + "_seismic_datum_code_colour", index), list[i].colour);
    }
}

// The readers and writers of both lists form their entry keys here, which keeps them matched. The
// index is not padded: entry 7 ends in _7 and entry 10 in _10.
std::string Settings::indexedKey(const std::string& key, std::int32_t index)
{
    return key + "_" + std::to_string(index);
}

}  // namespace App

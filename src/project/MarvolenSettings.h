#pragma once

// The program-wide settings record and its reader and writer.
//
// App::Settings keeps the record in the application settings file
// (App::settingsFilePath): sections "APPLICATION", "WINDOW" and "PLOT".
// Keys the file holds beyond these, the window placements among them, are
// left as they are. Every operation opens the file for its own length.

#include "foundation/AppDefinitions.h"
#include "project/PlotOptions.h"
#include "project/SurveyCapacity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace App {
class IniSettings;
}

// Of the App::ApplicationSettings part only databasesPath,
// updateCheckFrequency and useAppDataPath are stored; the others keep their
// constructor values through a write and a read.
struct MarvolenSettings : App::ApplicationSettings {
    TDateTime LastUpdateCheck = 0.0;  // when the scheduled update check last ran; 0: never
    std::string CurrentProject;       // project file open when the program last closed
    std::vector<std::string> RecentProjects;  // most recent first
    std::string CompanyName;
    std::string MasterProjectsDir;
    std::string TemplatesDir;
    bool MultiuserMode = false;
    std::string MultiuserDBDir;
    std::string CurrentUser;  // the name under which project files are locked
    bool PlotShowing = true;
    bool LogShowing = true;
    // A run estimated above either is asked about first (refused by the
    // run tool): the most shot points and gigabytes of output files.
    std::int32_t MaxRunShotPoints = 20000000;
    std::int32_t MaxRunOutputGigabytes = 20;
    PlotOptions plotOptions;

    App::RunLimits runLimits() const;

    // Every field, the application part included, is equal.
    bool operator==(const MarvolenSettings& other) const;
};

namespace App {

class Settings {
public:
    Settings() = default;

    // The record as stored, with the defaults below for absent keys: the
    // default databases folder, update check monthly, LastUpdateCheck the
    // time of reading, the program's folder + "/Project" and "/Templates",
    // both windows shown. A missing file is created empty.
    MarvolenSettings read() const;
    // The run limits of the settings file, read without creating it: the
    // defaults when it is missing.
    RunLimits readRunLimits() const;
    // Stores every key of the record and the "PLOT" section, and saves the
    // file atomically. False when the file could not be opened or saved;
    // the file on disk is then unchanged.
    bool write(const MarvolenSettings& settings) const;

    // The "PLOT" section of the INI file at path (empty: the application
    // settings file) read into options. The file is only read. False, with
    // options unchanged, when the file could not be opened.
    bool loadPlotOptions(const std::string& path, PlotOptions& options) const;
    // Writes the "PLOT" section into the INI file at path (empty: the
    // application settings file), keeping its other sections and keys.
    // False when the file could not be opened or saved.
    bool savePlotOptions(const std::string& path, const PlotOptions& options) const;

    // Absent keys give the defaults of a default PlotOptions; texts that do
    // not convert give 0.
    void readPlotOptions(const IniSettings& ini, PlotOptions& options) const;
    void writePlotOptions(IniSettings& ini, const PlotOptions& options) const;

    // A code list under key K: the count under K + "_count", entry i's code
    // under K + "_instrument_code" (or "_seismic_datum_code") + "_" + i and
    // its colour under K + "_instrument_code_colour" (or
    // "_seismic_datum_code_colour") + "_" + i. Every entry below the count
    // is read; a missing one gives an empty code (or 0) in yellow.
    std::vector<InstrumentCodeColour> readInstrumentCodeColours(const IniSettings& ini, const std::string& section,
                                                                const std::string& key) const;
    // Entries of an older, longer list stay in the file; the count hides
    // them.
    void writeInstrumentCodeColours(IniSettings& ini, const std::string& section, const std::string& key,
                                    const std::vector<InstrumentCodeColour>& list) const;
    std::vector<SeismicDatumCodeColour> readSeismicDatumCodeColours(const IniSettings& ini,
                                                                    const std::string& section,
                                                                    const std::string& key) const;
    void writeSeismicDatumCodeColours(IniSettings& ini, const std::string& section, const std::string& key,
                                      const std::vector<SeismicDatumCodeColour>& list) const;

    // key + "_" + index in decimal.
    static std::string indexedKey(const std::string& key, std::int32_t index);

    // The most entries a code list is read with, whatever its count says.
    static constexpr std::int32_t maxCodeColours = 10000;
};

}  // namespace App

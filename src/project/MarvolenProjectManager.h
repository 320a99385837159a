#pragma once

// Reader and writer of the project file: one INI file ("mvprj") holding
// every design version of a project. Each version has one section per
// App::ProjectSection, named by the section's upper-cased display name with
// blanks as "_" and, above version 1, the version number and "_" in front
// (GENERAL, 3_GENERAL). Shared by all versions: "VERSION" (current, highest
// and final version numbers), "MULTIUSER", "auto_refresh" in the
// unprefixed GENERAL section and the "PLOT_LAYER" block.
//
// A manager is made for one operation (or a short run of them) and holds
// only the current version, whose sections the section readers and writers
// address. Nothing here reports errors or throws: absent keys read as the
// defaults of a freshly constructed project.
//
// The section readers and writers are declared here and defined one section
// family per unit (GeneralSection.cpp, ...), each as a table of parameter
// descriptors (ParmDescriptor.h).

#include "foundation/AppDefinitions.h"
#include "foundation/IniSettings.h"
#include "project/MarvolenProject.h"
#include "project/ProjectChange.h"
#include "project/ProjectSection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace App {
struct ProjectTemplate;
}

class MarvolenProjectManager {
public:
    // Version numbers are looked for up to this one: a damaged "max_version"
    // cannot make the search run through billions of numbers, and no version
    // is made or taken in beyond it.
    static constexpr std::int32_t highestVersion = 9999;

    MarvolenProjectManager() = default;

    std::int32_t currentVersion() const { return currentVersion_; }
    void setCurrentVersion(std::int32_t version) { currentVersion_ = version; }

    // The section's name in the manager's current version.
    std::string sectionName(App::ProjectSection section) const;
    // The section's name in the given version: no prefix for 1 and below.
    static std::string sectionName(App::ProjectSection section, std::int32_t version);
    // base + "_" + i (Info_title_12).
    static std::string indexedKey(const std::string& base, std::int32_t index);

    // The frame ---------------------------------------------------------------

    // Sets the path, then reads the file's current version. A missing file
    // reads as defaults; false, with the project unchanged, when the file
    // cannot be read.
    bool open(const std::string& path, MarvolenProject& project);
    // After open: where the file holds a value that should be a number and
    // is none, the first of them as "at line N, key in [SECTION]: "text" is
    // not a number"; "" when every number read.
    std::string unreadNumberText() const;
    // The shared keys, the fifteen sections of the file's current version and
    // the plot-layer block.
    void read(App::IniSettings& ini, MarvolenProject& project);
    void readSection(App::IniSettings& ini, MarvolenProject& project, App::ProjectSection section);
    // Writes the shared keys, every section of the project's current version
    // and the plot-layer block. False when the file could not be written.
    bool save(const MarvolenProject& project);
    // save of each version in turn, all into the file of the first and
    // written once: the file ends as after the saves one by one.
    bool saveVersions(const std::vector<MarvolenProject>& versions);
    void writeSection(App::IniSettings& ini, const MarvolenProject& project, App::ProjectSection section);
    // Only "parms_changed_date" and "preplot_last_run_date". False when the
    // file could not be written.
    bool saveDates(const MarvolenProject& project);
    void writeDates(App::IniSettings& ini, const MarvolenProject& project) const;
    // A text of 16 hexadecimal digits that changes with every value a
    // preplot run reads (SettingsDigest.cpp): equal for two projects whose
    // saved sections are equal apart from the dates, the author and the
    // derived bin-grid values; the plot layers and the shared keys do not
    // count.
    static std::string settingsDigest(const MarvolenProject& project);

    // The operations below that change the file return false when it could
    // not be opened or written. An empty project file path is refused by
    // every operation (it would name the application settings file).

    // Makes the version current in the file and reads it; a version without
    // sections reads as defaults.
    bool switchVersion(MarvolenProject& project, std::int32_t version);
    // Adds a version holding a copy of the open parameters and makes it
    // current. Refused beyond version 9999.
    bool newVersion(MarvolenProject& project);
    // Removes one version's sections and adjusts the three version numbers,
    // then reads the (possibly new) current version; nothing is deleted when
    // the file holds a single version. Deleting version 1 keeps the shared
    // "auto_refresh".
    bool deleteVersion(MarvolenProject& project, std::int32_t version);
    // The versions present in the file, highest first. Version 1 is listed
    // unless it was deleted while other versions remain, so a file without
    // versions lists 1 alone. Numbers above "max_version" (or 9999) are not
    // looked for.
    std::vector<std::int32_t> listVersions(const MarvolenProject& project);
    std::vector<std::int32_t> findVersions(const App::IniSettings& ini, const MarvolenProject& project) const;

    // Sections General, Geodetic, Binning Grid and Vessel -----------------------

    void readGeneral(App::IniSettings& ini, MarvolenProject& project) const;
    void writeGeneral(App::IniSettings& ini, const MarvolenProject& project) const;
    void readGeodetic(App::IniSettings& ini, MarvolenProject& project) const;
    void writeGeodetic(App::IniSettings& ini, const MarvolenProject& project) const;
    void readBinningGrid(App::IniSettings& ini, MarvolenProject& project) const;
    void writeBinningGrid(App::IniSettings& ini, const MarvolenProject& project) const;
    void readVessel(App::IniSettings& ini, MarvolenProject& project) const;
    void writeVessel(App::IniSettings& ini, const MarvolenProject& project) const;
    static std::vector<SourceDefinition> readSources(App::IniSettings& ini, const std::string& section);
    static void writeSources(App::IniSettings& ini, const std::string& section,
                             const std::vector<SourceDefinition>& sources);
    static void readStreamers(App::IniSettings& ini, const std::string& section, bool is4DBase, VesselParms& vessel);
    static void writeStreamers(App::IniSettings& ini, const std::string& section,
                               const std::vector<StreamerDefinition>& streamers);

    // Sections Geometry and OBN -------------------------------------------------

    void readGeometry(App::IniSettings& ini, MarvolenProject& project) const;
    void writeGeometry(App::IniSettings& ini, const MarvolenProject& project) const;
    void readOBN(App::IniSettings& ini, MarvolenProject& project) const;
    void writeOBN(App::IniSettings& ini, const MarvolenProject& project) const;
    static void readExdatParms(App::IniSettings& ini, const std::string& section, const std::string& prefix,
                               Domain::ExdatParms& parms);
    static void writeExdatParms(App::IniSettings& ini, const std::string& section, const std::string& prefix,
                                const Domain::ExdatParms& parms);
    static std::vector<PreplotPolygonParms> readPolygonList(App::IniSettings& ini, const std::string& section,
                                                            const std::string& prefix);
    static void writePolygonList(App::IniSettings& ini, const std::string& section, const std::string& prefix,
                                 const std::vector<PreplotPolygonParms>& list);
    static std::vector<OBNReceiverFileParms> readOBNReceiverFiles(App::IniSettings& ini, const std::string& section,
                                                                  const std::string& prefix);
    static void writeOBNReceiverFiles(App::IniSettings& ini, const std::string& section, const std::string& prefix,
                                      const std::vector<OBNReceiverFileParms>& list);

    // Sections Shot Points, Survey Offset, Line Name, Px Header, General Info ---

    void readShotPoints(App::IniSettings& ini, MarvolenProject& project) const;
    void writeShotPoints(App::IniSettings& ini, const MarvolenProject& project) const;
    void readSurveyOffset(App::IniSettings& ini, MarvolenProject& project) const;
    void writeSurveyOffset(App::IniSettings& ini, const MarvolenProject& project) const;
    void readLineName(App::IniSettings& ini, MarvolenProject& project) const;
    void writeLineName(App::IniSettings& ini, const MarvolenProject& project) const;
    void readPxHeader(App::IniSettings& ini, MarvolenProject& project) const;
    void writePxHeader(App::IniSettings& ini, const MarvolenProject& project) const;
    void readGeneralInfo(App::IniSettings& ini, MarvolenProject& project) const;
    void writeGeneralInfo(App::IniSettings& ini, const MarvolenProject& project) const;
    static std::vector<App::GeneralInfo> readGeneralInfoList(App::IniSettings& ini, const std::string& section);
    static void writeGeneralInfoList(App::IniSettings& ini, const std::string& section,
                                     const std::vector<App::GeneralInfo>& list);

    // Sections Import, Output, Map and PlotEdit ---------------------------------

    void readImport(App::IniSettings& ini, MarvolenProject& project) const;
    void writeImport(App::IniSettings& ini, const MarvolenProject& project) const;
    void readOutput(App::IniSettings& ini, MarvolenProject& project) const;
    void writeOutput(App::IniSettings& ini, const MarvolenProject& project) const;
    void readMap(App::IniSettings& ini, MarvolenProject& project) const;
    void writeMap(App::IniSettings& ini, const MarvolenProject& project) const;
    void readPlotEdit(App::IniSettings& ini, MarvolenProject& project) const;
    void writePlotEdit(App::IniSettings& ini, const MarvolenProject& project) const;
    static std::vector<GraphicsFileInfo> readGraphicsFiles(App::IniSettings& ini, const std::string& section);
    static void writeGraphicsFiles(App::IniSettings& ini, const std::string& section,
                                   const std::vector<GraphicsFileInfo>& list);

    // The plot-layer block, shared by all versions --------------------------------

    void readPlotLayers(App::IniSettings& ini, MarvolenProject& project) const;
    void writePlotLayers(App::IniSettings& ini, const MarvolenProject& project) const;
    // Writes the block alone. False when the file could not be written.
    bool savePlotLayers(const MarvolenProject& project);

    // Version comparison (VersionComparison.cpp) ---------------------------------

    // The parameters whose texts differ between the two projects, each under
    // its section with its display name, old text and new text. Neither
    // project is changed.
    App::ProjectChange compareVersions(const MarvolenProject& oldProject, const MarvolenProject& newProject) const;
    // compareVersions of the state stored in the project's file (its current
    // version, which becomes the manager's) and the project. Empty when the
    // file cannot be read.
    App::ProjectChange compareWithStored(const MarvolenProject& project);
    // Records the parameter when the texts differ; underscores in the name
    // are shown as blanks.
    static void compareText(App::ProjectChange& change, App::ProjectSection section, const std::string& name,
                            const std::string& oldText, const std::string& newText);
    // "True" / "False".
    static void compareBool(App::ProjectChange& change, App::ProjectSection section, const std::string& name,
                            bool oldValue, bool newValue);
    static void compareInt(App::ProjectChange& change, App::ProjectSection section, const std::string& name,
                           std::int32_t oldValue, std::int32_t newValue);
    // Up to 15 significant digits, exponent form below 1E-4 or beyond 15
    // integer digits (12.5, 100, 5E-5, 1E20).
    static void compareDouble(App::ProjectChange& change, App::ProjectSection section, const std::string& name,
                              double oldValue, double newValue);
    static void compareChar(App::ProjectChange& change, App::ProjectSection section, const std::string& name,
                            char oldValue, char newValue);
    // "yyyy-mm-dd hh:nn:ss", the time left out at midnight.
    static void compareDateTime(App::ProjectChange& change, App::ProjectSection section, const std::string& name,
                                TDateTime oldValue, TDateTime newValue);
    // title + "," + text.
    static std::string generalInfoText(const App::GeneralInfo& info);

    // Templates (ProjectTemplate.cpp) -------------------------------------------
    //
    // All three run on version 1, whose section names a template file uses,
    // and leave the manager there; they return false when the file cannot be
    // opened. A missing flag of the template is added as false.

    // Writes the carried sections of the project into a new template file,
    // replacing an earlier one; refused for a path that is not a template
    // file name (see App::templateFilePath).
    bool saveTemplate(const std::string& path, const MarvolenProject& project, App::ProjectTemplate& projectTemplate);
    // Flags the sections the template file holds. False for a missing file.
    bool loadTemplate(const std::string& path, App::ProjectTemplate& projectTemplate);
    // Reads the carried sections from the template file into the project (in
    // memory only); a key the file lacks takes the default of a new project.
    // False, with the project unchanged, for a missing file.
    bool applyTemplate(const std::string& path, MarvolenProject& project, App::ProjectTemplate& projectTemplate);

    // The project file as a whole (ProjectUploadSet.cpp) -----------------------------

    // Opening a file the user named (ProjectFileCheck.cpp) ------------------------

    // "" when the path names a readable project file; otherwise a message
    // naming the file and what is wrong with it: missing, not a regular
    // file, unreadable, empty, not text, or without a section that every
    // saved project file holds for its current version (General, Geodetic,
    // Binning Grid, Vessel, Geometry, Shot Points, Line Name, Output).
    // Sections of later features may be absent. Nothing is created.
    static std::string checkProjectFile(const std::string& path);
    // checkProjectFile, then open; false with the message in error, the
    // project unchanged.
    bool openExisting(const std::string& path, MarvolenProject& project, std::string& error);

    // The file's "multiuser" flag; false when it cannot be opened.
    static bool isMultiuser(const std::string& path);
    // Writes the project's multi-user flag, nothing else. False when the
    // file could not be written.
    bool setMultiuser(const MarvolenProject& project);
    // The upload set over all versions stored in the file, read into a
    // scratch project: the project given and the file are left as they are.
    ProjectFiles collectProjectFiles(const MarvolenProject& project);
    // The output folder of every version, highest first.
    std::vector<std::string> listVersionFolders(const MarvolenProject& project);
    // Points the file references of every version whose file name matches an
    // extracted file (ignoring case) at the project's "Input" folder and
    // writes them back. False when the file could not be opened or written.
    bool relinkExtractedFiles(const std::string& projectFilePath, const std::vector<std::string>& extractedFiles);

private:
    std::int32_t currentVersion_ = 1;
    std::string openedPath_;
    std::vector<App::IniSettings::UnreadNumber> unreadNumbers_;
};

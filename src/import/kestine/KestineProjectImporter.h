#pragma once

// Turns a Kestine preplot project (a ".ppf" INI file with its ".gpf" EPSG
// database and ".ccf" client comments beside it) into the versions of a
// project: every design version is read into the project model and saved
// into the project's file, the geodetic definitions the versions name are
// copied into the project's own EPSG database, and the project is left at
// the Kestine project's current version.
//
// Every version from 1 to the file's MaxVersion (at most 9999, the most a
// project holds) that has sections in the file is imported under its own
// number; a version without sections is not made, so a runaway MaxVersion
// costs nothing. The .ppf, .ccf and .gpf are only read, and nothing is
// written into their folder. What could not be taken over as it stood
// (paths of another machine, runaway counts and versions, values that are
// not numbers, a version whose sections hold lines that are not values, a
// missing .gpf) is reported as a warning; a .ppf that cannot be read, or
// that holds no section of a Kestine project (binary data, UTF-16 text),
// fails the import with the reason as an error, leaving the project
// untouched. A database error of the geodetic copy is thrown after the
// versions are stored.
//
// Made for one import on the caller's thread; not shared.

#include "foundation/ModuleErrorHandler.h"
#include "import/kestine/EnumStringCast.h"
#include "import/kestine/KestineVocabularies.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct MarvolenProject;
struct PreplotPolygonParms;
struct GraphicsFileInfo;

namespace Domain {
struct ExdatParms;
}

namespace App {

class IniSettings;

class KestineProjectImporter {
public:
    // Counts in the file above this are cut, with a warning.
    static constexpr std::int32_t maxListCount = 10000;
    static constexpr std::size_t maxCommentLength = 100000;
    // Values that do not read are named up to this many, then counted.
    static constexpr std::size_t namedUnreadable = 10;

    KestineProjectImporter();

    // Reads every version of the .ppf into the project, whose project file
    // path must be set, and saves each into that file. False, with the
    // project untouched and the reason among the errors, when the .ppf is
    // missing, cannot be read or holds no Kestine section. Throws
    // std::runtime_error, with the versions stored, when an EPSG database
    // cannot be opened or refuses a copy.
    bool importProject(const std::string& ppfPath, MarvolenProject& project);
    // The warnings of the last import, in the order met, and the reason it
    // failed.
    const ModuleErrorHandler& messages() const { return messages_; }

    // One design version into the project (fields the format does not hold
    // keep their values).
    void readVersion(IniSettings& ini, std::int32_t version, const std::string& ppfPath, MarvolenProject& project);

    // Copies the CRSs and operations the versions name from the .gpf into
    // the project's own EPSG database, each distinct one once in a
    // transaction of its own, and writes the codes they received into every
    // version that named them. A code the .gpf lacks copies nothing. Throws
    // std::runtime_error when a database cannot be opened or refuses a
    // copy; the codes received before it are written all the same.
    void importGeodeticParameters(const std::string& ppfPath, const std::string& targetGpfPath,
                                  std::vector<MarvolenProject>& versions);

    // The per-version section names: "General" for version 1, "2_General"
    // for version 2.
    void setSectionNames(std::int32_t version);
    const std::string& sectionName(const std::string& bareName) const;
    // base + "_" + index.
    static std::string listKey(const std::string& base, std::int32_t index);

    void readDataFileParms(IniSettings& ini, const std::string& section, Domain::ExdatParms& parms);
    void readExclusionPolyFiles(IniSettings& ini, std::vector<PreplotPolygonParms>& list);
    void readGraphicsFiles(IniSettings& ini, std::vector<GraphicsFileInfo>& list);
    // Lines 0 to 10 of the P1 header into the project's header fields.
    void applyHeaderLines(const std::vector<std::string>& lines, MarvolenProject& project);
    // The lines of the .ccf beside the .ppf, up to the first line of
    // maxCommentLength characters or more; empty when it is missing.
    static std::vector<std::string> readClientComments(const std::string& ppfPath);

    // A path as the .ppf stores it made a path of this machine: "\" to "/",
    // relative to the .ppf's folder; a missing absolute path becomes the
    // file of that name in the .ppf's folder when there is one. A changed
    // or missing path is warned of under what.
    std::string localPath(const std::string& stored, const std::string& what);

    // A date in the program's short date form "yyyy-mm-dd" (one-digit
    // month and day too); false for any other text.
    static bool parseHeaderDate(const std::string& text, double& date);

    // The vocabularies, filled on construction.
    std::int32_t decode(KestineVocabulary vocabulary, const std::string& text) const;
    void fillEnumTexts();

private:
    // The count under key (default 0), held to maxListCount; a surplus is
    // warned of.
    std::int32_t readCount(IniSettings& ini, const std::string& section, const std::string& key);
    // The versions up to maxVersion that have sections, ascending. Warns of
    // those without and of those whose sections hold lines that are not
    // values.
    std::vector<std::int32_t> noteSectionsOfVersions(const IniSettings& ini, std::int32_t maxVersion);
    void warn(std::string text);

    // Values of the .ppf: def when the key is missing. A text that does not
    // read (blank included) is noted, and refuses the import.
    std::int32_t readWhole(const IniSettings& ini, const std::string& section, const std::string& key,
                           std::int32_t def);
    bool readSwitch(const IniSettings& ini, const std::string& section, const std::string& key, bool def);
    double readNumber(const IniSettings& ini, const std::string& section, const std::string& key, double def);
    // Notes the values the settings found unread since their first before
    // as not what; whether there was one.
    bool notedUnread(const IniSettings& ini, std::size_t before, const std::string& what);
    // Notes that the text under key is not what (a number, a whole number),
    // naming its line; past the first few only counted.
    void noteUnreadable(const std::string& section, const std::string& key, const std::string& text,
                        const std::string& what);
    // The reason a .ppf without a Kestine section is refused.
    std::string refusal(const std::string& ppfPath) const;

    std::string ppfPath_;
    std::size_t unreadableCount_ = 0;
    std::vector<std::string> unreadable_;  // the first few noted, as told

    ModuleErrorHandler messages_;
    std::int32_t version_ = 1;
    std::string ppfFolder_;
    std::map<std::string, std::string> sections_;

    // Bin grid definition source, extent and width modes, sail-line
    // separation and coastline limits modes: one vocabulary.
    EnumStringCast<AutoManual> autoManual_;
    EnumStringCast<BinGridOriginLocation> binGridOriginLocation_;
    EnumStringCast<BinAlignment> polygonAlignment_;
    EnumStringCast<CMPForLineNumbering> cmpForLineNumbering_;
    EnumStringCast<LineNumberingMode> lineNumberingMode_;
    EnumStringCast<CoordSystemType> coordSystemType_;
    EnumStringCast<Quality> imageResolution_;
    EnumStringCast<SegmentBorderCalculationType> segmentBorderCalculationType_;
};

}  // namespace App

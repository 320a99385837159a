/*
 * Reads a Kestine Preplot INI file into one project snapshot per design version and stores those
 * snapshots in the project's own file. importProject drives the run: it turns away a file without
 * a known section, limits MaxVersion, finds the versions that have sections, fills them one after
 * another through readVersion, then has the geodetic definitions copied and saves. readVersion
 * works mainly from a table whose rows give section, key, default and target field, and then reads
 * the lists and blocks by hand. Numbers that do not parse are collected in unreadable_ and
 * unreadableCount_ instead of stopping the read, and refuse the import once the versions are read.
 * Section names are held for one version at a time, so setSectionNames must run before sectionName
 * is asked.
 */
#include "import/kestine/KestineProjectImporter.h"

#include "foundation/IniSettings.h"
#include "foundation/NumberFormat.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "import/kestine/KestineKeyMap.h"
#include "import/kestine/KestineKeyNames.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <variant>

namespace fs = std::filesystem;

namespace App {

namespace {

const KestineKeyNames& k = kestineKeyNames;

const auto& str = kestineText;

// Used for the default texts of the key map. std::from_chars ignores the locale, so the decimal
// sign is a point on any machine; a text that does not start with a number, or is out of range,
// leaves the result at 0.0.
double numberOf(std::string_view text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Two different defaults tell a failure from a real value. "0" gives 0 and 0, and the second
// differs from 1, so it is a number; "abc" gives back 0 and 1, both defaults, so it is not.
bool isWholeNumber(std::string_view text)
{
    // Read as IniSettings reads it: a text that is none gives the default,
    // whichever it is.
    return Utils::strToIntDef(text, 0) != 0 || Utils::strToIntDef(text, 1) != 1;
}

bool sameAsciiText(std::string_view a, std::string_view b)
{
    // The sizes are compared first, which keeps std::equal within b. The characters are taken as
    // unsigned because std::toupper is undefined for negative values, which bytes above 127 would
    // be where char is signed.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// The bare names of the sections of one version ("General").
const std::vector<std::string>& bareSectionNames()
{
    // Built once, on the first call. The section that holds Version and MaxVersion is not in the
    // list, as it belongs to no single version; importProject tests for it separately.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (std::string_view bare :
             {k.sectionGeneral, k.sectionBase4D, k.sectionHeader, k.sectionSourceInfo, k.sectionThreeDSegmented,
              k.sectionShapeFile, k.sectionCoastline, k.sectionPolyFileParms, k.sectionLineFileParms,
              k.sectionOBNNodeFileParms, k.sectionExclusionPolyFiles, k.sectionGraphics, k.sectionGeometry,
              k.sectionMapInfo, k.sectionRevisions})
            list.push_back(str(bare));
        return list;
    }();
    return names;
}

// The version of a section of a version: n for "n_" (n canonical, from 2)
// and a bare name, or a bare name, "_" and more ("2_ExclusionPolyFiles_0");
// 1 for those without the number; 0 for any other name.
std::int32_t versionOfSection(std::string_view name)
{
    std::int32_t version = 1;
    const std::size_t underscore = name.find('_');
    // At most nine digits before the underscore always fit a 32-bit integer. A leading zero is
    // turned down here, so "02_General" keeps its prefix, matches no bare name and yields 0.
    if (underscore != std::string::npos && underscore > 0 && underscore <= 9 && name[0] != '0') {
        std::int32_t number = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + underscore, number);
        // The whole prefix must be digits and more than 1. "12_General" becomes version 12 with
        // "General" left to match, while "1_General" keeps its prefix and is not taken for version
        // 1, whose sections carry no number.
        if (ec == std::errc() && end == name.data() + underscore && number > 1) {
            version = number;
            name.remove_prefix(underscore + 1);
        }
    }
    // The suffixed form needs at least one character after the underscore: "General_0" belongs to
    // the version, "General_" does not. The size test also comes first so that the index of the
    // underscore is within the name.
    for (const std::string& bare : bareSectionNames())
        if (sameAsciiText(name, bare) ||
            (name.size() > bare.size() + 1 && sameAsciiText(name.substr(0, bare.size()), bare) &&
             name[bare.size()] == '_'))
            return version;
    return 0;
}

// Most of the first bytes zero at one parity and none at the other: UTF-16
// text, whose characters of the Latin alphabet have a zero byte each.
bool looksLikeUtf16(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "\xff\xfe" || bytes.substr(0, 2) == "\xfe\xff")
        return true;
    // Zero bytes counted separately for even and odd offsets; which of the two holds them depends
    // on the byte order.
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0')
            ++zeros[i % 2];
    const std::size_t half = bytes.size() / 2;
    // For 4096 bytes half is 2048, so 1843 zeros on one side and none on the other are enough.
    // Without the lower limit on half an empty text would pass, as 0 zeros reach a threshold of 0.
    return half >= 2 && ((zeros[0] >= half * 9 / 10 && zeros[1] == 0) || (zeros[1] >= half * 9 / 10 && zeros[0] == 0));
}

// Ascending versions as a list ("3", "3 and 5", "1, 4 to 6, 8 and 9"), a run
// of three or more as its ends, the first ten entries named and the
// versions after them counted.
std::string versionsText(const std::vector<std::int32_t>& versions)
{
    constexpr std::size_t named = 10;
    std::vector<std::string> entries;
    std::size_t at = 0;
    while (at < versions.size() && entries.size() < named) {
        std::size_t end = at + 1;
        while (end < versions.size() && versions[end] == versions[end - 1] + 1)
            ++end;
        // A pair is not written as a run: for 8 and 9 the end is drawn back, 8 becomes an entry of
        // its own and 9 is met again on the next turn.
        if (end - at < 3)
            end = at + 1;
        entries.push_back(std::to_string(versions[at]) +
                          (end - at > 1 ? " to " + std::to_string(versions[end - 1]) : std::string()));
        at = end;
    }
    // Counts the versions left over, not the entries they would have made: a remaining run of 20
    // to 25 adds "6 more".
    if (at < versions.size())
        entries.push_back(std::to_string(versions.size() - at) + " more");
    std::string text;
    for (std::size_t k = 0; k < entries.size(); ++k)
        text += (k == 0 ? "" : k + 1 == entries.size() ? " and " : ", ") + entries[k];
    return text;
}

// The record types of the letters of "Record"; -1 leaves the field.
std::int32_t recordTypeOfLetter(char letter)
{
    // Only the capital letters match. A blank, which readVersion passes as the default for a
    // missing key, ends in -1 like any unknown letter, and the project field keeps its value.
    switch (letter) {
    case 'C': return 0;
    case 'S': return 1;
    case 'V': return 2;
    case 'Z':
    case 'A': return 3;
    default: return -1;
    }
}

}  // namespace

KestineProjectImporter::KestineProjectImporter()
{
    // The vocabularies are filled here and not in importProject, so readVersion and decode also
    // work when called directly.
    fillEnumTexts();
}

void KestineProjectImporter::warn(std::string text)
{
    messages_.addWarning(std::move(text));
}

std::string KestineProjectImporter::refusal(const std::string& ppfPath) const
{
    // The first 4096 bytes are enough to tell the kind of text. Binary mode keeps the bytes as
    // they are in the file.
    std::string head(4096, '\0');
    std::ifstream in(ppfPath, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to the bytes really read. For a short file the zeros of the buffer would otherwise be
    // counted by looksLikeUtf16 as part of the text.
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::string start = "Error reading Kestine Preplot project file \"" + ppfPath + "\": ";
    if (looksLikeUtf16(head))
        return start + "it is UTF-16 text, which is not read. Save it as UTF-8 or ANSI text and import it again.";
    return start + "it holds no section of a Kestine Preplot project.";
}

bool KestineProjectImporter::importProject(const std::string& ppfPath, MarvolenProject& project)
{
    // The notes of an earlier import are dropped, so that its unreadable values cannot refuse this
    // one.
    messages_.clear();
    unreadableCount_ = 0;
    unreadable_.clear();
    std::error_code ec;
    // The error_code overload reports a failed query as false instead of throwing, and opening a
    // stream shows whether the file can be read at all.
    if (ppfPath.empty() || !fs::is_regular_file(ppfPath, ec) || !std::ifstream(ppfPath, std::ios::binary)) {
        messages_.addError("Unable to open the Kestine Preplot project file \"" + ppfPath + "\".");
        return false;
    }
    IniSettings ini(ppfPath, true, 2000);
    if (!ini.isOk()) {
        messages_.addError("Error reading Kestine Preplot project file \"" + ppfPath + "\": " + ini.error());
        return false;
    }
    // Random bytes, zeros or UTF-16 text read as an INI file without a
    // section the import knows: such a file is no Kestine project.
    const std::string versionSection = str(k.sectionVersion);
    const std::vector<std::string> sectionNames = ini.sectionNames();
    if (std::none_of(sectionNames.begin(), sectionNames.end(), [&versionSection](const std::string& name) {
            return sameAsciiText(name, versionSection) || versionOfSection(name) > 0;
        })) {
        messages_.addError(refusal(ppfPath));
        return false;
    }
    // Set before the first value is read, because noteUnreadable uses the path to find the line of
    // a bad value, and Version and MaxVersion may already be such values.
    ppfPath_ = ppfPath;
    ppfFolder_ = Utils::directoryName(ini.fileName());

    // Both default to 1, so a file that names neither is taken as a project of the single version
    // 1.
    std::int32_t version = readWhole(ini, versionSection, str(k.Version), 1);
    std::int32_t maxVersion = readWhole(ini, versionSection, str(k.MaxVersion), 1);
    // The versions from 1 to MaxVersion that have sections are imported; a
    // project holds at most 9999, so a runaway count makes no more.
    constexpr std::int32_t highest = MarvolenProjectManager::highestVersion;
    if (maxVersion > highest) {
        warn("\"MaxVersion\" " + std::to_string(maxVersion) + " is more than " + std::to_string(highest) +
             ", the highest version number a project holds: no version above " + std::to_string(highest) +
             " is imported.");
        maxVersion = highest;
    } else if (maxVersion < 0) {
        warn("\"MaxVersion\" " + std::to_string(maxVersion) + " is not a number of versions: no version is imported.");
        maxVersion = 0;
    }
    // MaxVersion must be within 0 and the highest version by now, since noteSectionsOfVersions
    // sizes a vector from it.
    const std::vector<std::int32_t> held = noteSectionsOfVersions(ini, maxVersion);
    if (held.empty()) {
        // Nothing to import: a project of defaults at version 1.
        if (maxVersion >= 1)
            version = 1;
    } else if (!std::binary_search(held.begin(), held.end(), version)) {
        warn("\"Version\" " + std::to_string(version) + " is not a version of the file: the project opens at "
             "version " + std::to_string(held.front()) + ".");
        version = held.front();
    }

    // A version without sections is not made. Leaving it out changes no
    // later version: each sets every field such a version would have set.
    project.max_version = held.empty() ? 0 : held.back();
    std::vector<MarvolenProject> versions;
    versions.reserve(held.size());
    // One project object is reused for all versions, and a copy is kept after each read. Whatever
    // readVersion does not set is therefore carried from one version to the next, and lists have
    // to be cleared or resized there. versions[i] belongs to held[i], which the choice of the
    // version to open relies on.
    for (const std::int32_t v : held) {
        project.current_version = v;
        readVersion(ini, v, ppfPath, project);
        versions.push_back(project);
    }
    // A value the file holds but that does not read is no number of the
    // file: the import is refused before anything is written.
    if (unreadableCount_ > 0) {
        for (const std::string& text : unreadable_)
            messages_.addError(text);
        // unreadableCount_ counts on past the texts kept: with 13 bad values ten are told in full
        // and the last message says 3 more.
        if (unreadableCount_ > namedUnreadable)
            messages_.addError(Utils::countText(static_cast<int>(unreadableCount_ - namedUnreadable), "more value",
                                                "more values") +
                               " could not be read.");
        messages_.addError("Nothing was imported: correct the values in the Kestine Preplot project file and "
                           "import it again.");
        return false;
    }
    // A database error of the geodetic copy is the caller's to show, once
    // the versions are stored.
    std::exception_ptr geodeticError;
    // Runs after all versions are read, as it needs the codes they name, and before they are
    // saved, as it writes the new codes into them. An exception is held back so that the versions
    // still get stored.
    try {
        importGeodeticParameters(ppfPath, project.gpfPath(), versions);
    } catch (const std::exception&) {
        geodeticError = std::current_exception();
    }

    MarvolenProjectManager manager;
    bool written = true;
    if (versions.empty()) {
        written = manager.switchVersion(project, version);
    } else {
        // The version to open is written last, so that the file's current
        // version is that one; then it is read back.
        const auto open = versions.begin() + (std::lower_bound(held.begin(), held.end(), version) - held.begin());
        // Moves the chosen version to the end and keeps the order of the rest: 1, 3, 5 with 3 to
        // open is saved as 1, 5, 3. From here on versions no longer runs parallel to held.
        std::rotate(open, open + 1, versions.end());
        // The project is read back only if the save succeeded.
        written = manager.saveVersions(versions) && manager.open(project.project_file_path, project);
    }
    if (!written)
        warn("Unable to write project file:\n\n" + project.project_file_path);
    if (geodeticError)
        std::rethrow_exception(geodeticError);
    return true;
}

std::vector<std::int32_t> KestineProjectImporter::noteSectionsOfVersions(const IniSettings& ini,
                                                                         std::int32_t maxVersion)
{
    // Per version: whether it has a section, and its first section holding
    // lines that are not values (a cut or overwritten file).
    std::vector<bool> held(static_cast<std::size_t>(maxVersion) + 1, false);
    // An ordered map, so the warnings below come by ascending version whatever the order of the
    // sections in the file.
    std::map<std::int32_t, std::pair<std::string, std::size_t>> damaged;
    for (const std::string& name : ini.sectionNames()) {
        const std::int32_t v = versionOfSection(name);
        // Leaves out sections that belong to no version and those above maxVersion, which would
        // lie outside held.
        if (v < 1 || v > maxVersion)
            continue;
        held[static_cast<std::size_t>(v)] = true;
        // One damaged section is told per version, the first met; later ones of that version do
        // not replace it.
        if (const std::size_t stray = ini.strayLineCount(name); stray > 0 && !damaged.count(v))
            damaged[v] = {name, stray};
    }
    std::vector<std::int32_t> with;
    std::vector<std::int32_t> without;
    for (std::int32_t v = 1; v <= maxVersion; ++v)
        (held[static_cast<std::size_t>(v)] ? with : without).push_back(v);
    if (!without.empty()) {
        const bool one = without.size() == 1;
        warn((one ? "Version " : "Versions ") + versionsText(without) + " of 1 to " + std::to_string(maxVersion) +
             (one ? " has" : " have") + " no sections in the file and " + (one ? "is" : "are") + " not imported.");
    }
    constexpr std::size_t named = 10;
    std::size_t told = 0;
    for (const auto& [v, where] : damaged) {
        // Stops at the eleventh damaged version, after ten warnings; with 12 damaged the closing
        // warning counts 2 more.
        if (told++ == named)
            break;
        warn("Version " + std::to_string(v) + " could not be read whole: the section \"" + where.first + "\" holds " +
             Utils::countText(static_cast<int>(where.second), "line", "lines") +
             " that " + (where.second == 1 ? "is" : "are") +
             " not a value (the file may be cut or damaged). Check the settings of version " + std::to_string(v) +
             ".");
    }
    if (damaged.size() > named)
        warn(Utils::countText(static_cast<int>(damaged.size() - named), "more version", "more versions") +
             " could not be read whole.");
    return with;
}

void KestineProjectImporter::setSectionNames(std::int32_t version)
{
    // Kept for the warnings of readCount, which name the version being read.
    version_ = version;
    const std::string prefix = version > 1 ? std::to_string(version) + "_" : std::string();
    // Clearing the map ends the life of the references sectionName has handed out, so none may be
    // held across a change of version.
    sections_.clear();
    for (const std::string& bare : bareSectionNames())
        sections_[bare] = prefix + bare;
}

const std::string& KestineProjectImporter::sectionName(const std::string& bareName) const
{
    // Static because a reference is returned: an unknown bare name yields this empty string.
    // Unlike the matching of sections in the file, this lookup is sensitive to case.
    static const std::string none;
    const auto found = sections_.find(bareName);
    return found == sections_.end() ? none : found->second;
}

std::string KestineProjectImporter::listKey(const std::string& base, std::int32_t index)
{
    return base + "_" + std::to_string(index);
}

void KestineProjectImporter::noteUnreadable(const std::string& section, const std::string& key,
                                            const std::string& text, const std::string& what)
{
    // The count goes up before the test, so values past the limit are still counted and still
    // refuse the import, though no text is made and no line looked up for them.
    if (unreadableCount_++ >= namedUnreadable)
        return;
    // A line of 0 means that no line number is put into the message.
    const std::size_t line = IniSettings::lineOfKey(ppfPath_, section, key);
    unreadable_.push_back("Error reading Kestine Preplot project file \"" + ppfPath_ + "\"" +
                          (line > 0 ? " at line " + std::to_string(line) : std::string()) + ", section \"" + section +
                          "\", key \"" + key + "\": \"" + text + "\" is not " + what + ".");
}

bool KestineProjectImporter::notedUnread(const IniSettings& ini, std::size_t before, const std::string& what)
{
    // The settings append each value they could not read to this list. The caller takes its size
    // before a read, so the entries from there on come from that read: with 4 before and 5 after,
    // entry 4 is the new one.
    const std::vector<IniSettings::UnreadNumber>& unread = ini.unreadNumbers();
    for (std::size_t i = before; i < unread.size(); ++i)
        noteUnreadable(unread[i].section, unread[i].key, unread[i].text, what);
    return unread.size() > before;
}

std::int32_t KestineProjectImporter::readWhole(const IniSettings& ini, const std::string& section,
                                               const std::string& key, std::int32_t def)
{
    const std::size_t before = ini.unreadNumbers().size();
    // The value is returned even when it was noted as unreadable; within importProject it is never
    // stored, as the note refuses the import.
    const std::int32_t value = ini.readInteger(section, key, def);
    notedUnread(ini, before, "a whole number");
    return value;
}

bool KestineProjectImporter::readSwitch(const IniSettings& ini, const std::string& section, const std::string& key,
                                        bool def)
{
    // Any whole number other than 0 counts as on, so 2 and -1 do too.
    return readWhole(ini, section, key, def ? 1 : 0) != 0;
}

double KestineProjectImporter::readNumber(const IniSettings& ini, const std::string& section,
                                          const std::string& key, double def)
{
    const std::size_t before = ini.unreadNumbers().size();
    const double value = ini.readFloat(section, key, def);
    // A value that did not read is replaced by the default, while the note made of it remains.
    return notedUnread(ini, before, "a number") ? def : value;
}

std::int32_t KestineProjectImporter::readCount(IniSettings& ini, const std::string& section, const std::string& key)
{
    const std::int32_t count = readWhole(ini, section, key, 0);
    // Every entry below the count is made, present or not; the cap keeps a
    // runaway count from making millions of them.
    if (count <= maxListCount)
        return count;
    warn("Version " + std::to_string(version_) + ": \"" + key + "\" " + std::to_string(count) + " is more than " +
         std::to_string(maxListCount) + "; only the first " + std::to_string(maxListCount) + " entries are read.");
    return maxListCount;
}

void KestineProjectImporter::readVersion(IniSettings& ini, std::int32_t version, const std::string& ppfPath,
                                         MarvolenProject& project)
{
    // Must come first: the lookups of section names below depend on it.
    setSectionNames(version);
    // importProject has set the path and the folder already; they are filled here when readVersion
    // is called on its own.
    if (ppfPath_.empty())
        ppfPath_ = ppfPath;
    if (ppfFolder_.empty())
        ppfFolder_ = Utils::directoryName(Utils::fullPath(ppfPath));

    // Each row's field is a variant of accessor functions, one per field type, and the row's kind
    // says which to take. If kind and accessor do not agree, std::get throws
    // std::bad_variant_access. A new kind also needs a case here, or its rows are passed over
    // without a message.
    for (const KestineKeyRow& row : kestineKeyMap()) {
        const std::string& section = sectionName(str(kestineSectionName(row.section)));
        const std::string key = str(row.key);
        const std::string def = str(row.defaultText);
        switch (row.kind) {
        case KestineKind::Integer: {
            std::int32_t fallback = 0;
            // An empty default text leaves the fallback at 0.
            std::from_chars(def.data(), def.data() + def.size(), fallback);
            std::get<std::int32_t& (*)(MarvolenProject&)>(row.field)(project) = readWhole(ini, section, key, fallback);
            break;
        }
        case KestineKind::Number:
            std::get<double& (*)(MarvolenProject&)>(row.field)(project) = readNumber(ini, section, key, numberOf(def));
            break;
        case KestineKind::Boolean:
            // Only the default text "1" means on; any other, the empty one included, means off.
            std::get<bool& (*)(MarvolenProject&)>(row.field)(project) = readSwitch(ini, section, key, def == "1");
            break;
        case KestineKind::Character:
            // A row of this kind must have a default of at least one character, as at(0) throws
            // std::out_of_range on an empty text.
            std::get<char& (*)(MarvolenProject&)>(row.field)(project) = ini.readChar(section, key, def.at(0));
            break;
        case KestineKind::Text:
            std::get<std::string& (*)(MarvolenProject&)>(row.field)(project) = ini.readString(section, key, def);
            break;
        case KestineKind::TextUnquoted:
            std::get<std::string& (*)(MarvolenProject&)>(row.field)(project) =
                ini.readStringUnquoted(section, key, def);
            break;
        case KestineKind::Path:
            std::get<std::string& (*)(MarvolenProject&)>(row.field)(project) =
                localPath(ini.readStringUnquoted(section, key, def), key);
            // The key goes along as the name under which localPath warns of a changed or missing
            // path.
            break;
        case KestineKind::Enumerated: {
            // An OBN survey's polygons default to bin centres.
            const std::string fallback = row.key == k.PolygonAlignment && project.isOBN() ? str(k.wordBinCentre) : def;
            std::get<std::int32_t& (*)(MarvolenProject&)>(row.field)(project) =
                decode(row.vocabulary, ini.readString(section, key, fallback));
            break;
        }
        case KestineKind::RecordLetter: {
            const std::int32_t type = recordTypeOfLetter(ini.readChar(section, key, ' '));
            // A missing or unknown letter gives -1 and leaves the field as it was, rather than
            // setting a default.
            if (type >= 0)
                std::get<std::int32_t& (*)(MarvolenProject&)>(row.field)(project) = type;
            break;
        }
        }
    }

    // References into the map of section names, valid as long as setSectionNames is not called
    // again.
    const std::string& general = sectionName(str(k.sectionGeneral));
    const std::string& sourceInfo = sectionName(str(k.sectionSourceInfo));

    VesselParms& vessel = project.vessel;
    // The project still holds the sources of the version read before; without this they would pile
    // up from version to version.
    vessel.sources.clear();
    const std::int32_t sources = readCount(ini, sourceInfo, str(k.SourceInfoCount));
    // The indices of the keys start at 0, so a count of 3 reads entries 0, 1 and 2. An entry
    // missing from the file is still made, with -1 for both its ID and its offset, so that
    // positions in the list match the indices of the file.
    for (std::int32_t i = 0; i < sources; ++i)
        vessel.sources.emplace_back(readWhole(ini, sourceInfo, listKey(str(k.SourceInfoID), i), -1),
                                    readNumber(ini, sourceInfo, listKey(str(k.SourceInfoOffset), i), -1.0), 0.0);
    vessel.setStreamerDefaults(readWhole(ini, general, str(k.NumStreamers), 1), 1, 0,
                               readNumber(ini, general, str(k.StreamerSep), 0.0), 100.0);

    GeometryParms& geometry = project.geometry;
    readDataFileParms(ini, sectionName(str(k.sectionPolyFileParms)), geometry.polyfile_parms);
    readDataFileParms(ini, sectionName(str(k.sectionLineFileParms)), geometry.linefile_parms);
    readExclusionPolyFiles(ini, geometry.excl_polyfile_parms);
    geometry.segment_direction_nodes = ini.readIntList(general, str(k.LineDirectionNode));
    // An entry that is no whole number refuses the import.
    const std::vector<std::string> nodeTexts = ini.readStringList(general, str(k.LineDirectionNode));
    for (std::size_t i = 0; i < nodeTexts.size(); ++i)
        if (!isWholeNumber(nodeTexts[i]))
            noteUnreadable(general, listKey(str(k.LineDirectionNode), static_cast<std::int32_t>(i)), nodeTexts[i],
                           "a whole number");

    std::vector<OBNReceiverFileParms>& receivers = project.obn.receiver_file_parms;
    // The format gives one block of node file settings, so the list is held to exactly one
    // element; this also makes front() valid when the list was empty.
    receivers.resize(1);
    readDataFileParms(ini, sectionName(str(k.sectionOBNNodeFileParms)), receivers.front());

    // Read from beside the .ppf and not from a section, so each version gets the same comments.
    project.info.header_client_comment = readClientComments(ppfPath);
    std::vector<std::string> headerLines;
    // A missing line is added as an empty text, so the list has eleven entries and each position
    // equals the number of the header line.
    for (std::int32_t i = 0; i <= 10; ++i)
        headerLines.push_back(ini.readString(general, listKey(str(k.P1Header), i), "", true));
    applyHeaderLines(headerLines, project);

    readGraphicsFiles(ini, project.graphics.graphics_files);
}

void KestineProjectImporter::fillEnumTexts()
{
    using E = KestineKeyNames;
    // Pairs each enum value with the word the .ppf uses for it. decode can only find words entered
    // here, so a new enum value needs its own add.
    const E& w = k;
    autoManual_.setDefault(AutoManual::Automatic, str(w.wordAutomatic));
    autoManual_.add(AutoManual::Automatic, str(w.wordAutomatic));
    autoManual_.add(AutoManual::Manual, str(w.wordManual));

    binGridOriginLocation_.setDefault(BinGridOriginLocation::BinCorner, str(w.wordBinCorner));
    binGridOriginLocation_.add(BinGridOriginLocation::BinCorner, str(w.wordBinCorner));
    binGridOriginLocation_.add(BinGridOriginLocation::BinCentre, str(w.wordBinCentre));

    polygonAlignment_.setDefault(BinAlignment::BinEdge, str(w.wordBinEdge));
    polygonAlignment_.add(BinAlignment::BinEdge, str(w.wordBinEdge));
    polygonAlignment_.add(BinAlignment::BinCentre, str(w.wordBinCentre));

    // The default is named explicitly and does not follow from the order of the entries: here it
    // is Low although High is entered first.
    cmpForLineNumbering_.setDefault(CMPForLineNumbering::Low, str(w.wordLow));
    cmpForLineNumbering_.add(CMPForLineNumbering::High, str(w.wordHigh));
    cmpForLineNumbering_.add(CMPForLineNumbering::Low, str(w.wordLow));

    lineNumberingMode_.setDefault(LineNumberingMode::AutoFromCMP, str(w.wordAutoFromCMP));
    lineNumberingMode_.add(LineNumberingMode::AutoFromCMP, str(w.wordAutoFromCMP));
    lineNumberingMode_.add(LineNumberingMode::CmpLineLowHigh, str(w.wordCmpLineLowHigh));
    lineNumberingMode_.add(LineNumberingMode::Manual, str(w.wordManual));
    lineNumberingMode_.add(LineNumberingMode::NearestBin, str(w.wordNearestBin));

    // Grid is the default here, although Geographic is entered first.
    coordSystemType_.setDefault(CoordSystemType::Grid, str(w.wordGridCoordinates));
    coordSystemType_.add(CoordSystemType::Geographic, str(w.wordGeographicCoordinates));
    coordSystemType_.add(CoordSystemType::Grid, str(w.wordGridCoordinates));

    imageResolution_.setDefault(Quality::Low, str(w.wordLowRes));
    imageResolution_.add(Quality::Low, str(w.wordLowRes));
    imageResolution_.add(Quality::Medium, str(w.wordMediumRes));
    imageResolution_.add(Quality::High, str(w.wordHighRes));

    segmentBorderCalculationType_.setDefault(SegmentBorderCalculationType::NodeAngleBisection,
                                             str(w.wordNodeAngleBisection));
    segmentBorderCalculationType_.add(SegmentBorderCalculationType::NodeAngleBisection,
                                      str(w.wordNodeAngleBisection));
    segmentBorderCalculationType_.add(SegmentBorderCalculationType::NearestOppositeNode,
                                      str(w.wordNearestOppositeNode));
}

std::int32_t KestineProjectImporter::decode(KestineVocabulary vocabulary, const std::string& text) const
{
    // A generic lambda, because each vocabulary is an EnumStringCast of a different enum; the cast
    // brings the results to the one integer type the project fields use.
    const auto value = [&](const auto& cast) { return static_cast<std::int32_t>(cast.toEnum(text)); };
    switch (vocabulary) {
    case KestineVocabulary::None: return 0;
    // These five share the words for automatic and manual, so a word added to autoManual_ becomes
    // valid for all of them.
    case KestineVocabulary::BinGridDefinitionSource:
    case KestineVocabulary::BinGridExtentMode:
    case KestineVocabulary::BinWidCalcMode:
    case KestineVocabulary::SailLineSeparationMode:
    case KestineVocabulary::CoastlineLimitsMode: return value(autoManual_);
    case KestineVocabulary::BinGridOriginLocation: return value(binGridOriginLocation_);
    case KestineVocabulary::PolygonAlignment: return value(polygonAlignment_);
    case KestineVocabulary::CMPForLineNumbering: return value(cmpForLineNumbering_);
    case KestineVocabulary::LineNumberingMode: return value(lineNumberingMode_);
    case KestineVocabulary::CoordSystemType: return value(coordSystemType_);
    case KestineVocabulary::ImageResolution: return value(imageResolution_);
    case KestineVocabulary::SegmentBorderCalculationType: return value(segmentBorderCalculationType_);
    }
    // Reached when the value matches none of the cases, which gives the same 0 as None.
    return 0;
}

}  // namespace App

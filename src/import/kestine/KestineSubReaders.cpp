// The readers of a Kestine version's compound content: data-file
// descriptions, the exclusion and graphics lists, the P1 header lines, the
// client comment file and the paths they name.

#include "import/kestine/KestineProjectImporter.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/IniSettings.h"
#include "foundation/NumberFormat.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "import/kestine/KestineKeyNames.h"
#include "project/MarvolenProject.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace App {

namespace {

const KestineKeyNames& k = kestineKeyNames;

const auto& str = kestineText;

std::string lowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "C:..." or "\\server...": a path of the machine that wrote the file.
bool isForeignAbsolute(const std::string& path)
{
    return (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') ||
           path.rfind("//", 0) == 0;
}

// The whole number of digits text[pos, pos + n); -1 when they are not all
// digits.
int digitsAt(const std::string& text, std::size_t pos, std::size_t n)
{
    int value = 0;
    const char* first = text.data() + pos;
    const auto [end, ec] = std::from_chars(first, first + n, value);
    return ec == std::errc() && end == first + n && std::isdigit(static_cast<unsigned char>(*first)) ? value : -1;
}

}  // namespace

std::string KestineProjectImporter::localPath(const std::string& stored, const std::string& what)
{
    std::string path = Utils::replaceChars(Utils::trim(stored), "\\", "/");
    if (path.empty())
        return path;
    std::error_code ec;
    const std::string where = "Version " + std::to_string(version_) + ", \"" + what + "\": ";
    const bool absolute = isForeignAbsolute(path) || fs::path(path).is_absolute();
    if (!absolute)
        path = Utils::fullPath(Utils::combinePaths(ppfFolder_, path));
    if (fs::exists(path, ec))
        return path;
    if (absolute) {
        // The same name in the project's own folder, ignoring case.
        const std::string name = lowerAscii(Utils::fileName(path));
        for (const fs::directory_entry& entry : fs::directory_iterator(ppfFolder_, ec)) {
            if (entry.is_regular_file(ec) && lowerAscii(entry.path().filename().string()) == name) {
                const std::string local = entry.path().string();
                warn(where + "\"" + stored + "\" was not found; \"" + local + "\" is used instead.");
                return local;
            }
        }
    }
    warn(where + "the file \"" + path + "\" was not found.");
    return path;
}

void KestineProjectImporter::readDataFileParms(IniSettings& ini, const std::string& section,
                                               Domain::ExdatParms& parms)
{
    const std::string blank = " ";
    parms.Format = ini.readString(section, str(k.Format), blank, true);
    // An absent or blank path is no file at all.
    parms.DataFilePath = localPath(ini.readStringUnquoted(section, str(k.Datafile), ""), str(k.Datafile));
    parms.Delimited = ini.readBool(section, str(k.Delimited), false);
    parms.Delimiter = ini.readString(section, str(k.Delimiter), blank, true);
    if (lowerAscii(parms.Delimiter) == "^t")
        parms.Delimiter = "\t";
    parms.StartRecord = ini.readInteger(section, str(k.StartRecord), 1);
    parms.PolylineEndpointsOnly = ini.readBool(section, str(k.PolylineEndpointsOnly), false);
    parms.SHPDBLineNameField = ini.readString(section, str(k.SHPDBLineNameField), blank, true);
    parms.SHPDBFSPField = ini.readString(section, str(k.SHPDBFSPField), blank, true);
    parms.SHPDBLSPField = ini.readString(section, str(k.SHPDBLSPField), blank, true);
}

void KestineProjectImporter::readExclusionPolyFiles(IniSettings& ini, std::vector<PreplotPolygonParms>& list)
{
    list.clear();
    const std::string& section = sectionName(str(k.sectionExclusionPolyFiles));
    // Entry i has a section of its own: section + "_" + i.
    const std::string prefix = lowerAscii(section + "_");
    std::int64_t held = 0;
    for (const std::string& name : ini.sectionNames()) {
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
            lowerAscii(name.substr(0, prefix.size())) != prefix)
            continue;
        const std::string digits = name.substr(prefix.size());
        std::int64_t index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec == std::errc() && end == digits.data() + digits.size() && (digits.size() == 1 || digits[0] != '0'))
            held = std::max(held, index + 1);
    }
    const std::int32_t count = readCount(ini, section, str(k.ExclusionPolyFileCount), held);
    for (std::int32_t i = 0; i < count; ++i) {
        PreplotPolygonParms entry;
        entry.Type = static_cast<std::int32_t>(Domain::ExdatType::Coordinates);
        readDataFileParms(ini, listKey(section, i), entry);
        list.push_back(std::move(entry));
    }
}

void KestineProjectImporter::readGraphicsFiles(IniSettings& ini, std::vector<GraphicsFileInfo>& list)
{
    list.clear();
    const std::string& section = sectionName(str(k.sectionGraphics));
    std::int64_t held = 0;
    for (std::string_view key : {k.GraphicsFileName, k.GraphicsFileColour, k.GraphicsFilePlot})
        held = std::max(held, ini.listExtent(section, str(key), maxListCount + 1));
    const std::int32_t count = readCount(ini, section, str(k.GraphicsFilesCount), held);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name = ini.readString(section, listKey(str(k.GraphicsFileName), i), "");
        const std::int32_t colour = ini.readInteger(section, listKey(str(k.GraphicsFileColour), i), 0);
        const bool plot = ini.readBool(section, listKey(str(k.GraphicsFilePlot), i), true);
        if (!name.empty())
            list.emplace_back(localPath(name, str(k.GraphicsFileName)), colour, plot, plot);
    }
}

bool KestineProjectImporter::parseHeaderDate(const std::string& text, double& date)
{
    int year = -1;
    int month = -1;
    int day = -1;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        year = digitsAt(text, 0, 4);
        month = digitsAt(text, 5, 2);
        day = digitsAt(text, 8, 2);
    } else if (text.size() == 10 && text[2] == text[5] && (text[2] == '/' || text[2] == '.' || text[2] == '-')) {
        day = digitsAt(text, 0, 2);
        month = digitsAt(text, 3, 2);
        year = digitsAt(text, 6, 4);
    }
    return year >= 0 && month >= 0 && day >= 0 && Utils::tryEncodeDate(year, month, day, date);
}

void KestineProjectImporter::applyHeaderLines(const std::vector<std::string>& lines, MarvolenProject& project)
{
    if (lines.size() < 11)
        return;
    InfoParms& info = project.info;
    info.survey_area = lines[0];
    info.survey_details = lines[1];
    info.tape_version = lines[4];
    info.client = lines[5];
    info.geophysical_contractor = lines[6];
    info.positioning_contractor = lines[7];
    info.position_processing_contractor = lines[8];
    info.rx_groups_per_shot = Utils::strToIntDef(lines[9], 0);
    info.vertical_datum = lines[10];
    const auto applyDate = [&](const std::string& text, TDateTime& field, const char* name) {
        double date = 0.0;
        if (parseHeaderDate(text, date))
            field = date;
        else if (!text.empty())
            warn("Version " + std::to_string(version_) + ": the " + name + " \"" + text +
                 "\" is not a date; the project keeps its own.");
    };
    applyDate(lines[2], info.start_date, "start date");
    applyDate(lines[3], info.issue_date, "issue date");
}

std::vector<std::string> KestineProjectImporter::readClientComments(const std::string& ppfPath)
{
    std::vector<std::string> lines;
    std::ifstream in(Utils::changeExtension(ppfPath, "ccf"), std::ios::binary);
    if (!in)
        return lines;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string text = Utils::decodeText(Utils::stripByteOrderMark(bytes));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

}  // namespace App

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
    // An absent path is one blank, as the original kept it; only a path
    // with a name in it is made local.
    const std::string path = ini.readStringUnquoted(section, str(k.Datafile), blank);
    parms.DataFilePath = Utils::trim(path).empty() ? path : localPath(path, str(k.Datafile));
    parms.Delimited = readSwitch(ini, section, str(k.Delimited), false);
    // As stored: a "^t" is turned into a tab by the format that reads the
    // file.
    parms.Delimiter = ini.readString(section, str(k.Delimiter), blank, true);
    parms.StartRecord = readWhole(ini, section, str(k.StartRecord), 1);
    parms.PolylineEndpointsOnly = readSwitch(ini, section, str(k.PolylineEndpointsOnly), false);
    parms.SHPDBLineNameField = ini.readString(section, str(k.SHPDBLineNameField), blank, true);
    parms.SHPDBFSPField = ini.readString(section, str(k.SHPDBFSPField), blank, true);
    parms.SHPDBLSPField = ini.readString(section, str(k.SHPDBLSPField), blank, true);
}

void KestineProjectImporter::readExclusionPolyFiles(IniSettings& ini, std::vector<PreplotPolygonParms>& list)
{
    list.clear();
    const std::string& section = sectionName(str(k.sectionExclusionPolyFiles));
    // An entry without a section of its own takes the defaults. One that
    // names no data file is left out, as the project drops it on reading:
    // a runaway count makes no thousands of them.
    const std::int32_t count = readCount(ini, section, str(k.ExclusionPolyFileCount));
    for (std::int32_t i = 0; i < count; ++i) {
        PreplotPolygonParms entry;
        entry.Type = static_cast<std::int32_t>(Domain::ExdatType::Coordinates);
        readDataFileParms(ini, listKey(section, i), entry);
        if (!Utils::trim(entry.DataFilePath).empty())
            list.push_back(std::move(entry));
    }
}

void KestineProjectImporter::readGraphicsFiles(IniSettings& ini, std::vector<GraphicsFileInfo>& list)
{
    list.clear();
    const std::string& section = sectionName(str(k.sectionGraphics));
    const std::int32_t count = readCount(ini, section, str(k.GraphicsFilesCount));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name = ini.readString(section, listKey(str(k.GraphicsFileName), i), "");
        const std::int32_t colour = readWhole(ini, section, listKey(str(k.GraphicsFileColour), i), 0);
        const bool plot = readSwitch(ini, section, listKey(str(k.GraphicsFilePlot), i), true);
        if (!name.empty())
            list.emplace_back(localPath(name, str(k.GraphicsFileName)), colour, plot, plot);
    }
}

bool KestineProjectImporter::parseHeaderDate(const std::string& text, double& date)
{
    // The short date form, "yyyy-mm-dd"; month and day may have one digit.
    const std::size_t first = text.find('-');
    const std::size_t second = first == std::string::npos ? first : text.find('-', first + 1);
    if (first != 4 || second == std::string::npos || second - first - 1 < 1 || second - first - 1 > 2 ||
        text.size() - second - 1 < 1 || text.size() - second - 1 > 2)
        return false;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, first + 1, second - first - 1);
    const int day = digitsAt(text, second + 1, text.size() - second - 1);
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
    // Last and each on its own; a text that is no date keeps the field.
    double date = 0.0;
    if (parseHeaderDate(lines[2], date))
        info.start_date = date;
    if (parseHeaderDate(lines[3], date))
        info.issue_date = date;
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
        // A line too long to be a comment ends the comments.
        if (Utils::codePointCount(std::string_view(text).substr(start, stop - start)) >= maxCommentLength)
            break;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

}  // namespace App

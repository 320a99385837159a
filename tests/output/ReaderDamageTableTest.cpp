// Every reader of the program given damaged input: a blank field, a word or
// a unit in a number, a record cut short, random bytes, NUL bytes, a file of
// another type, a bad date in a database row, a UTF-16 file. Each damage is
// either refused with a message naming the file and the record (and the
// value, where there is one), or the file is read exactly as its undamaged
// self; the numbers a reader takes are never ones the file does not hold.
//
// One table of damages per reader family, one body walking them all. A row
// with a "known" text is expected to fail today: the reader's own change
// mends it; the body reports such a row when it passes.

#include "db/SQLite.h"
#include "epsg/model/UOM.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/UOM_EPSG_DAO.h"
#include "foundation/AngleConstants.h"
#include "geodesy/gridshift/NTv2.h"
#include "graphics/GraphicsFileReaders.h"
#include "graphics/ShapeFileReader.h"
#include "import/kestine/KestineProjectImporter.h"
#include "import/p6/P6Importer.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"
#include "projectdb/CoordsFiles.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"
#include "support/CsvExdatParms.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ReaderDamageTest {

using TestSupport::TempFolder;

// What a reader made of a file.
struct Reading {
    bool read = false;            // the reader took the file
    std::vector<double> numbers;  // the values it took, in its order
    std::string messages;         // its errors and warnings
};

using Reader = std::function<Reading(const std::string& path)>;

struct Damage {
    std::string kind;
    std::string bytes;  // the damaged file
    int record = 0;     // the record a refusal names (a line, a shape); 0: the file alone
    // A file cut short or holding NUL bytes may be refused whole, naming
    // the file alone; the record is named when the rest is read.
    bool wholeFileRefusal = false;
    std::string value;  // the text a refusal quotes; "" for none
    std::string known;  // known: fixed by the reader's own change (why it fails today)
    // Files beside it that the damage replaces (name, bytes).
    std::vector<std::pair<std::string, std::string>> sidecars = {};
};

struct Family {
    std::string reader;
    std::string fileName;  // the name the damaged file gets (its extension picks the reader)
    std::string intact;
    Reader read;
    std::vector<Damage> damages;
    // Files written beside every file of the family (a shapefile's index
    // and table), unless a damage replaces them.
    std::vector<std::pair<std::string, std::string>> sidecars = {};
};

// ---------------------------------------------------------------------------
// Damage makers

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The text with the first `from` of line `line` (from 1) replaced.
std::string replaced(const std::string& text, int line, const std::string& from, const std::string& to)
{
    std::vector<std::string> lines = linesOf(text);
    std::string& target = lines.at(static_cast<std::size_t>(line - 1));
    const std::size_t at = target.find(from);
    if (at == std::string::npos)
        throw std::logic_error("\"" + from + "\" is not on line " + std::to_string(line));
    target.replace(at, from.size(), to);
    return joined(lines);
}

// The text ending halfway through line `line`.
std::string cutIn(const std::string& text, int line)
{
    std::vector<std::string> lines = linesOf(text);
    lines.resize(static_cast<std::size_t>(line));
    std::string& last = lines.back();
    last.resize(last.size() / 2);
    std::string out = joined(lines);
    out.pop_back();
    return out;
}

std::string randomBytes(std::size_t count)
{
    std::mt19937 random(20240517);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += static_cast<char>(random() & 0xFF);
    return bytes;
}

// A whole PNG image of one pixel.
std::string pngImage()
{
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
        0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xC9,
        0xFE, 0x92, 0xEF, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string utf16(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

const std::string UTF16 = "a UTF-16 file";

// Pads a replacement to the width of the value it replaces, right-aligned,
// for files read by columns.
std::string toWidth(const std::string& text, std::size_t width)
{
    if (text.size() >= width)
        return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

// The damages of a text file whose value `value` on line `line` is taken
// for the test: every kind but the date's. Columns keep their width in a
// file read by columns.
std::vector<Damage> textDamages(const std::string& intact, int line, const std::string& value, bool columns,
                                const std::string& wrongType)
{
    const auto as = [&](const std::string& text) { return columns ? toWidth(text, value.size()) : text; };
    const std::string word = columns ? value.substr(0, value.size() - 3) + "abc" : value + "abc";
    const std::string unit = columns ? value.substr(1) + "m" : value + "m";
    const std::string words = "twelve";
    return {
        {"a field blank", replaced(intact, line, value, as("")), line, false, "", ""},
        {"a word in a number", replaced(intact, line, value, as(word)), line, false, word, ""},
        {"a unit in a number", replaced(intact, line, value, as(unit)), line, false, unit, ""},
        {"a number in words", replaced(intact, line, value, as(words)), line, false, words, ""},
        {"a record cut short", cutIn(intact, line), line, true, "", ""},
        {"random bytes", randomBytes(700), 0, false, "", ""},
        {"NUL bytes in a value", replaced(intact, line, value, std::string(value.size(), '\0')), line, true, "", ""},
        {"a file of another type", wrongType, 0, false, "", ""},
        {UTF16, utf16(intact), 0, false, "", ""},
    };
}

// Marks the rows of the kinds named as known to fail today.
std::vector<Damage> knownFor(std::vector<Damage> damages, const std::vector<std::string>& kinds,
                             const std::string& why)
{
    for (Damage& d : damages)
        if (std::find(kinds.begin(), kinds.end(), d.kind) != kinds.end())
            d.known = why;
    return damages;
}

// ---------------------------------------------------------------------------
// The readers, each as the program uses it

using TestSupport::csvParms;

template <class Handler>
std::string messagesOf(const Handler& handler)
{
    std::string text;
    for (const std::string& e : handler.errors())
        text += e + "\n";
    for (const std::string& w : handler.warnings())
        text += w + "\n";
    return text;
}

Reading nodesRead(bool read, const PolyNodeVec& nodes, const App::ModuleErrorHandler& messages)
{
    Reading r{read, {}, messagesOf(messages)};
    for (const auto& node : nodes) {
        r.numbers.push_back(node.x);
        r.numbers.push_back(node.y);
    }
    return r;
}

Reader perimeterReader(const Domain::ExdatParms& form)
{
    return [form](const std::string& path) {
        Domain::ExdatParms parms = form;
        parms.DataFilePath = path;
        Domain::CoordsFiles files(nullptr);
        PolyNodeVec nodes;
        const bool read = files.readPolygonFile(parms, nodes);
        return nodesRead(read, nodes, files);
    };
}

Reading exclusionRead(const std::string& path)
{
    PreplotPolygonParms parms;
    static_cast<Domain::ExdatParms&>(parms) = csvParms(path, "xy", 1);
    parms.type = 3;
    Domain::CoordsFiles files(nullptr);
    PreplotPolygonVec polygons;
    const bool read = files.readPolygonFiles(parms, polygons);
    PolyNodeVec nodes;
    for (const PreplotPolygon& polygon : polygons)
        nodes.insert(nodes.end(), polygon.nodes.begin(), polygon.nodes.end());
    return nodesRead(read, nodes, files);
}

Reading linesRead(const Domain::ExdatParms& parms)
{
    Domain::CoordsFiles files(nullptr);
    PreplotLineVec lines;
    bool sp = false;
    const bool read = files.readLineFile(parms, nullptr, lines, sp);
    Reading r{read, {}, messagesOf(files)};
    for (const PreplotLine& line : lines)
        for (const PreplotLineSegment& s : line.segments)
            r.numbers.insert(r.numbers.end(), {s.fsp, s.lsp, s.E1, s.N1, s.E2, s.N2});
    return r;
}

Reading lineFileRead(const std::string& path)
{
    return linesRead(csvParms(path, "nxyp", 2));
}

Reading nodeFileRead(const std::string& path)
{
    Domain::ExdatParms parms = csvParms(path, "nxyp", 1);
    parms.WithLineNames = true;
    parms.WithPointNumbers = true;
    OBNParms obn;
    PreplotOBNNodeVec nodes;
    Domain::CoordsFiles files(nullptr);
    const bool read = files.readOBNNodeFile(obn, parms, nodes);
    Reading r{read, {}, messagesOf(files)};
    for (const auto& node : nodes)
        r.numbers.insert(r.numbers.end(), {node.line_num, node.E, node.N, node.num});
    return r;
}

Reading p6Read(const std::string& path)
{
    Domain::P6Importer importer(path);
    Reading r;
    r.read = importer.importFile();
    r.messages = importer.errorText();
    if (!r.read)
        return r;
    if (importer.hasBinGrid()) {
        const Domain::BinGridDefinition g = importer.getBinGridDefinition();
        r.numbers.insert(r.numbers.end(), {g.originI, g.originJ, g.originEasting, g.originNorthing, g.scaleFactor,
                                           g.binWidthI, g.binWidthJ, g.bearingJ, g.nodeIncrementI, g.nodeIncrementJ});
    }
    for (const Domain::SurveyPerimeter& perimeter : importer.getPerimeters())
        for (const Domain::SurveyPerimeterNode& node : perimeter.nodes)
            r.numbers.insert(r.numbers.end(), {node.easting, node.northing});
    return r;
}

// The P1/11 reader reports a record that does not read, or whose fields do
// not, to its observer with the record's line; the file is the one the
// reader was given.
class InvalidRecords : public Domain::Px11ReaderObserver {
public:
    explicit InvalidRecords(std::string path) : path_(std::move(path)) {}
    void progressChanged(const Domain::Px11ReaderProgressStats&) override {}
    void readingFinished(std::array<bool, 6>, std::int32_t, std::int32_t,
                         const Domain::Px11ReaderProgressStats&) override
    {
    }
    void recordReported(const Domain::PxRecord& record) override
    {
        std::string said = record.getFieldNote();
        for (const auto* list : {&record.getReferenceMessages(), &record.getVariantMessages(),
                                 &record.getMandatoryMessages()})
            for (const std::string& message : *list)
                said += (said.empty() ? "" : "; ") + message;
        if (!record.isValid() || !said.empty())
            text += path_ + " line " + std::to_string(record.getLineNumber()) + ": " + std::string(record.getLine()) +
                (said.empty() ? "" : " (" + said + ")") + "\n";
    }
    // Findings of the checks that belong to a record of the file.
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>& errors) override
    {
        for (const Domain::PxRecordErrors& entry : errors)
            for (const Domain::PxRecordError& error : entry.errors)
                if (entry.lineNumber > 0)
                    text += path_ + " line " + std::to_string(entry.lineNumber) + ": " + error.text + "\n";
    }
    bool canCancel() override { return false; }
    std::string text;

private:
    std::string path_;
};

Reading px11Read(const std::string& path)
{
    InvalidRecords observer(path);
    Domain::Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string(), &observer);
    reader.start();
    while (!reader.isFinished())
        reader.step();
    reader.finish();
    Reading r{!reader.hasErrors(), {}, messagesOf(reader) + observer.text};
    return r;
}

Reading kestineRead(const std::string& path)
{
    TempFolder target;
    MarvolenProject project;
    project.project_file_path = target.path("imported.mvprj");
    App::KestineProjectImporter importer;
    Reading r;
    r.read = importer.importProject(path, project);
    r.messages = messagesOf(importer.messages());
    if (r.read)
        r.numbers = {project.bin_grid.bin_len};
    return r;
}

Reading projectRead(const std::string& path)
{
    MarvolenProject project;
    std::string error;
    Reading r;
    r.read = MarvolenProjectManager().openExisting(path, project, error);
    r.messages = error;
    if (r.read)
        r.numbers = {project.bin_grid.bin_len, project.bin_grid.bin_wid};
    return r;
}

// ---------------------------------------------------------------------------
// Fixtures built here

const std::string CSV_PERIMETER = "500000,6000000\n501000,6000000\n501000,6001000\n500000,6001000\n";
const std::string TEXT_PERIMETER = " 500000.0 6000000.0\n 501000.0 6000000.0\n 501000.0 6001000.0\n 500000.0 6001000.0\n";
const std::string LINE_FILE = "L1,500000,6000000,1001\nL1,501000,6000000,1041\nL2,500000,6000100,2001\nL2,501000,6000100,2041\n";
const std::string NODE_FILE = "1001,500000,6000000,1\n1001,500050,6000000,2\n1002,500000,6000050,1\n";
// A grid of one cell over 50-51 N, 0-1 E, in arc-seconds (longitudes
// positive west), shifting by 0.1" and 0.2".
const std::string NTV2_GRID = "NUM_OREC 11\nNUM_SREC 11\nNUM_FILE 1\nGS_TYPE SECONDS\nVERSION NTv2.0\n"
                              "SYSTEM_F FROM\nSYSTEM_T TO\nMAJOR_F 6378388.0\nMINOR_F 6356911.946\n"
                              "MAJOR_T 6378137.0\nMINOR_T 6356752.314\nSUB_NAME ONE\nPARENT NONE\n"
                              "CREATED 20240517\nUPDATED 20240517\nS_LAT 180000.0\nN_LAT 183600.0\n"
                              "E_LONG -3600.0\nW_LONG 0.0\nLAT_INC 3600.0\nLONG_INC 3600.0\nGS_COUNT 4\n"
                              "0.1 0.2 0.0 0.0\n0.1 0.2 0.0 0.0\n0.1 0.2 0.0 0.0\n0.1 0.2 0.0 0.0\nEND\n";
const std::string KESTINE = "[VERSION]\nVersion=1\nMaxVersion=1\n\n[General]\nSurveyType=0\nBinLen=12.5\n";

std::string dxfPerimeter()
{
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
    for (const auto& [x, y] : std::vector<std::pair<const char*, const char*>>{
             {"500000", "6000000"}, {"501000", "6000000"}, {"501000", "6001000"}, {"500000", "6001000"}})
        text += std::string("10\n") + x + "\n20\n" + y + "\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

std::string fileBytes(const std::string& path)
{
    return TestSupport::bytesOf(path);
}

std::string dataFile(const std::string& relative)
{
    return fileBytes(TestSupport::testDataDir() + "/" + relative);
}

// The line (from 1) that holds text.
int lineHolding(const std::string& file, const std::string& text)
{
    const std::vector<std::string> lines = linesOf(file);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return static_cast<int>(i + 1);
    throw std::logic_error("no line holds \"" + text + "\"");
}

// A shapefile set as bytes: ".shp", ".shx", ".dbf".
struct ShapeSet {
    std::string shp, shx, dbf;
};

using Ring = std::vector<std::pair<double, double>>;

// Shapes of one type; with numbers, a table of a line name and the first
// and last shot point of each shape (numbers[i] = {first, last}).
ShapeSet shapeSet(int type, const std::vector<Ring>& shapes, const std::vector<std::pair<int, int>>& numbers)
{
    TempFolder folder;
    const std::string base = folder.path("set");
    SHPHandle shp = SHPCreate(base.c_str(), type);
    DBFHandle dbf = DBFCreate(base.c_str());
    const int name = DBFAddField(dbf, "LineName", FTString, 10, 0);
    const int first = numbers.empty() ? -1 : DBFAddField(dbf, "FSP", FTInteger, 10, 0);
    const int last = numbers.empty() ? -1 : DBFAddField(dbf, "LSP", FTInteger, 10, 0);
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        std::vector<double> x, y;
        for (const auto& [px, py] : shapes[k]) {
            x.push_back(px);
            y.push_back(py);
        }
        SHPObject* object = SHPCreateSimpleObject(type, static_cast<int>(x.size()), x.data(), y.data(), nullptr);
        const int record = SHPWriteObject(shp, -1, object);
        SHPDestroyObject(object);
        DBFWriteStringAttribute(dbf, record, name, ("L" + std::to_string(k + 1)).c_str());
        if (first >= 0) {
            DBFWriteIntegerAttribute(dbf, record, first, numbers[k].first);
            DBFWriteIntegerAttribute(dbf, record, last, numbers[k].second);
        }
    }
    SHPClose(shp);
    DBFClose(dbf);
    return {fileBytes(base + ".shp"), fileBytes(base + ".shx"), fileBytes(base + ".dbf")};
}

// The bytes with the first `from` replaced by `to` (of the same length).
std::string patched(std::string bytes, const std::string& from, const std::string& to)
{
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos || from.size() != to.size())
        throw std::logic_error("cannot patch \"" + from + "\"");
    bytes.replace(at, from.size(), to);
    return bytes;
}

// The damages of a shapefile set: its ".shp" cut, random, zeroed or of
// another type, and its index damaged.
std::vector<Damage> shapeDamages(const ShapeSet& set, const std::string& name)
{
    std::string zeroed = set.shp;
    std::fill(zeroed.begin() + 100, zeroed.end(), '\0');
    return {
        {"a record cut short", set.shp.substr(0, set.shp.size() - 20), 1, true, "", ""},
        {"random bytes", randomBytes(set.shp.size()), 0, false, "", ""},
        {"NUL bytes in the shapes", zeroed, 1, true, "", ""},
        {"a file of another type", pngImage(), 0, false, "", ""},
        {"random bytes in the index", set.shp, 0, false, "", "", {{name + ".shx", set.shx.substr(0, 100) + randomBytes(set.shx.size() - 100)}}},
    };
}

// The damages of a table value: text in the number field of record `record`.
std::vector<Damage> tableDamages(const ShapeSet& set, const std::string& name, int record, const std::string& value)
{
    const std::string field = toWidth(value, 10);
    const auto with = [&](const std::string& text) {
        return std::vector<std::pair<std::string, std::string>>{{name + ".dbf", patched(set.dbf, field, toWidth(text, 10))}};
    };
    return {
        {"a table field blank", set.shp, record, false, "", "", with("")},
        {"a word in a table number", set.shp, record, false, value + "abc", "", with(value + "abc")},
        {"a unit in a table number", set.shp, record, false, value + "m", "", with(value + "m")},
        {"a table number in words", set.shp, record, false, "twelve", "", with("twelve")},
    };
}

// The table as the background-file reader gives it: the first and last
// shot point of every shape.
Reading shapeTableRead(const std::string& path)
{
    App::Shapefiles::ShapeFileReader reader(path, {});
    Reading r;
    r.read = reader.readAll() && reader.openAttributeTable();
    for (int record = 0; r.read && record < reader.getRecordCount(); ++record)
        for (const int field : {1, 2}) {
            double value = 0.0;
            if (reader.readDoubleAttribute(record, field, value))
                r.numbers.push_back(value);
        }
    // Errors only: the set has no ".prj", which is a warning of its own.
    for (const std::string& e : reader.errors())
        r.messages += e + "\n";
    return r;
}

// A grid-shift file as a transformation opens it: the shift of a point of
// the grid.
Reading ntv2Read(const std::string& path)
{
    bool ok = false;
    const Domain::EPSG::NTv2 grid(path, ok);
    Reading r{ok, {}, grid.errorText()};
    double latitude = 50.5 * DEG_TO_RAD, longitude = 0.5 * DEG_TO_RAD;
    if (ok && grid.shift(latitude, longitude, false))
        r.numbers = {latitude, longitude};
    return r;
}

// The project's EPSG file as the run reads it: a unit of measure of the
// built-in rows.
constexpr int GPF_ROW = 9001;

Reading gpfRead(const std::string& path)
{
    Reading r;
    try {
        const auto db = Domain::EPSG::EPSG_DB::openWorkingDB(path, "", true);
        if (db->hasError()) {
            r.messages = path + ": " + db->errorText();
            return r;
        }
        const Domain::EPSG::UOM* unit = db->uomDAO().getByCode(GPF_ROW);
        r.read = unit != nullptr;
        if (unit)
            r.numbers = {unit->metaData.revision_date, unit->factorB, unit->factorC};
    } catch (const std::exception& e) {
        r.read = false;
        r.messages = e.what();
    }
    return r;
}

// An EPSG file with the built-in rows, as bytes; with sql run on it.
std::string gpfBytes(const std::string& sql = "")
{
    TempFolder folder;
    const std::string path = folder.path("project.gpf");
    Domain::EPSG::EPSG_DB::openWorkingDB(path, "", false);
    if (!sql.empty())
        DB::SQLite(path, DB::SQLite::ReadWrite).executeScript(sql);
    return fileBytes(path);
}

std::vector<Damage> gpfDamages(const std::string& intact)
{
    const auto dated = [](const std::string& date) {
        return gpfBytes("update epsg_unitofmeasure set revision_date = '" + date + "' where uom_code = " +
                        std::to_string(GPF_ROW) + ";");
    };
    std::string zeroed = intact;
    std::fill(zeroed.begin() + 100, zeroed.end(), '\0');
    return {
        {"a date blank", dated(""), GPF_ROW, false, "", ""},
        {"a date of no day", dated("2021-02-30"), GPF_ROW, false, "2021-02-30", ""},
        {"a date of month 13", dated("2020-13-01"), GPF_ROW, false, "2020-13-01", ""},
        {"a word in a date", dated("2021-02-03abc"), GPF_ROW, false, "2021-02-03abc", ""},
        {"a date in words", dated("twelve"), GPF_ROW, false, "twelve", ""},
        {"a file cut short", intact.substr(0, intact.size() / 2), 0, false, "", ""},
        {"random bytes", randomBytes(intact.size()), 0, false, "", ""},
        {"NUL bytes after the header", zeroed, 0, false, "", ""},
        {"a file of another type", pngImage(), 0, false, "", ""},
    };
}

Reading lineShapesRead(const std::string& path)
{
    Domain::ExdatParms parms = csvParms(path, "nxyp", 2);
    parms.Delimited = false;
    return linesRead(parms);
}

std::vector<Family> families()
{
    std::vector<Family> all;

    all.push_back({"CSV perimeter", "perimeter.csv", CSV_PERIMETER, perimeterReader(csvParms("", "xy", 1)),
                   textDamages(CSV_PERIMETER, 2, "6000000", false, pngImage())});
    all.push_back({"CSV exclusion", "exclusion.csv", CSV_PERIMETER, exclusionRead,
                   textDamages(CSV_PERIMETER, 3, "501000", false, pngImage())});
    {
        Domain::ExdatParms text = csvParms("", " xxxxxxxx yyyyyyyyy", 1);
        text.Delimited = false;
        all.push_back({"text perimeter (columns)", "perimeter.txt", TEXT_PERIMETER, perimeterReader(text),
                       textDamages(TEXT_PERIMETER, 3, "6001000.0", true, pngImage())});
    }
    {
        const std::string dxf = dxfPerimeter();
        Domain::ExdatParms parms = csvParms("", "xy", 1);
        parms.Delimited = false;
        all.push_back({"DXF perimeter", "perimeter.dxf", dxf, perimeterReader(parms),
                       textDamages(dxf, lineHolding(dxf, "6001000"), "6001000", false, pngImage())});
    }
    {
        const ShapeSet perimeter = shapeSet(SHPT_POLYGON, {{{500000, 6000000}, {500000, 6001000}, {501000, 6001000},
                                                           {501000, 6000000}, {500000, 6000000}}},
                                            {});
        Domain::ExdatParms parms = csvParms("", "xy", 1);
        parms.Delimited = false;
        all.push_back({"shapefile perimeter", "perimeter.shp", perimeter.shp, perimeterReader(parms),
                       shapeDamages(perimeter, "perimeter"),
                       {{"perimeter.shx", perimeter.shx}, {"perimeter.dbf", perimeter.dbf}}});
        const ShapeSet lines = shapeSet(SHPT_ARC, {{{500000, 6000000}, {501000, 6000000}}, {{500000, 6000100}, {501000, 6000100}}},
                                        {{1001, 1041}, {2001, 2041}});
        const std::vector<std::pair<std::string, std::string>> beside = {{"lines.shx", lines.shx},
                                                                         {"lines.dbf", lines.dbf}};
        all.push_back({"shapefile table", "lines.shp", lines.shp, shapeTableRead,
                       tableDamages(lines, "lines", 2, "2041"), beside});
        std::vector<Damage> damages = shapeDamages(lines, "lines");
        for (Damage& d : tableDamages(lines, "lines", 2, "2041"))
            damages.push_back(std::move(d));
        all.push_back({"2D line shapefile", "lines.shp", lines.shp, lineShapesRead, damages, beside});
    }
    all.push_back({"2D line file", "lines.csv", LINE_FILE, lineFileRead,
                   textDamages(LINE_FILE, 2, "1041", false, pngImage())});
    all.push_back({"OBN node file", "nodes.csv", NODE_FILE, nodeFileRead,
                   textDamages(NODE_FILE, 2, "500050", false, pngImage())});
    {
        const std::string p698 = dataFile("p6/survey.p698");
        std::vector<Damage> damages =
            textDamages(p698, lineHolding(p698, "H2901 Total Cov (I,J,E,N)           21.0000      1.0000"),
                        "457289.25", true, dataFile("ukooa/ed50_utm31.p190"));
        all.push_back({"P6/98", "survey.p698", p698, p6Read, damages});
    }
    {
        const std::string p611 = dataFile("px/reader/perimeter.p611");
        all.push_back({"P6/11", "perimeter.p611", p611, p6Read,
                       textDamages(p611, lineHolding(p611, "Bin width on I-axis,1,8738"), "12.5", false,
                                   dataFile("ukooa/ed50_utm31.p190"))});
    }
    {
        // With the file's date and time, which the fixture leaves out.
        const std::string p111 = replaced(dataFile("px/ed50_utm31_rev20.p111"), 1, "*,*", "2024:05:17,10:20:30");
        all.push_back({"P1/11", "survey.p111", p111, px11Read,
                       textDamages(p111, lineHolding(p111, "X-axis translation"), "-87.0", false,
                                   dataFile("ukooa/ed50_utm31.p190"))});
    }
    all.push_back({"Kestine project", "survey.ppf", KESTINE, kestineRead,
                   knownFor(textDamages(KESTINE, lineHolding(KESTINE, "BinLen"), "12.5", false, pngImage()),
                            {"a record cut short"},
                            "known: a line of a section that holds no value (\"BinLe\") is named as a version "
                            "that could not be read whole, and the import goes on with the key's default")});
    {
        const std::string mvprj = dataFile("project/default_project.mvprj");
        all.push_back({"project file", "survey.mvprj", mvprj, projectRead,
                       textDamages(mvprj, lineHolding(mvprj, "bin_len="), "6.250000", false, pngImage())});
    }
    all.push_back({"NTv2 grid (ASCII)", "grid.gsa", NTV2_GRID, ntv2Read,
                   textDamages(NTV2_GRID, lineHolding(NTV2_GRID, "S_LAT"), "180000.0", false, pngImage())});
    {
        const std::string gpf = gpfBytes();
        all.push_back({"project EPSG file (.gpf)", "project.gpf", gpf, gpfRead,
                       knownFor(gpfDamages(gpf), {"a date blank"},
                                "known: an empty revision date is how the reference database and the built-in "
                                "rows store a row without a date; it reads as no date")});
    }
    return all;
}

// ---------------------------------------------------------------------------
// The judge

bool sameNumbers(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) {
               return x == y || std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y));
           });
}

// Every number of read is one of the file's (each taken at most as often).
bool numbersFromFile(const std::vector<double>& read, std::vector<double> file)
{
    for (const double x : read) {
        const auto hit = std::find_if(file.begin(), file.end(), [x](double y) { return sameNumbers({x}, {y}); });
        if (hit == file.end())
            return false;
        file.erase(hit);
    }
    return true;
}

bool namesRecord(const std::string& messages, int record)
{
    return std::regex_search(messages, std::regex("(line|record|Line|Record|code) " + std::to_string(record) + "\\b"));
}

std::string printed(const std::vector<double>& numbers)
{
    std::ostringstream out;
    out.precision(12);
    for (const double x : numbers)
        out << x << " ";
    return out.str();
}

// "" when the reading is sound, else what is wrong with it.
std::string judged(const Damage& d, const std::string& fileName, const Reading& intact, const Reading& r)
{
    // Only a file whose every value is still there can be read exactly: a
    // damaged value read as a number is read wrongly, whatever the number.
    if (d.kind == UTF16 && r.read && sameNumbers(r.numbers, intact.numbers) && r.messages.empty())
        return {};
    std::string faults;
    if (r.messages.find(fileName) == std::string::npos)
        faults += "the messages do not name the file; ";
    if (d.record > 0 && !(d.wholeFileRefusal && !r.read) && !namesRecord(r.messages, d.record))
        faults += "the messages do not name record " + std::to_string(d.record) + "; ";
    if (!d.value.empty() && r.messages.find(d.value) == std::string::npos)
        faults += "the messages do not quote \"" + d.value + "\"; ";
    if (!numbersFromFile(r.numbers, intact.numbers))
        faults += "numbers read that the file does not hold: " + printed(r.numbers) + "; ";
    if (faults.empty())
        return {};
    return faults + (r.read ? "read" : "refused") + ", messages: " + (r.messages.empty() ? "none" : r.messages);
}

class ReaderDamageTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Domain::EPSG::installBuiltInRowsPopulator();
        App::installGraphicsReaders();
    }
};

TEST_F(ReaderDamageTable, EachDamageIsRefusedNamingTheRecordOrReadExactly)
{
    for (const Family& family : families()) {
        TempFolder folder;
        for (const auto& [name, bytes] : family.sidecars)
            folder.file(name, bytes);
        const Reading intact = family.read(folder.file(family.fileName, family.intact));
        if (!intact.read || !intact.messages.empty()) {
            ADD_FAILURE() << family.reader << ": the undamaged file does not read: " << intact.messages;
            continue;
        }
        for (const Damage& d : family.damages) {
            TempFolder damagedFolder;
            for (const auto& [name, bytes] : family.sidecars)
                damagedFolder.file(name, bytes);
            for (const auto& [name, bytes] : d.sidecars)
                damagedFolder.file(name, bytes);
            const std::string path = damagedFolder.file(family.fileName, d.bytes);
            const std::string fault = judged(d, family.fileName, intact, family.read(path));
            if (d.known.empty()) {
                if (!fault.empty())
                    ADD_FAILURE() << family.reader << ", " << d.kind << ": " << fault;
            }
            else if (fault.empty())
                std::cout << family.reader << ", " << d.kind << ": passes now; the row can be switched on\n";
        }
    }
}

}  // namespace ReaderDamageTest

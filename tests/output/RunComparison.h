#pragma once

// Two runs compared: what a run left in its project folder, dates and
// times masked, file by file.

#include "OutputTestSupport.h"
#include "db/SQLite.h"
#include "support/ToolRun.h"

#include <shapefil.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace real_run_test {

// An output file as the comparison sees it, dates and times masked: a
// KMZ's entries as unzip gives them (their zip times left out), a PDF's
// text as pdftotext lays it out (its fonts hold only the glyphs used, so
// another date changes the bytes of every text), a DBF without the update
// date of its header (bytes 1 to 3), any other file as it is.
inline std::string comparedBytes(const std::filesystem::path& path)
{
    std::string bytes;
    if (path.extension() == ".kmz")
        bytes = TestSupport::runTool({"/usr/bin/unzip", "-p", path.string()}).out;
    else if (path.extension() == ".pdf")
        bytes = TestSupport::runTool({"/usr/bin/pdftotext", "-layout", path.string(), "-"}).out;
    else
        bytes = OutputTest::readBytes(path.string());
    if (path.extension() == ".dbf" && bytes.size() > 4)
        bytes.replace(1, 3, 3, '#');
    return OutputTest::withoutDates(std::move(bytes));
}

// Every row of every table of an SQLite file, as "table|value|value...".
inline std::vector<std::string> databaseRows(const std::string& path)
{
    std::vector<std::string> all;
    DB::SQLite db(path, DB::SQLite::ReadOnly);
    std::vector<std::string> tables;
    if (std::unique_ptr<DB::SQLiteResult> row =
            db.query("select name from sqlite_master where type = 'table' order by name"))
        do
            tables.push_back(row->columnText(0));
        while (row->next());
    for (const std::string& table : tables) {
        std::unique_ptr<DB::SQLiteResult> row = db.query("select * from \"" + table + "\"");
        if (!row)
            continue;
        const int columns = sqlite3_column_count(row->statement());
        do {
            std::string text = table;
            for (int i = 0; i < columns; ++i)
                text += "|" + row->columnText(i);
            all.push_back(text);
        } while (row->next());
    }
    return all;
}

// What a run left in the project folder: the masked bytes of every file
// by its path in the folder, the rows of the databases under their paths.
inline std::map<std::string, std::string> runResult(const std::string& folder)
{
    std::map<std::string, std::string> result;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::filesystem::path& path = entry.path();
        const std::string name = std::filesystem::relative(path, folder).string();
        if (path.extension() == ".db" || path.extension() == ".gpf") {
            std::string rows;
            for (const std::string& row : databaseRows(path.string()))
                rows += row + "\n";
            result[name] = rows;
        } else {
            result[name] = comparedBytes(path);
        }
    }
    return result;
}

// The first line where two texts differ, with its neighbours.
inline std::string firstDifference(const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return "first run:  " + a.substr(from, 200) + "\nsecond run: " + b.substr(from, 200);
}

// The X, Y of every vertex of every shape of a shapefile, in file order,
// each with the number of its shape.
inline std::vector<std::pair<coord_struct, int>> shapeVertices(const std::string& path)
{
    std::vector<std::pair<coord_struct, int>> vertices;
    SHPHandle shp = SHPOpen(path.c_str(), "rb");
    if (!shp)
        return vertices;
    int count = 0;
    SHPGetInfo(shp, &count, nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        SHPObject* object = SHPReadObject(shp, i);
        for (int v = 0; v < object->nVertices; ++v)
            vertices.push_back({{object->padfX[v], object->padfY[v]}, i});
        SHPDestroyObject(object);
    }
    SHPClose(shp);
    return vertices;
}

// The X, Y of every shape of a point shapefile.
inline std::vector<coord_struct> shapePoints(const std::string& path)
{
    std::vector<coord_struct> points;
    for (const auto& [point, shape] : shapeVertices(path))
        points.push_back(point);
    return points;
}

// Every "lon,lat,h" of the point placemarks.
inline std::vector<coord_struct> kmlPoints(const std::string& text)
{
    std::vector<coord_struct> points;
    for (std::size_t at = text.find("<Point>"); at != std::string::npos; at = text.find("<Point>", at + 1)) {
        const std::size_t start = text.find("<coordinates>", at) + 13;
        const std::string value = text.substr(start, text.find("</coordinates>", start) - start);
        const std::size_t comma = value.find(',');
        points.push_back({std::stod(value.substr(0, comma)), std::stod(value.substr(comma + 1))});
    }
    return points;
}

}  // namespace real_run_test

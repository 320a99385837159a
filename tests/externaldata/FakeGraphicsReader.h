#pragma once

// A graphics-file reader made from objects a test lays out, installed as the
// factory for the length of one test.

#include "graphicsbase/GraphicsFileReader.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

struct FakeGraphicsFile {
    std::vector<App::GR_Point> points;
    std::vector<App::GR_Line> lines;
    std::vector<App::GR_PolyLine> polylines;
    std::vector<App::GR_Polygon> polygons;
    std::vector<std::string> fieldNames;
    // Attribute values by record, then field; a missing value does not read.
    std::map<std::pair<int, int>, std::string> texts;
    std::map<std::pair<int, int>, double> numbers;
    // Values that are no number: asked for as a number, one is refused
    // with a message, as a shapefile's table refuses it.
    std::map<std::pair<int, int>, std::string> unreadable;
    bool parseFails = false;
    // As a shapefile with a ".prj": an attached converter converts it.
    bool declaresCRS = true;
};

class FakeGraphicsReader : public App::GraphicsFileReader {
public:
    FakeGraphicsReader(const std::string& path, FakeGraphicsFile file)
        : App::GraphicsFileReader(path), file_(std::move(file))
    {
    }

    void attributeFieldNames(std::vector<std::string>& names) const override { names = file_.fieldNames; }
    bool readStringAttribute(int record, int field, std::string& value) const override
    {
        const auto it = file_.texts.find({record, field});
        if (it == file_.texts.end())
            return false;
        value = it->second;
        return true;
    }
    bool readDoubleAttribute(int record, int field, double& value) const override
    {
        if (const auto bad = file_.unreadable.find({record, field}); bad != file_.unreadable.end()) {
            refusals_.push_back(fileName() + ": record " + std::to_string(record + 1) + ", field " +
                                std::to_string(field + 1) + ": \"" + bad->second + "\" is not a number.");
            return false;
        }
        const auto it = file_.numbers.find({record, field});
        if (it == file_.numbers.end())
            return false;
        value = it->second;
        return true;
    }
    std::vector<std::string> attributeErrors() const override { return refusals_; }

protected:
    bool readFile() override
    {
        if (file_.parseFails) {
            addError("cannot parse " + fileName());
            return false;
        }
        if (file_.declaresCRS && coordConverter() != nullptr)
            coordConverter()->summary.geographicRead = true;
        points = file_.points;
        lines = file_.lines;
        polylines = file_.polylines;
        polygons = file_.polygons;
        return true;
    }

private:
    FakeGraphicsFile file_;
    mutable std::vector<std::string> refusals_;
};

// Installs a factory that hands out readers of the file; removed at the end.
class FakeGraphicsFactory {
public:
    explicit FakeGraphicsFactory(FakeGraphicsFile file)
    {
        App::installGraphicsFileReaderFactory(
            [file](const std::string& path, const App::MapExtent&) {
                return std::make_unique<FakeGraphicsReader>(path, file);
            });
    }
    ~FakeGraphicsFactory() { App::installGraphicsFileReaderFactory({}); }
    FakeGraphicsFactory(const FakeGraphicsFactory&) = delete;
    FakeGraphicsFactory& operator=(const FakeGraphicsFactory&) = delete;
};

inline App::GR_Polygon polygon(const std::vector<std::pair<double, double>>& vertices)
{
    App::GR_Polygon p;
    for (const auto& [x, y] : vertices)
        p.points.emplace_back(x, y);
    return p;
}

inline App::GR_PolyLine polyline(std::vector<std::pair<double, double>> vertices)
{
    App::GR_PolyLine p;
    p.parts.emplace_back();
    for (const auto& [x, y] : vertices)
        p.parts.back().points.emplace_back(x, y);
    return p;
}

}  // namespace TestSupport

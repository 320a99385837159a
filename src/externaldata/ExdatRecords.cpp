/*
 * Gives plain and compact records one common interface, with compact() choosing the form in each
 * operation. Compact records are numbered with the points first and the run vertices after them,
 * and shotPoints follows the same numbering.
 */
#include "externaldata/ExdatRecords.h"

#include <algorithm>

namespace Domain {

std::size_t ExdatRecords::size() const
{
    return compact() ? points.size() + runs.vertices.size() : plain.size();
}

void ExdatRecords::setRunName(std::size_t run, ExdatData& record) const
{
    if (!runNames.empty())
        record.Name = runNames[run];
    else if (numberedRuns)
        record.Name = std::to_string(run + 1);
}

ExdatData ExdatRecords::at(std::size_t i) const
{
    if (!compact())
        return plain.at(i);
    ExdatData record;
    record.SP = shotPoints.empty() ? 0.0 : shotPoints.at(i);
    if (i < points.size()) {
        record.X = points[i].x;
        record.Y = points[i].y;
        return record;
    }
    // With 2 points and run ends 3, 3, 5, record 5 is vertex 3 and belongs to run 2; the empty run
    // 1 is passed over.
    const std::size_t v = i - points.size();
    const App::GR_XY& vertex = runs.vertices.at(v);
    record.X = vertex.x;
    record.Y = vertex.y;
    // The run whose end is the first past the vertex.
    const auto run = std::upper_bound(runs.ends.begin(), runs.ends.end(), v);
    setRunName(static_cast<std::size_t>(run - runs.ends.begin()), record);
    return record;
}

void ExdatRecords::removeLast()
{
    if (!compact()) {
        if (!plain.empty())
            plain.pop_back();
        return;
    }
    if (!shotPoints.empty())
        shotPoints.pop_back();
    if (runs.vertices.empty()) {
        // Compact form without vertices means there is at least one point, so this never pops an
        // empty vector.
        points.pop_back();
        return;
    }
    runs.vertices.pop_back();
    // The run that held it, and the empty runs after it, end one sooner.
    for (auto end = runs.ends.rbegin(); end != runs.ends.rend() && *end > runs.vertices.size(); ++end)
        --*end;
}

void ExdatRecords::clear()
{
    *this = ExdatRecords();
}

std::vector<ExdatData> ExdatRecords::takeAll()
{
    std::vector<ExdatData> all;
    if (!compact()) {
        all = std::move(plain);
    } else {
        all.reserve(size());
        forEach([&all](const ExdatData& record) {
            all.push_back(record);
            return true;
        });
    }
    // Runs after the move too, as a moved-from vector has no specified content.
    clear();
    return all;
}

}  // namespace Domain

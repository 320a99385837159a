#pragma once

// The records the external-data reader hands over: those of a text file one
// by one, those of a shapefile or DXF file in compact form.
//
// Compact form: the bare points first, then runs of vertices (one run per
// line, or per polygon ring, of the file) in one array; the records of a
// run share one name, its own when the file gives one, else the run's
// number counted from 1 (line files) or "" (point files). Shot points are kept only when the file has a
// field for them. A record of either form reads the same through at and
// forEach; the other fields of a compact record keep their defaults. A
// drawing of 5 million segments so takes 16 bytes a vertex and 8 a line,
// where whole records would take 120 bytes a vertex.

#include "graphicsbase/GraphicsObjects.h"
#include "externaldata/ExdatData.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Domain {

class ExdatRecords {
public:
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Record i (below size): a lookup for the compact form.
    ExdatData at(std::size_t i) const;
    // Every record in order to fn(const ExdatData&), which returns false to
    // stop; one record object is reused between calls. False when stopped.
    template <class Fn>
    bool forEach(Fn&& fn) const;
    // Drops the last record.
    void removeLast();
    void clear();
    // The records as whole ones; leaves this empty.
    std::vector<ExdatData> takeAll();

    // A text file's records.
    std::vector<ExdatData> plain;
    // The compact form.
    std::vector<App::GR_XY> points;
    App::GR_VertexRuns runs;
    std::vector<std::string> runNames;  // a name per run, or none
    bool numberedRuns = false;          // runs without names are named by their number
    bool ringRuns = false;              // the runs are polygon rings, one a polygon
    std::vector<double> shotPoints;     // one per compact record, or none

private:
    bool compact() const { return plain.empty() && (!points.empty() || !runs.vertices.empty()); }
    void setRunName(std::size_t run, ExdatData& record) const;
};

template <class Fn>
bool ExdatRecords::forEach(Fn&& fn) const
{
    if (!compact()) {
        for (const ExdatData& record : plain) {
            if (!fn(record))
                return false;
        }
        return true;
    }
    ExdatData record;
    std::size_t index = 0;
    const auto visit = [&](const App::GR_XY& vertex) {
        record.X = vertex.x;
        record.Y = vertex.y;
        record.SP = shotPoints.empty() ? 0.0 : shotPoints[index];
        ++index;
        return fn(static_cast<const ExdatData&>(record));
    };
    for (const App::GR_XY& point : points) {
        if (!visit(point))
            return false;
    }
    for (std::size_t k = 0; k < runs.runCount(); ++k) {
        const std::size_t end = runs.runEnd(k);
        std::size_t v = runs.runStart(k);
        if (v == end)
            continue;
        setRunName(k, record);
        for (; v < end; ++v) {
            if (!visit(runs.vertices[v]))
                return false;
        }
    }
    return true;
}

}  // namespace Domain

#pragma once

// SPS point files of a preplot run: the shot-line file (with its GAM
// variant), the CMP-line file, the OBN node file and the source and receiver
// polygon files, in SPS 2.1 or SPS 1990 by the project's format revision.
//
// Points are collected compactly (line texts interned, no text per point),
// sorted stably by line text in code-point order (OBN line files keep the
// generation order) and written as 80-column records through the SPS
// builder.

#include "output/PreplotFileWriter.h"
#include "project/ProjectEnums.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

struct MarvolenProject;
struct PreplotLine;
struct PreplotPolygon;

namespace Domain::EPSG {
class EPSG_ModuleData;
}

namespace Domain {

// One collected point; lineText points into the writer's interned texts.
struct SPSPreplotPoint {
    const std::string* lineText = nullptr;
    double pointNumber = 0.0;
    double easting = 0.0;
    double northing = 0.0;
    std::int32_t sourceIndex = 0;
    char recordId = ' ';
    char pointCode = ' ';
};

// a before b: both line texts empty and a's point number lower, or a's line
// text lower in code-point order. Equal texts compare equal.
bool spsPointLess(const SPSPreplotPoint& a, const SPSPreplotPoint& b);

// The SPS line text of a point and its point number: without a snapshot or
// without the run's geodesy the
// line name and the SP number; an infill line (type 3) the format of the
// name's digits and the SP number; with SP numbers from the lines the line
// name and the SP number; else from the bin grid: the format of J and the
// number I when the I axis runs along the lines, else the reverse (rounded
// to 1 decimal when round is set). The format is "%10.2f" for SPS 2.1, else
// "%16.0f".
std::string formatSPSNumber(const MarvolenProject& project, const PreplotOutputSnapshot* snapshot, const std::string& lineName,
                            int lineType, double easting, double northing, int spNumber, bool round,
                            double& pointNumber);

class PreplotSPSFileWriter : public PreplotFileWriter {
public:
    PreplotSPSFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);

    // Sail lines as shot lines (gam: the GAM variant), CMP lines or
    // receiver lines.
    void writeLines(const std::string& root, const std::vector<PreplotLine>& lines, App::LineSet set, bool gam);
    void writeNodes(const std::string& root);
    // number 0: a source polygon or the only receiver polygon; else 1 to n.
    void writePolygon(const std::string& root, const PreplotPolygon& polygon, bool receiver, int number);

    static std::string lineFileName(const std::string& root, App::LineSet set, bool gam);
    static std::string nodeFileName(const std::string& root);
    static std::string polygonFileName(const std::string& root, bool receiver, int number);

    // Whether the writer of a line file of the lines holds every point of
    // them at once: when the points' texts are their own (numbers from the
    // bin grid, lines without a text), not the line's.
    static bool holdsEveryPoint(const PreplotOutputSnapshot& snapshot, const std::vector<PreplotLine>& lines);
    // The collected and ordered points of a line file (for tests and the
    // benchmark); empty when bin-grid numbering is impossible.
    std::vector<SPSPreplotPoint> collectPoints(const std::vector<PreplotLine>& lines, char recordId, char pointCode,
                                               bool sourceOffsets);

private:
    bool canNumber();
    // The columns of the line text: 10 in SPS 2.1, 16 in SPS 1990.
    int lineTextWidth() const;
    const std::string* intern(std::string text);
    class Records;
    void writeRecords(UkooaFileBuilder& builder, const std::vector<SPSPreplotPoint>& points, bool lineFile);
    // The records of a line file straight from the walked shots, line by
    // line in the order of the lines' texts, when every point of a line has
    // the line's text (its name, or an infill line's number); false, with
    // nothing written, when holdsEveryPoint.
    bool writeWalkedLines(UkooaFileBuilder& builder, const std::vector<PreplotLine>& lines, char recordId,
                          char pointCode, bool sourceOffsets);
    void writeHeaderBlock(UkooaFileBuilder& builder, bool withLineAffix);

    int builderKind_;
    std::unordered_set<std::string> texts_;  // node-based: element addresses stay
};

}  // namespace Domain

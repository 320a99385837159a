#pragma once

// The description of the object nearest the mouse ("Copy Info"): filled by
// the hit tests of the plot editors and by the plot window for background
// graphics, and written as two readable lines or as a CSV header and value
// line.

#include "foundation/AppDefinitions.h"

#include <cstdint>
#include <string>
#include <utility>

struct ShotPointParms;

namespace Domain {

// Summary kinds.
inline constexpr std::int32_t SUMMARY_NONE = 0;
inline constexpr std::int32_t SUMMARY_POLYGON_VERTEX = 1;
inline constexpr std::int32_t SUMMARY_LINE_POINT = 2;
inline constexpr std::int32_t SUMMARY_SHOT_POINT = 3;
inline constexpr std::int32_t SUMMARY_OBN_NODE = 4;
inline constexpr std::int32_t SUMMARY_GRAPHICS = 5;

// Decimals of the eastings and northings the plot tells of an object (its
// hint, "Copy Info", the present place in the manual move), as the
// perimeter files store them.
inline constexpr int POSITION_DECIMALS = 3;

struct PlotObjectSummary {
    bool valid = false;
    std::int32_t kind = SUMMARY_NONE;
    coord_struct position;
    // Polygon vertices: polygon type, target (1 source, 2 receiver; types 6
    // and 9 only), index among the polygons of its group, vertex index.
    std::int32_t polygonType = -1;
    std::int32_t target = -1;
    std::int32_t polygonIndex = 0;
    std::int32_t vertex = 0;
    double lineNum = 0.0;
    double pointNum = 0.0;
    std::int32_t sourceNum = 0;
    double nodeLine = 0.0;
    double nodeNum = 0.0;
    bool endOfCable = false;
    std::string graphicsText;

    void clear() { *this = PlotObjectSummary(); }
    void setPolygonVertex(int type, double E, double N, int vertexIndex, int index);
    void setPolygonVertexWithTarget(int type, int polygonTarget, double E, double N, int vertexIndex, int index);
    void setLinePoint(double E, double N, double line, double point);
    void setShotPoint(double E, double N, double line, double point, int source);
    void setNode(double E, double N, double line, double node, bool cableEnd);
    void setGraphics(double E, double N, const std::string& text);

    // The description and the line "E: %.3f, N: %.3f".
    static std::pair<std::string, std::string> text(const PlotObjectSummary& summary, int numSources,
                                                    const ShotPointParms& shotPoints);
    // The CSV header and value lines, both ending in the E and N columns.
    static std::pair<std::string, std::string> csvText(const PlotObjectSummary& summary, int numSources,
                                                       const ShotPointParms& shotPoints);
};

// The polygon's display name, then the separator and the 1-based vertex;
// empty for a type without a name.
std::string polygonDisplayName(const PlotObjectSummary& summary, const std::string& separator);

}  // namespace Domain

#pragma once

// The layers that draw the project itself: bin grid, perimeters, OBN nodes
// and perimeters, preplot lines and shot points, points of interest, the
// overlay of the edit modes and the debug layer, on a base that keeps the
// model and the plot data and offers the drawing routines they share.
// Each layer draws what its switched-on sub-layers ask (PlotNames); a
// sub-layer never switched on is hidden. They read the model and the plot
// data only while drawing; the bin grid, perimeter and preplot layers read
// the model through its PlotLayerData, which a drawing of a run's output
// makes of the run's snapshot instead. No Qt.

#include "epsg/model/SharedDomainTypes.h"
#include "gui/plot/Plotter.h"
#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotPolygon.h"
#include "projectdb/PreplotRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Domain {
class CommonModuleData;
}
struct MarvolenProject;
struct PreplotOBNNode;

struct circle_struct;

namespace Gui {

class PlotData;

// What the bin grid, perimeter and preplot layers draw: the project, the
// line sets and perimeters (references to their storage), and the bin grid.
struct PlotLayerData {
    const MarvolenProject& project;
    const PreplotLineVec& sailLines;
    const PreplotLineVec& cmpLines;
    const PreplotLineVec& inputLines;
    const PreplotLineVec& forwardSailLines;
    const PreplotLineVec& reverseSailLines;
    const PreplotLineVec& forwardCMPLines;
    const PreplotLineVec& reverseCMPLines;
    const PreplotPolygon& surveyPolygon;
    const PreplotPolygon& fullFoldPolygon;
    const PreplotPolygonVec& exclusionPolygons;
    const PreplotPolygonVec& fullFoldExclusionPolygons;
    const Domain::SurveyExtents& surveyExtents;
    using BinGrid = std::function<bool(Domain::BinGridDefinition& definition)>;
    using ToGrid = std::function<bool(double I, double J, double& E, double& N)>;
    using LineName = std::function<std::string(const PreplotLine& line)>;
    // The definition of the bin grid drawn; false when the survey draws none.
    BinGrid binGrid;
    ToGrid binGridToGrid;
    LineName lineName;

    // Over the model, read as it is when a layer draws.
    static PlotLayerData of(Domain::CommonModuleData& model);
    // Over a source whose members are named as the model's (the model, a
    // run's snapshot).
    template <class Source>
    static PlotLayerData over(const Source& s, BinGrid binGrid, ToGrid toGrid, LineName lineName)
    {
        return {s.project,         s.sailLines,         s.cmpLines,
                s.inputLines,      s.forwardSailLines,  s.reverseSailLines,
                s.forwardCMPLines, s.reverseCMPLines,   s.surveyPolygon,
                s.fullFoldPolygon, s.exclusionPolygons, s.fullFoldExclusionPolygons,
                s.surveyExtents,   std::move(binGrid),  std::move(toGrid),
                std::move(lineName)};
    }
};

class MarvolenPlotter : public Plotter {
public:
    MarvolenPlotter(Domain::CommonModuleData* model, PlotData* plotData);
    // Layers that draw only what the data gives (no model).
    MarvolenPlotter(PlotLayerData layers, PlotData* plotData);

    // Outlines, not filled shapes.
    void drawPass1() override;

    // How many items to advance so that items spacing world units apart are
    // at least minPixels apart on screen; 1 for a spacing not above 0.
    int labelStep(double spacing, double minPixels) const;
    // The same at a given number of world units per pixel.
    static int labelStepAt(double spacing, double minPixels, double unitsPerPixel);

    // Drawing routines; valid only while the layer draws.
    // Text along the azimuth (degrees), never upside down, vertically
    // centred on the point.
    void drawAlongLabel(double x, double y, const std::string& text, double azimuth, bool centred);
    // The segments and, when asked, the display name beyond both ends.
    void drawPreplotLine(const PreplotLine& line, bool showName, int colour);
    // The ring of current nodes, or of the saved copy when present.
    void drawPolygon(const PreplotPolygon& polygon, int colour, bool currentNodes);
    void drawPolygons(const std::vector<PreplotPolygon>& polygons, int colour, bool currentNodes);
    void drawPolygonsOfTarget(const std::vector<PreplotPolygon>& polygons, int colour, bool currentNodes, int target);
    void drawInfillSetPolygons();

    // The text angle of a line name on a segment of the azimuth (radians).
    static double lineLabelAngle(double gridAzimuth);

protected:
    Domain::CommonModuleData* model() const { return model_; }
    // The data of the bin grid, perimeter and preplot layers (null with
    // neither a model nor data).
    const PlotLayerData* layers() const { return layers_ ? &*layers_ : nullptr; }
    PlotData* plotData() const { return plotData_; }

private:
    Domain::CommonModuleData* model_;
    std::optional<PlotLayerData> layers_;
    PlotData* plotData_;
};

class BinGridPlotter : public MarvolenPlotter {
public:
    using MarvolenPlotter::MarvolenPlotter;
    void drawPass2() override;
    // False when the survey draws no grid.
    bool computeExtent();
    void drawOutline();
    // Nothing with an increment not above 0.
    void drawGridLines();
    void drawLabels();
    // The pixels the labels reach beyond the outline at most, in the
    // canvas's font: a label step of five characters and half the longest
    // number. 0 when the survey draws no grid.
    int labelReach(const PlotterCanvas& canvas);

    double minI = 0.0, minJ = 0.0, maxI = 0.0, maxJ = 0.0;
    double incI = 1.0, incJ = 1.0;
    double bearing = 0.0;
    double binWidthI = 0.0, binWidthJ = 0.0;

private:
    void moveToBin(double I, double J);
    void lineToBin(double I, double J);
    bool binToMap(double I, double J, double& E, double& N) const;
};

class PolygonPlotter : public MarvolenPlotter {
public:
    using MarvolenPlotter::MarvolenPlotter;
    void drawPass2() override;
};

class OBNNodesPlotter : public MarvolenPlotter {
public:
    using MarvolenPlotter::MarvolenPlotter;
    void drawPass2() override;
    void drawNodes(const std::vector<PreplotOBNNode>& nodes, bool showLabels, bool connect, int colour, int status);
    void drawNode(const PreplotOBNNode& node, int markerStep, bool showLabel);
};

class OBNPolygonPlotter : public MarvolenPlotter {
public:
    using MarvolenPlotter::MarvolenPlotter;
    void drawPass2() override;
};

class PreplotPlotter : public MarvolenPlotter {
public:
    using MarvolenPlotter::MarvolenPlotter;
    void drawPass2() override;
    void drawLines(const std::vector<PreplotLine>& lines, int lineType, bool showNames, int colour);
    void drawShotPoints(const std::vector<PreplotLine>& lines, int lineType, bool showLabels, bool connect,
                        bool infill);
};

class UserContentPlotter : public MarvolenPlotter {
public:
    using MarvolenPlotter::MarvolenPlotter;
    void drawPass2() override;
};

class InteractivePlotter : public MarvolenPlotter {
public:
    using MarvolenPlotter::MarvolenPlotter;
    void drawPass2() override;
    void drawPolygonVertices(const PreplotPolygon& polygon, bool numbered);
    void drawExclusionVertices(const std::vector<PreplotPolygon>& polygons, bool adjusted);
    void drawLineWaypoints();
    void drawSegmentDirectionNodes();
    void drawSelectedOBNNodes();
    // The detour being built, the nodes of its line, one detour circle and
    // the infill polygon being drawn with its preview lines.
    void drawDetour();
    void drawDetourLineNodes();
    void drawDetourCircle(const circle_struct& circle);
    void drawInfillPreview();

    // Screen boxes in pixels that a name keeps off.
    struct LabelBox {
        double left, top, right, bottom;
    };
    struct LabelRoom {
        std::vector<LabelBox> taken;
        bool isFree(const LabelBox& box) const;
    };
    // The line's names at both ends, each moved out along the line or to
    // its side where it would cover what the room holds, and added to it.
    void drawPlacedLineNames(const PreplotLine& line, LabelRoom& room);
};

// Draws the node lists of debug texts "DEBUG_NODES,e,n,..." and
// "DEBUG_OBN_NODES,,e,n,...". A message field is not shown while drawing:
// it waits in takeMessages() for the window to show once the drawing ended.
class DebugPlotter : public MarvolenPlotter {
public:
    using MarvolenPlotter::MarvolenPlotter;
    void drawPass2() override;
    void drawDebugPolygon(const std::string& text);
    void drawDebugNodes(const std::string& text);
    void eraseDebugNodes();
    // Pairs of numbers; an odd last number is ignored.
    static std::vector<std::pair<double, double>> parseNodeList(const std::string& text);
    std::vector<std::string> takeMessages();
    const std::vector<std::pair<double, double>>& debugNodes() const { return debugNodes_; }

private:
    std::vector<std::pair<double, double>> debugNodes_;
    std::vector<std::string> messages_;
};

}  // namespace Gui

#pragma once

// The bundle that the plot window, its mouse handlers and the application's
// layers share: the model drawn, the plot colours, the edit mode, the
// object filter of the hit tests and the object last found under the mouse.
// The PDF map makes one of its own over its own model. No Qt.

#include "project/PlotOptions.h"
#include "projectdb/PreplotOBN.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Domain {
class CommonModuleData;
class OBNNodeDetourOptionsHandler;
class PlotEditor;
class PlotEditorOBN;
class SegmentDirectionHandler;
}

namespace Gui {

class PlotImageFormObserver;

// Edit modes of the plot window.
namespace PlotEditMode {
inline constexpr int None = 0;
inline constexpr int NodeEdit = 1;
inline constexpr int OBNNodeOperation = 2;
inline constexpr int OBNNodeDetour = 3;
inline constexpr int TrimToContour = 4;
inline constexpr int LineDirection = 5;
inline constexpr int SegmentDirection = 6;
inline constexpr int CreatePOI = 7;
inline constexpr int DeletePOI = 8;
inline constexpr int CreateExclPerimeter = 9;
inline constexpr int DeleteExclPerimeter = 10;
inline constexpr int CreateCableBreak = 11;
inline constexpr int DeleteCableBreak = 12;
inline constexpr int CreateInfillLines = 13;
inline constexpr int DeleteInfillLines = 14;
}  // namespace PlotEditMode

// Which object kinds the hit tests consider, by position:
// 0 survey perimeter, 1 exclusion perimeters, 2 full-fold perimeter,
// 3 full-fold exclusions, 4 source perimeter, 5 hires source perimeter,
// 6 manual source exclusions, 7 source exclusion files, 8 receiver
// perimeters, 9 manual receiver exclusions, 10 receiver exclusion files,
// 11 sail lines, 12 shot points, 13-16 OBN nodes as read, adjusted, moved,
// removed.
using PlotObjectFilter = std::array<bool, 17>;

// The object found under the mouse: its position and its description as
// text lines and as comma-separated lines.
struct PlotObjectSummary {
    bool found = false;
    double E = 0.0;
    double N = 0.0;
    std::vector<std::string> textLines;
    std::vector<std::string> csvLines;

    void clear() { *this = PlotObjectSummary(); }
};

// Describes the model object nearest to a position among the kinds the
// filter allows, refining what the summary already holds.
class PlotObjectFinder {
public:
    virtual ~PlotObjectFinder() = default;
    virtual void objectSummaryAt(const Domain::CommonModuleData& model, double E, double N,
                                 const PlotObjectFilter& filter, PlotObjectSummary& summary) = 0;
    // The model's lines were read again: nothing kept of them holds.
    virtual void linesReloaded() {}
};

class PlotData {
public:
    PlotData(Domain::CommonModuleData* model, PlotImageFormObserver* observer);
    ~PlotData();
    PlotData(const PlotData&) = delete;
    PlotData& operator=(const PlotData&) = delete;

    // Snaps (x, y) to the editor's half-bin lattice with snapToGrid, or to
    // the object found last with snapToObject; false, unchanged, otherwise.
    bool snapPosition(double& x, double& y) const;
    // snapPosition for a perimeter vertex: snapToGrid puts it on the bin
    // lattice of its polygon alignment, as "Align Polygon To Grid" does.
    bool snapVertexPosition(double& x, double& y) const;
    // hitSummary := the graphics summary, refined by the object finder.
    void findObjectAt(double x, double y, const PlotObjectFilter& filter, const PlotObjectSummary& graphicsSummary);
    // The project's codes: one instrument code per vessel source, the seismic
    // datum code when the project applies one; all yellow.
    void buildCodeColourLists(std::vector<InstrumentCodeColour>& instrumentCodes,
                              std::vector<SeismicDatumCodeColour>& datumCodes) const;
    void setObjectFinder(std::unique_ptr<PlotObjectFinder> finder);
    // Tells the object finder that the model's lines were read again.
    void linesReloaded();

    Domain::CommonModuleData* model;
    PlotImageFormObserver* observer;
    int editMode = PlotEditMode::None;
    // The editing objects, made over the model (none without a model). The
    // detour starts with the mode and turn radius of the project's
    // plot-edit settings.
    std::unique_ptr<Domain::PlotEditor> editor;
    std::unique_ptr<Domain::PlotEditorOBN> editorOBN;
    std::unique_ptr<Domain::SegmentDirectionHandler> segmentDirections;
    std::unique_ptr<Domain::OBNNodeDetourOptionsHandler> detourOptions;
    PlotObjectFilter objectFilter{};
    PlotOptions options;
    bool snapToGrid = false;
    bool snapToObject = false;
    PlotObjectSummary hitSummary;
    bool selectionPending = false;
    bool selectWholeLines = false;
    std::vector<coord_struct> exclusionPolygon;
    bool dragging = false;
    int exclusionTarget = 1;
    bool debugActive = false;
    // While a detour is being defined its result replaces the adjusted nodes
    // on the plot.
    bool detourActive = false;
    PreplotOBNNodeVec detourResultNodes;

private:
    // The snaps with snapToGrid's lattice.
    bool snapWith(void (Domain::PlotEditor::*toGrid)(double&, double&), double& x, double& y) const;

    std::unique_ptr<PlotObjectFinder> finder_;
};

}  // namespace Gui

#pragma once

// What the project-setup frames tell the main window: the pick requests of
// the geometry frame and every finished edit with its change kind. The
// kinds say what the main window does before it reacts: it always saves the
// frames into the project first (saveToProject).

namespace Gui {

// Change kinds (plain ints, as carried by projectChanged).
namespace ChangeKind {
// Never reported (an edit box bound with it stays silent).
inline constexpr int None = 0;
// Background or display data: coastlines, background graphics, seismic
// datum code; a polygon file read again; segment directions picked.
inline constexpr int Display = 1;
// A parameter of the preplot computation.
inline constexpr int Preplot = 2;
// The survey perimeter moved or was replaced, or an input file changed.
inline constexpr int InputFiles = 3;
// OBN receiver files or OBN node edits.
inline constexpr int OBNNodes = 4;
// Plot content only.
inline constexpr int Plot = 5;
// Names, texts, output and map options, header texts.
inline constexpr int Texts = 6;
// Survey type or the structure of the geometry.
inline constexpr int Structure = 7;
// Multi-user mode switched.
inline constexpr int Multiuser = 8;
}  // namespace ChangeKind

// The main window's reaction to a kind.
struct ChangeKindReaction {
    bool recomputeDerivedData = false;
    bool reloadPlot = false;
    bool zoomToData = false;
    // For an OBN survey: recompute the OBN geometry.
    bool recomputeOBN = false;
    // Everything, the geodetic set-up included.
    bool reloadAll = false;
    // Write the multi-user flag to the project file at once, switch the
    // edit mode.
    bool switchMultiuser = false;
    // While Auto refresh is checked and no run is going.
    bool autoRerun = false;
};

// The reaction to a kind; all false for a kind outside 1 to 8.
constexpr ChangeKindReaction changeKindReaction(int kind)
{
    ChangeKindReaction r;
    switch (kind) {
    case ChangeKind::Display:
        r.recomputeDerivedData = r.reloadPlot = true;
        break;
    case ChangeKind::Preplot:
        r.recomputeDerivedData = r.autoRerun = true;
        break;
    case ChangeKind::InputFiles:
        r.recomputeDerivedData = r.reloadPlot = r.zoomToData = r.autoRerun = true;
        break;
    case ChangeKind::OBNNodes:
        r.recomputeOBN = r.reloadPlot = r.autoRerun = true;
        break;
    case ChangeKind::Plot:
        r.reloadPlot = r.autoRerun = true;
        break;
    case ChangeKind::Structure:
        r.reloadAll = r.reloadPlot = r.autoRerun = true;
        break;
    case ChangeKind::Multiuser:
        r.switchMultiuser = r.reloadAll = r.reloadPlot = true;
        break;
    default:
        break;
    }
    return r;
}

class ProjectSetupFrameObserver {
public:
    virtual ~ProjectSetupFrameObserver() = default;
    // The geometry frame asks for the sail-line direction to be picked on
    // the plot, or cancels that pick.
    virtual void beginLineDirectionDefinition() = 0;
    virtual void endLineDirectionDefinition() = 0;
    // The geometry frame asks for segment directions to be defined on the
    // plot, or ends that definition.
    virtual void beginSegmentDirectionDefinition() = 0;
    virtual void endSegmentDirectionDefinition() = 0;
    // A project parameter was changed; kind is one of ChangeKind.
    virtual void projectChanged(int kind) = 0;
};

}  // namespace Gui

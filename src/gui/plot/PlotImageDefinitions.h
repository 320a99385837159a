/*
 * Provides a struct of display strings and a set of compile-time string constants; nothing here
 * formats, measures or draws. Code elsewhere fills the struct, and an empty string stands for
 * nothing to show, so the presence of a measurement is read from the texts without a separate
 * flag. The constants serve as lookup keys, so changing a spelling changes the key. The text
 * "Labels" occurs under two layers, which is why a sub-layer has to be looked up by its layer's
 * name together with its own.
 */
#pragma once

// Shared definitions of the plot view: the texts of the plot window's two
// status bars, and the fixed layer and sub-layer names by which the layer
// tree, the project's layer switches and the plotters find a sub-layer
// (exact, case-sensitive keys). No Qt.

#include <array>
#include <string>

namespace Gui {

// The fields start empty, and clear() assigns a fresh object, so a string field added later is
// cleared without further code.
struct StatusText {
    std::string easting;
    std::string northing;
    std::string latitude;
    std::string longitude;
    std::string binI;
    std::string binJ;
    // This and deltaNorthing alone decide hasMeasurement(). The form shows distance and azimuth
    // beside them, but setting only those two would leave the measure bar hidden.
    std::string deltaEasting;
    std::string deltaNorthing;
    std::string distance;
    std::string azimuth;
    std::string lineNumber;
    std::string spNumber;
    // The form updates the length texts again before it fills its panels, so clear() followed by a
    // display doesn't leave the totals blank.
    std::string gridLength;
    std::string ellipsoidalLength;

    void clear();
    // A measurement is shown once either difference is set.
    bool hasMeasurement() const;
};

namespace PlotNames {

// Layers.
inline constexpr const char* PREPLOT = "Preplot";
inline constexpr const char* SOURCES = "Sources";
// The form uses this single layer for surveys that are not OBN and have polygons. An OBN survey
// gets the four source and receiver layers of perimeters and exclusions instead.
inline constexpr const char* PERIMETERS = "Perimeters";
// Only the final s tells this layer from the sub-layer SOURCE_PERIMETER. Both constants have the
// same type, so the compiler won't notice when one is passed for the other.
inline constexpr const char* SOURCE_PERIMETERS = "Source Perimeters";
inline constexpr const char* RECEIVER_PERIMETERS = "Receiver Perimeters";
inline constexpr const char* RECEIVERS = "Receivers";
inline constexpr const char* SOURCE_EXCLUSIONS = "Source Exclusions";
inline constexpr const char* RECEIVER_EXCLUSIONS = "Receiver Exclusions";
inline constexpr const char* BIN_GRID = "Bin Grid";
// Added to the tree only when the project lists graphics files. Apart from the labels entry, its
// sub-layers are keyed by the files' paths and not by constants from here.
inline constexpr const char* IMPORT = "Import";
// The form refuses to check this layer when the coastlines could not be transformed to the
// survey's coordinate system.
inline constexpr const char* COASTLINES = "Coastlines";
inline constexpr const char* USER_CONTENT = "User Content";

// Preplot sub-layers.
inline constexpr const char* SAIL_LINES = "Sail Lines";
// The text in brackets is part of the key; the plain and the adjusted name are two separate
// sub-layers.
inline constexpr const char* SAIL_LINES_ADJUSTED = "Sail Lines (adjusted)";
inline constexpr const char* SAIL_LINES_INFILL = "Sail Lines Infill";
inline constexpr const char* SAIL_LINES_FORWARD = "Sail Lines (forward)";
inline constexpr const char* SAIL_LINES_REVERSE = "Sail Lines (reverse)";
inline constexpr const char* CMP_LINES = "CMP Lines";
inline constexpr const char* CMP_LINES_FORWARD = "CMP Lines (forward)";
inline constexpr const char* CMP_LINES_REVERSE = "CMP Lines (reverse)";
inline constexpr const char* LINE_LABELS = "Line Labels";
inline constexpr const char* SP = "SP";
inline constexpr const char* SP_INFILL = "SP Infill";
inline constexpr const char* SP_LABELS = "SP Labels";
inline constexpr const char* CONNECT_SP = "Connect SP";

// Bin-grid sub-layers.
inline constexpr const char* BIN_GRID_LABELS = "Labels";
inline constexpr const char* BIN_GRID_OUTLINE = "Outline";
inline constexpr const char* BIN_GRID_LINES = "Grid Lines";

// Perimeter sub-layers.
inline constexpr const char* SURVEY_PERIMETER = "Survey Perimeter";
inline constexpr const char* SURVEY_PERIMETER_ADJUSTED = "Survey Perimeter (adjusted)";
inline constexpr const char* EXCLUSION_PERIMETER = "Exclusion Perimeter";
inline constexpr const char* EXCLUSION_PERIMETER_ADJUSTED = "Exclusion Perimeter (adjusted)";
inline constexpr const char* FF_PERIMETER = "FF Perimeter";
inline constexpr const char* FF_EXCLUSION_PERIMETER = "FF Exclusion Perimeter";

// OBN perimeter sub-layers.
inline constexpr const char* SOURCE_PERIMETER = "Source Perimeter";
inline constexpr const char* SOURCE_PERIMETER_ADJUSTED = "Source Perimeter (adjusted)";
inline constexpr const char* SOURCE_PERIMETER_HIRES = "Source Perimeter (hires)";

// OBN node sub-layers.
inline constexpr const char* OBN_NODES = "OBN Nodes";
inline constexpr const char* OBN_NODES_ADJUSTED = "OBN Nodes (adjusted)";
inline constexpr const char* OBN_NODES_MOVED = "OBN Nodes (moved)";
inline constexpr const char* OBN_NODES_REMOVED = "OBN Nodes (removed)";
inline constexpr const char* OBN_NODE_LABELS = "OBN Node Labels";
inline constexpr const char* CONNECT_OBN_NODES = "Connect OBN Nodes";

// Manual exclusions: two sub-layers shown under one caption.
inline constexpr const char* SOURCE_MANUAL = "Source Manual";
inline constexpr const char* RECEIVER_MANUAL = "Receiver Manual";
inline constexpr const char* MANUAL = "Manual";

// The label entry of the background graphics layer.
inline constexpr const char* GRAPHICS_LABELS = "Labels";

inline constexpr const char* POINTS_OF_INTEREST = "Points of Interest";

// Overlays of the edit modes.
inline constexpr const char* DEFINING_SEGMENT_DIRECTION_NODES = "Defining Segment Direction Nodes";
inline constexpr const char* DEFINING_LINE_DIRECTION = "Defining Line Direction";
inline constexpr const char* EDITING_NODES = "Editing Nodes";
inline constexpr const char* EDITING_OBN_NODES = "Editing OBN Nodes";
inline constexpr const char* DETOURING_OBN_NODES = "Detouring OBN Nodes";
inline constexpr const char* DELETING_EXCL_PERIMETERS = "Deleting Excl Perimeters";
inline constexpr const char* CREATING_INFILL_LINES = "Creating Infill Lines";
inline constexpr const char* DELETING_INFILL_LINES = "Deleting Infill Lines";

// All 56 in their defined order ("Labels" twice).
inline constexpr std::array<const char*, 56> ALL = {
    PREPLOT, SOURCES, PERIMETERS, SOURCE_PERIMETERS, RECEIVER_PERIMETERS, RECEIVERS, SOURCE_EXCLUSIONS,
    RECEIVER_EXCLUSIONS, BIN_GRID, IMPORT, COASTLINES, USER_CONTENT, SAIL_LINES, SAIL_LINES_ADJUSTED,
    SAIL_LINES_INFILL, SAIL_LINES_FORWARD, SAIL_LINES_REVERSE, CMP_LINES, CMP_LINES_FORWARD, CMP_LINES_REVERSE,
    LINE_LABELS, SP, SP_INFILL, SP_LABELS, CONNECT_SP, BIN_GRID_LABELS, BIN_GRID_OUTLINE, BIN_GRID_LINES,
    SURVEY_PERIMETER, SURVEY_PERIMETER_ADJUSTED, EXCLUSION_PERIMETER, EXCLUSION_PERIMETER_ADJUSTED, FF_PERIMETER,
    FF_EXCLUSION_PERIMETER, SOURCE_PERIMETER, SOURCE_PERIMETER_ADJUSTED, SOURCE_PERIMETER_HIRES, OBN_NODES,
    OBN_NODES_ADJUSTED, OBN_NODES_MOVED, OBN_NODES_REMOVED, OBN_NODE_LABELS, CONNECT_OBN_NODES, SOURCE_MANUAL,
    RECEIVER_MANUAL, MANUAL, GRAPHICS_LABELS, POINTS_OF_INTEREST, DEFINING_SEGMENT_DIRECTION_NODES,
    DEFINING_LINE_DIRECTION, EDITING_NODES, EDITING_OBN_NODES, DETOURING_OBN_NODES, DELETING_EXCL_PERIMETERS,
    CREATING_INFILL_LINES, DELETING_INFILL_LINES};

}  // namespace PlotNames

}  // namespace Gui

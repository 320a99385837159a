#pragma once

// The records that carry DXF content: writer-side records describe one
// entity, one layer or the writer's current attributes; reader-side records
// hold one entity as the DXF reader found it. All are values.
//
// Colours are AutoCAD colour index numbers (DXFColourTable); a negative
// colour in an entity record means "the writer's current colour", in a
// layer record it is written unchanged (a switched-off layer). Arc angles are
// radians clockwise from grid north; text rotations degrees
// counter-clockwise.

#include "foundation/AppDefinitions.h"

#include <string>
#include <vector>

namespace App {

// The writer's current attributes (DXFFileWriter::setDefaults).
struct DXF_Defaults {
    std::string layer;      // for entities whose own layer is empty
    int colour = -1;        // for entities whose own colour is negative
    std::string textStyle;  // group 7 of every TEXT; empty: none
};

// One entry of the LAYER table.
struct DXF_Layer {
    std::string name;
    int colour = -1;  // negative: the layer is switched off
};

struct DXF_Text {
    std::string layer;
    int colour = -1;
    std::string text;
    int height = 0;  // drawing units, written as an integer
    double rotation = 0.0;
    int verticalAlignment = 2;    // group 73 (2 middle)
    int horizontalAlignment = 0;  // group 72 (0 left, 1 centre, 2 right)
    double x = 0.0;  // insertion point, also written as alignment point
    double y = 0.0;
};

struct DXF_Vertex {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct DXF_Polyline {
    std::string layer;
    int colour = -1;
    std::vector<DXF_Vertex> vertices;
    double startWidth = 0.0;  // of the polyline and of every vertex
    double endWidth = 0.0;
    int flags = 0;  // 1 closed, 0 open
};

struct DXF_Circle {
    std::string layer;
    int colour = -1;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double radius = 0.0;
    double thickness = 0.0;
};

struct DXF_Arc {
    std::string layer;
    int colour = -1;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double radius = 0.0;
    double startAngle = 0.0;  // radians clockwise from grid north
    double endAngle = 0.0;
    double thickness = 0.0;
};

struct DXF_Point {
    std::string layer;
    int colour = -1;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double thickness = 0.0;
};

// Reader records.

struct dxfpoint_struct {
    double x = 0.0;
    double y = 0.0;
};

struct dxfline_struct {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

struct dxfcircle_struct {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

// Angles as the bearing convention: (90 - d) degrees in radians for a DXF
// angle of d degrees.
struct dxfarc_struct {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
};

struct dxftext_struct {
    double x = 0.0;  // group 10, 20
    double y = 0.0;
    double alignX = 0.0;  // group 11, 21
    double alignY = 0.0;
    double rotation = 0.0;  // degrees as read
    double height = 0.0;
    int horizontalAlignment = 0;  // group 72
    int verticalAlignment = 0;    // group 73
    std::string text;

    // Marks the alignment point unset (NULL_VALUE).
    void clearAlignmentPoint()
    {
        alignX = NULL_VALUE;
        alignY = NULL_VALUE;
    }
    // An unset alignment coordinate takes the insertion point's.
    void completeAlignmentPoint()
    {
        if (alignX == NULL_VALUE)
            alignX = x;
        if (alignY == NULL_VALUE)
            alignY = y;
    }
};

}  // namespace App

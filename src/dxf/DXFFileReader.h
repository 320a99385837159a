#pragma once

// Reads the drawing entities of an ASCII DXF file in one forward pass into
// five lists: points, straight segments (LINE and every segment of a
// POLYLINE or LWPOLYLINE), circles, arcs and texts. Layers, colours, widths,
// z values and bulges are not kept (a bulge comes out as its chord); other
// entity kinds, and the block definitions of the BLOCKS section, are passed
// over (INSERT is not expanded).
//
// Input: whole lines of any length ending in LF or CR LF; group codes and
// values are trimmed of ASCII white space; keywords are compared ASCII
// case-insensitively; a text is kept as it is when it is valid UTF-8, else
// read as Windows-1252. A group code that is not a number counts as 0. A
// coordinate, size or angle (groups 10, 11, 20, 21, 40, 50, 51) of an entity
// read must be a number as a whole: a blank, "500000abc" or "nan" fails the
// read. Reading stops at the first "EOF" group or at the last complete pair.
//
// Results are appended (a second call adds to the lists). readEntities is
// false, with nothing added and the reason in error, when the file cannot
// be read (a pipe or device is refused, never waited on), is a binary DXF
// or holds a value that does not read (errorLine then gives its line). Arc angles are stored as (90 - d) degrees in radians. The entities
// passed over are counted in skipped: those of block definitions, and those
// of the kinds not read (MTEXT, SPLINE, ELLIPSE, HATCH, INSERT, ...) by kind.
//
// Speed: the file is scanned once as it is read, a block of 1 MiB at a
// time; about 100 MB/s and better. A reader serves one caller at a time.

#include "dxf/DXFDefinitions.h"
#include "graphicsbase/GraphicsObjects.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace App {

class DXFFileReader {
public:
    bool readEntities(const std::string& fileName);
    // The same on the bytes of a file already in memory.
    bool readEntitiesFromBuffer(const std::string& bytes);

    std::vector<dxfpoint_struct> points;
    std::vector<dxfline_struct> lines;
    // When set, each straight segment goes there as a run of its two ends
    // instead of into lines (not owned): the caller's form is made as the
    // file is read, not from a second copy.
    GR_VertexRuns* segmentRuns = nullptr;
    // When set, each closed POLYLINE or LWPOLYLINE goes there as a run of
    // its vertices (the first not repeated at the end) instead of as its
    // segments (not owned): a drawn perimeter read as the ring it is.
    GR_VertexRuns* closedPolylineRuns = nullptr;
    std::vector<dxfcircle_struct> circles;
    std::vector<dxfarc_struct> arcs;
    std::vector<dxftext_struct> texts;

    // Entities that the reads so far passed over.
    struct SkippedEntities {
        static constexpr std::size_t kMaxKinds = 32;     // kinds named; more count together
        static constexpr std::size_t kMaxKindName = 32;  // characters of a kind's name kept
        std::size_t inBlocks = 0;
        std::map<std::string, std::size_t> byKind;  // upper-cased group-0 name -> count
        std::size_t otherKinds = 0;
        bool empty() const { return inBlocks == 0 && byKind.empty() && otherKinds == 0; }
        void add(std::string_view kind);
        // "12 entities of block definitions, 3 MTEXT, 1 SPLINE"; empty when
        // none was passed over.
        std::string text() const;
    };
    SkippedEntities skipped;
    // Why the last read returned false ("it is a binary DXF file, ...",
    // "\"5e0x0\" is not a number"); empty after a true one.
    std::string error;
    // The line (from 1) of the value that did not read; 0 for a failure of
    // the whole file.
    std::size_t errorLine = 0;

private:
    // The sizes of the lists before a read, to take a failed read back.
    struct ListSizes {
        std::size_t lists[5];
        std::size_t runs[2][2];
        SkippedEntities skipped;
    };
    ListSizes listSizes() const;
    void restore(const ListSizes& sizes);
    // True when no value stopped the read; otherwise the value's
    // failure goes to error and errorLine.
    bool valuesRead(const std::string& failure, std::size_t line);
};

}  // namespace App

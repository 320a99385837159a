#pragma once

// Stores, finds and deletes the lines of a design version with their
// segments and points (tables preplot_line, preplot_line_segment,
// preplot_point). Lines come back by id, their segments by idx and their
// points by id. Deleting a line removes its segments and points by cascade.
//
// Line types: 0 sail, 1 CMP, 2 receiver, 3 infill; sub types of line
// surveys: 0 as read, 1 working, 2 adjusted by a run (PreplotLine.h).
// Connections, units and failures as described in Repository.h.

#include "projectdb/PreplotLine.h"
#include "projectdb/Repository.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Domain {

// Told after each line a store wrote or a reading read the segments of:
// which list it is in (0 the first, 1 the second) and how many lines of
// that list are done so far.
using LineStoreProgress = std::function<void(int list, std::size_t done)>;

class PreplotLineRepository : public Repository {
public:
    // Any line of the version.
    bool hasLines(int version) const;

    // Line surveys: sail lines of sub type 1 or 2 into working (the working
    // lines and the adjusted lines of the last run), of sub type 0 into
    // input, with segments and, when asked, points.
    bool loadLinesByTypeAndSubType(int version, PreplotLineVec& working, PreplotLineVec& input,
                                   bool loadPoints, const LineStoreProgress& progress = {}) const;
    // Area surveys: sail and infill lines, CMP lines and receiver lines.
    bool loadLinesByType(int version, PreplotLineVec& sail, PreplotLineVec& cmp, PreplotLineVec& receiver,
                         bool loadPoints) const;
    // Replace each line's segments (points) by the stored ones.
    static bool loadSegments(DB::MainDB& db, PreplotLineVec& lines);
    static bool loadPoints(DB::MainDB& db, PreplotLineVec& lines);

    // Replaces every line of the version (all types) by first and second,
    // with their segments; points are not written.
    bool saveLines(int version, PreplotLineVec& first, PreplotLineVec& second,
                   const LineStoreProgress& progress = {}) const;
    static bool saveLines(DB::MainDB& db, int version, PreplotLineVec& first, PreplotLineVec& second,
                          const LineStoreProgress& progress = {});

    // The line with its segments: the line gets the version and its new id,
    // its segments that id and their positions as idx.
    static bool insertLine(int version, DB::MainDB& db, PreplotLine& line);
    // The line's points under its id (insert the line first).
    static bool insertPoints(DB::MainDB& db, PreplotLine& line);

    // Every line of types 0 to 3 of the version.
    bool deleteLines(int version) const;
    static bool deleteLines(DB::MainDB& db, int version);
    // The working and adjusted sail lines (sub types 1 and 2) of a line
    // survey.
    bool deleteLinesOfType(int version) const;
    static bool deleteLinesOfType(DB::MainDB& db, int version);
    // The adjusted sail lines (sub type 2) of a line survey, with their
    // points: what the next run replaces.
    static bool deleteAdjustedLines(DB::MainDB& db, int version);
};

}  // namespace Domain

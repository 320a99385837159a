#pragma once

// The infill line sets of an OBN version and the infill lines built from
// them: lines of type 3 kept in the model's sail-line list, numbered 10001,
// 10002, ... across all sets in set order, each with its shot points filled
// by a shot processor on the model. They live here, beside the shot
// processor they use; the model itself loads the sets
// (CommonModuleData::loadInfillLineSets).
//
// UI thread on the controller's model, or the worker on a run's own model.

#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotPolygon.h"

#include <vector>

namespace Domain {

class CommonModuleData;

// 0 <= index < size.
bool isValidInfillSetIndex(const std::vector<InfillLinesSet>& sets, int index);
// Copies of every source line appended to target.
void appendPreplotLines(PreplotLineVec& target, const PreplotLineVec& source);

// Appends a copy of the set, then rebuilds the infill lines.
void addInfillLineSet(CommonModuleData& model, const InfillLinesSet& set);
// Erases the set at a valid index (nothing otherwise), then rebuilds.
void removeInfillLineSet(CommonModuleData& model, int index);
// Replaces every infill line of the model's sail-line list by the lines of
// its sets, renumbered from 10001; the sail-line totals follow.
void computeInfillLines(CommonModuleData& model);
// The set's lines, numbered from the OBN model's next infill number, with
// their geographic values and shot points; false (lines untouched) when the
// set yields none.
bool computeInfillLinesOfSet(CommonModuleData& model, const InfillLinesSet& set, PreplotLineVec& lines, bool debug);

}  // namespace Domain

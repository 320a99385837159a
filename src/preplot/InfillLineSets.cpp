/*
 * Keeps the infill lines of a model in step with its infill sets. A change to the sets is followed
 * by a full rebuild: the old infill lines leave the sail-line list, and each set then gives its
 * lines again with geographic values and shots. The next infill number in the OBN model is the
 * state shared along the way, so the sets must be taken in order.
 */
#include "preplot/InfillLineSets.h"

#include "obn/OBNModuleData.h"
#include "preplot/PreplotShotProcessor.h"
#include "preplot/RunLengths.h"
#include "commondata/CommonModuleData.h"

#include <algorithm>

namespace Domain {

namespace {

constexpr std::int32_t FIRST_INFILL_NUMBER = 10001;

}  // namespace

bool isValidInfillSetIndex(const std::vector<InfillLinesSet>& sets, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < sets.size();
}

void appendPreplotLines(PreplotLineVec& target, const PreplotLineVec& source)
{
    target.insert(target.end(), source.begin(), source.end());
}

void addInfillLineSet(CommonModuleData& model, const InfillLinesSet& set)
{
    model.obnData->infillSets.push_back(set);
    computeInfillLines(model);
}

void removeInfillLineSet(CommonModuleData& model, int index)
{
    std::vector<InfillLinesSet>& sets = model.obnData->infillSets;
    if (isValidInfillSetIndex(sets, index))
        sets.erase(sets.begin() + index);
    computeInfillLines(model);
}

void computeInfillLines(CommonModuleData& model)
{
    PreplotLineVec& lines = model.sailLines;
    // Only infill lines go; remove_if keeps the other sail lines in their order.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const PreplotLine& line) { return line.type == LINE_TYPE_INFILL; }),
                lines.end());
    OBNModuleData& obn = *model.obnData;
    obn.nextInfillNumber = FIRST_INFILL_NUMBER;
    for (const InfillLinesSet& set : obn.infillSets) {
        PreplotLineVec setLines;
        if (!computeInfillLinesOfSet(model, set, setLines, false))
            continue;
        appendPreplotLines(lines, setLines);
        // Moves on only after the set's lines are made, as they are numbered from it: sets of 3
        // and 2 lines start at 10001 and 10004, and a set that yields none uses up no number.
        obn.nextInfillNumber += static_cast<std::int32_t>(setLines.size());
    }
    model.sumSailLineLengths();
}

bool computeInfillLinesOfSet(CommonModuleData& model, const InfillLinesSet& set, PreplotLineVec& lines, bool debug)
{
    if (!model.obnData->computeInfillLines(set, lines, RunLengths::of(model).shotIntervalGrid, debug))
        return false;
    PreplotShotProcessor shots(&model, 1);
    for (PreplotLine& line : lines) {
        model.computeLineLatLon(line);
        shots.fillLineShots(line);
    }
    return true;
}

}  // namespace Domain

/*
 * Refreshes the infill line sets from the database and derives the next infill number from the
 * sail lines in memory, so those must be loaded first.
 */
#include "commondata/CommonModuleData.h"

#include "obn/OBNModuleData.h"
#include "projectdb/OBNRepository.h"

#include <algorithm>

namespace Domain {

void CommonModuleData::loadInfillLineSets()
{
    obnData->infillSets.clear();
    obnRepository->loadInfillLineSets(project.current_version, obnData->infillSets);
    const auto infillLines = std::count_if(sailLines.begin(), sailLines.end(),
                                           [](const PreplotLine& line) { return line.type == LINE_TYPE_INFILL; });
    // Three infill lines among the sail lines give 10004, none gives 10001.
    obnData->nextInfillNumber = 10001 + static_cast<std::int32_t>(infillLines);
}

}  // namespace Domain

/*
 * Holds the rarer paths of the registry, while the inline getters of the class answer the keys
 * they find. A getter that misses ends in one of the missing functions, which add a pending
 * message and give 0. CRS dimensions and axis types are also gathered into memos;
 * setCoordinateDataType and setCRSDimensions raise the counter that makes these stale, and
 * noteCrsAxes works them out anew at the next asking.
 */
#include "px/records/PxRecordsVariantData.h"

#include "px/values/Px11CodeTables.h"

namespace Domain {

// The texts are views of literals, made into messages only on a miss.
std::int32_t PxRecordsVariantData::missingDataType(std::int32_t key, std::string_view use)
{
    if (key == BLANK)
        addMessageText(use, " is blank");
    else
        addMessageText("Cannot find data type for ", use, " ", PxNumberText(key));
    return 0;
}

std::int32_t PxRecordsVariantData::missingReference(std::int32_t key, std::string_view sought,
                                                    std::string_view keyKind)
{
    if (key == BLANK)
        addMessageText("Cannot find ", sought, " for ", keyKind, " <blank>");
    else
        addMessageText("Cannot find ", sought, " for ", keyKind, " ", PxNumberText(key));
    return 0;
}

std::int32_t PxRecordsVariantData::missingSavedDataType(std::string_view use)
{
    addMessageText("Cannot find data type for ", use);
    return 0;
}

void PxRecordsVariantData::setPreplotNumberDataType(std::int32_t dataType)
{
    preplotNumberType_ = dataType == Px11::DT_TEXT ? Px11::DT_FLOAT : dataType;
    // Checked after the replacement, so Text is not reported.
    if (!Px11::isNumericDataType(preplotNumberType_))
        addMessage("Expected numeric data type for preplot number, but was " +
                   Px11::dataTypeName(preplotNumberType_));
}

void PxRecordsVariantData::setPreplotDistanceDataType(std::int32_t dataType)
{
    preplotDistanceType_ = dataType;
    if (!Px11::isNumericDataType(dataType))
        addMessage("Expected numeric data type for preplot distance interval, but was " +
                   Px11::dataTypeName(dataType));
}

void PxRecordsVariantData::setCoordinateDataType(std::int32_t crs, std::int32_t coordinate, std::int32_t dataType)
{
    if (coordinate >= 1 && coordinate <= 3)
        coordinateDataTypes_[coordinate - 1][crs] = dataType;
    // Both counters rise: the position type facts depend on the first, the axes memos on the
    // second.
    ++generation_;
    ++axesGeneration_;
}

// Without a message: the dimensions found, and each axis found or beyond
// them (coordinateDataType gives 0 for it in silence). Only the numbers of
// the flat tables are remembered, so that a file of ever new numbers adds
// nothing.
const PxRecordsVariantData::AxesMemo& PxRecordsVariantData::noteCrsAxes(std::int32_t crs)
{
    // Numbers outside the flat range share one memo, which the next such number overwrites, so a
    // caller must copy from it at once, as knownCrsAxes does.
    AxesMemo& memo = crs >= 0 && crs < PX_DENSE_KEYS ? axesMemos_[crs] : unkeptMemo_;
    memo = AxesMemo();
    memo.generation = axesGeneration_;
    const std::int32_t* dimensions = crsDimensionMap_.find(crs);
    if (!dimensions)
        return memo;
    memo.dimensions = *dimensions;
    for (std::int32_t i = 0; i < 3; ++i) {
        // With 2 dimensions a missing third axis stays 0 and the memo is still complete; a missing
        // second axis ends the work with complete false.
        if (const std::int32_t* type = coordinateDataTypes_[i].find(crs))
            memo.types[i] = *type;
        else if (*dimensions >= i + 1)
            return memo;
    }
    memo.complete = true;
    return memo;
}

bool PxRecordsVariantData::knownCrsPairAxes(std::int32_t type, const std::int32_t* crsA, const std::int32_t* crsB,
                                            PreplotLineAxes& axes)
{
    axes.type = type;
    const std::int32_t* crs[2] = {crsA, crsB};
    // A null pointer is a CRS that was not registered. After false, axes may be partly filled and
    // must not be used.
    for (std::size_t c = 0; c < 2; ++c)
        if (!crs[c] || !knownCrsAxes(*crs[c], axes.dimensions[c], axes.types[c]))
            return false;
    return true;
}

std::int32_t PxRecordsVariantData::missingCoordinateDataType(std::int32_t crs, std::int32_t coordinate)
{
    // For an unknown CRS this lookup adds its own message and gives 0, so the return below avoids
    // a second one. Coordinate 3 of a 2-dimensional CRS gives 0 in silence.
    const std::int32_t dimensions = crsDimensions(crs);
    if (dimensions < coordinate)
        return 0;
    addMessageText(
        "Cannot find data type for CRSREF ", PxNumberText(crs), " coord order ", PxNumberText(coordinate));
    return 0;
}

void PxRecordsVariantData::setVesselTRS(std::int32_t vessel, std::int32_t trs)
{
    vesselTRSMap_[vessel] = trs;
    // The optional tells "none yet" from a TRS of 0, and registering the first vessel again does
    // not change it.
    if (!firstVesselTRS_)
        firstVesselTRS_ = trs;
}

std::int32_t PxRecordsVariantData::savedReference(const std::optional<std::int32_t>& saved, const char* missing)
{
    // A saved 0 is returned as found, unlike in savedDataType, where 0 means nothing saved.
    if (saved)
        return *saved;
    addMessage(missing);
    return 0;
}

std::size_t PxRecordsVariantData::entryCount() const
{
    std::size_t count = gunVolumeDataTypes_.size() + vesselTRSMap_.size() + crsDimensionMap_.size();
    for (const Table& map : coordinateDataTypes_)
        count += map.size();
// Expands over the same lists that declare the tables, so a table added to a list is counted too.
#define PX_COUNT_MAP(member, ...) count += member##_.size();
    MARVOLEN_PX_DATA_TYPE_MAPS(PX_COUNT_MAP)
    MARVOLEN_PX_REFERENCE_MAPS(PX_COUNT_MAP)
#undef PX_COUNT_MAP
#define PX_COUNT_INDEXED(member, ...) \
    for (const Table& map : member##_) \
        count += map.size();
    MARVOLEN_PX_INDEXED_REFERENCE_MAPS(PX_COUNT_INDEXED)
#undef PX_COUNT_INDEXED
    return count;
}

}  // namespace Domain

#pragma once

// The variant data-type registry of one P1/11-family file while it is read:
// the facts the header declares that give variant values their data type
// and tie numbers to one another (a unit's data type, the CRSs of a
// position record type, a CRS axis's data type ...). Header records
// register them in file order; later records look them up. A lookup that
// finds nothing adds a pending message and yields 0, which the record takes
// over with the rest of its messages. Keys and values are 32-bit integers,
// the blank field being -2147483648; a later registration of a key replaces
// its value. One registry per reading, used by the reading thread only.

#include "px/records/PxMessageText.h"
#include "px/records/PxRecordsRefDataTables.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Domain {

// Key to data type; setter, getter and the use name of the lookup message.
#define MARVOLEN_PX_DATA_TYPE_MAPS(X)                                                                               \
    X(unitDataTypes, setUnitDataType, unitDataType, "UNITREF")                                                     \
    X(trsDataTypes, setTRSDataType, trsDataType, "TRSREF")                                                         \
    X(auxiliaryChannelDataTypes, setAuxiliaryChannelDataType, auxiliaryChannelDataType, "auxiliary channel ref")   \
    X(observationDataTypes, setObservationDataType, observationDataType, "obsid")                                  \
    X(positionPointNumberDataTypes, setPositionPointNumberDataType, positionPointNumberDataType,                    \
      "position record point number type")                                                                         \
    X(receiverPointNumberDataTypes, setReceiverPointNumberDataType, receiverPointNumberDataType,                    \
      "receiver record point number type")                                                                         \
    X(receiverRecordGroupNumberDataTypes, setReceiverRecordGroupNumberDataType, receiverRecordGroupNumberDataType,  \
      "receiver record group number type")                                                                         \
    X(preplotRecordPointNumberDataTypes, setPreplotRecordPointNumberDataType, preplotRecordPointNumberDataType,     \
      "preplot record point number type")                                                                          \
    X(preplotRecordPointDistanceDataTypes, setPreplotRecordPointDistanceDataType,                                  \
      preplotRecordPointDistanceDataType, "preplot record point distance type")                                    \
    X(preplotRecordAngularDataTypes, setPreplotRecordAngularDataType, preplotRecordAngularDataType,                \
      "preplot record angular type")                                                                               \
    X(attributePointNumberDataTypes, setAttributePointNumberDataType, attributePointNumberDataType,                \
      "attribute record type point number type")

// Key to reference; setter, getter, what is sought and the kind of the key
// (a CRS's dimensions are written out below).
#define MARVOLEN_PX_REFERENCE_MAPS(X)                                                                               \
    X(crsTypes, setCRSType, crsType, "types", "CRSREF")                                                            \
    X(auxiliaryChannelTRSMap, setAuxiliaryChannelTRS, auxiliaryChannelTRS, "AUXREF", "auxiliary channel TRS")      \
    X(preplotCRSMap, setPreplotCRS, preplotCRS, "preplot CRSREF", "CRS number")                                    \
    X(gunArrays, setGunArray, gunArray, "gun array or string ref", "gun location")                                 \
    X(gnssTRSMap, setGNSSTRS, gnssTRS, "TRSREF", "GNSSREF")                                                        \
    X(correctionSourceTRSMap, setCorrectionSourceTRS, correctionSourceTRS, "TRSREF", "correction source")          \
    X(streamerVessels, setStreamerVessel, streamerVessel, "vessel ref", "streamer")                                \
    X(observationTRSMap, setObservationTRS, observationTRS, "TRSREF", "obsid")                                     \
    X(positionObservationCRSMap, setPositionObservationCRS, positionObservationCRS, "CRSREF", "position obsid")    \
    X(positionObservationTRSMap, setPositionObservationTRS, positionObservationTRS, "TRSREF", "position obsid")    \
    X(positionRecordTypeTRSMap, setPositionRecordTypeTRS, positionRecordTypeTRS, "TRSREF", "position record type") \
    X(positionQualityLinearUnits, setPositionQualityLinearUnit, positionQualityLinearUnit, "linear unit ref",      \
      "position record quality")                                                                                   \
    X(positionQualityAngleUnits, setPositionQualityAngleUnit, positionQualityAngleUnit, "angle unit ref",          \
      "position record quality")                                                                                   \
    X(receiverRecordTypeTRSMap, setReceiverRecordTypeTRS, receiverRecordTypeTRS, "TRSREF", "receiver record type") \
    X(receiverQualityLinearUnits, setReceiverQualityLinearUnit, receiverQualityLinearUnit, "linear unit ref",      \
      "receiver record quality")                                                                                   \
    X(receiverQualityAngleUnits, setReceiverQualityAngleUnit, receiverQualityAngleUnit, "angle unit ref",          \
      "receiver record quality")                                                                                   \
    X(linePreplotTypes, setLinePreplotType, linePreplotType, "line ref", "preplot line type")                      \
    X(attributeRecordTypeTRSMap, setAttributeRecordTypeTRS, attributeRecordTypeTRS, "TRSREF",                      \
      "attribute record type")                                                                                     \
    X(relationSourceRecordTypes, setRelationSourceRecordType, relationSourceRecordType, "source record type",      \
      "relation record type")                                                                                      \
    X(relationReceiverRecordTypes, setRelationReceiverRecordType, relationReceiverRecordType,                      \
      "receiver record type", "relation record type")                                                              \
    X(currentPredictionCRSMap, setCurrentPredictionCRS, currentPredictionCRS, "CRSREF",                            \
      "current prediction record type")                                                                            \
    X(currentPredictionTRSMap, setCurrentPredictionTRS, currentPredictionTRS, "TRSREF",                            \
      "current prediction record type")

// Indexed reference maps (CRS A, B, C): count, setter, getter, the words.
#define MARVOLEN_PX_INDEXED_REFERENCE_MAPS(X)                                                                       \
    X(positionRecordTypeCRSMaps, 3, setPositionRecordTypeCRS, positionRecordTypeCRS, "CRSREF",                     \
      "position record type")                                                                                      \
    X(receiverRecordTypeCRSMaps, 3, setReceiverRecordTypeCRS, receiverRecordTypeCRS, "CRSREF",                     \
      "receiver record type")                                                                                      \
    X(preplotRecordTypeCRSMaps, 2, setPreplotRecordTypeCRS, preplotRecordTypeCRS, "CRSREF", "preplot record type") \
    X(surveyPerimeterCRSMaps, 2, setSurveyPerimeterCRS, surveyPerimeterCRS, "CRSREF", "survey perimeter")

// Savers: member, setter, getter, use name (the preplot number and distance
// setters are written out below).
#define MARVOLEN_PX_SAVERS(X)                                                                                       \
    X(preplotAngleType, setPreplotAngleDataType, preplotAngleDataType, "preplot angle")                            \
    X(magneticVariationType, setMagneticVariationDataType, magneticVariationDataType, "magnetic variation")        \
    X(generalEventTimeType, setGeneralEventTimeDataType, generalEventTimeDataType, "general event data time")      \
    X(receiverGroupNumberType, setReceiverGroupNumberDataType, receiverGroupNumberDataType,                        \
      "receiver group number")

class PxRecordsVariantData : public PxPendingMessages {
public:
    static constexpr std::int32_t BLANK = -2147483647 - 1;

    PxRecordsVariantData() = default;
    PxRecordsVariantData(const PxRecordsVariantData&) = delete;
    PxRecordsVariantData& operator=(const PxRecordsVariantData&) = delete;

    // The getters look up with the words of their message (lookup).
#define PX_DECLARE_MAP(member, setter, getter, ...)                               \
    void setter(std::int32_t key, std::int32_t value)                             \
    {                                                                             \
        member##_[key] = value;                                                   \
        ++generation_;                                                            \
    }                                                                             \
    std::int32_t getter(std::int32_t key) { return lookup(key, member##_, __VA_ARGS__); }
    MARVOLEN_PX_DATA_TYPE_MAPS(PX_DECLARE_MAP)
    MARVOLEN_PX_REFERENCE_MAPS(PX_DECLARE_MAP)
#undef PX_DECLARE_MAP

    // index 1 .. the count of the map (CRS A, B, C); any other stores
    // nothing and finds 0.
#define PX_DECLARE_INDEXED_MAP(member, count, setter, getter, sought, keyKind)                          \
    void setter(std::int32_t key, std::int32_t index, std::int32_t value)                               \
    {                                                                                                   \
        if (index >= 1 && index <= count)                                                               \
            member##_[index - 1][key] = value;                                                          \
        ++generation_;                                                                                  \
    }                                                                                                   \
    std::int32_t getter(std::int32_t key, std::int32_t index)                                           \
    {                                                                                                   \
        return (index >= 1 && index <= count) ? lookup(key, member##_[index - 1], sought, keyKind) : 0; \
    }
    MARVOLEN_PX_INDEXED_REFERENCE_MAPS(PX_DECLARE_INDEXED_MAP)
#undef PX_DECLARE_INDEXED_MAP

#define PX_DECLARE_SAVER(member, setter, getter, use) \
    void setter(std::int32_t dataType) { member##_ = dataType; } \
    std::int32_t getter() { return savedDataType(member##_, use); }
    MARVOLEN_PX_SAVERS(PX_DECLARE_SAVER)
#undef PX_DECLARE_SAVER

    // Text (4) becomes Floating Point (2); a non-numeric type is saved and
    // reported.
    void setPreplotNumberDataType(std::int32_t dataType);
    std::int32_t preplotNumberDataType() { return savedDataType(preplotNumberType_, "preplot point number"); }
    void setPreplotDistanceDataType(std::int32_t dataType);
    std::int32_t preplotDistanceDataType()
    {
        return savedDataType(preplotDistanceType_, "preplot distance interval");
    }
    void setStreamerSteeringDataType(std::int32_t dataType) { streamerSteeringType_ = dataType; }
    // 0 when none was saved, without a message.
    std::int32_t streamerSteeringDataType() const { return streamerSteeringType_; }

    // The dimensions of a CRS and the data types of its coordinates
    // (coordinate 1, 2 or 3; any other stores nothing).
    void setCRSDimensions(std::int32_t crs, std::int32_t dimensions)
    {
        crsDimensionMap_[crs] = dimensions;
        ++generation_;
        ++axesGeneration_;
    }
    std::int32_t crsDimensions(std::int32_t crs)
    {
        return lookup(crs, crsDimensionMap_, "dimensions", "CRSREF");
    }
    void setCoordinateDataType(std::int32_t crs, std::int32_t coordinate, std::int32_t dataType);
    std::int32_t coordinateDataType(std::int32_t crs, std::int32_t coordinate)
    {
        if (coordinate >= 1 && coordinate <= 3)
            if (const std::int32_t* found = coordinateDataTypes_[coordinate - 1].find(crs))
                return *found;
        return missingCoordinateDataType(crs, coordinate);
    }

    // The dimensions of a CRS and the data types of its three axes, as
    // crsDimensions and coordinateDataType give them, when those lookups
    // find all they need (they would add no message): worked out once per
    // CRS while its dimensions and axis types stay as they are (other
    // registrations, such as a preplot line's, leave it). False (the lookups
    // are to be made) otherwise.
    bool knownCrsAxes(std::int32_t crs, std::int32_t& dimensions, std::int32_t (&types)[3])
    {
        const AxesMemo* memo = axesMemos_.find(crs);
        if (!memo || memo->generation != axesGeneration_)
            memo = &noteCrsAxes(crs);
        dimensions = memo->dimensions;
        for (int i = 0; i < 3; ++i)
            types[i] = memo->types[i];
        return memo->complete;
    }

    // The preplot type of a line and the dimensions and axis data types of
    // the CRSs A and B of that type, as linePreplotType, preplotRecordTypeCRS
    // and knownCrsAxes give them, when none of those lookups would add a
    // message. False (the lookups are to be made) otherwise.
    struct PreplotLineAxes {
        std::int32_t type = 0;
        std::int32_t dimensions[2] = {0, 0};
        std::int32_t types[2][3] = {{0, 0, 0}, {0, 0, 0}};
    };
    bool knownPreplotLineAxes(std::int32_t line, PreplotLineAxes& axes)
    {
        const std::int32_t* type = linePreplotTypes_.find(line);
        return type && knownCrsPairAxes(*type, preplotRecordTypeCRSMaps_[0].find(*type),
                                        preplotRecordTypeCRSMaps_[1].find(*type), axes);
    }
    // The same of a P2/11 preplot line, whose CRSs A and B are the preplot
    // CRSs (preplotCRS 1 and 2) whatever its type.
    bool knownP2PreplotLineAxes(std::int32_t line, PreplotLineAxes& axes)
    {
        const std::int32_t* type = linePreplotTypes_.find(line);
        return type && knownCrsPairAxes(*type, preplotCRSMap_.find(1), preplotCRSMap_.find(2), axes);
    }
    // The data type preplotNumberDataType gives when it adds no message,
    // else 0.
    std::int32_t knownPreplotNumberDataType() const { return preplotNumberType_; }

    // What a position record type gives the values of its records: the
    // point number and time data types, its CRSs A, B and C with the
    // dimensions and axis data types of each (none for a CRS number of 0 or
    // blank) and its quality units, as lookup finds them with the lookups
    // positionPointNumberDataType, trsDataType of positionRecordTypeTRS,
    // positionRecordTypeCRS, the CRS axes, positionQualityLinearUnit and
    // positionQualityAngleUnit, and the messages those add, in their order.
    // lookup runs once for the last type asked while the registry stays as
    // it is; a later asking gets its facts and adds its messages again.
    struct PositionTypeFacts {
        std::int32_t pointType = 0;
        std::int32_t timeType = 0;
        std::int32_t crs[3] = {0, 0, 0};
        std::int32_t dimensions[3] = {0, 0, 0};
        std::int32_t types[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        std::int32_t linearUnit = 0;
        std::int32_t angleUnit = 0;
    };
    template <class Lookup>
    const PositionTypeFacts& positionTypeFacts(std::int32_t type, Lookup lookup)
    {
        PositionFactsMemo& memo = positionFactsMemo_;
        if (memo.generation == generation_ && memo.type == type && memo.texts == makesTexts()) {
            addCopy(memo.messages);
            return memo.facts;
        }
        const Mark before = mark();
        memo.facts = lookup();
        copySince(before, memo.messages);
        memo.generation = generation_;
        memo.type = type;
        memo.texts = makesTexts();
        return memo.facts;
    }

    // The data type of the gun array's volume unit (0 and a message when the
    // unit is not registered).
    void setGunVolumeUnit(std::int32_t gunArray, std::int32_t unit)
    {
        gunVolumeDataTypes_[gunArray] = unitDataType(unit);
    }
    std::int32_t gunVolumeDataType(std::int32_t gunArray)
    {
        return lookup(gunArray, gunVolumeDataTypes_, "gun volume for gun location");
    }

    // The data type of a unit registered, 0 (with no message) for one not.
    std::int32_t knownUnitDataType(std::int32_t unit) const
    {
        return unit == BLANK ? 0 : unitDataTypes_.valueOr(unit, 0);
    }

    // The first vessel's TRS is kept apart from later ones.
    void setVesselTRS(std::int32_t vessel, std::int32_t trs);
    std::int32_t vesselTRS(std::int32_t vessel) { return lookup(vessel, vesselTRSMap_, "TRSREF", "vessel"); }
    std::int32_t firstVesselTRS() const { return firstVesselTRS_.value_or(0); }

    void setMagneticVariationCRS(std::int32_t crs) { magneticVariationCRS_ = crs; }
    std::int32_t magneticVariationCRS()
    {
        return savedReference(magneticVariationCRS_, "Cannot find CRSREF for magnetic variation");
    }
    void setTidalDatumTRS(std::int32_t trs) { tidalDatumTRS_ = trs; }
    std::int32_t tidalDatumTRS() { return savedReference(tidalDatumTRS_, "Cannot find TRSREF for tidal datum"); }

    // How many entries the registry holds in all; lookups add none.
    std::size_t entryCount() const;

private:
    using Table = PxKeyTable<std::int32_t>;
    // Shared lookup steps: a key found is answered here, a missing one adds
    // its message (a data type's names its use, a reference's what is sought
    // for which kind of key).
    std::int32_t lookup(std::int32_t key, const Table& map, std::string_view use)
    {
        // A blank key is reported as blank even when one was registered.
        if (key != BLANK)
            if (const std::int32_t* found = map.find(key))
                return *found;
        return missingDataType(key, use);
    }
    std::int32_t lookup(std::int32_t key, const Table& map, std::string_view sought, std::string_view keyKind)
    {
        if (const std::int32_t* found = map.find(key))
            return *found;
        return missingReference(key, sought, keyKind);
    }
    // A saved data type, 0 until one is saved; use names it in the message.
    std::int32_t savedDataType(std::int32_t saved, std::string_view use)
    {
        return saved != 0 ? saved : missingSavedDataType(use);
    }

    struct AxesMemo {
        // Of the axes' tables (axesGeneration_).
        std::uint64_t generation = 0;
        std::int32_t dimensions = 0;
        std::int32_t types[3] = {0, 0, 0};
        bool complete = false;
    };
    const AxesMemo& noteCrsAxes(std::int32_t crs);
    // The type and the dimensions and axis types of CRSs A and B into axes;
    // false when either is not found or knownCrsAxes does not know it.
    bool knownCrsPairAxes(std::int32_t type, const std::int32_t* crsA, const std::int32_t* crsB,
                          PreplotLineAxes& axes);
    struct PositionFactsMemo {
        std::uint64_t generation = 0;
        std::int32_t type = 0;
        bool texts = false;
        PositionTypeFacts facts;
        Copy messages;
    };
    std::int32_t missingSavedDataType(std::string_view use);
    std::int32_t missingCoordinateDataType(std::int32_t crs, std::int32_t coordinate);
    std::int32_t missingDataType(std::int32_t key, std::string_view use);
    std::int32_t missingReference(std::int32_t key, std::string_view sought, std::string_view keyKind);
    std::int32_t savedReference(const std::optional<std::int32_t>& saved, const char* missing);

#define PX_MAP_MEMBER(member, ...) Table member##_;
    MARVOLEN_PX_DATA_TYPE_MAPS(PX_MAP_MEMBER)
    MARVOLEN_PX_REFERENCE_MAPS(PX_MAP_MEMBER)
#undef PX_MAP_MEMBER
#define PX_INDEXED_MEMBER(member, count, ...) Table member##_[count];
    MARVOLEN_PX_INDEXED_REFERENCE_MAPS(PX_INDEXED_MEMBER)
#undef PX_INDEXED_MEMBER
#define PX_SAVER_MEMBER(member, setter, getter, use) std::int32_t member##_ = 0;
    MARVOLEN_PX_SAVERS(PX_SAVER_MEMBER)
#undef PX_SAVER_MEMBER
    std::int32_t preplotNumberType_ = 0;
    std::int32_t preplotDistanceType_ = 0;
    std::int32_t streamerSteeringType_ = 0;
    Table crsDimensionMap_;
    Table coordinateDataTypes_[3];
    Table gunVolumeDataTypes_;
    Table vesselTRSMap_;
    std::optional<std::int32_t> firstVesselTRS_;
    std::optional<std::int32_t> magneticVariationCRS_;
    std::optional<std::int32_t> tidalDatumTRS_;
    // Counts the changes of the maps; a memo of another count is stale.
    std::uint64_t generation_ = 1;
    // Counts the changes of the CRS dimensions and coordinate data types
    // alone: what the axes memos read.
    std::uint64_t axesGeneration_ = 1;
    PxKeyTable<AxesMemo> axesMemos_;
    AxesMemo unkeptMemo_;
    PositionFactsMemo positionFactsMemo_;
};

}  // namespace Domain

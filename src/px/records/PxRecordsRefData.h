#pragma once

// The reference registry of one P1/11-family file while it is read: which
// reference numbers (and object names) the header records define, per
// reference type (RefType.h), and the side tables later checks need
// (objects, their types and towing objects, unit quantity types, coordinate
// system types, receiver limits). Records register what they define and ask
// whether what they use is defined; every fault becomes a pending message
// that the record being processed takes over. Nothing is removed while a
// file is read. One registry per reading, used by the reading thread only.
// Numbers: the blank number is -2147483648; a missing key reads as 0.

#include "px/header/Px11Entity.h"
#include "px/records/PxMessageText.h"
#include "px/records/PxRecordsRefDataTables.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/REF.h"
#include "px/values/RefType.h"
#include "px/values/Variant.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace Domain {

class PxRecordsVariantData;

class PxRecordsRefData : public PxPendingMessages {
public:
    static constexpr std::int32_t BLANK = -2147483647 - 1;

    // fileFormat: 1 P1/11, 2 P2/11, 6 P6/11. Defines the references the
    // format itself predefines.
    explicit PxRecordsRefData(std::int32_t fileFormat);
    PxRecordsRefData(const PxRecordsRefData&) = delete;
    PxRecordsRefData& operator=(const PxRecordsRefData&) = delete;

    std::int32_t getFileFormat() const { return fileFormat_; }
    std::int32_t getRevision() const { return revision_; }
    // From the file identification record's version number; 2.0 adds its
    // predefined references.
    void setFormatVersion(double version);

    // False with a message when the record does not belong in this file.
    // The answer for a kind never changes: a kind found to belong is
    // answered here.
    bool checkRecordFamily(std::int32_t kind)
    {
        return (static_cast<std::uint32_t>(kind) < belongingKinds_.size()
                && belongingKinds_[static_cast<std::size_t>(kind)])
            || checkNewRecordFamily(kind);
    }

    // Number-valued references.
    void defineRef(std::int32_t refType, std::int32_t number, bool reportDuplicate);
    // Numbers are never taken back: the number last defined here is
    // defined again without a look-up.
    void defineRefNumber(std::int32_t refType, std::int32_t number)
    {
        if (refType != lastDefinedType_ || number != lastDefinedNumber_)
            defineNewRefNumber(refType, number);
    }
    // Every number from first to last (either order) becomes defined; kept
    // as a range, never expanded. A blank bound gives no number: the other
    // one alone is defined.
    void defineRefRange(std::int32_t refType, std::int32_t first, std::int32_t last);
    // A number of the dense table is answered here, any other after a call.
    bool checkRefDefined(std::int32_t refType, std::int32_t number, bool report)
    {
        return holdsDense(refType, number) || checkOtherRefDefined(refType, number, report);
    }
    // Each {reference type, number} in turn, reported.
    void checkRefsDefined(std::initializer_list<std::pair<std::int32_t, std::int32_t>> references)
    {
        for (const auto& [refType, number] : references)
            checkRefDefined(refType, number, true);
    }
    bool checkRefListDefined(std::int32_t refType, const std::vector<std::int32_t>& numbers, bool report)
    {
        bool all = true;
        for (std::int32_t n : numbers)
            all = checkRefDefined(refType, n, report) && all;
        return all;
    }
    bool checkRefDefinedInEither(std::int32_t refTypeA, std::int32_t refTypeB, std::int32_t number, bool report);
    // The same, where a blank number is allowed.
    bool checkOptionalRefDefined(std::int32_t refType, std::int32_t number, bool report)
    {
        return number == BLANK || checkRefDefined(refType, number, report);
    }
    bool checkOptionalRefDefinedInEither(std::int32_t refTypeA, std::int32_t refTypeB, std::int32_t number,
                                         bool report)
    {
        return number == BLANK || checkRefDefinedInEither(refTypeA, refTypeB, number, report);
    }

    // Name-valued references.
    void defineNameRef(std::int32_t refType, const std::string& name);
    void addNameRef(std::int32_t refType, const std::string& name);
    bool checkNameRefDefined(std::int32_t refType, const std::string& name, bool report);
    bool checkNameRefListDefined(std::int32_t refType, const std::vector<std::string>& names, bool report)
    {
        bool all = true;
        for (const std::string& name : names)
            all = checkNameRefDefined(refType, name, report) && all;
        return all;
    }

    // The objects a position record names: each number defined as an
    // OBJREF, each name as an OBJNAME, the record type as a P1TYPEREF, and
    // each number's object name the name at its place (an empty name where
    // the names run out), with the messages of those checks in that order.
    // Checked once for the last lists and type asked while the registry
    // stays as it is; a later asking adds the same messages again.
    void checkPositionObjects(const std::vector<std::int32_t>& numbers, const std::vector<std::string>& names,
                              std::int32_t recordType);

    // Objects, units, coordinate systems and receivers.
    void setObjectName(std::int32_t object, const std::string& name)
    {
        objectNames_[object] = name;
        ++generation_;
    }
    void setObjectType(std::int32_t object, std::int32_t type) { objectTypes_[object] = type; }
    void setObjectTypeName(std::int32_t type, const std::string& name) { objectTypeNames_[type] = name; }
    void setTowingObject(std::int32_t object, std::int32_t towing) { towingObjects_[object] = towing; }
    // The vessel the object belongs to through its "Towed By" chain, or 0
    // (also when the chain comes back to an object already visited).
    std::int32_t findVessel(std::int32_t object) const;
    void checkSourceObject(std::int32_t object);
    void setUnitQuantityType(std::int32_t unit, const std::string& name) { unitQuantityTypes_[unit] = name; }
    std::string unitQuantityType(std::int32_t unit) const { return unitQuantityTypes_.valueOr(unit, {}); }
    void setCSType(std::int32_t crs, Px11::CSTypeRef type) { csTypes_[crs] = type; }
    Px11::CSTypeRef csType(std::int32_t crs) const { return csTypes_.valueOr(crs, Px11::CS_NONE); }
    void setMaxReceivers(std::int32_t recordType, std::int32_t maximum) { maxReceivers_[recordType] = maximum; }
    // The receiver record type whose group sections name the streamer; 0
    // when none did.
    void setStreamerRecordType(std::int32_t streamer, std::int32_t recordType)
    {
        if (!streamerRecordTypes_.find(streamer))
            streamerRecordTypes_[streamer] = recordType;
    }
    std::int32_t streamerRecordType(std::int32_t streamer) const { return streamerRecordTypes_.valueOr(streamer, 0); }

    // Value checks: what a record repeats or gives against what the header
    // registered and what the format requires. Each finding is a message
    // (where a report flag is taken, only with it set) and false.
    bool checkCodeName(std::int32_t refType, std::int32_t code, const std::string& name);
    // The first name / code registered for a number stays.
    void setRefName(std::int32_t refType, std::int32_t number, const std::string& name);
    bool checkRefName(std::int32_t refType, std::int32_t number, const std::string& name, std::int32_t fieldIndex,
                      const std::string& fieldName, bool report);
    void setRefEPSGCode(std::int32_t refType, std::int32_t number, std::int32_t code);
    bool checkRefEPSGCode(std::int32_t refType, std::int32_t number, std::int32_t code, std::int32_t fieldIndex,
                          const std::string& fieldName, bool report);
    bool checkObjectName(std::int32_t object, const std::string& name, bool report);
    bool checkBaseUnitQuantityType(std::int32_t baseUnit, const std::string& quantityType);
    bool checkReceiverCount(std::int32_t recordType, std::int32_t count);
    // A mandatory field: given, or false with its message.
    bool checkMandatory(bool given, std::int32_t fieldIndex, const std::string& fieldName, bool report)
    {
        return given || mandatoryBlank(fieldIndex, fieldName, report);
    }
    bool checkMandatoryValue(double value, std::int32_t fieldIndex, const std::string& fieldName, bool report)
    {
        return checkMandatory(!isBlankNumber(value), fieldIndex, fieldName, report);
    }
    bool checkBlankValue(double value, std::int32_t fieldIndex, const std::string& fieldName, bool report,
                         bool zeroIsBlank);
    bool checkDate(double date, const std::string& label);
    bool checkRange(double value, double minimum, double maximum, const std::string& label);
    void checkPreplotDataType(std::int32_t value);
    bool checkPropagationSpeed(std::int32_t observationType, std::int32_t unit, double speed);
    // A variant field given with a text its data type does not read as a
    // number (a word, "25.0abc"): false with a message naming the field and
    // the text. A blank text, or a type that reads no number, passes.
    bool checkValueReads(const Px11::Variant& value, std::int32_t fieldIndex, const std::string& fieldName);
    // The text against the layout of the value's time data type (10, 11,
    // 12); false without a message for an empty text or another type.
    bool checkTimeFormat(const Px11::Variant& value, std::int32_t fieldIndex, const std::string& fieldName);
    // A time field typed by its data type, then checked so: the check left
    // to the typing where it tells the text's format.
    bool typeTime(Px11::Variant& value, std::int32_t dataType, std::int32_t fieldIndex, const std::string& fieldName)
    {
        return value.setTimeDataType(dataType) || checkTimeFormat(value, fieldIndex, fieldName);
    }
    // True when the coordinates are what the dimensions ask for: given
    // with a value where required, not given elsewhere (nothing to report).
    static bool coordinatesFitCRS(std::int32_t dimensions, const Px11::Variant& c1, const Px11::Variant& c2,
                                  const Px11::Variant& c3)
    {
        const auto present = [](const Px11::Variant& v) { return v.isSet() && v.getValue() != Px11::Variant::NONE; };
        switch (dimensions) {
        case 0: return !c1.isSet() && !c2.isSet() && !c3.isSet();
        case 1: return !c1.isSet() && !c2.isSet() && present(c3);
        case 2: return present(c1) && present(c2) && !c3.isSet();
        case 3: return present(c1) && present(c2) && present(c3);
        default: return false;
        }
    }
    // dimensions: 0 CRS not used, 1 only coordinate 3, 2 or 3 dimensions.
    bool checkCRSCoordinates(std::int32_t dimensions, const Px11::Variant& c1, std::int32_t index1,
                             const std::string& name1, const Px11::Variant& c2, std::int32_t index2,
                             const std::string& name2, const Px11::Variant& c3, std::int32_t index3,
                             const std::string& name3)
    {
        return coordinatesFitCRS(dimensions, c1, c2, c3)
            || reportCRSCoordinates(dimensions, c1, index1, name1, c2, index2, name2, c3, index3, name3);
    }

    // Extension fields: a header record's definitions, kept per (type,
    // number) when it declares a count; a data record's values typed by
    // them.
    bool checkExtensionFieldDefinitions(std::int32_t refType, std::int32_t number, std::int32_t declaredCount,
                                        const std::vector<Px11::REFDefinition>& definitions);
    void checkExtensionFieldNames(std::int32_t refType, std::int32_t count,
                                  const std::vector<Px11::REFDefinition>& definitions);
    bool decodeAdditionalFields(std::int32_t refType, std::int32_t number, PxRecordsVariantData& variantData,
                                std::vector<Px11::Variant>& values)
    {
        return values.empty() || decodeGivenFields(refType, number, variantData, values);
    }
    // The stored definitions, null when none.
    const std::vector<Px11::REFDefinition>* extensionFieldDefinitions(std::int32_t refType,
                                                                      std::int32_t number) const
    {
        const auto* numbers = extensionFieldDefinitions_.find(refType);
        return numbers ? numbers->find(number) : nullptr;
    }

    // Message parts (the messages themselves: PxPendingMessages).
    static std::string fieldLabel(std::int32_t index, const std::string& name);

    // How many entries the registry holds in all; what data lines check
    // against it adds none.
    std::size_t entryCount() const;

private:
    bool reportCRSCoordinates(std::int32_t dimensions, const Px11::Variant& c1, std::int32_t index1,
                              const std::string& name1, const Px11::Variant& c2, std::int32_t index2,
                              const std::string& name2, const Px11::Variant& c3, std::int32_t index3,
                              const std::string& name3);
    // A blank number field, or a variant without a value.
    static bool isBlankNumber(double value)
    {
        return value == Px11::PX11_DOUBLE_NONE || value == Px11::Variant::NONE;
    }
    bool mandatoryBlank(std::int32_t fieldIndex, const std::string& fieldName, bool report);
    bool checkNewRecordFamily(std::int32_t kind);
    void defineNewRefNumber(std::int32_t refType, std::int32_t number);
    bool decodeGivenFields(std::int32_t refType, std::int32_t number, PxRecordsVariantData& variantData,
                           std::vector<Px11::Variant>& values);
    bool holdsDense(std::int32_t refType, std::int32_t number) const
    {
        const PxNumberSet* numbers = definedRefs_.findDense(refType);
        return numbers && numbers->holdsDense(number);
    }
    bool checkOtherRefDefined(std::int32_t refType, std::int32_t number, bool report);
    // The sets to change: the registry counts a change.
    PxNumberSet& definedNumbers(std::int32_t refType)
    {
        ++generation_;
        return definedRefs_.at(refType);
    }
    PxNameSet& definedNames(std::int32_t refType)
    {
        ++generation_;
        return definedNameRefs_.at(refType);
    }

    std::int32_t fileFormat_;
    std::int32_t revision_ = 1;
    // The kinds found to belong in the file.
    std::bitset<PX11_RECORD_KIND_COUNT + 1> belongingKinds_;
    // The number defineRefNumber defined last, and its reference type.
    std::int32_t lastDefinedType_ = -1;
    std::int32_t lastDefinedNumber_ = 0;
    // The numbers and the names defined, by reference type.
    PxSetsByRefType<PxNumberSet> definedRefs_;
    PxSetsByRefType<PxNameSet> definedNameRefs_;
    PxKeyTable<std::string> objectNames_;
    PxKeyTable<std::int32_t> objectTypes_;
    PxKeyTable<std::string> objectTypeNames_;
    PxKeyTable<std::int32_t> towingObjects_;
    PxKeyTable<std::string> unitQuantityTypes_;
    PxKeyTable<std::int32_t> maxReceivers_;
    PxKeyTable<Px11::CSTypeRef> csTypes_;
    PxKeyTable<std::int32_t> streamerRecordTypes_;
    // Per reference type, disjoint ranges: first -> last.
    std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> definedRanges_;
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> refNames_;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> refEPSGCodes_;
    // Per reference type, number -> extension field definitions: found by
    // index for the small numbers every data record with extension fields
    // looks up.
    PxSetsByRefType<PxKeyTable<std::vector<Px11::REFDefinition>>> extensionFieldDefinitions_;
    // Counts the changes of what the definition checks read; a memo of
    // another count is stale.
    std::uint64_t generation_ = 1;
    struct PositionObjectsMemo {
        std::uint64_t generation = 0;
        bool texts = false;
        std::int32_t recordType = 0;
        std::vector<std::int32_t> numbers;
        std::vector<std::string> names;
        Copy messages;
    };
    PositionObjectsMemo positionObjectsMemo_;
};

}  // namespace Domain

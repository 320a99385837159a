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

#include "px/values/Px11CodeTables.h"
#include "px/values/REF.h"
#include "px/values/RefType.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Domain {

class PxRecordsRefData {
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
    bool checkRecordFamily(std::int32_t kind);

    // Number-valued references.
    void defineRef(std::int32_t refType, std::int32_t number, bool reportDuplicate);
    void defineRefNumber(std::int32_t refType, std::int32_t number);
    bool checkRefDefined(std::int32_t refType, std::int32_t number, bool report);
    bool checkRefListDefined(std::int32_t refType, const std::vector<std::int32_t>& numbers, bool report);
    bool checkOptionalRefDefined(std::int32_t refType, std::int32_t number, bool report);
    bool checkRefDefinedInEither(std::int32_t refTypeA, std::int32_t refTypeB, std::int32_t number, bool report);
    bool checkOptionalRefDefinedInEither(std::int32_t refTypeA, std::int32_t refTypeB, std::int32_t number,
                                         bool report);

    // Name-valued references.
    void defineNameRef(std::int32_t refType, const std::string& name);
    void addNameRef(std::int32_t refType, const std::string& name);
    bool checkNameRefDefined(std::int32_t refType, const std::string& name, bool report);
    bool checkNameRefListDefined(std::int32_t refType, const std::vector<std::string>& names, bool report);

    // Objects, units, coordinate systems and receivers.
    void setObjectName(std::int32_t object, const std::string& name) { objectNames_[object] = name; }
    void setObjectType(std::int32_t object, std::int32_t type) { objectTypes_[object] = type; }
    void setObjectTypeName(std::int32_t type, const std::string& name) { objectTypeNames_[type] = name; }
    void setTowingObject(std::int32_t object, std::int32_t towing) { towingObjects_[object] = towing; }
    // The vessel the object belongs to through its "Towed By" chain, or 0
    // (also when the chain comes back to an object already visited).
    std::int32_t findVessel(std::int32_t object) const;
    void checkSourceObject(std::int32_t object);
    void setUnitQuantityType(std::int32_t unit, const std::string& name) { unitQuantityTypes_[unit] = name; }
    std::string unitQuantityType(std::int32_t unit) const;
    void setCSType(std::int32_t crs, Px11::CSTypeRef type) { csTypes_[crs] = type; }
    Px11::CSTypeRef csType(std::int32_t crs) const;
    void setMaxReceivers(std::int32_t recordType, std::int32_t maximum) { maxReceivers_[recordType] = maximum; }
    std::int32_t maxReceivers(std::int32_t recordType) const;
    std::string objectName(std::int32_t object) const;
    std::int32_t objectType(std::int32_t object) const;

    // Messages.
    void addMessage(std::string text) { messages_.push_back(std::move(text)); }
    bool hasMessages() const { return !messages_.empty(); }
    // Appends the pending messages to the list in order and empties them.
    void takeMessages(std::vector<std::string>& target);
    static std::string fieldLabel(std::int32_t index, const std::string& name);
    static std::string refLabel(const std::string& typeName, const std::string& numberText);

private:
    void definePredefinedRefs();
    void definePredefinedRefsRevision2();
    bool isDefined(std::int32_t refType, std::int32_t number) const;

    std::int32_t fileFormat_;
    std::int32_t revision_ = 1;
    std::vector<std::string> messages_;
    std::map<std::int32_t, std::set<std::int32_t>> definedRefs_;
    std::map<std::int32_t, std::set<std::string>> definedNameRefs_;
    std::map<std::int32_t, std::string> objectNames_;
    std::map<std::int32_t, std::int32_t> objectTypes_;
    std::map<std::int32_t, std::string> objectTypeNames_;
    std::map<std::int32_t, std::int32_t> towingObjects_;
    std::map<std::int32_t, std::string> unitQuantityTypes_;
    std::map<std::int32_t, std::int32_t> maxReceivers_;
    std::map<std::int32_t, Px11::CSTypeRef> csTypes_;
};

}  // namespace Domain

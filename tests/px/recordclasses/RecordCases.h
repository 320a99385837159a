/*
 * Reads a record line through a factory and compares the outcome with a table row: kind, status,
 * number of entities, chosen members, field notes and blank mandatory fields. A test hands its
 * rows to runCases, which reads each line with readLine, turns members into text with memberText
 * and runs the blank check last, because that check changes the record. The record classes are
 * registered once per process, on the first line read, and all factories made here rely on that.
 */
#pragma once

// Table-driven cases for the record classes: a line read under a revision
// through the factory, and what the record and its entities must hold.
// Members are named by their schema field names and compared as texts
// (memberText).

#include "px/recordclasses/PxRecordClasses.h"
#include "px/recordclasses/PxEntityRecord.h"
#include "px/header/Px11EntityAccess.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace PxGeneratedTest {

// The entity is a zero-based position in the record. The value must match to the character, so a
// double written 12.50 in the line is expected as "12.5" and a list of 1 and 2 as "1&2".
struct MemberCheck {
    std::size_t entity;
    const char* field;  // schema field name
    std::string value;  // memberText of the member
};

struct RecordCase {
    std::int32_t revision;
    std::string line;
    std::int32_t kind;
    std::int32_t status;
    std::size_t entities;
    std::vector<MemberCheck> members = {};
    // Compared in each case, so a row that leaves it out demands a record without any field note.
    bool warning = false;
    // The fields (1-based) that the blank check reports, in order; {-1}
    // leaves them unchecked.
    std::vector<int> blankFields = {};
};

inline void registerClassesOnce()
{
    // The initialiser of a function-local static runs once, even with several threads, so later
    // calls cost a check and do not register again.
    static const bool done = [] {
        Domain::registerPxRecordClasses();
        return true;
    }();
    (void)done;
}

inline std::unique_ptr<Domain::PxRecord> readLine(const std::string& line, std::int32_t revision)
{
    registerClassesOnce();
    // The factory ends with this function; createRecord gives the record to the caller, who may
    // keep it longer.
    Domain::PxRecordFactory factory(revision);
    return factory.createRecord(line, 1);
}

inline std::string numberText(double value)
{
    std::ostringstream out;
    // Fifteen digits drop trailing zeros and hide the binary rounding of short decimals: 0.1
    // prints as "0.1" and 6000000.0 as "6000000". Values from 1e15 on turn to the exponent form.
    out.precision(15);
    out << value;
    return out.str();
}

// A member as text: numbers as printed with 15 digits, lists joined by "&",
// definitions by their text joined by ",", a Variant by its text.
inline std::string memberText(const Domain::Px11::Px11Entity& entity, std::int32_t fieldIndex)
{
    // px11Member takes a mutable entity, hence the cast; the visitor below reads through the
    // pointers and writes nothing.
    const auto ref = Domain::Px11::px11Member(const_cast<Domain::Px11::Px11Entity&>(entity), fieldIndex);
    struct Visit {
        std::string operator()(std::monostate) const { return "<none>"; }
        std::string operator()(std::int32_t* v) const { return std::to_string(*v); }
        std::string operator()(double* v) const { return numberText(*v); }
        std::string operator()(char* v) const { return std::string(1, *v); }
        std::string operator()(std::string* v) const { return *v; }
        std::string operator()(Domain::Px11::Variant* v) const { return std::string(v->getText()); }
        std::string operator()(Domain::Px11::REF* v) const { return v->toText(); }
        std::string operator()(std::vector<std::int32_t>* v) const
        {
            std::string out;
            for (std::size_t i = 0; i < v->size(); ++i)
                out += (i ? "&" : "") + std::to_string((*v)[i]);
            return out;
        }
        std::string operator()(std::vector<double>* v) const
        {
            std::string out;
            for (std::size_t i = 0; i < v->size(); ++i)
                out += (i ? "&" : "") + numberText((*v)[i]);
            return out;
        }
        std::string operator()(std::vector<std::string>* v) const
        {
            std::string out;
            for (std::size_t i = 0; i < v->size(); ++i)
                out += (i ? "&" : "") + (*v)[i];
            return out;
        }
        std::string operator()(std::vector<Domain::Px11::REFDefinition>* v) const
        {
            std::string out;
            for (std::size_t i = 0; i < v->size(); ++i)
                out += (i ? "," : "") + (*v)[i].toText();
            return out;
        }
    };
    return std::visit(Visit{}, ref);
}

inline std::string memberText(const Domain::Px11::Px11Entity& entity, const char* field)
{
    const Domain::Px11RecordSchema* schema = Domain::px11RecordSchema(entity.recordKind);
    // A kind without a schema and a name the schema does not know both end at -1. The text
    // returned then names the field, so a misspelt row shows up as a failed comparison.
    const std::int32_t index = schema ? schema->fieldIndex(field) : -1;
    if (index < 0)
        return std::string("<no field ") + field + ">";
    return memberText(entity, index);
}

inline bool hasWarning(const Domain::PxRecord& record)
{
    for (const auto& field : record.getFieldObjects())
        if (!field->note.empty())
            return true;
    return false;
}

// The field numbers of the blank mandatory fields the blank check reports.
inline std::vector<int> blankFieldsOf(Domain::PxRecord& record)
{
    const std::int32_t kind = record.getKind();
    // The argument follows the kind: 155 and above take 6, 87 to 154 take 2 and the rest take 1.
    // Kind 144 thus gets 2 and kind 24 gets 1.
    Domain::PxRecordsRefData refData(kind >= 155 ? 6 : kind >= 87 ? 2 : 1);
    Domain::PxRecordsVariantData variantData;
    record.registerAndCheckBlanks(refData, variantData, true);
    std::vector<int> fields;
    // The list is worked out from the fields themselves, and the check below holds the record to
    // one mandatory message for each of them.
    for (const auto& field : record.getFieldObjects())
        if (!field->mayBeBlank && field->text.empty())
            fields.push_back(field->index);
    EXPECT_EQ(fields.size(), record.getMandatoryMessages().size());
    return fields;
}

inline void runCases(const std::vector<RecordCase>& cases)
{
    // A fatal check returns from this function, so the rows after a failing one are not run; the
    // trace names the row that stopped it.
    for (const RecordCase& c : cases) {
        SCOPED_TRACE("revision " + std::to_string(c.revision) + ": " + c.line);
        const auto record = readLine(c.line, c.revision);
        ASSERT_EQ(record->getKind(), c.kind);
        EXPECT_EQ(record->getStatus(), c.status);
        const auto* layoutRecord = dynamic_cast<const Domain::PxLayoutRecord*>(record.get());
        ASSERT_NE(layoutRecord, nullptr);
        ASSERT_EQ(layoutRecord->entityCount(), c.entities);
        for (const MemberCheck& m : c.members) {
            // Keeps entityAt within the entities counted above when a row names too high a
            // position.
            ASSERT_LT(m.entity, c.entities);
            EXPECT_EQ(memberText(layoutRecord->entityAt(m.entity), m.field), m.value)
                << "entity " << m.entity << " \"" << m.field << "\"";
        }
        EXPECT_EQ(hasWarning(*record), c.warning);
        // The default empty list does check: it demands that no mandatory field is blank. A row
        // has to say {-1} to skip this.
        if (c.blankFields != std::vector<int>{-1}) {
            EXPECT_EQ(blankFieldsOf(*record), c.blankFields);
        }
    }
}

}  // namespace PxGeneratedTest

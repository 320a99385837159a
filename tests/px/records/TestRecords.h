/*
 * Builds records whose behaviour a test sets from outside and shows what the framework does with
 * them. A TestRecord applies its Layout once on construction, then counts or forwards the
 * framework's calls to callbacks held as std::function. Its accept goes through dispatchByKind,
 * which turns the kind number into the matching handler operation, and RecordingHandler keeps the
 * identifiers in call order. GenericRecordClasses swaps the constructors held by PxRecordFactory,
 * state shared by the whole program, so records made through the factory during its lifetime are
 * TestRecords that read their fields by readAllFieldTypes.
 */
#pragma once

// Small record classes for the framework's tests: a record with a chosen
// layout that reads its fields with chosen getters, the registration of a
// generic class for every record kind, and a persistence handler that
// writes down which operations it receives.

#include "px/records/PxRecord.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/values/Px11RecordDefinitions.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace PxTest {

// The defaults describe a plain line of five fields; a groupStart of 0 stands for no group. The
// values are only read while a TestRecord is constructed, so a temporary or a reused Layout will
// do.
struct Layout {
    int expected = 5;
    int groupStart = 0;
    int groupEndOffset = 0;
    bool lastFieldOptional = false;
    bool checks = false;
};

class TestRecord : public Domain::PxRecord {
public:
    using Parser = std::function<void(TestRecord&)>;

    TestRecord(int kind, std::string line, int lineNumber, const Layout& layout, Parser parser = {})
        : PxRecord(kind, std::move(line), lineNumber), parser_(std::move(parser))
    {
        setExpectedFieldCount(layout.expected);
        setGroupStart(layout.groupStart);
        setGroupEndOffset(layout.groupEndOffset);
        // The two flags can only switch something on: the setters take no argument, so a false
        // flag leaves the state the base class starts with.
        if (layout.lastFieldOptional)
            setLastFieldOptional();
        if (layout.checks)
            enableRecordChecks();
    }

    void parse(std::int32_t revision) override
    {
        // Counted and noted before the parser runs, so a parser that throws still leaves its call
        // and revision on record.
        ++parseCalls;
        lastRevision = revision;
        // Calling an empty std::function throws std::bad_function_call, so a record made without a
        // parser skips the call and parses nothing.
        if (parser_)
            parser_(*this);
    }
    void registerRefs(Domain::PxRecordsRefData&, Domain::PxRecordsVariantData&) override
    {
        if (onRegister)
            onRegister();
    }
    // Only declared here, because the body needs dispatchByKind, which itself follows the class.
    void accept(Domain::PxRecordPersistenceHandler& handler) override;
    void transfer(Domain::Px11Header&) override { ++transfers; }
    void checkRecord(Domain::PxRecordsRefData&, Domain::PxRecordsVariantData&) override
    {
        if (onCheck)
            onCheck();
    }

    using PxRecord::getComment;
    using PxRecord::getDate;
    using PxRecord::getDescription;
    using PxRecord::getDummyField;
    using PxRecord::getFixedDescription;
    using PxRecord::getFloatList;
    using PxRecord::getIntegerList;
    using PxRecord::getRawText;
    using PxRecord::getREF;
    using PxRecord::getREFDefinition;
    using PxRecord::getText;
    using PxRecord::getTextList;
    using PxRecord::getTime;
    using PxRecord::getVariant;
    using PxRecord::lineFieldTexts;
    // The reads into a member, returning a new value instead.
    template <class T>
    T read(void (PxRecord::*get)(std::int32_t, std::string_view, bool, T&), int i, std::string_view n, bool b)
    {
        // T needs a default constructor. The getter writes through the reference, so what the
        // caller gets is a value of its own and not a view of the record.
        T value;
        (this->*get)(i, n, b, value);
        return value;
    }
    // The reads over texts taken once, each of one field.
    template <class T>
    T read(void (PxRecord::*get)(const FieldTexts&, std::int32_t, const FieldLabel&, T&), int i, std::string_view n,
           bool b)
    {
        T value;
        (this->*get)(fieldTexts(), i, FieldLabel{n, b}, value);
        return value;
    }
    std::int32_t getInteger(int i, std::string_view n, bool b)
    {
        // The qualified name is needed: the getInteger declared here hides the base one, and no
        // using declaration brings that back. The same holds for getFloat and getCharacter.
        return PxRecord::getInteger(fieldTexts(), i, FieldLabel{n, b});
    }
    double getFloat(int i, std::string_view n, bool b) { return PxRecord::getFloat(fieldTexts(), i, FieldLabel{n, b}); }
    char getCharacter(int i, std::string_view n, bool b)
    {
        return PxRecord::getCharacter(fieldTexts(), i, FieldLabel{n, b});
    }
    std::string getText(int i, std::string_view n, bool b)
    {
        // The base getText is a template and shares its name with this method. Naming FieldLabel
        // picks the template, and the pointer type then selects the read overload that works on
        // field texts. The other getters with a FieldLabel argument do the same.
        return read<std::string>(&TestRecord::getText<FieldLabel>, i, n, b);
    }
    std::string getRawText(int i, std::string_view n, bool b)
    {
        return read<std::string>(&TestRecord::getRawText, i, n, b);
    }
    std::string getDescription(int i, std::string_view n, bool b)
    {
        return read<std::string>(&TestRecord::getDescription, i, n, b);
    }
    std::string getComment(int i, std::string_view n, bool b)
    {
        return read<std::string>(&TestRecord::getComment, i, n, b);
    }
    std::string getFixedDescription(int i, std::string_view n, std::string_view expected, bool b)
    {
        std::string value;
        // Called directly because the additional expected text fits neither signature that read
        // accepts.
        PxRecord::getFixedDescription(i, n, expected, b, value);
        return value;
    }
    Domain::Px11::Variant getVariant(int i, std::string_view n, bool b)
    {
        return read<Domain::Px11::Variant>(&TestRecord::getVariant<FieldLabel>, i, n, b);
    }
    Domain::Px11::REF getREF(int i, std::string_view n, bool b)
    {
        return read<Domain::Px11::REF>(&TestRecord::getREF<FieldLabel>, i, n, b);
    }
    std::vector<std::int32_t> getIntegerList(int i, std::string_view n, bool b)
    {
        return read<std::vector<std::int32_t>>(&TestRecord::getIntegerList<FieldLabel>, i, n, b);
    }
    std::vector<double> getFloatList(int i, std::string_view n, bool b)
    {
        return read<std::vector<double>>(&TestRecord::getFloatList<FieldLabel>, i, n, b);
    }
    std::vector<std::string> getTextList(int i, std::string_view n, bool b)
    {
        return read<std::vector<std::string>>(&TestRecord::getTextList<FieldLabel>, i, n, b);
    }

    int parseCalls = 0;
    // Stays at -1 until the first parse, so a test can tell "not parsed" from revision code 0.
    int lastRevision = -1;
    int transfers = 0;
    // Optional hooks run by registerRefs and checkRecord; left empty, those calls do nothing. They
    // receive no arguments, so a test captures what it needs.
    std::function<void()> onRegister;
    std::function<void()> onCheck;

private:
    Parser parser_;
};

// Calls the handler operation of the record's kind.
inline void dispatchByKind(Domain::PxRecordPersistenceHandler& handler, Domain::PxRecord& record)
{
    switch (record.getKind()) {
// One case for each row of the kind table. The row for kind 21 with suffix HC130, for example,
// becomes case 21 calling handler.onHC130(record). The remaining columns are unused here, but the
// macro must accept them because the table passes five.
#define PX_TEST_CASE(kind, suffix, identifier, name, revisions) \
    case kind:                                                  \
        handler.on##suffix(record);                             \
        break;
        MARVOLEN_PX11_RECORD_KINDS(PX_TEST_CASE)
#undef PX_TEST_CASE
    default:
        // A kind without a row, such as 0, reaches no operation and raises no error.
        break;
    }
}

// Defined in a header outside its class, so inline is required; without it, two sources including
// this header would define the function twice at link time.
inline void TestRecord::accept(Domain::PxRecordPersistenceHandler& handler)
{
    dispatchByKind(handler, *this);
}

// Writes down the identifier of each operation it receives.
class RecordingHandler : public Domain::PxRecordPersistenceHandler {
public:
    void beginReading() override { calls.push_back("begin"); }
    void endReading() override { calls.push_back("end"); }
// The override keyword ties each generated method to the interface: a row whose suffix has no
// matching operation there fails to compile.
#define PX_TEST_OPERATION(kind, suffix, identifier, name, revisions) \
    void on##suffix(Domain::PxRecord&) override { calls.push_back(identifier); }
    MARVOLEN_PX11_RECORD_KINDS(PX_TEST_OPERATION)
#undef PX_TEST_OPERATION

    std::vector<std::string> calls;
};

// The record's field texts in line order; none once released.
inline std::vector<std::string> fieldsOf(const Domain::PxRecord& r)
{
    std::vector<std::string> fields;
    // Field numbers start at 1, so the count itself is still a valid index. Copying into strings
    // keeps the result usable after the record is gone.
    for (std::size_t i = 1; i <= r.getFieldCount(); ++i)
        fields.emplace_back(r.getFieldText(static_cast<std::int32_t>(i)));
    return fields;
}

// The field read through the getter of its type (a PX_FIELD_ value); a
// fixed description is expected to read expected.
inline void readAs(TestRecord& r, int type, int i, std::string_view name, bool b,
                   std::string_view expected = "Coordinate System Axis n")
{
    using namespace Domain;
    switch (type) {
    case PX_FIELD_INTEGER: r.getInteger(i, name, b); break;
    case PX_FIELD_FLOAT: r.getFloat(i, name, b); break;
    case PX_FIELD_CHARACTER: r.getCharacter(i, name, b); break;
    case PX_FIELD_DATE: r.getDate(i, name, b); break;
    case PX_FIELD_TIME: r.getTime(i, name, b); break;
    case PX_FIELD_TEXT: r.getText(i, name, b); break;
    case PX_FIELD_RAW_TEXT: r.getRawText(i, name, b); break;
    case PX_FIELD_DESCRIPTION: r.getDescription(i, name, b); break;
    case PX_FIELD_FIXED_DESCRIPTION: r.getFixedDescription(i, name, expected, b); break;
    case PX_FIELD_COMMENT: r.getComment(i, name, b); break;
    // The type is set on the returned Variant. It follows the field number and stays within 0 to
    // 30: field 33 gets type 2.
    case PX_FIELD_VARIANT: r.getVariant(i, name, b).setDataType(i % 31); break;
    case PX_FIELD_REF_DEFINITION: r.getREFDefinition(i, name, b); break;
    case PX_FIELD_REF: r.getREF(i, name, b); break;
    case PX_FIELD_DUMMY: r.getDummyField(i, name); break;
    case PX_FIELD_INTEGER_LIST: r.getIntegerList(i, name, b); break;
    case PX_FIELD_FLOAT_LIST: r.getFloatList(i, name, b); break;
    // Takes the text list and also any type number not listed above, so no type is silently left
    // unread.
    default: r.getTextList(i, name, b); break;
    }
}

// Every field of the line read in turn through one of the seventeen
// getters, so that the read of every type meets every text.
inline void readAllFieldTypes(TestRecord& r)
{
    static constexpr std::string_view names[] = {
        "Integer", "Float",   "Character",  "Date", "Time",  "Text",     "Raw",    "Description", "Fixed",
        "Comment", "Variant", "Definition", "REF",  "Dummy", "Integers", "Floats", "Texts"};
    // Reads at least fields 1 to 5, even if the line is shorter: with two fields, reads 3 to 5 ask
    // for fields that are not there.
    const int count = std::max<int>(static_cast<int>(r.getFieldCount()), 5);
    // The remainder picks both getter and name, so it must match the 17 entries of names. Field 16
    // uses type 16 and field 17 wraps to type 0; a line needs 17 fields to meet all types.
    for (int i = 1; i <= count; ++i)
        readAs(r, i % 17, i, names[i % 17], true);
}

// A generic class for every kind: 6 fields with a group from field 3 for
// even kinds, no group for odd ones; every field read.
template <int Kind>
std::unique_ptr<Domain::PxRecord> makeGenericRecord(std::string line, std::int32_t lineNumber, std::int32_t)
{
    // The kind is a template parameter because the factory is handed a plain function address,
    // which has no captured state to carry it.
    Layout layout;
    layout.expected = 6;
    layout.groupStart = Kind % 2 == 0 ? 3 : 0;
    return std::make_unique<TestRecord>(Kind, std::move(line), lineNumber, layout, readAllFieldTypes);
}

// The sequence counts from 0 while kinds count from 1, hence the + 1: values 0 to 162 register
// kinds 1 to 163.
template <int... Kinds>
void registerGenericRecords(std::integer_sequence<int, Kinds...>)
{
    (Domain::PxRecordFactory::registerConstructor(Kinds + 1, &makeGenericRecord<Kinds + 1>), ...);
}

// Registers the generic classes for kinds 1 .. 163 while it lives.
class GenericRecordClasses {
public:
    GenericRecordClasses()
    {
        // Saving has to come before registering; the other way round, the generic constructors
        // would be saved and the destructor would put them back.
        for (int kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind)
            saved_[static_cast<std::size_t>(kind)] = Domain::PxRecordFactory::constructorFor(kind);
        registerGenericRecords(std::make_integer_sequence<int, Domain::PX11_RECORD_KIND_COUNT>{});
    }
    // Puts back what was registered at construction, so overlapping objects must end in the
    // reverse order of their creation.
    ~GenericRecordClasses()
    {
        for (int kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind)
            Domain::PxRecordFactory::registerConstructor(kind, saved_[static_cast<std::size_t>(kind)]);
    }

private:
    // One slot more than there are kinds, so a kind is its own index; slot 0 is not used.
    std::array<Domain::PxRecordFactory::Constructor, Domain::PX11_RECORD_KIND_COUNT + 1> saved_{};
};

}  // namespace PxTest

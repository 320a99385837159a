#pragma once

// One descriptor per stored parameter: its key, the field it fills, the
// text form of its value (kind and decimals) and how two values compare.
// The reader, the writer, the equality test and the key list of a section
// all run over the same table, so keys, forms and defaults cannot drift
// apart. A reader's default for an absent key is the field's value in a
// default-constructed record, so defaults live in the constructors only.
//
// How a section is declared: a table of descriptors over the record it
// fills, in the order of its keys in the file,
//
//     constexpr std::array kShotPointParms{
//         App::parm<&ShotPointParms::distance_mode>("distance_mode"),
//         App::floatParm<&ShotPointParms::first_num>("first_num", 6),
//         App::parm<&ShotPointParms::instrument_code_src>("instrument_code_src"),
//         ...
//     };
//
// and its reader and writer run the table on the section of the manager's
// current version:
//
//     void MarvolenProjectManager::writeShotPoints(App::IniSettings& ini, const MarvolenProject& project) const
//     {
//         App::writeParms(ini, sectionName(App::ProjectSection::ShotPoints), kShotPointParms,
//                         project.shot_points);
//     }
//
//     void MarvolenProjectManager::readShotPoints(App::IniSettings& ini, MarvolenProject& project) const
//     {
//         App::readParms(ini, sectionName(App::ProjectSection::ShotPoints), kShotPointParms,
//                        project.shot_points);
//     }
//
// A descriptor may reach through nested records (the template arguments
// are the path of members, GeneralSection.cpp has a table over the whole
// project) and a table may be stored under a key prefix and suffix
// (ParmKeyAffix: the "_type" key of list entry 2 under the prefix
// "excl_polyfile_parms" is stored as excl_polyfile_parms_type_2). Lists and
// other compound entries are written between tables by the section's own
// code.
//
// The kind is taken from the field's type: int32 Integer, bool Boolean,
// std::string String, char Character, TColor Colour (a decimal integer);
// doubles need floatParm (fixed decimals) or dateParm, and the other forms
// have their own makers (wrappedParm, intAsFloatParm).

#include "foundation/AppDefinitions.h"
#include "foundation/IniSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace App {

enum class ParmKind {
    Integer,        // decimal text
    Boolean,        // "1" or "0"; any integer but 0 reads as true
    Float,          // fixed-point text with the descriptor's decimals
    IntAsFloat,     // an integer field written as a float, read back truncated toward zero
    String,         // the text unchanged
    WrappedString,  // "<<" text ">>", so that blanks at either end survive
    Character,      // one Windows-1252 character
    Date,           // ISO 8601; older locale-form dates are converted when read
    Colour,         // the colour 0x00BBGGRR as a decimal integer
};

enum class ParmCompare {
    Exact,
    Within1e9,  // doubles whose difference is below 1e-9 are equal
};

// Where a field lives in its record: a function returning a reference to
// it, one alternative per field type.
template <class Group>
using ParmField = std::variant<std::int32_t& (*)(Group&), bool& (*)(Group&), double& (*)(Group&),
                               std::string& (*)(Group&), char& (*)(Group&), TColor& (*)(Group&)>;

template <class Group>
struct ParmDescriptor {
    std::string_view key;
    ParmKind kind;
    int decimals;  // Float and IntAsFloat
    ParmCompare compare;
    ParmField<Group> field;
};

// The stored key of a descriptor: prefix + key + suffix.
struct ParmKeyAffix {
    std::string prefix;
    std::string suffix;

    std::string operator()(std::string_view key) const;
};

// The whole part of x (toward zero), limited to the int32 range; 0 for NaN.
std::int32_t truncateToInt32(double x);

// Stored counts up to this are taken as they stand.
constexpr std::int32_t trustedListCount = 10000;

// The number of list entries to read: the stored count, an entry missing
// below it reading as defaults. A count above trustedListCount is held to
// the first index for which entryExists is false, so a forged count cannot
// make a reader run or allocate beyond the entries in the file. A count
// below 0 gives 0.
std::int32_t cappedListCount(std::int32_t storedCount, const std::function<bool(std::int32_t)>& entryExists);

// Descriptor makers ---------------------------------------------------------

namespace ParmDetail {

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
};

template <auto Member, auto... Rest, class Object>
constexpr decltype(auto) follow(Object& object)
{
    if constexpr (sizeof...(Rest) == 0)
        return (object.*Member);
    else
        return follow<Rest...>(object.*Member);
}

template <auto First, auto... Rest>
struct FirstOf {
    using Group = typename MemberOf<decltype(First)>::Class;
};

template <class Group, auto... Path>
using FieldOf = std::remove_reference_t<decltype(follow<Path...>(std::declval<Group&>()))>;

template <class Group, auto... Path>
constexpr ParmField<Group> fieldOf()
{
    using Field = FieldOf<Group, Path...>;
    return static_cast<Field& (*)(Group&)>([](Group& group) -> Field& { return follow<Path...>(group); });
}

template <class Field>
constexpr ParmKind kindOf()
{
    if constexpr (std::is_same_v<Field, std::int32_t>)
        return ParmKind::Integer;
    else if constexpr (std::is_same_v<Field, bool>)
        return ParmKind::Boolean;
    else if constexpr (std::is_same_v<Field, std::string>)
        return ParmKind::String;
    else if constexpr (std::is_same_v<Field, char>)
        return ParmKind::Character;
    else if constexpr (std::is_same_v<Field, TColor>)
        return ParmKind::Colour;
    else
        static_assert(!sizeof(Field), "a double needs floatParm or dateParm");
}

}  // namespace ParmDetail

// Integer, boolean, string, character or colour, by the field's type. The
// group is the class of the first member unless given first.
template <class Group, auto... Path>
constexpr ParmDescriptor<Group> parm(std::string_view key)
{
    using Field = ParmDetail::FieldOf<Group, Path...>;
    return {key, ParmDetail::kindOf<Field>(), 0, ParmCompare::Exact, ParmDetail::fieldOf<Group, Path...>()};
}
template <auto... Path>
constexpr auto parm(std::string_view key)
{
    return parm<typename ParmDetail::FirstOf<Path...>::Group, Path...>(key);
}

// A double with fixed decimals.
template <class Group, auto... Path>
constexpr ParmDescriptor<Group> floatParm(std::string_view key, int decimals, ParmCompare compare = ParmCompare::Exact)
{
    static_assert(std::is_same_v<ParmDetail::FieldOf<Group, Path...>, double>);
    return {key, ParmKind::Float, decimals, compare, ParmDetail::fieldOf<Group, Path...>()};
}
template <auto... Path>
constexpr auto floatParm(std::string_view key, int decimals, ParmCompare compare = ParmCompare::Exact)
{
    return floatParm<typename ParmDetail::FirstOf<Path...>::Group, Path...>(key, decimals, compare);
}

// A date-time (TDateTime).
template <class Group, auto... Path>
constexpr ParmDescriptor<Group> dateParm(std::string_view key)
{
    static_assert(std::is_same_v<ParmDetail::FieldOf<Group, Path...>, TDateTime>);
    return {key, ParmKind::Date, 0, ParmCompare::Exact, ParmDetail::fieldOf<Group, Path...>()};
}
template <auto... Path>
constexpr auto dateParm(std::string_view key)
{
    return dateParm<typename ParmDetail::FirstOf<Path...>::Group, Path...>(key);
}

// A string between "<<" and ">>".
template <class Group, auto... Path>
constexpr ParmDescriptor<Group> wrappedParm(std::string_view key)
{
    static_assert(std::is_same_v<ParmDetail::FieldOf<Group, Path...>, std::string>);
    return {key, ParmKind::WrappedString, 0, ParmCompare::Exact, ParmDetail::fieldOf<Group, Path...>()};
}
template <auto... Path>
constexpr auto wrappedParm(std::string_view key)
{
    return wrappedParm<typename ParmDetail::FirstOf<Path...>::Group, Path...>(key);
}

// An integer written as a float with fixed decimals and read back truncated
// toward zero.
template <class Group, auto... Path>
constexpr ParmDescriptor<Group> intAsFloatParm(std::string_view key, int decimals)
{
    static_assert(std::is_same_v<ParmDetail::FieldOf<Group, Path...>, std::int32_t>);
    return {key, ParmKind::IntAsFloat, decimals, ParmCompare::Exact, ParmDetail::fieldOf<Group, Path...>()};
}
template <auto... Path>
constexpr auto intAsFloatParm(std::string_view key, int decimals)
{
    return intAsFloatParm<typename ParmDetail::FirstOf<Path...>::Group, Path...>(key, decimals);
}

// Values in their text forms --------------------------------------------------

void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                    int decimals, std::int32_t value);
void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                    int decimals, bool value);
void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                    int decimals, double value);
void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                    int decimals, const std::string& value);
void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                    int decimals, char value);
void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                    int decimals, TColor value);

// The stored value, or def when the key is absent (see ParmKind for the
// values that are not numbers).
std::int32_t readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                           std::int32_t def);
bool readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind, bool def);
double readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                     double def);
std::string readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                          const std::string& def);
char readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind, char def);
TColor readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                     TColor def);

bool parmValuesEqual(double a, double b, ParmCompare compare);
template <class T>
bool parmValuesEqual(const T& a, const T& b, ParmCompare)
{
    return a == b;
}

// Running descriptors -----------------------------------------------------------

template <class Group>
void writeParm(IniSettings& ini, const std::string& section, const ParmDescriptor<Group>& descriptor,
               const Group& group, const ParmKeyAffix& affix = {})
{
    // The accessors hand out references for reading and writing alike; this
    // one is only read.
    Group& source = const_cast<Group&>(group);
    std::visit(
        [&](auto access) {
            writeParmValue(ini, section, affix(descriptor.key), descriptor.kind, descriptor.decimals,
                           access(source));
        },
        descriptor.field);
}

// Stores the value read, or the field's value in defaults when the key is
// absent.
template <class Group>
void readParm(IniSettings& ini, const std::string& section, const ParmDescriptor<Group>& descriptor, Group& group,
              const Group& defaults, const ParmKeyAffix& affix = {})
{
    Group& source = const_cast<Group&>(defaults);
    std::visit(
        [&](auto access) {
            access(group) = readParmValue(ini, section, affix(descriptor.key), descriptor.kind, access(source));
        },
        descriptor.field);
}

template <class Group>
bool parmEqual(const ParmDescriptor<Group>& descriptor, const Group& a, const Group& b)
{
    Group& first = const_cast<Group&>(a);
    Group& second = const_cast<Group&>(b);
    return std::visit([&](auto access) { return parmValuesEqual(access(first), access(second), descriptor.compare); },
                      descriptor.field);
}

template <class Group>
void writeParms(IniSettings& ini, const std::string& section,
                std::type_identity_t<std::span<const ParmDescriptor<Group>>> table, const Group& group,
                const ParmKeyAffix& affix = {})
{
    for (const ParmDescriptor<Group>& descriptor : table)
        writeParm(ini, section, descriptor, group, affix);
}

// Every field of the table is overwritten: with the stored value, or with
// its value in defaults when the key is absent.
template <class Group>
void readParms(IniSettings& ini, const std::string& section,
               std::type_identity_t<std::span<const ParmDescriptor<Group>>> table, Group& group,
               const Group& defaults, const ParmKeyAffix& affix = {})
{
    for (const ParmDescriptor<Group>& descriptor : table)
        readParm(ini, section, descriptor, group, defaults, affix);
}

// As above with the defaults of a freshly constructed Group.
template <class Group>
void readParms(IniSettings& ini, const std::string& section,
               std::type_identity_t<std::span<const ParmDescriptor<Group>>> table, Group& group,
               const ParmKeyAffix& affix = {})
{
    const Group defaults{};
    readParms<Group>(ini, section, table, group, defaults, affix);
}

// True when every field of the table compares equal.
template <class Group>
bool parmsEqual(std::type_identity_t<std::span<const ParmDescriptor<Group>>> table, const Group& a, const Group& b)
{
    for (const ParmDescriptor<Group>& descriptor : table) {
        if (!parmEqual(descriptor, a, b))
            return false;
    }
    return true;
}

// The stored keys of the table, in order.
template <class Group>
std::vector<std::string> parmKeys(std::span<const ParmDescriptor<Group>> table, const ParmKeyAffix& affix = {})
{
    std::vector<std::string> keys;
    keys.reserve(table.size());
    for (const ParmDescriptor<Group>& descriptor : table)
        keys.push_back(affix(descriptor.key));
    return keys;
}
template <class Group, std::size_t N>
std::vector<std::string> parmKeys(const std::array<ParmDescriptor<Group>, N>& table, const ParmKeyAffix& affix = {})
{
    return parmKeys(std::span<const ParmDescriptor<Group>>(table), affix);
}

// Where the index of a list entry stands in the entry's keys: prefix +
// key + "_" + index (AfterKey), or prefix + "_" + index + "_" + key
// (BeforeKey).
enum class EntryIndexPlace { AfterKey, BeforeKey };

// Deletes the keys of the table's list entries from index first on, so that
// a list written shorter than before leaves none of its old entries.
template <class Group, std::size_t N>
void deleteListEntries(IniSettings& ini, const std::string& section,
                       const std::array<ParmDescriptor<Group>, N>& table, const std::string& prefix,
                       EntryIndexPlace place, std::size_t first)
{
    std::vector<IniSettings::IndexedKeyForm> forms;
    forms.reserve(N);
    for (const ParmDescriptor<Group>& descriptor : table) {
        const std::string key(descriptor.key);
        if (place == EntryIndexPlace::AfterKey)
            forms.push_back({prefix + key + "_", ""});
        else
            forms.push_back({prefix + "_", "_" + key});
    }
    ini.deleteIndexedKeys(section, forms, static_cast<std::int64_t>(first));
}

}  // namespace App

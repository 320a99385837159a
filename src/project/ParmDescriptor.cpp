/*
 * Converts single parameter values to and from their stored form, and holds the limits applied to
 * numbers read from a file. The overload is picked by the field's type when the header's templates
 * visit a descriptor, and the kind then chooses between forms of that type. A new field type in
 * ParmField therefore needs both a write and a read overload, and the two must treat each kind
 * alike.
 */
#include "project/ParmDescriptor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App {

std::string ParmKeyAffix::operator()(std::string_view key) const
{
    std::string stored;
    stored.reserve(prefix.size() + key.size() + suffix.size());
    stored.append(prefix).append(key).append(suffix);
    return stored;
}

std::int32_t truncateToInt32(double x)
{
    // NaN fails every comparison, so it would slip past both limits below and reach the cast.
    if (std::isnan(x))
        return 0;
    const double whole = std::trunc(x);
    // Casting a double outside the int32 range is undefined, so the limits are applied first;
    // infinities end here too. 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

std::int32_t cappedListCount(std::int32_t storedCount, const std::function<bool(std::int32_t)>& entryExists)
{
    if (storedCount <= trustedListCount)
        return std::max(storedCount, 0);
    // Probing starts at 0 and stops at the first gap: a count of 50000 with entries 0 to 11
    // present gives 12.
    std::int32_t count = 0;
    while (count < storedCount && entryExists(count))
        ++count;
    return count;
}

void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                    int decimals, std::int32_t value)
{
    if (kind == ParmKind::IntAsFloat)
        ini.writeFloat(section, key, static_cast<double>(value), decimals);
    else
        ini.writeInteger(section, key, value);
}

// Kind and decimals are unused here but stay in the signature, because writeParm passes the same
// arguments whatever the field's type.
void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind, int,
                    bool value)
{
    ini.writeBool(section, key, value);
}

void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                    int decimals, double value)
{
    // A date is a plain double in memory, so only the kind tells it from a number; decimals do not
    // apply to it.
    if (kind == ParmKind::Date)
        ini.writeDateTime(section, key, value);
    else
        ini.writeFloat(section, key, value, decimals);
}

void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind, int,
                    const std::string& value)
{
    ini.writeString(section, key, value, kind == ParmKind::WrappedString);
}

void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind, int,
                    char value)
{
    ini.writeChar(section, key, value);
}

void writeParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind, int,
                    TColor value)
{
    ini.writeInteger(section, key, static_cast<std::int32_t>(value));
}

std::int32_t readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                           std::int32_t def)
{
    // The default passes through double unchanged, since a double holds every int32 exactly. A
    // stored 7.9 gives 7.
    if (kind == ParmKind::IntAsFloat)
        return truncateToInt32(ini.readFloat(section, key, static_cast<double>(def)));
    return ini.readInteger(section, key, def);
}

bool readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind, bool def)
{
    return ini.readBool(section, key, def);
}

double readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                     double def)
{
    if (kind == ParmKind::Date)
        return ini.readDateTime(section, key, def, true);
    return ini.readFloat(section, key, def);
}

std::string readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind kind,
                          const std::string& def)
{
    return ini.readString(section, key, def, kind == ParmKind::WrappedString);
}

char readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind, char def)
{
    return ini.readChar(section, key, def);
}

TColor readParmValue(IniSettings& ini, const std::string& section, const std::string& key, ParmKind, TColor def)
{
    return static_cast<TColor>(ini.readInteger(section, key, static_cast<std::int32_t>(def)));
}

bool parmValuesEqual(double a, double b, ParmCompare compare)
{
    // The bound is strict, and NaN equals nothing in either mode. Two equal infinities differ
    // here, as their difference is NaN, but match in the exact comparison.
    if (compare == ParmCompare::Within1e9)
        return std::fabs(a - b) < 1e-9;
    return a == b;
}

}  // namespace App

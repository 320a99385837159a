/*
 * Converts the two list fields between text and values. REFDefinition is built whole or left at
 * its defaults, while REF overwrites the Variants it already holds, so one object can serve line
 * after line.
 */
#include "px/values/REF.h"

#include "foundation/StringUtils.h"
#include "px/values/Px11Text.h"

namespace Domain::Px11 {

REFDefinition REFDefinition::fromText(std::string_view text)
{
    REFDefinition d;
    const std::vector<std::string> parts = Utils::split(text, ';', true);
    // "1;2&3;Water Depth" has three parts, so number and unitRef stay -1.
    if (parts.size() != 4)
        return d;
    Utils::parseAmpersandInts(parts[1], d.numbers);
    d.number = Utils::strToIntDef(parts[0], 0);
    d.name = parts[2];
    d.unitRef = Utils::strToIntDef(parts[3], 0);
    d.isSet = true;
    return d;
}

std::string REFDefinition::toText() const
{
    if (!isSet)
        return {};
    return std::to_string(number) + ";" + Utils::join(numbers) + ";" + name + ";" + std::to_string(unitRef);
}

REF REF::fromText(std::string_view text)
{
    REF r;
    r.readText(text);
    return r;
}

void REF::readText(std::string_view text)
{
    isSet = true;
    // In one pass: those held are made new in place, the others added;
    // each value as read: a compact list makes it again from the text.
    std::size_t at = 0;
    // The walk reports one empty part even for an empty text, which would add a value; ";" rightly
    // gives two.
    if (!text.empty())
        Px11::forEachTrimmedPart(text, ';', [this, &at](std::string_view part) {
            if (at == values.size())
                values.emplace_back();
            values[at++].resetToText(part, true);
            return true;
        });
    // Reading "1;2" over three values leaves at at 2 and drops the third.
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
}

std::string REF::toText() const
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ';';
        out += values[i].getText();
    }
    return out;
}

}  // namespace Domain::Px11

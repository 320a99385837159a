/*
 * Turns integer codes into display texts and yes/no answers and keeps no state. The two text
 * tables go through one range-checked lookup, while the bin grid and seismic source functions
 * compare codes directly.
 */
#include "project/DomainValueTypes.h"

#include "epsg/model/MethodCodes.h"
#include <array>

namespace Domain {

namespace {

template <std::size_t N>
std::string textAt(const std::array<const char*, N>& texts, std::int32_t code)
{
    // Negative codes are refused before the cast to an unsigned index, where -1 would become a
    // huge number.
    if (code < 0 || code >= static_cast<std::int32_t>(N))
        return {};
    return texts[static_cast<std::size_t>(code)];
}

// The position is the code, so 9 gives "TRIGGERFISH"; an entry inserted in the middle would shift
// the text of the codes after it.
constexpr std::array<const char*, 23> kNavigationSystems = {
    "SPECTRA/ORCA",
    "TRINAV",
    "QMARINE",
    "GIN2000",
    "SEAPRONAV",
    "NAVIPAC",
    "STARFIX",
    "GATOR OBS RECEIVER",
    "GATOR OBS SOURCE",
    "TRIGGERFISH",
    "TRIGGERFISH OBS RECEIVER",
    "Q-SEABED OBS RECEIVER",
    "SEAPRONAV OBS SOURCE",
    "P-CABLE COMPASS",
    "TRIGGERFISH P-CABLE CATENARY",
    "WISDOM",
    "GATOR ROV",
    "TRIGGERFISH OBS SOURCE",
    "DOLPHIN OBS SOURCE",
    "DOLPHIN OBS RECEIVER",
    "ORCA P-CABLE",
    "ORCA UHR",
    "QINSY ROV",
};

constexpr std::array<const char*, 7> kPerimeterKinds = {
    "None",          "Data Extent",           "Total Coverage",        "Full Fold Coverage",
    "Null Full Fold Coverage", "Null Coverage", "Merged Survey Outline",
};

}  // namespace

bool toBool(std::int32_t value)
{
    return value != 0;
}

std::string navigationSystemName(std::int32_t code)
{
    return textAt(kNavigationSystems, code);
}

std::string binGridMethodText(const BinGridDefinitionEx& definition)
{
    if (definition.methodCode == EPSG::MethodCode::P6_I_EQUALS_J_PLUS_90)
        return "I = J + 90\u00B0";
    if (definition.methodCode == EPSG::MethodCode::P6_I_EQUALS_J_MINUS_90)
        return "I = J - 90\u00B0";
    return {};
}

std::string surveyPerimeterKindName(std::int32_t kind)
{
    return textAt(kPerimeterKinds, kind);
}

bool isSeismicSourceCode(std::int32_t code, const std::string& name)
{
    std::string lower = name;
    // Lowers A to Z alone, independent of the locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // Code and whole name must agree: 38 with "Sparker Source" passes, 37 with the same name does
    // not.
    return (code == 37 && lower == "air gun source") || (code == 38 && lower == "sparker source") ||
           (code == 39 && lower == "boomer source");
}

}  // namespace Domain

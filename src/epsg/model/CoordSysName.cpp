#include "epsg/model/CoordSysName.h"

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/UOM.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace Domain::EPSG {

namespace {

std::string typeWord(int coordSysType)
{
    static constexpr std::array<const char*, 12> words = {
        "Cartesian", "Oblique Cartesian", "Projected", "Ellipsoidal", "Spherical",  "Gravity-related",
        "Polar",     "Cylindrical",       "Linear",    "Vertical",    "Ordinal",    "Affine",
    };
    if (coordSysType < 0 || coordSysType >= static_cast<int>(words.size()))
        return "Unknown";
    return words[static_cast<std::size_t>(coordSysType)];
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string unitWord(const UOM* unit)
{
    if (!unit)
        return {};
    switch (unit->code) {
    case 9001:
        return "m";
    case 9002:
        return "ft";
    case 9003:
        return "ftUS";
    default:
        return unit->name;
    }
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

std::string derivedCoordSysName(const CoordSys& coordSys)
{
    std::vector<const CoordAxis*> axes;
    for (const CoordAxis* axis : {coordSys.axis1, coordSys.axis2, coordSys.axis3})
        if (axis)
            axes.push_back(axis);
    std::vector<std::string> names, abbreviations, orientations;
    for (const CoordAxis* axis : axes) {
        names.push_back(lowerCase(axis->axisName ? axis->axisName->name : std::string()));
        abbreviations.push_back(axis->abbreviation);
        orientations.push_back(axis->orientation);
    }
    const bool one = coordSys.dimension == 1;
    std::string name = typeWord(coordSys.coordSysType);
    if (!one)
        name += " " + std::to_string(coordSys.dimension) + "D";
    name += one ? " CS. Axis: " : " CS. Axes: ";
    name += joined(names, ", ") + " (" + joined(abbreviations, ",") + ").";
    name += one ? " Orientation: " : " Orientations: ";
    name += joined(orientations, ", ") + ".";
    name += " UoM: " + unitWord(axes.empty() ? nullptr : axes.front()->uom) + ".";
    return name;
}

std::string coordSysNameOrDerived(const CoordSys& coordSys)
{
    return coordSys.name.empty() ? derivedCoordSysName(coordSys) : coordSys.name;
}

}  // namespace Domain::EPSG

/*
 * Words a name for a coordinate system out of its type, dimension and axes. coordSysNameOrDerived
 * keeps a stored name and otherwise calls derivedCoordSysName, which flattens the linked axis,
 * axis-name and unit objects into plain records. coordSysNameFromAxes then does the wording, so a
 * caller that has axis values but no CoordSys can enter there and get the same text. The result is
 * returned, not stored in the CoordSys.
 */
#include "epsg/model/CoordSysName.h"

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace Domain::EPSG {

namespace {

// The type is the index into the table, so the order must follow CoordSysType. The wording differs
// from coordSysTypeName: value 8 is "Linear" here and "multi-linear" there.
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
    // std::tolower is undefined for negative values other than EOF, which a signed char can give
    // for non-ASCII bytes; hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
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

std::string unitWord(int uomCode, const std::string& uomName)
{
    switch (uomCode) {
    // Code 0 wins over any uomName passed with it.
    case 0:
        return {};
    case UnitCode::METRE:
        return "m";
    case UnitCode::FOOT:
        return "ft";
    case UnitCode::US_SURVEY_FOOT:
        return "ftUS";
    default:
        return uomName;
    }
}

std::string coordSysNameFromAxes(int coordSysType, int dimension, const std::vector<CoordSysNameAxis>& axes)
{
    std::vector<std::string> names, abbreviations, orientations;
    for (const CoordSysNameAxis& axis : axes) {
        names.push_back(lowerCase(axis.name));
        abbreviations.push_back(axis.abbreviation);
        orientations.push_back(axis.orientation);
    }
    // The singular or plural wording follows dimension, not the number of axes. Dimension 2 with
    // an empty list gives "Cartesian 2D CS. Axes:  (). Orientations: . UoM: .".
    const bool one = dimension == 1;
    std::string name = typeWord(coordSysType);
    if (!one)
        name += " " + std::to_string(dimension) + "D";
    name += one ? " CS. Axis: " : " CS. Axes: ";
    name += joined(names, ", ") + " (" + joined(abbreviations, ",") + ").";
    name += one ? " Orientation: " : " Orientations: ";
    name += joined(orientations, ", ") + ".";
    name += " UoM: " + (axes.empty() ? std::string() : unitWord(axes.front().uomCode, axes.front().uomName)) + ".";
    return name;
}

std::string derivedCoordSysName(const CoordSys& coordSys)
{
    std::vector<CoordSysNameAxis> axes;
    for (const CoordAxis* axis : {coordSys.axis1, coordSys.axis2, coordSys.axis3}) {
        // A skipped axis shortens the lists, while the dimension passed on below stays as stored.
        if (!axis)
            continue;
        // The reference is used only within this pass, because the next emplace_back may move the
        // elements.
        CoordSysNameAxis& named = axes.emplace_back();
        named.name = axis->axisName ? axis->axisName->name : std::string();
        named.abbreviation = axis->abbreviation;
        named.orientation = axis->orientation;
        // Without a unit uomCode keeps its default 0, which unitWord turns into empty text.
        if (axis->uom) {
            named.uomCode = axis->uom->code;
            named.uomName = axis->uom->name;
        }
    }
    return coordSysNameFromAxes(coordSys.coordSysType, coordSys.dimension, axes);
}

std::string coordSysNameOrDerived(const CoordSys& coordSys)
{
    return coordSys.name.empty() ? derivedCoordSysName(coordSys) : coordSys.name;
}

}  // namespace Domain::EPSG

/*
 * Answers two questions about a list row from its stored fields alone: whether its code and name
 * pass for WGS 84, and which short label fits its kind text.
 */
#include "epsg/model/EntitySummary.h"

#include <array>
#include <string_view>
#include <utility>

#include "epsg/model/EPSGCodes.h"

namespace Domain::EPSG {

bool EntitySummary::isWGS84() const
{
    return Domain::EPSG::isWGS84(code, name);
}

std::string crsKindLabel(const EntitySummary& summary)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> LABELS = {{
        {"projected", "proj"},
        {"geographic 2d", "2D"},
        {"geographic 3d", "3D"},
        {"geocentric", "geoc"},
        {"vertical", "vert"},
        {"compound", "comp"},
        {"engineering", "eng"},
    }};
    // A lowercased copy is matched, so "Geographic 2D" finds "2D"; without a match the original
    // text goes back with its case kept.
    std::string lower = summary.kindText;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const auto& [kind, label] : LABELS) {
        if (lower == kind) return std::string(label);
    }
    return summary.kindText;
}

}  // namespace Domain::EPSG

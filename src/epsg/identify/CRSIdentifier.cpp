#include "epsg/identify/CRSIdentifier.h"

#include <cmath>

#include "foundation/StringUtils.h"

namespace Domain::EPSG {

namespace {

constexpr double semiMajorAxisTolerance = 0.01;
constexpr double strictFlatteningTolerance = 1e-6;
constexpr double looseFlatteningTolerance = 1e-5;

std::string stripName(std::string_view name) {
    return Utils::replaceChars(name, crsNameStripChars, "");
}

bool isNewZealandName(const std::string& name) {
    return name == "NZMG" || name == "NewZealand";
}

bool isNewZealandRow(const std::string& rowName) {
    return rowName == "NZGD2000" || rowName == "NZGD49";
}

}  // namespace

CRSIdentifier::CRSIdentifier() {
    loadAliases();
}

CRSIdentifier::~CRSIdentifier() = default;

void CRSIdentifier::loadAliases() {
    for (const CRS_Alias& row : crsAliasTable)
        aliases_[stripName(row.alias)] = stripName(row.crsName);
}

CRS_Summary CRSIdentifier::identify(std::string name, double semiMajorAxis, double inverseFlattening,
                                    bool loose) const {
    const std::string stripped = stripName(name);
    const auto alias = aliases_.find(stripped);
    if (alias == aliases_.end())
        return scan(stripped, semiMajorAxis, inverseFlattening, loose);
    CRS_Summary found = scan(alias->second, semiMajorAxis, inverseFlattening, loose);
    if (found.crsCode > 0)
        return found;
    // The alias may stand for a withdrawn CRS while the name itself fits a row.
    return scan(stripped, semiMajorAxis, inverseFlattening, loose);
}

CRS_Summary CRSIdentifier::scan(const std::string& strippedName, double semiMajorAxis, double inverseFlattening,
                                bool loose) const {
    const double flatteningTolerance = loose ? looseFlatteningTolerance : strictFlatteningTolerance;
    const bool newZealand = isNewZealandName(strippedName);
    for (const CRS_Summary& row : crsSummaryTable) {
        const std::string rowName = stripName(row.crsName);
        const bool nameFits = rowName == strippedName || (newZealand && isNewZealandRow(rowName));
        if (nameFits && std::fabs(semiMajorAxis - row.semiMajorAxis) <= semiMajorAxisTolerance &&
            std::fabs(inverseFlattening - row.inverseFlattening) <= flatteningTolerance)
            return row;
    }
    return CRS_Summary{};
}

}  // namespace Domain::EPSG

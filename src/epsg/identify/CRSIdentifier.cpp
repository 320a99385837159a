/*
 * Finds a row of crsSummaryTable from a CRS or datum name together with the ellipsoid's axis and
 * inverse flattening. The constructor fills the alias map, which identify consults before it scans
 * the table. Names on both sides are stripped alike before comparison, and a search that fails
 * returns a default CRS_Summary.
 */
#include "epsg/identify/CRSIdentifier.h"

#include <cctype>
#include <cmath>

#include "foundation/StringUtils.h"

namespace Domain::EPSG {

namespace {

constexpr double semiMajorAxisTolerance = 0.01;
// WGS 84 (298.257223563) and GRS 1980 (298.257222101) differ by about 1.46e-6: the strict limit
// separates them, the loose one does not.
constexpr double strictFlatteningTolerance = 1e-6;
constexpr double looseFlatteningTolerance = 1e-5;

std::string stripName(std::string_view name) {
    return Utils::replaceChars(name, crsNameStripChars, "");
}

// Stripped, lower-case, the word "datum" taken out.
std::string datumKey(std::string_view name) {
    std::string key = stripName(name);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The search restarts at the front after each cut, so a "datum" formed by joining the remains
    // goes too.
    for (std::size_t at = key.find("datum"); at != std::string::npos; at = key.find("datum"))
        key.erase(at, 5);
    return key;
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
    // If two aliases strip to the same key, the later row wins.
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
    // A code above 0 marks a hit.
    if (found.crsCode > 0)
        return found;
    // The alias may stand for a withdrawn CRS while the name itself fits a row.
    return scan(stripped, semiMajorAxis, inverseFlattening, loose);
}

CRS_Summary CRSIdentifier::identifyByDatum(std::string_view datumName, double semiMajorAxis,
                                           double inverseFlattening) const {
    const std::string wanted = datumKey(datumName);
    // An empty key would equal that of any row whose datum name also reduces to nothing.
    if (wanted.empty())
        return CRS_Summary{};
    for (const CRS_Summary& row : crsSummaryTable) {
        if (datumKey(row.datumName) == wanted && std::fabs(semiMajorAxis - row.semiMajorAxis) <= semiMajorAxisTolerance &&
            std::fabs(inverseFlattening - row.inverseFlattening) <= strictFlatteningTolerance)
            return row;
    }
    return CRS_Summary{};
}

CRS_Summary CRSIdentifier::scan(const std::string& strippedName, double semiMajorAxis, double inverseFlattening,
                                bool loose) const {
    const double flatteningTolerance = loose ? looseFlatteningTolerance : strictFlatteningTolerance;
    const bool newZealand = isNewZealandName(strippedName);
    for (const CRS_Summary& row : crsSummaryTable) {
        const std::string rowName = stripName(row.crsName);
        // Either New Zealand row fits such a name; the ellipsoid then decides, as NZGD49 uses an
        // axis of 6378388 and NZGD2000 one of 6378137.
        const bool nameFits = rowName == strippedName || (newZealand && isNewZealandRow(rowName));
        // The first fitting row in table order is returned. A NaN argument fails the comparison
        // and matches nothing.
        if (nameFits && std::fabs(semiMajorAxis - row.semiMajorAxis) <= semiMajorAxisTolerance &&
            std::fabs(inverseFlattening - row.inverseFlattening) <= flatteningTolerance)
            return row;
    }
    return CRS_Summary{};
}

}  // namespace Domain::EPSG

#pragma once

// Names the EPSG geographic 2D CRS of a foreign geodetic definition from its
// name and ellipsoid. The name is stripped of the characters of
// crsNameStripChars (letter case counts), replaced once through the alias
// map, and the summary table is scanned in order for the first row whose
// stripped name equals it and whose semi-major axis lies within 0.01 (row
// unit, no conversion) and inverse flattening within 1e-6 (1e-5 when loose).
// When an alias led nowhere, the name as given is tried once more.
//
// identify has no failure path: no fit gives a summary with crsCode 0 and
// empty texts. It is const and has no lasting effect; one identifier serves
// one thread at a time.

#include <map>
#include <string>
#include <string_view>

#include "epsg/identify/CRSSummaryTable.h"

namespace Domain::EPSG {

class CRSIdentifier {
public:
    CRSIdentifier();
    ~CRSIdentifier();
    CRSIdentifier(const CRSIdentifier&) = delete;
    CRSIdentifier& operator=(const CRSIdentifier&) = delete;

    CRS_Summary identify(std::string name, double semiMajorAxis, double inverseFlattening, bool loose) const;
    // The first row whose datum name fits, compared without the characters
    // of crsNameStripChars, without the word "datum" and in any letter case
    // ("European_1950" fits "European Datum 1950"), with the ellipsoid
    // compared as identify compares it (strict).
    CRS_Summary identifyByDatum(std::string_view datumName, double semiMajorAxis, double inverseFlattening) const;

private:
    void loadAliases();
    CRS_Summary scan(const std::string& strippedName, double semiMajorAxis, double inverseFlattening,
                     bool loose) const;

    std::map<std::string, std::string> aliases_;  // stripped alias -> stripped name
};

}  // namespace Domain::EPSG

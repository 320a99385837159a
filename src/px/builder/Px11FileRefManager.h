#pragma once

// The reference numbers of a P1/11 or P6/11 header being built: units of
// measure (UNITREF), CRSs (CRSREF) and coordinate transformations
// (COTRANSREF). Next free numbers are derived from the header's own lists
// when asked for, so nothing is reserved: the highest number in use plus
// one, at least 5 for units (1 to 4 are metre, radian, degree and unity)
// and at least 1 for CRSs and transformations. The manager also keeps the
// unit number of each standard unit type and the CRS number of each CRS role.

#include <cstdint>
#include <map>

namespace Domain {

class Px11Header;

// The CRSs an output writer refers to.
enum Px11CRSRole : std::int32_t {
    PX11_CRS_PROJECT = 0,  // the project CRS
    PX11_CRS_BASE = 1,     // its base geographic CRS
    PX11_CRS_WGS84 = 2,    // the WGS 84 geographic CRS
};

// The standard units the builder writes (Domain::standardUnitName names
// them): 0 metre, 1 radian, 2 degree, 3 unity, 4 to 7 the second written
// as floating point, relative time, date and time and Julian day, 8
// millisecond, 9 US survey foot, 10 arc-second, 11 metre per second, 12 feet
// per second, 13 pascal, 14 pound/square inch, 15 kilogram per square
// centimetre, 16 to 18 Kelvin, Celsius and Fahrenheit, 19 promille, 20
// Siemens/metre, 21 millimhos/centimetre.
using StandardUnitType = std::int32_t;
inline constexpr StandardUnitType STANDARD_UNIT_COUNT = 22;

class Px11FileRefManager {
public:
    explicit Px11FileRefManager(Px11Header* header);

    // 1, 2, 3, 4 for types 0 to 3; 0 for every other type.
    static std::int32_t fixedUnitRef(StandardUnitType type);
    // The unit number recorded for the type; 0 (recorded) when none.
    std::int32_t getUnitRef(StandardUnitType type);
    void setUnitRef(StandardUnitType type, std::int32_t reference);

    std::int32_t nextUnitRef() const;
    std::int32_t nextCRSRef() const;
    std::int32_t nextTransformationRef() const;

    // Roles 0, 1 and 2 start as 1, 2 and 3; 0 (recorded) for another role.
    std::int32_t getCRSRef(std::int32_t role);
    void setCRSRef(std::int32_t role, std::int32_t reference);

private:
    Px11Header* header_;
    std::map<StandardUnitType, std::int32_t> unitRefs_;
    std::map<std::int32_t, std::int32_t> crsRefs_;
};

}  // namespace Domain

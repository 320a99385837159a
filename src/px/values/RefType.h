#pragma once

// The kinds of reference between the records of a P1/11-family file (codes
// 0 to 71) and the names that messages quote. Codes 38 and 39 share the name
// "P1RXTYPEREF", 40 and 41 "P1TYPEREF": distinct reference spaces that
// display alike (the record type and its quality definition).

#include <cstdint>
#include <string>
#include <string_view>

namespace Domain {

namespace Px11 {

enum RefType : std::int32_t {
    UNKNOWN = 0,
    RECORD_EXTENSION = 1,
    ACQREF = 2,
    ATTREF = 3,
    AUXGROUPREF = 4,
    AUXREF = 5,
    BINGRIDATTREF = 6,
    BINNODEPOSEXT = 7,
    COTRANSREF = 8,
    CRSREF = 9,
    CRSTYPEREF = 10,
    CSRAWDATAREF = 11,
    CSREF = 12,
    CSTYPEREF = 13,
    DATATYPEREF = 14,
    EVENTATTEXT = 15,
    FORMATREF = 16,
    GENERALEVENTEXT = 17,
    GNSSOBSID = 18,
    GROUPREF = 19,
    GUNREF = 20,
    OBJATTREF = 21,
    OBJFULLNAME = 22,
    OBJNAME = 23,
    OBJREF = 24,
    OBJREF_NODE = 25,
    OBJREF_RX = 26,
    OBJTYPE = 27,
    OBJTYPEREF = 28,
    OBSDATATYPE = 29,
    OBSDATAEXT = 30,
    OBSID = 31,
    NONPOSITION_OBSID = 32,
    POSITION_OBSID = 33,
    OBSTYPEREF = 34,
    P1CURRENTTYPEREF = 35,
    POSITIONRECEXT = 36,
    P1RELTYPEREF = 37,
    P1RXTYPEREF = 38,
    P1RXTYPEREF_QUALITY = 39,
    P1TYPEREF = 40,
    P1TYPEREF_QUALITY = 41,
    P6TYPEREF = 42,
    PERIMATTREF = 43,
    PERIMREF = 44,
    PERIMETERTYPE = 45,
    POSITIONDATAEXT = 46,
    PPSEGREF = 47,
    PPTYPEATTREF = 48,
    PREPLOTREF = 49,
    PREPLOTTYPEREF = 50,
    PREPLOTTYPEEXT = 51,
    PREPLOTPOSITIONEXT = 52,
    PRODSYSREF = 53,
    PSATTREF = 54,
    PSATTTYPEREF = 55,
    RECSYSREF = 56,
    REFSTN = 57,
    RXATTREF = 58,
    RXREF = 59,
    RXTYPE = 60,
    RXTYPEREF = 61,
    SATSYSREF = 62,
    SHOTEVENTEXT = 63,
    STRMCOMPREF = 64,
    SYSREF = 65,
    TIDALREF = 66,
    TIMEREF = 67,
    TRSREF = 68,
    UNITREF = 69,
    VELREF = 70,
    VERREF = 71,
};

}  // namespace Px11

// The name of a reference type; "<unknown type ref>" outside 0 .. 71.
std::string refTypeName(std::int32_t refType);
// The same name without a copy.
std::string_view refTypeNameView(std::int32_t refType);

}  // namespace Domain

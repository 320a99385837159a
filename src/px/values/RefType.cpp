/*
 * Turns the numeric code of a reference type into its display name by a bounds-checked look-up in
 * one constant table. The view function does the look-up and the string function copies its
 * result, so both give the same text for a code.
 */
#include "px/values/RefType.h"

#include <array>
#include <string_view>

namespace Domain {

namespace {

// The position is the code: entry 25, "OBJREF[NODE]", belongs to OBJREF_NODE, so a name put in or
// moved shifts the names after it. With fewer than 72 names the last entries would be empty texts
// and still compile.
constexpr std::array<std::string_view, 72> kRefTypeNames{
    "UNKNOWN",
    "RECORD EXTENSION",
    "ACQREF",
    "ATTREF",
    "AUXGROUPREF",
    "AUXREF",
    "BINGRIDATTREF",
    "Bin Node Position Record Extension Field Identifier",
    "COTRANSREF",
    "CRSREF",
    "CRSTYPEREF",
    "CSRAWDATAREF",
    "CSREF",
    "CSTYPEREF",
    "DATATYPEREF",
    "Event Attribute Record Extension Field Identifier",
    "FORMATREF",
    "General Event Record Extension Field Identifier",
    "GNSSOBSID",
    "GROUPREF",
    "GUNREF",
    "OBJATTREF",
    "Object Full Name",
    "OBJNAME",
    "OBJREF",
    "OBJREF[NODE]",
    "OBJREF[RX]",
    "OBJTYPE",
    "OBJTYPEREF",
    "OBSDATATYPE",
    "Observation Data Additional Extension Field Identifier",
    "OBSID",
    "NON POSITION OBSID",
    "POSITION OBSID",
    "OBSTYPEREF",
    "P1CURRENTTYPEREF",
    "P1/S1 Position Record Extension Field Data Identifier",
    "P1RELTYPEREF",
    "P1RXTYPEREF",
    "P1RXTYPEREF",
    "P1TYPEREF",
    "P1TYPEREF",
    "P6TYPEREF",
    "PERIMATTREF",
    "PERIMREF",
    "PERIMETER TYPE",
    "Position Data Record Extension Field Identifier",
    "PPSEGREF",
    "PPTYPEATTREF",
    "PREPLOTREF",
    "PREPLOTTYPEREF",
    "Preplot Type Number Extension Field Identifier",
    "Preplot Position Record Field Extension Identifier",
    "PRODSYSREF",
    "PSATTREF",
    "PSATTTYPEREF",
    "RECSYSREF",
    "REFSTN",
    "RXATTREF",
    "RXREF",
    "RXTYPE",
    "RXTYPEREF",
    "SATSYSREF",
    "Shot Event Record Extension Field Identifier",
    "STRMCOMPREF",
    "SYSREF",
    "TIDALREF",
    "TIMEREF",
    "TRSREF",
    "UNITREF",
    "VELREF",
    "VERREF",
};

}  // namespace

std::string refTypeName(std::int32_t refType)
{
    return std::string(refTypeNameView(refType));
}

std::string_view refTypeNameView(std::int32_t refType)
{
    // Tested while still signed: cast to an index, -1 would become a huge number. 71 gives
    // "VERREF", 72 the placeholder.
    if (refType < 0 || refType >= static_cast<std::int32_t>(kRefTypeNames.size()))
        return "<unknown type ref>";
    // Views a string literal, so the result stays valid for the whole run.
    return kRefTypeNames[static_cast<std::size_t>(refType)];
}

}  // namespace Domain

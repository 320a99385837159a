#pragma once

// The vocabulary of the P1/11 family: record kinds 0 to 163 with their
// identifier texts, record names, families and the format revisions in
// which each identifier exists, and the record-kind predicates shared by
// the record framework and the header model.
//
// Kind 0 is a line that was not recognised ("UNKNOWN"). Kinds 1 to 53 are
// the common header, 54 to 86 P1/11, 87 to 154 P2/11, 155 to 163 P6/11.
// Every function is pure and may be called from any thread.

#include "px/values/Px11RecordKinds.h"
#include "px/values/Px11Revision.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Domain {

struct Px11RecordKindInfo {
    std::int32_t kind;
    std::string_view identifier;  // as written at the start of a line, commas included
    std::string_view name;
    int revisions;  // mask of PX_REV_10, PX_REV_11, PX_REV_20
};

// Rows 1 to 163 in kind order; row 0 is the unknown record.
const std::array<Px11RecordKindInfo, PX11_RECORD_KIND_COUNT + 1>& px11RecordKinds();

// The mask bit of a format revision code (every code but 0 and 1 is 2.0).
constexpr int px11RevisionBit(std::int32_t revision)
{
    return revision == revisionCode(Px11Revision::V1_0)   ? PX_REV_10
           : revision == revisionCode(Px11Revision::V1_1) ? PX_REV_11
                                                          : PX_REV_20;
}

// "UNKNOWN" for kind 0; empty outside 0 .. 163.
std::string recordIdentifierText(std::int32_t kind);
std::string recordNameText(std::int32_t kind);
// "\"" + identifier + " - " + name + "\"".
std::string recordLabel(std::int32_t kind);
inline std::string recordLabel(Px11RecordKind kind)
{
    return recordLabel(kindNumber(kind));
}
// 0 common header (1 .. 53), 1 P1/11, 2 P2/11, 6 P6/11; -1 for kind 0 and
// values outside the table, which belong to no family.
std::int32_t recordFamily(std::int32_t kind);

// The comment records CC, CC,0,0,0, CC,1,0,0, C1, C2 and C6.
bool isCommentRecordKind(std::int32_t kind);
// HC,1,3,0 and HC,1,4,0 .. HC,1,6,1: the records of one CRS definition.
bool isCRSGroupRecordKind(std::int32_t kind);

}  // namespace Domain

/*
 * Expands the record kind list into a compile-time table and answers questions about a kind
 * number. The text functions index that table by kind and check inTable first, so a number outside
 * it gives an empty text. The family and CRS group tests compare numbers and never read the table.
 */
#include "px/values/Px11RecordDefinitions.h"

namespace Domain {

namespace {

constexpr std::array<Px11RecordKindInfo, PX11_RECORD_KIND_COUNT + 1> kRecordKinds{{
    {0, "UNKNOWN", "UNKNOWN", 0},
#define PX_KIND_ROW(kind, suffix, identifier, name, revisions) {kind, identifier, name, revisions},
    MARVOLEN_PX11_RECORD_KINDS(PX_KIND_ROW)
#undef PX_KIND_ROW
}};

constexpr bool rowsInKindOrder()
{
    // The index has to equal the kind because the lookups use it directly: swapping rows 76 and 77
    // stops the build.
    for (std::size_t i = 0; i < kRecordKinds.size(); ++i)
        if (kRecordKinds[i].kind != static_cast<std::int32_t>(i))
            return false;
    return true;
}
static_assert(rowsInKindOrder(), "the record kind list must run 1 .. 163 in order");

bool inTable(std::int32_t kind)
{
    return kind >= 0 && kind <= PX11_RECORD_KIND_COUNT;
}

}  // namespace

const std::array<Px11RecordKindInfo, PX11_RECORD_KIND_COUNT + 1>& px11RecordKinds()
{
    return kRecordKinds;
}

std::string recordIdentifierText(std::int32_t kind)
{
    return inTable(kind) ? std::string(kRecordKinds[static_cast<std::size_t>(kind)].identifier) : std::string();
}

std::string recordNameText(std::int32_t kind)
{
    return inTable(kind) ? std::string(kRecordKinds[static_cast<std::size_t>(kind)].name) : std::string();
}

std::string recordLabel(std::int32_t kind)
{
    // Kind 200 has two empty texts, so its label is just " - " within the quotes.
    return "\"" + recordIdentifierText(kind) + " - " + recordNameText(kind) + "\"";
}

std::int32_t recordFamily(std::int32_t kind)
{
    if (kind >= 1 && kind <= 53)
        return 0;
    if (kind >= 54 && kind <= 86)
        return 1;
    if (kind >= 87 && kind <= 154)
        return 2;
    if (kind >= 155 && kind <= 163)
        return 6;
    return -1;
}

bool isCommentRecordKind(std::int32_t kind)
{
    using K = Px11RecordKind;
    switch (static_cast<K>(kind)) {
    case K::CC:
    case K::CC000:
    case K::CC100:
    case K::C1:
    case K::C2:
    case K::C6: return true;
    default: return false;
    }
}

bool isCRSGroupRecordKind(std::int32_t kind)
{
    // HC131, kind 22, lies between HC130 (21) and HC140 (23) and is left out, hence two tests
    // rather than one range.
    return kind == kindNumber(Px11RecordKind::HC130)
        || (kind >= kindNumber(Px11RecordKind::HC140) && kind <= kindNumber(Px11RecordKind::HC161));
}

}  // namespace Domain

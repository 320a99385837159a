#include "px/check/Local.h"

namespace {

bool isRevision20(std::int32_t revision) { return revision != 0 && revision != 1; }
constexpr std::int32_t CRS_TYPE_ENGINEERING = 6;

}  // namespace

bool engineering(const Crs& crs) { return crs.crsTypeCode == 6; }
bool geographic(const Variants& v, int ref) { return v.crsType(ref) == 2; }
bool base(const Refs& refs) { return refs.getRevision() != 0; }

// Named codes count not, nor comments (revision == 2, crsTypeCode == 6) and
// texts.
bool named(const Crs& crs, std::int32_t revision)
{
    return crs.crsTypeCode == Px11::CRS_ENGINEERING && revision == revisionCode(Px11Revision::V2_0);
}
const char* const kText = "revision == 1";

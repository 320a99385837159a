/*
 * Moves both texts into the entity, so construction copies neither, and leaves epsgVersion to be
 * set by setEPSGVersion; the base answers 0 for the EPSG code.
 */
#include "px/header/Px11Entity.h"

#include <utility>

namespace Domain::Px11 {

Px11Entity::Px11Entity(std::int32_t recordKind_, Px11LineText lineText_, std::int32_t lineNumber_,
                       std::int32_t crsContextRef_, SharedText crsContextName_)
    : lineText(std::move(lineText_)),
      crsContextName(std::move(crsContextName_)),
      recordKind(recordKind_),
      lineNumber(lineNumber_),
      crsContextRef(crsContextRef_)
{
}

std::int32_t Px11Entity::getEPSGCode() const
{
    return 0;
}

}  // namespace Domain::Px11

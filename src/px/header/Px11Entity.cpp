#include "px/header/Px11Entity.h"

namespace Domain::Px11 {

Px11Entity::Px11Entity(std::int32_t recordKind_, std::string lineText_, std::int32_t lineNumber_,
                       std::int32_t crsContextRef_, std::string crsContextName_)
    : recordKind(recordKind_),
      lineText(std::move(lineText_)),
      lineNumber(lineNumber_),
      crsContextRef(crsContextRef_),
      crsContextName(std::move(crsContextName_))
{
}

std::int32_t Px11Entity::getEPSGCode() const
{
    return 0;
}

}  // namespace Domain::Px11

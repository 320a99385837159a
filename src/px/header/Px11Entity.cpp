#include "px/header/Px11Entity.h"

#include <ostream>

namespace Domain::Px11 {

const std::string& Px11LineText::emptyText()
{
    static const std::string empty;
    return empty;
}

std::ostream& operator<<(std::ostream& out, const Px11LineText& text)
{
    return out << text.str();
}

Px11Entity::Px11Entity(std::int32_t recordKind_, Px11LineText lineText_, std::int32_t lineNumber_,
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

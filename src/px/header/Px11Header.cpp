/*
 * Defines the header's special members, so its lists' copying and destruction compile here, and
 * empties the four containers together.
 */
#include "px/header/Px11HeaderRecords.h"

namespace Domain {

Px11Header::Px11Header() = default;
Px11Header::~Px11Header() = default;
Px11Header::Px11Header(const Px11Header&) = default;
Px11Header::Px11Header(Px11Header&&) noexcept = default;
Px11Header& Px11Header::operator=(Px11Header&&) noexcept = default;

void Px11Header::clear()
{
    hc.clear();
    p1.clear();
    p2.clear();
    p6.clear();
}

}  // namespace Domain

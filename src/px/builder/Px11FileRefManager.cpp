/*
 * Hands out header reference numbers by scanning the records already present and remembers which
 * number serves each unit type and CRS role. A caller must append its record before asking again,
 * or it gets the same number twice. Reading an unknown type or role stores a 0 for it, so those
 * getters are not const.
 */
#include "px/builder/Px11FileRefManager.h"

#include "px/header/Px11HeaderRecords.h"

#include <algorithm>

namespace Domain {

namespace {

template <class List, class Number>
std::int32_t highest(const List& list, Number number)
{
    // An empty list gives 0, so the first number drawn from it is 1 before any minimum applies.
    std::int32_t top = 0;
    for (const auto& entity : list)
        top = std::max(top, number(entity));
    return top;
}

}  // namespace

Px11FileRefManager::Px11FileRefManager(Px11Header* header)
    : header_(header), crsRefs_{{PX11_CRS_PROJECT, 1}, {PX11_CRS_BASE, 2}, {PX11_CRS_WGS84, 3}}
{
}

std::int32_t Px11FileRefManager::fixedUnitRef(StandardUnitType type)
{
    return type >= 0 && type <= 3 ? type + 1 : 0;
}

std::int32_t Px11FileRefManager::getUnitRef(StandardUnitType type)
{
    return unitRefs_[type];
}

void Px11FileRefManager::setUnitRef(StandardUnitType type, std::int32_t reference)
{
    unitRefs_[type] = reference;
}

std::int32_t Px11FileRefManager::nextUnitRef() const
{
    const auto top = highest(header_->hc.unitsofMeasureDefinition, [](const auto& e) { return e.unitNumber; });
    // A highest number of 3 gives max(4, 5) = 5, and 7 gives 8.
    return std::max(top + 1, 5);
}

std::int32_t Px11FileRefManager::nextCRSRef() const
{
    const auto top = highest(header_->hc.coordinateReferenceSystemImplicitIdentification,
                             [](const auto& e) { return e.crsNumber; });
    return std::max(top + 1, 1);
}

std::int32_t Px11FileRefManager::nextTransformationRef() const
{
    const auto top = highest(header_->hc.coordinateTransformationImplicitIdentification,
                             [](const auto& e) { return e.coordinateTransformationNumber; });
    return std::max(top + 1, 1);
}

std::int32_t Px11FileRefManager::getCRSRef(std::int32_t role)
{
    return crsRefs_[role];
}

void Px11FileRefManager::setCRSRef(std::int32_t role, std::int32_t reference)
{
    crsRefs_[role] = reference;
}

}  // namespace Domain

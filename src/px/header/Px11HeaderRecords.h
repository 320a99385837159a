#pragma once

// The header of a P1/11, P2/11 or P6/11 file in memory: four containers
// (common header, P1, P2, P6) with one list of entities per record kind that
// a header keeps, in record-kind order (Px11HeaderLists.h), and
// Px11Header, which holds the four side by side with the object summaries
// and time reference systems keyed by their numbers.
//
// Lists grow by appending and keep file order; clear empties them and keeps
// their storage for the next file. Members are destroyed in reverse order
// of declaration, so a header releases its maps first, then the P6, P2, P1
// and common-header lists, each container from its last list back to its
// first. A header belongs to one thread at a time.

#include "px/header/Px11CommentList.h"
#include "px/header/Px11CompactList.h"
#include "px/header/Px11EntitiesHC.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP2.h"
#include "px/header/Px11EntitiesP6.h"
#include "px/header/Px11HeaderLists.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Domain {

// The containers' base: it only clears. Its destructor is protected and not
// virtual; containers are held by value and never deleted through it.
class Px11HeaderRecords {
public:
    virtual void clear() = 0;

protected:
    Px11HeaderRecords() = default;
    Px11HeaderRecords(const Px11HeaderRecords&) = default;
    Px11HeaderRecords(Px11HeaderRecords&&) = default;
    Px11HeaderRecords& operator=(const Px11HeaderRecords&) = default;
    Px11HeaderRecords& operator=(Px11HeaderRecords&&) = default;
    ~Px11HeaderRecords() = default;
};

#define MARVOLEN_PX11_LIST_MEMBER(kind, Class, member) Px11::Px11HeaderList<Px11::Class> member;
// Declared here and defined with the lists' code, so that a user of a
// header does not compile the copies and destruction of every list.
#define MARVOLEN_PX11_CONTAINER_MEMBERS(Container) \
    Container();                                  \
    ~Container();                                 \
    Container(const Container&);                  \
    Container(Container&&) noexcept;              \
    Container& operator=(const Container&) = delete; \
    Container& operator=(Container&&) noexcept;
#define MARVOLEN_PX11_LIST_VISIT(kind, Class, member) visit(kind, member);

// Kinds 1 to 53.
class Px11HeaderRecordsHC final : public Px11HeaderRecords {
public:
    MARVOLEN_PX11_CONTAINER_MEMBERS(Px11HeaderRecordsHC)
    void clear() override;

    // The first HC,1,3,0 entity of that CRS number is assigned to found.
    bool findCRSImplicitIdentification(std::int32_t crsNumber,
                                       Px11::HC_CoordinateReferenceSystemImplicitIdentification& found) const;
    // An HC,1,4,0 entity of that CRS number has that CRS type code.
    bool hasCRSOfType(std::int32_t crsTypeCode, std::int32_t crsNumber) const;
    bool isProjectedCRS(std::int32_t crsNumber) const;    // type code 1
    bool isEngineeringCRS(std::int32_t crsNumber) const;  // type code 6
    // The "Dimension" of the first HC,1,6,0 entity of that CRS number; 0 without one.
    std::int32_t getCSDimension(std::int32_t crsNumber) const;
    // The name of the first axis (Coordinate Order 1, HC,1,6,1) of that CRS
    // number holds "north", as the EPSG model tells a northing-first CRS:
    // its coordinates come northing first.
    bool hasNorthingFirst(std::int32_t crsNumber) const;
    // 2 with an "IOGP" file identification record, else 1.
    std::int32_t headerGeneration() const;
    // Copies of the HC,1,4,0 .. HC,1,6,1 entities whose first number field
    // (the compound CRS number of HC,1,4,1 and HC,1,4,2) is crsNumber.
    Px11HeaderRecordsHC selectCRSRecords(std::int32_t crsNumber) const;
    // Copies of the HC,1,8,0 .. HC,1,8,4 entities of that transformation.
    Px11HeaderRecordsHC selectTransformationRecords(std::int32_t transformationNumber) const;

    // visit(kind, list) for every list in kind order.
    template <class Visit>
    void forEachList(Visit&& visit)
    {
        MARVOLEN_PX11_HC_LISTS(MARVOLEN_PX11_LIST_VISIT)
    }
    template <class Visit>
    void forEachList(Visit&& visit) const
    {
        MARVOLEN_PX11_HC_LISTS(MARVOLEN_PX11_LIST_VISIT)
    }

    MARVOLEN_PX11_HC_LISTS(MARVOLEN_PX11_LIST_MEMBER)
};

// Kinds 54 to 70 and 74 to 81.
class Px11HeaderRecordsP1 final : public Px11HeaderRecords {
public:
    MARVOLEN_PX11_CONTAINER_MEMBERS(Px11HeaderRecordsP1)
    void clear() override;

    template <class Visit>
    void forEachList(Visit&& visit)
    {
        MARVOLEN_PX11_P1_LISTS(MARVOLEN_PX11_LIST_VISIT)
    }
    template <class Visit>
    void forEachList(Visit&& visit) const
    {
        MARVOLEN_PX11_P1_LISTS(MARVOLEN_PX11_LIST_VISIT)
    }

    MARVOLEN_PX11_P1_LISTS(MARVOLEN_PX11_LIST_MEMBER)
};

// Kinds 87 to 139.
class Px11HeaderRecordsP2 final : public Px11HeaderRecords {
public:
    MARVOLEN_PX11_CONTAINER_MEMBERS(Px11HeaderRecordsP2)
    void clear() override;

    template <class Visit>
    void forEachList(Visit&& visit)
    {
        MARVOLEN_PX11_P2_LISTS(MARVOLEN_PX11_LIST_VISIT)
    }
    template <class Visit>
    void forEachList(Visit&& visit) const
    {
        MARVOLEN_PX11_P2_LISTS(MARVOLEN_PX11_LIST_VISIT)
    }

    MARVOLEN_PX11_P2_LISTS(MARVOLEN_PX11_LIST_MEMBER)
};

// Kinds 155 to 161 and 163.
class Px11HeaderRecordsP6 final : public Px11HeaderRecords {
public:
    MARVOLEN_PX11_CONTAINER_MEMBERS(Px11HeaderRecordsP6)
    void clear() override;

    template <class Visit>
    void forEachList(Visit&& visit)
    {
        MARVOLEN_PX11_P6_LISTS(MARVOLEN_PX11_LIST_VISIT)
    }
    template <class Visit>
    void forEachList(Visit&& visit) const
    {
        MARVOLEN_PX11_P6_LISTS(MARVOLEN_PX11_LIST_VISIT)
    }

    MARVOLEN_PX11_P6_LISTS(MARVOLEN_PX11_LIST_MEMBER)
};

#undef MARVOLEN_PX11_LIST_MEMBER
#undef MARVOLEN_PX11_LIST_VISIT

class Px11Header {
public:
    MARVOLEN_PX11_CONTAINER_MEMBERS(Px11Header)
    // Clears the four containers in order; the two maps stay.
    void clear();

    Px11HeaderRecordsHC hc;
    Px11HeaderRecordsP1 p1;
    Px11HeaderRecordsP2 p2;
    Px11HeaderRecordsP6 p6;
    std::map<std::int32_t, Px11::HC_ObjectSummaryInformation> objectSummaries;
    std::map<std::int32_t, Px11::HC_TimeReferenceSystem> timeReferenceSystems;
};

#undef MARVOLEN_PX11_CONTAINER_MEMBERS

}  // namespace Domain

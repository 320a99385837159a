#pragma once

// The header list of the preplot single position records (N1,1), which a
// preplot file holds by the million: each entity stored as its line, line number, CRS context
// number and integers, and of each variant field whether it is set and its
// data type and axis (a slot of some 48 bytes besides the shared line).
// The variants' texts are the fields of the line and their values are
// typed again from them when an entity is taken out (Variant::derivedFrom
// says when that gives the same variant). An entity that cannot be made
// again so (texts that are not its line's fields, a CRS context name, an
// EPSG version, record extension fields) is stored whole beside the slots.
//
// Px11HeaderList<Entity> is the list type of a header list: this one for
// the entity classes with a Px11CompactLayout, std::vector for the others.
// Entities are taken out by value: list[i] and iteration give copies, and
// a change is stored with store(i, entity).

#include "px/header/Px11EntitiesP1.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Domain::Px11 {

// The members of an entity class with a compact form: its integer
// members, its variant members with their field numbers, and its record
// extension fields. Every other member of the class is one of its base.
template <class Entity>
struct Px11CompactLayout;

template <class Entity>
concept Px11Compact = requires { Px11CompactLayout<Entity>::variants; };

template <>
struct Px11CompactLayout<P1_PreplotLine_SinglePositionRecord> {
    using E = P1_PreplotLine_SinglePositionRecord;
    static constexpr std::array ints{&E::preplotLineReferenceNumber, &E::segmentNumber};
    static constexpr std::array variants{&E::preplotPointNumber, &E::crsACoordinate1, &E::crsACoordinate2,
                                         &E::crsACoordinate3,    &E::crsBCoordinate1, &E::crsBCoordinate2,
                                         &E::crsBCoordinate3};
    static constexpr std::array<std::uint8_t, 7> variantFields{5, 6, 7, 8, 9, 10, 11};
    static constexpr auto extension = &E::recordExtensionFields;
};

// The comma-separated fields of a line up to field number Last (field 1
// first); those the line lacks are empty.
template <std::size_t Last>
std::array<std::string_view, Last + 1> px11LineFields(std::string_view line)
{
    std::array<std::string_view, Last + 1> fields{};
    std::size_t start = 0;
    for (std::size_t n = 1; n <= Last && start <= line.size(); ++n) {
        const std::size_t comma = line.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        fields[n] = line.substr(start, end - start);
        start = end + 1;
    }
    return fields;
}

template <class Entity>
class Px11CompactList {
    using Layout = Px11CompactLayout<Entity>;
    static constexpr std::size_t INTS = Layout::ints.size();
    static constexpr std::size_t VARIANTS = Layout::variants.size();
    static constexpr std::size_t LAST_FIELD = Layout::variantFields.back();

    static constexpr std::uint8_t SET = 1;
    static constexpr std::uint8_t TYPED = 2;

    struct Slot {
        SharedText line;
        // For an entity stored whole, its place among them.
        std::int32_t lineNumber = 0;
        std::int32_t crsContextRef = 0;
        std::array<std::int32_t, INTS> ints{};
        std::array<std::int8_t, VARIANTS> dataTypes{};
        std::array<std::int8_t, VARIANTS> axes{};
        std::array<std::uint8_t, VARIANTS> states{};
        bool whole = false;
    };

public:
    using value_type = Entity;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Entity;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entity;

        const_iterator() = default;
        const_iterator(const Px11CompactList* list, std::size_t i) : list_(list), i_(i) {}
        Entity operator*() const { return (*list_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++i_;
            return before;
        }
        difference_type operator-(const const_iterator& other) const
        {
            return static_cast<difference_type>(i_) - static_cast<difference_type>(other.i_);
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }

    private:
        const Px11CompactList* list_ = nullptr;
        std::size_t i_ = 0;
    };

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    std::size_t capacity() const { return slots_.capacity(); }
    void reserve(std::size_t count) { slots_.reserve(count); }
    void clear()
    {
        slots_.clear();
        whole_.clear();
    }
    void swap(Px11CompactList& other) noexcept
    {
        slots_.swap(other.slots_);
        whole_.swap(other.whole_);
    }

    void push_back(const Entity& entity) { slots_.push_back(encode(entity)); }
    void push_back(Entity&& entity) { slots_.push_back(encode(std::move(entity))); }
    template <class... Args>
    void emplace_back(Args&&... args)
    {
        push_back(Entity(std::forward<Args>(args)...));
    }
    void resize(std::size_t count)
    {
        while (slots_.size() > count)
            erase(slots_.size() - 1);
        while (slots_.size() < count)
            push_back(Entity());
    }
    void erase(std::size_t i) { slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i)); }
    // The other list's entities behind these; the other is left empty.
    void append(Px11CompactList&& other)
    {
        if (empty() && whole_.empty()) {
            swap(other);
            return;
        }
        slots_.reserve(slots_.size() + other.slots_.size());
        const auto shift = static_cast<std::int32_t>(whole_.size());
        for (Slot& slot : other.slots_) {
            if (slot.whole)
                slot.lineNumber += shift;
            slots_.push_back(std::move(slot));
        }
        whole_.insert(whole_.end(), std::make_move_iterator(other.whole_.begin()),
                      std::make_move_iterator(other.whole_.end()));
        other.clear();
    }

    // Operator [], front and back give constant copies, so that a change to
    // one is not mistaken for a change of the list.
    const Entity operator[](std::size_t i) const
    {
        Entity entity;
        take(i, entity);
        return entity;
    }
    const Entity front() const { return (*this)[0]; }
    const Entity back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // The i-th entity into entity, whose room is used again.
    void take(std::size_t i, Entity& entity) const
    {
        const Slot& slot = slots_[i];
        if (slot.whole) {
            entity = whole_[static_cast<std::size_t>(slot.lineNumber)];
            return;
        }
        entity.lineText = slot.line;
        entity.crsContextName = SharedText();
        entity.epsgVersion = SharedText();
        entity.lineNumber = slot.lineNumber;
        entity.crsContextRef = slot.crsContextRef;
        for (std::size_t k = 0; k < INTS; ++k)
            entity.*Layout::ints[k] = slot.ints[k];
        const auto fields = px11LineFields<LAST_FIELD>(slot.line.view());
        for (std::size_t k = 0; k < VARIANTS; ++k) {
            Variant& variant = entity.*Layout::variants[k];
            variant.resetToText(fields[Layout::variantFields[k]], (slot.states[k] & SET) != 0);
            if (slot.states[k] & TYPED)
                variant.setDataType(slot.dataTypes[k], slot.axes[k]);
        }
        REF& extension = entity.*Layout::extension;
        extension.values.clear();
        extension.isSet = false;
    }
    // Whether the i-th entity is stored whole.
    bool storedWhole(std::size_t i) const { return slots_[i].whole; }
    // Stores entity as the i-th.
    void store(std::size_t i, const Entity& entity) { slots_[i] = encode(entity); }

private:
    // Whether entity is made again from a slot.
    static bool fitsSlot(const Entity& entity, const std::array<std::string_view, LAST_FIELD + 1>& fields)
    {
        if (!entity.crsContextName.empty() || !entity.epsgVersion.empty())
            return false;
        const REF& extension = entity.*Layout::extension;
        if (extension.isSet || !extension.values.empty())
            return false;
        for (std::size_t k = 0; k < VARIANTS; ++k)
            if (!(entity.*Layout::variants[k]).derivedFrom(fields[Layout::variantFields[k]]))
                return false;
        return true;
    }

    template <class From>
    Slot encode(From&& entity)
    {
        Slot slot;
        const auto fields = px11LineFields<LAST_FIELD>(entity.lineText.view());
        if (!fitsSlot(entity, fields)) {
            slot.whole = true;
            slot.lineNumber = static_cast<std::int32_t>(whole_.size());
            whole_.push_back(std::forward<From>(entity));
            return slot;
        }
        slot.line = entity.lineText;
        slot.lineNumber = entity.lineNumber;
        slot.crsContextRef = entity.crsContextRef;
        for (std::size_t k = 0; k < INTS; ++k)
            slot.ints[k] = entity.*Layout::ints[k];
        for (std::size_t k = 0; k < VARIANTS; ++k) {
            const Variant& variant = entity.*Layout::variants[k];
            const bool typed = variant.getDataType() != 0 || variant.getAxis() != 0;
            slot.states[k] = static_cast<std::uint8_t>((variant.isSet() ? SET : 0) | (typed ? TYPED : 0));
            slot.dataTypes[k] = static_cast<std::int8_t>(variant.getDataType());
            slot.axes[k] = static_cast<std::int8_t>(variant.getAxis());
        }
        return slot;
    }

    std::vector<Slot> slots_;
    // The entities stored whole, in the order they came; one replaced or
    // erased stays until the list is cleared.
    std::vector<Entity> whole_;
};

template <class Entity>
struct Px11HeaderListOf {
    using type = std::vector<Entity>;
};
template <Px11Compact Entity>
struct Px11HeaderListOf<Entity> {
    using type = Px11CompactList<Entity>;
};
template <class Entity>
using Px11HeaderList = typename Px11HeaderListOf<Entity>::type;

}  // namespace Domain::Px11

#pragma once

// The header list of a kind a header holds by the thousand (one with a
// Px11CompactLayout), small for its entities' count: each entity a slot
// naming its line in the list's Px11LineStore (stored once for the
// entities of a line), its line number, the integers it holds
// (heldInts), the entry of the line's repeating group its fields are of,
// and its form, kept once for the entities that share it. Texts, and the
// integers a slot does not hold, are typed again from the line's fields
// when an entity is taken out; one that cannot be made again so is
// stored whole beside the slots.
//
// Px11HeaderList<Entity> is this list for the classes with a layout,
// Px11CommentList for the general comments, std::vector for the others. Entities are taken out by value (list[i],
// iteration) and a change is stored with store(i, entity); a record check
// can type the variants where they are stored (typeStored).

#include "px/header/Px11CompactLayouts.h"
#include "px/header/Px11LineStore.h"
#include "px/values/Px11FieldSplit.h"
#include "px/values/Px11Text.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Domain::Px11 {

template <class Entity>
concept Px11Compact = requires { Px11CompactLayout<Entity>::variants; };

// The integer members whose values a kind's slots hold, two at most: the
// ones a header's check reads of every entity, found then without its line
// cut, each 4 bytes of a slot. A survey perimeter position's perimeter
// number and segment computation method; a single position's preplot line
// (the check types a line's records together).
template <class Entity>
inline constexpr std::array<std::int32_t Entity::*, 0> px11HeldInts{};
template <>
inline constexpr std::array px11HeldInts<P1_PreplotLine_SinglePositionRecord>{
    &P1_PreplotLine_SinglePositionRecord::preplotLineReferenceNumber};
template <>
inline constexpr std::array px11HeldInts<P2_PreplotLine_SinglePositionRecord>{
    &P2_PreplotLine_SinglePositionRecord::preplotLineReferenceNumber};
template <>
inline constexpr std::array px11HeldInts<P1_SurveyPerimeterPositions>{
    &P1_SurveyPerimeterPositions::perimeterNumber,
    &P1_SurveyPerimeterPositions::segmentComputationMethodToNextPoint};

// An integer field's value as a read gives it (readDecimalInteger): none
// for a text that is no integer. A few plain digits, the usual field, are
// read inline; any other text by the call, so that the code that reads the
// lines keeps its own readDecimalInteger inline.
[[gnu::noinline]] inline std::int32_t px11OtherIntegerFieldValue(std::string_view text)
{
    std::int32_t n = 0;
    return readDecimalInteger(text, n) ? n : PX11_INTEGER_NONE;
}
[[gnu::always_inline]] inline std::int32_t px11IntegerFieldValue(std::string_view text)
{
    std::int32_t n = 0;
    return readShortDecimalInteger(text, n) ? n : px11OtherIntegerFieldValue(text);
}

// Eight bytes from at as one word, to compare or to hash.
[[gnu::always_inline]] inline std::uint64_t px11Word(const void* at)
{
    std::uint64_t w = 0;
    std::memcpy(&w, at, 8);
    return w;
}

// A variant's data type and whether it has a value.
struct Px11TypedValue {
    std::int32_t dataType = 0;
    bool hasValue = false;
};

// The slots of a compact list: in chunks that never move, so that the list
// grows by a chunk at a time and never by a copy of all it holds, and a
// list filled by a whole file holds no room reserved for lines that did not
// come. A new chunk's room is given to the advice, when set, before it is
// touched, once the chunks before it hold ADVISED_AFTER bytes: until then
// the list stays on small pages and makes resident the pages it fills; a
// large page filled in part then holds less room than an eighth of the
// list's.
template <class Slot>
class Px11SlotChunks {
public:
    // A whole number of large pages for slots of a multiple of 4 bytes.
    static constexpr std::size_t SHIFT = 19;
    static constexpr std::size_t CHUNK = std::size_t{1} << SHIFT;
    static constexpr std::size_t ADVISED_AFTER = std::size_t{16} << 20;
    using Advice = void (*)(void* room, std::size_t bytes);

    Px11SlotChunks() = default;
    // Made whole in a copy first: a copy that throws part way leaves nothing.
    Px11SlotChunks(const Px11SlotChunks& other)
    {
        Px11SlotChunks copy;
        copy.advice_ = other.advice_;
        for (std::size_t i = 0; i < other.size_; ++i)
            copy.push_back(Slot(other[i]));
        swap(copy);
    }
    Px11SlotChunks(Px11SlotChunks&& other) noexcept { swap(other); }
    Px11SlotChunks& operator=(Px11SlotChunks other) noexcept
    {
        swap(other);
        return *this;
    }
    ~Px11SlotChunks() { clear(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return chunks_.size() * CHUNK; }
    Slot& operator[](std::size_t i) { return chunks_[i >> SHIFT][i & (CHUNK - 1)]; }
    const Slot& operator[](std::size_t i) const { return chunks_[i >> SHIFT][i & (CHUNK - 1)]; }
    void setAdvice(Advice advice) { advice_ = advice; }

    void push_back(Slot&& slot)
    {
        if (next_ == end_) [[unlikely]]
            grow();
        new (next_) Slot(std::move(slot));
        ++next_;
        ++size_;
    }
    void pop_back()
    {
        --size_;
        (*this)[size_].~Slot();
        placeNext();
    }
    // Removes the i-th slot; those after it move up by one.
    void erase(std::size_t i)
    {
        for (std::size_t j = i; j + 1 < size_; ++j)
            (*this)[j] = std::move((*this)[j + 1]);
        pop_back();
    }
    void clear()
    {
        while (size_ > 0)
            pop_back();
        for (Slot* chunk : chunks_)
            ::operator delete(chunk, std::align_val_t{ALIGN});
        chunks_.clear();
        placeNext();
    }
    void swap(Px11SlotChunks& other) noexcept
    {
        chunks_.swap(other.chunks_);
        std::swap(size_, other.size_);
        std::swap(advice_, other.advice_);
        std::swap(next_, other.next_);
        std::swap(end_, other.end_);
    }

private:
    void grow()
    {
        if (size_ == capacity()) {
            void* room = ::operator new(CHUNK * sizeof(Slot), std::align_val_t{ALIGN});
            if (advice_ && chunks_.size() * CHUNK * sizeof(Slot) >= ADVISED_AFTER)
                advice_(room, CHUNK * sizeof(Slot));
            try {
                chunks_.push_back(static_cast<Slot*>(room));
            } catch (...) {
                ::operator delete(room, std::align_val_t{ALIGN});
                throw;
            }
        }
        placeNext();
    }
    // Where the next slot goes and where its chunk ends (none when full).
    void placeNext()
    {
        if (size_ == capacity()) {
            next_ = end_ = nullptr;
            return;
        }
        Slot* const chunk = chunks_[size_ >> SHIFT];
        next_ = chunk + (size_ & (CHUNK - 1));
        end_ = chunk + CHUNK;
    }
    // Large-page alignment: the advice can then cover the whole chunk.
    static constexpr std::size_t ALIGN = std::size_t{2} << 20;
    std::vector<Slot*> chunks_;
    std::size_t size_ = 0;
    Advice advice_ = nullptr;
    // The room of slot size_ in its chunk, and the chunk's end.
    Slot* next_ = nullptr;
    Slot* end_ = nullptr;
};

// The iterator of a list whose operator[] gives its entities as values:
// its reference is the entity made, a value.
template <class List>
class Px11ValueIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using iterator_concept = std::forward_iterator_tag;
    using value_type = typename List::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    Px11ValueIterator() = default;
    Px11ValueIterator(const List* list, std::size_t i) : list_(list), i_(i) {}
    value_type operator*() const { return (*list_)[i_]; }
    Px11ValueIterator& operator++()
    {
        ++i_;
        return *this;
    }
    Px11ValueIterator operator++(int)
    {
        const Px11ValueIterator before = *this;
        ++i_;
        return before;
    }
    bool operator==(const Px11ValueIterator& other) const { return i_ == other.i_; }

private:
    const List* list_ = nullptr;
    std::size_t i_ = 0;
};

template <class Entity>
class Px11CompactList {
    using Layout = Px11CompactLayout<Entity>;
    static constexpr std::size_t INTS = Layout::ints.size();
    static constexpr std::size_t VARIANTS = Layout::variants.size();
    // The other integers are typed again from their fields.
    static constexpr std::size_t HELD = px11HeldInts<Entity>.size();
    static constexpr std::array<std::int32_t Entity::*, HELD> heldInts = px11HeldInts<Entity>;
    // Of each integer its place among heldInts, HELD when it is typed again
    // from its field.
    static constexpr std::array<std::size_t, INTS> heldPlace = [] {
        std::array<std::size_t, INTS> place{};
        for (std::size_t k = 0; k < INTS; ++k) {
            place[k] = HELD;
            for (std::size_t j = 0; j < HELD; ++j)
                if (heldInts[j] == Layout::ints[k])
                    place[k] = j;
        }
        return place;
    }();
    // The last field of a variant or an integer: a line's last entry can
    // end there, without the extension fields.
    static constexpr std::size_t LAST_PLACED = std::max<std::size_t>(Layout::variantFields.back(),
                                                                     Layout::intFields.back());
    static constexpr std::size_t LAST_FIELD = std::max<std::size_t>(LAST_PLACED, Layout::extensionField);
    static constexpr std::size_t GROUP = Layout::groupSize;
    // The record extension fields, after the variants and the integers.
    static constexpr std::size_t EXTENSION = VARIANTS + INTS;
    // The most extension values a form keeps; an entity with more is
    // stored whole.
    static constexpr std::size_t MOST_EXTENSION_VALUES = 8;
    // The field number of place p in the first entry.
    static constexpr std::size_t firstField(std::size_t p)
    {
        return p < VARIANTS    ? Layout::variantFields[p]
             : p < EXTENSION ? Layout::intFields[p - VARIANTS]
                             : Layout::extensionField;
    }
    // The field number of place p in the given entry of the line.
    static constexpr std::size_t fieldNumber(std::size_t p, std::size_t entry)
    {
        return firstField(p) + (firstField(p) >= Layout::groupFirstField ? entry * GROUP : 0);
    }
    // Entries past the last a slot can name are stored whole.
    static constexpr std::size_t LAST_ENTRY = 0xFF;

    static constexpr std::uint8_t SET = 1;
    static constexpr std::uint8_t TYPED = 2;
    // Whether the variant as stored has a value, where that is known (a
    // typing in place leaves it unknown).
    static constexpr std::uint8_t VALUE_KNOWN = 4;
    static constexpr std::uint8_t VALUE = 8;
    static constexpr std::uint8_t WHOLE = 1;

    // Of each variant whether it is set, its data type and axis, and of the
    // record extension fields whether they are set, their values' count and
    // the same of each value: the few forms a file's entities take are kept
    // once, each slot naming its own.
    struct Form {
        // Per variant, then per extension value (as the variants after the
        // layout's): state, data type, axis; then the extension's state and
        // count. Whole words, to compare.
        static constexpr std::size_t AT_EXTENSION = 3 * (VARIANTS + MOST_EXTENSION_VALUES);
        std::array<std::uint8_t, (AT_EXTENSION + 2 + 7) / 8 * 8> bytes{};
        // The entities' CRS context number, the same for all of a file's
        // records of a kind but kept with the form to keep slots small.
        std::int32_t crsContextRef = 0;
        std::uint8_t state(std::size_t k) const { return bytes[3 * k]; }
        std::int8_t dataType(std::size_t k) const { return static_cast<std::int8_t>(bytes[3 * k + 1]); }
        std::int8_t axis(std::size_t k) const { return static_cast<std::int8_t>(bytes[3 * k + 2]); }
        void set(std::size_t k, std::uint8_t state, std::int32_t dataType, std::int32_t axis)
        {
            bytes[3 * k] = state;
            bytes[3 * k + 1] = static_cast<std::uint8_t>(dataType);
            bytes[3 * k + 2] = static_cast<std::uint8_t>(axis);
        }
        // Bit k: variant k is set; place k (a variant, then an extension
        // value) is typed; and the form's key (keyOf). Made for a form as
        // it is kept (keepDerived), not compared.
        std::uint32_t setVariants = 0;
        std::uint32_t typedPlaces = 0;
        std::uint64_t key = 0;
        void keepDerived()
        {
            setVariants = 0;
            typedPlaces = 0;
            for (std::size_t k = 0; k < VARIANTS; ++k)
                setVariants |= static_cast<std::uint32_t>((state(k) & SET) != 0) << k;
            for (std::size_t k = 0; k < VARIANTS + MOST_EXTENSION_VALUES; ++k)
                typedPlaces |= static_cast<std::uint32_t>((state(k) & TYPED) != 0) << k;
            key = keyOf();
        }
        // A hash of what == compares: forms of other keys differ.
        std::uint64_t keyOf() const
        {
            std::uint64_t h = static_cast<std::uint32_t>(crsContextRef);
            for (std::size_t i = 0; i < bytes.size(); i += 8)
                h = (h ^ px11Word(bytes.data() + i)) * 0x9E3779B97F4A7C15ULL;
            return h;
        }
        bool extensionSet() const { return bytes[AT_EXTENSION] != 0; }
        std::size_t extensionValues() const { return bytes[AT_EXTENSION + 1]; }
        void setExtension(bool set, std::size_t values)
        {
            bytes[AT_EXTENSION] = set ? 1 : 0;
            bytes[AT_EXTENSION + 1] = static_cast<std::uint8_t>(values);
        }
        bool operator==(const Form& other) const
        {
            // The words' differences gathered, with no branch a word.
            std::uint64_t differ = static_cast<std::uint32_t>(crsContextRef ^ other.crsContextRef);
            #pragma GCC unroll 16
            for (std::size_t i = 0; i < bytes.size(); i += 8)
                differ |= px11Word(bytes.data() + i) ^ px11Word(other.bytes.data() + i);
            return differ == 0;
        }
    };

    struct NoInts {};
    struct Slot {
        // Its line's place in the list's store of lines, in 40 bits: the
        // low 32 and the high 8.
        std::uint32_t lineLow = ~std::uint32_t{0};
        // The line number; of an entity stored whole, its place among those.
        std::int32_t lineNumber = 0;
        // std::array<T, 0> is not an empty class: it would take 4 bytes.
        [[no_unique_address]] std::conditional_t<HELD != 0, std::array<std::int32_t, HELD>, NoInts> ints{};
        std::uint8_t lineHigh = 0xff;
        std::uint8_t form = 0;
        std::uint8_t flags = 0;
        // The entry of the line's repeating group its fields are of.
        std::uint8_t entry = 0;

        // The 40 bits as held, SLOT_EMPTY for none.
        Px11LineStore::Place heldLine() const { return Px11LineStore::Place{lineHigh} << 32 | lineLow; }
        Px11LineStore::Place line() const
        {
            const Px11LineStore::Place place = heldLine();
            return place == SLOT_EMPTY ? Px11LineStore::EMPTY : place;
        }
        void setLine(Px11LineStore::Place place)
        {
            lineLow = static_cast<std::uint32_t>(place);
            lineHigh = static_cast<std::uint8_t>(place >> 32);
        }
    };
    // EMPTY in a slot's 40 bits: the store's places are below it.
    static constexpr Px11LineStore::Place SLOT_EMPTY = (Px11LineStore::Place{1} << 40) - 1;
    static_assert(Px11LineStore::MOST_PLACES <= SLOT_EMPTY);
    static_assert(sizeof(Slot) == 12 + 4 * HELD, "a further point of a record holds 12 bytes and its held integers");
    // Forms are few (the data types come from the header); an entity of a
    // form past the last kept is stored whole.
    static constexpr std::size_t MOST_FORMS = 255;
    // The text of place p's field of the slot's entry in its line's fields.
    static std::string_view fieldOf(const Px11LineFields& fields, const Slot& slot, std::size_t p)
    {
        return fields[fieldNumber(p, slot.entry)];
    }

public:
    using value_type = Entity;
    // The bytes a slot takes, beside its line.
    static constexpr std::size_t SLOT_BYTES = sizeof(Slot);
    // The fields of a line by number, field 1 at [1], up to the last one a
    // variant is read from.
    using Fields = std::array<std::string_view, LAST_FIELD + 1>;

    // What a check gives the variants, in the order of the layout's, then
    // the record extension values, in theirs (at VARIANTS + i): of each it
    // types (bit k of typed), setDataType(dataType, axis) on the value as
    // read; the codes as the variant keeps them (getDataType, getAxis).
    static constexpr std::size_t FIRST_EXTENSION_PLACE = VARIANTS;
    static constexpr std::size_t TYPED_PLACES = VARIANTS + MOST_EXTENSION_VALUES;
    static_assert(TYPED_PLACES <= 32, "a place a bit");
    using Codes = std::array<std::int8_t, TYPED_PLACES>;
    // a == b, a word at a time (not a call).
    static bool sameCodes(const Codes& a, const Codes& b)
    {
        static_assert(TYPED_PLACES >= 8);
        std::uint64_t differ = px11Word(&a[TYPED_PLACES - 8]) ^ px11Word(&b[TYPED_PLACES - 8]);
        for (std::size_t i = 0; i + 8 <= TYPED_PLACES; i += 8)
            differ |= px11Word(&a[i]) ^ px11Word(&b[i]);
        return differ == 0;
    }
    struct Typing {
        std::uint32_t typed = 0;
        Codes dataType{};
        Codes axis{};
        bool types(std::size_t k) const { return ((typed >> k) & 1) != 0; }
        void type(std::size_t k, std::int8_t codeOfType, std::int8_t codeOfAxis = 0)
        {
            typed |= std::uint32_t{1} << k;
            dataType[k] = codeOfType;
            axis[k] = codeOfAxis;
        }
        bool operator==(const Typing& other) const
        {
            return typed == other.typed && sameCodes(dataType, other.dataType) && sameCodes(axis, other.axis);
        }
    };
    // Of each variant of a stored entity whether it is set, and of each one
    // typed in place whether its typing gives it a value: bit k of set and
    // of value for the k-th variant.
    struct StoredReadings {
        std::uint32_t set = 0;
        std::uint32_t value = 0;
    };
    // The place of a variant member in the layout's order.
    template <auto Member>
    static constexpr std::size_t variantPlace()
    {
        return placeOf<Member>(Layout::variants);
    }

    // An iterator whose reference is the entity made from its slot, as a
    // value.
    using const_iterator = Px11ValueIterator<Px11CompactList>;

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    // Given each new chunk of slots' room before it is touched.
    void setRoomAdvice(void (*advice)(void* room, std::size_t bytes)) { slots_.setAdvice(advice); }
    void clear()
    {
        slots_.clear();
        whole_.clear();
        lines_.clear();
        forms_.clear();
        lastForm_ = 0;
        typedFrom_ = NO_FORM;
        lastLine_ = Px11LineStore::EMPTY;
    }
    void swap(Px11CompactList& other) noexcept { std::swap(*this, other); }

    void push_back(const Entity& entity) { pushEncoded(entity); }
    void push_back(Entity&& entity) { pushEncoded(std::move(entity)); }
    void erase(std::size_t i) { slots_.erase(i); }
    // The other list's entities behind these; the other is left empty.
    void append(Px11CompactList&& other)
    {
        if (empty() && whole_.empty() && forms_.empty()) {
            swap(other);
            return;
        }
        // The other's forms numbered as this list's; an entity whose form
        // finds no room here is taken out whole while its line is still in
        // the other's store.
        for (std::size_t i = 0; i < other.slots_.size(); ++i) {
            Slot& slot = other.slots_[i];
            if (slot.flags & WHOLE)
                continue;
            const std::size_t form = formNumber(other.forms_[slot.form]);
            if (form <= MOST_FORMS) {
                slot.form = static_cast<std::uint8_t>(form);
                continue;
            }
            Entity entity;
            other.take(slot, entity);
            other.storeWhole(std::move(entity), slot);
        }
        const auto shift = static_cast<std::int32_t>(whole_.size());
        const Px11LineStore::Place lineShift = lines_.append(std::move(other.lines_));
        whole_.insert(whole_.end(), std::make_move_iterator(other.whole_.begin()),
                      std::make_move_iterator(other.whole_.end()));
        for (std::size_t i = 0; i < other.slots_.size(); ++i) {
            Slot& slot = other.slots_[i];
            if (slot.flags & WHOLE)
                slot.lineNumber += shift;
            else if (slot.line() != Px11LineStore::EMPTY)
                slot.setLine(slot.line() + lineShift);
            slots_.push_back(std::move(slot));
        }
        other.clear();
    }

    // Operator [] gives constant copies, so that a change to one is not
    // mistaken for a change of the list.
    const Entity operator[](std::size_t i) const
    {
        Entity entity;
        take(i, entity);
        return entity;
    }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // The i-th entity into entity, whose room is used again.
    void take(std::size_t i, Entity& entity) const { take(slots_[i], entity); }
    // The integer member of the i-th entity, as take gives it.
    template <auto Member>
    std::int32_t integerAt(std::size_t i) const
    {
        constexpr std::size_t k = placeOf<Member>(Layout::ints);
        const Slot& slot = slots_[i];
        if (slot.flags & WHOLE)
            return whole_[static_cast<std::size_t>(slot.lineNumber)].*Member;
        if constexpr (heldPlace[k] < HELD) {
            return slot.ints[heldPlace[k]];
        } else {
            return px11IntegerFieldValue(fieldText(slot, VARIANTS + k));
        }
    }
    // The data type of the variant member of the i-th entity and whether it
    // has a value, as take gives them.
    template <auto Member>
    Px11TypedValue typedValueAt(std::size_t i) const
    {
        constexpr std::size_t k = placeOf<Member>(Layout::variants);
        const Slot& slot = slots_[i];
        if (slot.flags & WHOLE) {
            const Variant& variant = whole_[static_cast<std::size_t>(slot.lineNumber)].*Member;
            return {variant.getDataType(), variant.hasValue()};
        }
        const Form& form = forms_[slot.form];
        const std::uint8_t state = form.state(k);
        if (!(state & TYPED))
            return {};
        if (state & VALUE_KNOWN)
            return {form.dataType(k), (state & VALUE) != 0};
        const std::string_view text = (state & SET) ? fieldText(slot, k) : std::string_view();
        return {form.dataType(k), Variant::read(text, form.dataType(k), form.axis(k)).value != Variant::NONE};
    }
    std::int32_t lineNumber(std::size_t i) const
    {
        const Slot& slot = slots_[i];
        return (slot.flags & WHOLE) ? whole_[static_cast<std::size_t>(slot.lineNumber)].lineNumber : slot.lineNumber;
    }
    void store(std::size_t i, const Entity& entity) { encode(entity, slots_[i]); }
    // push_back of the entity of the given entry of its line, whose fields
    // (those of that entry's group at the first entry's numbers, and those
    // outside the group) are given as the line's cut (FieldSplit) gives
    // them: the slot finds them there again. line is the place of the
    // entity's line when an entity of the same line (the same text where it
    // is) was pushed so before, else Px11LineStore::EMPTY, and then the
    // place its line is stored at, if it is: the entities of one line store
    // it once.
    void push_back(const Entity& entity, const Fields& fields, std::size_t entry, Px11LineStore::Place& line)
    {
        Slot slot;
        encodeGiven(entity, slot, fields, entry, line);
        slots_.push_back(std::move(slot));
    }
    bool storedWhole(std::size_t i) const { return (slots_[i].flags & WHOLE) != 0; }
    // The bytes its lines take.
    std::size_t lineBytes() const { return lines_.bytesUsed(); }

    // Codes made ready for typeStored: how each variant's texts are read,
    // found once for the records they type.
    struct StoredTyping {
        Typing codes;
        std::uint32_t toType = 0;
        std::array<Variant::TextReading, VARIANTS> how{};
        // Bit i: the i-th extension value is typed, by a type that reads
        // its text (Variant::readsOtherText).
        std::uint32_t extensionToType = 0;
        std::uint32_t extensionReads = 0;
    };
    // The codes the typeStored calls that follow type by, until the next
    // prepareTyping: the typed forms kept are those of the last codes, and
    // so is what they are made ready as.
    void prepareTyping(const Typing& codes)
    {
        if (!(codes == typing_.codes)) {
            typing_ = readyTyping(codes);
            typedFrom_ = NO_FORM;
        }
    }
    // Types the variants of the count entities from first where they are
    // stored, as setDataType(dataType, axis) of the codes prepared last
    // (prepareTyping) would on each one typed (codes.typed) of each entity
    // taken out, every text typed once where it is in the line, its value
    // not read (Variant::typeText). fits is asked of each entity, with its
    // readings and its count of extension values, whether the check finds
    // nothing in it. True, each slot taking the typed form, when every
    // entity is stored in a slot with its fields within reach, none of the
    // variants to type is typed already, each reading keeps its text and
    // fits says so of each entity; else false, nothing changed. TYPES, when
    // not 0, the variants the caller's codes always type: their tests are
    // then made once, not for each entity.
    template <std::uint32_t TYPES = 0, class Fits>
    bool typeStored(std::size_t first, std::size_t count, Fits&& fits)
    {
        const StoredTyping& typing = typing_;
        if constexpr (TYPES != 0)
            if (typing.toType != TYPES) [[unlikely]]
                return typeStored<0>(first, count, fits);
        const Typing& codes = typing.codes;
        const std::uint32_t toType = TYPES != 0 ? TYPES : typing.toType;
        const std::array<Variant::TextReading, VARIANTS>& how = typing.how;
        if (count == 0)
            return true;
        if (typedForms_.size() < count)
            typedForms_.resize(count);
        // Each slot takes its typed form at once, its form before kept to
        // be put back when a later one refuses.
        const auto refuse = [&](std::size_t typed) {
            for (std::size_t j = 0; j < typed; ++j)
                slots_[first + j].form = typedForms_[j];
            return false;
        };
        // The entities of one line, one after the other, share its fields,
        // asked for once.
        Px11LineStore::Place line = slots_[first].heldLine();
        Px11LineFields fields = lines_.fields(slots_[first].line());
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = slots_[first + i];
            if (slot.flags & WHOLE)
                return refuse(i);
            if (slot.heldLine() != line) {
                line = slot.heldLine();
                fields = lines_.fields(slot.line());
            }
            const Form& form = forms_[slot.form];
            // A second typing would not make the variant again.
            if (form.typedPlaces & toType)
                return refuse(i);
            Codes axes = codes.axis;
            std::uint32_t value = 0;
            #pragma GCC unroll 8
            for (std::size_t k = 0; k < VARIANTS; ++k) {
                if (!((toType >> k) & 1))
                    continue;
                const std::string_view text =
                    ((form.setVariants >> k) & 1) ? fieldOf(fields, slot, k) : std::string_view();
                const Variant::TextTyping typed = Variant::typeText(text, how[k], codes.dataType[k], codes.axis[k]);
                if (!typed.textKept)
                    return refuse(i);
                value |= static_cast<std::uint32_t>(typed.hasValue) << k;
                axes[k] = typed.axis;
            }
            // The extension values as the variants, none typed before;
            // their field walked only when a type reads their texts (a
            // slot's form holds as many values as its field's parts).
            const std::size_t extensionValues = form.extensionValues();
            if (extensionValues > 0) {
                const std::uint32_t extensionToType =
                    typing.extensionToType & ((std::uint32_t{1} << extensionValues) - 1);
                if ((form.typedPlaces >> VARIANTS) & extensionToType)
                    return refuse(i);
                if ((extensionToType & typing.extensionReads)
                    && !typeExtensionParts(form, fieldOf(fields, slot, EXTENSION), extensionToType, codes, axes))
                    return refuse(i);
            }
            if (!fits(StoredReadings{form.setVariants, value}, extensionValues))
                return refuse(i);
            const std::size_t number = typedFormNumber(slot.form, codes, axes);
            if (number > MOST_FORMS)
                return refuse(i);
            typedForms_[i] = slot.form;
            slot.form = static_cast<std::uint8_t>(number);
        }
        return true;
    }

private:
    // The place of the member in the layout's list of its kind.
    template <auto Member, class List>
    static constexpr std::size_t placeOf(const List& list)
    {
        for (std::size_t k = 0; k < list.size(); ++k)
            if (list[k] == Member)
                return k;
        throw "a member of the compact layout";
    }
    // The text of place p's field in the slot's line (not one stored
    // whole), seen until the next line is seen on this thread.
    std::string_view fieldText(const Slot& slot, std::size_t p) const
    {
        return fieldOf(lines_.fields(slot.line()), slot, p);
    }

    void take(const Slot& slot, Entity& entity) const
    {
        if (slot.flags & WHOLE) {
            entity = whole_[static_cast<std::size_t>(slot.lineNumber)];
            return;
        }
        // The entity's line let go of first: the next is then written
        // into its room.
        entity.lineText = SharedText();
        entity.lineText = lines_.line(slot.line());
        entity.crsContextName = SharedText();
        entity.epsgVersion = SharedText();
        entity.lineNumber = slot.lineNumber;
        const Form& form = forms_[slot.form];
        entity.crsContextRef = form.crsContextRef;
        const Px11LineFields fields = lines_.fields(slot.line());
        #pragma GCC unroll 8
        for (std::size_t k = 0; k < VARIANTS; ++k)
            takeVariant(form, k, entity.*Layout::variants[k], fieldOf(fields, slot, k));
        #pragma GCC unroll 8
        for (std::size_t k = 0; k < INTS; ++k)
            if (heldPlace[k] == HELD)
                entity.*Layout::ints[k] = px11IntegerFieldValue(fieldOf(fields, slot, VARIANTS + k));
        if constexpr (HELD != 0)
            for (std::size_t j = 0; j < HELD; ++j)
                entity.*heldInts[j] = slot.ints[j];
        takeExtension(form, entity.*Layout::extension, fieldOf(fields, slot, EXTENSION));
    }

    // Whether the record extension fields are what their field's text
    // makes (REF::fromText, each value typed at most once after), noting in
    // the form how they are made again; the form's extension values as a
    // new form's.
    [[gnu::always_inline]] static bool extensionFrom(const REF& extension, std::string_view text, Form& form)
    {
        form.setExtension(extension.isSet, 0);
        if (!extension.isSet)
            return extension.values.empty();
        return extensionPartsFrom(extension.values, text, form);
    }
    // extensionFrom of fields that are set.
    [[gnu::noinline]] static bool extensionPartsFrom(const std::vector<Variant>& values, std::string_view text,
                                                     Form& form)
    {
        if (values.size() > MOST_EXTENSION_VALUES)
            return false;
        if (extensionAsRead(values, text, form))
            return true;
        std::size_t n = 0;
        bool again = true;
        if (!text.empty())
            forEachTrimmedPart(text, ';', [&](std::string_view part) {
                if (n >= values.size() || !values[n].derivedFrom(part)) {
                    again = false;
                    return false;
                }
                noteVariant(form, VARIANTS + n, values[n]);
                ++n;
                return true;
            });
        form.setExtension(true, n);
        return again && n == values.size();
    }
    // extensionPartsFrom of values as a read leaves them, found without a
    // walk of the text's parts: each set and as read, its text where the
    // last one's ends, with no separator in it and no blank at either end,
    // then the separator (the text's end after the last). False, the form
    // to be made by the walk, for any other. Inline in extensionPartsFrom,
    // its one caller, for every entity parked.
    [[gnu::always_inline]] static bool extensionAsRead(const std::vector<Variant>& values, std::string_view text,
                                                       Form& form)
    {
        const std::size_t n = values.size();
        if (n == 0 || text.empty())
            return false;
        std::size_t at = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Variant& value = values[i];
            const std::string_view part = value.getText();
            const std::size_t m = part.size();
            if (!value.isAsRead() || !value.isSet() || m > text.size() - at
                || (m > 0 && (static_cast<unsigned char>(part[0]) <= 32
                              || static_cast<unsigned char>(part[m - 1]) <= 32))
                || !isPartAt(part, text.data() + at, ';'))
                return false;
            at += m;
            if (i + 1 < n) {
                if (at == text.size() || text[at] != ';')
                    return false;
                ++at;
            }
            noteVariant(form, VARIANTS + i, value);
        }
        if (at != text.size())
            return false;
        form.setExtension(true, n);
        return true;
    }
    // In the form, whether the variant of place k is set, its codes and,
    // when valueKnown, whether it has a value.
    [[gnu::always_inline]] static void noteVariant(Form& form, std::size_t k, const Variant& variant,
                                                   bool valueKnown = false)
    {
        const bool typed = (variant.getDataType() | variant.getAxis()) != 0;
        std::uint8_t state = static_cast<std::uint8_t>((variant.isSet() ? SET : 0) | (typed ? TYPED : 0));
        if (valueKnown)
            state = static_cast<std::uint8_t>(state | VALUE_KNOWN | (typed && variant.hasValue() ? VALUE : 0));
        form.set(k, state, variant.getDataType(), variant.getAxis());
    }
    // The extension values of a slot to type (toType), none typed yet, one
    // of them by a type that reads its text: typed from their parts of
    // their field's text as typeStored types the variants, their axes into
    // axes; false when a text would not be kept or the parts are not the
    // form's.
    [[gnu::noinline]] static bool typeExtensionParts(const Form& form, std::string_view text, std::uint32_t toType,
                                                     const Typing& codes, Codes& axes)
    {
        const std::size_t n = form.extensionValues();
        std::size_t i = 0;
        bool ok = true;
        forEachTrimmedPart(text, ';', [&](std::string_view part) {
            if (i >= n) {
                ok = false;
                return false;
            }
            const std::size_t k = VARIANTS + i;
            if ((toType >> i++) & 1) {
                const std::uint8_t state = form.state(k);
                const Variant::Reading reading =
                    Variant::read((state & SET) ? part : std::string_view(), codes.dataType[k], codes.axis[k]);
                ok = reading.textKept;
                axes[k] = reading.axis;
            }
            return ok;
        });
        return ok && i == n;
    }
    // The record extension fields made again from their field's text.
    static void takeExtension(const Form& form, REF& extension, std::string_view text)
    {
        extension.isSet = form.extensionSet();
        const std::size_t n = form.extensionValues();
        extension.values.resize(n);
        if (n == 0)
            return;
        std::size_t i = 0;
        forEachTrimmedPart(text, ';', [&](std::string_view part) {
            takeVariant(form, VARIANTS + i, extension.values[i], part);
            return ++i < n;
        });
    }
    // What prepareTyping makes ready of codes.
    static StoredTyping readyTyping(const Typing& codes)
    {
        StoredTyping typing;
        typing.codes = codes;
        typing.toType = codes.typed & ((std::uint32_t{1} << VARIANTS) - 1);
        for (std::size_t k = 0; k < VARIANTS; ++k)
            typing.how[k] = Variant::textReadingOf(codes.dataType[k]);
        typing.extensionToType = codes.typed >> VARIANTS;
        for (std::size_t i = 0; i < MOST_EXTENSION_VALUES; ++i)
            if (codes.types(VARIANTS + i) && Variant::readsOtherText(codes.dataType[VARIANTS + i]))
                typing.extensionReads |= std::uint32_t{1} << i;
        return typing;
    }
    // The variant of place k made again from its text as the form keeps it.
    static void takeVariant(const Form& form, std::size_t k, Variant& variant, std::string_view text)
    {
        variant.resetToText(text, (form.state(k) & SET) != 0);
        if (form.state(k) & TYPED)
            variant.setDataType(form.dataType(k), form.axis(k));
    }

    // The number of the form that form number from takes once typed by
    // codes, the axes as read (its typed variants' value left to be read
    // from the text); above MOST_FORMS when no more can be kept. That of
    // the last form typed with its own axes is kept for the codes.
    [[gnu::always_inline]] std::size_t typedFormNumber(std::uint8_t from, const Typing& codes, const Codes& axes)
    {
        const bool asCoded = sameCodes(axes, codes.axis);
        if (asCoded && from == typedFrom_) [[likely]]
            return typedForm_;
        return otherTypedFormNumber(from, codes, axes, asCoded);
    }
    [[gnu::noinline]] std::size_t otherTypedFormNumber(std::uint8_t from, const Typing& codes, const Codes& axes,
                                                       bool asCoded)
    {
        Form form = forms_[from];
        for (std::size_t k = 0; k < TYPED_PLACES; ++k)
            if (codes.types(k) && (codes.dataType[k] != 0 || axes[k] != 0))
                form.set(k, static_cast<std::uint8_t>((form.state(k) | TYPED) & ~(VALUE_KNOWN | VALUE)),
                         codes.dataType[k], axes[k]);
        const std::size_t number = formNumber(form);
        if (asCoded && number <= MOST_FORMS) {
            typedFrom_ = from;
            typedForm_ = static_cast<std::uint16_t>(number);
        }
        return number;
    }
    // The number of the form, kept if new; above MOST_FORMS when no more
    // can be kept.
    [[gnu::always_inline]] std::size_t formNumber(const Form& form)
    {
        // lastForm_ names a kept form whenever one is kept.
        if (!forms_.empty() && forms_[lastForm_] == form) [[likely]]
            return lastForm_;
        return otherFormNumber(form);
    }
    [[gnu::noinline]] std::size_t otherFormNumber(const Form& form)
    {
        // The kept forms' keys first: a file of many forms is not compared
        // word by word with each.
        const std::uint64_t key = form.keyOf();
        for (std::size_t f = 0; f < forms_.size(); ++f)
            if (forms_[f].key == key && forms_[f] == form)
                return lastForm_ = f;
        if (forms_.size() > MOST_FORMS)
            return MOST_FORMS + 1;
        forms_.push_back(form);
        forms_.back().keepDerived();
        return lastForm_ = forms_.size() - 1;
    }

    // Whether the k-th variant is what its field's text makes, noting its
    // state and codes in form: the member a constant, the value's state
    // known or not at compile time.
    template <std::size_t k, bool valueKnown>
    [[gnu::always_inline]] static bool variantMadeAgain(const Entity& entity, std::string_view text, Form& form)
    {
        constexpr auto member = Layout::variants[k];
        const Variant& variant = entity.*member;
        if (!variant.derivedFrom(text))
            return false;
        noteVariant(form, k, variant, valueKnown);
        return true;
    }
    // Whether the fields of the places (field(p)) make the entity again,
    // noting in form of each variant whether it is set and its data type
    // and axis, and whether it has a value where that is known (else
    // typedValueAt reads it from the text; an untyped variant has none),
    // and how its record extension fields are made. The entity's slotted.
    template <bool valueKnown, class Field>
    [[gnu::flatten]] static bool makesAgain(const Entity& entity, const Field& field, Form& form)
    {
        form.crsContextRef = entity.crsContextRef;
        if (![&]<std::size_t... K>(std::index_sequence<K...>) {
                return (variantMadeAgain<K, valueKnown>(entity, field(K), form) && ...);
            }(std::make_index_sequence<VARIANTS>()))
            return false;
        // A held integer's value is the slot's, whatever its field.
        #pragma GCC unroll 8
        for (std::size_t k = 0; k < INTS; ++k)
            if (heldPlace[k] == HELD && px11IntegerFieldValue(field(VARIANTS + k)) != entity.*Layout::ints[k])
                return false;
        return extensionFrom(entity.*Layout::extension, field(EXTENSION), form);
    }
    // Whether a slot can hold the entity, of no CRS context name or EPSG
    // version.
    static bool slotted(const Entity& entity) { return entity.crsContextName.empty() && entity.epsgVersion.empty(); }

    // Into slot, or whole when a slot would not make it again: of its line
    // stored, the entry whose fields make it again, tried first after the
    // last entity's entry when the line is the last one's, the slot's own
    // when it is the slot's. slot keeps its line when the entity's is the
    // same (no count changed), and is left as it was when storing throws.
    template <class From>
    void encode(From&& entity, Slot& slot)
    {
        Form form;
        Px11LineStore::Place line = Px11LineStore::EMPTY;
        std::size_t entry = 0;
        bool again = slotted(entity);
        if (again) {
            // A line not stored yet is cut here, and stored only when a slot
            // makes the entity again.
            const std::string_view text = entity.lineText.view();
            const bool stored = lines_.knownPlace(text, line);
            thread_local std::vector<FieldSpan> spans;
            if (!stored)
                FieldSplit::split(text, spans);
            const Px11LineFields fields = stored ? lines_.fields(line) : Px11LineFields(text, spans.data(), spans.size());
            std::size_t entries = 1;
            if constexpr (GROUP > 0)
                entries = fields.size() <= LAST_PLACED ? 1 : (fields.size() - LAST_PLACED) / GROUP + 1;
            entries = std::min(entries, LAST_ENTRY + 1);
            const std::size_t first = !stored                                   ? 0
                                    : !(slot.flags & WHOLE) && slot.line() == line ? slot.entry
                                    : line == lastLine_                          ? lastEntry_ + std::size_t{1}
                                                                                 : 0;
            const auto makesEntry = [&](std::size_t e) {
                entry = e;
                form = Form();
                return makesAgain<false>(entity, [&](std::size_t p) { return fields[fieldNumber(p, e)]; }, form);
            };
            again = first < entries && makesEntry(first);
            for (std::size_t e = 0; e < entries && !again; ++e)
                again = e != first && makesEntry(e);
            if (again && !stored)
                line = lines_.add(text);
        }
        fill(std::forward<From>(entity), slot, again, form, line, entry);
    }
    // encode into a new slot of an entity of the given entry of its line,
    // whose fields, as the line's cut gives them, are given; line as
    // push_back takes it.
    template <class From>
    void encodeGiven(From&& entity, Slot& slot, const Fields& given, std::size_t entry, Px11LineStore::Place& line)
    {
        // The cut gives no fields of a line past its limit.
        if (entity.lineText.view().size() > FieldSplit::MAX_LINE_BYTES) {
            encode(std::forward<From>(entity), slot);
            return;
        }
        Form form;
        const bool again = slotted(entity) && entry <= LAST_ENTRY
                        && makesAgain<true>(entity, [&](std::size_t p) { return given[firstField(p)]; }, form);
        if (again && line == Px11LineStore::EMPTY)
            line = lines_.add(entity.lineText);
        fill(std::forward<From>(entity), slot, again, form, again ? line : Px11LineStore::EMPTY, entry);
    }
    // The entity into slot, of its line stored at line and its entry, in
    // the form given when again says a slot makes it again and the form is
    // kept; else whole.
    template <class From>
    void fill(From&& entity, Slot& slot, bool again, const Form& form, Px11LineStore::Place line, std::size_t entry)
    {
        const std::size_t number = again ? formNumber(form) : MOST_FORMS + 1;
        if (number > MOST_FORMS) {
            storeWhole(std::forward<From>(entity), slot);
            return;
        }
        slot.setLine(line);
        slot.lineNumber = entity.lineNumber;
        if constexpr (HELD != 0)
            for (std::size_t j = 0; j < HELD; ++j)
                slot.ints[j] = entity.*heldInts[j];
        slot.form = static_cast<std::uint8_t>(number);
        slot.flags = 0;
        slot.entry = static_cast<std::uint8_t>(entry);
        lastLine_ = line;
        lastEntry_ = slot.entry;
    }
    // The entity stored whole, slot naming it.
    template <class From>
    void storeWhole(From&& entity, Slot& slot)
    {
        const auto place = static_cast<std::int32_t>(whole_.size());
        whole_.push_back(std::forward<From>(entity));
        slot = Slot();
        slot.flags = WHOLE;
        slot.lineNumber = place;
    }
    template <class From>
    void pushEncoded(From&& entity)
    {
        Slot slot;
        encode(std::forward<From>(entity), slot);
        slots_.push_back(std::move(slot));
    }

    Px11SlotChunks<Slot> slots_;
    // The entities stored whole, in the order they came; one replaced or
    // erased stays until the list is cleared.
    std::vector<Entity> whole_;
    // The lines of the entities in slots.
    Px11LineStore lines_;
    std::vector<Form> forms_;
    std::size_t lastForm_ = 0;
    // The codes of the last typing in place as made ready, the last form
    // typed by them with its axes as coded and the one it gave; and room for the forms
    // of the entities being typed.
    static constexpr std::uint16_t NO_FORM = 0xFFFF;
    StoredTyping typing_ = readyTyping(Typing());
    std::uint16_t typedFrom_ = NO_FORM;
    std::uint16_t typedForm_ = 0;
    std::vector<std::uint8_t> typedForms_;
    // The line and entry of the last entity encoded: the next entity of the
    // same line is most likely the next entry's.
    Px11LineStore::Place lastLine_ = Px11LineStore::EMPTY;
    std::uint8_t lastEntry_ = 0;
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

// The integer member of the i-th entity of a header list; the data type
// of its variant member and whether that has a value: as stored, without
// the entity taken out of a compact list.
template <auto Member, class List>
std::int32_t px11IntegerAt(const List& list, std::size_t i)
{
    if constexpr (Px11Compact<typename List::value_type>)
        return list.template integerAt<Member>(i);
    else
        return list[i].*Member;
}
template <auto Member, class List>
Px11TypedValue px11TypedValueAt(const List& list, std::size_t i)
{
    if constexpr (Px11Compact<typename List::value_type>)
        return list.template typedValueAt<Member>(i);
    else
        return {(list[i].*Member).getDataType(), (list[i].*Member).hasValue()};
}
template <class List>
std::int32_t px11LineNumberAt(const List& list, std::size_t i)
{
    if constexpr (Px11Compact<typename List::value_type>)
        return list.lineNumber(i);
    else
        return list[i].lineNumber;
}

}  // namespace Domain::Px11

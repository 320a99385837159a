#pragma once

// The tables of the reference and variant registries, keyed by 32-bit
// reference numbers. The numbers a header defines are small, and every
// data record looks several of them up: a key from 0 to DENSE_KEYS - 1 is
// found by its index in a flat array grown on its first use, any other key
// (negative, the blank number, a large one) in a map beside it. Lookups of
// a missing key cost the same index or an empty-map test.

#include "px/values/RefType.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Domain {

inline constexpr std::int32_t PX_DENSE_KEYS = 1 << 12;

// Key to value; a later store of a key replaces its value.
template <class Value>
class PxKeyTable {
public:
    const Value* find(std::int32_t key) const
    {
        if (static_cast<std::uint32_t>(key) < dense_.size()) {
            const Slot& slot = dense_[static_cast<std::size_t>(key)];
            return slot.set ? &slot.value : nullptr;
        }
        if (sparse_.empty())
            return nullptr;
        const auto it = sparse_.find(key);
        return it == sparse_.end() ? nullptr : &it->second;
    }
    // The value of the key, made (value-initialised) when missing.
    Value& operator[](std::int32_t key)
    {
        if (key >= 0 && key < PX_DENSE_KEYS) {
            const auto index = static_cast<std::size_t>(key);
            if (index >= dense_.size())
                dense_.resize(std::min<std::size_t>(PX_DENSE_KEYS, std::max<std::size_t>(index + 1, 2 * dense_.size())));
            Slot& slot = dense_[index];
            if (!slot.set) {
                slot.set = true;
                ++count_;
            }
            return slot.value;
        }
        const auto [it, added] = sparse_.try_emplace(key);
        count_ += added ? 1 : 0;
        return it->second;
    }
    Value valueOr(std::int32_t key, const Value& fallback) const
    {
        const Value* found = find(key);
        return found ? *found : fallback;
    }
    std::size_t size() const { return count_; }

private:
    struct Slot {
        Value value{};
        bool set = false;
    };
    std::vector<Slot> dense_;
    std::map<std::int32_t, Value> sparse_;
    std::size_t count_ = 0;
};

// A set of 32-bit numbers: a bit per number below PX_DENSE_NUMBERS (the
// bits grown as the numbers come, at most 128 KiB), a set for the others.
inline constexpr std::int32_t PX_DENSE_NUMBERS = 1 << 20;
class PxNumberSet {
public:
    // A number of the dense range is never among the others.
    bool contains(std::int32_t number) const
    {
        return holdsDense(number) || (!others_.empty() && others_.count(number) != 0);
    }
    // True when the number is a dense key the set holds; false tells
    // nothing of the other numbers.
    bool holdsDense(std::int32_t number) const
    {
        const auto n = static_cast<std::uint32_t>(number);
        return n < bits_.size() * 64 && ((bits_[n >> 6] >> (n & 63)) & 1) != 0;
    }
    void insert(std::int32_t number)
    {
        if (number >= 0 && number < PX_DENSE_NUMBERS) {
            const auto n = static_cast<std::uint32_t>(number);
            if ((n >> 6) >= bits_.size())
                bits_.resize(std::min<std::size_t>(PX_DENSE_NUMBERS / 64,
                                                   std::max<std::size_t>((n >> 6) + 1, 2 * bits_.size())));
            std::uint64_t& word = bits_[n >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (n & 63);
            count_ += (word & bit) == 0 ? 1 : 0;
            word |= bit;
            return;
        }
        count_ += others_.insert(number).second ? 1 : 0;
    }
    std::size_t size() const { return count_; }

private:
    std::vector<std::uint64_t> bits_;
    std::set<std::int32_t> others_;
    std::size_t count_ = 0;
};

// A set of texts (object names), added by the header and looked up by
// many records: few, kept in one block sorted by length, then by their
// characters, so that most comparisons stop at the length.
class PxNameSet {
public:
    bool contains(std::string_view name) const
    {
        const auto it = std::lower_bound(names_.begin(), names_.end(), name, shorterOrBefore);
        return it != names_.end() && *it == name;
    }
    void insert(std::string_view name)
    {
        const auto it = std::lower_bound(names_.begin(), names_.end(), name, shorterOrBefore);
        if (it == names_.end() || *it != name)
            names_.emplace(it, name);
    }
    std::size_t size() const { return names_.size(); }

private:
    static bool shorterOrBefore(std::string_view a, std::string_view b)
    {
        return a.size() != b.size() ? a.size() < b.size() : a.compare(b) < 0;
    }

    std::vector<std::string> names_;
};

// One set per reference type: the codes of RefType.h in a flat array, any
// other type in a map beside it.
template <class Set>
class PxSetsByRefType {
public:
    // The set of a type below the last code, or null.
    const Set* findDense(std::int32_t type) const
    {
        return static_cast<std::uint32_t>(type) < dense_.size() ? &dense_[static_cast<std::size_t>(type)] : nullptr;
    }
    // The set of the type, or null for a type beyond the codes with none.
    const Set* find(std::int32_t type) const
    {
        if (const Set* set = findDense(type))
            return set;
        const auto it = other_.find(type);
        return it == other_.end() ? nullptr : &it->second;
    }
    // The set of the type, made empty on first use.
    Set& at(std::int32_t type)
    {
        if (static_cast<std::uint32_t>(type) < dense_.size())
            return dense_[static_cast<std::size_t>(type)];
        return other_[type];
    }
    // The entries of all sets.
    std::size_t entryCount() const
    {
        std::size_t count = 0;
        for (const Set& set : dense_)
            count += set.size();
        for (const auto& [type, set] : other_)
            count += set.size();
        return count;
    }

private:
    std::vector<Set> dense_ = std::vector<Set>(Px11::VERREF + 1);
    std::map<std::int32_t, Set> other_;
};

}  // namespace Domain

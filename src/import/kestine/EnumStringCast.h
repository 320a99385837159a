#pragma once

// A one-way vocabulary from the words a foreign settings file stores to the
// values of one enumeration: each value has one word, matched exactly (case
// and blanks count, nothing is trimmed); a word no entry holds gives the
// default value. Filled once, then only read.

#include <map>
#include <string>
#include <string_view>

template <class E>
class EnumStringCast {
public:
    // The default value and its word (kept, not used for decoding).
    void setDefault(E value, std::string text)
    {
        defaultValue_ = value;
        defaultText_ = std::move(text);
    }
    // Adds the entry unless the value has one already: the first word given
    // for a value stays.
    void add(E value, std::string text) { entries_.try_emplace(value, std::move(text)); }

    // The value of the first entry, by ascending value, whose word equals
    // text; the default value when none does.
    E toEnum(std::string_view text) const
    {
        for (const auto& [value, word] : entries_)
            if (word == text)
                return value;
        return defaultValue_;
    }

    E defaultValue() const { return defaultValue_; }
    const std::string& defaultText() const { return defaultText_; }
    const std::map<E, std::string>& entries() const { return entries_; }

private:
    std::map<E, std::string> entries_;
    std::string defaultText_;
    E defaultValue_{};
};

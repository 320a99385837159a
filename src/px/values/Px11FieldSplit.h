#pragma once

// The one cut of a P1/11-family line into its field texts, which the
// records, the compact header lists and the reader all take:
// - a comma always ends a field; the text after the last comma is the last
//   field, so a line of n commas has n + 1 fields (an empty line one);
// - blanks (' ', nothing else) at both ends of a field are not part of it,
//   nor line feeds and carriage returns at the end of the last field;
// - a field that reaches MAX_FIELD_BYTES ends the cut: it keeps its first
//   MAX_FIELD_BYTES bytes (trimmed as a last field), every later field is
//   empty, and the cut says so;
// - no other byte is special (tabs, quotes, ':' ';' '&' stay in the field).
// Offsets count bytes of the text cut; the texts are 8-bit, as read or
// converted by the caller. A plain line (printable ASCII and blanks, within
// the limits) is cut in one pass a block at a time, its fields trimmed
// afterwards only where the line holds a blank: the general cut would give
// it the same spans.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Domain::Px11 {

struct FieldSpan {
    // Made unset, so that room for the spans of a line costs nothing until
    // the cut writes into it.
    FieldSpan() {}  // NOLINT(cppcoreguidelines-pro-type-member-init)
    FieldSpan(std::uint32_t offset_, std::uint32_t length_) : offset(offset_), length(length_) {}
    std::uint32_t offset;
    std::uint32_t length;
    bool operator==(const FieldSpan& other) const { return offset == other.offset && length == other.length; }
};

// The spans of a line's cut in room kept from line to line: a cut into it
// writes its spans where the last line's were, making no room for a line
// no longer than one before.
class FieldSpans {
public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::size_t capacity() const { return room_.capacity(); }
    const FieldSpan* data() const { return room_.data(); }
    const FieldSpan& operator[](std::size_t i) const { return room_[i]; }
    FieldSpan* begin() { return room_.data(); }
    FieldSpan* end() { return room_.data() + count_; }
    void clear() { count_ = 0; }
    void push_back(FieldSpan span)
    {
        if (count_ == room_.size())
            room_.push_back(span);
        else
            room_[count_] = span;
        ++count_;
    }

private:
    friend class FieldSplit;
    std::vector<FieldSpan> room_;  // count_ spans, then room
    std::size_t count_ = 0;
};

class FieldSplit {
public:
    static constexpr std::size_t MAX_LINE_BYTES = 204800;
    static constexpr std::size_t MAX_FIELD_BYTES = 20478;

    // The reserved characters of a text as the bits of
    // PxRecordField::forbiddenCharacters: 1 ':', 2 ';', 4 '&'.
    static unsigned reservedCharacters(std::string_view text);

    // The cut of a plain line into spans, with the reserved characters it
    // holds; false, with no spans, for a line not plain or longer than
    // MAX_LINE_BYTES.
    static bool splitPlain(std::string_view text, std::vector<FieldSpan>& spans, unsigned& reserved);
    static bool splitPlain(std::string_view text, FieldSpans& spans, unsigned& reserved);
    // The cut of any text into spans (replacing them); true when a field
    // reached the limit and the rest of the text was lost. A text longer
    // than MAX_LINE_BYTES is not cut: no spans, and true.
    static bool split(std::string_view text, std::vector<FieldSpan>& spans);
    // split for a text splitPlain has refused: the general cut only.
    static bool splitTrimmed(std::string_view text, std::vector<FieldSpan>& spans);
    static bool splitTrimmed(std::string_view text, FieldSpans& spans);
    // The texts of fields 1 .. last of the text into fields[1] ..
    // fields[last] (fields[0] untouched), as views into it; those the text
    // lacks are empty. Returns the number of fields the text has, or
    // last + 1 when it has more.
    // A text of printable ASCII bytes but blanks is cut here at its commas,
    // a byte at a time: the short runs of fields read again from a line.
    static std::size_t fields(std::string_view text, std::string_view* fields, std::size_t last)
    {
        bool plain = false;
        return fieldsOf(text, fields, last, [](unsigned char c) { return c > ' ' && c < 0x80; }, plain);
    }
    // fields, told whether every byte but the commas is one accept takes
    // (accept takes no byte a plain line lacks: no blank, none below or
    // above printable ASCII): such a text is cut at its commas in the same
    // pass, any other by the general cut.
    template <class Accept>
    static std::size_t fieldsOf(std::string_view text, std::string_view* fields, std::size_t last, Accept&& accept,
                                bool& accepted)
    {
        const char* const end = text.data() + text.size();
        const char* start = text.data();
        std::size_t n = 0;
        accepted = false;
        if (text.size() >= MAX_FIELD_BYTES)
            return trimmedFields(text, fields, last);
        for (const char* p = start; p < end; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == ',') {
                if (++n > last) {
                    accepted = true;
                    return last + 1;
                }
                fields[n] = std::string_view(start, static_cast<std::size_t>(p - start));
                start = p + 1;
            } else if (!accept(c)) {
                return trimmedFields(text, fields, last);
            }
        }
        if (++n <= last)
            fields[n] = std::string_view(start, static_cast<std::size_t>(end - start));
        for (std::size_t i = n + 1; i <= last; ++i)
            fields[i] = std::string_view();
        accepted = true;
        return n;
    }

private:
    // fields by the general cut.
    static std::size_t trimmedFields(std::string_view text, std::string_view* fields, std::size_t last);
};

}  // namespace Domain::Px11

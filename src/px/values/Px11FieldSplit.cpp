#include "px/values/Px11FieldSplit.h"

#include "px/values/PxByteWords.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "px/values/PxSimd.h"

namespace Domain::Px11 {

namespace {

// The bytes of text from `from` on, eight at most (fewer at its end), that
// equal c: the high bit of each such byte, in the word's own byte order
// (exact: no carry crosses a byte).
std::uint64_t bytesEqual(std::string_view text, std::size_t from, char c)
{
    std::uint64_t word = 0;
    if (text.size() - from >= 8)
        std::memcpy(&word, text.data() + from, 8);
    else
        std::memcpy(&word, text.data() + from, text.size() - from);
    return pxBytesEqualTo(word, c);
}

// The byte of the lowest address among the bytes a mask of high bits
// marks, taken off the mask; the mask must not be empty.
int takeFirstByte(std::uint64_t& mask)
{
    if constexpr (std::endian::native == std::endian::big) {
        const int bit = 63 - std::countl_zero(mask);
        mask &= ~(std::uint64_t{1} << bit);
        return (63 - bit) / 8;
    } else {
        const int byte = std::countr_zero(mask) / 8;
        mask &= mask - 1;
        return byte;
    }
}

// The commas of a text in order, eight bytes at a time.
class CommaScanner {
public:
    explicit CommaScanner(std::string_view text) : text_(text), mask_(text.empty() ? 0 : bytesEqual(text, 0, ',')) {}
    // The next comma, or nullptr after the last.
    const char* next()
    {
        while (mask_ == 0) {
            from_ += 8;
            if (from_ >= text_.size())
                return nullptr;
            mask_ = bytesEqual(text_, from_, ',');
        }
        return text_.data() + from_ + static_cast<std::size_t>(takeFirstByte(mask_));
    }

private:
    std::string_view text_;
    std::size_t from_ = 0;
    std::uint64_t mask_;
};

// The blocks of a line, scanned one after the other: the commas of each,
// and over all of them whether a byte below '!' or above ASCII was among
// them and, when Reserved, the reserved characters. A mask marks bytes of
// a block; its bits say nothing else.
#if MARVOLEN_PX_SSE2
template <bool Reserved>
class LineBlocks {
public:
    // Two registers a block: half the rounds of the loop.
    static constexpr std::size_t WIDTH = 32;
    using Mask = std::uint32_t;

    Mask scan(const char* block)
    {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16));
        const auto either = [low, high](char c) {
            const __m128i bytes = _mm_set1_epi8(c);
            return _mm_or_si128(_mm_cmpeq_epi8(low, bytes), _mm_cmpeq_epi8(high, bytes));
        };
        least_ = _mm_min_epu8(_mm_min_epu8(least_, low), high);
        most_ = _mm_max_epu8(_mm_max_epu8(most_, low), high);
        if constexpr (Reserved) {
            colons_ = _mm_or_si128(colons_, either(':'));
            semicolons_ = _mm_or_si128(semicolons_, either(';'));
            ampersands_ = _mm_or_si128(ampersands_, either('&'));
        }
        const __m128i comma = _mm_set1_epi8(',');
        const auto lowCommas = static_cast<Mask>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, comma)));
        const auto highCommas = static_cast<Mask>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, comma)));
        return lowCommas | (highCommas << 16);
    }
    // The offset in its block of the first byte marked, taken off the mask;
    // the mask must not be empty.
    static std::size_t takeFirstByte(Mask& mask)
    {
        const auto byte = static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
        return byte;
    }
    // The mask without the marks of the block's first n bytes (n below WIDTH).
    static Mask withoutFirstBytes(Mask mask, std::size_t n) { return mask & (~Mask{0} << n); }
    // A byte above ASCII (the most of its lane has its high bit set) or
    // below ' ' (the least of its lane is then; never above ASCII).
    bool notPlain() const
    {
        return _mm_movemask_epi8(_mm_or_si128(most_, _mm_cmpgt_epi8(_mm_set1_epi8(' '), least_))) != 0;
    }
    // A blank among bytes none of which is below it: the least of a lane
    // is then below '!'. Told from the lanes kept for notPlain, at no
    // cost a block.
    bool blanks() const { return _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8('!'), least_)) != 0; }
    // As the bits of PxRecordField::forbiddenCharacters: 1 ':', 2 ';', 4 '&'.
    unsigned reserved() const
    {
        const int colons = _mm_movemask_epi8(colons_);
        const int semicolons = _mm_movemask_epi8(semicolons_);
        const int ampersands = _mm_movemask_epi8(ampersands_);
        // Most lines hold none.
        if ((colons | semicolons | ampersands) == 0)
            return 0;
        return (colons != 0 ? 1u : 0u) | (semicolons != 0 ? 2u : 0u) | (ampersands != 0 ? 4u : 0u);
    }

private:
    // The least and the most byte seen in each lane, and '!' and 0.
    __m128i least_ = _mm_set1_epi8('!');
    __m128i most_ = _mm_setzero_si128();
    __m128i colons_ = _mm_setzero_si128();
    __m128i semicolons_ = _mm_setzero_si128();
    __m128i ampersands_ = _mm_setzero_si128();
};
#else
template <bool Reserved>
class LineBlocks {
public:
    static constexpr std::size_t WIDTH = 8;
    using Mask = std::uint64_t;  // the high bit of each byte marked

    Mask scan(const char* block)
    {
        constexpr std::uint64_t BELOW_NOT_PLAIN = 0x2020202020202020ULL;  // every byte ' '
        std::uint64_t word;
        std::memcpy(&word, block, 8);
        // A byte below ' ' or above ASCII sets a high bit here (which one
        // is not exact; whether one is, is).
        notPlain_ |= ((word - BELOW_NOT_PLAIN) & ~word) | word;
        blanks_ |= pxBytesEqualTo(word, ' ');
        if constexpr (Reserved) {
            colons_ |= pxBytesEqualTo(word, ':');
            semicolons_ |= pxBytesEqualTo(word, ';');
            ampersands_ |= pxBytesEqualTo(word, '&');
        }
        return pxBytesEqualTo(word, ',');
    }
    static std::size_t takeFirstByte(Mask& mask) { return static_cast<std::size_t>(Px11::takeFirstByte(mask)); }
    static Mask withoutFirstBytes(Mask mask, std::size_t n)
    {
        if constexpr (std::endian::native == std::endian::big)
            return mask & (~Mask{0} >> (8 * n));
        else
            return mask & (~Mask{0} << (8 * n));
    }
    bool notPlain() const { return (notPlain_ & HIGH_BITS) != 0; }
    bool blanks() const { return blanks_ != 0; }
    unsigned reserved() const
    {
        return (colons_ != 0 ? 1u : 0u) | (semicolons_ != 0 ? 2u : 0u) | (ampersands_ != 0 ? 4u : 0u);
    }

private:
    static constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;
    std::uint64_t notPlain_ = 0;
    std::uint64_t blanks_ = 0;
    std::uint64_t colons_ = 0;
    std::uint64_t semicolons_ = 0;
    std::uint64_t ampersands_ = 0;
};
#endif

// The general cut: field(offset, length) for each field in turn, until it
// returns false; for a field cut at the limit, then rest(count) with the
// number of fields after it. True when a field was cut.
template <class Field, class Rest>
bool cutFields(std::string_view s, Field&& field, Rest&& rest)
{
    const char* const end = s.data() + s.size();
    const char* p = s.data();
    // Each field starts after the comma before it and blanks are not
    // commas, so the commas come in line order.
    CommaScanner commas(s);
    for (;;) {
        while (p < end && *p == ' ')
            ++p;
        const char* comma = commas.next();
        const char* stop = comma ? comma : end;
        const bool cut = static_cast<std::size_t>(stop - p) >= FieldSplit::MAX_FIELD_BYTES;
        if (cut)
            stop = p + FieldSplit::MAX_FIELD_BYTES;
        const bool last = cut || !comma;
        // Fixed-width texts end in runs of blanks: eight at a time first.
        for (std::uint64_t word; stop - p >= 8; stop -= 8) {
            std::memcpy(&word, stop - 8, 8);
            if (word != 0x2020202020202020ULL)
                break;
        }
        while (stop > p && (stop[-1] == ' ' || (last && (stop[-1] == '\n' || stop[-1] == '\r'))))
            --stop;
        const bool more = field(static_cast<std::size_t>(p - s.data()), static_cast<std::size_t>(stop - p));
        if (cut) {
            // The rest of the line is lost.
            rest(static_cast<std::size_t>(std::count(comma ? comma : end, end, ',')));
            return true;
        }
        if (last || !more)
            return false;
        p = comma + 1;
    }
}

}  // namespace

unsigned FieldSplit::reservedCharacters(std::string_view text)
{
    const auto has = [text](char c) { return std::memchr(text.data(), c, text.size()) != nullptr; };
    if (text.empty())
        return 0;
    return (has(':') ? 1u : 0u) | (has(';') ? 2u : 0u) | (has('&') ? 4u : 0u);
}

namespace {

// The spans of a line holding blanks trimmed where a field begins or ends
// with one, as the general cut trims them: a field of blanks alone is
// empty where its comma is (the line's end for the last).
void trimEdges(const char* data, FieldSpan* spans, FieldSpan* end)
{
    for (FieldSpan* span = spans; span != end; ++span) {
        std::uint32_t offset = span->offset;
        std::uint32_t stop = offset + span->length;
        // Most fields have no blank at an edge: two bytes looked at.
        if (offset == stop || (data[offset] != ' ' && data[stop - 1] != ' '))
            continue;
        while (offset < stop && data[offset] == ' ')
            ++offset;
        while (stop > offset && data[stop - 1] == ' ')
            --stop;
        *span = {offset, stop - offset};
    }
}

#if MARVOLEN_PX_SSE2
// Whether a field of the line holding blanks may begin or end with one: a
// blank at the line's start or end, or beside a comma, sixteen pairs of
// bytes a step (the last step overlapping the one before). Most such
// lines have their blanks inside texts and need no trim.
bool blankAtAnEdge(const char* data, std::size_t size)
{
    if (data[0] == ' ' || data[size - 1] == ' ')
        return true;
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i comma = _mm_set1_epi8(',');
    const auto pairs = [&](const char* at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        const __m128i edges = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(x, comma), _mm_cmpeq_epi8(y, blank)),
                                           _mm_and_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(y, comma)));
        return _mm_movemask_epi8(edges) != 0;
    };
    if (size < 17) {
        for (std::size_t i = 0; i + 1 < size; ++i)
            if ((data[i] == ',' && data[i + 1] == ' ') || (data[i] == ' ' && data[i + 1] == ','))
                return true;
        return false;
    }
    std::size_t i = 0;
    for (; i + 17 <= size; i += 16)
        if (pairs(data + i))
            return true;
    return i + 1 < size && pairs(data + size - 17);
}
#endif

// One pass over the line, a block at a time (the last bytes as the last
// block of the line, a line shorter than a block made one with letters),
// notes the commas, the reserved characters (when Reserved), whether it
// holds a blank and the bytes that make a line not plain: control bytes
// and those above ASCII (the line end too, which the general cut trims).
// The spans are written into room for as many fields as the line has
// bytes and one, then cut to the fields found; those of a line with blanks
// are trimmed at their edges after the cut, where one may begin or end
// with a blank. Returns their count; 0 for a line not plain or too long.
template <bool Reserved>
std::size_t cutPlain(std::string_view text, std::vector<FieldSpan>& room, unsigned* reserved)
{
    using Blocks = LineBlocks<Reserved>;
    constexpr std::size_t WIDTH = Blocks::WIDTH;
    constexpr std::size_t MAX_LINE_BYTES = FieldSplit::MAX_LINE_BYTES;
    constexpr std::size_t MAX_FIELD_BYTES = FieldSplit::MAX_FIELD_BYTES;
    const char* const data = text.data();
    const std::size_t size = text.size();
    if (size > MAX_LINE_BYTES)
        return 0;
    // The room only grows: most lines fit in what an earlier one made.
    if (room.size() <= size)
        room.resize(size + 1);
    FieldSpan* const spans = room.data();
    FieldSpan* out = spans;
    std::uint32_t start = 0;
    Blocks blocks;
    const auto note = [&](typename Blocks::Mask commas, std::size_t from) {
        while (commas != 0) {
            const auto at = static_cast<std::uint32_t>(from + Blocks::takeFirstByte(commas));
            *out++ = {start, at - start};
            start = at + 1;
        }
    };
    std::size_t from = 0;
    for (; from + WIDTH <= size; from += WIDTH)
        note(blocks.scan(data + from), from);
    if (from < size) {
        if (size >= WIDTH) {
            // Its first bytes were scanned already: their commas are not
            // noted twice.
            const std::size_t last = size - WIDTH;
            note(Blocks::withoutFirstBytes(blocks.scan(data + last), from - last), last);
        } else {
            char block[WIDTH];
            std::memset(block, 'a', WIDTH);
            std::memcpy(block, data, size);
            note(blocks.scan(block), 0);
        }
    }
    const auto stop = static_cast<std::uint32_t>(size);
    *out++ = {start, stop - start};
    // No field of a line shorter than the field limit reaches it.
    const bool longField = size >= MAX_FIELD_BYTES
        && std::any_of(spans, out, [](FieldSpan span) { return span.length >= MAX_FIELD_BYTES; });
    if (blocks.notPlain() || longField)
        return 0;
#if MARVOLEN_PX_SSE2
    if (blocks.blanks() && blankAtAnEdge(data, size))
#else
    if (blocks.blanks())
#endif
        trimEdges(data, spans, out);
    if constexpr (Reserved)
        *reserved = blocks.reserved();
    return static_cast<std::size_t>(out - spans);
}

// The general cut into spans (a vector or FieldSpans), replacing them.
template <class Spans>
bool cutTrimmed(std::string_view text, Spans& spans)
{
    spans.clear();
    if (text.size() > FieldSplit::MAX_LINE_BYTES)
        return true;
    return cutFields(
        text,
        [&spans](std::size_t offset, std::size_t length) {
            spans.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
            return true;
        },
        [&spans](std::size_t count) {
            for (; count != 0; --count)
                spans.push_back({0, 0});
        });
}

}  // namespace

bool FieldSplit::splitPlain(std::string_view text, std::vector<FieldSpan>& spans, unsigned& reserved)
{
    spans.resize(cutPlain<true>(text, spans, &reserved));
    return !spans.empty();
}

bool FieldSplit::splitPlain(std::string_view text, FieldSpans& spans, unsigned& reserved)
{
    spans.count_ = cutPlain<true>(text, spans.room_, &reserved);
    return spans.count_ != 0;
}

bool FieldSplit::split(std::string_view text, std::vector<FieldSpan>& spans)
{
    spans.resize(cutPlain<false>(text, spans, nullptr));
    return spans.empty() && splitTrimmed(text, spans);
}

bool FieldSplit::splitTrimmed(std::string_view text, std::vector<FieldSpan>& spans)
{
    return cutTrimmed(text, spans);
}

bool FieldSplit::splitTrimmed(std::string_view text, FieldSpans& spans)
{
    return cutTrimmed(text, spans);
}

std::size_t FieldSplit::trimmedFields(std::string_view text, std::string_view* fields, std::size_t last)
{
    const char* const begin = text.data();
    // The fields cut, and those lost after a field cut at the limit.
    std::size_t cut = 0;
    std::size_t lost = 0;
    cutFields(
        text,
        [&](std::size_t offset, std::size_t length) {
            if (++cut <= last)
                fields[cut] = std::string_view(begin + offset, length);
            return cut <= last;
        },
        [&lost](std::size_t count) { lost = count; });
    for (std::size_t n = cut + 1; n <= last; ++n)
        fields[n] = std::string_view();
    return std::min(cut + lost, last + 1);
}

}  // namespace Domain::Px11

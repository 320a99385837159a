#include "px/header/Px11LineStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "px/values/PxSimd.h"

namespace Domain::Px11 {

namespace {

// The characters a nibble stands for, each its own low four bits: the
// digits and *+,-. ; ESCAPE stands for any other character, whose byte
// follows the nibbles of its eight.
constexpr std::uint8_t ESCAPE = 15;
// A comma's nibble: a comma is never escaped.
constexpr std::uint8_t COMMA = ',' & 15;

constexpr std::uint64_t BYTES_01 = 0x0101010101010101ULL;
// Eight or four bytes as one number, the first the lowest, and back.
template <typename Word>
Word littleEndian(Word w)
{
    if constexpr (std::endian::native == std::endian::little) {
        return w;
    } else {
        Word swapped = 0;
        for (unsigned k = 0; k < sizeof(Word); ++k, w >>= 8)
            swapped = static_cast<Word>(swapped << 8 | (w & 0xFFu));
        return swapped;
    }
}
std::uint64_t loadEight(const unsigned char* in)
{
    std::uint64_t w = 0;
    std::memcpy(&w, in, 8);
    return littleEndian(w);
}
#if MARVOLEN_PX_SSE2
// Of sixteen characters, all ones in the bytes of those a nibble stands
// for: those from '*' to '9' but '/'.
[[gnu::always_inline]] inline __m128i plainOfSixteen(__m128i x)
{
    // '*' to '9' moved to the sixteen least signed bytes.
    const __m128i moved = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - '*')));
    return _mm_andnot_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('/')),
                            _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(0x80 + 16)), moved));
}
// Sixteen codes, a nibble a byte, as a pair in each 16-bit lane (first the
// low byte): first << 4 | second in its low byte.
[[gnu::always_inline]] inline __m128i pairsOfSixteen(__m128i codes)
{
    return _mm_and_si128(_mm_or_si128(_mm_slli_epi16(codes, 4), _mm_srli_epi16(codes, 8)), _mm_set1_epi16(0x00FF));
}
// The codes of sixteen characters, a byte each: a plain one's its low
// nibble, any other's ESCAPE.
[[gnu::always_inline]] inline __m128i codesOfSixteen(__m128i x, __m128i plain)
{
    const __m128i fifteen = _mm_set1_epi8(ESCAPE);
    return _mm_or_si128(_mm_and_si128(x, fifteen), _mm_andnot_si128(plain, fifteen));
}
// Sixteen characters as eight bytes of nibbles, the low half (the first
// character the high nibble of the first byte); those to be escaped set in
// escaped, bit k for character k.
[[gnu::always_inline]] inline __m128i nibblesOfSixteen(__m128i x, __m128i plain, unsigned& escaped)
{
    escaped = static_cast<unsigned>(~_mm_movemask_epi8(plain)) & 0xFFFFu;
    const __m128i pairs = pairsOfSixteen(codesOfSixteen(x, plain));
    return _mm_packus_epi16(pairs, pairs);
}
// Sixteen nibbles, a byte each, as the characters they stand for (an
// escape as '/').
[[gnu::always_inline]] inline __m128i charactersOfNibbles(__m128i nibbles)
{
    const __m128i tenOrMore = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8(0x10));
    return _mm_xor_si128(_mm_or_si128(nibbles, _mm_set1_epi8(0x30)), tenOrMore);
}
// Eight bytes of nibbles (the low half) as sixteen characters, an escaped
// one some other byte; those escaped set in escaped, the commas in commas.
[[gnu::always_inline]] inline __m128i charactersOfSixteen(__m128i bytes, unsigned& escaped, unsigned& commas)
{
    const __m128i fifteen = _mm_set1_epi8(ESCAPE);
    const __m128i nibbles =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(bytes, 4), fifteen), _mm_and_si128(bytes, fifteen));
    escaped = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(nibbles, fifteen)));
    commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(nibbles, _mm_set1_epi8(COMMA))));
    return charactersOfNibbles(nibbles);
}
// Bit k of a mask of escaped characters for character k.
constexpr unsigned ESCAPED_SHIFT = 0;
#else
// Bit 7 of byte k of a mask of escaped characters for character k.
constexpr unsigned ESCAPED_SHIFT = 3;
void storeEight(std::uint64_t w, char* out)
{
    w = littleEndian(w);
    std::memcpy(out, &w, 8);
}
std::uint32_t loadFour(const std::uint8_t* in)
{
    std::uint32_t four = 0;
    std::memcpy(&four, in, 4);
    return littleEndian(four);
}
void storeFour(std::uint32_t four, std::uint8_t* out)
{
    four = littleEndian(four);
    std::memcpy(out, &four, 4);
}
// Of eight bytes (the first the lowest), bit 7 of each set when it is zero.
constexpr std::uint64_t zeroBytes(std::uint64_t x)
{
    return ~(((x & (0x7F * BYTES_01)) + 0x7F * BYTES_01) | x) & (0x80 * BYTES_01);
}
// Eight characters (the first the lowest byte of w) as four bytes of
// nibbles (the first character the high nibble of the first byte); those
// to be escaped returned.
[[gnu::always_inline]] inline std::uint64_t nibblesOfEight(std::uint64_t w, std::uint8_t* out)
{
    const std::uint64_t low = w & (0x0F * BYTES_01);
    const std::uint64_t high = w & (0xF0 * BYTES_01);
    const std::uint64_t digitRow = zeroBytes(high ^ (0x30 * BYTES_01));
    const std::uint64_t signRow = zeroBytes(high ^ (0x20 * BYTES_01));
    // Bit 7 set where the low nibble is 10 or more, and where it is 15.
    const std::uint64_t tenOrMore = ((low + 0x06 * BYTES_01) & (0x10 * BYTES_01)) << 3;
    const std::uint64_t fifteen = ((low + 0x01 * BYTES_01) & (0x10 * BYTES_01)) << 3;
    const std::uint64_t plain = (digitRow & ~tenOrMore) | (signRow & tenOrMore & ~fifteen);
    const std::uint64_t escaped = ~plain & (0x80 * BYTES_01);
    // The code of a plain character is its low nibble.
    const std::uint64_t nibbles = low | (escaped >> 7) * ESCAPE;
    // Each pair of bytes (first, second) to one byte first << 4 | second.
    std::uint64_t pairs = ((nibbles << 4) | (nibbles >> 8)) & 0x00FF00FF00FF00FFULL;
    pairs = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFULL;
    pairs = (pairs | (pairs >> 16)) & 0xFFFFFFFFULL;
    storeFour(static_cast<std::uint32_t>(pairs), out);
    return escaped;
}
// Four bytes of nibbles as eight characters, the first the lowest byte
// and an escaped one some other byte; those escaped set in escaped, the
// commas in commas (as the escaped are).
[[gnu::always_inline]] inline std::uint64_t charactersOfEight(std::uint32_t four, std::uint64_t& escaped,
                                                              std::uint64_t& commas)
{
    std::uint64_t spread = four;
    spread = (spread | (spread << 16)) & 0x0000FFFF0000FFFFULL;
    spread = (spread | (spread << 8)) & 0x00FF00FF00FF00FFULL;
    const std::uint64_t nibbles = ((spread >> 4) & 0x000F000F000F000FULL) | ((spread & 0x000F000F000F000FULL) << 8);
    const std::uint64_t tenOrMore = (nibbles + 0x06 * BYTES_01) & (0x10 * BYTES_01);
    // Bit 7 of the byte of each escaped.
    escaped = ((nibbles + 0x01 * BYTES_01) & (0x10 * BYTES_01)) << 3;
    // A nibble other than a comma's gives bit 7 here: no carry, it is 15 at most.
    commas = ~((nibbles ^ (COMMA * BYTES_01)) + 0x7F * BYTES_01) & (0x80 * BYTES_01);
    return (nibbles | (0x30 * BYTES_01)) ^ tenOrMore;
}
#endif
// The escaped bytes of characters from in on put out: for each character
// set in escaped its byte.
std::uint8_t* putEscaped(std::uint64_t escaped, const unsigned char* in, std::uint8_t* out)
{
    for (; escaped != 0; escaped &= escaped - 1)
        *out++ = in[std::countr_zero(escaped) >> ESCAPED_SHIFT];
    return out;
}
// What unpacking a line notes beside its characters: nothing.
struct NoCut {
    void first(std::uint8_t /*byte*/) {}
    void commas(std::uint64_t /*mask*/, std::size_t /*from*/) {}
    void escaped(std::uint8_t /*byte*/) {}
};

// The cut of a line as it is unpacked, as the bounds of its fields
// (Px11LineFields): the place of each comma, the line's first character
// given first (kept as it is), then the commas of the packed rest in line
// order (a mask as the escaped characters' from its character at from
// on), and whether the first or an escaped byte makes the line not plain
// as FieldSplit::splitPlain takes it (a control byte, one above ASCII; the
// nibbles' characters all are plain) or is a blank, which leaves the line
// plain but may need a field trimmed. The bounds go into room for as many
// as the line has characters and two.
class UnpackedCut {
public:
    explicit UnpackedCut(std::uint32_t* bounds) : bounds_(bounds), out_(bounds + 1) { bounds[0] = ~std::uint32_t{0}; }
    void first(std::uint8_t byte)
    {
        if (byte == ',')
            *out_++ = 0;
        else
            escaped(byte);
    }
    [[gnu::always_inline]] void commas(std::uint64_t mask, std::size_t from)
    {
        if (mask == 0)
            return;
        std::uint32_t* out = out_;
        const auto base = static_cast<std::uint32_t>(from) + 1;
        do {
            *out++ = base + (static_cast<std::uint32_t>(std::countr_zero(mask)) >> ESCAPED_SHIFT);
            mask &= mask - 1;
        } while (mask != 0);
        out_ = out;
    }
    // Bit 8 is set once a byte outside ' ' .. DEL was seen, bit 9 once a
    // blank was: one look-up a byte, as cheap as the test of a range.
    void escaped(std::uint8_t byte) { notPlain_ |= ESCAPED_KINDS[byte]; }
    bool plain() const { return (notPlain_ & 0x100u) == 0; }
    bool blanks() const { return (notPlain_ & 0x200u) != 0; }
    // The line's end put in behind the commas: the fields it has.
    std::size_t finish(std::size_t size)
    {
        *out_++ = static_cast<std::uint32_t>(size);
        return static_cast<std::size_t>(out_ - bounds_) - 1;
    }

private:
    static constexpr std::array<std::uint16_t, 256> ESCAPED_KINDS = [] {
        std::array<std::uint16_t, 256> kinds{};
        for (unsigned byte = 0; byte < 256; ++byte)
            kinds[byte] = byte == ' ' ? 0x200 : byte > ' ' && byte < 0x80 ? 0 : 0x100;
        return kinds;
    }();
    std::uint32_t* bounds_;
    std::uint32_t* out_;
    unsigned notPlain_ = 0;
};

// Whether a field of the cut (count fields after bounds[0]) begins or ends
// with a blank.
bool blankEdge(std::string_view text, const std::uint32_t* bounds, std::size_t count)
{
    for (std::size_t n = 1; n <= count; ++n) {
        const std::uint32_t begin = bounds[n - 1] + 1;
        const std::uint32_t end = bounds[n];
        if (begin < end && (text[begin] == ' ' || text[end - 1] == ' '))
            return true;
    }
    return false;
}

// The escaped characters of those from out on put in from the escaped
// bytes at in: for each bit set in escaped (in byte k of it for character
// k without SSE2).
template <class Cut>
[[gnu::always_inline]] inline const std::uint8_t* takeEscaped(std::uint64_t escaped, const std::uint8_t* in, char* out,
                                                              Cut& cut)
{
    for (; escaped != 0; escaped &= escaped - 1) {
        cut.escaped(*in);
        out[std::countr_zero(escaped) >> ESCAPED_SHIFT] = static_cast<char>(*in++);
    }
    return in;
}

// Of the characters of a line from `from` to its end, fewer than sixteen
// (than eight without SSE2), the first eight as one number and the next
// eight in next, digits after the line's end: taken from the eight the
// line ends with when it has one.
[[gnu::always_inline]] inline std::uint64_t lastCharacters(const unsigned char* in, std::size_t size, std::size_t from, std::uint64_t& next)
{
    const std::size_t rest = size - from;
    constexpr std::uint64_t DIGITS = 0x30 * BYTES_01;
    next = DIGITS;
    if (size < 8) {
        std::array<unsigned char, 8> last{};
        last.fill('0');
        std::memcpy(last.data(), in + from, rest);
        return loadEight(last.data());
    }
    if (rest > 8) {
        next = loadEight(in + size - 8) >> (8 * (16 - rest)) | DIGITS << (8 * (rest - 8));
        return loadEight(in + from);
    }
    const std::uint64_t last = loadEight(in + size - 8);
    return rest == 8 ? last : last >> (8 * (8 - rest)) | DIGITS << (8 * rest);
}

#if MARVOLEN_PX_SSE2
// Characters are taken sixteen at a time, thirty-two while that many are
// left.
constexpr std::size_t STEP = 16;
#else
constexpr std::size_t STEP = 8;
#endif

// The line packed into out, which has room for 3 * line.size() / 2 + 8
// bytes: its size returned. The nibbles of its characters, a last half
// byte zero, then the bytes of those escaped in line order. The last few
// (fewer than a step) are packed first, their nibbles written wide over
// where the escaped bytes go.
[[gnu::always_inline]] inline std::size_t packInto(std::string_view line, std::uint8_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t size = line.size();
    const std::size_t whole = size - size % STEP;
    std::uint8_t* escapes = out + (size + 1) / 2;
    std::uint64_t lastEscaped = 0;
    if (whole < size) {
        std::uint64_t next = 0;
        const std::uint64_t first = lastCharacters(in, size, whole, next);
#if MARVOLEN_PX_SSE2
        const __m128i x = _mm_set_epi64x(static_cast<long long>(next), static_cast<long long>(first));
        unsigned escaped = 0;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + whole / 2), nibblesOfSixteen(x, plainOfSixteen(x), escaped));
        lastEscaped = escaped;
#else
        lastEscaped = nibblesOfEight(first, out + whole / 2);
#endif
    }
    std::size_t i = 0;
#if MARVOLEN_PX_SSE2
    const __m128i fifteen = _mm_set1_epi8(ESCAPE);
    for (; i + 32 <= whole; i += 32) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 16));
        const __m128i plainFirst = plainOfSixteen(first);
        const __m128i plainSecond = plainOfSixteen(second);
        __m128i codesFirst = _mm_and_si128(first, fifteen);
        __m128i codesSecond = _mm_and_si128(second, fifteen);
        if (_mm_movemask_epi8(_mm_and_si128(plainFirst, plainSecond)) != 0xFFFF) [[unlikely]] {
            codesFirst = codesOfSixteen(first, plainFirst);
            codesSecond = codesOfSixteen(second, plainSecond);
            const auto plain = static_cast<std::uint32_t>(_mm_movemask_epi8(plainFirst))
                             | static_cast<std::uint32_t>(_mm_movemask_epi8(plainSecond)) << 16;
            escapes = putEscaped(~plain, in + i, escapes);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i / 2),
                         _mm_packus_epi16(pairsOfSixteen(codesFirst), pairsOfSixteen(codesSecond)));
    }
    if (i < whole) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        unsigned escaped = 0;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i / 2), nibblesOfSixteen(x, plainOfSixteen(x), escaped));
        escapes = putEscaped(escaped, in + i, escapes);
    }
#else
    for (; i < whole; i += 8)
        escapes = putEscaped(nibblesOfEight(loadEight(in + i), out + i / 2), in + i, escapes);
#endif
    escapes = putEscaped(lastEscaped, in + whole, escapes);
    return static_cast<std::size_t>(escapes - out);
}

// Bytes a packed line in the store is followed by, which unpacking it may
// read (the next line's, or zeros put there), and the room behind the
// characters of a line unpacked for a view, which it may write over.
constexpr std::size_t PACKED_AFTER = 8;
constexpr std::size_t UNPACKED_AFTER = 16;

#if MARVOLEN_PX_SSE2
// Thirty-two characters unpacked from the sixteen bytes of nibbles at p
// into out, the characters from from on of a line whose escaped bytes
// come next at escapes: those set in those are the line's. The escaped
// bytes behind theirs returned.
template <class Cut>
[[gnu::always_inline]] inline const std::uint8_t* unpackThirtyTwo(const std::uint8_t* p, std::uint32_t those,
                                                                  const std::uint8_t* escapes, char* out,
                                                                  std::size_t from, Cut& cut)
{
    const __m128i fifteen = _mm_set1_epi8(ESCAPE);
    const __m128i comma = _mm_set1_epi8(COMMA);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), fifteen);
    const __m128i low = _mm_and_si128(bytes, fifteen);
    const __m128i first = _mm_unpacklo_epi8(high, low);
    const __m128i second = _mm_unpackhi_epi8(high, low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), charactersOfNibbles(first));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), charactersOfNibbles(second));
    const auto commas = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, comma)))
                      | static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(second, comma))) << 16;
    cut.commas(commas & those, from);
    const auto escaped = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, fifteen)))
                       | static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(second, fifteen))) << 16;
    if ((escaped & those) != 0) [[unlikely]]
        return takeEscaped(escaped & those, escapes, out, cut);
    return escapes;
}
#endif

// The line of size characters packed at packed into out, its commas and
// escaped bytes noted in cut as they come; PACKED_AFTER bytes may be read
// behind the packed line and UNPACKED_AFTER written behind the line in out.
template <class Cut>
[[gnu::always_inline]] inline void unpackInto(const std::uint8_t* packed, std::size_t size, char* out, Cut& cut)
{
    const std::uint8_t* p = packed;
    const std::uint8_t* escapes = packed + (size + 1) / 2;
    std::size_t n = 0;
#if MARVOLEN_PX_SSE2
    // Thirty-two at a time, seventeen to thirty-one left at once too, then
    // the last sixteen or fewer; the characters written past the line, and
    // the nibbles read past its own, are not its.
    for (; n + 32 <= size; n += 32, p += 16)
        escapes = unpackThirtyTwo(p, ~std::uint32_t{0}, escapes, out + n, n, cut);
    if (n + 16 < size) {
        unpackThirtyTwo(p, (std::uint32_t{1} << (size - n)) - 1, escapes, out + n, n, cut);
    } else if (n < size) {
        unsigned escaped = 0;
        unsigned commas = 0;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n),
                         charactersOfSixteen(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), escaped, commas));
        const unsigned those = (1u << (size - n)) - 1;
        cut.commas(commas & those, n);
        takeEscaped(escaped & those, escapes, out + n, cut);
    }
#else
    std::uint64_t escaped = 0;
    std::uint64_t commas = 0;
    for (; n + 8 <= size; n += 8, p += 4) {
        storeEight(charactersOfEight(loadFour(p), escaped, commas), out + n);
        cut.commas(commas, n);
        escapes = takeEscaped(escaped, escapes, out + n, cut);
    }
    if (n == size)
        return;
    // The last few, fewer than eight: their nibbles, a last half byte
    // zero, neither a comma's nor an escape.
    const std::size_t rest = size - n;
    std::uint8_t four[4] = {};
    std::memcpy(four, p, (rest + 1) / 2);
    char last[8];
    storeEight(charactersOfEight(loadFour(four), escaped, commas), last);
    std::memcpy(out + n, last, rest);
    cut.commas(commas, n);
    takeEscaped(escaped, escapes, out + n, cut);
#endif
}

// A line's head: its size and whether it is packed (the lowest bit),
// seven bits a byte, the lowest first: the bytes it takes returned.
std::size_t writeHead(std::uint64_t value, std::uint8_t* out)
{
    std::size_t n = 0;
    for (; value >= 0x80; value >>= 7)
        out[n++] = static_cast<std::uint8_t>(value | 0x80);
    out[n] = static_cast<std::uint8_t>(value);
    return n + 1;
}
std::uint64_t readHead(const std::uint8_t*& in)
{
    std::uint64_t value = 0;
    for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t byte = *in++;
        value |= std::uint64_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80))
            return value;
    }
}

constexpr unsigned CHUNK_SHIFT = 18;
static_assert(Px11LineStore::CHUNK_BYTES == std::size_t{1} << CHUNK_SHIFT);
constexpr std::size_t MOST_CHUNKS = Px11LineStore::MOST_PLACES >> CHUNK_SHIFT;

// Chunks past these would give places of MOST_PLACES or more.
void checkChunkCount(std::size_t chunks)
{
    if (chunks >= MOST_CHUNKS)
        throw std::length_error("more lines than a line store holds");
}

// What this thread gave back last: the store, the place and the text.
struct GivenLine {
    std::uint64_t identity = 0;
    Px11LineStore::Place place = Px11LineStore::EMPTY;
    SharedText text;
};
// The line this thread last unpacked for a view, in room that only grows.
struct ViewedLine {
    std::uint64_t identity = 0;
    Px11LineStore::Place place = Px11LineStore::EMPTY;
    std::unique_ptr<char[]> room;
    std::size_t roomSize = 0;
    std::string_view text;
};
struct ThreadLines {
    GivenLine given;
    ViewedLine viewed;
    // The room of the fields this thread cut last (Px11LineStore::lastFields_
    // names them): their bounds when the line was cut at its commas alone,
    // else their spans; both rooms only grow.
    std::vector<std::uint32_t> bounds;
    std::vector<FieldSpan> spans;
};
thread_local ThreadLines threadLines;

// The packed line of size characters at `at` (its first character as it
// is, then the rest packed) unpacked into the room of viewed (grown for
// it) through cut, as the view of the store's line at place.
template <class Cut>
[[gnu::always_inline]] inline std::string_view unpackViewed(ViewedLine& viewed, std::uint64_t identity,
                                                            Px11LineStore::Place place, const std::uint8_t* at,
                                                            std::size_t size, Cut& cut)
{
    if (viewed.roomSize < size) {
        viewed.identity = 0;
        viewed.roomSize = std::max(size, 2 * viewed.roomSize);
        viewed.room = std::make_unique_for_overwrite<char[]>(viewed.roomSize + UNPACKED_AFTER);
    }
    char* const room = viewed.room.get();
    room[0] = static_cast<char>(at[0]);
    cut.first(at[0]);
    unpackInto(at + 1, size - 1, room + 1, cut);
    viewed.identity = identity;
    viewed.place = place;
    viewed.text = {viewed.room.get(), size};
    return viewed.text;
}

}  // namespace

std::uint64_t Px11LineStore::newIdentity()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Px11LineStore::Px11LineStore() : identity_(newIdentity()) {}

Px11LineStore::Px11LineStore(const Px11LineStore& other) : identity_(newIdentity())
{
    chunks_.reserve(other.chunks_.size());
    for (const Chunk& chunk : other.chunks_) {
        addChunk(chunk.size);
        chunks_.back().used = chunk.used;
        // With the bytes behind the last line that unpacking it reads.
        std::memcpy(chunks_.back().bytes.get(), chunk.bytes.get(), std::min(chunk.used + PACKED_AFTER, chunk.size));
    }
    last_ = other.last_;
}

Px11LineStore::Px11LineStore(Px11LineStore&& other) noexcept : Px11LineStore()
{
    swap(other);
}

Px11LineStore& Px11LineStore::operator=(Px11LineStore other) noexcept
{
    swap(other);
    return *this;
}

void Px11LineStore::swap(Px11LineStore& other) noexcept
{
    chunks_.swap(other.chunks_);
    std::swap(identity_, other.identity_);
    std::swap(last_, other.last_);
}

void Px11LineStore::clear()
{
    Px11LineStore().swap(*this);
}

std::size_t Px11LineStore::bytesUsed() const
{
    std::size_t bytes = 0;
    for (const Chunk& chunk : chunks_)
        bytes += chunk.used;
    return bytes;
}

bool Px11LineStore::knownPlace(std::string_view text, Place& place) const
{
    if (!text.empty() && text.data() == last_.data && text.size() == last_.size && viewLine(last_.place) == text) {
        place = last_.place;
        return true;
    }
    return knownOther(text, place);
}

bool Px11LineStore::knownOther(std::string_view text, Place& place) const
{
    if (text.empty()) {
        place = EMPTY;
        return true;
    }
    const GivenLine& given = threadLines.given;
    if (given.identity == identity_ && text.data() == given.text.data() && !given.text.empty()) {
        place = given.place;
        return true;
    }
    return false;
}

void Px11LineStore::addChunk(std::size_t bytes)
{
    checkChunkCount(chunks_.size() + 1);
    Chunk chunk;
    chunk.size = std::max(bytes, CHUNK_BYTES);
    chunk.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(chunk.size);
    chunks_.push_back(std::move(chunk));
}

Px11LineStore::Place Px11LineStore::add(std::string_view text)
{
    Place place = EMPTY;
    if (knownOther(text, place))
        return place;
    // The last line again when its bytes as stored are the same.
    const bool maybeLast = text.data() == last_.data && text.size() == last_.size;
    last_.data = text.data();
    last_.size = text.size();
    // Packed into room for the most it can take at the end of the last
    // chunk (a head takes ten bytes at most), raw over it when that is not
    // shorter; followed by zeros until the next line is written there. A
    // line starts within a chunk's first CHUNK_BYTES (its place takes 18
    // bits there), in a chunk of its own when longer. The first character,
    // a record's identifier's letter, is kept as it is.
    const std::size_t most = 10 + 1 + 3 * text.size() / 2 + 8 + PACKED_AFTER;
    if (chunks_.empty() || chunks_.back().used >= CHUNK_BYTES || chunks_.back().size - chunks_.back().used < most)
        [[unlikely]]
        addChunk(most);
    Chunk& chunk = chunks_.back();
    place = Place{chunks_.size() - 1} << CHUNK_SHIFT | chunk.used;
    std::uint8_t* room = chunk.bytes.get() + chunk.used;
    const std::size_t headBytes = writeHead(std::uint64_t{text.size()} << 1 | 1u, room);
    std::size_t bytes = text.size();
    if (text.size() >= 2) {
        room[headBytes] = static_cast<std::uint8_t>(text[0]);
        bytes = 1 + packInto(text.substr(1), room + headBytes + 1);
    }
    if (bytes >= text.size()) {
        room[0] &= 0xFEu;
        std::memcpy(room + headBytes, text.data(), text.size());
        bytes = text.size();
    }
    std::memset(room + headBytes + bytes, 0, PACKED_AFTER);
    const std::size_t used = headBytes + bytes;
    if (maybeLast && used == last_.bytes) {
        const Chunk& last = chunks_[static_cast<std::size_t>(last_.place >> CHUNK_SHIFT)];
        if (std::memcmp(last.bytes.get() + (last_.place & ((Place{1} << CHUNK_SHIFT) - 1)), room, used) == 0) {
            // The zeros behind the line before, as they were.
            std::memset(room, 0, used);
            return last_.place;
        }
    }
    chunk.used += used;
    last_.place = place;
    last_.bytes = used;
    return place;
}

[[gnu::always_inline]] inline const std::uint8_t* Px11LineStore::lineAt(Place place, std::uint64_t& head) const
{
    const Chunk& chunk = chunks_[static_cast<std::size_t>(place >> CHUNK_SHIFT)];
    const std::uint8_t* at = chunk.bytes.get() + (place & ((Place{1} << CHUNK_SHIFT) - 1));
    head = readHead(at);
    return at;
}

[[gnu::always_inline]] inline std::string_view Px11LineStore::viewLine(Place place) const
{
    if (place == EMPTY)
        return {};
    ViewedLine& viewed = threadLines.viewed;
    if (viewed.identity == identity_ && viewed.place == place)
        return viewed.text;
    std::uint64_t head = 0;
    const std::uint8_t* at = lineAt(place, head);
    const auto size = static_cast<std::size_t>(head >> 1);
    // A line kept as it is is seen where it is.
    if (!(head & 1u))
        return {reinterpret_cast<const char*>(at), size};
    // The fields given last may be seen in the room written over.
    lastFields_.identity = 0;
    NoCut noCut;
    return unpackViewed(viewed, identity_, place, at, size, noCut);
}

void Px11LineStore::cutFields(Place place) const
{
    LastFields& last = lastFields_;
    last.identity = 0;
    ThreadLines& lines = threadLines;
    ViewedLine& viewed = lines.viewed;
    last.place = place;
    if (place != EMPTY && (viewed.identity != identity_ || viewed.place != place)) {
        std::uint64_t head = 0;
        const std::uint8_t* at = lineAt(place, head);
        const auto size = static_cast<std::size_t>(head >> 1);
        if ((head & 1u) && size < FieldSplit::MAX_FIELD_BYTES) {
            // Cut as it is unpacked: a plain line's fields are those
            // FieldSplit::split gives it (no field of it reaches the limit)
            // unless one begins or ends with a blank; any other is cut
            // again.
            if (lines.bounds.size() < size + 2)
                lines.bounds.resize(size + 2);
            UnpackedCut unpackedCut(lines.bounds.data());
            const std::string_view text = unpackViewed(viewed, identity_, place, at, size, unpackedCut);
            const std::size_t count = unpackedCut.finish(size);
            if (unpackedCut.plain() && (!unpackedCut.blanks() || !blankEdge(text, lines.bounds.data(), count))) {
                last.fields = Px11LineFields(text, lines.bounds.data(), count);
            } else {
                FieldSplit::split(text, lines.spans);
                last.fields = Px11LineFields(text, lines.spans.data(), lines.spans.size());
            }
            last.identity = identity_;
            return;
        }
    }
    // A line past the cut's limit has no fields.
    const std::string_view text = viewLine(place);
    FieldSplit::split(text, lines.spans);
    last.fields = Px11LineFields(text, lines.spans.data(), lines.spans.size());
    last.identity = identity_;
}

SharedText Px11LineStore::line(Place place) const
{
    if (place == EMPTY)
        return SharedText();
    GivenLine& given = threadLines.given;
    if (given.identity == identity_ && given.place == place)
        return given.text;
    // Written into the block of the last line given when nothing else
    // holds it any more.
    given.identity = 0;
    given.text.assign(viewLine(place));
    given.identity = identity_;
    given.place = place;
    return given.text;
}

Px11LineStore::Place Px11LineStore::append(Px11LineStore&& other)
{
    checkChunkCount(chunks_.size() + other.chunks_.size());
    const Place shift = Place{chunks_.size()} << CHUNK_SHIFT;
    chunks_.insert(chunks_.end(), std::make_move_iterator(other.chunks_.begin()),
                   std::make_move_iterator(other.chunks_.end()));
    other.clear();
    return shift;
}

bool Px11LineStore::pack(std::string_view line, std::vector<std::uint8_t>& out)
{
    std::vector<std::uint8_t> packed(3 * line.size() / 2 + 8);
    packed.resize(packInto(line, packed.data()));
    if (packed.size() >= line.size())
        return false;
    out = std::move(packed);
    return true;
}

std::string Px11LineStore::unpack(std::span<const std::uint8_t> packed, std::size_t size)
{
    std::vector<std::uint8_t> room(packed.begin(), packed.end());
    room.resize(packed.size() + PACKED_AFTER);
    std::string line(size + UNPACKED_AFTER, '\0');
    NoCut noCut;
    unpackInto(room.data(), size, line.data(), noCut);
    line.resize(size);
    return line;
}

}  // namespace Domain::Px11

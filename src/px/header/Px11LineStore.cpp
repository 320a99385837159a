#include "px/header/Px11LineStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Domain::Px11 {

namespace {

// The characters a nibble stands for, each its own low four bits: the
// digits and *+,-. ; ESCAPE is followed by the two nibbles of a byte of any
// other character.
constexpr char CHARACTERS[] = "0123456789*+,-.";
constexpr std::uint8_t ESCAPE = 15;
constexpr bool LITTLE = std::endian::native == std::endian::little;

constexpr std::array<std::uint8_t, 256> codes()
{
    std::array<std::uint8_t, 256> codes{};
    codes.fill(ESCAPE);
    for (std::uint8_t k = 0; k < ESCAPE; ++k)
        codes[static_cast<unsigned char>(CHARACTERS[k])] = k;
    return codes;
}
constexpr std::array<std::uint8_t, 256> CODES = codes();

constexpr std::uint64_t BYTES_01 = 0x0101010101010101ULL;
// Of eight bytes (the first the lowest), bit 7 of each set when it is zero.
constexpr std::uint64_t zeroBytes(std::uint64_t x)
{
    return ~(((x & (0x7F * BYTES_01)) + 0x7F * BYTES_01) | x) & (0x80 * BYTES_01);
}
// Eight characters of a line as four bytes of nibbles (the first character
// the high nibble of the first byte), when none is to be escaped.
bool packEight(const unsigned char* in, std::uint8_t* out)
{
    std::uint64_t w = 0;
    std::memcpy(&w, in, 8);
    const std::uint64_t low = w & (0x0F * BYTES_01);
    const std::uint64_t high = w & (0xF0 * BYTES_01);
    const std::uint64_t digitRow = zeroBytes(high ^ (0x30 * BYTES_01));
    const std::uint64_t signRow = zeroBytes(high ^ (0x20 * BYTES_01));
    // Bit 7 set where the low nibble is 10 or more, and where it is 15.
    const std::uint64_t tenOrMore = ((low + 0x06 * BYTES_01) & (0x10 * BYTES_01)) << 3;
    const std::uint64_t fifteen = ((low + 0x01 * BYTES_01) & (0x10 * BYTES_01)) << 3;
    const std::uint64_t plain = (digitRow & ~tenOrMore) | (signRow & tenOrMore & ~fifteen);
    if (plain != 0x80 * BYTES_01)
        return false;
    // Each pair of bytes (first, second) to one byte first << 4 | second.
    std::uint64_t pairs = ((low << 4) | (low >> 8)) & 0x00FF00FF00FF00FFULL;
    pairs = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFULL;
    pairs = (pairs | (pairs >> 16)) & 0xFFFFFFFFULL;
    const auto four = static_cast<std::uint32_t>(pairs);
    std::memcpy(out, &four, 4);
    return true;
}
// Four bytes of nibbles as eight characters, when none is an escape.
bool unpackEight(const std::uint8_t* in, char* out)
{
    std::uint32_t four = 0;
    std::memcpy(&four, in, 4);
    std::uint64_t spread = four;
    spread = (spread | (spread << 16)) & 0x0000FFFF0000FFFFULL;
    spread = (spread | (spread << 8)) & 0x00FF00FF00FF00FFULL;
    const std::uint64_t nibbles = ((spread >> 4) & 0x000F000F000F000FULL) | ((spread & 0x000F000F000F000FULL) << 8);
    if (((nibbles + 0x01 * BYTES_01) & (0x10 * BYTES_01)) != 0)
        return false;
    const std::uint64_t tenOrMore = (nibbles + 0x06 * BYTES_01) & (0x10 * BYTES_01);
    const std::uint64_t chars = (nibbles | (0x30 * BYTES_01)) ^ tenOrMore;
    std::memcpy(out, &chars, 8);
    return true;
}

#if defined(__SSE2__)
// Sixteen characters as eight bytes of nibbles, when none is to be
// escaped: the same bytes as two packEight.
bool packSixteen(const unsigned char* in, std::uint8_t* out)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
    const __m128i sign = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('*' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('.' + 1)));
    if (_mm_movemask_epi8(_mm_or_si128(digit, sign)) != 0xFFFF)
        return false;
    // Each pair (first the low byte of a 16-bit lane) to first << 4 | second.
    const __m128i low = _mm_and_si128(x, _mm_set1_epi8(0x0F));
    const __m128i pairs =
        _mm_and_si128(_mm_or_si128(_mm_slli_epi16(low, 4), _mm_srli_epi16(low, 8)), _mm_set1_epi16(0x00FF));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(pairs, pairs));
    return true;
}
// Eight bytes of nibbles as sixteen characters, when none is an escape.
bool unpackSixteen(const std::uint8_t* in, char* out)
{
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
    const __m128i fifteen = _mm_set1_epi8(0x0F);
    const __m128i nibbles =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(bytes, 4), fifteen), _mm_and_si128(bytes, fifteen));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(nibbles, fifteen)) != 0)
        return false;
    const __m128i tenOrMore = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8(0x10));
    const __m128i chars = _mm_xor_si128(_mm_or_si128(nibbles, _mm_set1_epi8(0x30)), tenOrMore);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chars);
    return true;
}
#endif

// The line packed into out, which has room for 3 * line.size() / 2 + 8
// bytes: its size returned. Eight characters with no escape among them
// make four bytes at once (the last few with digits after them, cut
// again); an escaped one takes three nibbles, so that every eighth
// character starts a byte. Other eights gather their nibbles in an
// accumulator written out a byte at a time.
std::size_t packInto(std::string_view line, std::uint8_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t size = line.size();
    std::uint8_t* o = out;
    const auto packSlowly = [&](const unsigned char* from, std::size_t count) {
        std::uint64_t acc = 0;
        unsigned nibbles = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint8_t code = CODES[from[k]];
            if (code != ESCAPE) {
                acc = acc << 4 | code;
                nibbles += 1;
            } else {
                acc = acc << 12 | 0xF00u | from[k];
                nibbles += 3;
            }
            for (; nibbles >= 2; nibbles -= 2)
                *o++ = static_cast<std::uint8_t>(acc >> (4 * (nibbles - 2)));
        }
        // Only the last eight can end with half a byte.
        if (nibbles == 1)
            *o++ = static_cast<std::uint8_t>(acc << 4);
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
        if (packSixteen(in + i, o)) [[likely]] {
            o += 8;
            continue;
        }
        for (std::size_t half = i; half < i + 16; half += 8) {
            if (LITTLE && packEight(in + half, o))
                o += 4;
            else
                packSlowly(in + half, 8);
        }
    }
#endif
    for (; i + 8 <= size; i += 8) {
        if (LITTLE && packEight(in + i, o)) [[likely]]
            o += 4;
        else
            packSlowly(in + i, 8);
    }
    if (i == size)
        return static_cast<std::size_t>(o - out);
    std::array<unsigned char, 8> last;
    last.fill('0');
    std::memcpy(last.data(), in + i, size - i);
    if (LITTLE && packEight(last.data(), o))
        o += (size - i + 1) / 2;
    else
        packSlowly(in + i, size - i);
    return static_cast<std::size_t>(o - out);
}

// A line's head: its size and whether it is packed, seven bits a byte.
constexpr std::size_t MOST_HEAD_BYTES = 10;
std::size_t writeHead(std::uint64_t value, std::uint8_t* out)
{
    std::size_t n = 0;
    while (value >= 0x80) {
        out[n++] = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<std::uint8_t>(value);
    return n;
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

constexpr unsigned CHUNK_SHIFT = 32;

// What this thread gave back last: the store, the place and the text.
struct GivenLine {
    std::uint64_t identity = 0;
    Px11LineStore::Place place = Px11LineStore::EMPTY;
    SharedText text;
};
thread_local GivenLine given;
// The line this thread last unpacked for a view.
struct ViewedLine {
    std::uint64_t identity = 0;
    Px11LineStore::Place place = Px11LineStore::EMPTY;
    std::string unpacked;
    std::string_view text;
};
thread_local ViewedLine viewed;
// The line this thread last cut for its fields: its store, place and
// where its view was, which the spans count from.
struct CutLine {
    std::uint64_t identity = 0;
    Px11LineStore::Place place = Px11LineStore::EMPTY;
    const char* text = nullptr;
    std::vector<FieldSpan> spans;
};
thread_local CutLine cut;

}  // namespace

std::uint64_t Px11LineStore::newIdentity()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Px11LineStore::Px11LineStore() : identity_(newIdentity()) {}

Px11LineStore::Px11LineStore(const Px11LineStore& other) : identity_(newIdentity())
{
    // Made whole in the copy first: one that throws part way leaves nothing.
    std::vector<Chunk> chunks;
    chunks.reserve(other.chunks_.size());
    for (const Chunk& chunk : other.chunks_) {
        Chunk copy;
        copy.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(chunk.size);
        copy.size = chunk.size;
        copy.used = chunk.used;
        std::memcpy(copy.bytes.get(), chunk.bytes.get(), chunk.used);
        chunks.push_back(std::move(copy));
    }
    chunks_ = std::move(chunks);
    lastLine_ = other.lastLine_;
    lastData_ = other.lastData_;
    lastPlace_ = other.lastPlace_;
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
    lastLine_.swap(other.lastLine_);
    std::swap(lastData_, other.lastData_);
    std::swap(lastPlace_, other.lastPlace_);
}

void Px11LineStore::clear()
{
    chunks_.clear();
    identity_ = newIdentity();
    lastLine_.clear();
    lastData_ = nullptr;
    lastPlace_ = EMPTY;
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
    if (text.empty()) {
        place = EMPTY;
        return true;
    }
    // Where the last one was, the same characters: the entities of one
    // line give it one after the other.
    if (text.data() == lastData_ && text == lastLine_) {
        place = lastPlace_;
        return true;
    }
    if (given.identity == identity_ && text.data() == given.text.data() && !given.text.empty()) {
        place = given.place;
        return true;
    }
    return false;
}

Px11LineStore::Place Px11LineStore::add(std::string_view text)
{
    Place place = EMPTY;
    if (knownPlace(text, place))
        return place;
    place = store(text);
    lastLine_.assign(text);
    lastData_ = text.data();
    lastPlace_ = place;
    return place;
}

std::uint8_t* Px11LineStore::roomFor(std::size_t bytes, Place& place)
{
    if (chunks_.empty() || chunks_.back().size - chunks_.back().used < bytes) {
        Chunk chunk;
        chunk.size = std::max(bytes, CHUNK_BYTES);
        chunk.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(chunk.size);
        chunks_.push_back(std::move(chunk));
    }
    Chunk& chunk = chunks_.back();
    place = Place{chunks_.size() - 1} << CHUNK_SHIFT | chunk.used;
    std::uint8_t* room = chunk.bytes.get() + chunk.used;
    chunk.used += bytes;
    return room;
}

Px11LineStore::Place Px11LineStore::store(std::string_view text)
{
    // Packed into room for the most it can take, raw over it when that is
    // not shorter; the room not used is given back.
    std::uint8_t head[MOST_HEAD_BYTES];
    const std::size_t mostHead = writeHead(std::uint64_t{text.size()} << 1 | 1u, head);
    Place place = EMPTY;
    std::uint8_t* room = roomFor(mostHead + 3 * text.size() / 2 + 8, place);
    const std::size_t packedBytes = packInto(text, room + mostHead);
    const bool packed = packedBytes < text.size();
    const std::size_t headBytes = writeHead(std::uint64_t{text.size()} << 1 | (packed ? 1u : 0u), head);
    if (!packed)
        std::memcpy(room + headBytes, text.data(), text.size());
    std::memcpy(room, head, headBytes);
    chunks_.back().used -= mostHead + 3 * text.size() / 2 + 8 - headBytes - (packed ? packedBytes : text.size());
    return place;
}

std::string_view Px11LineStore::view(Place place) const
{
    if (place == EMPTY)
        return {};
    if (viewed.identity == identity_ && viewed.place == place)
        return viewed.text;
    const Chunk& chunk = chunks_[static_cast<std::size_t>(place >> CHUNK_SHIFT)];
    const std::uint8_t* at = chunk.bytes.get() + (place & ((Place{1} << CHUNK_SHIFT) - 1));
    const std::uint64_t head = readHead(at);
    const auto size = static_cast<std::size_t>(head >> 1);
    // A line kept as it is is seen where it is.
    if (!(head & 1u))
        return {reinterpret_cast<const char*>(at), size};
    viewed.unpacked.resize(size);
    unpack(at, size, viewed.unpacked.data());
    viewed.identity = identity_;
    viewed.place = place;
    viewed.text = viewed.unpacked;
    return viewed.text;
}

Px11LineFields Px11LineStore::fields(Place place) const
{
    const std::string_view text = view(place);
    if (cut.identity != identity_ || cut.place != place || cut.text != text.data()) {
        cut.identity = 0;
        // A line past the cut's limit has no fields.
        FieldSplit::split(text, cut.spans);
        cut.identity = identity_;
        cut.place = place;
        cut.text = text.data();
    }
    return Px11LineFields(text, cut.spans.data(), cut.spans.size());
}

SharedText Px11LineStore::line(Place place) const
{
    if (place == EMPTY)
        return SharedText();
    if (given.identity == identity_ && given.place == place)
        return given.text;
    // Written into the block of the last line given when nothing else
    // holds it any more.
    given.identity = 0;
    given.text.assign(view(place));
    given.identity = identity_;
    given.place = place;
    return given.text;
}

Px11LineStore::Place Px11LineStore::append(Px11LineStore&& other)
{
    const Place shift = Place{chunks_.size()} << CHUNK_SHIFT;
    if (other.chunks_.empty()) {
        other.clear();
        return shift;
    }
    chunks_.reserve(chunks_.size() + other.chunks_.size());
    for (Chunk& chunk : other.chunks_)
        chunks_.push_back(std::move(chunk));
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

void Px11LineStore::unpack(const std::uint8_t* packed, std::size_t size, char* out)
{
    const auto nibble = [packed](std::size_t k) {
        return (k & 1u) ? packed[k >> 1] & 15u : static_cast<unsigned>(packed[k >> 1] >> 4);
    };
    // k counts nibbles: every eighth character starts a byte.
    std::size_t k = 0;
    std::size_t n = 0;
    const auto takeOne = [&] {
        const unsigned code = nibble(k++);
        if (code != ESCAPE) {
            out[n++] = CHARACTERS[code];
        } else {
            out[n++] = static_cast<char>(nibble(k) << 4 | nibble(k + 1));
            k += 2;
        }
    };
#if defined(__SSE2__)
    // Sixteen characters take eight bytes or more of what is left.
    while (n + 16 <= size) {
        if (unpackSixteen(packed + k / 2, out + n)) [[likely]] {
            n += 16;
            k += 16;
            continue;
        }
        for (const std::size_t end = n + 16; n < end;) {
            if (LITTLE && unpackEight(packed + k / 2, out + n)) {
                n += 8;
                k += 8;
                continue;
            }
            for (const std::size_t eight = n + 8; n < eight;)
                takeOne();
        }
    }
#endif
    while (n + 8 <= size) {
        if (LITTLE && unpackEight(packed + k / 2, out + n)) [[likely]] {
            n += 8;
            k += 8;
            continue;
        }
        for (const std::size_t end = n + 8; n < end;)
            takeOne();
    }
    while (n < size)
        takeOne();
}

}  // namespace Domain::Px11

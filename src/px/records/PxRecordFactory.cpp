#include "px/records/PxRecordFactory.h"

#include "foundation/TextEncoding.h"
#include "px/records/PxRecord_Unknown.h"
#include "px/values/Px11RecordDefinitions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Domain {

namespace {

// The kinds that an identifier's first two bytes leave open, for every pair
// of bytes; the comment kinds follow their own rule and are left out.
// Where every identifier of a prefix has four fields of one digit each
// ("HC,1,4,1"), the kinds are also kept by their three digits, so that a
// line is recognised with one look-up.
struct RecognitionIndex {
    struct Candidates {
        std::vector<std::int32_t> kinds;
        std::vector<std::int16_t> byDigits;  // 1000 entries, or none
    };
    std::map<std::uint16_t, Candidates> byPrefix;

    RecognitionIndex()
    {
        const auto& table = px11RecordKinds();
        for (const Px11RecordKindInfo& info : table) {
            const auto kind = static_cast<Px11RecordKind>(info.kind);
            if (kind != Px11RecordKind::Unknown && kind != Px11RecordKind::CC && kind != Px11RecordKind::CC000
                && kind != Px11RecordKind::CC100)
                byPrefix[prefixKey(info.identifier[0], info.identifier[1])].kinds.push_back(info.kind);
        }
        for (auto& [key, candidates] : byPrefix) {
            const bool digits = std::all_of(candidates.kinds.begin(), candidates.kinds.end(), [&](std::int32_t kind) {
                return digitsIndex(table[static_cast<std::size_t>(kind)].identifier) >= 0;
            });
            if (!digits)
                continue;
            candidates.byDigits.assign(1000, 0);
            for (std::int32_t kind : candidates.kinds)
                candidates.byDigits[static_cast<std::size_t>(digitsIndex(table[static_cast<std::size_t>(kind)].identifier))] =
                    static_cast<std::int16_t>(kind);
        }
    }

    // The three digits at 3, 5 and 7 of an identifier or line of at least
    // eight characters as a number; -1 otherwise.
    static int digitsIndex(std::string_view text)
    {
        if (text.size() < 8)
            return -1;
        int index = 0;
        for (std::size_t i : {3u, 5u, 7u}) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            index = index * 10 + (text[i] - '0');
        }
        return index;
    }

    static std::uint16_t prefixKey(char a, char b)
    {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(a) << 8 | static_cast<unsigned char>(b));
    }

    const Candidates* candidates(char a, char b) const
    {
        const auto it = byPrefix.find(prefixKey(a, b));
        return it != byPrefix.end() ? &it->second : nullptr;
    }
};

const RecognitionIndex& recognitionIndex()
{
    static const RecognitionIndex index;
    return index;
}

// Every byte of the identifier but its commas must stand at its own position.
bool identifierMatches(std::string_view identifier, std::string_view line)
{
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        if (identifier[i] == ',')
            continue;
        if (i >= line.size() || line[i] != identifier[i])
            return false;
    }
    return true;
}

std::array<PxRecordFactory::Constructor, PX11_RECORD_KIND_COUNT + 1>& constructors()
{
    static std::array<PxRecordFactory::Constructor, PX11_RECORD_KIND_COUNT + 1> table{};
    return table;
}

}  // namespace

std::int32_t PxRecordFactory::recogniseKind(std::string_view line, std::int32_t revision)
{
    if (line.size() < 2)
        return 0;
    const int bit = px11RevisionBit(revision);
    if (line[0] == 'C' && line[1] == 'C') {
        if (bit != PX_REV_20)
            return kindNumber(Px11RecordKind::CC100);
        const bool general = line.size() >= 8 && line[3] == '0' && line[5] == '0' && line[7] == '0';
        return general ? kindNumber(Px11RecordKind::CC000) : kindNumber(Px11RecordKind::CC);
    }
    const RecognitionIndex::Candidates* candidates = recognitionIndex().candidates(line[0], line[1]);
    if (!candidates)
        return 0;
    const auto& table = px11RecordKinds();
    if (!candidates->byDigits.empty()) {
        // Identifiers of this prefix all have digits at 3, 5 and 7 (the
        // commas between are not examined).
        const int digits = RecognitionIndex::digitsIndex(line);
        const std::int32_t kind = digits < 0 ? 0 : candidates->byDigits[static_cast<std::size_t>(digits)];
        return kind != 0 && (table[static_cast<std::size_t>(kind)].revisions & bit) ? kind : 0;
    }
    for (std::int32_t kind : candidates->kinds) {
        const Px11RecordKindInfo& info = table[static_cast<std::size_t>(kind)];
        if (identifierMatches(info.identifier, line))
            return (info.revisions & bit) ? kind : 0;
    }
    return 0;
}

PxRecord& PxRecordFactory::readRecord(std::string_view line, std::int32_t lineNumber) const
{
    // Only the first eight characters decide; encode just those.
    std::int32_t kind = 0;
    std::uint64_t word = 0;
    if (line.size() >= 8)
        std::memcpy(&word, line.data(), 8);
    if (line.size() >= 8 && (word & 0x8080808080808080ULL) == 0) {
        KnownHead& known = knownHeads_[knownHeadPlace(word)];
        if (known.head != word) {
            known.kind = recogniseKind(line.substr(0, 8), revision_);
            known.head = word;
        }
        kind = known.kind;
    } else {
        kind = recogniseKind(Utils::toAnsi(line.substr(0, Utils::codePointOffset(line, 8))), revision_);
    }

    std::unique_ptr<PxRecord>& record = spare_[static_cast<std::size_t>(kind)];
    if (record) {
        // A kind kept compact keeps its lines in its list: its line goes
        // to the heap, where its room is given back with it, and not into
        // a slab that lines kept beside it would hold.
        record->reuse(line, lineNumber, record->parksCompact() ? nullptr : &lineRoom_);
        return *record;
    }
    if (kind == 0) {
        record = std::make_unique<PxRecord_Unknown>(std::string(line), lineNumber);
    } else {
        const Constructor constructor = constructorFor(kind);
        if (!constructor)
            throw std::logic_error("No record class is registered for record kind " + std::to_string(kind) + " "
                                   + recordLabel(kind));
        record = constructor(std::string(line), lineNumber, revision_);
    }
    // A reused record keeps it (setKeepsEveryRead forgets the others).
    record->setKeepsEveryRead(keepsEveryRead_);
    record->prepare(revision_);
    return *record;
}

void PxRecordFactory::setKeepsEveryRead(bool keeps)
{
    if (keeps != keepsEveryRead_)
        spare_ = {};
    keepsEveryRead_ = keeps;
}

void PxRecordFactory::setRevision(std::int32_t revision)
{
    if (revision != revision_)
        spare_ = {};
    revision_ = revision;
    knownHeads_.fill(KnownHead{});
}

// The top bits of the head times an odd constant: every byte of the head
// counts (Fibonacci hashing).
std::size_t PxRecordFactory::knownHeadPlace(std::uint64_t head)
{
    static_assert(std::has_single_bit(KNOWN_HEADS));
    constexpr int BITS = std::countr_zero(KNOWN_HEADS);
    return static_cast<std::size_t>((head * 0x9E3779B97F4A7C15ULL) >> (64 - BITS));
}

PxRecordFactory::Constructor PxRecordFactory::registerConstructor(std::int32_t kind, Constructor constructor)
{
    if (kind < 1 || kind > PX11_RECORD_KIND_COUNT)
        throw std::out_of_range("Record kind " + std::to_string(kind) + " is outside 1 .. 163");
    return std::exchange(constructors()[static_cast<std::size_t>(kind)], constructor);
}

PxRecordFactory::Constructor PxRecordFactory::constructorFor(std::int32_t kind)
{
    if (kind < 1 || kind > PX11_RECORD_KIND_COUNT)
        return nullptr;
    return constructors()[static_cast<std::size_t>(kind)];
}

}  // namespace Domain

#pragma once

// Turns one line of a P1/11, P2/11 or P6/11 file into a prepared record.
//
// Recognition is a pure function of the line and the format revision: the
// identifier is read from single bytes of the line's Windows-1252 form at
// positions 1, 2, 4, 6 and 8 (3 only for OGP and IOGP); the separators and
// anything after position 8 are not examined, and case matters. An
// identifier that does not exist in the revision does not match. Comment
// lines: in 1.0 and 1.1 every line starting "CC" is CC,1,0,0; in 2.0 a CC
// line with '0' at 4, 6 and 8 is CC,0,0,0 and any other CC line is CC.
//
// The record classes register their constructors by kind (at start-up, from
// one thread); a recognised kind without a constructor is a programming
// error and createRecord throws std::logic_error naming the kind. Every
// unrecognised line becomes a PxRecord_Unknown.

#include "px/records/PxRecord.h"
#include "px/values/Px11RecordDefinitions.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Domain {

class PxRecordFactory {
public:
    using Constructor = std::unique_ptr<PxRecord> (*)(std::string line, std::int32_t lineNumber,
                                                      std::int32_t revision);

    explicit PxRecordFactory(std::int32_t revision = 1) : revision_(revision) {}

    // Forgets the records kept for reuse: their layouts are of the old
    // revision.
    void setRevision(std::int32_t revision);
    std::int32_t getRevision() const { return revision_; }

    // Whether the records made keep every field read for their field
    // objects (the default) or only what judging them needs. Forgets the
    // records kept for reuse when it changes: each keeps what it was made
    // with.
    void setKeepsEveryRead(bool keeps);

    // A prepared record, never none: new, or one the factory kept.
    // The line is copied; the caller keeps its own.
    std::unique_ptr<PxRecord> createRecord(std::string_view line, std::int32_t lineNumber) const
    {
        return take(readRecord(line, lineNumber));
    }
    // The same, lent: the factory keeps it for the next line of its kind
    // (which prepares it again) unless take hands it over.
    PxRecord& readRecord(std::string_view line, std::int32_t lineNumber) const;
    // The record readRecord lent last for its kind, now the caller's. Any
    // other record (one taken already, or made elsewhere) is refused: there
    // is none to hand over for it.
    std::unique_ptr<PxRecord> take(const PxRecord& record) const
    {
        std::unique_ptr<PxRecord>& lent = spare_[static_cast<std::size_t>(record.getKind())];
        if (lent.get() != &record)
            throw std::logic_error("A record the factory has not lent cannot be taken from it");
        return std::move(lent);
    }

    // The record kind of a line's Windows-1252 bytes under a revision; 0
    // when no identifier matches.
    static std::int32_t recogniseKind(std::string_view ansiLine, std::int32_t revision);

    // The constructor of the record class of a kind (1 .. 163); a null
    // constructor removes it. Returns the one it replaces.
    static Constructor registerConstructor(std::int32_t kind, Constructor constructor);
    static Constructor constructorFor(std::int32_t kind);

private:
    std::int32_t revision_;
    bool keepsEveryRead_ = true;
    // The kinds of the last lines of eight ASCII bytes or more, by their
    // first eight bytes (which decide the kind of such a line): a file
    // repeats a few identifiers, in runs or taking turns. Each head has one
    // place, chosen by its bytes; a head of no ASCII line marks it empty.
    struct KnownHead {
        std::uint64_t head = NO_HEAD;
        std::int32_t kind = 0;
    };
    static constexpr std::uint64_t NO_HEAD = ~std::uint64_t{0};
    static constexpr std::size_t KNOWN_HEADS = 32;
    static std::size_t knownHeadPlace(std::uint64_t head);
    mutable std::array<KnownHead, KNOWN_HEADS> knownHeads_{};
    mutable std::array<std::unique_ptr<PxRecord>, PX11_RECORD_KIND_COUNT + 1> spare_;
    // The room of the lines of reused records that their entities keep.
    mutable Px11::SharedText::Arena lineRoom_;
};

}  // namespace Domain

#pragma once

// The two hooks of a Px11 reading that a caller may attach: the observer,
// which hears of progress, faulty records, integrity findings and the end
// (not owned by the reader), and the record processor, which may refuse a
// record before the reader handles it (owned by the reader).
//
// Everything the observer receives belongs to the reader and is valid only
// during the call: a record may be deleted and the error list emptied right
// after it. Every call but canCancel runs through App::synchronize, so on
// the user-interface thread while a worker thread waits; canCancel runs on
// the thread that asks.

#include "px/header/Px11ReaderDefinitions.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Domain {

class PxRecord;

class Px11ReaderObserver {
public:
    virtual void progressChanged(const Px11ReaderProgressStats& stats) = 0;
    // The options' flags and their two leading values, unchanged.
    virtual void readingFinished(std::array<bool, 6> flags, std::int32_t value1, std::int32_t value2,
                                 const Px11ReaderProgressStats& stats) = 0;
    virtual void recordReported(const PxRecord& record) = 0;
    virtual void integrityErrorsFound(const std::vector<PxRecordErrors>& errors) = 0;
    virtual bool canCancel() = 0;

protected:
    ~Px11ReaderObserver() = default;
};

class Px11ReaderRecordProcessor {
public:
    virtual ~Px11ReaderRecordProcessor() = default;
    // True when the reader is to handle the record further; a refused
    // record is counted as valid and may end the header, nothing more.
    virtual bool processRecord(PxRecord& record) = 0;
};

}  // namespace Domain

#pragma once

// The receiver of the records a reading hands on, by kind: beginReading and
// endReading around a file, then one operation per record kind 1 to 163 in
// kind order (on + the identifier without commas, onHC141 for "HC,1,4,1").
// A record's accept calls the operation of its own kind. The reader's
// extension point; the program itself holds no implementation.

#include "px/values/Px11RecordKinds.h"

namespace Domain {

class PxRecord;

class PxRecordPersistenceHandler {
public:
    virtual ~PxRecordPersistenceHandler() = default;
    virtual void beginReading() = 0;
    virtual void endReading() = 0;

#define PX_HANDLER_OPERATION(kind, suffix, identifier, name, revisions) virtual void on##suffix(PxRecord& record) = 0;
    MARVOLEN_PX11_RECORD_KINDS(PX_HANDLER_OPERATION)
#undef PX_HANDLER_OPERATION
};

}  // namespace Domain

#pragma once

// The record classes of the P1/11 family that read their lines by the
// record schema (PxRecordLayout.h) alone, a class a row of the tables of
// PxRecordRefs.h. The kinds with a class of their own are in
// PxRecordsSpecial.h. Data records (A1, D1, K1, P1, S1, R1, X1, E2, T2, B6)
// transfer nothing. Each table is defined in a file of its own, so that
// they compile side by side.

#include "px/recordclasses/PxEntityRecord.h"
#include "px/recordclasses/PxRecordsSpecial.h"
#include "px/records/PxRecordRefs.h"

#define PX_OPERATION_registerRefs(record) &registerRefs_##record
#define PX_OPERATION_registerSkipped(record) &registerRefs_##record
#define PX_OPERATION_checkRecord(record) &checkRecord_##record
#define PX_OPERATION_none(record) nullptr
#define PX_DEFINE_RECORD(Suffix, Entity, Base, registration, check)                                         \
    MARVOLEN_PX_DEFINE_RECORD(Suffix, Entity, Base, kindNumber(Px11RecordKind::Suffix),                    \
                              PX_OPERATION_##registration(Suffix), PX_OPERATION_##check(Suffix))

// Defines the classes of a table and registerFunction, which enters their
// constructors in the record factory's table.
#define MARVOLEN_PX_DEFINE_RECORD_TABLE(table, registerFunction) \
    table(PX_DEFINE_RECORD)                                      \
    void registerFunction()                                      \
    {                                                            \
        table(MARVOLEN_PX_REGISTER_RECORD)                       \
    }

namespace Domain {

MARVOLEN_PX_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

void registerPxCommonHeaderRecords();
void registerPxP1Records();
void registerPxP2HeaderRecords();
void registerPxP2DataRecords();
void registerPxP6Records();

}  // namespace Domain

#pragma once

// The record classes of the P1/11 family, entered in the record factory's
// table by kind. Call once at start-up, before the first line is read, from
// one thread; calling again changes nothing.

namespace Domain {

void registerPxRecordClasses();

}  // namespace Domain

#pragma once

// Why a database file cannot be used as wanted, in words for the user, and
// the notice of a wait for a file that another connection holds.
//
// Who holds a file is read from the system's table of file locks
// (/proc/locks): a process of this machine is named by its number and
// program; a lock held on another machine of a network share is not listed
// there. Texts are sentence fragments about the file ("it is read-only"),
// for the caller's sentence that names it.

#include <string>

namespace DB {

// The processes holding a lock on the file, each as "process 6460
// (marvolen)", joined by ", "; empty when none is listed.
std::string lockHolders(const std::string& path);

// The lock holders, or "another program" when none is listed.
std::string heldBy(const std::string& path);
// "it is in use by " + heldBy(path).
std::string inUseText(const std::string& path);

// "it is read-only" when the file exists and may not be written, "its
// folder "..." is read-only" when no journal can be made beside it; empty
// otherwise.
std::string readOnlyText(const std::string& path);

// Why nothing can be written to the file now, as far as can be told from
// outside: it is in use, it or its folder is read-only, its disk is full.
// Empty when none of these holds.
std::string writeProblem(const std::string& path);

// The words for a failure with an SQLite result code (primary or extended)
// on the file: "it is in use by ...", "it is read-only", "its disk is full",
// or SQLite's own words for the code.
std::string failureText(int resultCode, const std::string& path);

// A write cut short (its process killed) leaves a rollback journal beside
// the file that only a connection that may write can take back; a
// connection that only reads then cannot open the file. Takes it back as
// the next writing connection would, so that a check that only reads sees
// the file's last committed state. Empty when there was nothing to take
// back or it was taken back; else why it could not be (failureText).
std::string rollBackInterruptedWrite(const std::string& path);

// How long the program's database connections wait for a file another
// holds before they fail as busy: 60 s unless set otherwise (tests wait
// less). Read when a connection is set up.
int busyWaitMilliseconds();
void setBusyWaitMilliseconds(int milliseconds);

}  // namespace DB

#pragma once

// What the stored preplot of a version was computed from: the settings
// digest of the run that stored it (MarvolenProjectManager::settingsDigest),
// and the digest that version's output files were made from, when a run
// wrote them all. One row per version in the table preplot_run of the
// project database.
//
// The preplot's digest is written in the transaction that stores the
// preplot, so the two never part; a run that is to write files clears the
// files' digest there too, and marks it only once every file is in place.
// A database without the row, or without the table (one of an older
// program), holds neither digest: the stored preplot counts as made from
// unknown settings.

#include <string>

struct MarvolenProject;

namespace DB {

class MainDB;

struct PreplotRunDigests {
    std::string preplot;  // empty: unknown
    std::string files;    // empty: unknown, or files not all written
};

// Inside the caller's transaction: the preplot of the project's version
// was computed from the settings of its run_settings_digest (empty:
// unknown); writesFiles clears the files' digest (the run is about to
// replace them), else it stays. Throws SQLiteException.
void storePreplotRun(MainDB& db, const MarvolenProject& project, bool writesFiles);
void storePreplotRun(MainDB& db, int version, const std::string& digest, bool writesFiles);

// The version's stored preplot was computed from edits that were not saved
// (plot edits an automatic run took from the model): it is no saved
// settings' preplot, whatever its digest said. False with the reason when
// the database cannot be written.
bool markPreplotFromUnsavedEdits(const std::string& databasePath, int version, std::string& error);

// The version's output files were all written from the stored preplot's
// settings: their digest becomes the preplot's. False with the reason when
// the database cannot be written.
bool markPreplotFilesWritten(const std::string& databasePath, int version, std::string& error);

// The stored preplot of the version, copied with its database to another
// project (Save As), is that project's at the digest given; its files are
// not there. False with the reason when the database cannot be written.
bool recordCopiedPreplot(const std::string& databasePath, int version, const std::string& digest,
                         std::string& error);

// The version's digests; both empty when the file, the table or the row is
// missing or cannot be read. Reads only.
PreplotRunDigests readPreplotRun(const std::string& databasePath, int version);

}  // namespace DB

/*
 * Keeps one row per design version with two digests, one for the computed preplot and one for its
 * output files. Storing a run sets the first, and markPreplotFilesWritten copies it to the second,
 * so the two agree once the files are recorded as written. Functions taking a database path open
 * their own connection and turn exceptions into an error text or empty digests. Those taking a
 * MainDB let exceptions through and can join the caller's transaction.
 */
#include "projectdb/PreplotRunRecord.h"

#include "db/SQLite.h"
#include "db/SQLiteResult.h"
#include "db/SQLiteTransaction.h"
#include "project/MarvolenProject.h"
#include "projectdb/MainDB.h"

#include <exception>
#include <filesystem>

namespace DB {

void storePreplotRun(MainDB& db, int version, const std::string& digest, bool writesFiles)
{
    SQLite& connection = *db.connection();
    // A new row starts without a files digest. For an existing row the third parameter decides:
    // with A in both columns, storing B gives B and A when no files are written, or B and empty
    // when they are. Clearing it up front means an interrupted write is not taken for finished
    // files.
    auto query = connection.prepare(
        "insert into preplot_run (version, preplot_digest, files_digest) values (?, ?, '') "
        "on conflict (version) do update set preplot_digest = excluded.preplot_digest, "
        "files_digest = case when ? then '' else files_digest end;");
    query->bindInt(version);
    query->bindText(digest);
    query->bindBool(writesFiles);
    connection.executePrepared(*query);
}

void storePreplotRun(MainDB& db, const MarvolenProject& project, bool writesFiles)
{
    storePreplotRun(db, project.current_version, project.run_settings_digest, writesFiles);
}

namespace {

// One update of the version's row, bound to the version alone.
bool updateRun(const std::string& databasePath, const char* sql, int version, std::string& error)
{
    try {
        MainDB db(databasePath, SQLite::ReadWrite);
        // Opening can leave errors in the object without throwing, so they are checked before the
        // connection is used.
        if (db.hasErrors()) {
            error = db.errorsText();
            return false;
        }
        auto query = db.connection()->prepare(sql);
        query->bindInt(version);
        // An update that matches no row is no error in SQLite, so a version without a stored run
        // also gives true.
        db.connection()->executePrepared(*query);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// No digest has this form.
constexpr const char* UNSAVED_EDITS = "unsaved edits";

}  // namespace

bool markPreplotFilesWritten(const std::string& databasePath, int version, std::string& error)
{
    return updateRun(databasePath, "update preplot_run set files_digest = preplot_digest where version = ?;", version,
                     error);
}

bool markPreplotFromUnsavedEdits(const std::string& databasePath, int version, std::string& error)
{
    // updateRun binds the version alone, so the marker goes into the SQL text; it is a constant
    // without quotes. files_digest stays as it was.
    const std::string sql = std::string("update preplot_run set preplot_digest = '") + UNSAVED_EDITS +
                            "' where version = ?;";
    return updateRun(databasePath, sql.c_str(), version, error);
}

bool recordCopiedPreplot(const std::string& databasePath, int version, const std::string& digest,
                         std::string& error)
{
    try {
        MainDB db(databasePath, SQLite::ReadWrite);
        if (db.hasErrors()) {
            error = db.errorsText();
            return false;
        }
        SQLiteTransaction transaction(*db.connection());
        // Passing true empties files_digest even if the version already had a row, so the copy
        // starts with no files recorded.
        storePreplotRun(db, version, digest, true);
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

PreplotRunDigests readPreplotRun(const std::string& databasePath, int version)
{
    PreplotRunDigests digests;
    std::error_code ec;
    // The error_code overload reports a file system failure as false instead of throwing, as this
    // runs outside the try block.
    if (databasePath.empty() || !std::filesystem::is_regular_file(databasePath, ec))
        return digests;
    try {
        // A plain connection: a database of an older program is read as it
        // is, without the table.
        SQLite db(databasePath, SQLite::ReadOnly);
        // Preparing the query below would fail without the table, so its absence is settled first
        // and gives empty digests.
        if (db.executeScalar("select count(*) from sqlite_master where type = 'table' and name = 'preplot_run'") == 0)
            return digests;
        auto query = db.prepare("select preplot_digest, files_digest from preplot_run where version = ?;");
        query->bindInt(version);
        if (const std::unique_ptr<SQLiteResult> row = db.step(*query)) {
            digests.preplot = row->columnText(0);
            digests.files = row->columnText(1);
        }
    } catch (const std::exception&) {
        // A fresh result drops a first digest already read when the second one fails.
        return {};
    }
    return digests;
}

}  // namespace DB

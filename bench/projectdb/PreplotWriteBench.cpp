// Writing and reading a large preplot version in a project database file:
// 300 sail lines of 4,000 shot points (1.2 M points) and 3,600 one-segment
// CMP lines. The line repository's inserts are compared with the same rows
// written through bare sqlite3 prepared statements (the floor: no row
// mapping, no rounding, no checks), both in one transaction into an empty
// file; then a stored version of the same size is replaced (cascade delete
// of its segments and points included) and loaded back with points.
//
// Goals: repository insert at most 1.2 x the bare insert and at least
// 500,000 points per second; the replacement under 5 s; the load under 2 s.
// Measured (RelWithDebInfo, one pinned core of the shared machine): the
// repository 1.6 s (750,000 points a second) beside 3.0 s for the bare
// insert, which steps one row at a time where insertAll binds 64 rows to
// one statement and the shots' texts in place.

#include "projectdb/PreplotLineRepository.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int SAIL_LINES = 300;
constexpr int POINTS_PER_LINE = 4000;
constexpr int CMP_LINES = 3600;
// The fixture stores, replaces and loads under this one number, so the delete in the replacement
// case hits exactly the rows stored before it.
constexpr int VERSION = 1;

// Makes a line with one straight segment running north and the given number of points. With 0
// points the segment is still there, with zero length, and the point list stays empty; the CMP
// lines are made that way.
PreplotLine lineWith(int num, int type, int points)
{
    PreplotLine line;
    line.num = num;
    line.name = std::to_string(num);
    line.type = type;
    line.total_grid_len = 100000.0 + num * 0.01;
    line.total_ellip_len = line.total_grid_len * 1.0004;
    PreplotLineSegment segment;
    segment.fsp = 1001;
    // Both ends are inclusive: 4,000 points give 1001 to 5000, and the last point in the loop
    // below gets 1001 + 3999 = 5000.
    segment.lsp = 1000 + points;
    segment.num_sp = points;
    segment.E1 = 400000.0 + 50.0 * num;
    segment.N1 = 6500000.0;
    segment.E2 = segment.E1;
    segment.N2 = segment.N1 + 25.0 * points;
    segment.grid_len = 25.0 * points;
    segment.ellip_len = segment.grid_len * 1.0004;
    line.segments.push_back(segment);
    line.points.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        PreplotPoint point;
        point.num = 1001 + i;
        point.src_id = 1 + i % 2;
        // The small drift gives neighbouring points different eastings, 3.999 m in all over 4,000
        // points.
        point.E = segment.E1 + 0.001 * i;
        point.N = segment.N1 + 25.0 * i;
        point.I = 1 + 4 * num;
        point.J = 1 + 2.0 * i;
        // Plain slopes, not converted from E and N, so the fixture needs no geodesy.
        point.lat = 1.02 + 3.9e-6 * i;
        point.lon = 0.05 + 7.8e-6 * num;
        line.points.push_back(point);
    }
    return line;
}

// Built on the first call and shared by all cases of the process. The reference is const: cases
// that go through the repository copy the lines, because its insert path takes them as non-const,
// while the bare insert reads them in place.
const PreplotLineVec& preplot()
{
    static const PreplotLineVec lines = [] {
        PreplotLineVec all;
        all.reserve(SAIL_LINES + CMP_LINES);
        for (int i = 0; i < SAIL_LINES; ++i)
            all.push_back(lineWith(1000 + i, LINE_TYPE_SAIL, POINTS_PER_LINE));
        for (int i = 0; i < CMP_LINES; ++i)
            all.push_back(lineWith(5000 + i, LINE_TYPE_CMP, 0));
        return all;
    }();
    return lines;
}

// Only sail lines carry points, hence 300 x 4,000 = 1,200,000. The widening comes before the
// multiplication, so the product is formed in 64 bits.
std::int64_t pointCount()
{
    return static_cast<std::int64_t>(SAIL_LINES) * POINTS_PER_LINE;
}

// The process id keeps two bench processes running at once apart, and the name keeps the cases of
// one process apart.
std::string benchFile(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("marvolen_bench_" + std::to_string(::getpid()) + "_" + name + ".db"))
        .string();
}

void removeFile(const std::string& path)
{
    // A missing file is no error here: remove then just returns false, so this also works before
    // the first run.
    std::filesystem::remove(path);
    // A rollback journal left by a broken run must go too, or SQLite could try to roll it back
    // into the new file of the same name.
    std::filesystem::remove(path + "-journal");
}

// An empty project database file.
void freshFile(const std::string& path)
{
    removeFile(path);
    // Opening is all that is needed: the bare insert creates no tables and relies on those found
    // after this. The connection closes on return, before the caller opens its own.
    DB::MainDB db(path, DB::SQLite::ReadWrite);
}

// Inserts each line before its points, as point rows refer to their line's row. Stops at the first
// failure; the transaction belongs to the caller, so rows already inserted stay in it until the
// caller ends it.
bool insertThroughRepository(DB::MainDB& db, PreplotLineVec& lines)
{
    for (PreplotLine& line : lines) {
        if (!Domain::PreplotLineRepository::insertLine(VERSION, db, line) ||
            !Domain::PreplotLineRepository::insertPoints(db, line))
            return false;
    }
    return true;
}

// A file holding the lines as one stored version.
void storeVersion(const std::string& path, PreplotLineVec& lines)
{
    freshFile(path);
    DB::MainDB db(path, DB::SQLite::ReadWrite);
    DB::SQLiteTransaction transaction(*db.connection());
    insertThroughRepository(db, lines);
    transaction.commit();
}

void BM_RepositoryInsert(benchmark::State& state)
{
    const std::string path = benchFile("repository");
    PreplotLineVec lines = preplot();
    for (auto _ : state) {
        state.PauseTiming();
        freshFile(path);
        state.ResumeTiming();
        // Opening and commit are timed here as in the bare insert, so the two cases cover the same
        // span; only making the empty file is left out.
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        DB::SQLiteTransaction transaction(*db.connection());
        if (!insertThroughRepository(db, lines))
            state.SkipWithError("insert failed");
        transaction.commit();
    }
    removeFile(path);
    state.SetItemsProcessed(state.iterations() * pointCount());
}

// An insert returns no rows, so success is SQLITE_DONE. The reset is needed before the next bind,
// which SQLite refuses on a statement still in progress. Bindings survive a reset, so callers must
// bind every parameter anew for each row.
bool step(sqlite3_stmt* statement)
{
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return ok;
}

void BM_BareSqliteInsert(benchmark::State& state)
{
    const std::string path = benchFile("bare");
    const PreplotLineVec& lines = preplot();
    for (auto _ : state) {
        state.PauseTiming();
        freshFile(path);
        state.ResumeTiming();
        sqlite3* h = nullptr;
        sqlite3_open(path.c_str(), &h);
        // These settings hold per connection and must precede BEGIN: SQLite ignores a change of
        // foreign_keys inside a transaction.
        sqlite3_exec(h, "pragma synchronous = full; pragma foreign_keys = on; pragma busy_timeout = 60000;"
                        "pragma cache_size = 10000; pragma temp_store = memory;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* lineInsert = nullptr;
        sqlite3_stmt* segmentInsert = nullptr;
        sqlite3_stmt* pointInsert = nullptr;
        sqlite3_prepare_v2(h,
                           "insert into preplot_line (id, version, num, name, suffix, total_grid_len, "
                           "total_ellip_len, reversed, type, sub_type) values (NULL,?,?,?,?,?,?,?,?,?)",
                           -1, &lineInsert, nullptr);
        // There is no column list, so the 20 parameters follow the table's own column order: line
        // id, segment index, then the 18 values bound below.
        sqlite3_prepare_v2(h,
                           "insert into preplot_line_segment values "
                           "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &segmentInsert, nullptr);
        sqlite3_prepare_v2(h,
                           "insert into preplot_point (id, preplot_line_id, num, src_id, name, E, N, I, J, lat, lon) "
                           "values (NULL,?,?,?,?,?,?,?,?,?,?)",
                           -1, &pointInsert, nullptr);
        bool ok = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const PreplotLine& line : lines) {
            sqlite3_bind_int(lineInsert, 1, VERSION);
            sqlite3_bind_int(lineInsert, 2, line.num);
            sqlite3_bind_text(lineInsert, 3, line.name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(lineInsert, 4, line.suffix.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(lineInsert, 5, line.total_grid_len);
            sqlite3_bind_double(lineInsert, 6, line.total_ellip_len);
            sqlite3_bind_int(lineInsert, 7, line.reversed ? 1 : 0);
            sqlite3_bind_int(lineInsert, 8, line.type);
            sqlite3_bind_int(lineInsert, 9, line.sub_type);
            // The step stands left of && so that it runs even after an earlier failure; ok only
            // remembers that one happened.
            ok = step(lineInsert) && ok;
            // Must be read before the point inserts, since each of them moves the connection's
            // last row id.
            const int lineId = static_cast<int>(sqlite3_last_insert_rowid(h));
            int idx = 0;
            for (const PreplotLineSegment& s : line.segments) {
                sqlite3_bind_int(segmentInsert, 1, lineId);
                sqlite3_bind_int(segmentInsert, 2, idx++);
                // The 0.0 in slot 2 only holds the place of num_sp, which is bound as an integer.
                // Slot i goes to parameter 3 + i: fsp to 3, num_sp to 5, back_az to 20.
                const double values[] = {s.fsp,  s.lsp,  0.0,  s.E1,       s.N1,      s.E2,      s.N2,
                                         s.fspE, s.fspN, s.I1, s.I2,       s.J1,      s.J2,      s.grid_len,
                                         s.grid_az, s.ellip_len, s.for_az, s.back_az};
                for (int i = 0; i < 18; ++i) {
                    if (i == 2)
                        sqlite3_bind_int(segmentInsert, 5, s.num_sp);
                    else
                        sqlite3_bind_double(segmentInsert, 3 + i, values[i]);
                }
                ok = step(segmentInsert) && ok;
            }
            for (const PreplotPoint& p : line.points) {
                sqlite3_bind_int(pointInsert, 1, lineId);
                sqlite3_bind_double(pointInsert, 2, p.num);
                sqlite3_bind_int(pointInsert, 3, p.src_id);
                sqlite3_bind_text(pointInsert, 4, p.name.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(pointInsert, 5, p.E);
                sqlite3_bind_double(pointInsert, 6, p.N);
                sqlite3_bind_double(pointInsert, 7, p.I);
                sqlite3_bind_double(pointInsert, 8, p.J);
                sqlite3_bind_double(pointInsert, 9, p.lat);
                sqlite3_bind_double(pointInsert, 10, p.lon);
                ok = step(pointInsert) && ok;
            }
        }
        ok = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        // Statements are finalized before the close, because sqlite3_close refuses a connection
        // that still has any.
        sqlite3_finalize(lineInsert);
        sqlite3_finalize(segmentInsert);
        sqlite3_finalize(pointInsert);
        sqlite3_close(h);
        if (!ok)
            state.SkipWithError("bare insert failed");
    }
    removeFile(path);
    state.SetItemsProcessed(state.iterations() * pointCount());
}

// The file holds a stored version of the same size before every run.
void BM_ReplaceVersion(benchmark::State& state)
{
    const std::string path = benchFile("replace");
    PreplotLineVec lines = preplot();
    // The first version is stored outside the timing; afterwards each run leaves behind the
    // version that the next one replaces.
    storeVersion(path, lines);
    for (auto _ : state) {
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        DB::SQLiteTransaction transaction(*db.connection());
        // Delete and insert share one transaction, so the old version's removal and the new rows
        // are committed together. A failed delete skips the insert.
        if (!Domain::PreplotLineRepository::deleteLines(db, VERSION) || !insertThroughRepository(db, lines))
            state.SkipWithError("replacement failed");
        transaction.commit();
    }
    removeFile(path);
    // Counts the points inserted; the deleted ones are not added.
    state.SetItemsProcessed(state.iterations() * pointCount());
}

void BM_LoadLinesByType(benchmark::State& state)
{
    const std::string path = benchFile("load");
    PreplotLineVec lines = preplot();
    storeVersion(path, lines);
    Domain::PreplotLineRepository repository;
    repository.setDatabasePath(path);
    for (auto _ : state) {
        PreplotLineVec sail, cmp, receiver;
        // The last argument asks for the points, and the size of the last sail line's list shows
        // that they came along.
        if (!repository.loadLinesByType(VERSION, sail, cmp, receiver, true) || sail.size() != SAIL_LINES ||
            cmp.size() != CMP_LINES || sail.back().points.size() != POINTS_PER_LINE)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(sail.data());
    }
    removeFile(path);
    state.SetItemsProcessed(state.iterations() * pointCount());
}

}  // namespace

// Real time is used because waiting for the disk does not show as CPU time. The count is fixed at
// 3 runs, 3.6 million points per case, instead of being chosen by the library.
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RepositoryInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReplaceVersion)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadLinesByType)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Bulk insert of rows through the database layer (one prepared statement,
// re-bound per row, inside one transaction) against plain sqlite3_exec of
// one INSERT text per row in one transaction, the way SQL is often written
// by hand, and against the bare SQLite prepared-statement calls, the floor
// the layer adds its checks to.

#include "db/SQLite.h"
#include "db/SQLiteTransaction.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace {

// An integer primary key is SQLite's own rowid, so no second index is kept, but a repeated id
// makes the insert fail.
constexpr const char* kCreate = "create table t(id integer primary key, code integer, value real, name text)";

struct Row {
    std::int64_t id;
    std::int32_t code;
    double value;
    std::string name;
};

// The same index gives the same row in all three benchmarks. For i = 1000: id 1001, code 1000 %
// 977 = 23, value 125.0 and a name ending in 1000. Multiples of 0.125 are exact as doubles.
Row rowAt(std::int64_t i)
{
    // Texts with a quote, as place names have them.
    return {i + 1, static_cast<std::int32_t>(i % 977), 0.125 * static_cast<double>(i),
            "Côte d'Ivoire " + std::to_string(i)};
}

// Needed after each pass, because ids start at 1 again and would collide with the rows of the pass
// before.
void clearTable(DB::SQLite& db)
{
    db.executeStatement("delete from t");
}

void BM_LayerPreparedInsert(benchmark::State& state)
{
    const std::int64_t n = state.range(0);
    // In memory, so disk speed stays out of the figures.
    DB::SQLite db(":memory:", DB::SQLite::ReadWrite);
    db.executeStatement(kCreate);
    for (auto _ : state) {
        DB::SQLiteTransaction transaction(db);
        auto insert = db.prepare("insert into t values (?, ?, ?, ?)");
        for (std::int64_t i = 0; i < n; ++i) {
            const Row r = rowAt(i);
            // SQLite refuses new bindings on a statement that has been stepped and not reset. The
            // binds carry no index, so their order must follow the columns.
            insert->reset();
            insert->bind(r.id);
            insert->bind(r.code);
            insert->bind(r.value);
            insert->bind(r.name);
            db.executePrepared(*insert);
        }
        // With a dot this lets go of the statement object itself, unlike the arrow call above that
        // rewinds it; it is gone before the commit.
        insert.reset();
        transaction.commit();
        // Emptying the table is left out of the measured time.
        state.PauseTiming();
        clearTable(db);
        state.ResumeTiming();
    }
    // Items are rows, so the reported rate is rows per second and compares across both sizes.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_RawPreparedInsert(benchmark::State& state)
{
    const std::int64_t n = state.range(0);
    DB::SQLite db(":memory:", DB::SQLite::ReadWrite);
    db.executeStatement(kCreate);
    // The handle stays owned by db, so it must not be closed here.
    sqlite3* h = db.handle();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(h, "insert into t values (?, ?, ?, ?)", -1, &insert, nullptr);
        for (std::int64_t i = 0; i < n; ++i) {
            const Row r = rowAt(i);
            sqlite3_reset(insert);
            sqlite3_bind_int64(insert, 1, r.id);
            sqlite3_bind_int(insert, 2, r.code);
            sqlite3_bind_double(insert, 3, r.value);
            // SQLITE_TRANSIENT makes SQLite take its own copy: the binding lasts until the next
            // row's bind, while r is gone at the end of this one.
            sqlite3_bind_text(insert, 4, r.name.c_str(), -1, SQLITE_TRANSIENT);
            // An insert returns no rows, so success is SQLITE_DONE, not SQLITE_OK.
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError("insert failed");
        }
        sqlite3_finalize(insert);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        clearTable(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ExecInsert(benchmark::State& state)
{
    const std::int64_t n = state.range(0);
    DB::SQLite db(":memory:", DB::SQLite::ReadWrite);
    db.executeStatement(kCreate);
    sqlite3* h = db.handle();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (std::int64_t i = 0; i < n; ++i) {
            const Row r = rowAt(i);
            // %Q quotes the text; %!.17g keeps every digit of the double.
            char* sql = sqlite3_mprintf("insert into t values (%lld, %d, %!.17g, %Q)", static_cast<long long>(r.id),
                                        r.code, r.value, r.name.c_str());
            // Each call parses and compiles its text again, which is the cost this benchmark sets
            // against a statement prepared once.
            if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                state.SkipWithError("insert failed");
            // Text from sqlite3_mprintf comes from SQLite's allocator and must go back through
            // sqlite3_free.
            sqlite3_free(sql);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        clearTable(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_LayerPreparedInsert)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPreparedInsert)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecInsert)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A large preplot read back into the header: 1,200,000 N1,1 entities, each
// with its line and its fields as a read gives them, moved one by one into
// the P1 container's list (the list grows as a read makes it grow, nothing
// reserved). The entities are made in batches outside the timing, as the
// record classes make them; the timing covers the moves and the list's
// growth. Goals: at least 500,000 entities per second on one core, and at
// most 1 KB per entity, line text included.
//
// Reported: "entities/s"; "bytes_per_entity", the heap the list and its
// entities' lines hold when the last one is in, per entity, as glibc counts
// the heap in use (list slack included).
//
// Measured (Release, one core, AMD EPYC, load 5 on 8 cores): 2.49 M
// entities/s, 180 bytes per entity: the list's 48-byte slots, a third of
// them slack after its last doubling, and each line in a heap block of
// its own (a reading cuts its lines from slabs).

#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Domain;
using Px11::P1_PreplotLine_SinglePositionRecord;

constexpr std::int64_t ENTITY_COUNT = 1'200'000;
constexpr std::int64_t BATCH = 10'000;

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

P1_PreplotLine_SinglePositionRecord preplotPoint(std::int64_t i)
{
    const std::string point = std::to_string(1001 + i);
    const std::string line = "N1,1,1001,1," + point + ",500000.00,6500000.00,,2.3456789,51.2345678,,";
    P1_PreplotLine_SinglePositionRecord entity(line, static_cast<std::int32_t>(i + 10));
    entity.preplotLineReferenceNumber = 1001;
    entity.segmentNumber = 1;
    entity.preplotPointNumber.resetToText(point, true);
    entity.crsACoordinate1.resetToText("500000.00", true);
    entity.crsACoordinate2.resetToText("6500000.00", true);
    entity.crsBCoordinate1.resetToText("2.3456789", true);
    entity.crsBCoordinate2.resetToText("51.2345678", true);
    return entity;
}

void BM_MoveN11EntitiesIntoP1Container(benchmark::State& state)
{
    std::vector<P1_PreplotLine_SinglePositionRecord> batch;
    batch.reserve(BATCH);
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto header = std::make_unique<Px11Header>();
        auto& list = header->p1.preplotLine_SinglePositionRecord;
        const std::size_t before = heapInUse();
        for (std::int64_t done = 0; done < ENTITY_COUNT; done += BATCH) {
            batch.clear();
            for (std::int64_t i = 0; i < BATCH; ++i)
                batch.push_back(preplotPoint(done + i));
            state.ResumeTiming();
            for (auto& entity : batch)
                list.push_back(std::move(entity));
            state.PauseTiming();
        }
        batch.clear();
        bytes = static_cast<double>(heapInUse() - before) / static_cast<double>(ENTITY_COUNT);
        benchmark::DoNotOptimize(list.size());
        header.reset();
        state.ResumeTiming();
    }
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * ENTITY_COUNT), benchmark::Counter::kIsRate);
    state.counters["bytes_per_entity"] = bytes;
}

BENCHMARK(BM_MoveN11EntitiesIntoP1Container)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

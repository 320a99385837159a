// A large preplot read back into the header: 1,200,000 N1,1 entities, each
// with its 100-character line and the values a parse gives it, moved one by
// one into the P1 container's list (the list grows as a read makes it grow,
// nothing reserved). The entities are made in batches outside the timing,
// as the record classes make them; the timing covers the moves and the
// list's growth. Goals: at least 500,000 entities per second on one core,
// and at most 1 KB per entity, line text included.
//
// Reported: "entities/s"; "bytes_per_entity", the class's size plus the heap
// each entity owns (its line and value texts, with the allocator's
// overhead, as glibc counts the heap in use); and "list_slack_per_entity",
// the storage the list holds beyond its entities when the last one is in
// (geometric growth: at 1,200,000 the capacity is 2^21).
//
// Measured on the development machine (RelWithDebInfo, shared by other
// builds, load average 7 to 15 on 8 cores): 525,000 to 630,000 entities per
// second, most of it the kernel clearing the pages of the growing list;
// 776 bytes per entity (664 for the class, seven variants of 72 bytes the
// most of it, and 112 for the line), with some 500 bytes of list slack on
// top.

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

P1_PreplotLine_SinglePositionRecord preplotPoint(const std::string& line, std::int64_t i)
{
    P1_PreplotLine_SinglePositionRecord entity(line, static_cast<std::int32_t>(i + 10));
    entity.preplotLineReferenceNumber = 1001;
    entity.segmentNumber = 1;
    entity.preplotPointNumber = Px11::Variant(std::to_string(1001 + i), Px11::DT_NONE);
    entity.crsACoordinate1 = Px11::Variant("500000.00", Px11::DT_NONE);
    entity.crsACoordinate2 = Px11::Variant("6500000.00", Px11::DT_NONE);
    entity.crsBCoordinate1 = Px11::Variant("2.3456789", Px11::DT_NONE);
    entity.crsBCoordinate2 = Px11::Variant("51.2345678", Px11::DT_NONE);
    return entity;
}

void BM_MoveN11EntitiesIntoP1Container(benchmark::State& state)
{
    std::string line = "N1,1,1001,1,1001,500000.00,6500000.00,,2.3456789,51.2345678,,";
    line.resize(100, '0');
    std::vector<P1_PreplotLine_SinglePositionRecord> batch;
    batch.reserve(BATCH);
    double ownBytes = 0;
    double slackBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto header = std::make_unique<Px11Header>();
        auto& list = header->p1.preplotLine_SinglePositionRecord;
        const std::size_t before = heapInUse();
        for (std::int64_t done = 0; done < ENTITY_COUNT; done += BATCH) {
            batch.clear();
            for (std::int64_t i = 0; i < BATCH; ++i)
                batch.push_back(preplotPoint(line, done + i));
            state.ResumeTiming();
            for (auto& entity : batch)
                list.push_back(std::move(entity));
            state.PauseTiming();
        }
        batch.clear();
        const double listBytes = static_cast<double>(list.capacity() * sizeof(P1_PreplotLine_SinglePositionRecord));
        const double heap = static_cast<double>(heapInUse() - before);
        ownBytes = (heap - listBytes) / static_cast<double>(ENTITY_COUNT) +
                   static_cast<double>(sizeof(P1_PreplotLine_SinglePositionRecord));
        slackBytes = static_cast<double>((list.capacity() - list.size()) * sizeof(P1_PreplotLine_SinglePositionRecord)) /
                     static_cast<double>(ENTITY_COUNT);
        benchmark::DoNotOptimize(list.data());
        header.reset();
        state.ResumeTiming();
    }
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * ENTITY_COUNT), benchmark::Counter::kIsRate);
    state.counters["bytes_per_entity"] = ownBytes;
    state.counters["list_slack_per_entity"] = slackBytes;
}

BENCHMARK(BM_MoveN11EntitiesIntoP1Container)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

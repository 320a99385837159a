// The deferred record checks of a large preplot: N1,1 entities (2-D CRS A
// and B, two extension fields, one a number and one a text) typed by the
// CRS axes, checked against the CRS dimensions and decoded, four entries a
// record. The goal is 2,000,000 entities or more per second on one core.
// The registries keep nothing per data line, so their size stays that of
// the header however many lines are checked.
//
// Measured on the development machine (Release, 8 cores shared with other
// builds, load 20 to 30; median CPU time of 5 repetitions): 2.0 to 3.9
// million entities per second as the load varies, against 1.6 to 2.9
// million before number texts went straight to from_chars and the
// registry lookups stopped building their message words. Reading the
// coordinate texts by their data type (from_chars) still dominates.
#include "px/header/Px11EntitiesP1.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Domain;
using Px11::P1_PreplotLine_SinglePositionRecord;

constexpr int kEntriesPerRecord = 4;

std::vector<P1_PreplotLine_SinglePositionRecord> makeRecord(int line, int firstPoint)
{
    std::vector<P1_PreplotLine_SinglePositionRecord> entries(kEntriesPerRecord);
    for (int i = 0; i < kEntriesPerRecord; ++i) {
        auto& e = entries[i];
        const int point = firstPoint + i;
        e.preplotLineReferenceNumber = line;
        e.segmentNumber = 1;
        e.preplotPointNumber = Px11::Variant(std::to_string(point), Px11::DT_NONE);
        e.crsACoordinate1 = Px11::Variant(std::to_string(500000 + point) + ".25", Px11::DT_NONE);
        e.crsACoordinate2 = Px11::Variant(std::to_string(6000000 + line) + ".75", Px11::DT_NONE);
        e.crsBCoordinate1 = Px11::Variant("2.1234567", Px11::DT_NONE);
        e.crsBCoordinate2 = Px11::Variant("60.7654321", Px11::DT_NONE);
        e.recordExtensionFields = Px11::REF::fromText("12.5;buoy");
    }
    return entries;
}

void prepareHeader(PxRecordsRefData& refs, PxRecordsVariantData& variants, int lines)
{
    variants.setUnitDataType(1, Px11::DT_FLOAT);
    for (std::int32_t crs : {1, 2}) {
        variants.setCRSDimensions(crs, 2);
        variants.setCoordinateDataType(crs, 1, Px11::DT_FLOAT);
        variants.setCoordinateDataType(crs, 2, Px11::DT_FLOAT);
    }
    variants.setPreplotRecordTypeCRS(1, 1, 1);
    variants.setPreplotRecordTypeCRS(1, 2, 2);
    for (int line = 1; line <= lines; ++line)
        variants.setLinePreplotType(line, 1);
    Px11::REFDefinition depth;
    depth.number = 1;
    depth.name = "Water Depth";
    depth.unitRef = 1;
    depth.isSet = true;
    Px11::REFDefinition note = depth;
    note.number = 2;
    note.name = "Note";
    note.unitRef = 0;
    refs.checkExtensionFieldDefinitions(Px11::PREPLOTTYPEREF, 1, 2, {depth, note});
}

void BM_N11DeferredChecks(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0)) / kEntriesPerRecord;
    const int lines = 1000;
    std::vector<std::vector<P1_PreplotLine_SinglePositionRecord>> pristine;
    pristine.reserve(records);
    for (int r = 0; r < records; ++r)
        pristine.push_back(makeRecord(1 + r % lines, 1000 + (r / lines) * kEntriesPerRecord));
    PxRecordsRefData refs(1);
    PxRecordsVariantData variants;
    prepareHeader(refs, variants, lines);
    const std::size_t entries = refs.entryCount() + variants.entryCount();
    for (auto _ : state) {
        state.PauseTiming();
        auto work = pristine;
        state.ResumeTiming();
        for (auto& record : work)
            checkRecord_N11(record, refs, variants);
        if (refs.hasMessages() || variants.hasMessages())
            state.SkipWithError("unexpected messages");
        benchmark::DoNotOptimize(work.data());
        state.PauseTiming();
        work.clear();
        state.ResumeTiming();
    }
    if (refs.entryCount() + variants.entryCount() != entries)
        state.SkipWithError("the registries grew while data lines were checked");
    state.counters["registry_entries"] = static_cast<double>(entries);
    state.SetItemsProcessed(state.iterations() * records * kEntriesPerRecord);
}
BENCHMARK(BM_N11DeferredChecks)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

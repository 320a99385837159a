// The reading path of P1/11-family files: lines of the N1,1 layout (12
// fields, a repeating group of 8 from field 5, about 100 characters)
// prepared by a record class that fills one entity per entry, the record
// then destroyed; and the look-ups of the variant data-type registry that
// every data record makes. No outside reader of the format exists to compare
// with; the goals are 1,000,000 lines and 10,000,000 look-ups per second on
// one core.
//
// Measured on the development machine (RelWithDebInfo, shared by other
// builds, load average about 20 on 8 cores):
//   BM_PrepareN11Line        ~ 1.7 us CPU per line (585,000 lines/s); about
//                              9,600 instructions per line under callgrind,
//                              construction, reading and destruction together
//   BM_PrepareN11LineUtf8    ~ 4.4 us: the same line with one non-ASCII
//                              character pays for the code-page conversions
//   BM_VariantRegistryLookup ~ 50 ns per pair of look-ups (20 million/s)
#include "px/records/PxRecord.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Variant.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace Domain;

struct PreplotPoint {
    std::int32_t lineReference = 0;
    std::int32_t segment = 0;
    Px11::Variant pointNumber;
    Px11::Variant distance;
    Px11::Variant coordinate1;
    Px11::Variant coordinate2;
    Px11::Variant coordinate3;
    Px11::Variant coordinateB1;
    Px11::Variant coordinateB2;
    Px11::REF extension;
};

class BenchN11Record : public PxRecord {
public:
    BenchN11Record(std::string line, std::int32_t lineNumber) : PxRecord(76, std::move(line), lineNumber)
    {
        setExpectedFieldCount(12);
        setGroupStart(5);
    }

    void parse(std::int32_t) override
    {
        getDummyField(1, "Record Identifier");
        getDummyField(2, "Record Identifier");
        const FieldTexts texts = fieldTexts();
        const std::int32_t lineReference = getInteger(texts, 3, FieldLabel{"Preplot Line Reference Number", false});
        const std::int32_t segment = getInteger(texts, 4, FieldLabel{"Segment Number", false});
        entities_.resize(static_cast<std::size_t>(getEntryCount()));
        for (std::int32_t e = 0; e < getEntryCount(); ++e) {
            const std::int32_t base = 5 + e * 8;
            PreplotPoint& p = entities_[static_cast<std::size_t>(e)];
            p.lineReference = lineReference;
            p.segment = segment;
            getVariant(texts, base, FieldLabel{"Point Number", false}, p.pointNumber);
            getVariant(texts, base + 1, FieldLabel{"Point Distance", true}, p.distance);
            getVariant(texts, base + 2, FieldLabel{"CRS A Coordinate 1", false}, p.coordinate1);
            getVariant(texts, base + 3, FieldLabel{"CRS A Coordinate 2", false}, p.coordinate2);
            getVariant(texts, base + 4, FieldLabel{"CRS A Coordinate 3", true}, p.coordinate3);
            getVariant(texts, base + 5, FieldLabel{"CRS B Coordinate 1", true}, p.coordinateB1);
            getVariant(texts, base + 6, FieldLabel{"CRS B Coordinate 2", true}, p.coordinateB2);
            getREF(texts, base + 7, FieldLabel{"Record Extension Fields", true}, p.extension);
        }
    }
    void registerRefs(PxRecordsRefData&, PxRecordsVariantData&) override {}
    void accept(PxRecordPersistenceHandler&) override {}
    void transfer(Px11Header&) override {}

private:
    std::vector<PreplotPoint> entities_;
};

std::unique_ptr<PxRecord> makeBenchN11(std::string line, std::int32_t lineNumber, std::int32_t)
{
    return std::make_unique<BenchN11Record>(std::move(line), lineNumber);
}

void prepareLines(benchmark::State& state, const std::string& line)
{
    const PxRecordFactory::Constructor saved = PxRecordFactory::registerConstructor(76, &makeBenchN11);
    const PxRecordFactory factory(2);
    std::int32_t lineNumber = 0;
    for (auto _ : state) {
        auto record = factory.createRecord(line, ++lineNumber);
        benchmark::DoNotOptimize(record->getStatus());
    }
    PxRecordFactory::registerConstructor(76, saved);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

void BM_PrepareN11Line(benchmark::State& state)
{
    prepareLines(state, "N1,1,1001,1,1001,12.500,480123.45,6789012.34,12.5,52.123456789,-3.987654321,1.25;7");
}
BENCHMARK(BM_PrepareN11Line);

void BM_PrepareN11LineUtf8(benchmark::State& state)
{
    prepareLines(state, "N1,1,1001,1,1001,12.500,480123.45,6789012.34,12.5,52.123456789,-3.987654321,d\xC3\xA9");
}
BENCHMARK(BM_PrepareN11LineUtf8);

void BM_VariantRegistryLookup(benchmark::State& state)
{
    PxRecordsVariantData registry;
    for (std::int32_t key = 1; key <= 40; ++key) {
        registry.setUnitDataType(key, 2);
        registry.setPositionRecordTypeCRS(key, 1, 4000 + key);
    }
    std::int32_t key = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry.unitDataType(key));
        benchmark::DoNotOptimize(registry.positionRecordTypeCRS(key, 1));
        key = key == 40 ? 1 : key + 1;
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_VariantRegistryLookup);

}  // namespace

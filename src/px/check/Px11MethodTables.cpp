// The parameter counts of the EPSG coordinate operation methods, and the
// methods whose parameters are given as files. Fixed data, not read from
// any EPSG database: a method missing here counts as one without
// parameters.

#include "px/check/Px11RecordSetIntegrityChecker.h"

#include <array>
#include <utility>

namespace Domain {

namespace {

// One method code with the number of parameters it requires; the record set checks use that number
// as the expected count of parameter or parameter file records.
struct MethodCount {
    std::int32_t code;
    std::int32_t parameters;
};

// In ascending code order.
constexpr MethodCount kMethodParameterCounts[] = {
    {1024, 4},  {1025, 1},  {1026, 4},  {1027, 4},  {1028, 4},  {1029, 4},  {1030, 1},  {1031, 3},  {1032, 7},
    {1033, 7},  {1034, 10}, {1035, 3},  {1036, 1},  {1037, 7},  {1038, 7},  {1039, 10}, {1040, 2},  {1041, 7},
    {1042, 19}, {1043, 19}, {1044, 5},  {1045, 1},  {1046, 6},  {1047, 1},  {1048, 1},  {1049, 10}, {1050, 1},
    {1051, 7},  {1052, 5},  {1053, 15}, {1054, 15}, {1055, 15}, {1056, 15}, {1057, 15}, {1058, 15}, {1059, 1},
    {1060, 1},  {1061, 10}, {1062, 10}, {1063, 10}, {9601, 1},  {9603, 3},  {9604, 5},  {9605, 5},  {9606, 7},
    {9607, 7},  {9613, 2},  {9614, 1},  {9615, 1},  {9616, 1},  {9617, 9},  {9618, 3},  {9619, 2},  {9620, 4},
    {9621, 4},  {9622, 6},  {9623, 7},  {9624, 6},  {9625, 16}, {9626, 24}, {9627, 34}, {9628, 14}, {9629, 22},
    {9630, 32}, {9631, 10}, {9632, 12}, {9633, 1},  {9634, 1},  {9635, 1},  {9636, 10}, {9645, 18}, {9646, 26},
    {9647, 36}, {9648, 62}, {9649, 15}, {9650, 23}, {9651, 33}, {9652, 12}, {9653, 14}, {9654, 48}, {9655, 1},
    {9656, 2},  {9657, 5},  {9658, 1},  {9660, 3},  {9661, 1},  {9662, 1},  {9663, 1},  {9664, 1},  {9665, 1},
    {9666, 10}, {9801, 5},  {9802, 6},  {9803, 6},  {9804, 5},  {9805, 4},  {9806, 4},  {9807, 5},  {9808, 5},
    {9809, 5},  {9810, 5},  {9811, 4},  {9812, 7},  {9813, 6},  {9814, 4},  {9815, 7},  {9816, 4},  {9817, 5},
    {9818, 4},  {9819, 7},  {9820, 4},  {9821, 4},  {9822, 6},  {9823, 4},  {9824, 6},  {9826, 5},  {9827, 4},
    {9828, 4},  {9829, 4},  {9830, 4},  {9831, 4},  {9832, 4},  {9833, 4},  {9834, 4},  {9835, 4},  {9836, 3},
    {9837, 3},  {9838, 4},  {9839, 2},  {9840, 4},  {9841, 5},  {9842, 4},
};
// Stops the build when a row is lost or added unnoticed; it has to be changed together with the
// table. It checks the number of rows, not their order or content.
static_assert(std::size(kMethodParameterCounts) == 132);

// A code listed here needs a row in kMethodParameterCounts as well: with a count of 0,
// checkTransformationRecordSets() expects no file records and never consults this list. Methods
// 1040 and 9613 require two files, the others one.
constexpr std::int32_t kParameterFileMethods[] = {
    1025, 1030, 1036, 1040, 1045, 1047, 1048, 1050, 1059, 1060, 9613, 9614,
    9615, 9633, 9634, 9635, 9655, 9658, 9661, 9662, 9663, 9664, 9665,
};
static_assert(std::size(kParameterFileMethods) == 23);

}  // namespace

// Runs in the constructor, so both lookups below can rely on filled tables.
void Px11RecordSetIntegrityChecker::initMethodTables()
{
    for (const MethodCount& m : kMethodParameterCounts)
        methodParameterCounts.emplace(m.code, m.parameters);
    parameterFileMethods.assign(std::begin(kParameterFileMethods), std::end(kParameterFileMethods));
}

std::int32_t Px11RecordSetIntegrityChecker::requiredParameters(std::int32_t methodCode) const
{
    const auto it = methodParameterCounts.find(methodCode);
    // Method 9603 gives 3. An unlisted code gives 0, so a record declaring 3 parameters for it is
    // reported as a mismatch.
    return it == methodParameterCounts.end() ? 0 : it->second;
}

bool Px11RecordSetIntegrityChecker::isParameterFileMethod(std::int32_t methodCode) const
{
    for (const std::int32_t code : parameterFileMethods)
        if (code == methodCode)
            return true;
    return false;
}

}  // namespace Domain

/*
 * Holds the small shared pieces around reading a file: looking up check switches by index, wording
 * unit conversion errors, finding a worked example's coordinates by CRS number, naming units,
 * sorting record kinds and writing the opening lines of a reader's log. Most pieces stand alone,
 * but an error must be described before its values are put into text, and a post-processor is
 * given its logger before its work starts. Failed lookups and unreadable file details give false,
 * empty or zero results.
 */
#include "px/header/Px11ReaderDefinitions.h"

#include "foundation/AppDefinitions.h"
#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/FileUtils.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "project/DomainValueTypes.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace Domain {

// Maps an index from 0 to one of the named switches, so that 0 reads checkBlankFields and 12 reads
// compareWithEPSG. An index that is negative or not below SWITCH_COUNT gives false, the same
// answer as a switch that is off.
bool Px11CheckSwitches::switchAt(int index) const
{
    // The order here is the numbering: inserting or moving an entry changes which switch every
    // later index reads.
    const bool switches[SWITCH_COUNT] = {
        checkBlankFields,       checkMandatoryRecords,     checkDefinedCounts,          checkUnitSources,
        checkUnits,             checkReverseUnitConversions, checkTimeReferenceSystems,   checkExampleTimeConversions,
        checkCRSRecordSets,     checkWGS84,                checkTransformationPresence, checkGeodetics,
        compareWithEPSG,        checkExamplePointConversions, rankExampleBaseCRS,       checkBinGridExamples,
        checkTowedObjectCounts, checkM1Perimeters,         checkB6Positions,            checkM6Perimeters,
        checkX1Relations,       checkP1Positions,          rankPositionBaseCRS,         checkFirstOnly,
    };
    return index >= 0 && index < SWITCH_COUNT && switches[index];
}

PxRecordErrors::PxRecordErrors(std::int32_t kind, std::int32_t line, std::string text, std::int32_t crsRef,
                               std::string crsName)
    : recordKind(kind),
      lineNumber(line),
      lineText(std::move(text)),
      crsContextRef(crsRef),
      crsContextName(std::move(crsName))
{
}

// Prepares the fixed wording that valueText later fills with numbers. Set comparesTwoValues before
// this call and leave it alone until valueText has run, as both branch on it and the parts fit one
// form only.
void UomExampleError::describe(const std::string& firstName, std::int32_t firstNumber, const std::string& secondName,
                               std::int32_t secondNumber)
{
    const std::string first = " " + firstName + " (UOM " + std::to_string(firstNumber) + ")";
    const std::string second = " " + secondName + " (UOM " + std::to_string(secondNumber) + ")";
    part1 = "Conversion from ";
    if (comparesTwoValues) {
        part2 = first + " and ";
        part3 = second + " to base unit, first calculated value was ";
        part4 = " but second calculated value was ";
    } else {
        part2 = first + " to" + second + ", value in file was ";
        part3 = " but calculated value was ";
        // Clears what an earlier description in the two-value form may have left, since this form
        // ends after its third value.
        part4.clear();
    }
}

// Puts the values between the parts. With comparesTwoValues false, units A (1) and B (2) and
// values 5, 10 and 11, the text reads "Conversion from 5 A (UOM 1) to B (UOM 2), value in file was
// 10 but calculated value was 11", number formatting aside; value4 is then ignored.
std::string UomExampleError::valueText(double value1, double value2, double value3, double value4) const
{
    const auto g = [](double v) { return Utils::floatToStr(v); };
    std::string text = part1 + g(value1) + part2 + g(value2) + part3 + g(value3);
    if (comparesTwoValues)
        text += part4 + g(value4);
    return text;
}

bool PointConversionExample::hasCRS(std::int32_t number) const
{
    if (number == crsNumber)
        return true;
    for (const Conversion& c : conversions)
        if (c.crsNumber == number)
            return true;
    return false;
}

// Searches in the same order as hasCRS: the example's own CRS wins over the conversions, and the
// first of several conversions with one number is used. An unknown number gives a default
// coord_struct rather than an error, so ask hasCRS first where absence matters.
coord_struct PointConversionExample::getCoordinates(std::int32_t number) const
{
    if (number == crsNumber)
        return {coordinate1, coordinate2};
    for (const Conversion& c : conversions)
        if (c.crsNumber == number)
            return {c.coordinate1, c.coordinate2};
    return {};
}

void PxReaderPostProcessor::run(Logger* readerLogger)
{
    // Stored before process, which takes no arguments and so can reach the logger only through the
    // object. The pointer stays set after run returns.
    logger = readerLogger;
    process();
}

// The unit type is a direct index into the names, so their order must not change. Types 4 to 7
// share "second", 21 is the last with a name, and anything outside 0 to 21 gives an empty string.
std::string standardUnitName(std::int32_t unitType)
{
    static const char* const NAMES[] = {
        "metre",           "radian",          "degree",
        "unity",           "second",          "second",
        "second",          "second",          "millisecond",
        "US survey foot",  "arc-second",      "metre per second",
        "feet per second", "pascal",          "pound/square inch",
        "kilogram  per square centimetre",    "degrees Kelvin",
        "degrees Celsius", "degrees Fahrenheit", "Promille",
        "Siemens/metre",   "millimhos/centimetre",
    };
    if (unitType < 0 || unitType >= static_cast<std::int32_t>(std::size(NAMES)))
        return {};
    return NAMES[unitType];
}

// Works by exclusion: kinds 82 to 86 and 140 to 154, ends included, are not header records, while
// any other number is, even a negative or unknown one.
bool isHeaderRecordKind(std::int32_t kind)
{
    return !((kind >= 82 && kind <= 86) || (kind >= 140 && kind <= 154));
}

namespace {

// The last-write time as local time; false when the file cannot be read.
bool fileTime(const std::string& path, TDateTime& local)
{
    // Taking an error_code keeps a missing or unreadable file from throwing; local is then left
    // untouched.
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return false;
    // The file clock may count from another epoch and in other ticks than the system clock, so the
    // time is converted first and then cast to the system clock's duration.
    const auto system = std::chrono::file_clock::to_sys(written);
    local = Utils::utcToLocal(
        Utils::fromTimePoint(std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
    return true;
}

std::int64_t fileBytes(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // On failure file_size returns the largest value of its type, so the error is checked before
    // the cast. A result of 0 can mean an empty file or an unreadable one.
    return error ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace

void writeReaderLogHeader(Logger* logger, const std::string& filePath, const std::string& formatLabel,
                          const std::string& dataDirectory, const std::string& logFileName,
                          std::int32_t acquisitionSystem)
{
    writeReaderLogHeader(logger, filePath, formatLabel, dataDirectory, logFileName, acquisitionSystem, Utils::now());
}

// Takes the time to log as an argument, so a caller can fix it; the shorter overload passes the
// current time. A null logger makes the call do nothing.
void writeReaderLogHeader(Logger* logger, const std::string& filePath, const std::string& formatLabel,
                          const std::string& dataDirectory, const std::string& logFileName,
                          std::int32_t acquisitionSystem, double now)
{
    if (!logger)
        return;
    TDateTime written = 0.0;
    // The condition runs first and fills written before it is formatted. If the time can't be
    // read, the timestamp line is still logged, with nothing after its label.
    const std::string timestamp =
        fileTime(filePath, written) ? Utils::formatDateTime(logger->longDateFormat(), written) : std::string();
    logger->log(Utils::productName() + " version " + Utils::versionText());
    logger->log(Utils::formatDateTime("dddd dd mmmm yyyy - hh:nnam/pm", now));
    logger->log("START INPUT");
    logger->log("FORMAT: " + formatLabel);
    logger->log("FILE: " + filePath);
    logger->log("FILE TIMESTAMP: " + timestamp);
    logger->log("FILE SIZE: " + Utils::fileSizeText(fileBytes(filePath)));
    logger->log("DATA DIRECTORY: " + dataDirectory);
    logger->log("ACQUISITION SYSTEM: " + navigationSystemName(acquisitionSystem));
    logger->log(logFileName.empty() ? std::string("LOG FILE: No log file") : "LOG FILE: " + logFileName);
}

}  // namespace Domain

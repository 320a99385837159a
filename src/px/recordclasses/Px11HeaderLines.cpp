/*
 * Splits header text into lines and turns such lines into the records of a header. Reading runs in
 * two passes: each line becomes a record that is registered and transferred into the header, and
 * then the finished lists are walked to add what a record's own line does not give. That second
 * pass looks up names and dataset versions by CRS or transformation number, so it works whatever
 * order the lines came in.
 */
#include "px/recordclasses/Px11HeaderLines.h"

#include "px/recordclasses/PxRecordClasses.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Px11Revision.h"

#include <map>
#include <mutex>

namespace Domain {

namespace {

// Judged by the first line alone: a leading "IOGP" decides at once, otherwise the field ",1.0,"
// anywhere in the line gives V1_0, and whatever is left, an unrelated line included, counts as
// V1_1.
std::int32_t revisionOf(const std::string& firstLine)
{
    if (firstLine.rfind("IOGP", 0) == 0)
        return revisionCode(Px11Revision::V2_0);
    return revisionCode(firstLine.find(",1.0,") != std::string::npos ? Px11Revision::V1_0 : Px11Revision::V1_1);
}

// Calls visit with every list whose records belong to one CRS definition.
template <class Visit>
void forEachCRSGroupList(Px11HeaderRecordsHC& hc, Visit visit)
{
    visit(hc.coordinateReferenceSystemImplicitIdentification);
    visit(hc.coordinateReferenceSystemDetails_ExplicitDefinition);
    visit(hc.baseCRSDetails);
    visit(hc.geodeticDatumDetails);
    visit(hc.primeMeridianDetails);
    visit(hc.ellipsoidDetails);
    visit(hc.verticalDatumDetails);
    visit(hc.engineeringDatumDetails);
    visit(hc.projectionConversionDetails);
    visit(hc.projectionConversionMethodDetails);
    visit(hc.projectionConversionParameterDetails);
    visit(hc.coordinateSystemDetails);
    visit(hc.coordinateAxisDetails);
}

}  // namespace

std::vector<std::string> px11TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Blank lines are dropped and one CR before the line feed is cut: "a\r\n\r\nb" gives "a" and
    // "b". A last line without a line feed ends at the text's size, and start then passes it and
    // ends the loop.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        if (stop > start)
            lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

void readPx11HeaderLines(const std::vector<std::string>& lines, Px11Header& header)
{
    static std::once_flag registered;
    // Runs once per process, even when several threads read headers at the same time.
    std::call_once(registered, [] { registerPxRecordClasses(); });
    if (lines.empty())
        return;
    const std::int32_t revision = revisionOf(lines.front());
    PxRecordFactory factory(revision);
    PxRecordsRefData refs(1);
    refs.setFormatVersion(formatVersionNumber(revision));
    PxRecordsVariantData variants;
    std::int32_t lineNumber = 0;
    for (const std::string& line : lines) {
        ++lineNumber;
        auto record = factory.createRecord(line, lineNumber);
        // A line of kind 0 adds nothing to the header but has been counted, so later records keep
        // their line numbers.
        if (record->getKind() == 0)
            continue;
        record->registerAndCheckBlanks(refs, variants, false);
        record->transfer(header);
    }

    // The records of a CRS definition given their CRS context; they and
    // those of a transformation group the EPSG dataset version that the
    // group's implicit identification names.
    Px11HeaderRecordsHC& hc = header.hc;
    std::map<std::int32_t, std::pair<std::string, std::string>> crss;
    // When a CRS number is repeated, the first identification wins.
    for (const auto& r : hc.coordinateReferenceSystemImplicitIdentification)
        crss.try_emplace(r.crsNumber, r.crsName, r.versionOfEPSGCompliantDatabaseReferenced);
    forEachCRSGroupList(hc, [&](auto& list) {
        for (auto& r : list) {
            // A number without an implicit identification gets an empty name and version here,
            // rather than failing.
            const auto& [name, version] = crss[r.crsNumber];
            r.crsContextRef = r.crsNumber;
            r.crsContextName = name;
            r.setEPSGVersion(version);
        }
    });

    std::map<std::int32_t, std::string> versions;
    for (const auto& r : hc.coordinateTransformationImplicitIdentification)
        versions.emplace(r.coordinateTransformationNumber, r.versionOfEPSGCompliantDatabaseReferenced);
    const auto stamp = [&](auto& list) {
        for (auto& r : list)
            r.setEPSGVersion(versions[r.coordinateTransformationNumber]);
    };
    stamp(hc.coordinateTransformationImplicitIdentification);
    stamp(hc.coordinateTransformationName);
    stamp(hc.coordinateTransformationDetails);
    stamp(hc.coordinateTransformationMethodDetails);
    stamp(hc.transformationParameterFileDetails);
    stamp(hc.transformationParameterDetails);
}

}  // namespace Domain

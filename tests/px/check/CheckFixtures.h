/*
 * Turns header lines into a flat list of findings that a test can compare with one equality check.
 * Lines come from a test data file and may be altered before they are parsed and run through the
 * integrity checker, whose grouped errors are then flattened. Expected line numbers can be looked
 * up by text in the same vector. The helpers report bad fixtures as non-fatal test failures, so
 * the calling test carries on with whatever they return.
 */
#pragma once

// Header texts for the integrity checks (PxHeaderReading.h) and their
// findings flattened to (kind, line, message, level) for comparison.

#include "PxHeaderReading.h"
#include "px/check/Px11IntegrityChecker.h"
#include "support/TestPaths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace PxCheckTest {

inline std::vector<std::string> fileLines(const std::string& name)
{
    std::ifstream in(TestSupport::testDataDir() + "/px/check/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Strips the CR of CRLF files before the empty test, so a line holding only "\r" is
        // dropped too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    // A file that cannot be opened also ends up here, since the first getline fails and leaves the
    // vector empty.
    EXPECT_FALSE(lines.empty()) << name;
    return lines;
}

struct Finding {
    std::int32_t kind;
    std::int32_t line;
    std::string message;
    // The default lets an expected finding be written as {kind, line, message}; equality still
    // compares the level.
    std::int32_t level = 1;

    friend bool operator==(const Finding&, const Finding&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Finding& f)
    {
        return out << "{" << f.kind << ", " << f.line << ", \"" << f.message << "\", " << f.level << "}";
    }
};

inline std::vector<Finding> findingsOf(const std::vector<Domain::PxRecordErrors>& errors)
{
    // Keeps the order of entries and of errors within each entry, so comparing two results is
    // order-sensitive.
    std::vector<Finding> findings;
    for (const auto& entry : errors)
        for (const auto& error : entry.errors)
            findings.push_back({entry.recordKind, entry.lineNumber, error.text, error.level});
    return findings;
}

inline Domain::Px11CheckSwitches allSwitchesOff()
{
    Domain::Px11CheckSwitches switches;
    // A switch not listed here keeps its default value, so a new one has to be added to be turned
    // off.
    for (bool* s : {&switches.checkBlankFields, &switches.checkMandatoryRecords, &switches.checkDefinedCounts,
                    &switches.checkUnitSources, &switches.checkUnits, &switches.checkReverseUnitConversions,
                    &switches.checkTimeReferenceSystems, &switches.checkExampleTimeConversions,
                    &switches.checkCRSRecordSets, &switches.checkWGS84, &switches.checkTransformationPresence,
                    &switches.checkGeodetics, &switches.compareWithEPSG, &switches.checkExamplePointConversions,
                    &switches.rankExampleBaseCRS, &switches.checkBinGridExamples, &switches.checkTowedObjectCounts,
                    &switches.checkM1Perimeters, &switches.checkB6Positions, &switches.checkM6Perimeters,
                    &switches.checkX1Relations, &switches.checkP1Positions, &switches.rankPositionBaseCRS,
                    &switches.checkFirstOnly})
        *s = false;
    return switches;
}

// Runs checkHeader on the lines and returns its findings.
inline std::vector<Finding> checkLines(const std::vector<std::string>& lines,
                                       const Domain::Px11CheckSwitches& switches = {},
                                       const std::string& databasesFolder = {})
{
    auto models = readHeader(lines);
    // The checker is given pointers into models, which therefore has to stay alive until the
    // findings are copied out.
    Domain::Px11IntegrityChecker checker(models->fileType, models->revision, switches, &models->header,
                                         &models->invalid, &models->variants, databasesFolder);
    checker.checkHeader();
    return findingsOf(checker.getErrors());
}

// The lines of the valid header with a change: every line containing
// `match` replaced by `replacement` (removed when it is empty).
inline std::vector<std::string> mutated(std::vector<std::string> lines, const std::string& match,
                                        const std::string& replacement)
{
    std::vector<std::string> out;
    bool found = false;
    for (const std::string& line : lines) {
        // The whole line is swapped, not just the matched part: {"A1", "B", "A2"} with match "A"
        // and replacement "X" gives {"X", "B", "X"}. Removal shifts later lines up, so look up
        // line numbers in the result.
        if (line.find(match) != std::string::npos) {
            found = true;
            if (!replacement.empty())
                out.push_back(replacement);
        } else {
            out.push_back(line);
        }
    }
    EXPECT_TRUE(found) << match;
    return out;
}

// The line number of the first line containing the text (1-based).
inline std::int32_t lineOf(const std::vector<std::string>& lines, const std::string& text)
{
    // Counts positions in the vector; blank lines dropped by fileLines are not included.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return static_cast<std::int32_t>(i + 1);
    ADD_FAILURE() << text;
    return -1;
}

}  // namespace PxCheckTest

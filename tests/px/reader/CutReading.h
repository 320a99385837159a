#pragma once

// A P1/11-family file cut short, beside the whole file: what its reading
// must keep of the whole file's. The cut file test and the reader's fuzz
// target check it.
//
// The reader reads a line to its line feed, and a last line without one as
// it stands: a cut inside a line leaves that line's first bytes as the
// last line, read and judged like any other. Records are registered and
// checked as they are read, against what the lines before them defined;
// the records that wait for the header's end are checked, and the header
// checks run, when the first data record is read or at the end. So for a
// cut after the m-th line feed (the m lines before it left whole):
//  - what the reading reports while it reads those m lines (each record
//    reported with its messages, each batch of integrity errors, in order)
//    is what the whole file's reading reports while it reads them;
//  - it reads m lines, one more when bytes of a line follow the cut;
//  - when the whole file's header was complete within those m lines, the
//    entities of those lines in the header and the rejected header are the
//    whole file's, in the same order (before, the waiting records' checks
//    see a header the cut made shorter and may judge them otherwise);
//  - the last line, cut short of its record's layout by two fields or
//    more (one may be an optional last field), is reported as an invalid
//    record, of its own kind or an unknown one.
// Nothing is asked of a file with no line feed in its first 1000 bytes (it
// is read as 80-character records), nor of a cut before the end of the
// first line that is not empty (it tells the file's format and revision).

#include "ReadingOutcome.h"

#include "px/recordclasses/PxRecordClasses.h"
#include "px/records/PxRecordFactory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace PxReaderOutcome {

struct Cut {
    // The line feeds before the cut.
    std::int64_t wholeLines = 0;
    // The bytes of the line the cut falls in, before it.
    std::string_view partial;
    // That line in the whole file, without its line feed.
    std::string_view line;
    // Whether the rule applies to this cut.
    bool checked = false;
};

inline Cut cutAt(std::string_view bytes, std::size_t at)
{
    Cut cut;
    const std::size_t firstFeed = bytes.find('\n');
    if (firstFeed == std::string_view::npos || firstFeed >= 1000)
        return cut;
    // The first line that is not empty once its carriage return and byte
    // order mark are taken away, as the reader takes them from every line.
    const auto empty = [](std::string_view text) {
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        if (text.starts_with("\xFE\xFF") || text.starts_with("\xFF\xFE"))
            text.remove_prefix(2);
        return text.empty();
    };
    std::size_t start = 0;
    std::int64_t line = 0;
    std::size_t firstFull = std::string_view::npos;
    for (std::size_t feed = 0; (feed = bytes.find('\n', start)) != std::string_view::npos; start = feed + 1) {
        ++line;
        const std::string_view text = bytes.substr(start, feed - start);
        if (feed >= at)
            break;
        cut.wholeLines = line;
        if (firstFull == std::string_view::npos && !empty(text))
            firstFull = feed;
    }
    const std::size_t lineStart = at == 0 ? 0 : bytes.rfind('\n', at - 1) + 1;
    cut.partial = bytes.substr(lineStart, at - lineStart);
    const std::size_t lineEnd = bytes.find('\n', lineStart);
    cut.line = bytes.substr(lineStart, (lineEnd == std::string_view::npos ? bytes.size() : lineEnd) - lineStart);
    cut.checked = firstFull != std::string_view::npos && firstFull < at;
    return cut;
}

namespace detail {

inline std::vector<Finding> findingsUpTo(const Reading& reading, std::int64_t lines)
{
    std::vector<Finding> up;
    for (const Finding& f : reading.findings)
        if (f.line <= lines)
            up.push_back(f);
    return up;
}

inline EntityLines entitiesUpTo(const Reading& reading, std::int64_t lines)
{
    EntityLines up;
    for (const auto& entity : reading.entities)
        if (entity.first <= lines)
            up.push_back(entity);
    return up;
}

// Whether a finding reports the record on line invalid: "KIND LINE 0".
inline bool reportsInvalidRecordOn(const Finding& f, std::int64_t line)
{
    if (!f.record)
        return false;
    std::istringstream in(f.text);
    std::int64_t kind = 0;
    std::int64_t number = 0;
    int valid = 1;
    return static_cast<bool>(in >> kind >> number >> valid) && number == line && valid == 0;
}

inline std::string differ(const std::vector<Finding>& whole, const std::vector<Finding>& cut)
{
    std::size_t i = 0;
    while (i < whole.size() && i < cut.size() && whole[i] == cut[i])
        ++i;
    std::ostringstream out;
    out << "finding " << i << ":\n  whole: "
        << (i < whole.size() ? std::to_string(whole[i].line) + " " + whole[i].text : "none\n")
        << "  cut:   " << (i < cut.size() ? std::to_string(cut[i].line) + " " + cut[i].text : "none\n");
    return out.str();
}

}  // namespace detail

// Whether the first bytes of a line lack two fields or more of the whole
// line's record, as the records of the revision lay their fields out.
inline bool cutShortOfItsRecord(std::string_view partial, std::string_view line, std::int32_t revision)
{
    Domain::registerPxRecordClasses();
    const Domain::PxRecordFactory factory(revision);
    const auto whole = factory.createRecord(line, 1);
    const auto part = factory.createRecord(partial, 1);
    return whole->getKind() != 0 && part->getKind() == whole->getKind()
        && static_cast<std::int64_t>(part->getFieldCount()) + 2 <= whole->getExpectedFieldCount();
}

// Empty when the reading of the cut file keeps what it must of the whole
// file's reading; what it does not otherwise.
inline std::string cutReadingFault(const Cut& cut, const Reading& whole, const Reading& part)
{
    if (!cut.checked)
        return {};
    if (!whole.started || !part.started)
        return whole.started == part.started ? std::string() : "one reading did not start\n";
    const std::int64_t m = cut.wholeLines;
    const auto wholeFindings = detail::findingsUpTo(whole, m);
    const auto cutFindings = detail::findingsUpTo(part, m);
    if (wholeFindings != cutFindings)
        return "what was reported in the first " + std::to_string(m) + " lines differs at " +
               detail::differ(wholeFindings, cutFindings);
    const std::int64_t lines = m + (cut.partial.empty() ? 0 : 1);
    if (part.linesRead != lines)
        return "read " + std::to_string(part.linesRead) + " lines, not " + std::to_string(lines) + "\n";
    if (whole.headerCompleteAt > 0 && whole.headerCompleteAt <= m
        && detail::entitiesUpTo(whole, m) != detail::entitiesUpTo(part, m))
        return "the entities of the first " + std::to_string(m) + " lines differ\n";
    if (cutShortOfItsRecord(cut.partial, cut.line, part.revision)
        && std::none_of(part.findings.begin(), part.findings.end(),
                        [&](const Finding& f) { return detail::reportsInvalidRecordOn(f, m + 1); }))
        return "the cut line " + std::to_string(m + 1) + " is not reported invalid: " + std::string(cut.partial) +
               "\n";
    return {};
}

}  // namespace PxReaderOutcome

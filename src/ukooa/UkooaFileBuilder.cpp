/*
 * Picks a builder for a record format and holds the steps the formats share: fitting lines to
 * their length, wrapping comments, and formatting depths, times and waypoints. The public write
 * calls pass to virtual hooks that lay out the columns of one format, and lines come back through
 * writeLine or writeRecord to be cut or filled. Data records have two routes, a direct one into
 * the output's own buffer and a slower one through a reused string, and both end at the same
 * length. The set of reported fields is shared by header warnings and field errors, so a fault
 * repeated over thousands of points is told once per builder.
 */
#include "ukooa/UkooaFileBuilder.h"

#include "foundation/NumberFormat.h"
#include "foundation/StreamWriter.h"
#include "foundation/StringUtils.h"
#include "foundation/TextWrap.h"
#include "project/DomainValueTypes.h"
#include "ukooa/P190FileBuilder.h"
#include "ukooa/P698FileBuilder.h"
#include "ukooa/SPSFileBuilder.h"

#include <cmath>
#include <cstring>

namespace Domain {

namespace {

// The result points into the caller's characters, so it is good only while that string lives and
// stays unchanged. A text of blanks alone gives an empty view.
std::string_view withoutTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::unique_ptr<UkooaFileBuilder> createUkooaFileBuilder(int kind, App::StreamWriter& output,
                                                         UkooaFileBuilderParms parms)
{
    // Both SPS kinds share one class, which is told the kind; the other two classes each stand for
    // one kind. Any other number, such as 3, gives null, so the caller has to check.
    switch (kind) {
    case UkooaP190:
        return std::make_unique<P190FileBuilder>(output, std::move(parms));
    case UkooaSPS1990:
    case UkooaSPS21:
        return std::make_unique<SPSFileBuilder>(kind, output, std::move(parms));
    case UkooaP698:
        return std::make_unique<P698FileBuilder>(output, std::move(parms));
    default:
        return nullptr;
    }
}

UkooaFileBuilderBase::UkooaFileBuilderBase(int kind, App::StreamWriter& output, UkooaFileBuilderParms parms)
    : kind_(kind), parms_(std::move(parms)), output_(output), clock_([] { return Utils::now(); })
{
    parms_.recordTag = Utils::truncateText(parms_.recordTag, 7, false);
    // Worked out once, since the parameters stay fixed after construction. It must come from the
    // same flags that writeDataRecord passes to writeFitted, or the two routes would give lines of
    // different length. Fractional seconds count only without time records.
    dataRecordLength_ = recordLength(parms_.fractionalSeconds && !parms_.timeRecords, parms_.gamExtension);
}

// nowText asks the clock at each call, so a replacement affects only header texts made after it is
// set.
void UkooaFileBuilderBase::setClock(std::function<TDateTime()> clock)
{
    clock_ = std::move(clock);
}

std::string UkooaFileBuilderBase::nowText() const
{
    return Utils::formatDateTime("dddd dd mmmm yyyy - hh:nnam/pm", clock_());
}

void UkooaFileBuilderBase::writeHeader(const UkooaHeader& header)
{
    writeGeneralRecords(header);
    writeGeodeticRecords(header.geodetics);
    writeLines(header.extraLines);
    writeCommentRecords(header.comments);
}

void UkooaFileBuilderBase::writeGeneralRecords(const UkooaHeader& header)
{
    writeGeneralBlock(header);
}

void UkooaFileBuilderBase::writeGeodeticRecords(const UkooaGeodeticsEPSG& geodetics)
{
    // The texts are made once here and handed over with the entities, so a format's block need not
    // derive them itself.
    const UkooaGeodeticsStrings texts = geodeticsStrings(geodetics);
    writeGeodeticBlock(geodetics, texts);
}

void UkooaFileBuilderBase::writeEPSGRecords(const UkooaGeodeticsEPSG& geodetics)
{
    writeEPSGBlock(geodetics);
}

void UkooaFileBuilderBase::writeWaypoint(double easting, double northing)
{
    writeLine(formatWaypoint(easting, northing));
}

void UkooaFileBuilderBase::writeLine(const std::string& text)
{
    // With both flags false the length is 80 for every kind, whatever the data records use.
    writeRecord(text, false, false);
}

void UkooaFileBuilderBase::writeRawLine(const std::string& text)
{
    output_.writeLine(text);
}

void UkooaFileBuilderBase::writeHeaderRecord(const std::string& id, const std::string& label,
                                             const std::string& value)
{
    formatHeaderRecord(id, label, value);
}

void UkooaFileBuilderBase::writeCommentRecord(const std::string& text)
{
    const std::string prefix = commentPrefix() + " ";
    // Room is counted in code points, not bytes, so accented letters take one column each. A
    // prefix of 6 characters leaves 74 for the text.
    const auto room = static_cast<int>(80 - Utils::codePointCount(prefix));
    if (Utils::codePointCount(text) <= static_cast<std::size_t>(room)) {
        writeLine(prefix + text);
        return;
    }
    // A longer text goes on in the next comment records, none of it cut;
    // the blanks it ends with are dropped.
    const std::string_view rest = withoutTrailingBlanks(text);
    for (const std::string& piece : Utils::wrapText(room, rest))
        writeLine(prefix + piece);
}

void UkooaFileBuilderBase::writeHeaderLine(const std::string& id, const std::string& label, const std::string& line)
{
    // Only the measuring ignores trailing blanks: padding that runs past column 80 loses nothing
    // and earns no warning.
    const std::string_view text = withoutTrailingBlanks(line);
    if (Utils::codePointCount(text) > 80) {
        const std::string name = id + " " + Utils::trim(label);
        // The "header" key part keeps these entries apart from those of refuseField in the same
        // set. insert tells whether the name is new, so later cuts of the same record are silent.
        if (reportedFields_.insert("header\n" + name).second)
            addWarning(formatName() + " header record " + name + " is cut at column 80, leaving out \"" +
                       Utils::trim(Utils::substrCodePoints(text, 80)) + "\"");
    }
    writeLine(line);
}

std::string UkooaFileBuilderBase::formatName() const
{
    switch (kind_) {
    case UkooaP190:
        return "P1/90";
    case UkooaP698:
        return "P6/98";
    default:
        return "SPS";
    }
}

void UkooaFileBuilderBase::writeCommentRecords(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        writeCommentRecord(text);
}

void UkooaFileBuilderBase::writeLines(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        writeLine(text);
}

void UkooaFileBuilderBase::writeLabelledRecord(const std::string& label, const std::string& value)
{
    const std::string id = commentPrefix();
    const HeaderColumns columns = headerColumns();
    const std::size_t labelLength = Utils::codePointCount(label);
    // An id or label wider than its columns pushes the value on, hence the larger of the two
    // widths. With columns of 5 and 27 and a label of 30, the value starts after 35 and has 45
    // columns left.
    const std::size_t start = std::max<std::size_t>(static_cast<std::size_t>(columns.id), Utils::codePointCount(id)) +
                              std::max<std::size_t>(static_cast<std::size_t>(columns.label), labelLength);
    // A label that leaves too little room for pieces of the value: the
    // record is cut, and warned of.
    constexpr std::size_t LEAST_ROOM = 8;
    const std::string_view rest = withoutTrailingBlanks(value);
    // The first test also guards the second: the sizes are unsigned, so 80 - start would wrap
    // round to a huge number for a start beyond 80. A start of 72 still allows pieces of 8; 73
    // does not.
    if (start + LEAST_ROOM > 80 || Utils::codePointCount(rest) <= 80 - start) {
        writeHeaderRecord(id, label, value);
        return;
    }
    const std::vector<std::string> pieces = Utils::wrapText(static_cast<int>(80 - start), rest);
    for (std::size_t k = 0; k < pieces.size(); ++k)
        writeHeaderRecord(id, k == 0 ? label : std::string(labelLength, ' '), pieces[k]);
}

std::string UkooaFileBuilderBase::headerRecordText(const std::string& id, const std::string& label,
                                                   const std::string& value) const
{
    const HeaderColumns columns = headerColumns();
    return Utils::pad(id, columns.id, false) + Utils::pad(label, columns.label, false) + Utils::pad(value, 48, false);
}

void UkooaFileBuilderBase::writeLabelledRecordIfSet(const std::string& label, const std::string& value)
{
    if (!value.empty())
        writeLabelledRecord(label, value);
}

void UkooaFileBuilderBase::writePointRecord(const UkooaPointRecord& point)
{
    // Goes out as formatted, without the fitting to 80 columns that writeLine does.
    writeRawLine(formatPointRecord(point));
}

char* UkooaFileBuilderBase::putDataRecord(char*, const UkooaDataRecord&)
{
    // Null declines every record, so a format without a direct route always goes through
    // appendDataRecord.
    return nullptr;
}

void UkooaFileBuilderBase::writeDataRecord(const UkooaDataRecord& record)
{
    // Written in the output's own line, fitted there; a record the fast
    // way declines gives its room up.
    const std::size_t length = dataRecordLength_;
    char* const room = output_.asciiLineRoom(DATA_RECORD_ROOM);
    if (char* end = putDataRecord(room, record)) {
        const auto size = static_cast<std::size_t>(end - room);
        // A short record is filled, 72 characters getting 8 blanks for a length of 80. A longer
        // one is cut because the line is ended at room + length, not at end.
        if (size < length)
            std::memset(end, ' ', length - size);
        output_.endAsciiLine(room + length);
        return;
    }
    line_.clear();
    // Cleared for each record, so that one record's ASCII claim can't carry over to the next,
    // whose text may differ.
    asciiRecord_ = false;
    appendDataRecord(line_, record);
    writeFitted(line_, parms_.fractionalSeconds && !parms_.timeRecords, parms_.gamExtension, asciiRecord_);
}

void UkooaFileBuilderBase::writeReceiverGroups(const UkooaReceiverGroups& groups)
{
    writeReceiverGroupBlock(groups);
}

void UkooaFileBuilderBase::writeFRecord(const UkooaFRecord& record)
{
    writeLine(formatFRecord(record));
}

void UkooaFileBuilderBase::writeEOF()
{
    writeLine("EOF");
}

std::string UkooaFileBuilderBase::commentPrefix() const
{
    return recordPrefix();
}

void UkooaFileBuilderBase::writeDetailsRecord(const std::string& id, const std::string& label,
                                              const UkooaDetailsRecord& details)
{
    auto orBlank = [](const std::string& text) { return text.empty() ? std::string(" ") : text; };
    // The description's 24 columns and five codes of 4 make 44, within the 48 that
    // headerRecordText gives a value. An empty code still takes its 4 columns, so the later codes
    // keep their place.
    std::string value = Utils::pad(orBlank(details.description), 24, false);
    for (const std::string& code : details.codes)
        value += Utils::pad(orBlank(code), 4, true);
    writeHeaderRecord(id, label, value);
}

void UkooaFileBuilderBase::writeRecord(std::string text, bool fractional, bool extension)
{
    writeFitted(text, fractional, extension);
}

std::size_t UkooaFileBuilderBase::recordLength(bool fractional, bool extension) const
{
    // The extension outranks fractional seconds in the SPS kinds, and the other kinds ignore it.
    if (kind_ == UkooaSPS1990 || kind_ == UkooaSPS21)
        return extension ? 107 : (fractional ? 87 : 80);
    return fractional ? 86 : 80;
}

void UkooaFileBuilderBase::writeFitted(std::string& text, bool fractional, bool extension, bool ascii)
{
    const std::size_t length = recordLength(fractional, extension);
    // One ASCII check a line: the fitting's, or none for a text known to be
    // ASCII.
    if (ascii) {
        // resize counts bytes, which equals columns only for ASCII; a wrong ASCII claim could
        // split a character here.
        text.resize(length, ' ');
        output_.writeAsciiLine(text);
    } else if (Utils::fitInPlace(text, static_cast<int>(length)))
        output_.writeAsciiLine(text);
    else
        writeRawLine(text);
}

std::string UkooaFileBuilderBase::formatDepth(double value, int width, bool blank)
{
    std::string text;
    appendDepth(text, value, width, blank);
    return text;
}

void UkooaFileBuilderBase::appendDepth(std::string& text, double value, int width, bool blank)
{
    // The limits are the widest values that still fit after rounding. For width 4, 45.67 gives
    // "45.7", while 99.92 is past 99.9 and gives " 100", since one decimal would need five
    // columns. NaN fails every comparison and ends in the last branch.
    if (width == 4) {
        if (value >= -9.9 && value <= 99.9)
            Utils::appendFixedWidth(text, value, 4, 1);
        else if (value >= -999.0 && value <= 9999.0)
            Utils::appendFixedWidth(text, value, 4, 0);
        else
            text += blank ? "    " : "9999";
    } else if (width == 6) {
        if (value >= -999.9 && value <= 9999.9)
            Utils::appendFixedWidth(text, value, 6, 1);
        else if (value >= -99999.0 && value <= 999999.0)
            Utils::appendFixedWidth(text, value, 6, 0);
        else
            text += blank ? "      " : "999999";
    }
}

std::string UkooaFileBuilderBase::formatDayTime(int dayOfYear, int hour, int minute, int second,
                                                double seconds) const
{
    std::string text;
    appendDayTime(text, dayOfYear, hour, minute, second, seconds);
    return text;
}

void UkooaFileBuilderBase::appendDayTime(std::string& text, int dayOfYear, int hour, int minute, int second,
                                         double seconds) const
{
    Utils::appendIntegerZero(text, dayOfYear, 3);
    Utils::appendIntegerZero(text, hour, 2);
    Utils::appendIntegerZero(text, minute, 2);
    // Whole seconds come from second and fractional ones from seconds, so the caller fills
    // whichever the parameters select. Day 145, 17:05 and 12.25 seconds give "1451705" and then
    // "12.250000", seven columns more than "12".
    if (parms_.fractionalSeconds && !parms_.gamExtension && !parms_.timeRecords)
        Utils::appendFixedWidth(text, seconds, 9, 6, true);
    else
        Utils::appendIntegerZero(text, second, 2);
}

std::string UkooaFileBuilderBase::formatWaypoint(double easting, double northing) const
{
    const int decimals = parms_.coordinatePrecision == 2 ? 0 : 1;
    return Utils::pad(commentPrefix() + " WAYPOINT (E, N)", 45, false) +
           Utils::formatFixedFitted(easting, 10, decimals) + Utils::formatFixedFitted(northing, 10, decimals);
}

std::string UkooaFileBuilderBase::formatFRecord(const UkooaFRecord& record) const
{
    // The exact comparison works because the marker is assigned as a constant, never computed.
    const std::string value =
        record.value == kUkooaNoValue ? std::string(" ") : Utils::formatFixedFitted(record.value, 10, 2);
    return "F" + Utils::pad(record.name, 12, false) + "      " + Utils::integerText(record.number, 6) + " " +
           Utils::pad(record.remark, 17, false) + "   " + Utils::pad(value, 10, true) + "              " +
           formatDayTime(record.dayOfYear, record.hour, record.minute, record.second, record.seconds);
}

void UkooaFileBuilderBase::refuseField(std::string& text, const std::string& value, int width,
                                       const std::string& record, const std::string& point, const std::string& field)
{
    // The blanks go in before the check for a repeat, so the columns after the field hold their
    // place even when no error is added. A negative width counts as zero instead of turning into a
    // huge size.
    text.append(static_cast<std::size_t>(std::max(width, 0)), ' ');
    // The key leaves out the point, so the error names only the first point at which this field
    // failed.
    if (!reportedFields_.insert(record + "\n" + field).second)
        return;
    addError(record + " " + point + ": " + field + " \"" + value + "\" does not fit in " + std::to_string(width) +
             " columns; left blank");
}

}  // namespace Domain

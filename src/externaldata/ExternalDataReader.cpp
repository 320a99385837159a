#include "externaldata/ExternalDataReader.h"

#include "foundation/AngleUtils.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/FileUtils.h"
#include "foundation/NumericUtils.h"
#include "foundation/StreamSource.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "externaldata/ExternalDataFormat.h"
#include "graphicsbase/GraphicsFileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

namespace Domain {

namespace {

using C = ExdatFieldCode;

// Lines of any length from a plain file or a zip entry: split at LF, a CR
// before it dropped, byte-order marks removed, each line decoded.
class LineReader {
public:
    explicit LineReader(const std::string& path) : filter_(App::chooseStreamFilter(path)) {}

    bool isOpen() const { return filter_ && filter_->isOpen(); }

    bool next(std::string& line)
    {
        std::string bytes;
        while (true) {
            if (pos_ == size_ && !refill()) {
                if (bytes.empty())
                    return false;
                break;
            }
            const char* begin = buffer_.data() + pos_;
            const char* end = buffer_.data() + size_;
            const char* lf = std::find(begin, end, '\n');
            bytes.append(begin, lf);
            pos_ = static_cast<std::size_t>(lf - buffer_.data());
            if (lf != end) {
                ++pos_;
                break;
            }
        }
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        line = Utils::decodeText(App::stripByteOrderMark(bytes));
        return true;
    }

private:
    bool refill()
    {
        const std::int64_t got = filter_->read(buffer_.data(), static_cast<std::int64_t>(buffer_.size()));
        pos_ = 0;
        size_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        return size_ > 0;
    }

    std::unique_ptr<App::IStreamFilter> filter_;
    std::array<char, 1 << 16> buffer_{};
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
};

bool isBlank(const std::string& text)
{
    return Utils::trim(text).empty();
}

// The first refused line of one kind, its value, and how many there were.
struct RefusalCount {
    int count = 0;
    int firstLine = 0;
    std::string firstValue;

    void add(int line, const std::string& value = {})
    {
        if (count++ == 0) {
            firstLine = line;
            firstValue = value;
        }
    }
    std::string tail() const
    {
        return ", first is record " + std::to_string(firstLine) + ", these records were not imported.";
    }
    // The first refused record with the value that did not read, as the
    // file holds it.
    std::string tailWithValue() const
    {
        return ", first is record " + std::to_string(firstLine) + " (\"" + firstValue +
               "\"), these records were not imported.";
    }
};

// The parts of one record as its fields give them.
struct RecordParts {
    ExdatData data;
    bool timed = false;
    bool byDayOfYear = false;
    bool hasSP = false;
    bool hasGrid = false;
    bool hasLineName = false;
    bool hasPointNumber = false;
    bool unreadableCoordinate = false;
    bool unreadableNumber = false;
    bool unnumbered = false;  // a node's line or point number blank or no number
    std::string unreadText;   // the first value that did not read, trimmed
    // The first value of each kind that did not read, trimmed.
    std::string unreadCoordinate, unreadNumber, unnumberedText;
    int year = 0, dayOfYear = 1, month = 1, day = 1, hour = 0, minute = 0;
    double seconds = 0.0;
    bool latitude = false, longitude = false;
    std::array<double, 3> lat{}, lon{};
    char latLetter = ' ', lonLetter = ' ';
};

int wholeNumber(const std::string& text)
{
    return Utils::strToIntDef(Utils::trim(text), 0);
}

// Marks the record and keeps the first text that did not read, of the
// record and of the mark's kind.
void markUnread(RecordParts& r, bool& mark, std::string& kindText, const std::string& text)
{
    if (!r.unreadableCoordinate && !r.unreadableNumber && !r.unnumbered)
        r.unreadText = Utils::trim(text);
    if (!mark)
        kindText = Utils::trim(text);
    mark = true;
}

// A coordinate text: a number is stored; a blank or anything else marks
// the record as unreadable (a blank easting is no easting of 0).
bool coordinate(RecordParts& r, const std::string& text, double& value)
{
    const double v = Utils::strToFloatDef(text, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(v)) {
        markUnread(r, r.unreadableCoordinate, r.unreadCoordinate, text);
        return false;
    }
    value = v;
    return true;
}

// A number of a coordinate record (shot point, point number, depth): a
// text that is no number marks the record; a blank one is left out, unless
// it is required.
double recordNumber(RecordParts& r, const std::string& text, bool checked, bool required = false)
{
    const double v = Utils::strToFloatDef(text, std::numeric_limits<double>::quiet_NaN());
    if (!std::isnan(v))
        return v;
    if (checked && (required || !isBlank(text)))
        markUnread(r, r.unreadableNumber, r.unreadNumber, text);
    return 0.0;
}

bool isCoordinateField(ExdatFieldCode code)
{
    switch (code) {
    case C::Easting:
    case C::Northing:
    case C::LatDegrees:
    case C::LatMinutes:
    case C::LatSeconds:
    case C::LonDegrees:
    case C::LonMinutes:
    case C::LonSeconds: return true;
    default: return false;
    }
}

// A node's line name and point number, which must both read as numbers.
bool isNodeNumberField(ExdatFieldCode code, bool withLineNames, bool withPointNumbers)
{
    return (code == C::LineName && withLineNames) || (code == C::PointNumber && withPointNumbers);
}

// The parts of one record from its field texts (as many as the format has
// fields); point numbers only when the parameters ask for them.
// The numbers of a file of positions (types 1 to 3) are checked: one that
// does not read leaves its record out. A value series keeps 0 for it.
// With numbered nodes the line name and the point number asked for are
// numbers too, and a blank one leaves the record out as well; with shot
// points required a blank shot point marks the record as an unreadable one.
RecordParts readParts(const std::vector<std::string>& texts, const ExternalDataFormat& format, const ExdatParms& parms,
                      bool positions, bool numberedNodes, bool shotPointsRequired)
{
    RecordParts r;
    for (std::size_t i = 0; i < format.Fields.size(); ++i) {
        const std::string& text = texts[i];
        const ExdatFieldCode code = format.Fields[i].Code;
        if (numberedNodes && isNodeNumberField(code, parms.WithLineNames, parms.WithPointNumbers) &&
            std::isnan(Utils::strToFloatDef(text, std::numeric_limits<double>::quiet_NaN())))
            markUnread(r, r.unnumbered, r.unnumberedText, text);
        if (text.empty() && !isCoordinateField(code) && !(code == C::SP && shotPointsRequired))
            continue;
        switch (format.Fields[i].Code) {
        case C::Year: r.year = wholeNumber(text), r.timed = true; break;
        case C::DayOfYear: r.dayOfYear = wholeNumber(text), r.timed = r.byDayOfYear = true; break;
        case C::Month: r.month = ExternalDataReader::parseMonth(text), r.timed = true; break;
        case C::DayOfMonth: r.day = wholeNumber(text), r.timed = true; break;
        case C::Hour: r.hour = wholeNumber(text), r.timed = true; break;
        case C::Minute: r.minute = wholeNumber(text), r.timed = true; break;
        case C::Second: r.seconds = Utils::strToFloatDef(text, 0.0), r.timed = true; break;
        case C::Value: r.data.Value = Utils::strToFloatDef(text, 0.0); break;
        case C::LineName:
            r.data.Name = Utils::trim(text);
            r.hasLineName = true;
            break;
        case C::SP: r.data.SP = recordNumber(r, text, positions, shotPointsRequired), r.hasSP = true; break;
        case C::Easting: r.hasGrid = coordinate(r, text, r.data.X) || r.hasGrid; break;
        case C::Northing: r.hasGrid = coordinate(r, text, r.data.Y) || r.hasGrid; break;
        case C::Depth: r.data.Z = recordNumber(r, text, positions); break;
        case C::LatDegrees:
        case C::LatMinutes:
        case C::LatSeconds: {
            const auto part = static_cast<std::size_t>(format.Fields[i].Code) - static_cast<std::size_t>(C::LatDegrees);
            r.latitude = coordinate(r, text, r.lat[part]) || r.latitude;
            break;
        }
        case C::LonDegrees:
        case C::LonMinutes:
        case C::LonSeconds: {
            const auto part = static_cast<std::size_t>(format.Fields[i].Code) - static_cast<std::size_t>(C::LonDegrees);
            r.longitude = coordinate(r, text, r.lon[part]) || r.longitude;
            break;
        }
        case C::LatHemisphere:
            if (!isBlank(text))
                r.latLetter = text[0], r.latitude = true;
            break;
        case C::LonHemisphere:
            if (!isBlank(text))
                r.lonLetter = text[0], r.longitude = true;
            break;
        case C::PointNumber:
            if (parms.WithPointNumbers) {
                // Counted once: as a node's number when nodes are numbered.
                r.data.PointNumber = recordNumber(r, text, positions && !numberedNodes);
                r.hasPointNumber = true;
            }
            break;
        case C::Skip: break;
        }
    }
    return r;
}

// A record with latitude or longitude fields is geographic: its degrees,
// minutes, seconds and hemisphere become decimal degrees in Y and X.
void placeGeographic(RecordParts& r)
{
    if (!r.latitude && !r.longitude)
        return;
    r.data.IsGeographic = 1;
    if (r.latitude)
        r.data.Y = Utils::dmsToDegreesReal(r.lat[0], r.lat[1], r.lat[2], r.latLetter);
    if (r.longitude)
        r.data.X = Utils::dmsToDegreesReal(r.lon[0], r.lon[1], r.lon[2], r.lonLetter);
}

// The time of a timed record: a missing year is the reference year, a
// two-digit one is in the reference year's century; the fraction of the
// seconds is dropped. False when the parts make no time.
bool encodeTime(const RecordParts& r, int referenceYear, double& time)
{
    int year = r.year;
    if (year == 0)
        year = referenceYear;
    else if (year >= 1 && year <= 99)
        year += referenceYear - referenceYear % 100;
    int month = r.month, day = r.day, hour = r.hour, minute = r.minute;
    double seconds = r.seconds;
    if (r.byDayOfYear) {
        int dayOfYear = r.dayOfYear;
        Utils::normalizeDateTimeParts(year, dayOfYear, hour, minute, seconds);
        Utils::dayOfYearToDate(year, dayOfYear, month, day);
    } else {
        Utils::normalizeDateTimeParts(year, month, day, hour, minute, seconds);
    }
    const Utils::DateTimeParts parts{year, month, day, hour, minute, static_cast<int>(seconds), 0};
    return Utils::tryEncodeDateTime(parts, time);
}

// The checks a text record passes before it is kept, and the count of the
// records each refused. Every check runs on every record, so a record
// refused twice counts in both.
class AsciiRecordChecks {
public:
    AsciiRecordChecks(const App::MapExtent& window, int referenceYear, bool checkShotIncrement)
        : window_(window), windowed_(window.isValid()), referenceYear_(referenceYear),
          checkShotIncrement_(checkShotIncrement)
    {
    }

    void refuseFieldCount(int lineNumber) { wrongFields_.add(lineNumber); }
    // A delimited record with fields beyond the format's is kept; it is told.
    void noteExtraFields(int lineNumber) { extraFields_.add(lineNumber); }

    // Makes a geographic record's coordinates and its time; true when the
    // record is kept after the records kept so far.
    bool accept(RecordParts& r, int lineNumber, const std::vector<ExdatData>& kept)
    {
        bool refused = false;
        if (r.unreadableCoordinate) {
            unreadable_.add(lineNumber, r.unreadCoordinate);
            refused = true;
        }
        if (r.unreadableNumber) {
            unreadableNumbers_.add(lineNumber, r.unreadNumber);
            refused = true;
        }
        if (r.unnumbered) {
            unnumbered_.add(lineNumber, r.unnumberedText);
            refused = true;
        }
        placeGeographic(r);
        if (r.timed && !timeFollows(r, kept)) {
            timeExceptions_.add(lineNumber);
            refused = true;
        }
        if (r.hasSP && checkShotIncrement_ && !shotIncrementHolds(r, kept)) {
            shotExceptions_.add(lineNumber);
            refused = true;
        }
        if (r.hasGrid && windowed_ && outsideWindow(r.data))
            refused = true;
        return !refused;
    }

    std::vector<std::string> warnings() const
    {
        std::vector<std::string> texts;
        if (wrongFields_.count > 0)
            texts.push_back("Wrong number of fields found " + Utils::countText(wrongFields_.count, "time") +
                            wrongFields_.tail());
        if (timeExceptions_.count > 0)
            texts.push_back(Utils::countText(timeExceptions_.count, "time exception") + " found" +
                            timeExceptions_.tail());
        if (shotExceptions_.count > 0)
            texts.push_back(Utils::countText(shotExceptions_.count, "shot increment exception") + " found" +
                            shotExceptions_.tail());
        if (unreadable_.count > 0)
            texts.push_back(Utils::countText(unreadable_.count, "record") +
                            " with a blank or unreadable coordinate found" + unreadable_.tailWithValue());
        if (unreadableNumbers_.count > 0)
            texts.push_back(Utils::countText(unreadableNumbers_.count, "record") +
                            " with an unreadable shot point, point number or depth found" +
                            unreadableNumbers_.tailWithValue());
        if (unnumbered_.count > 0)
            texts.push_back(Utils::countText(unnumbered_.count, "record") +
                            " with a blank or unreadable line or point number found" + unnumbered_.tailWithValue());
        if (extraFields_.count > 0)
            texts.push_back("More fields than the format has found " + Utils::countText(extraFields_.count, "time") +
                            ", first is record " + std::to_string(extraFields_.firstLine) +
                            ", the fields beyond the format were not read.");
        return texts;
    }

private:
    // The record's time exists and comes after the last kept record's.
    bool timeFollows(RecordParts& r, const std::vector<ExdatData>& kept) const
    {
        return encodeTime(r, referenceYear_, r.data.Time) && (kept.empty() || r.data.Time > kept.back().Time);
    }

    // The shot numbers keep the direction of the first two kept records
    // (taken once there are two). Only the signs of the whole differences
    // count, so they stay doubles: shot numbers may lie further apart than
    // an int holds.
    bool shotIncrementHolds(const RecordParts& r, const std::vector<ExdatData>& kept)
    {
        if (kept.size() == 2) {
            increment_ = std::trunc(kept[1].SP - kept[0].SP);
        } else if (kept.size() > 2) {
            const double difference = std::trunc(r.data.SP - kept.back().SP);
            if ((difference > 0 && increment_ < 0) || (difference < 0 && increment_ > 0))
                return false;
        }
        return true;
    }

    bool outsideWindow(const ExdatData& data) const
    {
        return data.X < window_.Emin || data.X > window_.Emax || data.Y < window_.Nmin || data.Y > window_.Nmax;
    }

    const App::MapExtent& window_;
    bool windowed_;
    int referenceYear_;
    bool checkShotIncrement_;
    double increment_ = 0.0;
    RefusalCount wrongFields_, timeExceptions_, shotExceptions_, unreadable_, unreadableNumbers_, unnumbered_,
        extraFields_;
};

bool hasDigit(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A first line of column names ("E,N"): every coordinate text there is a
// word without a digit.
bool isHeaderLine(const std::vector<std::string>& texts, const ExternalDataFormat& format)
{
    bool any = false;
    for (std::size_t i = 0; i < format.Fields.size() && i < texts.size(); ++i) {
        if (!isCoordinateField(format.Fields[i].Code))
            continue;
        if (isBlank(texts[i]) || hasDigit(texts[i]))
            return false;
        any = true;
    }
    return any;
}

}  // namespace

ExternalDataReader::ExternalDataReader(const ExdatParms& parms) : Parms(parms), ReferenceYear(0)
{
    setReferenceYear(0);
}

ExternalDataReader::~ExternalDataReader() = default;

void ExternalDataReader::setCoordConverter(std::unique_ptr<App::GraphicsFileCoordConverter> converter)
{
    CoordConverter = std::move(converter);
}

int ExternalDataReader::setReferenceYear(int year)
{
    if (year == 0)
        year = Utils::decodeDateTime(Utils::now()).year;
    ReferenceYear = year;
    return year;
}

bool ExternalDataReader::read(ExdatRecords& records)
{
    return readInWindow(records, App::MapExtent());
}

bool ExternalDataReader::read(std::vector<ExdatData>& records)
{
    return readInWindow(records, App::MapExtent());
}

bool ExternalDataReader::readInWindow(std::vector<ExdatData>& records, const App::MapExtent& window)
{
    ExdatRecords read;
    const bool ok = readInWindow(read, window);
    records = read.takeAll();
    return ok;
}

bool ExternalDataReader::readInWindow(ExdatRecords& records, const App::MapExtent& window)
{
    records.clear();
    if (const std::string problem = Utils::notAFileText(Parms.DataFilePath); !problem.empty()) {
        // A pipe or device is never opened: it could wait for ever.
        std::error_code ec;
        const bool found = std::filesystem::exists(Parms.DataFilePath, ec);
        addError(Parms.DataFilePath + (found ? ": data file not read: " + problem : ": data file not found"));
        return false;
    }
    bool ok = true;
    if (!App::isDxfPath(Parms.DataFilePath) && !App::isShapefilePath(Parms.DataFilePath))
        ok = readAscii(records.plain, window);
    else if (Parms.Type == static_cast<int>(ExdatType::NamedLines))
        ok = readGraphicsLines(records);
    else if (Parms.Type == static_cast<int>(ExdatType::Coordinates))
        ok = readGraphicsPoints(records);

    // A closed polygon arrives without its repeated first point.
    if (ok && Parms.Type == static_cast<int>(ExdatType::Coordinates) && records.size() > 1) {
        const ExdatData first = records.at(0);
        const ExdatData last = records.at(records.size() - 1);
        if (Utils::nearlyEqual(first.X, last.X, 0.001) && Utils::nearlyEqual(first.Y, last.Y, 0.001))
            records.removeLast();
    }
    return ok;
}

std::vector<std::string> ExternalDataReader::splitFields(const std::string& line,
                                                         const ExternalDataFormat& format) const
{
    std::vector<std::string> texts;
    if (!Parms.Delimited) {
        const std::u32string chars = Utils::toCodePoints(line);
        for (const ExdatField& field : format.Fields) {
            if (field.Start < 0 || static_cast<std::size_t>(field.Start) >= chars.size())
                continue;
            texts.push_back(Utils::fromCodePoints(std::u32string_view(chars).substr(
                static_cast<std::size_t>(field.Start), static_cast<std::size_t>(std::max(field.Width, 0)))));
        }
        return texts;
    }
    // The format's copy of the delimiter has ^t turned into a tab.
    const std::string& delimiter = format.Parms.Delimiter;
    std::string_view rest(line);
    while (true) {
        const std::size_t d = delimiter.empty() ? std::string_view::npos : rest.find(delimiter);
        const std::size_t c = Parms.ColonAsDelimiter ? rest.find(':') : std::string_view::npos;
        if (d == std::string_view::npos && c == std::string_view::npos) {
            if (!rest.empty())
                texts.emplace_back(rest);
            break;
        }
        const bool colonFirst = c < d;
        const std::size_t at = colonFirst ? c : d;
        texts.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + (colonFirst ? 1 : delimiter.size()));
    }
    return texts;
}

int ExternalDataReader::parseMonth(const std::string& text)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    const std::string t = Utils::trim(text);
    if (t.empty())
        return 1;
    int month = 0;
    if (t[0] >= '0' && t[0] <= '9') {
        month = Utils::strToIntDef(t, 0);
    } else {
        for (int i = 0; i < 12; ++i) {
            if (std::string_view(names[i]).starts_with(t)) {
                month = i + 1;
                break;
            }
        }
    }
    return month < 1 || month > 12 ? 1 : month;
}

bool ExternalDataReader::readAscii(std::vector<ExdatData>& records, const App::MapExtent& window)
{
    records.clear();
    LineReader source(Parms.DataFilePath);
    if (!source.isOpen()) {
        addError(Parms.DataFilePath + ": unable to open file.");
        return false;
    }
    ExternalDataFormat format(Parms);
    if (format.hasErrors()) {
        takeMessages(format, false);
        return false;
    }
    HasSPField = format.HasSPField;
    LineNameFound = false;
    PointNumberFound = false;
    if (Parms.StartRecord < 1)
        Parms.StartRecord = 1;

    AsciiRecordChecks checks(window, ReferenceYear, !ShotIncrementCheckDisabled);
    const bool positions = Parms.Type != static_cast<int>(ExdatType::ValueSeries);
    const auto refuse = [&](int lineNumber, const std::string& why) {
        records.clear();
        addError("Error reading file \"" + Parms.DataFilePath + "\" at line " + std::to_string(lineNumber) + ": " +
                 why);
        return false;
    };
    const auto notANumber = [](const std::string& text) { return "\"" + text + "\" is not a number."; };
    std::string line;
    for (int lineNumber = 1; source.next(line); ++lineNumber) {
        if (lineNumber < Parms.StartRecord)
            continue;
        std::vector<std::string> texts = splitFields(line, format);
        // A shape's line that ends in the delimiter has its last field blank.
        if (WholeShapes && Parms.Delimited && texts.size() + 1 == format.Fields.size() &&
            !format.Parms.Delimiter.empty() && line.ends_with(format.Parms.Delimiter))
            texts.emplace_back();
        if (texts.size() < format.Fields.size()) {
            // A blank line holds no vertex; a short one loses one.
            if (WholeShapes && !isBlank(line))
                return refuse(lineNumber, "\"" + Utils::trim(line) + "\" holds fewer fields than the format \"" +
                                              Parms.Format + "\".");
            checks.refuseFieldCount(lineNumber);
            continue;
        }
        if (Parms.Delimited && texts.size() > format.Fields.size())
            checks.noteExtraFields(lineNumber);
        RecordParts r = readParts(texts, format, Parms, positions, NumberedNodes, WholeShapes && ShotPointsRequired);
        if (WholeShapes && (r.unreadableCoordinate || r.unreadableNumber) &&
            !(lineNumber == Parms.StartRecord && isHeaderLine(texts, format)))
            return refuse(lineNumber, notANumber(r.unreadText));
        LineNameFound = LineNameFound || (r.hasLineName && Parms.WithLineNames);
        PointNumberFound = PointNumberFound || r.hasPointNumber;
        if (checks.accept(r, lineNumber, records))
            records.push_back(std::move(r.data));
    }

    for (const std::string& warning : checks.warnings())
        addWarning(warning);
    if (records.empty())
        addWarning(Parms.DataFilePath + ": no data found in file.");
    return true;
}

std::unique_ptr<App::GraphicsFileReader> ExternalDataReader::openGraphicsFile(App::GR_VertexLists& vertices)
{
    std::unique_ptr<App::GraphicsFileReader> reader = App::createGraphicsFileReader(Parms.DataFilePath);
    if (!reader) {
        addError("Unable to read file: " + Parms.DataFilePath);
        return nullptr;
    }
    reader->setCoordConverter(std::move(CoordConverter));
    // A failed coordinate conversion leaves the points in the file's CRS:
    // that is a failed read too.
    if (reader->hasErrors() || !reader->readVertices(vertices) || reader->hasErrors()) {
        if (const std::string failure = reader->conversionFailureText(); !failure.empty())
            addError(failure);
        takeMessages(*reader, false);
        if (!hasErrors())
            addError("Unable to read file: " + Parms.DataFilePath);
        return nullptr;
    }
    // The DXF entities the file held that were not read.
    if (App::isDxfPath(Parms.DataFilePath))
        appendWarnings(reader->warnings());
    return reader;
}

bool ExternalDataReader::tableValuesRead(const App::GraphicsFileReader& reader, ExdatRecords& records)
{
    const std::vector<std::string> refused = reader.attributeErrors();
    if (refused.empty())
        return true;
    records.clear();
    addError(refused.front() +
             (refused.size() > 1 ? " " + Utils::countText(static_cast<int>(refused.size()), "value") +
                                       " of the table do not read."
                                 : std::string()));
    return false;
}

namespace {

// Objects whose attribute fields could not be read: the table holds no
// record for them.
struct MissingAttributes {
    int count = 0;
    int first = -1;
    void note(int index)
    {
        if (count++ == 0)
            first = index;
    }
};

int fieldIndex(const std::vector<std::string>& names, const std::string& name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// The runs of more after the runs of first, in first.
void appendRuns(App::GR_VertexRuns& first, App::GR_VertexRuns&& more)
{
    if (first.runCount() == 0) {
        first = std::move(more);
        return;
    }
    const std::size_t offset = first.vertices.size();
    first.vertices.insert(first.vertices.end(), more.vertices.begin(), more.vertices.end());
    first.ends.reserve(first.ends.size() + more.ends.size());
    for (const std::size_t end : more.ends)
        first.ends.push_back(offset + end);
    more = App::GR_VertexRuns();
}

}  // namespace

// Each line is one run of the records, named and given its shot points
// from the attribute table; lines taken by their end points only, or
// turned to run from their lower shot point, are rewritten in place.
bool ExternalDataReader::readGraphicsLines(ExdatRecords& records)
{
    App::GR_VertexLists vertices;
    const std::unique_ptr<App::GraphicsFileReader> reader = openGraphicsFile(vertices);
    if (!reader)
        return false;
    // The lines, then the polylines with their parts joined.
    App::GR_VertexRuns& runs = records.runs;
    runs = std::move(vertices.lines);
    appendRuns(runs, std::move(vertices.polylines));
    std::vector<App::GR_XY>().swap(vertices.points);
    records.numberedRuns = true;

    std::vector<std::string> names;
    reader->attributeFieldNames(names);
    const int nameField = fieldIndex(names, Parms.SHPDBLineNameField);
    const int fspField = fieldIndex(names, Parms.SHPDBFSPField);
    const int lspField = fieldIndex(names, Parms.SHPDBLSPField);
    const bool withSP = fspField >= 0 || lspField >= 0;
    if (nameField < 0 && !withSP && !Parms.PolylineEndpointsOnly)
        return true;  // the records as the file has them

    // End points only: a line of one vertex gives two records, more than it
    // holds, so the vertices go to new storage then.
    bool grows = false;
    for (std::size_t k = 0; k < runs.runCount() && Parms.PolylineEndpointsOnly && !grows; ++k)
        grows = runs.runEnd(k) - runs.runStart(k) == 1;
    std::vector<App::GR_XY> grown;
    if (grows)
        grown.reserve(2 * runs.runCount());
    std::size_t written = 0;
    const auto put = [&](const App::GR_XY& vertex) {
        if (grows)
            grown.push_back(vertex);
        else
            runs.vertices[written] = vertex;
        ++written;
    };
    if (nameField >= 0)
        records.runNames.reserve(runs.runCount());
    MissingAttributes missing;
    std::size_t start = 0;
    for (std::size_t k = 0; k < runs.runCount(); ++k) {
        const std::size_t end = runs.ends[k];
        const std::size_t from = written;
        if (start == end) {
            if (nameField >= 0)
                records.runNames.emplace_back();
            runs.ends[k] = written;
            continue;
        }
        const int index = static_cast<int>(k);
        std::string name;
        const bool named = nameField >= 0 && reader->readStringAttribute(index, nameField, name);
        if (!named)
            name = std::to_string(index + 1);
        double first = 0.0, second = 0.0;
        const bool hasFirst = fspField >= 0 && reader->readDoubleAttribute(index, fspField, first);
        const bool hasSecond = lspField >= 0 && reader->readDoubleAttribute(index, lspField, second);
        if ((nameField >= 0 && !named) || (fspField >= 0 && !hasFirst) || (lspField >= 0 && !hasSecond))
            missing.note(index);
        if (!hasFirst)
            first = 0.0;
        if (!hasSecond)
            second = 0.0;
        const bool reverse = hasFirst && hasSecond && first > second;
        if (reverse)
            std::swap(first, second);
        if (nameField >= 0)
            records.runNames.push_back(std::move(name));

        if (Parms.PolylineEndpointsOnly) {
            const App::GR_XY front = runs.vertices[start];
            const App::GR_XY back = runs.vertices[end - 1];
            put(reverse ? back : front);
            put(reverse ? front : back);
        } else {
            // Never ahead of what is still to be read.
            if (written != start)
                std::copy(runs.vertices.begin() + static_cast<std::ptrdiff_t>(start),
                          runs.vertices.begin() + static_cast<std::ptrdiff_t>(end),
                          runs.vertices.begin() + static_cast<std::ptrdiff_t>(written));
            written += end - start;
            if (reverse)
                std::reverse(runs.vertices.begin() + static_cast<std::ptrdiff_t>(from),
                             runs.vertices.begin() + static_cast<std::ptrdiff_t>(written));
        }
        if (withSP) {
            records.shotPoints.push_back(first);
            records.shotPoints.resize(records.shotPoints.size() + (written - from - 1), 0.0);
            if (Parms.PolylineEndpointsOnly)
                records.shotPoints.back() = second;
        }
        runs.ends[k] = written;
        start = end;
    }
    if (!tableValuesRead(*reader, records))
        return false;
    if (grows)
        runs.vertices = std::move(grown);
    else
        runs.vertices.resize(written);
    if (missing.count > 0)
        addWarning(Parms.DataFilePath + ": the attribute table holds no record for " +
                   Utils::countText(missing.count, "line") + ", the first is line " + std::to_string(missing.first + 1) +
                   "; they are named by their number and carry no shot points from it.");
    return true;
}

bool ExternalDataReader::readGraphicsPoints(ExdatRecords& records)
{
    App::GR_VertexLists vertices;
    vertices.withRings = true;
    const std::unique_ptr<App::GraphicsFileReader> reader = openGraphicsFile(vertices);
    if (!reader)
        return false;
    // A polygon file (a polygon shapefile, a drawing of closed polylines)
    // gives the vertices of its rings, in order; they carry no shot points.
    if (!vertices.rings.vertices.empty()) {
        std::string passedOver;
        for (const auto& [count, kind] : {std::pair{vertices.points.size(), "point"},
                                          std::pair{vertices.lines.runCount(), "line"}})
            if (count > 0)
                passedOver += (passedOver.empty() ? "" : " and ") + Utils::countText(static_cast<int>(count), kind);
        if (!passedOver.empty())
            addWarning(Parms.DataFilePath + ": only the closed polylines are read, not the " + passedOver +
                       " beside them.");
        records.runs = std::move(vertices.rings);
        records.ringRuns = true;
        return true;
    }
    // The points, then the points of every line, numbered on as if the
    // lines had been flattened onto the point list.
    records.points = std::move(vertices.points);
    records.runs = std::move(vertices.lines);
    std::vector<std::string> names;
    reader->attributeFieldNames(names);
    const int spField = fieldIndex(names, Parms.SHPDBSPField);
    if (spField < 0)
        return true;
    const std::size_t count = records.size();
    records.shotPoints.reserve(count);
    MissingAttributes missing;
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        double sp = 0.0;
        const bool hasSP = reader->readDoubleAttribute(index, spField, sp);
        if (!hasSP)
            missing.note(index);
        records.shotPoints.push_back(hasSP ? sp : 0.0);
    }
    if (!tableValuesRead(*reader, records))
        return false;
    if (missing.count > 0)
        addWarning(Parms.DataFilePath + ": the attribute table holds no record for " +
                   Utils::countText(missing.count, "point") + ", the first is point " +
                   std::to_string(missing.first + 1) + "; they carry no shot point.");
    return true;
}

}  // namespace Domain

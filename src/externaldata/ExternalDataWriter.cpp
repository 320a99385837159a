/*
 * Lays records out as text lines by a description's field list and writes them to the data file.
 * write runs each record through layOut and hands the lines on only when all of them passed, so a
 * refused record leaves the target untouched. formatRecord shares layOut but skips the width
 * check. fitFieldWidths sets Decimals, which layOut reads for eastings and northings, so call it
 * before write when the decimals are to suit the records.
 */
#include "externaldata/ExternalDataWriter.h"

#include "foundation/AngleUtils.h"
#include "foundation/AppDefinitions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "foundation/TextLineFile.h"
#include "externaldata/ExternalDataFormat.h"

#include <algorithm>
#include <cmath>

namespace Domain {

namespace {

using C = ExdatFieldCode;

bool isLatitudeCode(C code)
{
    // A range test: it relies on the latitude codes standing together in the enum, from LatDegrees
    // to LatHemisphere. A code inserted between them would count as latitude too.
    return code >= C::LatDegrees && code <= C::LatHemisphere;
}

bool isLongitudeCode(C code)
{
    return code >= C::LonDegrees && code <= C::LonHemisphere;
}

// The widest field of a code; 0 when the format has none.
int widestField(const ExternalDataFormat& format, C code)
{
    int width = 0;
    for (const ExdatField& f : format.Fields) {
        if (f.Code == code)
            width = std::max(width, f.Width);
    }
    return width;
}

// The length of the widest value text at the given decimals.
std::size_t widestText(const std::vector<ExdatData>& records, double ExdatData::*member, int decimals)
{
    // Stays 0 when there are no records or all values are null, so such a member sets no limit of
    // its own beyond the field width.
    std::size_t widest = 0;
    for (const ExdatData& r : records) {
        const double v = r.*member;
        if (v != NULL_VALUE)
            widest = std::max(widest, Utils::formatFixed(v, decimals).size());
    }
    return widest;
}

}  // namespace

void ExternalDataWriter::fitFieldWidths(const std::vector<ExdatData>& records, int delimitedDecimals)
{
    const ExternalDataFormat format(*this);
    if (Delimited) {
        Decimals = delimitedDecimals;
        return;
    }
    struct Axis {
        double ExdatData::*member;
        int width;
    };
    // A width of 0 marks an axis the format has no field for; it is passed over in the guess and
    // in the check.
    const Axis axes[] = {{&ExdatData::X, widestField(format, C::Easting)},
                         {&ExdatData::Y, widestField(format, C::Northing)}};
    // A first guess from the whole-number texts; rounding up at more
    // decimals (9.96 -> "10.0") can need one decimal less.
    int decimals = -1;
    for (const Axis& axis : axes) {
        if (axis.width == 0)
            continue;
        // The 1 is for the decimal point: width 10 and a widest whole text "123456" leave 10 - 6 -
        // 1 = 3 decimals, as in "123456.789".
        const int room = axis.width - static_cast<int>(widestText(records, axis.member, 0)) - 1;
        // Negative means no guess yet. A negative room of the first axis is therefore replaced by
        // that of the second, and the loop below brings the decimals down again.
        decimals = decimals < 0 ? room : std::min(decimals, room);
    }
    decimals = std::max(decimals, 0);
    const auto fits = [&](int d) {
        return std::all_of(std::begin(axes), std::end(axes), [&](const Axis& axis) {
            return axis.width == 0 || widestText(records, axis.member, d) <= static_cast<std::size_t>(axis.width);
        });
    };
    // Stops at 0 without a test, as there is nothing lower to try; write then refuses a record
    // whose text is still too wide.
    while (decimals > 0 && !fits(decimals))
        --decimals;
    Decimals = decimals;
}

std::string ExternalDataWriter::formatRecord(const ExternalDataFormat& format, const ExdatData& record) const
{
    return layOut(format, record, nullptr);
}

std::string ExternalDataWriter::layOut(const ExternalDataFormat& format, const ExdatData& record,
                                       const ExdatField** tooWide) const
{
    // Times count in days. Only whole seconds of the offset are added: 3600.7 adds 3600 / 86400,
    // one hour.
    const double time = record.Time + std::trunc(record.TimeOffset) / 86400.0;
    const Utils::DateTimeParts t = Utils::decodeDateTime(time);
    int latDeg = 0, latMin = 0, latSign = 1, lonDeg = 0, lonMin = 0, lonSign = 1;
    double latSec = 0.0, lonSec = 0.0;
    // The parts carry no sign; it shows only in the hemisphere letter. A latitude of -12.5 gives
    // 12, 30, 0 and "S".
    Utils::degreesToDms(record.Latitude, latDeg, latMin, latSec, &latSign);
    Utils::degreesToDms(record.Longitude, lonDeg, lonMin, lonSec, &lonSign);

    std::string line;
    // Kept apart from line.size(), which counts bytes: an accented letter in UTF-8 takes two bytes
    // but one column.
    std::size_t lineLength = 0;  // in characters
    // A flag rather than a test for an empty line, because a first field with empty text still
    // needs the delimiter after it.
    bool first = true;
    for (const ExdatField& field : format.Fields) {
        // Start counts from 0. A field starting at 10 after 6 characters gets 4 blanks; one
        // starting before the line's end is appended directly.
        if (!Delimited && lineLength < static_cast<std::size_t>(field.Start)) {
            line.append(static_cast<std::size_t>(field.Start) - lineLength, ' ');
            lineLength = static_cast<std::size_t>(field.Start);
        }
        std::string text;
        switch (field.Code) {
        case C::Year: text = std::to_string(t.year); break;
        case C::Month: text = std::to_string(t.month); break;
        case C::DayOfMonth: text = std::to_string(t.day); break;
        case C::Hour: text = std::to_string(t.hour); break;
        case C::Minute: text = std::to_string(t.minute); break;
        case C::Second: text = std::to_string(t.second); break;
        case C::DayOfYear: {
            const double start = Utils::encodeDate(t.year, 1, 1);
            // 1 January is day 1, hence the added 1: 1 February is 31 days past the start and
            // gives 32.
            text = std::to_string(static_cast<int>(std::floor(time) - start) + 1);
            break;
        }
        case C::Value: text = Utils::floatToStr(record.Value); break;
        case C::LineName: text = record.Name; break;
        case C::SP: text = Utils::floatToStr(record.SP); break;
        case C::Easting: text = Utils::formatFixed(record.X, Decimals); break;
        case C::Northing: text = Utils::formatFixed(record.Y, Decimals); break;
        case C::Depth: text = Utils::floatToStr(record.Z); break;
        case C::LatDegrees: text = std::to_string(latDeg); break;
        case C::LatMinutes: text = std::to_string(latMin); break;
        case C::LatSeconds: text = Utils::floatToStr(latSec); break;
        case C::LatHemisphere: text = latSign == 1 ? "N" : "S"; break;
        case C::LonDegrees: text = std::to_string(lonDeg); break;
        case C::LonMinutes: text = std::to_string(lonMin); break;
        case C::LonSeconds: text = Utils::floatToStr(lonSec); break;
        case C::LonHemisphere: text = lonSign == 1 ? "E" : "W"; break;
        // The text stays empty but the field keeps its place, as blanks in fixed width or as
        // nothing between delimiters, so later fields do not move.
        case C::Skip:
        case C::PointNumber: break;
        }
        if (!Delimited) {
            // Measured before padding, and only the first misfit is kept; the line is still
            // completed.
            if (tooWide != nullptr && *tooWide == nullptr &&
                Utils::codePointCount(text) > static_cast<std::size_t>(field.Width))
                *tooWide = &field;
            text = Utils::pad(text, field.Width, true);
        } else if (!first) {
            line += Delimiter;
        }
        first = false;
        lineLength += Utils::codePointCount(text);
        line += text;
    }
    return line;
}

// Returns false so that a caller can keep the reason and leave in one statement.
bool ExternalDataWriter::fail(std::string reason)
{
    lastError_ = std::move(reason);
    return false;
}

bool ExternalDataWriter::write(const std::vector<ExdatData>& records)
{
    lastError_.clear();
    if (App::isShapefilePath(DataFilePath) || App::isDxfPath(DataFilePath))
        return fail(DataFilePath + ": shapefiles and DXF files are not written as data files");
    const ExternalDataFormat format(*this);
    const bool latitude = std::any_of(format.Fields.begin(), format.Fields.end(),
                                      [](const ExdatField& f) { return isLatitudeCode(f.Code); });
    const bool longitude = std::any_of(format.Fields.begin(), format.Fields.end(),
                                       [](const ExdatField& f) { return isLongitudeCode(f.Code); });

    std::vector<std::string> lines;
    lines.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ExdatData& r = records[i];
        const std::string number = std::to_string(i + 1);
        // Zero in both stands for no position, so a record exactly at 0, 0 is refused as well,
        // while one on the equator at longitude 5 passes. Both are tested even when the format has
        // fields for only one.
        if ((latitude || longitude) && r.Latitude == 0.0 && r.Longitude == 0.0)
            return fail("record " + number + " has no latitude and longitude to write");
        const ExdatField* tooWide = nullptr;
        lines.push_back(layOut(format, r, &tooWide));
        // A text wider than its field would shift every later column.
        if (tooWide != nullptr)
            return fail("record " + number + ": a value does not fit the field of width " +
                        std::to_string(tooWide->Width) + " at column " + std::to_string(tooWide->Start + 1));
    }

    // Replaced whole: the old file stays when the new one cannot be written.
    if (!Utils::writeTextLines(DataFilePath, lines, false))
        return fail(DataFilePath + ": unable to write file.");
    return true;
}

}  // namespace Domain

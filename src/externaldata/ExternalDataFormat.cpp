/*
 * Turns a format string into a list of fields and checks that they suit the type of data. The
 * constructor copies the description, then parses, then validates; validate reads the fields that
 * parse leaves, so the order matters. Problems are reported through addError instead of being
 * thrown.
 */
#include "externaldata/ExternalDataFormat.h"

#include "foundation/AppDefinitions.h"
#include "foundation/TextEncoding.h"

#include <algorithm>

namespace Domain {

namespace {

// "^t" or "^T" replaced by a tab.
std::string tabDelimiter(std::string_view delimiter)
{
    std::string out;
    for (std::size_t i = 0; i < delimiter.size(); ++i) {
        // "^t;" becomes a tab and a semicolon; a caret before any other character, or at the end,
        // is kept.
        if (delimiter[i] == '^' && i + 1 < delimiter.size() && (delimiter[i + 1] == 't' || delimiter[i + 1] == 'T')) {
            out += '\t';
            ++i;
        } else {
            out += delimiter[i];
        }
    }
    return out;
}

bool inRange(ExdatFieldCode code, ExdatFieldCode first, ExdatFieldCode last)
{
    // Relies on the numeric order of the codes: time fields are 1 to 7, latitude 14 to 17,
    // longitude 18 to 21.
    return code >= first && code <= last;
}

}  // namespace

ExternalDataFormat::ExternalDataFormat(const ExdatParms& parms) : Parms(parms)
{
    parse(Parms.Format);
    validate();
}

void ExternalDataFormat::parse(std::string_view format)
{
    Fields.clear();
    if (Parms.Delimited)
        Parms.Delimiter = tabDelimiter(Parms.Delimiter);
    // Looked up over the whole format first, because a d may stand before the M that makes it a
    // day of the month.
    const bool monthNamed = format.find('M') != std::string_view::npos;
    // Code points make Start and Width count characters, not bytes.
    const std::u32string letters = Utils::toCodePoints(format);
    std::size_t i = 0;
    // For type 0, "yyyy ddd" gives Year at 0 with width 4, Skip at 4 with width 1 and DayOfYear at
    // 5 with width 3.
    while (i < letters.size()) {
        std::size_t end = i + 1;
        while (end < letters.size() && letters[end] == letters[i])
            ++end;
        ExdatField field;
        field.Start = static_cast<std::int32_t>(i);
        field.Width = static_cast<std::int32_t>(end - i);
        field.Code = fieldCodeOf(letters[i], monthNamed);
        Fields.push_back(field);
        i = end;
    }
}

ExdatFieldCode ExternalDataFormat::fieldCodeOf(char32_t letter, bool monthNamed) const
{
    using C = ExdatFieldCode;
    // Decides the letters with two meanings: m is minutes of longitude in a coordinate type, else
    // minutes of time.
    const bool coordinates = isCoordinateType(Parms.Type);
    switch (letter) {
    case U'D': return C::LatDegrees;
    case U'M': return coordinates ? C::LatMinutes : C::Month;
    case U'S': return C::LatSeconds;
    case U'H': return C::LatHemisphere;
    case U'd':
        if (coordinates)
            return C::LonDegrees;
        return monthNamed ? C::DayOfMonth : C::DayOfYear;
    case U'm': return coordinates ? C::LonMinutes : C::Minute;
    case U's': return coordinates ? C::LonSeconds : C::Second;
    case U'h': return coordinates ? C::LonHemisphere : C::Hour;
    case U'x': return coordinates ? C::Easting : C::Value;
    case U'X': return C::Easting;
    case U'y': return coordinates ? C::Northing : C::Year;
    case U'Y': return C::Northing;
    case U'Z': return C::Depth;
    case U't': return C::Value;
    case U'n': return C::LineName;
    case U'p': return Parms.WithPointNumbers ? C::PointNumber : C::SP;
    default: return C::Skip;
    }
}

void ExternalDataFormat::validate()
{
    using C = ExdatFieldCode;
    // For these files the letters are not checked, and HasSPField is not set here.
    if (App::isDxfPath(Parms.DataFilePath) || App::isShapefilePath(Parms.DataFilePath))
        return;
    // Unknown letters alone do not end here: they give Skip fields, which the checks by type then
    // judge.
    if (Fields.empty()) {
        addError("No recognised format fields found.");
        return;
    }
    bool time = false, value = false, lineName = false, sp = false, easting = false, northing = false,
         depth = false, latitude = false, longitude = false;
    for (const ExdatField& f : Fields) {
        time = time || inRange(f.Code, C::Year, C::Second);
        value = value || f.Code == C::Value;
        lineName = lineName || f.Code == C::LineName;
        sp = sp || f.Code == C::SP;
        easting = easting || f.Code == C::Easting;
        northing = northing || f.Code == C::Northing;
        depth = depth || f.Code == C::Depth;
        latitude = latitude || inRange(f.Code, C::LatDegrees, C::LatHemisphere);
        longitude = longitude || inRange(f.Code, C::LonDegrees, C::LonHemisphere);
    }
    const bool en = easting || northing;
    const bool geographic = latitude || longitude;
    const std::string coordinatesMessage = "Format must contain either EN <xy> or lat/lon <DMSHdmsh> coordinates.";
    // The first comparison is true when both kinds of coordinates are present and when neither is;
    // the other two catch half a pair, such as x without y.
    const bool coordinatesBad = en == geographic || easting != northing || latitude != longitude;

    std::string message;
    switch (Parms.Type) {
    case 0:
        if (!value)
            message = "Format must contain data value <x>.";
        else if (sp == time)
            message = "Format must contain either SP <p> or Time <yMdhms>.";
        break;
    case 1:
        if (coordinatesBad)
            message = coordinatesMessage;
        break;
    case 2:
        if (!lineName)
            message = "Format must contain line name <n>.";
        // Replaces a line name message, so one error is reported at a time.
        if (coordinatesBad)
            message = coordinatesMessage;
        break;
    case 3:
        // Time fields without a tidal value pass; only the reverse is refused.
        if (!easting || !northing || !depth)
            message = "Format must contain all three of <XYZ>.";
        else if (value && !time)
            message = "Format must contain Time <yMdhms> if tidal reduction<t> is given.";
        break;
    default: break;
    }
    if (!message.empty())
        addError(message);
    HasSPField = sp;
}

}  // namespace Domain

/*
 * Lays out the fixed-column lines of a P1/90 file: header records, point and data records, and
 * receiver groups. Data records have two routes: the put methods write into a character buffer and
 * return null as soon as a field declines, and the append methods then format the same columns
 * with general routines. Both take their decimals from eastingNorthingDecimals, so they agree on
 * the layout. currentRecord_, currentPoint_ and currentStreamer_ hold what is being formatted, for
 * the names handed to the field routines, and must be set before any field is written.
 */
#include "ukooa/P190FileBuilder.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "ukooa/DigitChar.h"
#include "ukooa/UkooaHeaderEntities.h"

#include <algorithm>
#include <cstring>

namespace Domain {

namespace {

// "DDMMSS.ssL" for latitude, "DDDMMSS.ssL" for longitude.
void appendDms(std::string& text, const Utils::DmsParts& parts, Utils::AngleAxis axis)
{
    Utils::appendDms(text, parts, Utils::degreeDigits(axis), 2, Utils::PACKED_MARKS);
}

}  // namespace

P190FileBuilder::P190FileBuilder(App::StreamWriter& output, UkooaFileBuilderParms parms)
    : UkooaFileBuilderBase(UkooaP190, output, std::move(parms))
{
}

std::string P190FileBuilder::recordPrefix() const
{
    return "H2600";
}

UkooaFileBuilderBase::HeaderColumns P190FileBuilder::headerColumns() const
{
    return {5, 27};
}

void P190FileBuilder::formatHeaderRecord(const std::string& id, const std::string& label, const std::string& value)
{
    writeHeaderLine(id, label, headerRecordText(id, label, value));
}

// Each vessel's source, streamer and other records follow directly on its own record, which is how
// a reader can tell whose they are. The three flags gather over all vessels.
void P190FileBuilder::writeGeneralBlock(const UkooaHeader& h)
{
    writeHeaderRecord("H0100", "SURVEY AREA", h.surveyArea);
    writeHeaderRecord("H0101", "SURVEY DETAILS", h.surveyDetails);
    bool anySource = false;
    bool anyStreamer = false;
    bool anyOther = false;
    for (const UkooaVesselDetails& vessel : h.vessels) {
        writeDetailsRecord("H0102", "VESSEL DETAILS", vessel.details);
        for (const UkooaDetailsRecord& source : vessel.sources)
            writeDetailsRecord("H0103", "SOURCE DETAILS", source);
        for (const UkooaDetailsRecord& streamer : vessel.streamers)
            writeDetailsRecord("H0104", "STREAMER DETAILS", streamer);
        for (const UkooaDetailsRecord& other : vessel.others)
            writeDetailsRecord("H0105", "OTHER DETAILS", other);
        if (!vessel.comment.empty())
            writeCommentRecord(vessel.comment);
        anySource = anySource || !vessel.sources.empty();
        anyStreamer = anyStreamer || !vessel.streamers.empty();
        anyOther = anyOther || !vessel.others.empty();
    }
    // An "N/A" line appears when no vessel at all had such a record: if the second of two vessels
    // has a streamer, H0104 gets no "N/A".
    if (!anySource)
        writeHeaderRecord("H0103", "SOURCE DETAILS", "N/A");
    if (!anyStreamer)
        writeHeaderRecord("H0104", "STREAMER DETAILS", "N/A");
    if (!anyOther)
        writeHeaderRecord("H0105", "OTHER DETAILS", "N/A");
    writeHeaderRecord("H0200", "SURVEY DATE", h.surveyDate);
    // An empty label or date is filled in here, the date with the current time from nowText.
    writeHeaderRecord("H0201", h.tapeDateLabel.empty() ? "TAPE DATE" : h.tapeDateLabel,
                      h.tapeDate.empty() ? nowText() : h.tapeDate);
    writeHeaderRecord("H0202", "TAPE VERSION", h.tapeVersion.empty() ? "UK00A P1/90" : h.tapeVersion);
    writeHeaderRecord("H0203", "LINE PREFIX", h.linePrefix.empty() ? "N/A" : h.linePrefix);
    writeHeaderRecord("H0300", "CLIENT", h.client);
    writeHeaderRecord("H0400", "GEOPHYSICAL CONTRACTOR", h.geophysicalContractor);
    writeHeaderRecord("H0500", "POSITIONING CONTRACTOR", h.positioningContractor);
    writeHeaderRecord("H0600", "POSITIONING PROCESSING", h.positioningProcessing);
    writeHeaderRecord("H0700", "POSITIONING SYSTEM", h.positioningSystem);
    writeHeaderRecord("H0800", "COORDINATE POSITION", h.coordinateLocation);
    for (std::size_t j = 0; j < h.offsets.size(); ++j)
        writeOffsetRecord(static_cast<int>(j), h.offsets[j]);
    writeHeaderRecord("H1000", "CLOCK TIME", h.clockTime);
    writeHeaderRecord("H1100", "RECEIVER GROUPS PER SHOT", Utils::integerText(h.receiverGroupsPerShot, 4));
}

// The index becomes the last two digits of the id, so index 3 gives "H0903"; that leaves room for
// 0 to 99. The value is laid out in fields of 4, 4, 8 and 8 characters.
void P190FileBuilder::writeOffsetRecord(int index, const UkooaOffsetRecord& offset)
{
    writeHeaderRecord("H09" + Utils::zeroPadded(index, 2), offset.label,
                      Utils::integerText(offset.fromNumber, 4) + Utils::integerText(offset.toNumber, 4) +
                          Utils::formatFixedFitted(offset.firstOffset, 8, 2) +
                          Utils::formatFixedFitted(offset.secondOffset, 8, 2));
}

void P190FileBuilder::writeGeodeticBlock(const UkooaGeodeticsEPSG& g, const UkooaGeodeticsStrings& t)
{
    writeHeaderRecord("H1400", "GEODETIC DATUM AS SURVEYED", t.surveyDatumLine);
    writeHeaderRecord("H1401", "DATUM SHIFT SURVEY TO WGS84", t.surveyShift.p190Form);
    writeHeaderRecord("H1500", "GEODETIC DATUM AS PLOTTED", t.plotDatumLine);
    writeHeaderRecord("H1501", "DATUM SHIFT PLOT TO WGS84", t.plotShift.p190Form);
    writeHeaderRecord("H1510", "TOWNSHIP SYSTEM", "N/A");
    writeHeaderRecord("H1600", "DATUM SHIFT SURVEY TO PLOT", t.surveyToPlotShift.p190Form);
    writeHeaderRecord("H1700", "VERTICAL DATUM", t.verticalDatumLine);
    // The comments stand between the vertical datum and the projection records, so moving this
    // call moves them in the file.
    writeCommentRecords(g.geodeticComments);
    writeHeaderRecord("H1800", "PROJECTION TYPE", t.projectionTypeLine);
    writeHeaderRecord("H1810", "TOWNSHIP RELATIVE COORDS", "N/A");
    writeHeaderRecord("H1900", "PROJECTION ZONE", t.projectionZone);
    writeHeaderRecord("H1910", "TOWNSHIP PRINCIPLE MERIDIAN", "N/A");
    writeHeaderRecord("H2000", "GRID UNITS", t.gridUnitsLine);
    writeHeaderRecord("H2001", "HEIGHT UNITS", t.heightUnitsLine);
    writeHeaderRecord("H2002", "ANGULAR UNITS", "1Degrees");
    // An empty text means that the projection has no such parameter, and its record is left out
    // instead of being written blank.
    if (!t.standardParallels.empty())
        writeHeaderRecord("H2100", "LATITUDE STANDARD PARALLELS", t.standardParallels);
    if (!t.centralMeridian.empty())
        writeHeaderRecord("H2200", "LONGITUDE OF CM", t.centralMeridian);
    writeHeaderRecord("H2301", "GRID ORIGIN (LAT, LON)", t.gridOriginLatLon);
    writeHeaderRecord("H2302", "GRID ORIGIN (E, N)", t.gridOriginEN);
    if (!t.scaleFactor.empty()) {
        writeHeaderRecord("H2401", "SCALE FACTOR", t.scaleFactor);
        // The scale origin repeats the text of the grid origin in H2301.
        writeHeaderRecord("H2402", "SCALE ORIGIN (LAT, LON)", t.gridOriginLatLon);
    }
    // The bearing decides for both records: a skew angle without a bearing is not written.
    if (!t.initialLineBearing.empty()) {
        writeHeaderRecord("H2507", "BEARING OF INITIAL LINE", t.initialLineBearing);
        writeHeaderRecord("H2509", "ANGLE SKEW TO RECTIFIED", t.skewAngle);
    }
    if (t.shiftMissing)
        writeGeodeticText(g);
}

// The data record goes before the point, so whoever sets one pointer clears the other. Both point
// into the caller's object and are valid while that object lives.
std::string P190FileBuilder::pointName() const
{
    if (currentRecord_)
        return "line " + currentRecord_->lineName + " point " +
               Utils::trim(Utils::formatFixedWidth(currentRecord_->pointNumber, 6, 0));
    return currentPoint_ ? currentPoint_->label : std::string();
}

// This block adds no lines to a P1/90 file.
void P190FileBuilder::writeEPSGBlock(const UkooaGeodeticsEPSG&)
{
}

std::string P190FileBuilder::formatLatLong(double latitude, double longitude)
{
    std::string text;
    appendLatLong(text, latitude, longitude);
    return text;
}

// Appends 21 characters, 10 for the latitude with two degree digits and 11 for the longitude with
// three. The quick route needs both angles in units before it writes, so text never receives a
// latitude from one route and a longitude from the other.
void P190FileBuilder::appendLatLong(std::string& text, double latitude, double longitude)
{
    Utils::DmsUnits latUnits;
    Utils::DmsUnits lonUnits;
    if (Utils::roundedDmsUnits(latitude, Utils::AngleAxis::Latitude, 2, latUnits) &&
        Utils::roundedDmsUnits(longitude, Utils::AngleAxis::Longitude, 2, lonUnits)) {
        char buffer[2 * Utils::DMS_UNITS_BUFFER];
        // The inner call writes the latitude and returns its end, where the outer call puts the
        // longitude.
        char* const p = Utils::putPackedDms(Utils::putPackedDms(buffer, latUnits, 2, 2), lonUnits, 3, 2);
        text.append(buffer, p);
        return;
    }
    // Both split before either is written: the two chains of roundings
    // overlap.
    const Utils::DmsParts lat = Utils::roundedDms(latitude, Utils::AngleAxis::Latitude, 2);
    const Utils::DmsParts lon = Utils::roundedDms(longitude, Utils::AngleAxis::Longitude, 2);
    appendDms(text, lat, Utils::AngleAxis::Latitude);
    appendDms(text, lon, Utils::AngleAxis::Longitude);
}

std::string P190FileBuilder::formatEastingNorthing(double easting, double northing)
{
    std::string text;
    appendEastingNorthing(text, easting, northing);
    return text;
}

// The northing is a copy, because eastingNorthingDecimals may shift it before it is written.
void P190FileBuilder::appendEastingNorthing(std::string& text, double easting, double northing)
{
    int eastingDecimals = 0;
    int northingDecimals = 0;
    eastingNorthingDecimals(northing, eastingDecimals, northingDecimals);
    // Handed over as a callable, so the name is built when the field routine asks for it and not
    // for each value.
    const auto point = [this] { return pointName(); };
    appendFixedField(text, easting, 9, eastingDecimals, "P1/90 record", "easting", point);
    appendFixedField(text, northing, 9, northingDecimals, "P1/90 record", "northing", point);
}

// Nine columns hold seven digits, a point and one decimal, as in 9999999.9, so a great northing
// needs special care. Precision 0 keeps the decimal and subtracts kUkooaNorthingLimit, so the
// written figure is smaller than the real one by that amount. Precision 1 keeps the full value and
// drops the northing's decimal, while the easting keeps its own. Other settings write both as
// whole numbers.
void P190FileBuilder::eastingNorthingDecimals(double& northing, int& eastingDecimals, int& northingDecimals) const
{
    eastingDecimals = northingDecimals = 0;
    switch (parms_.coordinatePrecision) {
    case 0:
        if (northing >= kUkooaNorthingThreshold)
            northing -= kUkooaNorthingLimit;
        eastingDecimals = northingDecimals = 1;
        break;
    case 1:
        eastingDecimals = 1;
        northingDecimals = northing >= kUkooaNorthingThreshold ? 0 : 1;
        break;
    default:
        break;
    }
}

std::string P190FileBuilder::formatPointRecord(const UkooaPointRecord& point)
{
    // Cleared because pointName would otherwise name the data record formatted before.
    currentRecord_ = nullptr;
    currentPoint_ = &point;
    // The label takes 25 columns, the angles 21 and the coordinates 18, so the tail starts after
    // column 64, as in a data record.
    return Utils::pad(point.label, 25, false) + formatLatLong(point.latitude, point.longitude) +
           formatEastingNorthing(point.easting, point.northing) + point.tail;
}

namespace {

// Columns 1 to 19 (id, name, spare, vessel, source and other ids) of ASCII
// texts, spare at most 3 characters, at p: the end.
char* putHead(char* p, const UkooaDataRecord& r, std::string_view spare)
{
    p[0] = r.recordType;
    // Cutting by bytes is right because the caller has made sure of ASCII, where a byte is a
    // character.
    const std::size_t name = std::min<std::size_t>(r.lineName.size(), 12);
    std::memcpy(p + 1, r.lineName.data(), name);
    std::memset(p + 1 + name, ' ', 12 - name);
    // The spare is set to the right: "7" gives two blanks and then the 7 at p[15]. More than three
    // characters would make the unsigned difference wrap round, hence the precondition.
    std::memset(p + 13, ' ', 3 - spare.size());
    std::memcpy(p + 16 - spare.size(), spare.data(), spare.size());
    p[16] = r.vesselId;
    p[17] = r.sourceId;
    p[18] = r.otherId;
    return p + 19;
}

}  // namespace

// Keeps the last 19 columns in head_ and copies them while type, vessel, other id, spare and line
// name stay the same. The source id is left out of that comparison and set after the copy, so
// records that alternate between sources share one kept head. Null means that a text is not plain
// ASCII or the spare is too long, and the general route has to write the record.
char* P190FileBuilder::putHeadColumns(char* p, const UkooaDataRecord& r)
{
    if (static_cast<unsigned char>(r.sourceId) >= 0x80)
        return nullptr;
    Head& h = head_;
    // The spare (three characters or fewer when the head is kept) compared
    // in place, the name by the library.
    const auto sameSpare = [&] {
        const std::size_t n = r.spare.size();
        if (n != h.spare.size())
            return false;
        for (std::size_t k = 0; k < n; ++k)
            if (r.spare[k] != h.spare[k])
                return false;
        return true;
    };
    if (!h.made || r.recordType != h.recordType || r.vesselId != h.vesselId || r.otherId != h.otherId ||
        !sameSpare() || r.lineName != h.lineName) {
        // Stays false until columns and compared fields agree again; a string assignment that
        // throws halfway must not leave a head that a later record would match.
        h.made = false;
        // One test for three characters: the high bit survives the OR if any of them has it, as
        // 0x41 | 0x20 | 0x84 = 0xE5.
        const auto ids = static_cast<unsigned char>(r.recordType | r.vesselId | r.otherId);
        if (r.spare.size() > 3 || ids >= 0x80 || !Utils::isAscii(r.lineName) || !Utils::isAscii(r.spare))
            return nullptr;
        putHead(h.columns, r, r.spare);
        h.recordType = r.recordType;
        h.vesselId = r.vesselId;
        h.otherId = r.otherId;
        h.lineName = r.lineName;
        h.spare = r.spare;
        h.made = true;
    }
    std::memcpy(p, h.columns, sizeof h.columns);
    // The copied columns still hold the source id of the record they were made from.
    p[17] = r.sourceId;
    return p + sizeof h.columns;
}

namespace {

// The packed angle at p, the end; null when its split declines it.
char* putAngle(char* p, double radians, Utils::AngleAxis axis)
{
    // Tries the direct conversion first, then the one through rounded units. The second starts
    // again at the same p, so anything left by the first is overwritten.
    if (char* end = Utils::putPackedDmsOf(p, radians, axis))
        return end;
    Utils::DmsUnits units;
    if (!Utils::roundedDmsUnits(radians, axis, 2, units))
        return nullptr;
    return Utils::putPackedDms(p, units, Utils::degreeDigits(axis), 2);
}

}  // namespace

// Writes columns 1 to 64: head 19, point number 6, angles 21, coordinates 18. The field routines
// answer with a bool and move p on. After a null the bytes already written at p mean nothing, so
// callers must pass a buffer they can discard.
char* P190FileBuilder::putDataColumns(char* p, const UkooaDataRecord& r)
{
    p = putHeadColumns(p, r);
    if (!p || !putPointNumberField(p, r.pointNumber, 6, 0))
        return nullptr;
    p = putAngle(p, r.latitude, Utils::AngleAxis::Latitude);
    if (p)
        p = putAngle(p, r.longitude, Utils::AngleAxis::Longitude);
    if (!p)
        return nullptr;
    // A copy, as the shift for great northings must not alter the record.
    double northing = r.northing;
    int eastingDecimals = 0;
    int northingDecimals = 0;
    eastingNorthingDecimals(northing, eastingDecimals, northingDecimals);
    if (!putFixedField(p, r.easting, 9, eastingDecimals) || !putFixedField(p, northing, 9, northingDecimals))
        return nullptr;
    return p;
}

// Writes the whole record with its tail, or returns null so that the caller can turn to
// appendDataRecord. It does not touch currentRecord_, because no field name is needed here.
char* P190FileBuilder::putDataRecord(char* p, const UkooaDataRecord& r)
{
    // Depth and time are formatted by appendDataTail alone, so either option rules this route out.
    if (parms_.appendDepth || parms_.appendTime)
        return nullptr;
    p = putDataColumns(p, r);
    if (!p)
        return nullptr;
    // The tail as appendDataTail writes it; a value the fast formatter
    // declines takes the general routine there.
    const bool tailFits = r.hasLineLength ? putFixedField(p, r.lineLength, 16, 3)
                                          : !r.hasFeather || putFixedField(p, r.featherAngle, 6, 1);
    // The tail must follow the same choice as appendDataTail: a line length gives 64 + 16 = 80
    // columns, else a feather gives 64 + 6 = 70, and with neither the record ends at 64.
    if (!tailFits)
        return nullptr;
    return p;
}

void P190FileBuilder::appendDataRecord(std::string& text, const UkooaDataRecord& r)
{
    // Set before the first field, since pointName reads them during formatting.
    currentRecord_ = &r;
    currentPoint_ = nullptr;
    // 64 columns, and room for the widest values the fast formatter writes.
    char columns[64 + 2 * Utils::FIXED_CHARS_BUFFER];
    // The columns go to a local buffer first, so a field that declines halfway leaves text
    // untouched and the general route can start from column 1.
    if (const char* end = putDataColumns(columns, r)) {
        text.append(columns, static_cast<std::size_t>(end - columns));
        appendDataTail(text, r);
        // Digits, signs, points, blanks and the ASCII texts.
        asciiRecord_ = true;
        return;
    }
    // A spare that is too long is replaced by blanks, not cut, unlike the line name. Characters
    // are counted, not bytes: three accented letters take six bytes in UTF-8 and still fit.
    const std::string_view spare = Utils::codePointCount(r.spare) > 3 ? std::string_view("   ") : std::string_view(r.spare);
    if (Utils::isAscii(r.lineName) && Utils::isAscii(spare)) {
        // Columns 1-19 in one append: a character a byte.
        char head[19];
        text.append(head, putHead(head, r, spare));
    } else {
        // With other than ASCII texts a byte is no longer a column, so the name and the spare are
        // fitted by the text routines.
        text += r.recordType;
        Utils::appendFitted(text, r.lineName, 12);
        Utils::appendPad(text, spare, 3, true);
        text += r.vesselId;
        text += r.sourceId;
        text += r.otherId;
    }
    appendFixedField(text, r.pointNumber, 6, 0, "P1/90 data record", "point number", [this] { return pointName(); });
    appendLatLong(text, r.latitude, r.longitude);
    appendEastingNorthing(text, r.easting, r.northing);
    appendDataTail(text, r);
}

// The depth is independent of the rest, but time, line length and feather exclude each other in
// that order: a record with both a line length and a feather shows the line length, and appendTime
// hides both.
void P190FileBuilder::appendDataTail(std::string& text, const UkooaDataRecord& r)
{
    if (parms_.appendDepth)
        appendDepth(text, r.waterDepth, 6, false);
    const auto point = [this] { return pointName(); };
    if (parms_.appendTime)
        appendDayTime(text, r.dayOfYear, r.hour, r.minute, r.second, r.seconds);
    else if (r.hasLineLength)
        appendFixedField(text, r.lineLength, 16, 3, "P1/90 data record", "line length", point);
    else if (r.hasFeather)
        appendFixedField(text, r.featherAngle, 6, 1, "P1/90 data record", "feather", point);
}

// Gives one count of decimals for easting and northing together. So at precision 1 a great
// northing takes the decimal from the easting as well, which eastingNorthingDecimals does not do.
// At precision 0 the northing is shifted in place and the decimal stays.
void P190FileBuilder::receiverGroupDecimals(double& northing, int& decimals) const
{
    decimals = 1;
    switch (parms_.coordinatePrecision) {
    case 0:
        if (northing >= kUkooaNorthingThreshold)
            northing -= kUkooaNorthingLimit;
        break;
    case 1:
        if (northing >= kUkooaNorthingThreshold)
            decimals = 0;
        break;
    default:
        decimals = 0;
        break;
    }
}

// Makes 4 + 9 + 9 + 4 = 26 characters, the width writeReceiverGroupLines uses for a blank group;
// both must change together. The name for a field comes from currentStreamer_, which that method
// sets first.
std::string P190FileBuilder::formatReceiverGroup(const UkooaReceiverGroup& group)
{
    const char* const record = "P1/90 receiver group record";
    auto point = [&] {
        return "streamer " + std::to_string(currentStreamer_) + " group " + std::to_string(group.groupNumber);
    };
    std::string text;
    appendIntegerField(text, group.groupNumber, 4, record, "group number", point);
    double northing = group.northing;
    int decimals = 1;
    receiverGroupDecimals(northing, decimals);
    appendFixedField(text, group.easting, 9, decimals, record, "easting", point);
    appendFixedField(text, northing, 9, decimals, record, "northing", point);
    // Four columns hold 99.9 but not 100.5, so greater depths lose their decimal. 99.94 already
    // counts as greater and is written as a whole number.
    appendFixedField(text, group.depth, 4, group.depth > 99.9 ? 0 : 1, record, "depth", point);
    return text;
}

// Each line is "R", three groups of 26 and the streamer's character, 80 columns in all. Seven
// groups make three lines, the last with one group and two blank ones. Streamer 12 is marked 'C';
// beyond 61 digitChar gives a blank.
void P190FileBuilder::writeReceiverGroupLines(int streamer, const std::vector<UkooaReceiverGroup>& groups)
{
    currentStreamer_ = streamer;
    const char letter = App::digitChar(streamer);
    for (std::size_t k = 0; k < groups.size(); k += 3) {
        std::string line = "R";
        // Runs to three even past the end of the list, so the streamer's character stays in the
        // last column.
        for (std::size_t j = k; j < k + 3; ++j)
            line += j < groups.size() ? formatReceiverGroup(groups[j]) : std::string(26, ' ');
        line += letter;
        writeLine(line);
    }
}

void P190FileBuilder::writeReceiverGroupBlock(const UkooaReceiverGroups& groups)
{
    for (const auto& [streamer, list] : groups)
        if (!list.empty())
            writeReceiverGroupLines(streamer, list);
}

}  // namespace Domain

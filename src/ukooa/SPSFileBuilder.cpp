/*
 * Lays out the header lines and point records of an SPS file, in the 2.1 form or the older one as
 * isSps21() tells. The header blocks pair fixed ids and labels with prepared texts, and
 * formatHeaderRecord finishes the value and writes the line. Point records have two routes:
 * putDataRecord fills a character buffer quickly for preplot points and returns null for what it
 * declines, while appendDataRecord builds any record field by field in a string. Both must give
 * the same preplot columns, so a change to one layout belongs in the other too.
 */
#include "ukooa/SPSFileBuilder.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Domain {

SPSFileBuilder::SPSFileBuilder(int kind, App::StreamWriter& output, UkooaFileBuilderParms parms)
    : UkooaFileBuilderBase(kind, output, std::move(parms))
{
}

std::string SPSFileBuilder::recordPrefix() const
{
    return "H26";
}

UkooaFileBuilderBase::HeaderColumns SPSFileBuilder::headerColumns() const
{
    return {4, 28};
}

// Trailing blanks and control characters are cut before the semicolon is added, so it follows the
// text directly. An empty value therefore becomes ";" for H13, but a single blank for H12, which
// is in neither list.
void SPSFileBuilder::formatHeaderRecord(const std::string& id, const std::string& label, const std::string& value)
{
    std::string v = value;
    while (!v.empty() && static_cast<unsigned char>(v.back()) <= 32)
        v.pop_back();
    static const std::string kTerminated = "H00 H01 H02 H021 H022 H03 H04 H05 H06 H07 H08 H09 H10 H11 H13 H15 H16 H17 "
                                           "H18 H19 H31";
    static const std::string kTerminatedGroups = "H4 H6 H7";
    // The first test is a substring search in the list of ids, the second looks only at the first
    // two characters: H256 gives "H2" and gets no semicolon, whereas any id starting with H4 does.
    if (kTerminated.find(id) != std::string::npos || kTerminatedGroups.find(id.substr(0, 2)) != std::string::npos)
        v += ';';
    auto orBlank = [](const std::string& text) { return text.empty() ? std::string(" ") : text; };
    writeHeaderLine(id, label, headerRecordText(orBlank(id), orBlank(label), orBlank(v)));
}

void SPSFileBuilder::writeGeneralBlock(const UkooaHeader& h)
{
    writeHeaderRecord("H00", "SPS format version num.", isSps21() ? "SPS 2.1" : "SPS001,01.10.90(Shell EP 90-2935)");
    writeHeaderRecord("H01", "Description of survey area", h.surveyArea);
    writeHeaderRecord("H02", "Date of survey", h.surveyDate);
    writeHeaderRecord("H021", "Post-plot date of issue", h.tapeDate.empty() ? nowText() : h.tapeDate);
    writeHeaderRecord("H022", "Tape/disk identifier", h.tapeVersion);
    if (isSps21())
        writeHeaderRecord("H023", "Line sequence number", Utils::integerText(h.lineSequenceNumber, 5));
    writeHeaderRecord("H03", "Client", h.client);
    writeHeaderRecord("H04", "Geophysical contractor", h.geophysicalContractor);
    writeHeaderRecord("H05", "Positioning contractor", h.positioningContractor);
    writeHeaderRecord("H06", "Pos. proc. contractor", h.positioningProcessing);
    writeHeaderRecord("H07", "Field computer system(s)", h.fieldComputerSystems);
    writeHeaderRecord("H08", "Coordinate location", h.coordinateLocation);
    writeHeaderRecord("H09", "Offset from coord. location",
                      h.offsetFromCoordinateLocation.empty() ? "None" : h.offsetFromCoordinateLocation);
    writeHeaderRecord("H10", "Clock time w.r.t. GMT", h.clockTime);
    writeHeaderRecord("H11", "Spare", "");
}

// Lines whose text is empty are left out for the standard parallels, central meridian, scale
// factor and initial line bearing, as is a zone of "N/A"; the others are written even when blank.
// H242 repeats the latitude and longitude of H231.
void SPSFileBuilder::writeGeodeticBlock(const UkooaGeodeticsEPSG& g, const UkooaGeodeticsStrings& t)
{
    writeHeaderRecord("H12", "Geodetic datum, spheroid", t.surveyDatumLine);
    writeHeaderRecord("H13", "Spare", "");
    writeHeaderRecord("H14", "Geodetic datum parameters", t.surveyShift.spsForm);
    writeHeaderRecord("H15", "Spare", "");
    writeHeaderRecord("H16", "Spare", "");
    writeHeaderRecord("H17", "Vertical datum description", t.verticalDatumLine);
    for (const std::string& comment : g.geodeticComments)
        writeCommentRecord(comment + ";");
    writeHeaderRecord("H18", "Projection type", t.projectionTypeLine);
    if (t.projectionZone != "N/A")
        writeHeaderRecord("H19", "Projection zone", t.projectionZone);
    writeHeaderRecord("H20", "Description of grid units", t.gridUnitName);
    writeHeaderRecord("H201", "Factor to metre", t.gridUnitFactorText);
    if (!t.standardParallelsZeroFilled.empty())
        writeHeaderRecord("H210", "Lat of standard parallel(s)", t.standardParallelsZeroFilled);
    if (!t.centralMeridianZeroFilled.empty())
        writeHeaderRecord("H220", "Long. of central meridian", t.centralMeridianZeroFilled);
    writeHeaderRecord("H231", "Grid origin (lat, lon)", t.gridOriginLatLonZeroFilled);
    writeHeaderRecord("H232", "Grid coord. at origin (E, N)", t.gridOriginEN);
    if (!t.scaleFactor.empty()) {
        writeHeaderRecord("H241", "Scale factor", t.scaleFactor);
        writeHeaderRecord("H242", "Lat., long. scale factor", t.gridOriginLatLonZeroFilled);
    }
    if (!t.initialLineBearingZeroFilled.empty()) {
        writeHeaderRecord("H257", "Circular bearing of H256", t.initialLineBearingZeroFilled);
        writeHeaderRecord("H259", "Angle from skew", t.skewAngleZeroFilled);
    }
    // Without a datum shift to put in H14, the geodetic description is added as text.
    if (t.shiftMissing)
        writeGeodeticText(g);
}

void SPSFileBuilder::writeEPSGBlock(const UkooaGeodeticsEPSG&)
{
}

void SPSFileBuilder::writeReceiverGroupBlock(const UkooaReceiverGroups&)
{
}

// Gives no text for this record type; point lines are made from UkooaDataRecord by putDataRecord
// and appendDataRecord.
std::string SPSFileBuilder::formatPointRecord(const UkooaPointRecord&)
{
    return {};
}

// Describes the record last given to appendDataRecord, through a pointer that is not owned, so
// that record must still exist when this is called. The number is written as in the record: 101
// reads "101.00" in SPS 2.1 and "101" otherwise.
std::string SPSFileBuilder::pointName() const
{
    if (!currentRecord_)
        return {};
    return "line " + currentRecord_->lineName + " point " +
           Utils::trim(isSps21() ? Utils::formatFixedWidth(currentRecord_->pointNumber, 10, 2)
                                 : Utils::formatFixedWidth(currentRecord_->pointNumber, 8, 0));
}

// Anything outside 0 to 2 becomes a blank, so a flag takes exactly one column.
char SPSFileBuilder::gamFlagChar(int flag)
{
    return flag >= 0 && flag <= 2 ? static_cast<char>('0' + flag) : ' ';
}

std::string SPSFileBuilder::formatEastingNorthing(double easting, double northing)
{
    std::string text;
    appendEastingNorthing(text, easting, northing);
    return text;
}

// The point name is passed as a callable, so its string is built only if the field function asks
// for it.
void SPSFileBuilder::appendEastingNorthing(std::string& text, double easting, double northing)
{
    const int decimals = parms_.wholeMetreCoordinates ? 0 : 1;
    const auto point = [this] { return pointName(); };
    appendFixedField(text, easting, 9, decimals, "SPS point record", "easting", point);
    appendFixedField(text, northing, 10, decimals, "SPS point record", "northing", point);
}

// Writes the preplot record at p and returns the position after it, or null when a value does not
// suit this fast path. Columns already written are then meaningless. With a name that fits its
// column both forms reach 46 characters before the easting: 1+16+8+3+8+4+6 in the older one,
// 1+10+10+2+3+8+4+8 in SPS 2.1. The two coordinates bring that to 65.
char* SPSFileBuilder::putPreplotColumns(char* p, const UkooaDataRecord& r)
{
    // Names of up to 16 characters: the widest column.
    const bool sps21 = isSps21();
    const auto nameWidth = static_cast<std::size_t>(sps21 ? 10 : 16);
    // OR-ing the three characters leaves the top bit set if any of them is outside ASCII, so one
    // comparison tests them all. The datum range is what fits in four characters, sign included.
    const auto codes = static_cast<unsigned char>(r.recordType | r.pointCode[0] | r.pointCode[1]);
    if (codes >= 0x80 || (r.hasSeismicDatum && (r.seismicDatum < -999 || r.seismicDatum > 9999)))
        return nullptr;
    // The name checked and laid out once while it stays the same.
    if (!nameMade_ || r.lineName != name_) {
        // Cleared before the checks, so that a rejected name cannot leave the columns of the
        // previous one marked as usable.
        nameMade_ = false;
        // The limit of 16 also keeps the copy within the name columns and the padding length below
        // from wrapping round.
        if (r.lineName.size() > 16 || !Utils::isAscii(r.lineName))
            return nullptr;
        std::memcpy(nameColumns_, r.lineName.data(), r.lineName.size());
        std::memset(nameColumns_ + r.lineName.size(), ' ', 16 - r.lineName.size());
        name_ = r.lineName;
        nameMade_ = true;
    }
    *p++ = r.recordType;
    // Copies a constant 16 bytes, then advances only by the column width; surplus blanks are
    // overwritten by the next fields. A 12-character name in SPS 2.1 is not cut: it advances 12
    // instead of 10 and moves the rest of the line two columns right.
    std::memcpy(p, nameColumns_, 16);
    p += std::max(nameWidth, r.lineName.size());
    if (!putPointNumberField(p, r.pointNumber, sps21 ? 10 : 8, sps21 ? 2 : 0))
        return nullptr;
    if (sps21) {
        std::memcpy(p, "  ", 2);
        p += 2;
    }
    p[0] = '1';
    p[1] = r.pointCode[0];
    p[2] = r.pointCode[1];
    // Blanks the gap, the datum and the gap after it in one go, so a missing datum needs no
    // further work. The older form uses only 6 of the last 8; the easting overwrites the other
    // two.
    std::memset(p + 3, ' ', 8 + 4 + 8);
    p += 3 + 8;
    if (r.hasSeismicDatum) {
        // "%4d" of a number of at most four characters.
        char digits[8];
        // to_chars adds no terminator, so the length comes from the returned pointer. For -25, n
        // is 3 and the digits start at p + 1, right-justified in the four columns.
        const auto n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, r.seismicDatum).ptr - digits);
        std::memcpy(p + 4 - n, digits, n);
    }
    p += 4 + (sps21 ? 8 : 6);
    const int decimals = parms_.wholeMetreCoordinates ? 0 : 1;
    if (!putFixedField(p, r.easting, 9, decimals) || !putFixedField(p, r.northing, 10, decimals))
        return nullptr;
    return p;
}

// Only preplot points have a fast path; null for any other record leaves it to appendDataRecord.
char* SPSFileBuilder::putDataRecord(char* p, const UkooaDataRecord& r)
{
    return parms_.preplotPoints ? putPreplotColumns(p, r) : nullptr;
}

void SPSFileBuilder::appendDataRecord(std::string& text, const UkooaDataRecord& r)
{
    const bool sps21 = isSps21();
    // Set before any field is appended, because the callable below reads it through pointName().
    currentRecord_ = &r;
    const auto point = [this] { return pointName(); };
    const auto appendPointNumber = [&] {
        appendFixedField(text, r.pointNumber, sps21 ? 10 : 8, sps21 ? 2 : 0, "SPS point record", "point number", point);
    };
    if (parms_.preplotPoints) {
        // What putDataRecord declines, field by field.
        text += r.recordType;
        Utils::appendPad(text, r.lineName, sps21 ? 10 : 16, false);
        appendPointNumber();
        text += sps21 ? "  1" : "1";
        text += r.pointCode[0];
        text += r.pointCode[1];
        text += "        ";
        if (r.hasSeismicDatum)
            appendIntegerField(text, r.seismicDatum, 4, "SPS point record", "seismic datum", point);
        else
            text += "    ";
        text += sps21 ? "        " : "      ";
        appendEastingNorthing(text, r.easting, r.northing);
        return;
    }
    // Tested after the preplot branch, so with preplotPoints set a time record is laid out as a
    // preplot point.
    if (parms_.timeRecords && r.isTimeRecord) {
        int month = 0;
        int day = 0;
        // The record holds a day of the year, but the line carries month and day.
        Utils::dayOfYearToDate(r.year, r.dayOfYear, month, day);
        text += 'C';
        Utils::appendPad(text, parms_.recordTag, 7, false);
        appendFixedField(text, r.pointNumber, 10, 2, "SPS time record", "point number", point);
        text.append(16, ' ');
        Utils::appendIntegerZero(text, r.year, 4);
        Utils::appendIntegerZero(text, month, 2);
        Utils::appendIntegerZero(text, day, 2);
        Utils::appendIntegerZero(text, r.hour, 2);
        Utils::appendIntegerZero(text, r.minute, 2);
        // Nine columns with six decimals leave two digits for the whole seconds.
        Utils::appendFixedWidth(text, r.seconds, 9, 6, true);
        return;
    }
    text += r.recordType;
    if (sps21)
        Utils::appendPad(text, r.lineName, 10, true);
    else
        Utils::appendPad(text, r.lineName, 16, false);
    appendPointNumber();
    if (r.pointIndex >= 0 && r.pointIndex <= 9) {
        // The blanks, the one-digit index, the code and the blanks after it
        // in one append.
        const char middle[] = {' ', ' ', static_cast<char>('0' + r.pointIndex), r.pointCode[0], r.pointCode[1],
                               ' ', ' ', ' ', ' '};
        // Index 3 with code "G1" gives "  3G1    ", nine characters, in SPS 2.1. The older form
        // skips the two leading blanks and appends the remaining seven.
        text.append(sps21 ? middle : middle + 2, sps21 ? sizeof middle : sizeof middle - 2);
    } else {
        if (sps21)
            text += "  ";
        Utils::appendInteger(text, r.pointIndex, 1);
        text += r.pointCode[0];
        text += r.pointCode[1];
        text += "    ";
    }
    appendDepth(text, r.pointDepth, 4, true);
    appendIntegerField(text, r.seismicDatum, 4, "SPS point record", "seismic datum", point);
    text += "  ";
    appendDepth(text, r.waterDepth, sps21 ? 6 : 4, true);
    appendEastingNorthing(text, r.easting, r.northing);
    appendFixedField(text, r.elevation, 6, 1, "SPS point record", "elevation", point);
    appendDayTime(text, r.dayOfYear, r.hour, r.minute, r.second, r.seconds);
    if (parms_.gamExtension) {
        // Only the part below one second goes here, as microseconds: 12.25 leaves 0.25 and is
        // written as 250000.
        const double fraction = r.seconds - std::floor(r.seconds);
        const long long micro = static_cast<long long>(Utils::roundHalfUp(fraction * 1000000.0));
        text += r.gamLetter;
        Utils::appendIntegerZero(text, micro, 6);
        Utils::appendInteger(text, r.gamNumber1, 5);
        Utils::appendIntegerZero(text, r.gamNumber2, 3);
        Utils::appendIntegerZero(text, r.gamNumber3, 2);
        for (int flag : r.gamFlags)
            text += gamFlagChar(flag);
        // The value -999999999 marks a number not given; five blanks keep its columns in place.
        if (r.gamNumber4 == -999999999)
            text.append(5, ' ');
        else
            Utils::appendInteger(text, r.gamNumber4, 5);
    }
}

}  // namespace Domain

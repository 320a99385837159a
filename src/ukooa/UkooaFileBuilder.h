#pragma once

// The builders of the fixed-column UKOOA exchange files: P1/90 (kind 0),
// SPS 1990 (kind 1), SPS 2.1 (kind 2) and P6/98 (kind 4).
//
// An output writer makes one builder per file with createUkooaFileBuilder,
// hands it a filled UkooaHeader, writes its own header and comment records
// through it, then one data record per point. The builder writes whole lines
// to the App::StreamWriter the writer owns (Windows-1252, CR LF); it never
// closes it. Lengths and columns count characters.
//
// A number too wide for its columns at its decimals keeps as many decimals
// as the columns hold (Utils::fittingDecimals); one too wide even without
// decimals leaves its columns blank, and the builder adds an error naming
// the record, point and field (once per field and file), so the writer
// does not report the file as good. No number moves the columns after it.
// A header record whose value passes column 80 is cut there with a warning
// naming the record; a comment, or the value of a labelled record, longer
// than its record goes on in the next comment records.

#include "foundation/DateTimeUtils.h"
#include "foundation/ModuleErrorHandler.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextEncoding.h"
#include "ukooa/UkooaGeodeticsStrings.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace App {
class StreamWriter;
}

namespace Domain::EPSG {
class CoordOp;
class CoordRefSys;
class Projection;
}  // namespace Domain::EPSG

namespace Domain {

enum UkooaBuilderKind {
    UkooaP190 = 0,
    UkooaSPS1990 = 1,
    UkooaSPS21 = 2,
    UkooaP698 = 4,
};

inline constexpr double kUkooaNoValue = -999999999.9;

struct UkooaFileBuilderParms {
    bool appendDepth = true;
    bool appendTime = true;
    bool preplotPoints = false;
    bool fractionalSeconds = false;
    bool gamExtension = false;
    bool timeRecords = false;
    std::string recordTag;  // SPS "C" records; the builder keeps 7 characters
    int coordinatePrecision = 0;
    bool wholeMetreCoordinates = false;
};

struct UkooaDetailsRecord {
    std::string description;
    std::array<std::string, 5> codes;
};

struct UkooaVesselDetails {
    UkooaDetailsRecord details;
    std::vector<UkooaDetailsRecord> sources;
    std::vector<UkooaDetailsRecord> streamers;
    std::vector<UkooaDetailsRecord> others;
    std::string comment;
};

struct UkooaOffsetRecord {
    std::string label;
    int fromNumber = 0;
    int toNumber = 0;
    double firstOffset = 0.0;
    double secondOffset = 0.0;
};

// The geodetic input of a header; every entity may be null. Not owned.
struct UkooaGeodeticsEPSG {
    const EPSG::CoordRefSys* surveyCRS = nullptr;
    const EPSG::CoordOp* surveyToWGS84 = nullptr;
    const EPSG::CoordRefSys* plotCRS = nullptr;
    const EPSG::CoordOp* plotToWGS84 = nullptr;
    const EPSG::CoordRefSys* projectedCRS = nullptr;
    const EPSG::Projection* projection = nullptr;
    const EPSG::CoordOp* binGridOperation = nullptr;
    double scaleFactorI = 1.0;
    double scaleFactorJ = 1.0;
    std::vector<const EPSG::CoordOp*> operations;  // described in comment lines
    double gridUnitFactor = 1.0;
    std::string verticalDatumText1;
    std::string verticalDatumText2;
    std::vector<std::string> geodeticComments;
    std::string heightUnitName = "METRES";
    double heightUnitFactor = 1.0;
    bool gridUnitsScaled = false;
    bool gridUnitsCentimetres = false;
};

struct UkooaHeader {
    std::string surveyName;
    std::string surveyArea;
    std::string surveyDetails;
    std::string surveyDate;
    std::string tapeDate;       // empty: the current date and time
    std::string tapeDateLabel;  // empty: "TAPE DATE"
    std::string tapeVersion;
    std::string linePrefix;
    int lineSequenceNumber = 0;
    std::string client;
    std::string geophysicalContractor;
    std::string positioningContractor;
    std::string positioningProcessing;
    std::string positioningSystem;
    std::string coordinateLocation;
    std::string offsetFromCoordinateLocation;
    std::string clockTime;
    std::string fieldComputerSystems;
    int receiverGroupsPerShot = 0;
    std::vector<UkooaVesselDetails> vessels;
    std::vector<UkooaOffsetRecord> offsets;
    UkooaGeodeticsEPSG geodetics;
    std::vector<std::string> extraLines;
    std::vector<std::string> comments;
    std::string binGridDescriptor;
};

struct UkooaDataRecord {
    char recordType = ' ';
    std::string lineName;
    std::string spare = "   ";
    char vesselId = ' ';
    char sourceId = ' ';
    char otherId = ' ';
    double pointNumber = 0.0;
    double latitude = 0.0;  // radians
    double longitude = 0.0;
    double easting = 0.0;
    double northing = 0.0;
    double waterDepth = 0.0;
    double pointDepth = 0.0;
    double elevation = 0.0;
    int year = 0;
    int dayOfYear = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    double seconds = 0.0;
    bool hasLineLength = false;
    double lineLength = 0.0;
    bool hasFeather = false;
    double featherAngle = 0.0;
    int pointIndex = 1;
    std::array<char, 2> pointCode = {' ', ' '};
    bool hasSeismicDatum = false;
    int seismicDatum = 0;
    bool isTimeRecord = false;
    char gamLetter = ' ';
    int gamNumber1 = 0;
    int gamNumber2 = 0;
    int gamNumber3 = 0;
    std::array<int, 5> gamFlags = {0, 0, 0, 0, 0};
    int gamNumber4 = 0;
};

struct UkooaFRecord {
    std::string name;
    int number = 0;
    std::string remark;
    double value = kUkooaNoValue;
    int year = 0;
    int dayOfYear = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    double seconds = 0.0;
};

// The P1/90 point record.
struct UkooaPointRecord {
    std::string label;
    std::string tail;
    double latitude = 0.0;  // radians
    double longitude = 0.0;
    double easting = 0.0;
    double northing = 0.0;
};

struct UkooaReceiverGroup {
    int groupNumber = 0;
    double easting = 0.0;
    double northing = 0.0;
    double depth = 0.0;
};

// Streamer number to its groups, visited in ascending streamer order.
using UkooaReceiverGroups = std::map<int, std::vector<UkooaReceiverGroup>>;

class UkooaFileBuilder : public App::ModuleErrorHandler {
public:
    virtual ~UkooaFileBuilder() = default;

    virtual void writeHeader(const UkooaHeader& header) = 0;
    virtual void writeGeneralRecords(const UkooaHeader& header) = 0;
    virtual void writeGeodeticRecords(const UkooaGeodeticsEPSG& geodetics) = 0;
    virtual void writeEPSGRecords(const UkooaGeodeticsEPSG& geodetics) = 0;
    virtual void writeWaypoint(double easting, double northing) = 0;
    virtual void writeLine(const std::string& text) = 0;
    virtual void writeRawLine(const std::string& text) = 0;
    virtual void writeHeaderRecord(const std::string& id, const std::string& label, const std::string& value) = 0;
    virtual void writeCommentRecord(const std::string& text) = 0;
    virtual void writeCommentRecords(const std::vector<std::string>& texts) = 0;
    virtual void writeLabelledRecord(const std::string& label, const std::string& value) = 0;
    virtual void writeLabelledRecordIfSet(const std::string& label, const std::string& value) = 0;
    virtual void writePointRecord(const UkooaPointRecord& point) = 0;
    virtual void writeDataRecord(const UkooaDataRecord& record) = 0;
    virtual void writeReceiverGroups(const UkooaReceiverGroups& groups) = 0;
    virtual void writeFRecord(const UkooaFRecord& record) = 0;
    virtual void writeEOF() = 0;
    virtual std::string commentPrefix() const = 0;
    virtual void writeDetailsRecord(const std::string& id, const std::string& label,
                                    const UkooaDetailsRecord& details) = 0;

    // The clock of the header's "now" (P1/90 H0201, SPS H021); local time by
    // default.
    virtual void setClock(std::function<TDateTime()> clock) = 0;
};

// A new builder of the kind, writing to output (which must outlive it); null
// for a kind without a builder.
std::unique_ptr<UkooaFileBuilder> createUkooaFileBuilder(int kind, App::StreamWriter& output,
                                                         UkooaFileBuilderParms parms);

class UkooaFileBuilderBase : public UkooaFileBuilder {
public:
    UkooaFileBuilderBase(int kind, App::StreamWriter& output, UkooaFileBuilderParms parms);

    void writeHeader(const UkooaHeader& header) override;
    void writeGeneralRecords(const UkooaHeader& header) override;
    void writeGeodeticRecords(const UkooaGeodeticsEPSG& geodetics) override;
    void writeEPSGRecords(const UkooaGeodeticsEPSG& geodetics) override;
    void writeWaypoint(double easting, double northing) override;
    // Cut or filled to 80 columns.
    void writeLine(const std::string& text) override;
    void writeRawLine(const std::string& text) override;
    void writeHeaderRecord(const std::string& id, const std::string& label, const std::string& value) override;
    // A text too long for one record goes on in the next, broken at a
    // blank (a word longer than a record where the record ends).
    void writeCommentRecord(const std::string& text) override;
    void writeCommentRecords(const std::vector<std::string>& texts) override;
    // A value too long for the record goes on in the next ones, under a
    // blank label of the same width.
    void writeLabelledRecord(const std::string& label, const std::string& value) override;
    void writeLabelledRecordIfSet(const std::string& label, const std::string& value) override;
    void writePointRecord(const UkooaPointRecord& point) override;
    void writeDataRecord(const UkooaDataRecord& record) override;
    void writeReceiverGroups(const UkooaReceiverGroups& groups) override;
    void writeFRecord(const UkooaFRecord& record) override;
    void writeEOF() override;
    std::string commentPrefix() const override;
    void writeDetailsRecord(const std::string& id, const std::string& label,
                            const UkooaDetailsRecord& details) override;
    void setClock(std::function<TDateTime()> clock) override;

    virtual void writeLines(const std::vector<std::string>& texts);

    int kind() const { return kind_; }
    const UkooaFileBuilderParms& parms() const { return parms_; }

    // The geodetic value texts of a header.
    UkooaGeodeticsStrings geodeticsStrings(const UkooaGeodeticsEPSG& geodetics) const;
    // The texts of a seven-parameter shift (dX, dY, dZ metres; rotations
    // radians; scale difference ppm); with reverse set the values are
    // negated in place first.
    static ParmStringsRot7 shiftStrings(bool available, bool reverse, std::array<double, 7>& values);
    static int projectionTypeCode(const UkooaGeodeticsEPSG& geodetics);
    static int utmProjectionType(const UkooaGeodeticsEPSG& geodetics);
    // The comment lines describing the datum transformations.
    void writeGeodeticText(const UkooaGeodeticsEPSG& geodetics);

    // The record-length rule: cut or filled to 80, 86, 87 or 107 columns.
    void writeRecord(std::string text, bool fractional, bool extension);
    // width 4: "%4.1f" / "%4.0f" / blanks or "9999"; width 6: "%6.1f" /
    // "%6.0f" / blanks or "999999"; any other width "".
    static std::string formatDepth(double value, int width, bool blank);
    static void appendDepth(std::string& text, double value, int width, bool blank);
    std::string formatDayTime(int dayOfYear, int hour, int minute, int second, double seconds) const;
    void appendDayTime(std::string& text, int dayOfYear, int hour, int minute, int second, double seconds) const;
    std::string formatWaypoint(double easting, double northing) const;
    std::string formatFRecord(const UkooaFRecord& record) const;

protected:
    virtual void writeGeneralBlock(const UkooaHeader& header) = 0;
    virtual void writeGeodeticBlock(const UkooaGeodeticsEPSG& geodetics, const UkooaGeodeticsStrings& texts) = 0;
    virtual void writeEPSGBlock(const UkooaGeodeticsEPSG& geodetics) = 0;
    virtual void formatHeaderRecord(const std::string& id, const std::string& label, const std::string& value) = 0;
    // The columns of a header record's id and label: the value starts after
    // them (a longer id or label pushes it on).
    struct HeaderColumns {
        int id;
        int label;
    };
    virtual HeaderColumns headerColumns() const = 0;
    // id, label and value left-justified in the headerColumns and 48.
    std::string headerRecordText(const std::string& id, const std::string& label, const std::string& value) const;
    virtual std::string formatPointRecord(const UkooaPointRecord& point) = 0;
    // The data record's columns appended to text (the builder's one line
    // buffer, reused from record to record).
    virtual void appendDataRecord(std::string& text, const UkooaDataRecord& record) = 0;
    // The data record's columns written at p, which holds DATA_RECORD_ROOM
    // characters, in one go: the end, or null when the record is one for
    // appendDataRecord (texts not ASCII, a value the fast formatter
    // declines or one wider than its columns, a layout it does not take).
    // What it writes is then ASCII, fitted to the record length in place.
    static constexpr std::size_t DATA_RECORD_ROOM = 256;
    virtual char* putDataRecord(char* p, const UkooaDataRecord& record);
    virtual void writeReceiverGroupBlock(const UkooaReceiverGroups& groups) = 0;
    virtual std::string recordPrefix() const = 0;

    // The current date and time as "dddd dd mmmm yyyy - hh:nnam/pm".
    std::string nowText() const;

    // "%W.Df" of x at the decimals that fit (Utils::fittingDecimals) written
    // at p, which holds Utils::FIXED_CHARS_BUFFER characters, p moved past
    // it: false when the fast formatter declines the value or not even its
    // whole number fits (appendFixedField refuses it then).
    static bool putFixedField(char*& p, double x, int width, int decimals)
    {
        const auto w = static_cast<std::size_t>(std::max(width, 0));
        std::size_t n = Utils::fixedChars(p, x, width, decimals, false);
        if (n > w) {
            const int fitting = Utils::fittingDecimals(x, width, decimals);
            n = fitting < 0 ? 0 : Utils::fixedChars(p, x, width, fitting, false);
        }
        p += n;
        return n > 0 && n <= w;
    }
    // putFixedField of a point number: a whole one (as the writers' are)
    // by its digits.
    static bool putPointNumberField(char*& p, double x, int width, int decimals)
    {
        const std::size_t n = Utils::wholeFixedChars(p, x, width, decimals);
        if (n == 0)
            return putFixedField(p, x, width, decimals);
        p += n;
        return n <= static_cast<std::size_t>(width);
    }
    // Set by appendDataRecord when every character it appended is ASCII:
    // the line is then fitted without looking at it again.
    bool asciiRecord_ = false;
    // Utils::formatFixedWidth(x, width, decimals) appended to text, with
    // fewer decimals when they do not fit; width blanks, refused through
    // refuseField, when not even the whole number fits.
    template <class PointName>
    void appendFixedField(std::string& text, double x, int width, int decimals, const char* record,
                          const char* field, PointName&& pointName)
    {
        const std::size_t from = text.size();
        Utils::appendFixedWidth(text, x, width, decimals);
        // Digits, sign and point: a character a byte.
        if (text.size() - from <= static_cast<std::size_t>(std::max(width, 0)))
            return;
        text.resize(from);
        if (const int fitting = Utils::fittingDecimals(x, width, decimals); fitting >= 0) {
            Utils::appendFixedWidth(text, x, width, fitting);
            return;
        }
        refuseField(text, Utils::formatFixed(x, decimals), width, record, pointName(), field);
    }
    // The text of an integer field appended to text, or width blanks,
    // refused through refuseField, when it is wider than its columns.
    template <class PointName>
    void appendIntegerField(std::string& text, long long n, int width, const char* record, const char* field,
                            PointName&& pointName)
    {
        const std::string digits = Utils::integerText(n, width);
        if (digits.size() <= static_cast<std::size_t>(std::max(width, 0)))
            text += digits;
        else
            refuseField(text, std::to_string(n), width, record, pointName(), field);
    }
    // Blanks for a value that does not fit its columns appended to text,
    // and the error naming it, once per record kind and field.
    void refuseField(std::string& text, const std::string& value, int width, const std::string& record,
                     const std::string& point, const std::string& field);
    // "P1/90", "SPS" or "P6/98", for messages.
    std::string formatName() const;
    // A header record's line written through writeLine; one whose text
    // passes column 80 is cut there, with a warning naming the record (once
    // per record id and label).
    void writeHeaderLine(const std::string& id, const std::string& label, const std::string& line);

    int kind_;
    UkooaFileBuilderParms parms_;
    App::StreamWriter& output_;

private:
    std::function<TDateTime()> clock_;
    std::set<std::string> reportedFields_;
    // writeRecord on text in place (the data records' line buffer); ascii
    // when text is known to be ASCII.
    void writeFitted(std::string& text, bool fractional, bool extension, bool ascii = false);
    // The record length writeRecord cuts or fills to.
    std::size_t recordLength(bool fractional, bool extension) const;

    std::string line_;  // the data record being built
    std::size_t dataRecordLength_;  // recordLength of the data records
};

}  // namespace Domain

/*
 * Cuts P6/98 header lines into fixed-width fields and stores their values in the P698Header it was
 * given. parserFor maps a five-character id to a read method, which splits the line by its own
 * layout and then picks fields by index. The fields stay in fields_ until the next split, and
 * P698Reader looks at them after the parser has returned, so a parser must leave them standing.
 * Free-text and perimeter records have methods outside the table. A number that is blank or does
 * not read comes out as 0, not as an error.
 */
#include "ukooa/P698Records.h"

#include "foundation/AngleConstants.h"
#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

namespace Domain {

namespace {

using K = P698FieldKind;

// The shared field templates.
constexpr P698Field Blank1{K::Blank, 1};
constexpr P698Field Blank2{K::Blank, 2};
constexpr P698Field Text1{K::Text, 1};
constexpr P698Field Text6{K::Text, 6};
constexpr P698Field Text12{K::Text, 12};
constexpr P698Field Text24{K::Text, 24};
constexpr P698Field Text40{K::Text, 40};
constexpr P698Field Text42{K::Text, 42};
constexpr P698Field Text48{K::Text, 48};
constexpr P698Field Int1{K::Integer, 1};
constexpr P698Field Int2{K::Integer, 2};
constexpr P698Field Int3{K::Integer, 3};
constexpr P698Field Int4{K::Integer, 4};
constexpr P698Field Int5{K::Integer, 5};
constexpr P698Field Real6{K::Real, 6};
constexpr P698Field Real7{K::Real, 7};
constexpr P698Field Real8{K::Real, 8};
constexpr P698Field Real9{K::Real, 9};
constexpr P698Field Real11{K::Real, 11};
constexpr P698Field Real12{K::Real, 12};
constexpr P698Field Real15{K::Real, 15};

// Strips blanks and control characters, all bytes below 33. The cast to unsigned char matters:
// where char is signed, the bytes of a UTF-8 "é" would be negative and get stripped too.
std::string_view trimmed(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) < 33)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) < 33)
        --last;
    return text.substr(first, last - first);
}

// Leaves leading blanks alone, so that free text keeps its indentation.
std::string_view trimmedRight(std::string_view text)
{
    std::size_t last = text.size();
    while (last > 0 && static_cast<unsigned char>(text[last - 1]) < 33)
        --last;
    return text.substr(0, last);
}

// A layout-2 style angle of fields[k..k+3] in radians.
double angleAt(const std::vector<P698Field>& f, std::size_t k)
{
    return P698Records::dmsAngle(f[k], f[k + 1], f[k + 2], f[k + 3], true);
}

// A grad is 0.9 degrees, so 100 with the letter W gives -90. Letters other than W and S, or none,
// keep the sign.
double gradsDegrees(const P698Field& value, const P698Field& letter)
{
    const double degrees = value.asReal() * 0.9;
    const char l = letter.asLetter();
    return l == 'W' || l == 'S' ? -degrees : degrees;
}

// Only the given letter flips the sign: 500000 with W gives -500000 when negative is W, while E or
// a blank leaves it as it is.
double signedValue(const P698Field& value, const P698Field& letter, char negative)
{
    const double v = value.asReal();
    return letter.asLetter() == negative ? -v : v;
}

}  // namespace

// NaN as the fallback tells a text that fails to read from one that reads as 0, which a fallback
// of 0 could not. The text must be trimmed by the caller.
bool readsAsP698Number(std::string_view trimmed)
{
    return !std::isnan(Utils::strToFloatDef(trimmed, std::numeric_limits<double>::quiet_NaN()));
}

// 0 stands for a wrong kind, a field not present, and a text that does not read, as well as for a
// real 0. Where the difference matters, use hasText or readsAsP698Number.
int P698Field::asInt() const
{
    if (kind != K::Integer || !present)
        return 0;
    return Utils::strToIntDef(trimmed(text), 0);
}

double P698Field::asReal() const
{
    if (kind != K::Real || !present)
        return 0.0;
    return Utils::strToFloatDef(trimmed(text), 0.0);
}

std::string P698Field::asText() const
{
    if (kind != K::Text || !present)
        return {};
    return Utils::decodeText(trimmed(text));
}

// The blank returned for a missing letter matches none of W, S, E or N, so sign rules treat it as
// no letter. Case counts: a lower-case w does not negate in the grads and signed-value helpers.
char P698Field::asLetter() const
{
    if (kind != K::Text || !present)
        return ' ';
    const std::string_view t = trimmed(text);
    return t.empty() ? ' ' : t.front();
}

// Looks at the text alone, whatever the kind, so a number field left blank can be told from one
// that says 0.
bool P698Field::hasText() const
{
    return !trimmed(text).empty();
}

std::string P698Field::trimmedText() const
{
    return std::string(trimmed(text));
}

// Results go straight into the caller's header, which must outlive this object. The longest layout
// has 12 fields, so the reserved room spares fields_ from growing.
P698Records::P698Records(P698Header& header) : header_(header)
{
    fields_.reserve(12);
}

void P698Records::splitFields(std::string_view line, std::initializer_list<P698Field> layout)
{
    // Columns count characters of the decoded line, so a character that
    // takes several bytes (a label's "é") moves no later field.
    fields_.clear();
    std::size_t begin = Utils::codePointOffset(line, 32);  // column 33
    for (const P698Field& t : layout) {
        P698Field f = t;
        // substr throws when begin is past the end of the line, so this relies on codePointOffset
        // stopping at the end. On a short line the remaining fields get empty texts.
        const std::string_view rest = line.substr(begin);
        const std::size_t length = Utils::codePointOffset(rest, static_cast<std::size_t>(f.width));
        f.text = rest.substr(0, length);
        begin += length;
        // Pushed even when its text is empty, so fields_ has as many entries as the layout and the
        // parsers can index it without checking the line length.
        fields_.push_back(f);
    }
}

double P698Records::dmsAngle(const P698Field& degrees, const P698Field& minutes, const P698Field& seconds,
                             const P698Field& letter, bool toRadians)
{
    const double value = Utils::dmsToDegrees(degrees.asInt(), minutes.asInt(), seconds.asReal(), letter.asLetter());
    return toRadians ? value * DEG_TO_RAD : value;
}

// Same sign rule as gradsDegrees but in radians: 100 with S gives about -1.5708.
double P698Records::gradsAngle(const P698Field& value, const P698Field& letter)
{
    const double radians = value.asReal() * GRAD_TO_RAD;
    const char l = letter.asLetter();
    return l == 'W' || l == 'S' ? -radians : radians;
}

// Null means that the table has no such id; P698Reader then tries the free-text and perimeter
// records.
P698Records::Parser P698Records::parserFor(std::string_view id)
{
    struct Entry {
        std::string_view id;
        Parser parser;
    };
    // The search below needs the ids in ascending order. The size must match the number of
    // entries: too large a size would leave empty ids at the end, which sort before all others and
    // break that order.
    static constexpr std::array<Entry, 52> kTable = {{
        {"H0100", &P698Records::readH0100}, {"H0200", &P698Records::readH0200}, {"H0300", &P698Records::readH0300},
        {"H0400", &P698Records::readH0400}, {"H0450", &P698Records::readH0450}, {"H0460", &P698Records::readH0460},
        {"H0461", &P698Records::readH0461}, {"H0500", &P698Records::readH0500}, {"H0510", &P698Records::readH0510},
        {"H0520", &P698Records::readH0520}, {"H0521", &P698Records::readH0521}, {"H0530", &P698Records::readH0530},
        {"H0531", &P698Records::readH0531}, {"H0540", &P698Records::readH0540}, {"H0541", &P698Records::readH0541},
        {"H0550", &P698Records::readH0550}, {"H0560", &P698Records::readH0560}, {"H0570", &P698Records::readH0570},
        {"H0571", &P698Records::readH0571}, {"H0580", &P698Records::readH0580}, {"H0581", &P698Records::readH0581},
        {"H0582", &P698Records::readH0582}, {"H0583", &P698Records::readH0583}, {"H0584", &P698Records::readH0584},
        {"H0585", &P698Records::readH0585}, {"H0590", &P698Records::readH0590}, {"H0600", &P698Records::readH0600},
        {"H0700", &P698Records::readH0700}, {"H0800", &P698Records::readH0800}, {"H0900", &P698Records::readH0900},
        {"H1000", &P698Records::readH1000}, {"H1100", &P698Records::readH1100}, {"H1150", &P698Records::readH1150},
        {"H1200", &P698Records::readH1200}, {"H1201", &P698Records::readH1201}, {"H1300", &P698Records::readH1300},
        {"H1350", &P698Records::readH1350}, {"H1400", &P698Records::readH1400}, {"H1401", &P698Records::readH1401},
        {"H1402", &P698Records::readH1402}, {"H1410", &P698Records::readH1410}, {"H1420", &P698Records::readH1420},
        {"H2300", &P698Records::readH2300}, {"H2400", &P698Records::readH2400}, {"H2501", &P698Records::readH2501},
        {"H2502", &P698Records::readH2502}, {"H2503", &P698Records::readH2503}, {"H2504", &P698Records::readH2504},
        {"H2700", &P698Records::readH2700}, {"H8002", &P698Records::readH8002}, {"H8003", &P698Records::readH8003},
        {"H8006", &P698Records::readH8006},
    }};
    // lower_bound gives the first id not below the one sought, so H0150 would land on H0200; the
    // comparison after it turns such a near hit into null.
    const auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                                     [](const Entry& e, std::string_view key) { return e.id < key; });
    return it != kTable.end() && it->id == id ? it->parser : nullptr;
}

// The first angle takes columns 34 to 45 and the second 48 to 59, each as three columns of
// degrees, two of minutes, six of seconds and a letter. Both results are in radians.
void P698Records::readAnglePair(std::string_view line, double& first, double& second)
{
    splitFields(line, {Blank1, Int3, Int2, Real6, Text1, Blank1, Blank1, Int3, Int2, Real6, Text1, Blank1});
    first = angleAt(fields_, 1);
    second = angleAt(fields_, 7);
}

// The grads form of readAnglePair, also giving radians, so callers can store either form in the
// same members.
void P698Records::readGradsPair(std::string_view line, double& first, double& second)
{
    splitFields(line, {Real11, Text1, Blank1, Real11, Text1, Blank1});
    first = gradsAngle(fields_[0], fields_[1]);
    second = gradsAngle(fields_[3], fields_[4]);
}

// Both flags are set once the record is read, even if a field was blank and gave 0. Latitude and
// longitude are left alone, so H1401 or H1402 may come before or after H1400.
void P698Records::readNode(std::string_view line, BinCoord& node)
{
    splitFields(line, {Real11, Blank1, Real11, Blank1, Real12, Real12});
    node.binI = fields_[0].asReal();
    node.binJ = fields_[2].asReal();
    node.easting = fields_[4].asReal();
    node.northing = fields_[5].asReal();
    node.hasBinCoords = true;
    node.hasMapCoords = true;
}

void P698Records::readH0100(std::string_view line)
{
    splitFields(line, {Text48});
    header_.surveyName = fields_[0].asText();
}

void P698Records::readH0200(std::string_view line)
{
    splitFields(line, {Text40});
    header_.binGridDescriptor = fields_[0].asText();
}

void P698Records::readH0300(std::string_view line)
{
    splitFields(line, {Text12});
    header_.datum.setName(fields_[0].asText());
}

// Name, semi-major axis and inverse flattening take 12 columns each, from columns 33, 45 and 57.
void P698Records::readH0400(std::string_view line)
{
    splitFields(line, {Text12, Real12, Real12});
    header_.datum.setEllipsoidName(fields_[0].asText());
    header_.datum.semiMajorAxis = fields_[1].asReal();
    header_.datum.inverseFlattening = fields_[2].asReal();
}

void P698Records::readH0450(std::string_view line)
{
    splitFields(line, {Text48});
    header_.h0450Text = fields_[0].asText();
}

void P698Records::readH0460(std::string_view line)
{
    splitFields(line, {Blank1, Int3, Int2, Real6, Text1});
    header_.h0460Angle = angleAt(fields_, 1);
}

// Stores into the same member as H0460, so the later of the two records in the file wins.
void P698Records::readH0461(std::string_view line)
{
    splitFields(line, {Real11, Text1});
    header_.h0460Angle = gradsAngle(fields_[0], fields_[1]);
}

// Has to be read before H0510, H0540 and H0541, which act on the kind set here. A code of 0 or
// less, which includes a blank one, leaves the projection untouched.
void P698Records::readH0500(std::string_view line)
{
    splitFields(line, {Int4, Text42});
    const int code = fields_[0].asInt();
    UkooaProjection& p = header_.projection;
    if (code <= 0)
        return;
    if (code <= UkooaProjectionType::NEW_ZEALAND_MAP_GRID) {
        p.kind = code;
        p.setName(ukooaProjectionTypeName(code));
        return;
    }
    // Codes above the known range are told by their description, and only a text holding both
    // "american" and "polyconic" is taken up. Lowering just A to Z leaves the bytes of UTF-8
    // characters intact.
    std::string text = fields_[1].asText();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (text.find("american") != std::string::npos && text.find("polyconic") != std::string::npos) {
        p.kind = UkooaProjectionType::AMERICAN_POLYCONIC;
        p.setName(ukooaProjectionTypeName(p.kind));
    }
}

// The zone number is taken from the start of the same text that is kept as the zone name. For the
// UTM kinds it is also added to the name H0500 set, so zone 31 adds " zone 31".
void P698Records::readH0510(std::string_view line)
{
    splitFields(line, {Text48});
    UkooaProjection& p = header_.projection;
    p.zone = Utils::atolSkipBlanks(fields_[0].text);
    header_.projectionZoneName = fields_[0].asText();
    if (p.kind == UkooaProjectionType::UTM_NORTH || p.kind == UkooaProjectionType::UTM_SOUTH)
        p.setName(p.name + " zone " + std::to_string(p.zone));
}

// The second parallel starts at column 46, after 12 columns and a blank. With one parallel on the
// line its fields are blank and count as 0.
void P698Records::readH0520(std::string_view line)
{
    splitFields(line, {Int3, Int2, Real6, Text1, Blank1, Int3, Int2, Real6, Text1, Blank1});
    header_.projection.standardParallel1 = angleAt(fields_, 0);
    header_.projection.standardParallel2 = angleAt(fields_, 5);
}

void P698Records::readH0521(std::string_view line)
{
    readGradsPair(line, header_.projection.standardParallel1, header_.projection.standardParallel2);
}

void P698Records::readH0530(std::string_view line)
{
    splitFields(line, {Int3, Int2, Real6, Text1});
    header_.projection.longitudeOfOrigin = angleAt(fields_, 0);
}

void P698Records::readH0531(std::string_view line)
{
    splitFields(line, {Real11, Text1});
    header_.projection.longitudeOfOrigin = gradsAngle(fields_[0], fields_[1]);
}

// For the skew orthomorphic kind the pair goes to standardParallel2 and longitudeOfCentre, which
// leaves the origin members to H0570. standardParallel2 is also the target of H0520, so whichever
// of the two comes later overwrites it.
void P698Records::readH0540(std::string_view line)
{
    UkooaProjection& p = header_.projection;
    if (p.kind == UkooaProjectionType::SKEW_ORTHOMORPHIC)
        readAnglePair(line, p.standardParallel2, p.longitudeOfCentre);
    else
        readAnglePair(line, p.latitudeOfOrigin, p.longitudeOfOrigin);
}

void P698Records::readH0541(std::string_view line)
{
    UkooaProjection& p = header_.projection;
    if (p.kind == UkooaProjectionType::SKEW_ORTHOMORPHIC)
        readGradsPair(line, p.standardParallel2, p.longitudeOfCentre);
    else
        readGradsPair(line, p.latitudeOfOrigin, p.longitudeOfOrigin);
}

// W makes the easting negative and S the northing; each letter stands directly after its 12-column
// number.
void P698Records::readH0550(std::string_view line)
{
    splitFields(line, {Real12, Text1, Blank1, Real12, Text1, Blank1});
    header_.projection.falseEasting = signedValue(fields_[0], fields_[1], 'W');
    header_.projection.falseNorthing = signedValue(fields_[3], fields_[4], 'S');
}

void P698Records::readH0560(std::string_view line)
{
    splitFields(line, {Real12});
    header_.projection.scaleFactor = fields_[0].asReal();
}

// Writes the members that H0540 fills for kinds other than skew orthomorphic, so there the record
// later in the file decides.
void P698Records::readH0570(std::string_view line)
{
    readAnglePair(line, header_.projection.latitudeOfOrigin, header_.projection.longitudeOfOrigin);
}

void P698Records::readH0571(std::string_view line)
{
    readGradsPair(line, header_.projection.latitudeOfOrigin, header_.projection.longitudeOfOrigin);
}

void P698Records::readH0580(std::string_view line)
{
    readH0570(line);
}

void P698Records::readH0581(std::string_view line)
{
    readH0571(line);
}

// H0582 to H0585 each set variant to 1, so any one of them is enough to mark the projection.
void P698Records::readH0582(std::string_view line)
{
    splitFields(line, {Int3, Int2, Real6, Text1});
    header_.projection.azimuth = angleAt(fields_, 0);
    header_.projection.variant = 1;
}

void P698Records::readH0583(std::string_view line)
{
    splitFields(line, {Real11, Text1});
    header_.projection.azimuth = gradsAngle(fields_[0], fields_[1]);
    header_.projection.variant = 1;
}

// Two letters with different roles: the one in column 33 is stored as it is, the one after the
// seconds goes into the angle. Degrees have two columns here, not three.
void P698Records::readH0584(std::string_view line)
{
    splitFields(line, {Text1, Blank2, Int2, Int2, Real6, Text1});
    header_.h0584Letter = fields_[0].asLetter();
    header_.h0584Angle = angleAt(fields_, 2);
    header_.projection.variant = 1;
}

void P698Records::readH0585(std::string_view line)
{
    splitFields(line, {Text1, Real11, Text1});
    header_.h0584Letter = fields_[0].asLetter();
    header_.h0584Angle = gradsAngle(fields_[1], fields_[2]);
    header_.projection.variant = 1;
}

// Seconds have seven columns and no letter follows. The default field passed instead reads as a
// blank letter.
void P698Records::readH0590(std::string_view line)
{
    splitFields(line, {Int3, Int2, Real7});
    header_.projection.skewAngle = dmsAngle(fields_[0], fields_[1], fields_[2], P698Field(), true);
}

// Code 1 fixes the factor at 1.0 and ignores the factor columns. Any other code, a blank one
// included, takes the factor from columns 59 to 73.
void P698Records::readH0600(std::string_view line)
{
    splitFields(line, {Int1, Blank1, Text24, Real15});
    header_.linearUnitName = fields_[2].asText();
    header_.projection.linearUnitFactor = fields_[0].asInt() == 1 ? 1.0 : fields_[3].asReal();
}

// A blank or unreadable code reads as 0 and so also counts as not degrees.
void P698Records::readH0700(std::string_view line)
{
    splitFields(line, {Int1, Blank2, Text24});
    header_.angularUnitsNotDegrees = fields_[0].asInt() != 1;
}

void P698Records::readH0800(std::string_view line)
{
    splitFields(line, {Real11, Blank1, Real11, Blank1});
    header_.binGridDefinition.originI = fields_[0].asReal();
    header_.binGridDefinition.originJ = fields_[2].asReal();
}

// Same layout and sign rule as H0550.
void P698Records::readH0900(std::string_view line)
{
    splitFields(line, {Real12, Text1, Blank1, Real12, Text1, Blank1});
    header_.binGridDefinition.originEasting = signedValue(fields_[0], fields_[1], 'W');
    header_.binGridDefinition.originNorthing = signedValue(fields_[3], fields_[4], 'S');
}

void P698Records::readH1000(std::string_view line)
{
    splitFields(line, {Real12});
    header_.binGridDefinition.scaleFactor = fields_[0].asReal();
}

void P698Records::readH1100(std::string_view line)
{
    splitFields(line, {Real8});
    header_.binGridDefinition.binWidthI = fields_[0].asReal();
}

void P698Records::readH1150(std::string_view line)
{
    splitFields(line, {Real8});
    header_.binGridDefinition.binWidthJ = fields_[0].asReal();
}

void P698Records::readH1200(std::string_view line)
{
    // Kept at the precision the file gives.
    splitFields(line, {Blank1, Int3, Int2, Real6});
    // The bearing stays in degrees, unlike the projection angles, and H1201 converts its grads to
    // degrees to match.
    header_.binGridDefinition.bearingJ = dmsAngle(fields_[1], fields_[2], fields_[3], P698Field(), false);
}

void P698Records::readH1201(std::string_view line)
{
    splitFields(line, {Real11, Text1});
    header_.binGridDefinition.bearingJ = gradsDegrees(fields_[0], fields_[1]);
}

void P698Records::readH1300(std::string_view line)
{
    splitFields(line, {Real9});
    header_.binGridDefinition.nodeIncrementI = fields_[0].asReal();
}

void P698Records::readH1350(std::string_view line)
{
    splitFields(line, {Real9});
    header_.binGridDefinition.nodeIncrementJ = fields_[0].asReal();
}

void P698Records::readH1400(std::string_view line)
{
    readNode(line, header_.firstNode);
    header_.hasFirstNode = true;
}

// Fills only the geographic part of the first node and sets its flag; hasFirstNode is left to
// H1400.
void P698Records::readH1401(std::string_view line)
{
    readAnglePair(line, header_.firstNode.latitude, header_.firstNode.longitude);
    header_.firstNode.hasGeographic = true;
}

void P698Records::readH1402(std::string_view line)
{
    readGradsPair(line, header_.firstNode.latitude, header_.firstNode.longitude);
    header_.firstNode.hasGeographic = true;
}

void P698Records::readH1410(std::string_view line)
{
    readNode(line, header_.secondNode);
    header_.hasSecondNode = true;
}

void P698Records::readH1420(std::string_view line)
{
    readNode(line, header_.generalPoint);
    header_.hasGeneralPoint = true;
}

// The fields fill binExtent from the last slot down: columns 33 to 43 go to slot 3 and columns 69
// to 79 to slot 0. The pairs 0-1 and 2-3 that hasExtent compares thus come from the last two and
// the first two fields.
void P698Records::readH2300(std::string_view line)
{
    splitFields(line, {Real11, Blank1, Real11, Blank1, Real11, Blank1, Real11});
    header_.binExtent[3] = fields_[0].asReal();
    header_.binExtent[2] = fields_[2].asReal();
    header_.binExtent[1] = fields_[4].asReal();
    header_.binExtent[0] = fields_[6].asReal();
}

// Four fields of 12 columns with no blanks between them, from column 33 to 80, stored in file
// order.
void P698Records::readH2400(std::string_view line)
{
    splitFields(line, {Real12, Real12, Real12, Real12});
    for (std::size_t k = 0; k < 4; ++k)
        header_.mapExtent[k] = fields_[k].asReal();
}

// Uses the layout of readAnglePair but splits the line itself, because the extent is kept in
// degrees and that method gives radians. This record fills slots 0 and 1, H2502 slots 2 and 3.
void P698Records::readH2501(std::string_view line)
{
    splitFields(line, {Blank1, Int3, Int2, Real6, Text1, Blank1, Blank1, Int3, Int2, Real6, Text1, Blank1});
    header_.geographicExtent[0] = dmsAngle(fields_[1], fields_[2], fields_[3], fields_[4], false);
    header_.geographicExtent[1] = dmsAngle(fields_[7], fields_[8], fields_[9], fields_[10], false);
}

void P698Records::readH2502(std::string_view line)
{
    splitFields(line, {Blank1, Int3, Int2, Real6, Text1, Blank1, Blank1, Int3, Int2, Real6, Text1, Blank1});
    header_.geographicExtent[2] = dmsAngle(fields_[1], fields_[2], fields_[3], fields_[4], false);
    header_.geographicExtent[3] = dmsAngle(fields_[7], fields_[8], fields_[9], fields_[10], false);
}

// The grads form of H2501 for the same two slots, turned into degrees so that the extent has one
// unit whichever form the file uses.
void P698Records::readH2503(std::string_view line)
{
    splitFields(line, {Real11, Text1, Blank1, Real11, Text1, Blank1});
    header_.geographicExtent[0] = gradsDegrees(fields_[0], fields_[1]);
    header_.geographicExtent[1] = gradsDegrees(fields_[3], fields_[4]);
}

void P698Records::readH2504(std::string_view line)
{
    splitFields(line, {Real11, Text1, Blank1, Real11, Text1, Blank1});
    header_.geographicExtent[2] = gradsDegrees(fields_[0], fields_[1]);
    header_.geographicExtent[3] = gradsDegrees(fields_[3], fields_[4]);
}

void P698Records::readH2700(std::string_view line)
{
    splitFields(line, {Int2});
    header_.perimeterCount = fields_[0].asInt();
}

void P698Records::readH8002(std::string_view line)
{
    splitFields(line, {Text40});
    header_.epsgProjectedCrsName = fields_[0].asText();
}

// Five columns are read, so the largest code that fits is 99999.
void P698Records::readH8003(std::string_view line)
{
    splitFields(line, {Int5});
    header_.epsgProjectedCrsCode = fields_[0].asInt();
}

void P698Records::readH8006(std::string_view line)
{
    splitFields(line, {Text6});
    header_.epsgDatabaseVersion = fields_[0].asText();
}

// The byte offset 5 is column 6 here because the caller has matched an ASCII id. A line with the
// id alone adds nothing, but one with only blanks after it still adds an entry.
void P698Records::readTextRecord(std::string_view line)
{
    if (line.size() < 6)
        return;
    header_.textLines.push_back(Utils::decodeText(trimmedRight(line.substr(5))));
}

namespace {

// Columns 4 and 5 of the id hold the perimeter number: H2903 gives 3, and characters that are no
// number give 0. The line must have at least five characters, which P698Reader checks first.
int perimeterNumber(std::string_view line)
{
    return Utils::strToIntDef(line.substr(3, 2), 0);
}

}  // namespace

void P698Records::readPerimeterNode(std::string_view line, std::map<int, std::vector<BinCoord>>& nodes)
{
    splitFields(line, {Real11, Blank1, Real11, Blank1, Real12, Real12});
    BinCoord node;
    if (fields_[0].hasText() && fields_[2].hasText()) {
        node.binI = fields_[0].asReal();
        node.binJ = fields_[2].asReal();
        node.hasBinCoords = true;
    }
    if (fields_[4].hasText() && fields_[5].hasText()) {
        node.easting = fields_[4].asReal();
        node.northing = fields_[5].asReal();
        node.hasMapCoords = true;
    }
    nodes[perimeterNumber(line)].push_back(node);
}

// Column 6 is found by characters, since only the first three characters of the id are known to be
// ASCII here. A line that ends with its id adds no text.
void P698Records::readPerimeterText(std::string_view line, std::map<int, std::vector<std::string>>& texts)
{
    const std::size_t column6 = Utils::codePointOffset(line, 5);
    if (column6 >= line.size())
        return;
    texts[perimeterNumber(line)].push_back(Utils::decodeText(trimmedRight(line.substr(column6))));
}

}  // namespace Domain

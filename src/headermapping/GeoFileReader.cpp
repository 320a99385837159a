/*
 * Turns a text file into a list of decoded lines and fills datum, projection and field records
 * from fixed line indexes. A read replaces the stored lines only once the whole file is loaded,
 * and the accessors then work on them. The number accessors give no sign of bad content, so
 * datumProblem goes over the datum lines again with strict checks and is to be asked after read.
 * Indexes count from 0 in the code and from 1 in the messages.
 */
#include "headermapping/GeoFileReader.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace Domain {

namespace {

constexpr std::size_t kMaxLineBytes = 100000;

// The file's lines, decoded; false when it cannot be opened or read.
bool readLines(const std::string& path, std::vector<std::string>& lines)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    // fread returns 0 both at the end and on an error; without this test a half-read file would
    // pass as a whole one.
    if (std::ferror(file.get()))
        return false;
    std::size_t start = 0;
    // An empty line in the middle is kept, because values are found by line index and a dropped
    // line would move those after it. A final LF adds no extra line.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        if (last)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > kMaxLineBytes)
            break;
        lines.push_back(Utils::decodeText(line));
        start = end + 1;
    }
    return true;
}

// Values that an unreadable line gives: any other than 0 or 1 becomes 0.
int zeroOrOne(int value)
{
    return value == 0 || value == 1 ? value : 0;
}

}  // namespace

std::string geoEllipsoidName(int index)
{
    // The position is the index stored in the files, so the order is fixed. "GRS 1980 Authalic
    // Sphere" stands at both 40 and 41; removing one would move "IAG 1975" and the names after it.
    static constexpr const char* kNames[] = {"CGCS2000",
                                             "Airy 1830",
                                             "Airy Modified 1849",
                                             "Australian National Spheroid",
                                             "Bessel 1841",
                                             "Bessel Modified",
                                             "Bessel Namibia",
                                             "Clarke 1858",
                                             "Clarke 1866",
                                             "Clarke 1866 Michigan",
                                             "Clarke 1880 (Benoit)",
                                             "Clarke 1880 (IGN)",
                                             "Clarke 1880 (RGS)",
                                             "Clarke 1880 (Arc)",
                                             "Clarke 1880 (SGA 1922)",
                                             "Everest 1830 (1937 Adjustment)",
                                             "Everest 1830 (1967 Definition)",
                                             "Everest 1830 Modified",
                                             "GRS 1980",
                                             "Helmert 1906",
                                             "Indonesian National Spheroid",
                                             "International 1924",
                                             "Krassowsky 1940",
                                             "NWL 9D",
                                             "Plessis 1817",
                                             "Struve 1860",
                                             "War Office",
                                             "WGS 84",
                                             "GEM 10C",
                                             "OSU86F",
                                             "OSU91A",
                                             "Clarke 1880",
                                             "Sphere",
                                             "GRS 1967",
                                             "Average Terrestrial System 1977",
                                             "Everest (1830 Definition)",
                                             "WGS 72",
                                             "Everest 1830 (1962 Definition)",
                                             "Everest 1830 (1975 Definition)",
                                             "Bessel Namibia (GLM)",
                                             "GRS 1980 Authalic Sphere",
                                             "GRS 1980 Authalic Sphere",
                                             "IAG 1975",
                                             "GRS 1967 Modified",
                                             "Danish 1876",
                                             "Clarke 1866 Authalic Sphere",
                                             "Hough 1960",
                                             "PZ-90",
                                             "Clarke 1880 (international foot)",
                                             "Everest 1830 (RSO 1969)",
                                             "International 1924 Authalic Sphere",
                                             "Hughes 1980",
                                             "Popular Visualisation Sphere",
                                             "International"};
    // Ties the table to the bound 54 of the range test below, so adding or losing a name stops the
    // build.
    static_assert(sizeof kNames / sizeof kNames[0] == 54);
    if (index < 0 || index >= 54)
        return {};
    return kNames[index];
}

std::string GeoFileReader::text(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size())
        return {};
    return lines_[static_cast<std::size_t>(index)];
}

double GeoFileReader::number(int index) const
{
    // Text that is no number gives 0, the same as a written 0; datumProblem tells the two apart.
    return Utils::strToFloatDef(text(index), 0.0);
}

int GeoFileReader::integer(int index) const
{
    return Utils::strToIntDef(text(index), 0);
}

double GeoFileReader::angle(int index) const
{
    return Utils::parseDmsFieldTextRadians(text(index));
}

bool GeoFileReader::read(const std::string& fileName, datum_struct& datum, UkooaProjection& projection,
                         UkooaField& field)
{
    std::vector<std::string> lines;
    if (!readLines(fileName, lines))
        return false;
    // Replaced only now, so a failed read leaves the lines of the former file in place.
    lines_ = std::move(lines);

    datum.setName(text(11));
    // An unreadable index counts as 0 and gives "CGCS2000" here; datumProblem is what refuses such
    // a line.
    datum.setEllipsoidName(geoEllipsoidName(integer(12)));
    datum.semiMajorAxis = number(8);
    datum.inverseFlattening = number(9);
    datum.dX = number(1);
    datum.dY = number(2);
    datum.dZ = number(3);
    datum.setRotationX(number(4));
    datum.setRotationY(number(5));
    datum.setRotationZ(number(6));
    datum.setScalePpm(number(7));
    datum.referenceIndex = integer(10);

    projection.setName(text(19));
    setUkooaFieldText(field, text(18));
    field.value = integer(17);
    projection.linearUnitFactor = number(15);
    // The file counts projection types from 0, the records from 1: "0" becomes 1. Negative numbers
    // and unreadable text end at 1 too.
    projection.kind = std::max(integer(14) + 1, 1);
    // One line serves two purposes. For UTM it is the zone counted from 0, so "30" means zone 31;
    // for Mercator and the skew type it is the variant, so "1" means variant 1. Negative numbers
    // give 0 for both.
    const int zone = integer(16);
    projection.zone = zone + 1 < 0 ? 0 : zone + 1;
    projection.variant = zone < 0 ? 0 : zone;
    // Comes last because it chooses the lines by the kind and variant set above.
    readProjectionParameters(projection);
    return true;
}

std::string GeoFileReader::datumProblem() const
{
    // NaN as the fallback marks unreadable text, which a fallback of 0 would hide.
    const auto isNumber = [this](int index) {
        return !std::isnan(Utils::strToFloatDef(text(index), std::numeric_limits<double>::quiet_NaN()));
    };
    const auto line = [this](int index, const std::string& what) {
        return "line " + std::to_string(index + 1) + " (" + what + ") reads \"" + text(index) + "\"";
    };
    for (int index = 1; index <= 7; ++index) {
        if (!Utils::trim(text(index)).empty() && !isNumber(index))
            return line(index, "datum shift") + ", which is no number";
    }
    if (!isNumber(8) || number(8) <= 0.0)
        return line(8, "semi-major axis") + ", which is no length above 0";
    // 0 stands for a sphere and 298.257 passes. 1 is refused because the semi-minor axis, (1 -
    // 1/1) times the semi-major one, would be 0; 0.5 would make it negative.
    if (!isNumber(9) || (number(9) != 0.0 && number(9) <= 1.0))
        return line(9, "inverse flattening") + ", which is neither 0 nor a number above 1";
    // -1 is outside the table, so unreadable text is refused instead of passing as index 0.
    // Comparing with the printed number also refuses other spellings, such as "07" for 7.
    const int ellipsoid = Utils::strToIntDef(text(12), -1);
    if (geoEllipsoidName(ellipsoid).empty() || Utils::trim(text(12)) != std::to_string(ellipsoid))
        return line(12, "ellipsoid") + ", which is no ellipsoid index from 0 to 53";
    return {};
}

// Which line holds which value depends on the kind. Fields that a kind does not use stay as the
// caller passed them, and a kind without a case changes nothing.
void GeoFileReader::readProjectionParameters(UkooaProjection& p) const
{
    switch (p.kind) {
    case UkooaProjectionType::UTM_NORTH:
    case UkooaProjectionType::UTM_SOUTH:
    case UkooaProjectionType::TM_NORTH_ORIENTED:
        p.longitudeOfOrigin = angle(20);
        p.latitudeOfOrigin = angle(21);
        p.falseEasting = number(22);
        p.falseNorthing = number(23);
        p.scaleFactor = number(24);
        break;
    case UkooaProjectionType::LAMBERT_CONIC_1_PARALLEL:
        // Same lines as the two-parallel type, but 21 and 25 are not read: the single parallel is
        // also the latitude of origin, which the mapper takes from standardParallel1.
        p.standardParallel1 = angle(20);
        p.longitudeOfOrigin = angle(22);
        p.falseEasting = number(23);
        p.falseNorthing = number(24);
        p.scaleFactor = number(26);
        break;
    case UkooaProjectionType::LAMBERT_CONIC_2_PARALLELS:
        p.standardParallel1 = angle(20);
        p.standardParallel2 = angle(21);
        p.longitudeOfOrigin = angle(22);
        p.falseEasting = number(23);
        p.falseNorthing = number(24);
        p.latitudeOfOrigin = angle(25);
        p.scaleFactor = number(26);
        break;
    case UkooaProjectionType::MERCATOR:
        // Variant 0 is given by a scale factor, variant 1 by a latitude. For another variant the
        // inner break leaves the switch, so the lines after it are not read either.
        if (p.variant == 0) {
            p.scaleFactor = number(20);
        } else if (p.variant == 1) {
            p.latitudeOfOrigin = angle(21);
        } else {
            break;
        }
        p.falseEasting = number(22);
        p.falseNorthing = number(23);
        p.longitudeOfOrigin = angle(24);
        break;
    case UkooaProjectionType::SKEW_ORTHOMORPHIC:
        if (p.variant != 1)
            break;
        // The latitude of the projection centre is kept in standardParallel2, where the mapper
        // looks for it.
        p.standardParallel2 = angle(20);
        p.longitudeOfCentre = angle(21);
        p.skewAngle = angle(22);
        p.azimuth = angle(23);
        p.centreOption = zeroOrOne(integer(29));
        p.falseEasting = number(30);
        p.falseNorthing = number(31);
        p.scaleFactor = number(32);
        break;
    case UkooaProjectionType::STEREOGRAPHIC:
        p.latitudeOfOrigin = angle(20);
        p.scaleFactor = number(21);
        p.longitudeOfOrigin = angle(22);
        p.falseEasting = number(23);
        p.falseNorthing = number(24);
        // Overrides the variant taken from line index 16, since this type has its own line for it;
        // a 7 there becomes 0.
        p.variant = zeroOrOne(integer(25));
        break;
    case UkooaProjectionType::NEW_ZEALAND_MAP_GRID:
    case UkooaProjectionType::AMERICAN_POLYCONIC:
        if (p.kind == UkooaProjectionType::NEW_ZEALAND_MAP_GRID) {
            p.longitudeOfOrigin = angle(20);
            p.latitudeOfOrigin = angle(21);
        } else {
            p.latitudeOfOrigin = angle(20);
            p.longitudeOfOrigin = angle(21);
        }
        p.falseEasting = number(22);
        p.falseNorthing = number(23);
        break;
    default:
        break;
    }
}

}  // namespace Domain

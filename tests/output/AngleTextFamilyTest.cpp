// Every angle text of the program over angles whose rounding is hard: the
// carries into minutes and degrees at each precision, halves at the last
// printed decimal, negative zero and values a hair below zero, 180 and 360,
// both hemispheres. The table under tests/data/angles holds the texts the
// files have always carried; a change of any of them changes files.

#include "dxf/DXFMapWriter.h"
#include "epsg/model/AngleText.h"
#include "foundation/AngleUtils.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/converter/CoordConverter.h"
#include "output/PreplotReport.h"
#include "project/PlotOptions.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Variant.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Utils::AngleAxis;

// Decimal degrees.
std::vector<double> hardAngles()
{
    // 0.0 and -0.0 compare equal but are separate inputs: they print as 0 and -0 and so get
    // separate rows. Values past a full turn, such as 719.5 and 1000.5, record what each entry
    // point does with angles outside the usual range.
    std::vector<double> v = {0.0, -0.0, 0.0000001, -0.0000001, 1e-12, -1e-12, 0.5, -0.5, 52.5, -3.25,
                             33.0 + 52.0 / 60 + 10.0 / 3600, 151.2093, -33.8688, 89.99999999, 90.0, -90.0,
                             179.9999999999, 180.0, -180.0, 180.0000001, 270.25, 359.99999999, 360.0, -360.0,
                             719.5, 1000.5, 12.0 + 34.0 / 60 + 56.789 / 3600};
    // Seconds and minutes a half of the last decimal below 60, and halves at
    // that decimal, at every precision from 0 to 7.
    double half = 0.5;
    // half runs 0.5, 0.05 and so on down to 0.00000005. With 0.5 the first line below gives 52
    // degrees 59 minutes 59.5 seconds, which rounded to whole seconds carries through the minutes
    // to 53 degrees. Most of these values have no exact double, so they lie a hair to one side of
    // the half, and the order of the arithmetic here is part of the input.
    for (int decimals = 0; decimals <= 7; ++decimals, half /= 10) {
        for (const double sign : {1.0, -1.0}) {
            v.push_back(sign * (52.0 + 59.0 / 60 + (60.0 - half) / 3600));
            v.push_back(sign * (52.0 + (60.0 - half) / 60));
            v.push_back(sign * (3.0 + 15.0 / 60 + (12.0 + half) / 3600));
            v.push_back(sign * (3.0 + (15.0 + half) / 60));
            // Less than a minute, so degrees and minutes are both zero before rounding; for the
            // negative value no nonzero degree number is there to carry the sign.
            v.push_back(sign * (60.0 - half) / 3600);
        }
    }
    v.push_back(59.9999995 / 3600);
    v.push_back(-59.9999995 / 3600);
    // A half at the third decimal of the seconds, behind leading zeros: it shows as 0.004 or 0.005
    // at three decimals and vanishes at two.
    v.push_back(0.0045 / 3600);
    return v;
}

const char* axisName(AngleAxis axis)
{
    // These words become part of the row names in the stored table, so changing one leaves its
    // rows without a counterpart there.
    return axis == AngleAxis::Latitude ? "lat" : axis == AngleAxis::Longitude ? "lon" : "none";
}

constexpr AngleAxis AXES[] = {AngleAxis::Latitude, AngleAxis::Longitude, AngleAxis::None};

// Bytes outside printable ASCII as \xHH, so that the table is plain text.
std::string escaped(const std::string& text)
{
    std::string out;
    // The unsigned type matters where plain char is signed: a byte such as 0xB0 would turn
    // negative and print as FFFFFFB0 instead of B0.
    for (const unsigned char c : text) {
        // The backslash is escaped too, as \x5C, so a backslash in a text cannot be taken for the
        // start of an escape. Tabs and line feeds are escaped as well, which keeps them free to
        // separate the table's columns and rows.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    return out;
}

// Each entry point by name, from decimal degrees to its text.
std::vector<std::pair<std::string, std::function<std::string(double)>>> entryPoints()
{
    using Fn = std::function<std::string(double)>;
    std::vector<std::pair<std::string, Fn>> e;
    // The multiplication rounds, so a value near a half can land on its other side. Rows that go
    // through radians therefore need not agree with those that take degrees, and each is recorded
    // by itself.
    const auto rad = [](double degrees) { return degrees * DEG_TO_RAD; };
    for (const AngleAxis axis : AXES) {
        const std::string a = axisName(axis);
        for (const auto style : {Utils::AngleStyle::Marked, Utils::AngleStyle::Fields}) {
            const std::string s = style == Utils::AngleStyle::Marked ? "marked" : "fields";
            // The lambdas capture by value because they run in table(), long after the loop
            // variables and rad are gone. A capture by reference would dangle.
            e.emplace_back("formatDms " + a + " " + s, [=](double d) { return Utils::formatDms(d, axis, style); });
            e.emplace_back("dmsText " + a + " " + s, [=](double d) { return Utils::dmsText(d, axis, style); });
            e.emplace_back("radiansToDmsText " + a + " " + s,
                           [=](double d) { return Utils::radiansToDmsText(rad(d), axis, style); });
            e.emplace_back("formatDegMin " + a + " " + s,
                           [=](double d) { return Utils::formatDegMin(d, axis, style); });
            e.emplace_back("radiansToDegMinText " + a + " " + s,
                           [=](double d) { return Utils::radiansToDegMinText(rad(d), axis, style); });
        }
        for (int decimals = 0; decimals <= 6; ++decimals) {
            const std::string n = a + " " + std::to_string(decimals);
            e.emplace_back("roundedDms blank " + n, [=](double d) {
                return Utils::dmsPartsText(Utils::roundedDms(rad(d), axis, decimals), Utils::degreeDigits(axis),
                                           decimals, Utils::BLANK_MARKS);
            });
            e.emplace_back("roundedDms signs " + n, [=](double d) {
                return Utils::dmsPartsText(Utils::roundedDms(rad(d), axis, decimals), Utils::degreeDigits(axis),
                                           decimals, Utils::SIGN_MARKS);
            });
            // Unlike the rows around it, this one asks for three degree digits on each axis,
            // latitude included.
            e.emplace_back("roundedDegreesDms packed " + n, [=](double d) {
                return Utils::dmsPartsText(Utils::roundedDegreesDms(d, axis, decimals), 3, decimals,
                                           Utils::PACKED_MARKS);
            });
            e.emplace_back("putPackedDms " + n, [=](double d) {
                Utils::DmsUnits units;
                // A refusal is recorded as a text of its own, so the table also pins down which
                // angles the function turns away. units is read only after success.
                if (!Utils::roundedDmsUnits(rad(d), axis, decimals, units))
                    return std::string("declined");
                char buffer[Utils::DMS_UNITS_BUFFER];
                return std::string(buffer, Utils::putPackedDms(buffer, units, Utils::degreeDigits(axis), decimals));
            });
        }
        e.emplace_back("putPackedDmsOf " + a, [=](double d) {
            char buffer[Utils::DMS_UNITS_BUFFER];
            char* end = Utils::putPackedDmsOf(buffer, rad(d), axis);
            // A null end means that the angle was refused. Otherwise the text is the range from
            // buffer to end, so no terminating zero is needed.
            return end ? std::string(buffer, end) : std::string("declined");
        });
        e.emplace_back("degreesToDegMin " + a, [=](double d) {
            int deg = 0;
            double min = 0.0;
            char letter = ' ';
            Utils::degreesToDegMin(d, axis, deg, min, letter);
            char buffer[64];
            // Seventeen significant digits identify a double exactly, so even a change in the last
            // bit of the unrounded minutes shows up in the table.
            std::snprintf(buffer, sizeof buffer, "%d %.17g %c", deg, min, letter);
            return std::string(buffer);
        });
        e.emplace_back("formatDMSText " + a, [=](double d) { return Domain::EPSG::formatDMSText(d, axis); });
        e.emplace_back("formatDMText " + a, [=](double d) { return Domain::EPSG::formatDMText(d, axis); });
        e.emplace_back("formatDegreesText " + a, [=](double d) { return Domain::EPSG::formatDegreesText(d, axis); });
        e.emplace_back("formatHDMSText " + a, [=](double d) { return Domain::EPSG::formatHDMSText(d, axis); });
        e.emplace_back("formatHDMText " + a, [=](double d) { return Domain::EPSG::formatHDMText(d, axis); });
        e.emplace_back("formatHDText " + a, [=](double d) { return Domain::EPSG::formatHDText(d, axis); });
        e.emplace_back("CoordConverter::formatAngle " + a,
                       [=](double d) { return Domain::CoordConverter::formatAngle(rad(d), axis, 1); });
        e.emplace_back("DXFMapWriter::graticuleLabel " + a,
                       [=](double d) { return App::DXFMapWriter::graticuleLabel(rad(d), axis); });
    }
    e.emplace_back("formatDMSSignedText", [](double d) { return Domain::EPSG::formatDMSSignedText(d); });
    e.emplace_back("formatDMSignedText", [](double d) { return Domain::EPSG::formatDMSignedText(d); });
    e.emplace_back("bearingToDmsText", [=](double d) { return Utils::bearingToDmsText(rad(d)); });
    // The sign is printed as a field of its own because an int of zero degrees cannot carry a
    // minus, as with -0.5.
    e.emplace_back("degreesToDms", [](double d) {
        int deg = 0;
        int min = 0;
        double sec = 0.0;
        int sign = 0;
        Utils::degreesToDms(d, deg, min, sec, &sign);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%d %d %.17g %d", deg, min, sec, sign);
        return std::string(buffer);
    });
    for (const bool longitude : {false, true})
        for (const bool signs : {false, true})
            e.emplace_back(std::string("PreplotReport::dmsText ") + (longitude ? "lon" : "lat") +
                               (signs ? " signs" : " blank"),
                           [=](double d) { return Domain::PreplotReport::dmsText(rad(d), longitude, signs); });
    for (const bool minutes : {false, true})
        e.emplace_back(std::string("formatLatLon ") + (minutes ? "minutes" : "seconds"), [=](double d) {
            std::string lat;
            std::string lon;
            // The same angle goes in as latitude and as longitude, so one row holds both texts,
            // and latitudes beyond 90 degrees occur as well.
            Domain::formatLatLon(rad(d), rad(d), minutes, lat, lon);
            return lat + " | " + lon;
        });
    using namespace Domain::Px11;
    for (const int type : {DT_DEGREE_HEMISPHERE, DT_DEGREE_MINUTE, DT_DEGREE_MINUTE_HEMISPHERE, DT_DEGREE_MINUTE_SECOND,
                           DT_DEGREE_MINUTE_SECOND_HEMISPHERE, DT_HEMISPHERE_DEGREE, DT_HEMISPHERE_DEGREE_MINUTE,
                           DT_HEMISPHERE_DEGREE_MINUTE_SECOND})
        for (const int axis : {0, 1, 2})
            e.emplace_back("Variant " + std::to_string(type) + " axis " + std::to_string(axis), [=](double d) {
                // The type's numeric value is in the row name, so renumbering a constant loses its
                // rows. The text is copied into a string while the temporary Variant still exists.
                return std::string(Domain::Px11::Variant(d, type, axis).getText());
            });
    return e;
}

// Builds one row per entry point and angle: name, tab, input, tab, escaped text, line feed. The
// order of both lists fixes the order of the rows, and the test first compares the whole result
// byte for byte.
std::string table()
{
    std::string out;
    const std::vector<double> angles = hardAngles();
    for (const auto& [name, text] : entryPoints()) {
        for (const double d : angles) {
            char input[40];
            // Distinct doubles print differently at this precision, so name and input together
            // identify a row even for angles that differ by a hair.
            std::snprintf(input, sizeof input, "%.17g", d);
            out += name + "\t" + input + "\t" + escaped(text(d)) + "\n";
        }
    }
    return out;
}

TEST(AngleTextFamily, EveryEntryPointKeepsItsTexts)
{
    const std::string expected = TestSupport::bytesOf(TestSupport::testDataDir() + "/angles/angle_texts.txt");
    // Stops at once when there is nothing to compare with; otherwise each row would be reported as
    // having no line.
    ASSERT_FALSE(expected.empty());
    const std::string actual = table();
    if (actual == expected)
        return;
    // The differing lines, each with the one it replaces.
    std::map<std::string, std::string> want;
    std::size_t pos = 0;
    while (pos < expected.size()) {
        const std::size_t end = expected.find('\n', pos);
        const std::string line = expected.substr(pos, end - pos);
        // The key is name and input with the tab between them, hence the search for the last tab.
        // Escaping guarantees that the text behind it holds none.
        want[line.substr(0, line.rfind('\t'))] = line.substr(line.rfind('\t') + 1);
        // The stored file may end without a line feed: end is then npos, substr takes the rest,
        // and the position is set to the end to finish the loop.
        pos = end == std::string::npos ? expected.size() : end + 1;
    }
    int shown = 0;
    pos = 0;
    // Rows are looked up by key and not by position, so one inserted row does not make all later
    // ones differ. The listing ends after 40 differences.
    while (pos < actual.size() && shown < 40) {
        const std::size_t end = actual.find('\n', pos);
        const std::string line = actual.substr(pos, end - pos);
        const std::string key = line.substr(0, line.rfind('\t'));
        const std::string got = line.substr(line.rfind('\t') + 1);
        const auto it = want.find(key);
        if (it == want.end() || it->second != got) {
            ADD_FAILURE() << key << ": " << (it == want.end() ? "<no line>" : it->second) << " became " << got;
            ++shown;
        }
        // No check for npos is needed here, since table() ends each row with a line feed.
        pos = end + 1;
    }
    // The loop visits only rows produced now. A row that just the stored table holds is not listed
    // above, but on its own it makes the two lengths differ.
    EXPECT_EQ(actual.size(), expected.size());
}

}  // namespace

/*
 * Tests how a stored value is judged against EPSG data when the record may come from another
 * dataset version than the reference database. The checker finds the key's history rows, picks the
 * value valid at the record's version or falls back to the caller's reference value, then reports
 * the match and hands back the value it used. Small injected rows cover the selection rules first.
 * The built-in history is then checked for content, pairing and order, as is the list of dataset
 * versions.
 */
#include "epsg/values/EPSG_ValueChecker.h"
#include "epsg/model/FullVersion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace Domain::EPSG {
namespace {

constexpr std::string_view crsTable = "epsg_coordinatereferencesystem";
constexpr std::string_view datumTable = "epsg_datum";
constexpr std::string_view parameterValueTable = "epsg_coordoperationparamvalue";

// One key changed from A to B between 8.5 and 8.6; one key recorded twice
// at the same version; a datum date stored as a year.
constexpr ValueBaseline injected[] = {
    {crsTable, "coord_ref_sys_name", 100, 0, 0, "8.5", "A"},
    {crsTable, "coord_ref_sys_name", 100, 0, 0, "8.6", "B"},
    {crsTable, "coord_ref_sys_name", 200, 0, 0, "9.0", "C"},
    {crsTable, "coord_ref_sys_name", 200, 0, 0, "9.1", "D"},
    {crsTable, "coord_ref_sys_name", 200, 0, 0, "9.1", "E"},
    {crsTable, "coord_ref_sys_name", 200, 0, 0, "9.2", "F"},
    {datumTable, "publication_date", 300, 0, 0, "8.5", "1993"},
    {datumTable, "publication_date", 300, 0, 0, "8.6", "1993-05"},
    {crsTable, "coord_ref_sys_name", 400, 0, 0, "10.003", "Old"},
    {crsTable, "coord_ref_sys_name", 400, 0, 0, "11.002", "Renamed"},
};

// The first two fields are the version of the reference database and that of the record under
// test; the outcome depends on how both lie relative to the history rows.
struct Case {
    std::string datasetVersion;
    std::string recordVersion;
    int code;
    std::string actual;
    std::string expected;  // the value judged against
    EPSGValueMatch match;
};

// A row holds from its version until the next one, so 8.5.3 still takes A from 8.5. Versions are
// compared by number: as text, 10.0 would sort before 8.6 and pick A instead of the reference. A
// record older than all rows takes the first row's value.
TEST(EPSG_ValueCheckerTest, PicksTheValueOfTheRecordsVersion) {
    const std::string reference = "REF";  // the compared database's value
    // With reference 10.076 and record 10.091, the last row in force for code 400 is 10.003, older
    // than the reference, so REF is expected. A mismatch is then reported as NewerThanReference,
    // since the record may hold a change the reference does not know. Without any history, as for
    // 999, the same situation is a plain difference.
    const Case cases[] = {
        {"12.047", "8.5", 100, "A", "A", EPSGValueMatch::Equal},
        {"12.047", "8.6", 100, "B", "B", EPSGValueMatch::Equal},
        // After the last known change the reference value is the better knowledge.
        {"12.047", "9.0", 100, "B", "REF", EPSGValueMatch::Differs},
        {"12.047", "8.0", 100, "A", "A", EPSGValueMatch::Equal},        // older than every row
        {"12.047", "8.5.3", 100, "B", "A", EPSGValueMatch::Differs},
        {"12.047", "10.0", 100, "REF", "REF", EPSGValueMatch::Equal},   // later than the last row
        {"12.047", "12.047", 100, "A", "REF", EPSGValueMatch::Differs},
        {"12.047", "", 100, "REF", "REF", EPSGValueMatch::Equal},
        {"", "8.5", 100, "REF", "REF", EPSGValueMatch::Equal},
        {"USER", "8.5", 100, "REF", "REF", EPSGValueMatch::Equal},      // counts 0.0.0
        {"12.047", "abc", 100, "A", "A", EPSGValueMatch::Equal},        // counts 0.0.0
        {"12.047", "9.1", 200, "E", "E", EPSGValueMatch::Equal},        // the later of two equal versions
        {"12.047", "8.5", 999, "REF", "REF", EPSGValueMatch::Equal},    // no history
        {"12.047", "8.5", 100, "a", "A", EPSGValueMatch::Equal},        // case does not count
        {"12.047", "8.5", 100, " A", "A", EPSGValueMatch::Differs},     // blanks do
        // The reference database is older than the record's dataset.
        {"10.076", "12.047", 400, "Renamed", "Renamed", EPSGValueMatch::Equal},
        {"10.076", "12.047", 400, "Old", "Renamed", EPSGValueMatch::Differs},
        {"10.076", "10.091", 400, "REF", "REF", EPSGValueMatch::Equal},
        {"10.076", "10.091", 400, "Other", "REF", EPSGValueMatch::NewerThanReference},
        {"10.076", "12.047", 100, "Other", "REF", EPSGValueMatch::NewerThanReference},
        {"10.076", "12.047", 999, "Other", "REF", EPSGValueMatch::Differs},  // no history at all
        // Between the last row and the reference the reference value holds.
        {"12.047", "11.029", 400, "Renamed", "REF", EPSGValueMatch::Differs},
    };
    for (const Case& c : cases) {
        // The reference version belongs to the checker and the record version to the call, so each
        // case needs its own checker.
        const EPSG_ValueChecker checker(c.datasetVersion, injected);
        // Receives the value judged against; starting empty in each round keeps one case's result
        // from passing as the next one's.
        std::string expected;
        const EPSGValueMatch match =
            checker.isEPSGValue(c.recordVersion, crsTable, "coord_ref_sys_name", c.code, c.actual, reference, expected);
        EXPECT_EQ(expected, c.expected) << c.datasetVersion << " / " << c.recordVersion << " / " << c.code;
        EXPECT_EQ(match, c.match) << c.datasetVersion << " / " << c.recordVersion << " / " << c.code;
    }
}

// History dates may lack month and day and use dashes. Before comparing, 1993 becomes 1993:01:01
// and 1993-05 becomes 1993:05:01.
TEST(EPSG_ValueCheckerTest, DatumDatesAreCompletedToTheFileForm) {
    const EPSG_ValueChecker checker("12.047", injected);
    std::string expected;
    EXPECT_EQ(checker.isEPSGValue("8.5", datumTable, "publication_date", 300, "1993:01:01", "", expected),
              EPSGValueMatch::Equal);
    EXPECT_EQ(expected, "1993:01:01");
    EXPECT_EQ(checker.isEPSGValue("8.6", datumTable, "publication_date", 300, "1993:05:01", "", expected),
              EPSGValueMatch::Equal);
    // The default is the caller's own text and is not converted.
    EXPECT_EQ(checker.isEPSGValue("12.047", datumTable, "publication_date", 300, "2001:01:01", "2001-01-01",
                                  expected),
              EPSGValueMatch::Differs);
    // Version 12.047 lies after the last row, so the caller's text is used as given, and colons
    // against dashes count as a difference.
    EXPECT_EQ(expected, "2001-01-01");
}

TEST(EPSG_ValueCheckerTest, ShippedHistory) {
    // Built without a table of rows, the checker uses the history shipped with the program.
    const EPSG_ValueChecker checker("12.047");
    // Joins version and value into one string, so a failing comparison prints readable rows.
    const auto texts = [](const std::vector<VersionValue>& rows) {
        std::vector<std::string> out;
        for (const VersionValue& row : rows)
            out.push_back(std::string(row.version) + "=" + std::string(row.value));
        return out;
    };
    EXPECT_EQ(texts(checker.collectVersionValues(crsTable, "coord_ref_sys_name", 4723, 0, 0)),
              (std::vector<std::string>{"8.1=Grand Cayman 1959", "8.2=GCGD59"}));
    EXPECT_EQ(texts(checker.collectVersionValues(datumTable, "publication_date", 6326, 0, 0)),
              (std::vector<std::string>{"8.5=1984-01-01", "8.6=", "9.9.1=", "10.003=1993-01-01", "10.003=1993-01-01",
                                        "10.011="}));
    // Parameter values: parameter first, then operation and method.
    EXPECT_EQ(texts(checker.collectVersionValues(parameterValueTable, "parameter_value", 8821, 19937, 9816)),
              (std::vector<std::string>{"8.2=38.81973", "8.3=36.5964"}));
    // The same three codes in another order find nothing, so the argument order matters to
    // callers.
    EXPECT_TRUE(checker.collectVersionValues(parameterValueTable, "parameter_value", 19937, 9816, 8821).empty());
    // Zero is not a wildcard: a parameter value needs its operation and method codes to be found.
    EXPECT_TRUE(checker.collectVersionValues(parameterValueTable, "parameter_value", 8821, 0, 0).empty());
    // A table without recorded changes, a field without any, and a table name in the wrong case
    // each give an empty list instead of an error.
    EXPECT_TRUE(checker.collectVersionValues("epsg_ellipsoid", "ellipsoid_name", 7030, 0, 0).empty());
    EXPECT_TRUE(checker.collectVersionValues(datumTable, "realization_epoch", 6326, 0, 0).empty());
    EXPECT_TRUE(checker.collectVersionValues("EPSG_DATUM", "publication_date", 6326, 0, 0).empty());
    // Other tables compare the code alone.
    EXPECT_EQ(checker.collectVersionValues(crsTable, "coord_ref_sys_name", 4723, 5, 6).size(), 2u);
    EXPECT_EQ(checker.collectVersionValues(crsTable, "datum_code", 2800, 0, 0).size(), 4u);

    std::string expected;
    const std::string name = "coord_ref_sys_name";
    // 7.9 is older than the first row at 8.1, so that row's name applies.
    EXPECT_EQ(checker.isEPSGValue("7.9", crsTable, name, 4723, "Grand Cayman 1959", "GCGD59", expected),
              EPSGValueMatch::Equal);
    // 8.1.2 lies between the rows at 8.1 and 8.2, so the old name is still right although the
    // reference already has the new one.
    EXPECT_EQ(checker.isEPSGValue("8.1.2", crsTable, name, 4723, "Grand Cayman 1959", "GCGD59", expected),
              EPSGValueMatch::Equal);
    EXPECT_EQ(checker.isEPSGValue("8.2", crsTable, name, 4723, "Grand Cayman 1959", "GCGD59", expected),
              EPSGValueMatch::Differs);
    EXPECT_EQ(expected, "GCGD59");
    // An empty text is a real history value here: at 9.0 the row from 8.6 applies, and empty
    // equals empty.
    EXPECT_EQ(checker.isEPSGValue("9.0", datumTable, "publication_date", 6326, "", "", expected),
              EPSGValueMatch::Equal);
    EXPECT_EQ(checker.isEPSGValue("10.003", datumTable, "publication_date", 6326, "1993:01:01", "", expected),
              EPSGValueMatch::Equal);
    // The operation and method codes come after the output argument, while the parameter code
    // stands in the usual place.
    EXPECT_EQ(checker.isEPSGValue("8.2.5", parameterValueTable, "parameter_value", 8821, "38.81973", "36.5964",
                                  expected, 19937, 9816),
              EPSGValueMatch::Equal);
    // No tolerance is applied to numbers: leaving off the last digit of 38.81973 is already a
    // difference.
    EXPECT_EQ(checker.isEPSGValue("8.2.5", parameterValueTable, "parameter_value", 8821, "38.8197", "36.5964",
                                  expected, 19937, 9816),
              EPSGValueMatch::Differs);
    // datum_code of CRS 2800: empty, then 6152 from 10.066, empty again from 10.081.
    struct At {
        std::string version;
        std::string value;
    };
    // The versions lie on and between the rows. At 10.079 the value from 10.066 still holds, and
    // at 10.081 the last row's empty value applies, not the reference.
    for (const At& at : {At{"9.0", ""}, At{"10.047", ""}, At{"10.066", "6152"}, At{"10.079", "6152"},
                         At{"10.081", ""}}) {
        // The returned match is ignored; the value written to expected is what counts. The
        // reference 4326 occurs in no row, so it would reveal a wrong fallback.
        checker.isEPSGValue(at.version, crsTable, "datum_code", 2800, "", "4326", expected);
        EXPECT_EQ(expected, at.value) << at.version;
    }
}

// The shipped rows come in twos, the value before a change and the value after it. A version that
// ends one pair can start the next, which is how a key can list the same version twice.
TEST(EPSG_ValueCheckerTest, ShippedHistoryComesInPairs) {
    // An odd count would make the access to i + 1 run past the end, so the test stops here in that
    // case.
    ASSERT_EQ(valueBaselineTable.size() % 2, 0u);
    for (std::size_t i = 0; i < valueBaselineTable.size(); i += 2) {
        const ValueBaseline& older = valueBaselineTable[i];
        const ValueBaseline& newer = valueBaselineTable[i + 1];
        EXPECT_EQ(older.table, newer.table) << i;
        EXPECT_EQ(older.field, newer.field) << i;
        EXPECT_EQ(older.code, newer.code) << i;
        // Versions are compared as FullVersion because text order would place 10.003 before 9.9.1.
        EXPECT_LT(FullVersion(std::string(older.version)), FullVersion(std::string(newer.version))) << i;
    }
    // Pinning both ends shows rows lost or added at the start or end of the table, which the pair
    // checks would not notice.
    const ValueBaseline& first = valueBaselineTable.front();
    EXPECT_EQ(first.code, 3576);
    EXPECT_EQ(first.version, "8.1");
    EXPECT_EQ(first.value, "4462");
    const ValueBaseline& last = valueBaselineTable.back();
    EXPECT_EQ(last.code, 6765);
    EXPECT_EQ(last.version, "12.047");
}

// The list follows the order of publication, so a position in it cannot be found by comparing
// version numbers.
TEST(EPSG_ValueCheckerTest, DatasetVersionsInReleaseOrder) {
    const std::vector<std::string> versions = EPSG_ValueChecker::datasetVersions();
    ASSERT_EQ(versions.size(), 377u);
    EXPECT_EQ(versions.front() + " to " + versions.back(), "1.0 to 12.047");
    // Gives the position of a version, or the size of the list if it is absent; the check on
    // 12.048 relies on that.
    const auto at = [&](const std::string& text) {
        return std::find(versions.begin(), versions.end(), text) - versions.begin();
    };
    EXPECT_LT(at("6.02"), at("5.3"));  // release order, not version order
    EXPECT_EQ(at("5.0"), at("4.5") + 1);
    // A distance of 3 means two other releases lie between 7.4.8 and 7.5.0.1.
    EXPECT_EQ(at("7.5.0.1"), at("7.4.8") + 3);
    EXPECT_EQ(at("12.048"), static_cast<long>(versions.size()));
}

}  // namespace
}  // namespace Domain::EPSG

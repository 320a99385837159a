#include "epsg/identify/CRSIdentifier.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Domain::EPSG {
namespace {

constexpr double wgs84InvF = 298.257223563;
constexpr double grs80InvF = 298.257222101;

struct Case {
    std::string name;
    double a;
    double invF;
    bool loose;
    int expectedCode;  // 0: nothing fits
};

class CRSIdentifierTest : public ::testing::Test {
protected:
    CRSIdentifier identifier;
};

TEST_F(CRSIdentifierTest, IdentifiesByStrippedNameAndEllipsoid) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"WGS 84", 6378137.0, wgs84InvF, false, 4326},
        {"WGS-84", 6378137.0, wgs84InvF, false, 4326},
        {"WGS_84", 6378137.0, wgs84InvF, false, 4326},
        {"WGS/84", 6378137.0, wgs84InvF, false, 4326},
        {"wgs 84", 6378137.0, wgs84InvF, false, 0},  // letter case counts
        {"WGS\t84", 6378137.0, wgs84InvF, false, 0},  // tabs are not stripped
        {"", 6378137.0, wgs84InvF, false, 0},
        {" -/_ ", 6378137.0, wgs84InvF, false, 0},
        {"WGS 84", nan, wgs84InvF, false, 0},
        {"WGS 84", 6378137.0, nan, true, 0},
        // Aliases, including a datum name that leads to its CRS.
        {"Pulkovo 42", 6378245.0, 298.3, false, 4284},
        {"Pulkovo 1942", 6378245.0, 298.3, false, 4284},
        {"Jamaica 1969", 6378206.4, 294.978698213898, false, 4242},
        {"Camacupa", 6378249.145, 293.465, false, 4220},
        {"Ain el Abd", 6378388.0, 297.0, false, 4204},
        // Aliases brought in line with renamed CRSs.
        {"Ain Al Abd", 6378388.0, 297.0, false, 4204},
        {"OSGB 36", 6377563.396, 299.3249646, false, 4277},
        {"OSGB36", 6377563.396, 299.3249646, false, 4277},
        {"Belge 72", 6378388.0, 297.0, false, 4313},
        // New Zealand names fit either New Zealand row by its ellipsoid.
        {"NZMG", 6378388.0, 297.0, false, 4272},
        {"New Zealand", 6378388.0, 297.0, false, 4272},
        {"NZMG", 6378137.0, grs80InvF, false, 4167},
        {"New Zealand", 6378137.0, grs80InvF, false, 4167},
        {"nzmg", 6378388.0, 297.0, false, 0},
        // Tolerances: 1e-6 strict, 1e-5 loose on 1/f; 0.01 on a.
        {"NAD 83", 6378137.0, 298.25722, false, 0},
        {"NAD 83", 6378137.0, 298.25722, true, 4269},
        {"WGS 84", 6378137.0, grs80InvF, false, 0},
        {"WGS 84", 6378137.0, grs80InvF, true, 4326},
        {"WGS 84", 6378137.01, wgs84InvF, false, 4326},
        {"WGS 84", 6378137.02, wgs84InvF, false, 0},
        // Foot rows hold the axis in feet: the metre value finds none.
        {"Trinidad 1903", 20926348.0, 294.260676369261, false, 4302},
        {"Trinidad 1903", 6378293.645, 294.260676369261, false, 0},
        // Rows newer than the generating dataset match nothing.
        {"ETRF2020", 6378137.0, grs80InvF, true, 0},
    };
    for (const Case& c : cases) {
        const CRS_Summary result = identifier.identify(c.name, c.a, c.invF, c.loose);
        EXPECT_EQ(result.crsCode, c.expectedCode) << '"' << c.name << "\" " << c.a << ' ' << c.invF;
    }
}

// The datum names of the ESRI dialect and of GDAL's WKT 1, which lead to
// no CRS name: compared without the word "datum", blanks, underscores and
// letter case, with the ellipsoid.
TEST_F(CRSIdentifierTest, IdentifiesByDatumNameAndEllipsoid) {
    const struct {
        const char* datum;
        double a;
        double invF;
        int expectedCode;
    } cases[] = {
        {"European_1950", 6378388.0, 297.0, 4230},
        {"European_Datum_1950", 6378388.0, 297.0, 4230},
        {"European Datum 1950", 6378388.0, 297.0, 4230},
        {"North_American_1927", 6378206.4, 294.978698213898, 4267},
        {"European_1950", 6378137.0, wgs84InvF, 0},  // another ellipsoid
        {"Unknown_based_on_International_1924_Hayford_1909_1910", 6378388.0, 297.0, 0},
        {"Datum", 6378388.0, 297.0, 0},
        {"", 6378388.0, 297.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datum);
        EXPECT_EQ(identifier.identifyByDatum(c.datum, c.a, c.invF).crsCode, c.expectedCode);
    }
}

TEST_F(CRSIdentifierTest, ResultIsTheWholeRowOrEmpty) {
    const CRS_Summary found = identifier.identify("Pulkovo 42", 6378245.0, 298.3, false);
    EXPECT_EQ(found.crsName, "Pulkovo 1942");
    EXPECT_EQ(found.datumCode, 6284);
    EXPECT_EQ(found.datumName, "Pulkovo 1942");
    EXPECT_EQ(found.ellipsoidCode, 7024);
    EXPECT_EQ(found.ellipsoidName, "Krassowsky 1940");
    EXPECT_EQ(found.semiMajorAxis, 6378245.0);
    EXPECT_EQ(found.inverseFlattening, 298.3);
    EXPECT_FALSE(found.publicationDate.empty());

    const CRS_Summary none = identifier.identify("Nowhere", 6378245.0, 298.3, false);
    EXPECT_EQ(none.crsCode, 0);
    EXPECT_TRUE(none.crsName.empty());
    EXPECT_TRUE(none.datumName.empty());
    EXPECT_TRUE(none.realizationEpoch.empty());
    EXPECT_TRUE(none.publicationDate.empty());
    EXPECT_TRUE(none.ellipsoidName.empty());
}

TEST_F(CRSIdentifierTest, CallsDoNotInfluenceEachOther) {
    std::string name = "OSGB 36";
    const int first = identifier.identify(name, 6377563.396, 299.3249646, false).crsCode;
    EXPECT_EQ(name, "OSGB 36");
    identifier.identify("Pulkovo 42", 6378245.0, 298.3, false);
    identifier.identify("Nowhere", 1.0, 2.0, true);
    EXPECT_EQ(identifier.identify(name, 6377563.396, 299.3249646, false).crsCode, first);
}

// Every row of the table is found again from its own name and ellipsoid.
TEST_F(CRSIdentifierTest, EveryPopulatedRowIdentifiesItself) {
    for (const CRS_Summary& row : crsSummaryTable) {
        if (row.semiMajorAxis == 0.0)
            continue;
        const std::string name(row.crsName);
        EXPECT_EQ(identifier.identify(name, row.semiMajorAxis, row.inverseFlattening, false).crsCode, row.crsCode)
            << name;
    }
}

}  // namespace
}  // namespace Domain::EPSG

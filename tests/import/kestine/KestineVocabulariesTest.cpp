/*
 * Checks how the words stored in a Kestine project file become the integers of the target project.
 * The importer's decode() and the EnumStringCast it can be compared with are called directly,
 * without a file. The last test goes through a whole import instead: it writes a small file into a
 * Workspace, imports it and reads the numbers from the target.
 */
#include "import/kestine/EnumStringCast.h"
#include "import/kestine/KestineProjectImporter.h"

#include "KestineTestSupport.h"

#include <gtest/gtest.h>

namespace KestineVocabularyTest {

using V = App::KestineVocabulary;

TEST(KestineVocabularies, DecodeWordsExactly)
{
    struct Case {
        V vocabulary;
        const char* text;
        std::int32_t value;
    };
    // The number belongs to the vocabulary, not to the word: "Manual" is 2 for LineNumberingMode
    // and 1 for the other five listed. A word that is not matched gives the same number as the
    // default, so a 0 row alone does not show that its word is known.
    const Case cases[] = {
        {V::BinGridDefinitionSource, "Manual", 1},
        {V::BinGridExtentMode, "Manual", 1},
        {V::CoastlineLimitsMode, "Manual", 1},
        {V::SailLineSeparationMode, "Manual", 1},
        {V::BinWidCalcMode, "Manual", 1},
        {V::LineNumberingMode, "Manual", 2},
        {V::BinWidCalcMode, "manual", 0},         // letter case counts
        {V::BinWidCalcMode, "Manual ", 0},        // so do blanks
        {V::CMPForLineNumbering, "high", 1},      // the default is Low
        {V::CMPForLineNumbering, "High", 0},
        {V::BinGridOriginLocation, "BinCorner", 0},
        {V::BinGridOriginLocation, "Bin Centre", 0},
        {V::BinGridOriginLocation, "BinCentre", 1},
        {V::LineNumberingMode, "Nearest Bin", 3},
        {V::LineNumberingMode, "NearestBin", 0},
        {V::LineNumberingMode, "CmpLineLowHigh", 1},
        {V::LineNumberingMode, "Undefined", 0},
        {V::CoordSystemType, "Geographic Coordinates", 0},
        {V::CoordSystemType, "None", 1},
        {V::ImageResolution, "", 0},
        {V::ImageResolution, "MediumRes", 1},
        {V::ImageResolution, "HighRes", 2},
        {V::PolygonAlignment, "BinCentre", 1},
        {V::PolygonAlignment, "centre", 0},
        {V::SegmentBorderCalculationType, "NearestOppositeNode", 1},
    };
    const App::KestineProjectImporter importer;
    for (const Case& c : cases)
        EXPECT_EQ(importer.decode(c.vocabulary, c.text), c.value) << c.text;
}

TEST(KestineVocabularies, FirstWordOfAValueStays)
{
    enum class Colour { Red, Green };
    EnumStringCast<Colour> cast;
    cast.setDefault(Colour::Green, "Green");
    cast.add(Colour::Red, "Red");
    // Red already has its word, so this second one is not stored: "Crimson" then falls to the
    // default, Green, and the single entry left is Red's.
    cast.add(Colour::Red, "Crimson");
    EXPECT_EQ(cast.toEnum("Red"), Colour::Red);
    EXPECT_EQ(cast.toEnum("Crimson"), Colour::Green);
    EXPECT_EQ(cast.entries().size(), 1u);
}

// Absent keys decode their documented default words; a stored empty text
// is not absent.
TEST(KestineVocabularies, AbsentAndEmptyKeys)
{
    struct Case {
        const char* label;
        const char* general;
        std::int32_t polygonAlignment;
        std::int32_t originCoordsType;
        std::int32_t cmp;
        std::int32_t numbering;
    };
    // For OBN an absent PolygonAlignment gives 1 but an unknown word gives 0, so the survey type
    // supplies a default only when the key is missing.
    const Case cases[] = {
        {"all absent, 3D", "SurveyType=0\n", 0, 1, 1, 0},
        {"all absent, OBN", "SurveyType=2\n", 1, 1, 1, 0},
        {"unknown words, OBN", "SurveyType=2\nPolygonAlignment=x\nBinningGridOriginSourceType=x\n", 0, 1, 1, 0},
        {"stored empty", "PolygonAlignment=\nCMPForLineNumbering=\nLineNumbering=\n", 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KestineTest::Workspace ws;
        const std::string ppf = ws.write("v.ppf", std::string("[General]\n") + c.general +
                                                       "[Coastline]\nCoastlineResolution=\n");
        // Starts at 2 so that the 0 checked below proves the import wrote the field from the
        // stored empty text.
        ws.target.map.coastline_resolution = 2;
        App::KestineProjectImporter importer;
        ASSERT_TRUE(importer.importProject(ppf, ws.target));
        EXPECT_EQ(ws.target.bin_grid.polygon_alignment, c.polygonAlignment);
        EXPECT_EQ(ws.target.bin_grid.origin_coords_type, c.originCoordsType);
        EXPECT_EQ(ws.target.line_name.cmp_for_line_numbering, c.cmp);
        EXPECT_EQ(ws.target.line_name.numbering_mode, c.numbering);
        EXPECT_EQ(ws.target.bin_grid.definition_source, 0);
        EXPECT_EQ(ws.target.map.coastline_resolution, 0);
    }
}

}  // namespace KestineVocabularyTest

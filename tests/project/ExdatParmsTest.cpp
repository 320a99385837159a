/*
 * Saves data-file descriptions to an ini section and checks the outcome at two levels. The raw
 * bytes of the file show the markers, the caret form of a tab and the key order, and a separate
 * ini reader then shows that the values come back. Further cases cover the coordinate type test
 * and a save to a path that cannot exist, which has to return without harm to the file in its way.
 */
#include "project/ExdatParms.h"

#include "foundation/IniSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ExdatParms, CoordinateTypesAreOneAndTwo)
{
    for (int type : {-1, 0, 3, 4})
        EXPECT_FALSE(Domain::isCoordinateType(type)) << type;
    EXPECT_TRUE(Domain::isCoordinateType(1));
    EXPECT_TRUE(Domain::isCoordinateType(2));
}

TEST(ExdatParms, SavedSectionKeepsBlanksAndWritesTabsAsCaret)
{
    TestSupport::TempFolder tmp;
    const std::string path = tmp.path("exdat.ini");
    Domain::ExdatParms p;
    p.Type = 2;
    // The blank at each end matters: it survives in the file because the text is stored between <<
    // and >>.
    p.DataFilePath = " /data/lines.txt ";
    p.Format = "nnnn ppppp xxxxxxx yyyyyyy";
    p.Delimited = true;
    p.Delimiter = "\t";
    p.StartRecord = 3;
    p.ColonAsDelimiter = true;
    p.PolylineEndpointsOnly = false;
    p.Decimals = 4;
    p.WithLineNames = true;
    Domain::saveExdatParms(path, "POLY", p);

    const std::string text = TestSupport::bytesOf(path);
    EXPECT_NE(text.find("Delimiter=<<^t>>"), std::string::npos) << text;
    EXPECT_NE(text.find("DataFilePath=<< /data/lines.txt >>"), std::string::npos) << text;
    // Decimals and WithLineNames were given values above, so their absence shows that the save
    // leaves these fields out.
    for (const char* unsaved : {"Decimals", "WithLineNames", "WithPointNumbers"})
        EXPECT_EQ(text.find(unsaved), std::string::npos) << unsaved;
    // The keys come in their order.
    const char* keys[] = {"Type=",          "DataFilePath=",     "Format=",          "Delimited=",
                          "Delimiter=",     "StartRecord=",      "PolylineEndpointsOnly=", "ColonAsDelimiter=",
                          "SHPDBLineNameField=", "SHPDBFSPField=", "SHPDBLSPField=",  "SHPDBSPField="};
    std::size_t at = 0;
    for (const char* key : keys) {
        // The search resumes at the previous key, so a key that stands earlier than its place in
        // the list is not found and the test stops.
        const std::size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }

    App::IniSettings ini(path, true);
    EXPECT_EQ(ini.readInteger("POLY", "Type", 0), 2);
    EXPECT_EQ(ini.readString("POLY", "Format", "", true), p.Format);
    EXPECT_EQ(ini.readInteger("POLY", "StartRecord", 0), 3);
    EXPECT_TRUE(ini.readBool("POLY", "ColonAsDelimiter", false));
    EXPECT_FALSE(ini.readBool("POLY", "PolylineEndpointsOnly", true));
    // This field was not set above, so LSP is the description's own default, written like a set
    // value.
    EXPECT_EQ(ini.readString("POLY", "SHPDBLSPField", "", true), "LSP");

    // Saving again to the same section replaces the delimiter, and the blank after the comma is
    // kept inside the markers.
    p.Delimiter = ", ";
    Domain::saveExdatParms(path, "POLY", p);
    EXPECT_NE(TestSupport::bytesOf(path).find("Delimiter=<<, >>"), std::string::npos);
}

TEST(ExdatParms, UnwritableFileIsLeftAlone)
{
    TestSupport::TempFolder tmp;
    const std::string blocker = tmp.file("blocker", "x");
    // A path below a plain file can be neither opened nor created.
    Domain::saveExdatParms(blocker + "/sub/exdat.ini", "POLY", Domain::ExdatParms());
    EXPECT_EQ(TestSupport::bytesOf(blocker), "x");
}

}  // namespace

/*
 * Shifts points through a grid file that the operation names, in both directions, and compares the
 * results with PROJ; files that cannot be used must be refused with a definite message.
 * ntv2Operation builds an operation carrying the file name, while DataFolder or the test itself
 * puts the file in an NTv2 folder inside a temporary data folder. That data folder is the third
 * argument of create, so the file has to be in place before the transformation is created.
 */
#include "geodesy/transformations/NTv2_CoordinateTransformation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "geodesy/support/GridShiftTestSupport.h"
#include "geodesy/support/NTv2TestGrids.h"
#include "geodesy/support/TransformationTestSupport.h"

namespace {

using namespace TransformationTest;
using GridShiftTest::TempFolder;

// An NTv2 operation between two geographic CRSs naming the file.
CoordOp* ntv2Operation(EntityStore& store, const std::string& fileName, int valueCount = 1)
{
    Datum* from = store.geodeticDatum("From datum", INTERNATIONAL_1924);
    Datum* to = store.geodeticDatum("To datum", GRS80);
    std::vector<Param> params;
    // The numeric value and unit are only fillers, since the method works from a file. A
    // valueCount of 2 produces one value more than the method accepts, for the refusal test.
    for (int i = 0; i < valueCount; ++i)
        params.push_back({8656, 0.0, 0});
    CoordOp* op = store.operation(1234, "From to To (NTv2)", 9615, "NTv2",
                                  store.geographicCRS(4001, "From", from),
                                  store.geographicCRS(4002, "To", to), params);
    // The parameter list has no place for a file name, so it is set on the stored values
    // afterwards, before the operation is used to create a transformation.
    for (auto* value : op->parameterValues)
        value->fileRef = fileName;
    return op;
}

// A data folder with the generated tree in its NTv2 folder.
struct DataFolder {
    TempFolder folder;
    DataFolder()
    {
        GridShiftTest::writeIn(folder, "NTv2/tree.gsb",
                               GridShiftTest::binaryNTv2(GridShiftTest::treeFile()));
    }
    // This is the root of the data folder, without NTv2: the transformation adds that part itself.
    std::string str() const { return folder.str(); }
    std::string ntv2(const std::string& name) const { return folder.path("NTv2/" + name); }
};

}  // namespace

// PROJ's shifts of the generated tree (cct -d 14 +proj=hgridshift).
TEST(NTv2Transformation, ShiftsThroughTheOperationsFileBothWays)
{
    DataFolder data;
    EntityStore store;
    CoordOp* op = ntv2Operation(store, "tree.gsb");
    auto forward = create(op, false, data.str());
    auto reversed = create(op, true, data.str());
    ASSERT_TRUE(forward && reversed);
    EXPECT_TRUE(forward->parameterMap().size() <= 1);
    // static_cast makes no run-time check, so this line relies on create returning this class for
    // method 9615.
    EXPECT_EQ(static_cast<Domain::EPSG::NTv2_CoordinateTransformation&>(*forward).gridFolder(),
              data.folder.path("NTv2"));

    Geographic out{};
    ASSERT_TRUE(transformGeographic(*forward, {10.3, 1.4, 25.0}, out));
    expectGeographicNear(out, {10.30312499995912, 1.39667777776998, 25.0}, kDegreeTolerance, 0.0);
    // The reversed shift is not just the forward one negated, because the shift varies with
    // position. At the same input the latitude moves by +0.00312500 degrees forward and by
    // -0.00312480 reversed: the inverse looks for the point whose forward shift ends at the input.
    ASSERT_TRUE(transformGeographic(*reversed, {10.3, 1.4, 25.0}, out));
    expectGeographicNear(out, {10.29687520329906, 1.40332259799108, 25.0}, kDegreeTolerance, 0.0);

    // Forward then reversed returns the start.
    Geographic back{};
    ASSERT_TRUE(transformGeographic(*forward, {10.6, 1.3, 0.0}, out));
    ASSERT_TRUE(transformGeographic(*reversed, out, back));
    expectGeographicNear(back, {10.6, 1.3, 0.0}, 1e-12, 0.0);

    // Outside the grid nothing is reported as shifted.
    double lat = rad(40.0), lon = rad(-3.0), h = 0.0, x = 0.0, y = 0.0, z = 0.0;
    // Callers have to check the result, as untouched coordinates alone would look like a shift of
    // zero.
    EXPECT_FALSE(forward->safeTransform(lat, lon, h, x, y, z));
    EXPECT_EQ(lat, rad(40.0));
    EXPECT_EQ(lon, rad(-3.0));
}

TEST(NTv2Transformation, Beta2007MatchesProj)
{
    // GTEST_SKIP leaves the test at once, so it must come before copy_file, which throws when its
    // source does not exist.
    if (!GridShiftTest::haveBeta2007())
        GTEST_SKIP() << "proj-data's BETA2007.gsb is not installed";
    TempFolder data;
    // copy_file does not create missing parent folders, so the NTv2 folder has to exist first.
    std::filesystem::create_directories(data.path("NTv2"));
    std::filesystem::copy_file(GridShiftTest::kBeta2007, data.path("NTv2/BETA2007.gsb"));
    EntityStore store;
    CoordOp* op = ntv2Operation(store, "BETA2007.gsb");
    auto forward = create(op, false, data.str());
    auto reversed = create(op, true, data.str());
    ASSERT_TRUE(forward && reversed);
    // cct -d 12 +proj=hgridshift +grids=BETA2007.gsb, and -I.
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*forward, {48.1, 11.6, 0.0}, out));
    expectGeographicNear(out, {48.099090322252, 11.598616621098, 0.0});
    ASSERT_TRUE(transformGeographic(*reversed, {48.1, 11.6, 0.0}, out));
    expectGeographicNear(out, {48.100909775149, 11.601383596599, 0.0});
}

TEST(NTv2Transformation, RefusesWhatItCannotOpen)
{
    DataFolder data;
    const std::string tree = GridShiftTest::binaryNTv2(GridShiftTest::treeFile());
    // A valid grid one level above the NTv2 folder: the path ../outside.gsb leads to a real,
    // readable file, so its refusal below comes from the name and not from a missing file.
    GridShiftTest::writeIn(data.folder, "outside.gsb", tree);
    GridShiftTest::writeIn(data.folder, "NTv2/grid.txt", "not a grid");
    // The first 500 bytes keep the start of the header but cut off the rest, so the name is
    // accepted and the failure arises while the contents are read.
    GridShiftTest::writeIn(data.folder, "NTv2/broken.gsb", tree.substr(0, 500));
    EntityStore store;
    struct Case {
        const char* fileName;
        std::string dataFolder;
        std::string text;
    };
    // Each case expects the whole message. The first names a grid that exists but gives no data
    // folder, and names with .. are refused with either kind of slash.
    const Case cases[] = {
        {"tree.gsb", "", "No NTv2 directory given"},
        {"missing.gsb", data.str(), "NTv2 gridfile not found:\n\n" + data.ntv2("missing.gsb")},
        {"../outside.gsb", data.str(), "Invalid NTv2 grid file name:\n\n../outside.gsb"},
        {"..\\outside.gsb", data.str(), "Invalid NTv2 grid file name:\n\n..\\outside.gsb"},
        {"", data.str(), "Invalid NTv2 grid file name:\n\n"},
        {"grid.txt", data.str(), "Error initialising NTv2: Unknown file type"},
        {"broken.gsb", data.str(), "Error initialising NTv2: Invalid NUM_FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(refusal(ntv2Operation(store, c.fileName), false, c.dataFolder), c.text);
    }
    // The file itself is good here, so the extra value is the only ground for refusal; just the
    // part with the counts is looked for.
    EXPECT_NE(refusal(ntv2Operation(store, "tree.gsb", 2), false, data.str())
                  .find("Parameters required: 1\nParameters found: 2"),
              std::string::npos);
}

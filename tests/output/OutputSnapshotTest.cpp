/*
 * Checks that an output snapshot is a live view of the preplot model and that writers can share
 * one without changing their output. Both tests fill the model through addLines. The first builds
 * its snapshot before the data exists and then reads the data back through it. The second runs
 * each writer twice over the same model, first from the model directly and then through a shared
 * snapshot, and compares the bytes of the two files.
 */
#include "output/OutputTestSupport.h"
#include "output/PreplotKMLFileWriter.h"
#include "output/PreplotOutputSnapshot.h"
#include "output/PreplotP111FileWriter.h"
#include "output/PreplotSPSFileWriter.h"
#include "output/PreplotShapeFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace output_snapshot_test {

void addLines(Domain::PreplotData& data, int count)
{
    for (int k = 0; k < count; ++k)
        data.sailLines.push_back(OutputTest::line(
            k, "L" + std::to_string(k),
            {OutputTest::segment(1001, 1200, 500000.0 + 100 * k, 5600000.0, 500000.0 + 100 * k, 5604975.0)}));
}

}  // namespace output_snapshot_test

// A snapshot reads the model's own line sets and figures, as they are when
// a writer reads them, never a copy (which would double a large survey's
// memory).
TEST(OutputSnapshotTest, TheLinesAndFiguresAreTheModelsOwn)
{
    OutputTest::PlainModel m;
    // Taken while the model is still empty, so a snapshot that copied its data would fail the
    // checks below.
    const Domain::PreplotOutputSnapshot snapshot(m.data);
    output_snapshot_test::addLines(m.data, 3);
    m.data.cmpLines = m.data.sailLines;
    m.data.exclusionPolygons.resize(2);
    m.data.sailLineGridLength = 14925.0;
    m.data.lineAzimuth = 0.25;
    m.data.surveyExtents.i_origin = 7.0;
    // Comparing addresses rather than contents rules out an equal copy.
    EXPECT_EQ(&snapshot.sailLines, &m.data.sailLines);
    EXPECT_EQ(&snapshot.cmpLines, &m.data.cmpLines);
    EXPECT_EQ(snapshot.sailLines.size(), 3u);
    EXPECT_EQ(snapshot.exclusionPolygons.size(), 2u);
    EXPECT_EQ(snapshot.sailLineGridLength, 14925.0);
    EXPECT_EQ(snapshot.lineAzimuth, 0.25);
    EXPECT_EQ(snapshot.surveyExtents.i_origin, 7.0);
    m.data.aborted = true;
    EXPECT_TRUE(snapshot.wasAborted());
}

// A line writer given the pass's snapshot writes the file it writes with a
// snapshot of its own, and holds the snapshot's geodesy lock for spans of
// its work only (for its header and its own transformation), so other
// writers get it meanwhile.
TEST(OutputSnapshotTest, LineWritersShareTheGeodesyLock)
{
    OutputTest::GeoModel m(0);
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    // 30 lines of 200 points give each writer 6000 points to work through.
    output_snapshot_test::addLines(m.data, 30);
    m.data.project.shot_points.output_interval = 1;
    // Has to agree with the false passed to the KML fileNameOf below, which names the file read
    // back.
    m.data.project.output.kml_zip = false;
    m.data.project.output.kml_point_interval = 1;
    const std::string root = m.root();
    using Write = std::function<void(Domain::PreplotOutputSnapshot::Ref, Domain::PreplotData&)>;
    struct Case {
        const char* name;
        std::string file;
        Write write;
    };
    const std::vector<Case> cases = {
        {"P1/11", Domain::PreplotP111FileWriter::fileNameOf(root),
         [&](Domain::PreplotOutputSnapshot::Ref s, Domain::PreplotData& d) {
             Domain::PreplotP111FileWriter w(s, nullptr);
             w.write(root, d.sailLines, App::LineSet::Sail);
             EXPECT_FALSE(w.hasErrors()) << w.errorsText();
         }},
        {"SPS", Domain::PreplotSPSFileWriter::lineFileName(root, App::LineSet::Sail, false),
         [&](Domain::PreplotOutputSnapshot::Ref s, Domain::PreplotData& d) {
             Domain::PreplotSPSFileWriter w(s, nullptr);
             w.writeLines(root, d.sailLines, App::LineSet::Sail, false);
             EXPECT_FALSE(w.hasErrors()) << w.errorsText();
         }},
        {"KML", Domain::PreplotKMLFileWriter::fileNameOf(root, false),
         [&](Domain::PreplotOutputSnapshot::Ref s, Domain::PreplotData&) {
             Domain::PreplotKMLFileWriter w(s, nullptr);
             w.write(root);
             EXPECT_FALSE(w.hasErrors()) << w.errorsText();
         }},
        {"point M", Domain::PreplotShapeFileWriter::pointFileName(root),
         [&](Domain::PreplotOutputSnapshot::Ref s, Domain::PreplotData& d) {
             Domain::PreplotShapeFileWriter w(s, nullptr);
             w.writePointM(root, d.sailLines);
             EXPECT_FALSE(w.hasErrors()) << w.errorsText();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(&m.data, m.data);
        const std::string alone = OutputTest::withoutDates(OutputTest::readBytes(c.file));
        // Keeps the comparison from passing on two empty or nearly empty files.
        ASSERT_GT(alone.size(), 10000u);
        // Without this, a second write that produced nothing would be compared with the first file
        // and pass.
        std::filesystem::remove(c.file);
        const auto snapshot = std::make_shared<const Domain::PreplotOutputSnapshot>(m.data);
        EXPECT_GT(OutputTest::geodesyTakenWhile(*snapshot, [&] { c.write(snapshot, m.data); }), 0);
        // Dates are stripped because the two writes happen at different times. EXPECT_TRUE on ==
        // avoids printing both whole files on a mismatch, as EXPECT_EQ would.
        EXPECT_TRUE(OutputTest::withoutDates(OutputTest::readBytes(c.file)) == alone);
    }
}

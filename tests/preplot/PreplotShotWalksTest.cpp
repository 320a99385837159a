/*
 * Checks the cache of shot walks against a bare PreplotShotProcessor, and checks when a walk is
 * computed, shared, dropped or waited for. Each test gets a fresh model and three synthetic lines
 * from the fixture and asks one or more PreplotShotWalks objects for walks. Two observations
 * recur: walksComputed() counts how often lines were walked, and equal shared pointers mean that
 * the same stored walk was handed out. The last two tests start a second thread from inside the
 * store called by walkEach, while the first walk is under way.
 */
#include "preplot/PreplotShotWalks.h"

#include "PreplotTestSupport.h"
#include "obn/OBNModuleData.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotShotProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Domain::PreplotShotWalk;
using Domain::PreplotShotWalks;
using Domain::WalkedShot;

namespace {

// Lines of two legs heading grid north-east then north from (1000 + 500 k,
// 5000): fractional SP numbers come from the grid distances.
std::vector<PreplotLine> twoLegLines(int count)
{
    std::vector<PreplotLine> lines;
    for (int k = 0; k < count; ++k) {
        PreplotLine line;
        line.num = k + 1;
        line.name = "L" + std::to_string(k + 1);
        const double E = 1000.0 + 500.0 * k;
        const double legs[3][2] = {{E, 5000.0}, {E + 100.0, 5300.0}, {E + 100.0, 5500.0}};
        // SP numbers run on across the legs without rounding. The first leg is hypot(100, 300) =
        // 316.23 m, or 12.649 intervals of 25 m, so it ends at SP 1013.649 and the second leg
        // starts there; its 200 m add 8 and end the line at 1021.649.
        double sp = 1001.0;
        for (int s = 0; s < 2; ++s) {
            PreplotLineSegment segment;
            segment.E1 = legs[s][0];
            segment.N1 = legs[s][1];
            segment.E2 = legs[s + 1][0];
            segment.N2 = legs[s + 1][1];
            // East goes first in atan2, which gives an azimuth in radians clockwise from grid
            // north: atan2(100, 300) is about 18.4 degrees on the first leg and atan2(0, 200) is 0
            // on the second.
            segment.grid_az = std::atan2(segment.E2 - segment.E1, segment.N2 - segment.N1);
            segment.grid_len = std::hypot(segment.E2 - segment.E1, segment.N2 - segment.N1);
            segment.fsp = sp;
            // The cast drops the fraction and the 1 counts the start of the leg: 12.649 gives 13,
            // and 8 gives 9.
            segment.num_sp = static_cast<std::int32_t>(segment.grid_len / 25.0) + 1;
            sp += segment.grid_len / 25.0;
            segment.lsp = sp;
            line.segments.push_back(segment);
        }
        lines.push_back(line);
    }
    return lines;
}

// The two sources lie 25 m to either side, so that a walk with offsets differs from one without.
// The tests on exclusions depend on that difference.
class ShotWalksTest : public ::testing::Test {
protected:
    ShotWalksTest() : model(folder.path("survey.mvprj"))
    {
        // Replaces the whole project, so the sources and the record type have to be set after it
        // or they would be lost.
        model.project = PreplotTest::lineProject(folder);
        model.project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
        model.project.shot_points.record_type = 1;
    }
    // The folder must stay declared before the model: members are initialised in declaration order
    // and the model's path comes from folder.path(). Destruction runs in reverse, so the model
    // goes first.
    TestSupport::TempFolder folder;
    Domain::PreplotData model;
    std::vector<PreplotLine> lines = twoLegLines(3);
};

TEST_F(ShotWalksTest, AWalkHoldsWhatAFreshProcessorWalksLineAfterLine)
{
    struct Case {
        int interval;
        bool offsets;
        bool dithering;
    };
    const std::vector<Case> cases = {{1, true, true},   {1, false, true}, {3, true, true},
                                     {1, true, false},  {2, false, false}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + (c.offsets ? " offsets" : "") +
                     (c.dithering ? " dithered" : ""));
        model.project.shot_points.dithering = c.dithering;
        model.project.shot_points.dither_range = 5.0;
        // A new object for each case starts with nothing kept, so a walk made under the previous
        // case's dithering cannot be returned here.
        PreplotShotWalks walks(&model);
        const std::shared_ptr<const PreplotShotWalk> walk = walks.walk(lines, c.interval, c.offsets);
        // One processor over every line: the dithering draws run on from
        // line to line.
        PreplotShotProcessor reference(&model, c.interval);
        reference.setSourceOffsetFlag(c.offsets);
        ASSERT_EQ(walk->lineCount(), lines.size());
        std::size_t total = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::vector<WalkedShot> expected;
            // The shot arrives by reference, so its fields are copied while the callback runs. The
            // last value, rejected, is false because this project has survey type 1 and no
            // exclusion polygons were added.
            reference.walkLineShots(lines[i], [&](std::size_t segment, PreplotPoint& shot) {
                expected.push_back({shot.num, shot.E, shot.N, shot.lat, shot.lon, shot.src_id,
                                    static_cast<std::uint32_t>(segment), false});
            });
            const std::span<const WalkedShot> got = walk->line(i);
            // This has to be an ASSERT: the loop below indexes expected up to the size of got and
            // would read past its end if the counts differed.
            ASSERT_EQ(got.size(), expected.size()) << "line " << i;
            total += got.size();
            for (std::size_t k = 0; k < got.size(); ++k) {
                // Exact: the files written from either must be the same bytes.
                EXPECT_EQ(got[k].num, expected[k].num) << i << "/" << k;
                EXPECT_EQ(got[k].E, expected[k].E) << i << "/" << k;
                EXPECT_EQ(got[k].N, expected[k].N) << i << "/" << k;
                EXPECT_EQ(got[k].lat, expected[k].lat) << i << "/" << k;
                EXPECT_EQ(got[k].lon, expected[k].lon) << i << "/" << k;
                EXPECT_EQ(got[k].src_id, expected[k].src_id) << i << "/" << k;
                EXPECT_EQ(got[k].segment, expected[k].segment) << i << "/" << k;
                EXPECT_FALSE(got[k].rejected);
            }
        }
        EXPECT_EQ(walk->shotCount(), total);
        EXPECT_TRUE(walk->line(lines.size()).empty());
    }
}

TEST_F(ShotWalksTest, EachWalkIsComputedOnce)
{
    PreplotShotWalks walks(&model);
    const std::vector<PreplotLine> others = twoLegLines(2);
    const auto first = walks.walk(lines, 1);
    EXPECT_EQ(walks.walk(lines, 1, true), first);  // the processor's own choice for source records
    // The pointer first is held throughout, so its address cannot be reused and an unequal pointer
    // really means another walk. Offsets, interval and lines each lead to a walk of their own,
    // which with the first one makes 4.
    EXPECT_NE(walks.walk(lines, 1, false), first);
    EXPECT_NE(walks.walk(lines, 2), first);
    EXPECT_NE(walks.walk(others, 1), first);
    EXPECT_EQ(walks.walksComputed(), 4u);
    EXPECT_EQ(walks.walk(lines, 1), first);
    EXPECT_EQ(walks.walk(lines, 2, true), walks.walk(lines, 2));
    // Without walked shots there are no offsets to apply.
    EXPECT_EQ(walks.walk(lines, 0, true), walks.walk(lines, 0, false));
    // Only interval 0 was new among the last requests, and both its offset settings share one
    // walk: 4 + 1 = 5.
    EXPECT_EQ(walks.walksComputed(), 5u);
}

TEST_F(ShotWalksTest, WalksPastTheBudgetGoLeastRecentlyUsedFirst)
{
    PreplotShotWalks probe(&model);
    // A separate object measures one walk, so that the budget can be given in walks: two and a
    // half hold two but not a third, as long as the walks below take about the same space.
    const std::size_t one = probe.walk(lines, 1)->bytes();
    PreplotShotWalks walks(&model, 2 * one + one / 2);
    const auto a = walks.walk(lines, 1);
    const auto b = walks.walk(lines, 1, false);
    walks.walk(lines, 1);  // a used last: b goes first
    // The content equals that of lines but the vector is another one. The count of 3 after the
    // next call shows that equal content alone does not share a walk.
    const std::vector<PreplotLine> others = twoLegLines(3);
    const auto d = walks.walk(others, 1);
    EXPECT_EQ(walks.walksComputed(), 3u);
    EXPECT_LE(walks.keptBytes(), 2 * one + one / 2);
    // The order of these requests matters. The walk a is still kept and leaves the count at 3;
    // asking for b first would store it anew and push out a, by then the least recently used.
    EXPECT_EQ(walks.walk(lines, 1), a);
    EXPECT_EQ(walks.walksComputed(), 3u);
    EXPECT_NE(walks.walk(lines, 1, false), b);
    EXPECT_EQ(walks.walksComputed(), 4u);
    // A walk let go by the budget stays whole for whoever holds it.
    EXPECT_EQ(b->lineCount(), lines.size());
    EXPECT_EQ(d->lineCount(), others.size());
}

TEST_F(ShotWalksTest, AnAbortedWalkIsCutAndNotKept)
{
    PreplotShotWalks walks(&model);
    // Set before the call, so the walk is cut before its first shot. The call still returns a walk
    // object and counts as computed, which is why the total at the end is 2.
    model.aborted = true;
    const auto cut = walks.walk(lines, 1);
    EXPECT_EQ(cut->shotCount(), 0u);
    EXPECT_TRUE(cut->line(0).empty());
    model.aborted = false;
    const auto whole = walks.walk(lines, 1);
    EXPECT_NE(whole, cut);
    EXPECT_EQ(whole->lineCount(), lines.size());
    EXPECT_GT(whole->shotCount(), 0u);
    EXPECT_EQ(walks.walksComputed(), 2u);
}

TEST_F(ShotWalksTest, ShotsInAnOBNSourceExclusionAreMarked)
{
    model.project.general.survey_type = 2;
    PreplotPolygon exclusion;
    exclusion.type = POLYGON_TYPE_MANUAL_EXCLUSION;
    exclusion.target = POLYGON_TARGET_SOURCE;
    for (const auto& [E, N] : std::vector<std::pair<double, double>>{{900, 5090}, {1200, 5090}, {1200, 5210}, {900, 5210}})
        exclusion.addNode(E, N);
    // Comes after the last node, which the extent depends on, and before push_back, which stores a
    // copy.
    exclusion.computeExtent();
    model.obnData->exclusionPerimeters.push_back(exclusion);
    PreplotShotWalks walks(&model);
    const auto walk = walks.walk(lines, 1, false);
    int marked = 0;
    for (std::size_t i = 0; i < walk->lineCount(); ++i)
        for (const WalkedShot& shot : walk->line(i)) {
            const bool inside = shot.E > 900 && shot.E < 1200 && shot.N > 5090 && shot.N < 5210;
            EXPECT_EQ(shot.rejected, inside) << shot.E << " " << shot.N;
            marked += shot.rejected ? 1 : 0;
        }
    // Without this check the comparison above would also pass if no shot fell inside the polygon.
    EXPECT_GT(marked, 0);
}

TEST_F(ShotWalksTest, WalkEachHandsOverEveryLineAndKeepsTheWholeWalkWhenAsked)
{
    model.project.shot_points.dithering = true;
    model.project.shot_points.dither_range = 5.0;
    // The expected walk comes from its own object, so it does not enter the counts checked below.
    PreplotShotWalks reference(&model);
    const auto expected = reference.walk(lines, 1);

    struct Case {
        bool keep;
        std::size_t stopAfter;  // lines stored before the store says stop
        bool kept;
        int threads;
    };
    // On 2 threads the store is still called on this one, line after line.
    const std::vector<Case> cases = {{true, 99, true, 1},  {false, 99, false, 1}, {true, 1, false, 1},
                                     {true, 99, true, 2},  {false, 99, false, 2}, {true, 1, false, 2},
                                     {false, 2, false, 2}};
    const std::thread::id caller = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keep ? "keep" : "no keep") + " stop after " + std::to_string(c.stopAfter) +
                     " threads " + std::to_string(c.threads));
        PreplotShotWalks walks(&model);
        std::size_t stored = 0;
        walks.walkEach(lines, 1, c.keep, [&](std::size_t i, std::span<const WalkedShot> shots) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(i, stored);
            const std::span<const WalkedShot> want = expected->line(i);
            EXPECT_EQ(shots.size(), want.size());
            // EXPECT_EQ does not end the callback when the sizes differ, so the loop is bounded by
            // the shorter span.
            for (std::size_t k = 0; k < std::min(shots.size(), want.size()); ++k) {
                EXPECT_EQ(shots[k].E, want[k].E);
                EXPECT_EQ(shots[k].N, want[k].N);
                EXPECT_EQ(shots[k].num, want[k].num);
            }
            // Counts first and then compares: with stopAfter 1 the first call gives 1 < 1, which
            // is false, and one line is stored; with 99 the three lines never reach the limit.
            return ++stored < c.stopAfter;
        }, c.threads);
        EXPECT_EQ(stored, std::min(c.stopAfter, lines.size()));
        // Asking again reveals whether the walk was kept: if so the count stays 1, otherwise the
        // lines are walked a second time. A walk stopped by the store is not kept even when keep
        // is true.
        const auto again = walks.walk(lines, 1);
        EXPECT_EQ(walks.walksComputed(), c.kept ? 1u : 2u);
        EXPECT_EQ(again->shotCount(), expected->shotCount());
    }
}

// The walk without source offsets made along with the walk with them holds
// exactly what a walk of its own gives: the shots on the line, numbered,
// dithered and tested against the OBN source exclusions there.
TEST_F(ShotWalksTest, TheWalkOnTheLineIsMadeWithTheWalkWithOffsets)
{
    PreplotPolygon exclusion;
    exclusion.type = POLYGON_TYPE_MANUAL_EXCLUSION;
    exclusion.target = POLYGON_TARGET_SOURCE;
    // A band 10 m wide west of line 1: the shots of the source 25 m west
    // fall in it, the shots on the line do not.
    for (const auto& [E, N] : std::vector<std::pair<double, double>>{{970, 4900}, {980, 4900}, {980, 5600}, {970, 5600}})
        exclusion.addNode(E, N);
    exclusion.computeExtent();
    model.obnData->exclusionPerimeters.push_back(exclusion);
    struct Case {
        int interval;
        bool dithering;
        bool obn;
        bool walkEach;
    };
    const std::vector<Case> cases = {{1, false, false, false}, {3, true, false, false}, {1, true, true, false},
                                     {1, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + (c.dithering ? " dithered" : "") +
                     (c.obn ? " OBN" : "") + (c.walkEach ? " walkEach" : ""));
        model.project.shot_points.dithering = c.dithering;
        model.project.shot_points.dither_range = 5.0;
        model.project.general.survey_type = c.obn ? 2 : 0;
        PreplotShotWalks alone(&model);
        const auto expected = alone.walk(lines, c.interval, false);
        PreplotShotWalks walks(&model);
        // Has to be switched on before the walk with offsets is made, since the walk on the line
        // is produced along with it.
        walks.keepOnLineWalks(true);
        if (c.walkEach)
            walks.walkEach(lines, c.interval, true, [](std::size_t, std::span<const WalkedShot>) { return true; });
        else
            walks.walk(lines, c.interval, true);
        const auto onLine = walks.walk(lines, c.interval, false);
        EXPECT_EQ(walks.walksComputed(), 1u);
        ASSERT_EQ(onLine->lineCount(), expected->lineCount());
        int rejected = 0;
        for (std::size_t i = 0; i < expected->lineCount(); ++i) {
            const std::span<const WalkedShot> got = onLine->line(i);
            const std::span<const WalkedShot> want = expected->line(i);
            ASSERT_EQ(got.size(), want.size()) << "line " << i;
            for (std::size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].num, want[k].num) << i << "/" << k;
                EXPECT_EQ(got[k].E, want[k].E) << i << "/" << k;
                EXPECT_EQ(got[k].N, want[k].N) << i << "/" << k;
                EXPECT_EQ(got[k].lat, want[k].lat) << i << "/" << k;
                EXPECT_EQ(got[k].lon, want[k].lon) << i << "/" << k;
                EXPECT_EQ(got[k].src_id, want[k].src_id) << i << "/" << k;
                EXPECT_EQ(got[k].segment, want[k].segment) << i << "/" << k;
                EXPECT_EQ(got[k].rejected, want[k].rejected) << i << "/" << k;
                rejected += got[k].rejected ? 1 : 0;
            }
        }
        // In the OBN case, zero shows that the exclusion was tested at the positions on the line
        // and not at the offset ones.
        EXPECT_EQ(rejected, 0);
        if (c.obn) {
            // The walk with offsets has shots in the band.
            const auto withOffsets = walks.walk(lines, c.interval, true);
            EXPECT_TRUE(std::any_of(withOffsets->line(0).begin(), withOffsets->line(0).end(),
                                    [](const WalkedShot& shot) { return shot.rejected; }));
        }
    }
    // Off: the walk without offsets is a walk of its own.
    PreplotShotWalks walks(&model);
    walks.walk(lines, 1, true);
    walks.walk(lines, 1, false);
    EXPECT_EQ(walks.walksComputed(), 2u);
}

// A writer asking for a walk that another thread is making waits for that
// one instead of walking the lines again.
TEST_F(ShotWalksTest, AWalkBeingMadeIsWaitedForNotMadeAgain)
{
    PreplotShotWalks walks(&model);
    std::shared_ptr<const PreplotShotWalk> theirs;
    std::mutex mutex;
    std::condition_variable done;
    bool asked = false;
    std::thread other;
    walks.walkEach(lines, 1, true, [&](std::size_t i, std::span<const WalkedShot>) {
        if (i == 0) {
            other = std::thread([&] {
                auto walk = walks.walk(lines, 1);
                // Locked only once the walk has been returned. Held during the request, the mutex
                // would block this walk's own callback, and neither thread could go on.
                const std::lock_guard<std::mutex> lock(mutex);
                theirs = std::move(walk);
                asked = true;
                done.notify_all();
            });
            // Gives the other writer time to ask while this walk is under
            // way; it must still be waiting when the time is up.
            std::unique_lock<std::mutex> lock(mutex);
            // The mutex is released during the wait, so the other thread could report at any time.
            // The result is the predicate's value: false after 200 ms means that it has no walk
            // yet.
            EXPECT_FALSE(done.wait_for(lock, std::chrono::milliseconds(200), [&] { return asked; }));
        }
        return true;
    });
    // The join must come before theirs is read, since the reads below take no lock.
    other.join();
    EXPECT_EQ(walks.walksComputed(), 1u);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs, walks.walk(lines, 1));
    EXPECT_EQ(theirs->lineCount(), lines.size());
}

// A walk cut short (here by its consumer) is not kept; whoever waited for
// it walks the lines itself and is not left waiting.
TEST_F(ShotWalksTest, AWaiterOfACutWalkIsNotLeftWaiting)
{
    PreplotShotWalks walks(&model);
    std::thread other;
    walks.walkEach(lines, 1, true, [&](std::size_t i, std::span<const WalkedShot>) {
        if (i == 0)
            other = std::thread([&] { walks.walk(lines, 1); });
        return i + 1 < 2;  // stopped after two lines
    });
    // A thread left waiting for the cut walk would make the test hang here.
    other.join();
    // The count is 2 in either order of events: the cut walk counts once, and the other thread
    // walks the lines itself whether it was already waiting or asked after the cut.
    EXPECT_EQ(walks.walksComputed(), 2u);
    EXPECT_EQ(walks.walk(lines, 1)->lineCount(), lines.size());
}

}  // namespace

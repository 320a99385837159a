#include "output/PreplotRowScheduler.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace row_scheduler_test {

using Scheduler = Domain::PreplotRowScheduler;

// Two line sets; a set's walks are told apart by their intervals.
int sailSet = 1;
int cmpSet = 2;

Scheduler::Row unwalked()
{
    return Scheduler::Row{};
}

Scheduler::Row reads(const int& set, int walk, double work, bool wholeSet = false)
{
    Scheduler::Row r;
    r.set = &set;
    r.walk.count = static_cast<std::size_t>(set);
    r.walk.interval = walk;
    r.work = work;
    r.wholeSet = wholeSet;
    return r;
}

struct Case {
    const char* name;
    std::vector<Scheduler::Row> rows;
    std::size_t threads;
    // The events, one space apart: "+a+b" rows started together, "-a" a row
    // done, with "w" when its walk goes and "s" when its set's walks go.
    std::string trace;
};

// Runs the rows as a pool would, the longest running done first, each
// started row as soon as the scheduler lets it.
std::string run(const Case& c)
{
    Scheduler plan(c.rows, c.threads);
    std::vector<std::string> events;
    std::deque<std::size_t> running;
    while (true) {
        std::string started;
        for (std::size_t i = plan.start(); i != Scheduler::npos; i = plan.start()) {
            started += "+" + std::to_string(i);
            running.push_back(i);
        }
        if (!started.empty())
            events.push_back(started);
        if (running.empty())
            break;
        const std::size_t i = running.front();
        running.pop_front();
        const Scheduler::Release release = plan.finish(i);
        plan.done(i);
        events.push_back("-" + std::to_string(i) +
                         (release == Scheduler::Release::Walk  ? "w"
                          : release == Scheduler::Release::Set ? "s"
                                                               : ""));
    }
    EXPECT_TRUE(plan.allStarted());
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_TRUE(plan.isDone(i)) << i;
    std::string trace;
    for (const std::string& event : events)
        trace += (trace.empty() ? "" : " ") + event;
    return trace;
}

}  // namespace row_scheduler_test

// The order rows start in, the cores they take, and what each row's end
// lets go of, run by run.
TEST(PreplotRowSchedulerTest, RowsStartAndWalksGoByTheRules)
{
    using namespace row_scheduler_test;
    const int& cmp = cmpSet;
    const int& sail = sailSet;
    const std::vector<Case> cases = {
        // Unwalked rows first, then each set's rows together: the walk with
        // the most work first, within it the heaviest row first.
        {"order", {reads(sail, 1, 2.0), unwalked(), reads(sail, 2, 5.0), reads(cmp, 1, 1.0), reads(sail, 1, 4.0)},
         1, "+1 -1 +4 -4 +0 -0w +2 -2s +3 -3s"},
        // One walk's last reader lets the walk go; the set's last row every
        // walk of the set.
        {"lifetimes", {reads(sail, 1, 1.0), reads(sail, 1, 1.0), reads(sail, 2, 1.0)}, 4, "+0+1+2 -0 -1w -2s"},
        // Rows that hold a whole set run one at a time, the others beside.
        {"one whole set", {reads(sail, 1, 3.0, true), reads(sail, 1, 2.0, true), unwalked()}, 4,
         "+2+0 -2 -0 +1 -1s"},
        // One row a core.
        {"cores", {unwalked(), unwalked(), unwalked()}, 2, "+0+1 -0 +2 -1 -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c), c.trace);
    }
}

// Only the walks some row reads are kept.
TEST(PreplotRowSchedulerTest, TheWalksReadAreThoseOfTheWalkedRows)
{
    using namespace row_scheduler_test;
    const Scheduler plan({unwalked(), reads(sailSet, 3, 1.0), reads(sailSet, 1, 1.0), reads(sailSet, 3, 2.0)}, 2);
    const std::vector<Scheduler::Key> read = plan.walksRead();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].interval, 1);
    EXPECT_EQ(read[1].interval, 3);
}

// A set whose walk is being made beside the pass (the store's) starts
// after every other row, the unwalked ones and the other sets' alike.
TEST(PreplotRowSchedulerTest, ASetPutLastStartsAfterTheOthers)
{
    using namespace row_scheduler_test;
    Scheduler plan({reads(sailSet, 1, 5.0), unwalked(), reads(cmpSet, 1, 1.0), reads(sailSet, 2, 1.0),
                    reads(cmpSet, 2, 3.0)},
                   2);
    EXPECT_EQ(plan.order(), (std::vector<std::size_t>{1, 0, 3, 4, 2}));
    plan.putLast(&sailSet);
    EXPECT_EQ(plan.order(), (std::vector<std::size_t>{1, 4, 2, 0, 3}));
}

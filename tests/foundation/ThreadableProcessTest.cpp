/*
 * Drives a job without a worker thread: the test itself calls start, then step until isFinished,
 * then finish. FlagStream raises a flag in its destructor, which shows when a logger is deleted
 * along with its streams, and so whether the job treats it as owned or borrowed.
 */
#include "foundation/ThreadableProcess.h"

#include "foundation/Logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DirectJob : public App::ThreadableProcess {
public:
    void start() override { log("start"); }
    void step() override
    {
        ++steps;
        // setFinished only marks the job; the caller's loop sees the mark once step has returned,
        // so exactly three steps run.
        if (steps == 3)
            setFinished();
    }
    void finish() override { log("finish"); }
    int steps = 0;

private:
    void log(const std::string& text)
    {
        if (logger())
            logger()->log(text);
    }
};

class FlagStream : public LogStream {
public:
    explicit FlagStream(bool& deleted) : deleted_(deleted) {}
    ~FlagStream() override { deleted_ = true; }
    void writeLine(const std::string& text) override { lines.push_back(text); }
    void clear() override {}
    void updateLine(const std::string&, int, int, bool) override {}
    std::vector<std::string> lines;

private:
    bool& deleted_;
};

}  // namespace

TEST(ThreadableProcess, DrivenDirectlyByItsCaller)
{
    DirectJob job;
    EXPECT_FALSE(job.isFinished());
    EXPECT_TRUE(job.requestCancel());
    EXPECT_FALSE(job.isCancelled());  // accepting does not cancel by itself
    job.start();
    while (!job.isFinished())
        job.step();
    job.finish();
    EXPECT_EQ(job.steps, 3);
    EXPECT_EQ(job.progress(), App::ProcessProgress{});
}

TEST(ThreadableProcess, OwnedLoggerIsDeletedWithTheJob)
{
    // The flags are declared before the logger because locals are destroyed in reverse order, and
    // a stream's destructor still writes to its flag.
    bool ownedDeleted = false;
    bool borrowedDeleted = false;
    Logger borrowed(false);
    auto* borrowedStream = new FlagStream(borrowedDeleted);
    borrowed.addStream(borrowedStream);
    {
        DirectJob job;
        auto* owned = new Logger(false);
        owned->addStream(new FlagStream(ownedDeleted));
        job.setLogger(owned, true);
        EXPECT_EQ(job.logger(), owned);
        job.setLogger(&borrowed, false);  // replacing an owned logger deletes it
        EXPECT_TRUE(ownedDeleted);
        job.start();
    }
    EXPECT_FALSE(borrowedDeleted);
    // Reading the stream here relies on the borrowed logger having outlived the job.
    EXPECT_EQ(borrowedStream->lines, (std::vector<std::string>{"start"}));
}

TEST(ThreadableProcess, ClearStatusTextsEmptiesOnlyTextsFiveAndSix)
{
    DirectJob job;
    App::ProcessProgress p;
    // Neighbouring fields are filled too, so clearing too much would show in the comparison.
    p.value6 = 6;
    p.text1 = "1";
    p.text4 = "4";
    p.text5 = "5";
    p.text6 = "6";
    p.text7 = "7";
    job.setProgress(p);
    job.clearStatusTexts();
    App::ProcessProgress expected = p;
    expected.text5.clear();
    expected.text6.clear();
    EXPECT_EQ(job.progress(), expected);
}

/*
 * Checks a log sink that appends UTF-8 lines to a file as Windows-1252 with CR LF, by comparing
 * the raw bytes on disk. Tests whose result could depend on how the file is held run once with it
 * kept open and once without. The later tests go through Logger, which passes lines from several
 * threads to the sink, and through the factory that builds a logger for one file.
 */
#include "foundation/FileLogStream.h"

#include "foundation/Logger.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TestSupport::TempFolder;
using TestSupport::bytesOf;
using TestSupport::writeBytes;




}  // namespace

TEST(FileLogStream, AppendsWindows1252LinesWithCrLf)
{
    TempFolder tmp;
    const std::string p = tmp.path("run.log");
    for (const bool keepOpen : {true, false}) {
        // Resets the file for each mode, since the sink appends and the second pass would
        // otherwise find the lines of the first. The old line must survive the opening.
        writeBytes(p, "old line\r\n");
        {
            FileLogStream sink(p, keepOpen);
            ASSERT_TRUE(sink.isOk());
            // In the code page these characters take one byte each: 0xB0 for the degree sign, 0xFC
            // for ü and 0x80 for the euro sign, although UTF-8 needs two or three.
            sink.writeLine("Grad 12° Müller €");
            sink.writeLine("");
            sink.writeLine("Ωmega");  // not in the code page
            if (!keepOpen) {
                // Each line is on disk as soon as it is written.
                EXPECT_EQ(bytesOf(p), "old line\r\nGrad 12\xB0 M\xFCller \x80\r\n\r\n?mega\r\n");
            }
        }
        EXPECT_EQ(bytesOf(p), "old line\r\nGrad 12\xB0 M\xFCller \x80\r\n\r\n?mega\r\n") << keepOpen;
    }
}

TEST(FileLogStream, KeepOpenLinesAreFlushedAtOnce)
{
    TempFolder tmp;
    const std::string p = tmp.path("open.log");
    FileLogStream sink(p, true);
    sink.writeLine("visible");
    // The sink is still alive here, so the bytes must come from a flush after the line and not
    // from closing the file.
    EXPECT_EQ(bytesOf(p), "visible\r\n");
}

TEST(FileLogStream, CreatesMissingFileAndRefusesMissingFolder)
{
    TempFolder tmp;
    const std::string p = tmp.path("new.log");
    {
        FileLogStream sink(p, false);
        // The file has to exist after construction alone, before any line is written.
        EXPECT_TRUE(sink.isOk());
    }
    EXPECT_TRUE(fs::exists(p));
    EXPECT_EQ(bytesOf(p), "");

    FileLogStream missing(tmp.path("no/such/folder.log"), true);
    EXPECT_FALSE(missing.isOk());
    missing.writeLine("dropped");  // harmless
    FileLogStream folder(tmp.path(""), false);
    EXPECT_FALSE(folder.isOk());
}

TEST(FileLogStream, ClearEmptiesTheFileAndWritingGoesOn)
{
    TempFolder tmp;
    const std::string p = tmp.path("clear.log");
    for (const bool keepOpen : {true, false}) {
        writeBytes(p, "before\r\n");
        FileLogStream sink(p, keepOpen);
        sink.writeLine("one");
        // A stream that stays open must not go on at its old offset: the next line has to start at
        // byte 0, with no gap before it.
        sink.clear();
        EXPECT_EQ(bytesOf(p), "") << keepOpen;
        sink.writeLine("two");
        EXPECT_EQ(bytesOf(p), "two\r\n") << keepOpen;
    }
}

TEST(FileLogStream, ProgressLinesAreKeptAsLinesOfTheirOwn)
{
    TempFolder tmp;
    const std::string p = tmp.path("progress.log");
    FileLogStream sink(p, true);
    sink.updateLine("Progress: 10", 10, 0, true);
    sink.updateLine("Progress: 20", 10, 0, true);
    // The call with false leaves no trace, while the two before it each add a line instead of
    // replacing the last one.
    sink.updateLine("skipped", 0, 0, false);
    EXPECT_EQ(bytesOf(p), "Progress: 10\r\nProgress: 20\r\n");
}

TEST(FileLogStream, LinesOfTwoThreadsNeverMix)
{
    TempFolder tmp;
    const std::string p = tmp.path("threads.log");
    for (const bool keepOpen : {true, false}) {
        // Without this the lines of the first mode would still be there and spoil the count.
        fs::remove(p);
        {
            Logger logger(false);
            ASSERT_EQ(logger.addFileStream(p, keepOpen), 0);
            const int n = keepOpen ? 2000 : 300;
            auto work = [&](const std::string& tag) {
                for (int i = 0; i < n; ++i)
                    logger.log(tag + " line " + std::to_string(i) + " with some length to it");
            };
            std::thread a(work, "worker");
            // The second writer is the test's own thread. Joining before the logger goes out of
            // scope keeps the worker from using a destroyed object.
            work("ui");
            a.join();
        }
        const std::string bytes = bytesOf(p);
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", start);
            // A missing line end means that a line was cut off or that two writes ran into each
            // other.
            ASSERT_NE(end, std::string::npos);
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        const int n = keepOpen ? 2000 : 300;
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * n));
        // One counter per thread gives the number its next line must have, so a lost, repeated or
        // reordered line fails. The order between the threads is left open.
        int ui = 0;
        int worker = 0;
        for (const std::string& line : lines) {
            // Each thread's lines arrive whole and in order.
            if (line.rfind("ui ", 0) == 0)
                EXPECT_EQ(line, "ui line " + std::to_string(ui++) + " with some length to it");
            else
                EXPECT_EQ(line, "worker line " + std::to_string(worker++) + " with some length to it");
        }
    }
}

TEST(FileLogStream, NewFileLoggerWritesTimeStampedLines)
{
    TempFolder tmp;
    const std::string p = tmp.path("factory.log");
    {
        auto logger = App::newFileLogger(p, true, false);
        ASSERT_EQ(logger->streamCount(), 1);
        logger->logError("disk full");
    }
    const std::string bytes = bytesOf(p);
    // The stamp has the form 2024-03-05 14:07:09, which is 19 characters. Its digits change with
    // each run, so only the length and some separators are checked.
    ASSERT_EQ(bytes.size(), 19u + std::string(" ERROR: disk full\r\n").size());
    EXPECT_EQ(bytes.substr(19), " ERROR: disk full\r\n");
    EXPECT_EQ(bytes[4], '-');
    EXPECT_EQ(bytes[10], ' ');
    EXPECT_EQ(bytes[13], ':');

    // A file that cannot be opened still yields a logger, only one without streams, so callers
    // need not test for null.
    auto orphan = App::newFileLogger(tmp.path("none/x.log"), false, true);
    EXPECT_EQ(orphan->streamCount(), 0);
}

// Writers on a full disk: the save fails, the file that was there before is
// left as it was, and no temporary file stays behind.

#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include "support/DiskFull.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ReportFullDiskTests {

struct WriterCase {
    const char* file;
    std::function<std::unique_ptr<App::ReportWriter>(const std::string&)> make;
};

// The text, PDF and RTF writers.
std::vector<WriterCase> writerCases()
{
    return {
        {"report.txt", [](const std::string& path) { return App::createTextReportWriter(path); }},
        {"report.pdf", [](const std::string& path) { return App::createPDFReportWriter(path); }},
        {"report.rtf", [](const std::string& path) { return App::createRTFReportWriter(nullptr, path); }},
    };
}

TEST(ReportWritersOnAFullDisk, FailAndKeepTheOldFile)
{
    const std::vector<WriterCase> cases = writerCases();
    // A long document fails while it is written; a short one, under the
    // file buffer, only when the buffer is flushed.
    for (const WriterCase& c : cases)
        for (const int lines : {3000, 150}) {
            SCOPED_TRACE(std::string(c.file) + " " + std::to_string(lines));
            TestSupport::TempFolder folder;
            const std::string path = folder.file(c.file, "old report");
            const auto write = [&] {
                std::unique_ptr<App::ReportWriter> writer = c.make(path);
                writer->beginDocument();
                for (int k = 0; k < lines; ++k)
                    writer->writeLine("Line " + std::to_string(k) + " of a report that does not fit on the disk");
                return writer->endDocument();
            };
            EXPECT_TRUE(TestSupport::whenDiskFull(4 * 1024, [&] {
                return !write() && TestSupport::bytesOf(path) == "old report"
                    && std::distance(std::filesystem::directory_iterator(folder.folder()),
                                     std::filesystem::directory_iterator())
                    == 1;
            }));
            // With room the same document replaces it.
            EXPECT_TRUE(write());
            EXPECT_GT(std::filesystem::file_size(path), 4u * 1024u);
        }
}

// A link at the report's name is replaced by the report; what it leads to
// stays as it was.
TEST(ReportWritersOnALink, ReplaceTheLinkNotItsTarget)
{
    const std::vector<WriterCase> cases = writerCases();
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.file);
        TestSupport::TempFolder folder;
        TestSupport::TempFolder elsewhere;
        const std::string victim = elsewhere.file("victim.txt", "the victim's own text");
        const std::string path = folder.path(c.file);
        std::filesystem::create_symlink(victim, path);
        std::unique_ptr<App::ReportWriter> writer = c.make(path);
        writer->beginDocument();
        writer->writeLine("A line of the report");
        EXPECT_TRUE(writer->endDocument());
        EXPECT_EQ(TestSupport::bytesOf(victim), "the victim's own text");
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_GT(std::filesystem::file_size(path), 10u);
    }
}

}  // namespace ReportFullDiskTests

// Every P1/11 and P6/11 file that a run writes, in each format revision,
// for a 3D, a 2D and an OBN survey, a bin grid turned by 37.5 degrees and
// the files of a secondary CRS, read back by the program's own Px11
// reader with its integrity checks and the set-up's databases: no record
// with a message and no finding, and the check tool passes it. Only the
// notice that a units dictionary is not installed may stay, as the set-up
// does not install one.

#include "RealRunFixture.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "px/reader/ReaderTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>

namespace px11_read_back_test {

using real_run_test::RealRunTest;

// The record messages and integrity findings of a reading, one text each.
class Findings : public PxReaderTest::RecordingObserver {
public:
    void recordReported(const Domain::PxRecord& record) override
    {
        RecordingObserver::recordReported(record);
        const std::string where = "line " + std::to_string(record.getLineNumber()) + ": ";
        if (!record.isValid())
            texts.push_back(where + "invalid record " + std::string(record.getLine()));
        for (const auto& list :
             {record.newMandatoryMessages(), record.newReferenceMessages(), record.newVariantMessages()})
            for (const std::string& message : list)
                texts.push_back(where + message);
    }
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>& errors) override
    {
        RecordingObserver::integrityErrorsFound(errors);
        for (const Domain::PxRecordErrors& e : errors)
            for (const Domain::PxRecordError& error : e.errors) {
                const bool noDictionary =
                    error.level == 2 && error.text.find("dictionary is not installed") != std::string::npos;
                if (!noDictionary)
                    texts.push_back("line " + std::to_string(e.lineNumber) + ": " + error.text);
            }
    }
    std::vector<std::string> texts;
};

// What the reader finds in the file; empty when it reads clean.
std::vector<std::string> findings(const std::string& path)
{
    Findings observer;
    Domain::Px11Reader reader(path, Domain::Px11CheckSwitches(), TestSupport::referenceDatabasesFolder(), &observer);
    PxReaderTest::runToEnd(reader);
    if (observer.reported.size() > observer.texts.size())
        observer.texts.push_back(std::to_string(observer.reported.size()) + " records reported");
    if (observer.finalStats.linesRead < 50)
        observer.texts.push_back("only " + std::to_string(observer.finalStats.linesRead) + " lines read");
    return observer.texts;
}

TEST_F(RealRunTest, EveryPx11FileOfARunReadsBackClean)
{
    Domain::EPSG::installBuiltInRowsPopulator();
    struct Kind {
        std::string name;
        int recordType;  // objects named as physical positions: CMP, source, target
        std::function<void(RealRunTest&)> setUp;
        bool binned;
        bool secondaryCRS = false;  // also the files of WGS 84 / UTM zone 31N
    };
    const std::vector<Kind> kinds = {
        {"3D", 0, [](RealRunTest& t) { t.setPerimeter(); }, true},
        {"2D", 3,
         [](RealRunTest& t) {
             t.set2DLines("L1,450000,5500000,0\nL1,450000,5504010,0\n"
                          "L2,450500,5500000,0\nL2,451000,5503000,0\n");
         },
         false},
        {"OBN", 1, [](RealRunTest& t) { t.setOBN(); }, true},
        // Bin grid corners off the whole bins, and a grid whose J bearing in
        // the secondary CRS lies just west of north.
        {"3D rotated", 0,
         [](RealRunTest& t) {
             t.setPerimeter();
             t.project.bin_grid.orientation = 37.5;
             t.project.geometry.line_direction = 37.5;
         },
         true},
        {"3D secondary CRS", 0, [](RealRunTest& t) { t.setPerimeter(); }, true, true},
    };
    for (const Kind& kind : kinds)
        for (const std::int32_t revision : {0, 1, 2}) {
            SCOPED_TRACE(kind.name + " revision " + std::to_string(revision));
            makeProject(kind.name + std::to_string(revision));
            fillPxHeader();
            project.shot_points.record_type = kind.recordType;
            OutputParms& out = project.output;
            out.output_sail_lines_p111 = out.output_cmp_lines_p111 = out.output_bin_definition_p611 = true;
            out.output_sail_lines_p111_format_version = out.output_cmp_lines_p111_format_version =
                out.output_bin_definition_p611_format_version = revision;
            out.cmp_line_file_name_suffix = "CMP";
            kind.setUp(*this);
            if (kind.secondaryCRS)
                runWithSecondaryCRS(32631, 1133);
            else
                run();
            if (HasFatalFailure())
                return;
            // Every Px11 file of the run, of each pass.
            std::vector<std::string> files;
            for (const char* pattern : {"*.P111", "*.P611"})
                for (const Utils::FileAttr& f : Utils::listFileAttrs(Utils::directoryName(root()), pattern))
                    files.push_back(f.entryPath);
            EXPECT_EQ(files.size(), (kind.binned ? 3u : 1u) * (kind.secondaryCRS ? 2u : 1u));
            for (const std::string& path : files) {
                ASSERT_TRUE(std::filesystem::exists(path)) << path;
                EXPECT_EQ(findings(path), std::vector<std::string>{}) << path;
                // The check tool passes the file, though it prints the
                // notices (once per kind: it reads the file the same way).
                if (revision == 2) {
                    const TestSupport::ToolResult check = TestSupport::runTool(
                        {TestSupport::testPath("px11check-tool"), path, "--databases", TestSupport::referenceDatabasesFolder()});
                    EXPECT_EQ(check.exitCode, 0) << check.out;
                    const bool dictionary = std::filesystem::exists(
                        std::filesystem::path(TestSupport::referenceDatabasesFolder()) / "UOM" / "poscUnits22.xml");
                    if (!dictionary && path.ends_with(".P111")) {
                        EXPECT_NE(check.out.find("Notice: "), std::string::npos) << path;
                    }
                }
            }
        }
}

}  // namespace px11_read_back_test

// The preplot report of a 3D survey of 1,300 sail lines (about 50 pages
// with its sketch) written as PDF and as text, and a report whose sail
// line list has 5,000 texts (about 90 landscape pages) as PDF. The model
// has no geodetic context. Targets on one core (Release): PDF 2 s, text
// 0.3 s, the long list 3 s.

#include "gui/reports/PreplotReportFileWriter.h"
#include "output/PreplotReport.h"
#include "preplot/PreplotData.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The writers draw with Qt: one application for the whole run.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "reports_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

struct ReportSurvey {
    // twoSegments of the lines have two segments, the others one.
    ReportSurvey(int lines, int twoSegments)
    {
        folder = std::filesystem::temp_directory_path() / ("marvolen_reports_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        data = std::make_unique<Domain::PreplotData>((folder / "survey.mvprj").string(), "");
        MarvolenProject& p = data->project;
        p.project_file_path = (folder / "survey.mvprj").string();
        p.general.survey_type = 0;
        p.output.root_file_name = "bench";
        p.output.crs_id_in_file_name = false;
        p.shot_points.num_source = 1;
        p.shot_points.first_num = 1001;
        p.shot_points.inc = 1;
        p.shot_points.interval = 25.0;
        p.map.layer_sail_lines = true;
        for (int k = 0; k < lines; ++k) {
            PreplotLine line;
            line.num = k + 1;
            line.name = std::to_string(10001 + k);
            for (int s = 0; s < (k < twoSegments ? 2 : 1); ++s) {
                PreplotLineSegment segment;
                segment.fsp = 1001 + 400 * s;
                segment.lsp = segment.fsp + 400;
                segment.num_sp = 401;
                segment.E1 = 400000.0 + 25.0 * k;
                segment.N1 = 5700000.0 + 10000.0 * s;
                segment.E2 = segment.E1;
                segment.N2 = segment.N1 + 10000.0;
                segment.grid_len = 10000.0;
                line.segments.push_back(segment);
            }
            data->sailLines.push_back(line);
        }
    }
    ~ReportSurvey()
    {
        data.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string root() const { return (folder / "bench").string(); }

    std::filesystem::path folder;
    std::unique_ptr<Domain::PreplotData> data;
};

void writeReport(benchmark::State& state, int lines, int twoSegments, bool pdf)
{
    ensureApplication();
    ReportSurvey survey(lines, twoSegments);
    for (auto _ : state) {
        Domain::PreplotReportFileWriter writer(survey.data.get(), nullptr);
        writer.write(survey.root(), pdf);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
        state.counters["texts"] = static_cast<double>(writer.report().sailLineList().size());
    }
}

void BM_PreplotReportPdf1300Lines(benchmark::State& state)
{
    writeReport(state, 1300, 0, true);
}
BENCHMARK(BM_PreplotReportPdf1300Lines)->Unit(benchmark::kMillisecond);

void BM_PreplotReportText1300Lines(benchmark::State& state)
{
    writeReport(state, 1300, 0, false);
}
BENCHMARK(BM_PreplotReportText1300Lines)->Unit(benchmark::kMillisecond);

// 2,499 lines, one of them of two segments: a list of exactly 5,000 texts,
// printed whole.
void BM_PreplotReportPdf5000Texts(benchmark::State& state)
{
    writeReport(state, 2499, 1, true);
}
BENCHMARK(BM_PreplotReportPdf5000Texts)->Unit(benchmark::kMillisecond);

}  // namespace

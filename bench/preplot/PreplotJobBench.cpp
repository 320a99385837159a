// A 2D preplot run as the program runs it: 200 sail lines of 100 km, two
// legs each, in WGS 84 / UTM zone 31N with distances on the ellipsoid and a
// 25 m shot interval (800,000 shots), computed on the worker thread from
// the job's construction to its end state into a fresh project database.
// The second case cancels the run as soon as the shot points are being
// written and times the way from the cancel to the end state.
//
// Goals (Release, 2 cores): the whole run at most 8 s; cancel to end at
// most 1 s. Measured (Release, taskset to 2 cores of the shared, loaded
// development machine): 4.3-5.2 s; cancel to end 30-73 ms.
//
// BM_Preplot2DStoredMemory runs the same survey with 300 and 1200 lines
// (1.2 and 4.8 million shots), output files asked for but "Write output
// files" off, and gives the process's peak resident memory during the run
// beside the shot count: the store keeps no line's shots past its own, so
// the peak stays flat in the shot count. Measured (RelWithDebInfo): about
// 60 MB at both sizes.

#include "PreplotBenchProject.h"
#include "foundation/LogStream.h"
#include "foundation/Logger.h"
#include "foundation/ThreadedProcessThread.h"
#include "preplot/PreplotThreadProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>

namespace {

constexpr int LINES = 200;

struct Survey : PreplotBench::BenchProject {
    Domain::PreplotThreadProcessParms parms;

    Survey() : BenchProject("marvolen_preplot_bench", 1)
    {
        parms.projectFilePath = project.project_file_path;
        parms.databasePath = project.databasePath();
        parms.writeOutputFiles = false;
        parms.useEditedModel = true;
        parms.sailLines = twoLegLines(LINES, 450000.0);
    }

};

class StateWaiter : public App::ThreadedProcessClient {
public:
    void stateChanged(int state) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (state == 5)
            ended = true;
        signal.notify_all();
    }
    void progressChanged(App::ProcessProgress) override {}
    void waitForEnd()
    {
        std::unique_lock<std::mutex> lock(mutex);
        signal.wait(lock, [&] { return ended; });
    }

private:
    std::mutex mutex;
    std::condition_variable signal;
    bool ended = false;
};

// Tells the waiting side when the shot stage has begun.
class ShotStageSink : public LogStream {
public:
    void writeLine(const std::string& text) override
    {
        if (text != "Writing shot points to database")
            return;
        std::lock_guard<std::mutex> lock(mutex);
        reached = true;
        signal.notify_all();
    }
    void clear() override {}
    void updateLine(const std::string&, int, int, bool) override {}
    void waitForShots()
    {
        std::unique_lock<std::mutex> lock(mutex);
        signal.wait(lock, [&] { return reached; });
    }

private:
    std::mutex mutex;
    std::condition_variable signal;
    bool reached = false;
};

void runToEnd(Domain::PreplotThreadProcess* job, const std::function<void(App::ThreadedProcessThread&)>& whileRunning)
{
    App::ThreadedProcessFlags flags;
    flags.ownsProcess = true;
    StateWaiter waiter;
    App::ThreadedProcessThread thread(job, flags);
    thread.setClient(&waiter, true);
    thread.startThread();
    if (whileRunning)
        whileRunning(thread);
    waiter.waitForEnd();
}

void BM_Preplot2DJob(benchmark::State& state)
{
    Survey survey;
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        survey.freshDatabase();
        state.ResumeTiming();
        auto* job = new Domain::PreplotThreadProcess(survey.project, survey.parms, nullptr);
        if (job->hasErrors()) {
            state.SkipWithError(job->errorsText().c_str());
            delete job;
            return;
        }
        runToEnd(job, {});
    }
    state.counters["shots"] = 800000;
}
BENCHMARK(BM_Preplot2DJob)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_Preplot2DJobCancel(benchmark::State& state)
{
    Survey survey;
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    for (auto _ : state) {
        survey.freshDatabase();
        Logger logger(false);
        auto* sink = new ShotStageSink();
        logger.addStream(sink);
        survey.parms.logger = &logger;
        auto* job = new Domain::PreplotThreadProcess(survey.project, survey.parms, nullptr);
        double seconds = 0.0;
        runToEnd(job, [&](App::ThreadedProcessThread& thread) {
            sink->waitForShots();
            const auto start = std::chrono::steady_clock::now();
            thread.cancel();
            while (thread.state() != 5)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
        survey.parms.logger = nullptr;
    }
}
// The peak resident bytes since the last reset (VmHWM); 0 when unknown.
std::size_t peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return static_cast<std::size_t>(std::stoull(line.substr(6))) * 1024;
    return 0;
}

void BM_Preplot2DStoredMemory(benchmark::State& state)
{
    Survey survey;
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    const int lines = static_cast<int>(state.range(0));
    survey.parms.sailLines = PreplotBench::BenchProject::twoLegLines(lines, 300000.0);
    survey.parms.writeOutputFiles = true;
    survey.project.output.output_master_write = false;
    std::size_t peak = 0;
    for (auto _ : state) {
        survey.freshDatabase();
        // The peak counts from here.
        std::ofstream("/proc/self/clear_refs") << "5";
        auto* job = new Domain::PreplotThreadProcess(survey.project, survey.parms, nullptr);
        runToEnd(job, {});
        peak = peakResidentBytes();
    }
    state.counters["shots"] = lines * 4000.0;
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_Preplot2DStoredMemory)->Arg(300)->Arg(1200)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK(BM_Preplot2DJobCancel)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

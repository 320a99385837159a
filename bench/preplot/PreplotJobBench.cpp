// A 2D preplot run as the program runs it: 200 sail lines of 100 km, two
// legs each, in WGS 84 / UTM zone 31N with distances on the ellipsoid and a
// 25 m shot interval (800,000 shots), computed on the worker thread from
// the job's construction to its end state into a fresh project database.
// The second case cancels the run as soon as the shot points are being
// written and times the way from the cancel to the end state.
//
// Goals (Release, 2 cores): the whole run at most 8 s; cancel to end at
// most 1 s. Measured (Release, taskset to 2 cores of the shared, loaded
// development machine): 4.3-5.2 s; cancel to end 30-73 ms. With the store
// walking beside its insert (RelWithDebInfo): 1.3 to 1.6 s (2.6 s before);
// cancel to end 0.5 ms.
//
// BM_Preplot2DStoredMemory runs the same survey with 300 and 1200 lines
// (1.2 and 4.8 million shots), output files asked for but "Write output
// files" off, and gives the process's peak resident memory during the run
// beside the shot count: the store keeps no line's shots past its own, so
// the peak stays flat in the shot count. Measured (RelWithDebInfo): 61 to
// 62 MB at 1.2 million, 63.7 MB at 4.8 million (59.4 and 60.9 MB before the
// store walked beside its insert).
//
// BM_Preplot2DStoredThreads runs that stored run with 1200 lines (4.8
// million shots; 300 lines, 1.2 million, as well) with the store on 2
// threads (the next lines' shots walked beside the insert of the current
// ones) and on 1 (walked and inserted in turn), alternating, and gives the
// median of each and their ratio. Goal (2 cores): the ratio at most 0.75.
// Measured (RelWithDebInfo, 2 pinned cores of the shared machine, load 3
// to 9, six runs): 4.8 million 0.68 to 0.76 (6.2 to 9.0 s beside 8.4 to
// 13.0 s); 1.2 million 0.73 to 1.04, its 2 s runs swayed by the load.

#include "PreplotBenchProject.h"
#include "foundation/LogStream.h"
#include "foundation/Logger.h"
#include "foundation/ThreadedProcessThread.h"
#include "preplot/PreplotThreadProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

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

// The survey's lines: state.range(0) of 4,000 shots; false (the benchmark
// skipped) without the reference database.
bool sizeSurvey(benchmark::State& state, Survey& survey)
{
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return false;
    }
    survey.parms.sailLines = PreplotBench::BenchProject::twoLegLines(static_cast<int>(state.range(0)), 300000.0);
    state.counters["shots"] = static_cast<double>(state.range(0)) * 4000.0;
    return true;
}

void BM_Preplot2DStoredMemory(benchmark::State& state)
{
    Survey survey;
    if (!sizeSurvey(state, survey))
        return;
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
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_Preplot2DStoredMemory)->Arg(300)->Arg(1200)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BM_Preplot2DStoredThreads(benchmark::State& state)
{
    Survey survey;
    if (!sizeSurvey(state, survey))
        return;
    std::vector<double> seconds[2];
    const auto timedRun = [&](int threads) {
        survey.freshDatabase();
        survey.parms.storeThreads = threads;
        const auto start = std::chrono::steady_clock::now();
        auto* job = new Domain::PreplotThreadProcess(survey.project, survey.parms, nullptr);
        runToEnd(job, {});
        seconds[threads - 1].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    int round = 0;
    for (auto _ : state) {
        // Each order in turn, so that neither always runs first.
        for (const int threads : round++ % 2 == 0 ? std::array{1, 2} : std::array{2, 1})
            timedRun(threads);
    }
    const double one = median(seconds[0]);
    const double two = median(seconds[1]);
    state.counters["one_thread_s"] = one;
    state.counters["two_threads_s"] = two;
    state.counters["ratio"] = one > 0.0 ? two / one : 0.0;
    state.counters["goal"] = 0.75;
}
BENCHMARK(BM_Preplot2DStoredThreads)->Arg(300)->Arg(1200)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

BENCHMARK(BM_Preplot2DJobCancel)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

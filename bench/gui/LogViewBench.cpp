// The log window's hot paths, on Qt's offscreen platform.
//
// Goals (the reference figures are the program's own requirements): the
// line filter handles 100,000 lines of 80 characters in under 1 s, and
// appending with the immediate repaint reaches 2,000 lines/s or more over
// 10,000 lines. The counters report the measured figures next to them.

#include "gui/common/LogTextOps.h"
#include "gui/common/LogView.h"

#include <QApplication>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "gui_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// 80 characters; every seventh line holds "Shot".
QString logText(int lines)
{
    QStringList all;
    all.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        QString line = QStringLiteral("2026-12-17 01:02:03 INFO  %1 line %2 of the preplot log, sail line 1001")
                           .arg(i % 7 == 0 ? QStringLiteral("Shot") : QStringLiteral("Node"))
                           .arg(i, 6, 10, QLatin1Char('0'));
        line = line.leftJustified(80, QLatin1Char('.'), true);
        all << line;
    }
    return all.join(QLatin1Char('\n'));
}

void BM_FilterHundredThousandLines(benchmark::State& state)
{
    application();
    TLogView view;
    const QString text = logText(100000);
    for (auto _ : state) {
        state.PauseTiming();
        view.mainLog()->setPlainText(text);
        Gui::LogFilter filter;
        state.ResumeTiming();
        filter.apply(*view.mainLog(), QStringLiteral("shot"), false);
        benchmark::DoNotOptimize(view.mainLog()->document()->blockCount());
    }
    state.counters["lines"] = 100000;
    state.counters["goal_s"] = 1.0;
}
BENCHMARK(BM_FilterHundredThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AppendTenThousandLinesWithRepaint(benchmark::State& state)
{
    application();
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<TLogView>();
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        view->resize(752, 308);
        view->show();
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i)
            view->appendLine("2026-12-17 01:02:03 INFO  Sail line 1001, shot point " + std::to_string(i));
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["goal_lines_per_s"] = 2000;
}
BENCHMARK(BM_AppendTenThousandLinesWithRepaint)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

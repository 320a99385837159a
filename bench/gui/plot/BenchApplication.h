#pragma once

// The one application object of the plot benchmarks, offscreen unless a
// platform is chosen; made at the first call from any of them.

#include <QGuiApplication>

inline QGuiApplication& benchApplication()
{
    static int argc = 1;
    static char name[] = "gui_plot_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

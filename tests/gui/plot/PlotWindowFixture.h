#pragma once

// The plot window in the tests: its owner recording each report as a word,
// and the window over a fixture project, shown at 1100 x 750 and loaded as
// the main window loads it. They need the reference EPSG database.

#include "graphics/GraphicsFileReaders.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/plot/PlotImageFormObserver.h"

#include "PlotProjectFixture.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace PlotTest {

// The program's readers of background files, for the test's time.
struct GraphicsReaders {
    GraphicsReaders() { App::installGraphicsReaders(); }
    ~GraphicsReaders() { App::installGraphicsFileReaderFactory(nullptr); }
};

class RecordingObserver : public Gui::PlotImageFormObserver {
public:
    void segmentDirectionsDefined() override { calls.push_back("segments"); }
    void lineDirectionDefined() override { calls.push_back("line direction"); }
    void plotWindowClosed() override { calls.push_back("closed"); }
    void plotEdited() override { calls.push_back("plot edited"); }
    void nodesEdited() override { calls.push_back("nodes edited"); }
    void linesEdited() override { calls.push_back("lines edited"); }
    void lastEditUndone() override { calls.push_back("undone"); }
    void plotOptionsChanged() override { calls.push_back("options"); }
    void graphicsFileMessages(const std::vector<std::string>& messages) override
    {
        for (const std::string& message : messages)
            calls.push_back("log " + message);
    }
    // The reports so far, forgotten here.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    std::vector<std::string> calls;
};

struct LoadedPlotWindow {
    explicit LoadedPlotWindow(const ProjectOptions& options = {}) : project(options)
    {
        form = std::make_unique<Gui::TPlotImageForm>(nullptr, &observer, PlotOptions(), project.model.get());
        form->resize(1100, 750);
        form->show();
        QApplication::processEvents();
        form->projectLoaded();
    }

    PlotProject project;
    RecordingObserver observer;
    std::unique_ptr<Gui::TPlotImageForm> form;
};

}  // namespace PlotTest

#define PLOT_REQUIRE_REFERENCE_DB()                                              \
    if (!PlotTest::hasReferenceDB())                                             \
    GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)"

// One mouse move of a radial detour drag on a 100,000-node OBN project
// (1,000 lines of 100 nodes): the detour handler's preview computation and
// the XOR markers of the old and new preview in the frame's image. Goal:
// under 25 ms per move. Offscreen.

#include "obn/EditorTestSupport.h"

#include "BenchApplication.h"

#include "gui/plot/PlotData.h"
#include "gui/plot/PlotEditMouseHandlers.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotViewport.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "commondata/CommonModuleData.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A visible area of 1200 x 800 pixels and its picture three times as large.
class DetourViewport : public Gui::PlotViewport {
public:
    int visibleWidth() const override { return 1200; }
    int visibleHeight() const override { return 800; }
    int imageLeft() const override { return 0; }
    int imageTop() const override { return 0; }
    int imageWidth() const override { return image_.width(); }
    int imageHeight() const override { return image_.height(); }
    void setImageBounds(int, int, int w, int h) override
    {
        if (w != image_.width() || h != image_.height())
            image_ = QImage(w, h, QImage::Format_RGB32);
    }
    QImage* image() override { return &image_; }

private:
    QImage image_;
};

void BM_RadialDetourDragMove(benchmark::State& state)
{
    if (!OBNTest::GeodesyProject::available()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    benchApplication();
    OBNTest::IdentityGridProject project;
    Domain::CommonModuleData& m = *project.model;
    OBNTest::layEastNodeLines(m, 1000, 100);
    const PreplotOBNNodeVec& nodes = m.obnData->workingNodes;

    Gui::PlotData data(&m, nullptr);
    data.editMode = Gui::PlotEditMode::OBNNodeDetour;
    Domain::OBNNodeDetourOptionsHandler& detour = *data.detourOptions;
    detour.setNodes(nodes, nodes);
    detour.setMode(Domain::DETOUR_MODE_RADIAL);
    detour.setTurnRadius(100.0);
    detour.pickRadialNode(5000.0, 50020.0);
    detour.addCircle(5000.0, 50150.0);
    DetourViewport viewport;
    Gui::PlotImageSetup setup(&viewport);
    setup.setWorldExtents(3000.0, 7000.0, 48000.0, 52000.0);
    Gui::MarvolenPlotImageMouseHandlerFactory factory(&data);
    auto handler = factory.handlerFor(Gui::MOUSE_LEFT, {}, &setup);
    int x = 0, y = 0;
    setup.worldToPixelInt(5000.0, 50150.0, x, y);
    handler->mouseDown(x, y);
    int step = 0;
    for (auto _ : state) {
        // Back and forth by a few pixels, as a drag does.
        handler->mouseMove(x + (step % 2 == 0 ? 3 : -3), y + (step % 3));
        ++step;
    }
    state.counters["preview"] = static_cast<double>(detour.previewNodes().size());
}
BENCHMARK(BM_RadialDetourDragMove)->Unit(benchmark::kMillisecond);

}  // namespace

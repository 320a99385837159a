#pragma once

// The background graphics files of a project on the plot: each file is read
// once into a reader (through the project's coordinate converter) and its
// points, lines, polylines and polygons are drawn in the file's colours.
// A file that cannot be read is skipped after one warning per layer. No Qt.

#include "foundation/AppDefinitions.h"
#include "gui/plot/Plotter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace App {
class GraphicsFileCoordConverter;
class GraphicsFileReader;
}  // namespace App

namespace Gui {

class GraphicsPlotterBase : public Plotter {
public:
    GraphicsPlotterBase();
    ~GraphicsPlotterBase() override;

    void setCoordConverter(std::unique_ptr<App::GraphicsFileCoordConverter> converter);
    void setShowLabels(bool show) { showLabels_ = show; }
    bool showLabels() const { return showLabels_; }
    // The reader of the file, read; none (after the layer's one warning)
    // when the file cannot be read.
    std::unique_ptr<App::GraphicsFileReader> readGraphicsFile(const App::GraphicsFileAttributes& file);
    // Nothing for no reader. Polygons take the first colour as brush when
    // their vertices run one way, the second the other way; a polygon of
    // zero area is not drawn.
    void drawGraphics(const App::GraphicsFileReader* reader, int colour, int secondColour, bool fill);

private:
    void setDrawingColour(int colour);

    bool showLabels_ = true;
    bool readErrorShown_ = false;
    std::unique_ptr<App::GraphicsFileCoordConverter> converter_;
};

class GraphicsFilePlotter : public GraphicsPlotterBase {
public:
    explicit GraphicsFilePlotter(const std::vector<App::GraphicsFileAttributes>& files);
    ~GraphicsFilePlotter() override;

    // Replaces the list and reads every file again.
    void setFiles(const std::vector<App::GraphicsFileAttributes>& files, bool applyVisibility);
    // With applyVisibility each file's sub-layer (its path) follows its
    // plot flag.
    void loadFiles(bool applyVisibility);
    void drawPass2() override;
    void zoomToExtents() override;
    void addExtents(Utils::XYSeriesStats& stats) override;

    const std::vector<App::GraphicsFileAttributes>& files() const { return files_; }
    const App::GraphicsFileReader* reader(const std::string& path) const;

private:
    std::vector<App::GraphicsFileAttributes> files_;
    std::map<std::string, std::unique_ptr<App::GraphicsFileReader>> readers_;
};

}  // namespace Gui

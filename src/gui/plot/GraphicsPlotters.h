#pragma once

// The background graphics files of a project and the coastlines on the
// plot: each file is read once into a reader (through the project's
// coordinate converter) and its points, lines, polylines, polygons,
// circles, arcs and texts are drawn in the file's colours. A file that
// cannot be read is skipped after one warning per layer, or, with notices
// kept, after one message per file and change of the file. The layers also
// find, describe and select the object nearest to a point, for the tooltip
// and for picking a contour to trim lines to. No Qt.

#include "foundation/AppDefinitions.h"
#include "gui/plot/Plotter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace App {
class GR_Polygon;
class GraphicsFileCoordConverter;
class GraphicsFileReader;
struct GR_ObjectSummary;
struct simple_line_struct;
namespace Coastlines {
struct parms_struct;
}
}  // namespace App

namespace Utils {
struct SeriesStats;
}

namespace Gui {

// What was told of each background file: its messages are told when the
// file is first read and again only after it changed (another time of
// its last change or another size). Outlives the layers that are rebuilt.
class GraphicsFileNotices {
public:
    // True, and the file taken as told, when the file as it is now was
    // not told yet.
    bool firstTelling(const std::string& path);

private:
    std::map<std::string, std::string> told_;  // path -> stamp
};

class GraphicsPlotterBase : public Plotter {
public:
    GraphicsPlotterBase();
    ~GraphicsPlotterBase() override;

    void setCoordConverter(std::unique_ptr<App::GraphicsFileCoordConverter> converter);
    void setShowLabels(bool show) { showLabels_ = show; }
    // For a layer drawn off the user-interface thread: a file that cannot
    // be read leaves its part empty, with no warning box.
    void suppressReadWarning() { readErrorShown_ = true; }
    // With notices (not owned), a file that cannot be read is not told in
    // a box at once: its errors, as its warnings, wait in takeMessages(),
    // each file's once until it changes.
    void setNotices(GraphicsFileNotices* notices) { notices_ = notices; }
    bool showLabels() const { return showLabels_; }
    // The reader of the file, read; none (after the layer's one warning)
    // when the file cannot be read.
    std::unique_ptr<App::GraphicsFileReader> readGraphicsFile(const App::GraphicsFileAttributes& file);
    // Nothing for no reader. Polygons take the first colour as brush when
    // their vertices run one way, the second the other way; a polygon of
    // zero area is not drawn. Circles take their radius in world units;
    // point values and texts only with labels shown.
    void drawGraphics(const App::GraphicsFileReader* reader, int colour, int secondColour, bool fill);

    // The nearest line, polyline, polygon or circle to (x, y) over the
    // layer's visible readers, nearer than the running minimum it shares.
    virtual bool hitTest(double x, double y, Utils::SeriesStats& minimum) = 0;
    // Selects the object of the last hit.
    virtual void selectHit() = 0;
    // The nearest point, vertex or centre, described.
    virtual bool describeHit(double x, double y, App::GR_ObjectSummary& summary) = 0;
    virtual void clearSelection() = 0;
    // Appends the segments of the selected objects.
    virtual void collectSelectedSegments(std::vector<App::simple_line_struct>& segments) = 0;
    // Keeps what lies inside the view's polygon.
    virtual void clipToView(const App::GR_Polygon& view) = 0;

    int hitKind() const { return hitKind_; }
    int hitIndex() const { return hitIndex_; }
    // Messages of the drawing, for the window to show once it has ended.
    std::vector<std::string> takeMessages();

protected:
    void queueMessage(const std::string& message) { messages_.push_back(message); }

    int hitKind_ = 1;
    int hitIndex_ = -1;

private:
    void setDrawingColour(int colour);
    void drawTexts(const App::GraphicsFileReader& reader);

    bool showLabels_ = true;
    bool readErrorShown_ = false;
    GraphicsFileNotices* notices_ = nullptr;
    std::unique_ptr<App::GraphicsFileCoordConverter> converter_;
    std::vector<std::string> messages_;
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

    bool hitTest(double x, double y, Utils::SeriesStats& minimum) override;
    void selectHit() override;
    bool describeHit(double x, double y, App::GR_ObjectSummary& summary) override;
    void clearSelection() override;
    void collectSelectedSegments(std::vector<App::simple_line_struct>& segments) override;
    void clipToView(const App::GR_Polygon& view) override;

    const std::vector<App::GraphicsFileAttributes>& files() const { return files_; }
    const App::GraphicsFileReader* reader(const std::string& path) const;
    // Index in files() of the file of the last hit, -1 for none.
    int hitFile() const { return hitFile_; }

private:
    App::GraphicsFileReader* visibleReader(std::size_t file) const;

    std::vector<App::GraphicsFileAttributes> files_;
    std::map<std::string, std::unique_ptr<App::GraphicsFileReader>> readers_;
    int hitFile_ = -1;
};

// The coastlines of the shoreline data near the survey, read at the first
// drawing, filled land in the first colour (the second for the other ring
// orientation). "Coastlines could not be read." once when they cannot be.
class CoastlinesPlotter : public GraphicsPlotterBase {
public:
    CoastlinesPlotter(const App::Coastlines::parms_struct& parms, int colour, int secondColour);
    ~CoastlinesPlotter() override;

    // Replaces the reader by one read with these parameters; none when the
    // read fails.
    void loadCoastlines(const App::Coastlines::parms_struct& parms);
    void drawPass2() override;
    void zoomToExtents() override;

    bool hitTest(double x, double y, Utils::SeriesStats& minimum) override;
    void selectHit() override;
    bool describeHit(double x, double y, App::GR_ObjectSummary& summary) override;
    void clearSelection() override;
    void collectSelectedSegments(std::vector<App::simple_line_struct>& segments) override;
    void clipToView(const App::GR_Polygon& view) override;

    const App::GraphicsFileReader* reader() const { return reader_.get(); }

protected:
    // The shoreline reader for the parameters, not read yet.
    virtual std::unique_ptr<App::GraphicsFileReader> newReader(const App::Coastlines::parms_struct& parms);

private:
    std::unique_ptr<App::Coastlines::parms_struct> parms_;
    int colour_;
    int secondColour_;
    std::unique_ptr<App::GraphicsFileReader> reader_;
    bool errorShown_ = false;
};

}  // namespace Gui
